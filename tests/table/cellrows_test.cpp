// Tests of the compact data rows: the text pool and every row and column edit against plain lists.
#include "cellrows.h"
#include "bigblock.h"

#include <gtest/gtest.h>

#include <thread>

#include "missingvalues.h"
#include "numbertext.h"

#include <QList>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <random>

namespace {

QList<QStringList> asLists(const CellRows &rows)
{
    QList<QStringList> lists;
    for (int r = 0; r < rows.size(); ++r)
        lists.append(rows.row(r));
    return lists;
}

}   // namespace

TEST(TextPool, OneNumberPerTextWhateverItsForm)
{
    TextPool pool;
    EXPECT_EQ(pool.intern(QString()), 0u);
    EXPECT_EQ(pool.internLatin1("", 0), 0u);
    const std::uint32_t plus = pool.intern(QStringLiteral("+"));
    const std::uint32_t twoA = pool.internLatin1("2a", 2);
    EXPECT_NE(plus, 0u);
    EXPECT_NE(plus, twoA);
    EXPECT_EQ(pool.internLatin1("+", 1), plus);
    EXPECT_EQ(pool.intern(QStringLiteral("2a")), twoA);
    // Latin-1 bytes beyond ASCII and their UTF-16 text are one text; case counts.
    const std::uint32_t umlaut = pool.internLatin1("H\xF6he", 4);
    EXPECT_EQ(pool.intern(QStringLiteral("H\u00F6he")), umlaut);
    EXPECT_EQ(pool.text(umlaut), QStringLiteral("H\u00F6he"));
    EXPECT_NE(pool.intern(QStringLiteral("2A")), twoA);
    // Many texts: the table grows and every number still names its text.
    QList<std::uint32_t> ids;
    for (int i = 0; i < 5000; ++i)
        ids.append(pool.intern(QString::number(i)));
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(pool.text(ids.at(i)), QString::number(i));
        ASSERT_EQ(pool.intern(QString::number(i)), ids.at(i));
    }
    pool.clear();
    EXPECT_EQ(pool.intern(QStringLiteral("x")), 1u);
}

// Two texts of one length whose hashes are equal stay two texts, in every way of adding
// them. The pair was found once by a birthday search over "Carex " and five lower-case
// letters with the pool's hash (32-bit FNV-1a over each UTF-16 unit's low and high byte):
// both hash to 0xe96f7944.
TEST(TextPool, TextsOfEqualHashAndLengthStayApart)
{
    const QString first = QStringLiteral("Carex ncpxa");
    const QString second = QStringLiteral("Carex dcbde");
    const QByteArray firstBytes = first.toLatin1();
    const QByteArray secondBytes = second.toLatin1();
    const std::function<std::uint32_t(TextPool &, const QString &)> ways[] = {
        [](TextPool &pool, const QString &text) { return pool.intern(text); },
        [](TextPool &pool, const QString &text) {
            const QByteArray bytes = text.toLatin1();
            return pool.internLatin1(bytes.constData(), bytes.size());
        },
        [](TextPool &pool, const QString &text) {
            const QByteArray bytes = text.toLatin1();
            const std::uint32_t end = std::uint32_t(bytes.size());
            std::uint32_t id = 0;
            pool.internLatin1All(bytes.constData(), &end, 1, &id);
            return id;
        },
    };
    for (const auto &addFirst : ways)
        for (const auto &addSecond : ways) {
            TextPool pool;
            const std::uint32_t one = addFirst(pool, first);
            const std::uint32_t two = addSecond(pool, second);
            ASSERT_NE(one, two);
            EXPECT_EQ(pool.text(one), first);
            EXPECT_EQ(pool.text(two), second);
            // Each is found again under its own number, in either form.
            EXPECT_EQ(pool.intern(second), two);
            EXPECT_EQ(pool.internLatin1(firstBytes.constData(), firstBytes.size()), one);
            EXPECT_EQ(pool.size(), 3u);
        }
    // In one batch, and kept apart when the pool is renumbered.
    TextPool pool;
    const QByteArray bytes = firstBytes + secondBytes + firstBytes;
    const std::uint32_t ends[] = {11, 22, 33};
    std::uint32_t ids[3] = {};
    pool.internLatin1All(bytes.constData(), ends, 3, ids);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(ids[2], ids[0]);
    std::vector<std::uint32_t> renumbered;
    std::vector<std::uint32_t> keep(pool.size(), 1);
    keep[ids[0]] = 0;
    pool.keepOnly(keep, renumbered);
    EXPECT_EQ(pool.text(renumbered[ids[1]]), second);
    EXPECT_EQ(pool.intern(second), renumbered[ids[1]]);
    EXPECT_EQ(pool.intern(first), 2u);   // gone, so new
}

// A batch gives each text the number intern gives it: texts already there keep theirs,
// a text twice in the batch gets one, and the table grows past many new texts at once.
TEST(TextPool, ABatchNamesTextsAsOneByOne)
{
    TextPool pool;
    const std::uint32_t half = pool.intern(QStringLiteral("0.5"));
    std::vector<char> bytes;
    std::vector<std::uint32_t> ends;
    QStringList texts;
    for (int i = 0; i < 5000; ++i) {
        const QByteArray text = i % 10 == 3 ? QByteArray("0.5") : QByteArray::number(i % 4000);
        bytes.insert(bytes.end(), text.begin(), text.end());
        ends.push_back(std::uint32_t(bytes.size()));
        texts.append(QString::fromLatin1(text));
    }
    std::vector<std::uint32_t> ids(ends.size());
    pool.internLatin1All(bytes.data(), ends.data(), ends.size(), ids.data());
    EXPECT_EQ(pool.size(), 1u + 1u + 3600u);   // the empty text, "0.5" and 0 .. 3999 but those ending in 3
    for (size_t i = 0; i < ids.size(); ++i) {
        ASSERT_EQ(pool.text(ids[i]), texts.at(int(i))) << i;
        ASSERT_EQ(pool.intern(texts.at(int(i))), ids[i]) << i;
    }
    EXPECT_EQ(ids[3], half);
    EXPECT_EQ(ids[4003], ids[3]);
    pool.internLatin1All(bytes.data(), ends.data(), 0, ids.data());   // nothing to add
    EXPECT_EQ(pool.intern(QStringLiteral("0.5")), half);
}

// Keeping some texts gives them numbers 1, 2, ... in their order, and look-ups find them by
// their new numbers, whether few texts went (moved down where they are) or most of them
// (made anew, at once or once asked to); a string shared outside the pool stays shared, and
// texts added afterwards get numbers after the kept ones.
TEST(TextPool, KeptTextsAreRenumberedAndFoundAgain)
{
    const std::uint32_t many = std::uint32_t(TextPool::RemakeFrom) * 2;
    struct Case {
        const char *name;
        std::uint32_t texts;
        std::uint32_t keepEvery;   // text i is kept when i % keepEvery == 0
    };
    const Case cases[] = {
        {"few go", 5000, 1},
        {"half go", 5000, 2},
        {"most go in a small pool", 5000, 10},
        {"most go in a big pool", many, 7},
        {"all go", many, many + 1},
    };
    for (const Case &c : cases)
        for (const bool later : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(later ? "made when asked" : "made at once");
            TextPool pool;
            const auto textOf = [](std::uint32_t i) { return QStringLiteral("text %1").arg(i); };
            std::vector<std::uint32_t> ids;
            for (std::uint32_t i = 0; i < c.texts; ++i)
                ids.push_back(pool.intern(textOf(i)));
            // A kept text and a dropped one that something outside the pool holds.
            const QString sharedKept = pool.text(ids[0]);
            const QString sharedGone = pool.text(ids[1]);
            std::vector<std::uint32_t> keep(pool.size(), 0);
            std::uint32_t kept = 0;
            for (std::uint32_t i = 0; i < c.texts; ++i)
                if (i % c.keepEvery == 0) {
                    keep[ids[i]] = 1;
                    ++kept;
                }
            std::vector<std::uint32_t> renumbered;
            pool.keepOnly(keep, renumbered, later);
            // Only texts made anew wait; those that move down where they are never do.
            const bool madeAnew = c.texts - kept >= TextPool::RemakeFrom && c.texts - kept >= kept + 1;
            EXPECT_EQ(pool.hasTextsAside(), later && madeAnew && kept > 1);
            pool.makeKeptTexts();
            EXPECT_FALSE(pool.hasTextsAside());
            ASSERT_EQ(pool.size(), kept + 1);
            ASSERT_EQ(renumbered.size(), c.texts + 1);
            EXPECT_EQ(renumbered[0], 0u);
            std::uint32_t next = 1;
            for (std::uint32_t i = 0; i < c.texts; ++i) {
                if (i % c.keepEvery != 0) {
                    ASSERT_EQ(renumbered[ids[i]], 0u) << i;
                    continue;
                }
                ASSERT_EQ(renumbered[ids[i]], next) << i;
                ASSERT_EQ(pool.text(next), textOf(i)) << i;
                ASSERT_EQ(pool.intern(textOf(i)), next) << i;
                ++next;
            }
            ASSERT_EQ(pool.size(), kept + 1);   // look-ups of kept texts added nothing
            EXPECT_EQ(pool.text(1).constData(), sharedKept.constData());
            EXPECT_EQ(sharedGone, textOf(1));
            // Texts added afterwards, the gone ones among them, follow the kept ones.
            for (std::uint32_t i = 0; i < c.texts; i += 3)
                ASSERT_EQ(pool.text(pool.intern(textOf(i))), textOf(i)) << i;
            const std::uint32_t before = pool.size();
            EXPECT_EQ(pool.intern(QStringLiteral("new")), before);
            EXPECT_EQ(pool.intern(QString()), 0u);
        }
}

// With the undo lists empty (keepOnly's `compact`), a big pool is made anew only where the texts
// that went since it was made, at earlier tidies and now, are an eighth of the kept ones or
// more: a pool just made and added to keeps its texts where they are. Whether it was made anew
// shows as texts put aside (`later`); either way every kept text reads and is found as before.
TEST(TextPool, CompactingMakesAPoolAnewOnlyWhereManyTextsWent)
{
    const std::uint32_t many = std::uint32_t(TextPool::RemakeFrom) * 2;
    struct Case {
        const char *name;
        std::uint32_t texts;
        std::uint32_t goneBefore;   // dropped by a tidy before, the pool kept in place
        std::uint32_t goneNow;      // dropped by the compacting tidy
        bool madeAnew;
    };
    const Case cases[] = {
        {"just made, none go", many, 0, 0, false},
        {"a few went before, a few go now", many, many / 40, many / 40, false},
        {"an eighth went before", many, many / 8, 0, true},
        {"an eighth goes now", many, 0, many / 8, true},
        {"before and now together an eighth", many, many / 16, many / 16, true},
        {"a small pool of which most went", 5000, 2000, 1000, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextPool pool;
        const auto textOf = [](std::uint32_t i) { return QStringLiteral("text %1").arg(i); };
        for (std::uint32_t i = 0; i < c.texts; ++i)
            ASSERT_EQ(pool.intern(textOf(i)), i + 1);
        // Texts 0 .. goneBefore - 1 go first, then the next goneNow.
        std::vector<std::uint32_t> renumbered;
        std::vector<std::uint32_t> keep(pool.size(), 1);
        for (std::uint32_t i = 0; i < c.goneBefore; ++i)
            keep[i + 1] = 0;
        pool.keepOnly(keep, renumbered);
        ASSERT_EQ(pool.size(), c.texts - c.goneBefore + 1);
        keep.assign(pool.size(), 1);
        for (std::uint32_t i = 0; i < c.goneNow; ++i)
            keep[i + 1] = 0;
        pool.keepOnly(keep, renumbered, true, true);
        EXPECT_EQ(pool.hasTextsAside(), c.madeAnew);
        pool.makeKeptTexts();
        const std::uint32_t first = c.goneBefore + c.goneNow;
        ASSERT_EQ(pool.size(), c.texts - first + 1);
        for (std::uint32_t i = first; i < c.texts; i += 7) {
            ASSERT_EQ(pool.text(i - first + 1), textOf(i)) << i;
            ASSERT_EQ(pool.intern(textOf(i)), i - first + 1) << i;
        }
        EXPECT_EQ(pool.size(), c.texts - first + 1);
        // A pool made anew counts from there: compacted again with none going, it stays.
        keep.assign(pool.size(), 1);
        pool.keepOnly(keep, renumbered, true, true);
        EXPECT_FALSE(pool.hasTextsAside());
    }
}

// A row made from a list, and a row given room for the cells written at its end one by one,
// take the blocks of their cells alone, as a read leaves them, not the doubled room of a row
// grown cell by cell. (Rows of 3,000 cells have blocks of their own; every cell holds the
// same text, so that the pool stays small.)
TEST(CellRows, RowsFromAListOrWithRoomMadeTakeNoSpareRoom)
{
    constexpr int Cells = 3000;
    constexpr int More = 1000;
    const auto pages = [](std::size_t bytes) { return (bytes + 4095) / 4096 * 4096; };
    const std::size_t before = mappedBlockBytes();
    CellRows rows;
    rows.append(QStringList(Cells, QStringLiteral("1")));
    EXPECT_EQ(mappedBlockBytes() - before, pages(Cells * sizeof(CellRows::Entry)));
    rows.padRow(0, Cells + More);
    rows.reserveCells(0, More);
    for (int c = Cells; c < Cells + More; ++c)
        rows.set(0, c, QStringLiteral("1"));
    EXPECT_EQ(mappedBlockBytes() - before, pages((Cells + More) * sizeof(CellRows::Entry)));
    EXPECT_EQ(rows.filledCount(0), Cells + More);
    EXPECT_EQ(rows.row(0), QStringList(Cells + More, QStringLiteral("1")));
    // Room asked for outside the rows or for no cells changes nothing.
    rows.reserveCells(1, More);
    rows.reserveCells(-1, More);
    rows.reserveCells(0, 0);
    EXPECT_EQ(mappedBlockBytes() - before, pages((Cells + More) * sizeof(CellRows::Entry)));
}

// Numbers written into a row in one batch read as the same texts, with the same pool
// numbers, as the same cells set one by one: over filled cells, twice in one column (the
// later wins), outside the row, with more columns than values.
TEST(CellRows, NumberTextsInOneBatchEqualCellsSetOneByOne)
{
    NumberFormat two;
    two.precision1 = 2;
    two.fixedDecimals1 = 2;
    NumberFormat g;
    g.selector = 'x';
    g.precision2 = 3;
    const NumberFormat *formats[] = {nullptr, &two, &g};
    std::mt19937 random(11);
    for (const NumberFormat *format : formats)
        for (int trial = 0; trial < 20; ++trial) {
            CellRows batch;
            CellRows single;
            const int length = 1 + int(random() % 40);
            QStringList cells(length);
            for (int c = 0; c < length; ++c)
                if (random() % 3 == 0)
                    cells[c] = random() % 2 ? QStringLiteral("x") : QStringLiteral("1.50");
            batch.append(cells);
            single.append(cells);
            QList<int> columns;
            QList<double> values;
            for (int i = int(random() % 50); i > 0; --i) {
                columns.append(int(random() % (length + 6)) - 3);
                values.append(random() % 5 == 0 ? MissingValue : double(int(random() % 2000)) / 8.0);
            }
            if (trial % 2)
                values.append(7);   // one value more than columns: not written
            batch.setNumberTexts(0, columns, values, format);
            for (int i = 0; i < std::min(columns.size(), values.size()); ++i)
                single.set(0, columns.at(i), formatNumber(values.at(i), format));
            ASSERT_EQ(batch.row(0), single.row(0)) << trial;
            QList<std::uint32_t> batchIds;
            QList<std::uint32_t> singleIds;
            batch.forEachFilledPooled(0, [&](int, std::uint32_t id, const QString &) { batchIds.append(id); });
            single.forEachFilledPooled(0, [&](int, std::uint32_t id, const QString &) { singleIds.append(id); });
            ASSERT_EQ(batchIds.size(), singleIds.size());
            for (int i = 0; i < batchIds.size(); ++i)
                for (int j = 0; j < batchIds.size(); ++j)
                    ASSERT_EQ(batchIds.at(i) == batchIds.at(j), singleIds.at(i) == singleIds.at(j));
        }
    CellRows rows;
    rows.append(QStringList{QStringLiteral("a")});
    rows.setNumberTexts(1, {0}, {1.0}, nullptr);   // no such row
    rows.setNumberTexts(-1, {0}, {1.0}, nullptr);
    EXPECT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.row(0), QStringList{QStringLiteral("a")});
}

TEST(CellRows, EmptyCellsReadAsNullAndCellsOutsideAreIgnored)
{
    CellRows rows;
    rows.append(QStringList{QStringLiteral("a"), QString(), QStringLiteral(""), QStringLiteral("b")});
    EXPECT_EQ(rows.rowSize(0), 4);
    EXPECT_EQ(rows.filledCount(0), 2);
    EXPECT_TRUE(rows.at(0, 1).isNull());
    EXPECT_TRUE(rows.at(0, 2).isNull());
    EXPECT_TRUE(rows.row(0).at(2).isNull());
    EXPECT_EQ(rows.lastFilled(0), 3);
    rows.set(0, 4, QStringLiteral("past the end"));
    rows.set(1, 0, QStringLiteral("no such row"));
    rows.set(0, -1, QStringLiteral("negative"));
    EXPECT_EQ(asLists(rows), QList<QStringList>({{"a", "", "", "b"}}));
    EXPECT_TRUE(rows.at(-1, 0).isNull());
    EXPECT_TRUE(rows.at(0, 99).isNull());
    EXPECT_TRUE(rows.row(5).isEmpty());
}

namespace {

const QStringList &editTexts()
{
    static const QStringList texts{QString(), QStringLiteral("r"), QStringLiteral("+"), QStringLiteral("1"),
                                   QStringLiteral("2a"), QStringLiteral("\u00D7 x"), QStringLiteral("NA")};
    return texts;
}

// Appends `count` rows of random texts, `width` cells each but row `shortRow` half as
// many, to the compact rows and to plain lists alike.
void appendRandomRows(CellRows &rows, QList<QStringList> &model, int count, int shortRow, int width, std::mt19937 &random)
{
    for (int r = 0; r < count; ++r) {
        QStringList cells;
        const int length = r == shortRow ? width / 2 : width;
        for (int c = 0; c < length; ++c)
            cells.append(editTexts().at(int(random() % editTexts().size())));
        rows.append(cells);
        model.append(cells);
    }
}

// The numbers the random edits write.
const double cellRowEditNumbers[] = {0, 0.5, 1, 1.0 / 3, 2.0 / 3, -0.25, 1e-11, 123456.789, std::nan("")};

// Columns removed at random from the compact rows and the plain lists alike.
void removeColumnsAlike(CellRows &rows, QList<QStringList> &model, int width, std::mt19937 &random)
{
    std::vector<char> gone(static_cast<size_t>(width));
    for (char &g : gone)
        g = random() % 4 == 0;
    rows.removeColumns(gone);
    for (QStringList &row : model) {
        QStringList kept;
        for (int k = 0; k < row.size(); ++k)
            if (k >= int(gone.size()) || !gone[size_t(k)])
                kept.append(row.at(k));
        row = kept;
    }
}

// Row r's numbers written from left to right, a block at a time, after its last filled cell
// (emptied first, or not, so that most writes make a run); a block reaching into the filled
// cells changes nothing.
void appendNumberBlocksAlike(CellRows &rows, QList<QStringList> &model, int r, std::mt19937 &random)
{
    const int length = int(model.at(r).size());
    if (random() % 4 != 0) {
        rows.setRow(r, QStringList(length));
        model[r] = QStringList(length);
    }
    int last = -1;
    for (int k = 0; k < length; ++k)
        if (!model.at(r).at(k).isEmpty())
            last = k;
    int first = std::max(0, last + 1 - int(random() % 2)) + int(random() % 2);
    const double least = random() % 2 ? 0.0 : -std::numeric_limits<double>::infinity();
    while (first < length) {
        const int count = std::min(1 + int(random() % 4), length - first);
        std::vector<double> values(static_cast<size_t>(count));
        for (double &v : values)
            v = cellRowEditNumbers[random() % std::size(cellRowEditNumbers)];
        // Half of the blocks come made ready apart, as the worker threads make them.
        if (random() % 2)
            rows.appendNumbers(r, first, values.data(), count, least);
        else
            rows.appendNumbers(r, first, NumberRun(values, least));
        for (int k = 0; k < count && first > last; ++k)
            if (!(values[size_t(k)] < least))
                model[r][first + k] = formatNumber(values[size_t(k)]);
        for (int k = 0; k < count; ++k)
            if (!model.at(r).at(first + k).isEmpty())
                last = first + k;
        first += count + int(random() % 2);
    }
}

// A recode of row r as the cover transformation makes it: each distinct text once. Only texts
// no number is written as change, as cells holding numbers keep them.
void recodeRowAlike(CellRows &rows, QList<QStringList> &model, int r)
{
    const auto recodedText = [](const QString &text) {
        if (text == QLatin1String("r"))
            return QString();
        const bool coded = text == QLatin1String("+") || text == QLatin1String("2a") || text.contains(QLatin1Char('x'));
        return coded ? text + QLatin1Char('%') : text;
    };
    QMap<std::uint32_t, std::uint32_t> recoded;
    rows.forEachFilledPooled(r, [&](int, std::uint32_t id, const QString &text) {
        if (!recoded.contains(id))
            recoded.insert(id, rows.intern(recodedText(text)));
    });
    rows.recodeFilled(r, [&](std::uint32_t id) { return recoded.value(id); });
    for (QString &text : model[r])
        if (!text.isEmpty())
            text = recodedText(text);
}

// Every row moved to a place drawn at random, in the compact rows and the plain lists alike.
void moveRowsAlike(CellRows &rows, QList<QStringList> &model, std::mt19937 &random)
{
    QList<QPair<int, int>> moves;
    for (int k = 0; k < model.size(); ++k)
        moves.append({k, int(random() % model.size())});
    rows.moveRows(moves);
    const QList<QStringList> old = model;
    for (const auto &move : moves)
        model[move.first] = old.at(move.second);
}

// The columns of row r shuffled, in the compact rows and the plain lists alike: columns of a
// row at least as long as the permutation move together.
void remapColumnsAlike(CellRows &rows, QList<QStringList> &model, int r, std::mt19937 &random)
{
    const int length = int(model.at(r).size());
    std::vector<int> to(static_cast<size_t>(length));
    for (int k = 0; k < length; ++k)
        to[size_t(k)] = k;
    std::shuffle(to.begin(), to.end(), random);
    rows.remapColumns(r, to);
    QStringList moved(length);
    for (int k = 0; k < length; ++k)
        moved[to[size_t(k)]] = model.at(r).at(k);
    model[r] = moved;
}

// Numbers written as texts into every other cell of row r in one batch.
void writeNumberTextsAlike(CellRows &rows, QList<QStringList> &model, int r)
{
    const int length = int(model.at(r).size());
    QList<int> columns;
    QList<double> values;
    for (int k = 0; k < length; k += 2) {
        columns.append(k);
        values.append(k + 0.5);
        model[r][k] = formatNumber(k + 0.5);
    }
    rows.setNumberTexts(r, columns, values, nullptr);
}

// One or two columns inserted at c.
void insertColumnsAlike(CellRows &rows, QList<QStringList> &model, int c, std::mt19937 &random)
{
    const int count = 1 + int(random() % 2);
    rows.insertColumns(c, count);
    for (QStringList &row : model)
        row.insert(std::min<qsizetype>(c, row.size()), count, QString());
}

// Row r removed, where more than two are left.
void removeRowAlike(CellRows &rows, QList<QStringList> &model, int r)
{
    std::vector<char> keep(model.size(), 1);
    keep[size_t(r)] = model.size() > 2 ? 0 : 1;
    rows.keepRows(keep);
    if (model.size() > 2)
        model.removeAt(r);
}

// Applies one edit to the compact rows and to plain lists alike: kinds 0 to 9 write a cell,
// insert or remove cells, resize a row, insert or remove columns, move rows, replace a row,
// move columns along a row and remove a row; 10 writes a row's numbers a block at a time, 11
// recodes a row's cells, 12 pads a row and 13 writes numbers as texts in one batch. `r` and
// `c` are a row and a column (up to its length).
void applyEdit(int kind, int r, int c, CellRows &rows, QList<QStringList> &model, int width, std::mt19937 &random,
               bool withNumbers)
{
    auto anyText = [&] { return editTexts().at(int(random() % editTexts().size())); };
    const int length = int(model.at(r).size());
    switch (kind) {
    case 0: {
        if (withNumbers && random() % 2 == 0) {
            const double value = cellRowEditNumbers[random() % std::size(cellRowEditNumbers)];
            rows.setNumber(r, c, value);
            if (c < length)
                model[r][c] = formatNumber(value);
            break;
        }
        const QString text = anyText();
        rows.set(r, c, text);
        if (c < length)
            model[r][c] = text;
        break;
    }
    case 1: {
        const int count = 1 + int(random() % 3);
        rows.insertCells(r, c, count);
        model[r].insert(c, count, QString());
        break;
    }
    case 2:
        if (c < length) {
            const int count = 1 + int(random() % 3);
            rows.removeCells(r, c, count);
            model[r].remove(c, std::min(count, length - c));
        }
        break;
    case 3: {
        const int to = int(random() % (length + 3));
        rows.resizeRow(r, to);
        model[r].resize(to);
        break;
    }
    case 4:
        insertColumnsAlike(rows, model, c, random);
        break;
    case 5:
        removeColumnsAlike(rows, model, width, random);
        break;
    case 6:
        moveRowsAlike(rows, model, random);
        break;
    case 7: {
        QStringList cells;
        for (int k = 0; k < width; ++k)
            cells.append(anyText());
        rows.setRow(r, cells);
        model[r] = cells;
        break;
    }
    case 8:
        remapColumnsAlike(rows, model, r, random);
        break;
    case 10:
        appendNumberBlocksAlike(rows, model, r, random);
        break;
    case 11:
        recodeRowAlike(rows, model, r);
        break;
    case 12:
        rows.padRow(r, length + 2);
        model[r].resize(length + 2);
        break;
    case 13:
        writeNumberTextsAlike(rows, model, r);
        break;
    default:
        removeRowAlike(rows, model, r);
        break;
    }
}

// Every edit applied to the compact rows and to plain lists alike, in random order,
// must leave both with the same cells; with numbers, half the cell writes put numbers,
// which read as formatNumber writes them.
void randomEditsMatchPlainLists(bool withNumbers)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 40; ++round) {
        CellRows rows;
        QList<QStringList> model;
        const int width = 1 + int(random() % 12);
        appendRandomRows(rows, model, 6, 3, width, random);
        for (int step = 0; step < 60; ++step) {
            const int r = int(random() % model.size());
            const int length = int(model.at(r).size());
            const int c = int(random() % (length + 1));
            applyEdit(int(random() % (withNumbers ? 11 : 10)), r, c, rows, model, width, random, withNumbers);
            ASSERT_EQ(asLists(rows), model) << "round " << round << " step " << step;
        }
        CellRows copy;
        for (int r = 0; r < rows.size(); ++r)
            copy.appendCopy(rows, r);
        EXPECT_TRUE(copy == rows);
        if (copy.size() > 0 && copy.rowSize(0) > 0) {
            copy.set(0, 0, copy.at(0, 0) + QStringLiteral("!"));
            EXPECT_FALSE(copy == rows);
        }
    }
}

}   // namespace

TEST(CellRows, RandomEditsMatchPlainLists)
{
    randomEditsMatchPlainLists(false);
}

TEST(CellRows, NumberCellsReadAsTheirWrittenTextsThroughEveryEdit)
{
    randomEditsMatchPlainLists(true);
}

// A number cell has a pool number of its own past the texts' numbers, so that a caller
// working out each pool number once never takes one number for another or for a text.
TEST(CellRows, NumberCellsHaveTheirOwnPoolNumbers)
{
    CellRows rows;
    rows.append(QStringList{QStringLiteral("0.5"), QString(), QString(), QString(), QStringLiteral("0.5")});
    rows.setNumber(0, 1, 0.5);
    rows.setNumber(0, 2, 0.25);
    rows.setNumber(0, 3, 0.5);
    rows.setNumber(0, 5, 1.0);   // outside the row
    EXPECT_EQ(rows.row(0), QStringList({"0.5", "0.5", "0.25", "0.5", "0.5"}));
    QList<std::uint32_t> ids;
    QStringList texts;
    rows.forEachFilledPooled(0, [&](int, std::uint32_t id, const QString &text) {
        ids.append(id);
        texts.append(text);
    });
    EXPECT_EQ(texts, QStringList({"0.5", "0.5", "0.25", "0.5", "0.5"}));
    ASSERT_EQ(ids.size(), 5);
    EXPECT_EQ(ids.at(0), ids.at(4));   // one pooled text
    EXPECT_NE(ids.at(1), ids.at(0));
    EXPECT_NE(ids.at(1), ids.at(2));
    EXPECT_NE(ids.at(1), ids.at(3));
    for (std::uint32_t id : ids)
        EXPECT_LT(id, 100u);   // small enough to index a list by
    // A text written over a number cell replaces it; emptying removes it.
    rows.set(0, 2, QStringLiteral("r"));
    rows.set(0, 3, QString());
    EXPECT_EQ(rows.row(0), QStringList({"0.5", "0.5", "r", "", "0.5"}));
    EXPECT_EQ(rows.filledCount(0), 4);
}

// A row's numbers written a block of columns at a time read as setNumber's cells would:
// through every reader, with values below the least one left empty, each cell with a pool
// number of its own; a block that reaches into the filled cells changes nothing.
TEST(CellRows, NumbersWrittenInBlocksReadAsNumberCells)
{
    CellRows rows;
    rows.append(QStringList(8));
    rows.append(QStringList{QStringLiteral("0.5"), QString(), QString(), QString()});
    const double first[] = {0.5, -1, 0.25};
    const double second[] = {0.5, 2, 1.0 / 3};
    rows.appendNumbers(0, 1, first, 3, 0);
    rows.appendNumbers(0, 5, second, 3, 0);
    rows.appendNumbers(0, 4, second, 2, 0);    // reaches into column 5: nothing
    rows.appendNumbers(0, 7, second, 2, 0);    // past the row's end: nothing
    rows.appendNumbers(1, 1, first, 3, -10);   // after a text
    const QStringList expected{"", "0.5", "", "0.25", "", "0.5", "2", formatNumber(1.0 / 3)};
    EXPECT_EQ(rows.row(0), expected);
    EXPECT_EQ(rows.row(1), QStringList({"0.5", "0.5", "-1", "0.25"}));
    EXPECT_EQ(rows.filledCount(0), 5);
    EXPECT_EQ(rows.lastFilled(0), 7);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(rows.at(0, c), expected.at(c)) << c;
        EXPECT_EQ(rows.isFilled(0, c), !expected.at(c).isEmpty()) << c;
    }
    QStringList ranged;
    QList<std::uint32_t> ids;
    rows.forEachFilledIn(0, 2, 6, [&](int c, std::uint32_t, const QString &text) { ranged << QString::number(c) + text; });
    EXPECT_EQ(ranged, QStringList({"30.25", "50.5"}));
    for (int r = 0; r < 2; ++r)
        rows.forEachFilledPooled(r, [&](int, std::uint32_t id, const QString &) { ids.append(id); });
    ASSERT_EQ(ids.size(), 9);
    for (int i = 0; i < ids.size(); ++i)
        for (int j = i + 1; j < ids.size(); ++j)
            EXPECT_NE(ids.at(i), ids.at(j)) << i << " " << j;
    // A text written into the run keeps the other numbers; a copy compares equal.
    CellRows copy;
    copy.appendCopy(rows, 0);
    copy.appendCopy(rows, 1);
    EXPECT_TRUE(copy == rows);
    rows.set(0, 3, QStringLiteral("r"));
    EXPECT_FALSE(copy == rows);
    EXPECT_EQ(rows.row(0), QStringList({"", "0.5", "", "r", "", "0.5", "2", formatNumber(1.0 / 3)}));
    EXPECT_EQ(copy.row(0), expected);
}

// A row of numbers made ready on another thread is taken over whole by an empty row and
// reads as the same numbers written from a list; a row holding a text takes them cell by cell.
TEST(CellRows, NumbersMadeReadyApartReadAsThoseWrittenFromAList)
{
    const std::vector<double> values{0.5, -1, std::nan(""), 0.25, 2, 1.0 / 3};
    NumberRun ready;
    std::thread([&ready, &values] { ready = NumberRun(values, 0); }).join();
    EXPECT_EQ(ready.size(), 6);
    EXPECT_EQ(ready.filled(), 5);   // -1 lies below 0; a NaN is kept
    CellRows rows;
    for (int r = 0; r < 4; ++r)
        rows.append(QStringList(8));
    rows.set(2, 0, QStringLiteral("x"));
    rows.set(3, 0, QStringLiteral("x"));
    rows.appendNumbers(0, 1, values.data(), 6, 0);
    rows.appendNumbers(1, 1, std::move(ready));
    EXPECT_EQ(ready.size(), 0);   // taken over
    rows.appendNumbers(2, 1, values.data(), 6, 0);
    rows.appendNumbers(3, 1, NumberRun(values, 0));
    EXPECT_EQ(rows.row(1), rows.row(0));
    EXPECT_EQ(rows.row(3), rows.row(2));
    EXPECT_EQ(rows.row(0), QStringList({"", "0.5", "", formatNumber(std::nan("")), "0.25", "2", formatNumber(1.0 / 3), ""}));
    EXPECT_EQ(rows.filledCount(1), 5);
    EXPECT_EQ(rows.filledCount(3), 6);
    // Outside the row nothing is written.
    rows.appendNumbers(1, 3, NumberRun(values, 0));
    rows.appendNumbers(4, 0, NumberRun(values, 0));
    EXPECT_EQ(rows.row(1), rows.row(0));
}

TEST(CellRows, BuilderAndForEachFilledGiveTheCellsInColumnOrder)
{
    CellRows rows;
    CellRows::Builder builder(rows);
    builder.addLatin1(0, "1", 1);
    builder.add(2, QStringLiteral("\u00E9t\u00E9"));
    builder.addLatin1(3, "", 0);
    builder.addLatin1(4, "+", 1);
    builder.length = 6;
    rows.append(builder);
    EXPECT_EQ(rows.row(0), QStringList({"1", "", "\u00E9t\u00E9", "", "+", ""}));
    QStringList visited;
    rows.forEachFilled(0, [&](int c, const QString &text) { visited.append(QString::number(c) + text); });
    EXPECT_EQ(visited, QStringList({"01", "2\u00E9t\u00E9", "4+"}));
    rows.insertEmpty(0, 2, 3);
    EXPECT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.row(1), QStringList(3));
    EXPECT_EQ(rows.at(2, 4), QStringLiteral("+"));
}

TEST(CellRows, ARangedVisitGivesOnlyTheFilledCellsOfItsColumns)
{
    CellRows rows;
    rows.append(QStringList{QStringLiteral("1"), QString(), QStringLiteral("r"), QStringLiteral("+"), QString(),
                            QStringLiteral("1")});
    const struct {
        int first;
        int end;
        QStringList visited;
    } cases[] = {
        {0, 6, {"0:1", "2:r", "3:+", "5:1"}},
        {1, 4, {"2:r", "3:+"}},
        {-3, 1, {"0:1"}},
        {4, 5, {}},
        {3, 3, {}},
        {5, 99, {"5:1"}},
        {6, 9, {}},
    };
    for (const auto &c : cases) {
        QStringList visited;
        std::uint32_t firstOne = 0;
        rows.forEachFilledIn(0, c.first, c.end, [&](int col, std::uint32_t id, const QString &text) {
            visited.append(QString::number(col) + QLatin1Char(':') + text);
            // Equal texts carry equal pool numbers.
            if (text == QStringLiteral("1")) {
                if (firstOne == 0)
                    firstOne = id;
                EXPECT_EQ(id, firstOne);
            }
        });
        EXPECT_EQ(visited, c.visited) << c.first << ".." << c.end;
    }
    int calls = 0;
    rows.forEachFilledIn(1, 0, 6, [&](int, std::uint32_t, const QString &) { ++calls; });
    rows.forEachFilledIn(-1, 0, 6, [&](int, std::uint32_t, const QString &) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(CellRows, RecodingGivesEachFilledCellItsNewTextOrEmptiesIt)
{
    CellRows rows;
    rows.append(QStringList{"2a", QString(), "r", "2a", "+", "x"});
    rows.append(QStringList{"r", "5"});
    const std::uint32_t twenty = rows.intern(QStringLiteral("20"));
    const std::uint32_t one = rows.intern(QStringLiteral("1"));
    EXPECT_EQ(rows.intern(QString()), 0u);
    const auto recode = [&](const QString &text) -> std::uint32_t {
        if (text == QStringLiteral("2a"))
            return twenty;
        if (text == QStringLiteral("r") || text == QStringLiteral("+"))
            return one;
        if (text == QStringLiteral("x"))
            return 0;                                  // emptied
        return rows.intern(text + QLatin1Char('!'));   // a new text, added while recoding
    };
    for (int r = 0; r < rows.size(); ++r) {
        QList<QString> before;
        rows.forEachFilledPooled(r, [&](int, std::uint32_t, const QString &text) { before.append(text); });
        int k = 0;
        rows.recodeFilled(r, [&](std::uint32_t) { return recode(before.at(k++)); });
    }
    EXPECT_EQ(rows.row(0), QStringList({"20", "", "1", "20", "1", ""}));
    EXPECT_EQ(rows.row(1), QStringList({"1", "5!"}));
    EXPECT_EQ(rows.filledCount(0), 4);
    EXPECT_EQ(rows.lastFilled(0), 4);
    // Outside the rows nothing is called.
    rows.recodeFilled(2, [](std::uint32_t) -> std::uint32_t {
        ADD_FAILURE();
        return 0;
    });
}

namespace {

// Forgets the texts that neither the rows nor the changes hold, renumbering both; false when
// the pool kept a text nothing holds.
bool keepHeldTexts(CellRows &rows, CellRows::Changes &changes)
{
    std::vector<std::uint32_t> holder(std::size_t(rows.pooledTextCount()) + 1, 0);
    rows.markHeldTexts(holder, 1);
    CellRows::forEachHeldId(changes, [&holder](std::uint32_t id) {
        if (!CellRows::isNumberId(id))
            holder[id] = 1;
    });
    const auto held = std::uint32_t(std::count(holder.cbegin() + 1, holder.cend(), 1u));
    std::vector<std::uint32_t> renumbered;
    rows.keepTexts(holder, renumbered);
    CellRows::forEachHeldId(changes, [&renumbered](std::uint32_t &id) { CellRows::renumberHeld(id, renumbered); });
    return rows.pooledTextCount() == held;
}

}   // namespace

// Random edits while recording, taken in pieces: a piece that kept its shape is taken back
// to the rows it began with (rows that grew keep their new empty cells) and made again, as
// often as asked, also when the texts nothing holds are forgotten in between; a piece that
// moved cells between places says so.
TEST(CellRows, RecordedChangesAreTakenBackAndMadeAgainExactly)
{
    std::mt19937 random(77);
    // Mostly writes of cells and whole rows, now and then an edit that moves cells.
    const int kinds[] = {0, 0, 0, 0, 0, 0, 1, 7, 10, 11, 11, 12, 13, 2, 3, 4, 5, 6, 8, 9};
    int takenBack = 0;
    int reshaped = 0;
    for (int round = 0; round < 400; ++round) {
        CellRows rows;
        QList<QStringList> model;
        const int width = 1 + int(random() % 10);
        appendRandomRows(rows, model, 5, 2, width, random);
        rows.startRecording();
        QList<QStringList> begun = model;
        for (int step = 0; step < 40; ++step) {
            const int r = int(random() % model.size());
            const int c = int(random() % (model.at(r).size() + 1));
            applyEdit(kinds[random() % std::size(kinds)], r, c, rows, model, width, random, round % 2 == 1);
            if (random() % 4 != 0)
                continue;
            CellRows::Changes changes = rows.takeChanges();
            const QList<QStringList> done = asLists(rows);
            ASSERT_EQ(done, model);
            if (changes.reshaped) {
                EXPECT_TRUE(changes.isEmpty());
                ++reshaped;
            } else {
                QList<QStringList> expected = begun;
                bool longer = false;
                for (int k = 0; k < expected.size(); ++k) {
                    longer |= done.at(k).size() > expected.at(k).size();
                    expected[k].resize(done.at(k).size());
                }
                EXPECT_EQ(changes.grown, longer) << "round " << round << " step " << step;
                const bool compacting = round % 3 == 2;
                for (int twice = 0; twice < 2; ++twice) {
                    if (compacting) {
                        ASSERT_TRUE(keepHeldTexts(rows, changes));
                    }
                    rows.undoChanges(changes);
                    ASSERT_EQ(asLists(rows), expected) << "round " << round << " step " << step;
                    if (compacting) {
                        ASSERT_TRUE(keepHeldTexts(rows, changes));
                        ASSERT_EQ(asLists(rows), expected) << "round " << round << " step " << step;
                    }
                    rows.redoChanges(changes);
                    ASSERT_EQ(asLists(rows), done) << "round " << round << " step " << step;
                }
                // Taking back and making again is not recorded as a change of its own.
                EXPECT_TRUE(rows.takeChanges().isEmpty());
                ++takenBack;
            }
            begun = model;
        }
    }
    EXPECT_GT(takenBack, 1000);
    EXPECT_GT(reshaped, 1000);
}

// What each kind of edit makes of the record: a change that can be taken back, rows that
// grew at their ends, or a new shape that keeps nothing.
TEST(CellRows, RecordTellsGrowthFromANewShape)
{
    enum Kind {
        Cells,
        Grown,
        Reshaped
    };
    const struct {
        const char *what;
        std::function<void(CellRows &)> edit;
        Kind kind;
    } cases[] = {
        {"write a cell", [](CellRows &t) { t.set(1, 2, QStringLiteral("5")); }, Cells},
        {"write the same text", [](CellRows &t) { t.set(0, 0, QStringLiteral("a")); }, Cells},
        {"remove a cell, pad again", [](CellRows &t) {
             t.removeCells(0, 1, 1);
             t.padRow(0, 4);
         },
         Cells},
        {"empty a row, pad again", [](CellRows &t) {
             t.resizeRow(1, 0);
             t.padRow(1, 4);
         },
         Cells},
        {"replace a row", [](CellRows &t) { t.setRow(0, {"x", "", "y", ""}); }, Cells},
        {"pad a row", [](CellRows &t) { t.padRow(0, 6); }, Grown},
        {"cells at a row's end", [](CellRows &t) { t.insertCells(1, 4, 2); }, Grown},
        {"cells inside a row", [](CellRows &t) { t.insertCells(1, 1, 1); }, Grown},
        {"columns behind the rows", [](CellRows &t) { t.insertColumns(4, 2); }, Grown},
        {"append a row", [](CellRows &t) { t.append(QStringList{"z"}); }, Grown},
        {"empty rows at the end", [](CellRows &t) { t.insertEmpty(3, 2, 4); }, Grown},
        {"shorten a row", [](CellRows &t) { t.resizeRow(0, 2); }, Reshaped},
        {"empty rows inside", [](CellRows &t) { t.insertEmpty(1, 1, 4); }, Reshaped},
        {"remove the last row", [](CellRows &t) { t.removeLast(); }, Reshaped},
        {"keep two rows", [](CellRows &t) { t.keepRows({1, 0, 1}); }, Reshaped},
        {"move a row", [](CellRows &t) { t.moveRows({{0, 2}, {2, 0}}); }, Reshaped},
        {"remove a column", [](CellRows &t) { t.removeColumns({0, 1}); }, Reshaped},
        {"columns inside", [](CellRows &t) { t.insertColumns(1, 1); }, Reshaped},
        {"columns along a row", [](CellRows &t) { t.remapColumns(0, {1, 0, 2, 3}); }, Reshaped},
        {"clear", [](CellRows &t) { t.clear(); }, Reshaped},
        {"assign other rows", [](CellRows &t) { t = CellRows(); }, Reshaped},
    };
    for (const auto &c : cases) {
        CellRows rows;
        rows.append(QStringList{"a", "b", "", "c"});
        rows.append(QStringList{"", "1", "", "2"});
        rows.append(QStringList{"+", "", "", ""});
        rows.startRecording();
        c.edit(rows);
        const CellRows::Changes changes = rows.takeChanges();
        EXPECT_EQ(changes.reshaped, c.kind == Reshaped) << c.what;
        EXPECT_EQ(changes.grown, c.kind == Grown) << c.what;
        if (c.kind == Reshaped) {
            EXPECT_EQ(changes.bytes(), 0u) << c.what;   // nothing kept once it cannot be used
        }
    }
}

// A row rewritten whole keeps its former cells once, a few bytes a cell, and a later write
// into it adds nothing; a copy of recording rows records nothing.
TEST(CellRows, ARecodedRowIsKeptOnceAndCopiesDoNotRecord)
{
    CellRows rows;
    QStringList cells(1000);
    for (int c = 0; c < cells.size(); c += 2)
        cells[c] = c % 4 ? QStringLiteral("+") : QStringLiteral("2a");
    rows.append(cells);
    rows.startRecording();
    const std::uint32_t one = rows.intern(QStringLiteral("1"));
    rows.recodeFilled(0, [one](std::uint32_t) { return one; });
    rows.set(0, 1, QStringLiteral("x"));
    CellRows copy = rows;
    copy.set(0, 3, QStringLiteral("y"));
    EXPECT_TRUE(copy.takeChanges().isEmpty());
    CellRows::Changes changes = rows.takeChanges();
    EXPECT_EQ(changes.cells.size(), 1u);
    EXPECT_LE(changes.bytes(), 500 * 10u);   // a few bytes a cell
    int row = -1;
    int col = -1;
    ASSERT_TRUE(changes.firstCell(row, col));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
    rows.undoChanges(changes);
    EXPECT_EQ(rows.row(0), cells);
    // Recoding to the same numbers changes nothing and keeps nothing.
    rows.recodeFilled(0, [](std::uint32_t id) { return id; });
    EXPECT_TRUE(rows.takeChanges().isEmpty());
}
