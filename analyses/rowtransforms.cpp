// Cover transformation and ranks of species cells, and new header rows by a formula.
#include "rowtransforms.h"

#include "calcdata.h"
#include "calcrequest.h"
#include "covercodes.h"
#include "formula.h"
#include "lombuf.h"
#include "lomprogress.h"
#include "memoryshortage.h"
#include "ranks.h"

#include <QPair>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr double PresenceLimit = 1e-10;

// New texts of one row: column and text, by ascending column.
using RowTexts = QList<QPair<int, QString>>;

// The new text of a filled cell under a cell-wise transformation (OperationRecodeCover to
// OperationCoverCode); an empty cell stays empty under every transformation. `valid` is
// cleared for an entry that is no valid entry of the input kind.
QString transformedText(const QString &text, const CalcRequest &request, bool &valid)
{
    const CoverTransform &transform = request.coverTransform;
    const bool naAsTrace = (request.optionBits & OptionMissingCoverAsLow) != 0;
    if (request.operation == OperationCoverValue) {
        const double value = transformCover(transform, text, naAsTrace, false, &valid).value;
        return value > PresenceLimit ? formatNumber(value) : QString();
    }
    // The value under the method as a code of the output kind (a recode has no method).
    return transformCover(transform, text, naAsTrace, true, &valid).text;
}

// The present cover values of one column and their rows, in row order.
struct PresentColumn {
    QList<double> values;
    QList<int> rows;
};

// The ranks of one column as new texts of its rows: numbers, or codes of the output kind.
// Tied entries share a rank, so each distinct rank is written once.
void rankTexts(const PresentColumn &column, int c, const CalcRequest &request, QList<RowTexts> &texts)
{
    QList<double> ranks;
    QList<int> indexes;
    const CoverTransform &transform = request.coverTransform;
    // Ranked as a walk down the column would insert the entries (see rankList).
    rankList(transform.rankMode, column.values, ranks, indexes);
    double previous = 0;
    QString text;
    for (int k = 0; k < indexes.size(); ++k) {
        if (k == 0 || ranks.at(k) != previous) {
            previous = ranks.at(k);
            text = request.operation == OperationRankValue
                       ? formatNumber(previous)
                       : percentToCoverCode(100 * previous, transform.outputKind);
        }
        texts[column.rows.at(indexes.at(k))].append({c, text});
    }
}

// The progress window of the transformation, counting the rows and columns done.
struct StepProgress {
    LomProgress &progress;
    int done = 0;
    // Counts one more row or column; true when the user pressed Cancel.
    bool cancelled()
    {
        progress.setProgress(done++);
        return progress.wasCancelled();
    }
};

// The species rows the transformation works on.
QList<int> rowsToTransform(const LomBuf &doc)
{
    QList<int> rows;
    for (int row = 0; row < doc.artRowCount(); ++row)
        if (collectsSpeciesRow(doc, row))
            rows.append(row);
    return rows;
}

// Which columns hold a species (holdsCover) in some 'A' row of the table.
std::vector<char> columnsWithSpecies(const LomBuf &doc)
{
    std::vector<char> holds(size_t(std::max(doc.columnCount(), 0)), 0);
    for (int row = 0; row < doc.artRowCount(); ++row) {
        if (doc.getRowType(ArtHeadArea, row) != QLatin1Char('A'))
            continue;
        doc.forEachFilledCellPooled(ArtDataArea, row, [&holds](int c, std::uint32_t, const QString &text) {
            if (size_t(c) >= holds.size())
                holds.resize(size_t(c) + 1, 0);
            holds[size_t(c)] = holds[size_t(c)] || holdsCover(text);
        });
    }
    return holds;
}

// What a pool number's text became: a cover written empty, no valid entry, and (for the loop
// that writes the cells only) some other text written empty.
constexpr char LostCover = 1;
constexpr char InvalidEntry = 2;
constexpr char WrittenEmpty = 4;

// Counts into `counts` the relevés among the columns `losing` (where a cover was lost) that
// hold no species now.
void countRelevesLeftEmpty(const LomBuf &doc, const std::vector<char> &losing, TransformedCovers &counts)
{
    const std::vector<char> after = columnsWithSpecies(doc);
    for (size_t c = 0; c < losing.size(); ++c)
        counts.releves += losing[c] && !(c < after.size() && after[c]) ? 1 : 0;
}

// Empties the lost covers of one row, which sit at `places` (ascending) among the row's cells of
// text, and marks their columns in `losing`.
void emptyLostCells(LomBuf &doc, int row, const std::vector<int> &places, std::vector<char> &losing)
{
    // Numbers (setNumber) have pool numbers beyond the texts; no transformation rewrites them.
    const std::uint32_t texts = doc.pooledTextCount(ArtDataArea);
    size_t next = 0;
    int place = 0;
    doc.forEachFilledCellPooled(ArtDataArea, row, [&](int c, std::uint32_t id, const QString &) {
        if (id > texts)
            return;
        if (next < places.size() && places[next] == place) {
            losing.resize(std::max(losing.size(), size_t(c) + 1), 0);
            losing[size_t(c)] = 1;
            ++next;
        }
        ++place;
    });
    next = 0;
    place = 0;
    doc.recodeFilledCells(ArtDataArea, row, [&](std::uint32_t id) {
        const bool lost = next < places.size() && places[next] == place;
        next += lost ? 1 : 0;
        ++place;
        return lost ? 0u : id;
    });
}

// A pool number's new pool number in the low half and its marks above: the loop that writes
// the cells reads one word a cell and leaves it for the marked ones only.
using MarkedId = std::uint64_t;
constexpr int MarkShift = 32;

// The words of the pool numbers newIds has: a lost cover keeps its own number, to be emptied
// by its place later; a text written empty that was no cover is marked WrittenEmpty, so that
// the places are counted right.
std::vector<MarkedId> markedIds(const std::vector<std::uint32_t> &newIds, const std::vector<char> &marks)
{
    std::vector<MarkedId> words(newIds.size());
    for (size_t id = 0; id < newIds.size(); ++id) {
        const char mark = id < marks.size() ? marks[id] : 0;
        const bool lost = (mark & LostCover) != 0;
        const char written = char(mark | (!lost && newIds[id] == 0 ? WrittenEmpty : 0));
        words[id] = MarkedId(lost ? std::uint32_t(id) : newIds[id]) | MarkedId(std::uint8_t(written)) << MarkShift;
    }
    return words;
}

// A marked cell as the loop that writes a row notes it: its number among the row's cells of
// text (from 0) above the marks of its word.
using NotedCell = std::uint64_t;
constexpr int NotedShift = 8;

// Counts the marked cells of a row, noted in order, into `counts`; a row that lost covers
// joins `losingRows` with their places among the row's cells of text it kept.
void countNotedCells(const NotedCell *noted, int count, int row, TransformedCovers &counts,
                     QList<QPair<int, std::vector<int>>> &losingRows)
{
    std::vector<int> places;
    int writtenEmpty = 0;
    for (int k = 0; k < count; ++k) {
        const auto mark = char(noted[k] & ((1u << NotedShift) - 1));
        const int visited = int(noted[k] >> NotedShift);
        counts.invalid += (mark & InvalidEntry) != 0 ? 1 : 0;
        if ((mark & LostCover) != 0)
            places.push_back(visited - writtenEmpty);
        else if ((mark & WrittenEmpty) != 0)
            ++writtenEmpty;
    }
    if (!places.empty()) {
        counts.emptied += qint64(places.size());
        losingRows.append({row, std::move(places)});
    }
}

// Gives every filled cell of the row the pool number in the low half of word[its pool number]
// and notes the cells whose word has a mark into `note`; returns how many it noted. A
// function of its own, so that the loop keeps everything it reads in registers.
Q_NEVER_INLINE int writeRowNoting(LomBuf &doc, int row, const MarkedId *word, NotedCell *note)
{
    int visited = 0;
    NotedCell *next = note;
    doc.recodeFilledCells(ArtDataArea, row, [word, &visited, &next](std::uint32_t id) {
        const MarkedId w = word[id];
        if (Q_UNLIKELY((w >> MarkShift) != 0))
            *next++ = NotedCell(visited) << NotedShift | (w >> MarkShift);
        ++visited;
        return std::uint32_t(w);
    });
    return int(next - note);
}

// Gives every filled cell of the rows the pool number newIds[its pool number]. `marks` holds
// the LostCover and InvalidEntry marks of the pool numbers (none marked: `marks` is empty);
// their cells, and the relevés left without a species, are counted into `counts` as the cells
// are written. Only a cell whose text is marked, or written empty, costs more than the look-up
// (a note of it, counted after its row; the loop calls nothing, so that its counters stay in
// registers): texts marked that no cell holds (the outputs of a run taken back by Undo) cost
// nothing. A lost cover is kept at first and its place among the row's cells noted; only the
// rows that hold one are walked again, to find its column and empty it. The place tells it,
// not its text, which may be the new text of another cell ("10" gives "1" under log10, and
// "1" gives nothing).
void writeNewTexts(LomBuf &doc, const QList<int> &rows, const std::vector<std::uint32_t> &newIds,
                   const std::vector<char> &marks, TransformedCovers &counts)
{
    if (marks.empty()) {
        for (const int row : rows)
            doc.recodeFilledCells(ArtDataArea, row, [&newIds](std::uint32_t id) { return newIds[id]; });
        return;
    }
    // Every pool number asked for has a new text, so the table needs no bounds; a row notes
    // at most its filled cells.
    const std::vector<MarkedId> words = markedIds(newIds, marks);
    int longest = 0;
    for (const int row : rows)
        longest = std::max(longest, doc.filledCellCount(ArtDataArea, row));
    std::vector<NotedCell> noted(static_cast<size_t>(longest));
    const MarkedId *const word = words.data();
    NotedCell *const note = noted.data();
    QList<QPair<int, std::vector<int>>> losingRows;
    for (const int row : rows)
        if (const int count = writeRowNoting(doc, row, word, note))
            countNotedCells(note, count, row, counts, losingRows);
    if (losingRows.isEmpty())
        return;
    std::vector<char> losing;
    for (const auto &[row, places] : std::as_const(losingRows))
        emptyLostCells(doc, row, places, losing);
    countRelevesLeftEmpty(doc, losing, counts);
}

// The cell-wise transformation of the rows. Cover entries are a few distinct texts of the
// part's pool: each is transformed once, and every cell holding it gets the pool number of
// its new text from one table. The texts are those of the pool when it holds fewer than the
// rows have cells, else those the rows' cells hold. False, with the table as it was, when the
// user cancelled.
bool transformCellTexts(LomBuf &doc, const QList<int> &rows, const CalcRequest &request, StepProgress &steps,
                        TransformedCovers &counts)
{
    constexpr std::uint32_t Unseen = 0xFFFFFFFFu;
    std::vector<std::uint32_t> newIds;
    std::vector<char> marks;
    QList<QPair<std::uint32_t, QString>> newTexts;
    const auto transformOnce = [&](std::uint32_t id, const QString &text) {
        if (id >= newIds.size())
            newIds.resize(std::max<size_t>(id + 1, 2 * newIds.size()), Unseen);
        if (newIds[id] == Unseen) {
            newIds[id] = 0;
            bool valid = true;
            newTexts.append({id, transformedText(text, request, valid)});
            // A cover written empty is lost to the table; a 0 was no cover.
            const char mark = char((newTexts.constLast().second.isEmpty() && holdsCover(text) ? LostCover : 0)
                                   | (valid ? 0 : InvalidEntry));
            if (mark != 0) {
                marks.resize(std::max<size_t>(marks.size(), id + 1), 0);
                marks[id] = mark;
            }
        }
    };
    qint64 cells = 0;
    for (const int row : rows)
        cells += doc.filledCellCount(ArtDataArea, row);
    if (doc.pooledTextCount(ArtDataArea) < cells) {
        steps.progress.setProgress(0);
        if (steps.progress.wasCancelled())
            return false;
        doc.forEachPooledText(ArtDataArea, transformOnce);
    } else {
        for (const int row : rows) {
            if (steps.cancelled())
                return false;
            doc.forEachFilledCellPooled(ArtDataArea, row,
                                        [&](int, std::uint32_t id, const QString &text) { transformOnce(id, text); });
        }
    }
    steps.progress.closeProgress();
    for (const auto &[id, text] : std::as_const(newTexts))
        newIds[id] = doc.internText(ArtDataArea, text);
    // Every text of these rows was transformed above.
    writeNewTexts(doc, rows, newIds, marks, counts);
    return true;
}

// The present cover values of the rows in each of the first `columns` columns. False when
// the user cancelled.
bool collectPresentColumns(const LomBuf &doc, const QList<int> &rows, const CalcRequest &request,
                           StepProgress &steps, QList<PresentColumn> &present, qint64 &invalid)
{
    const int columns = int(present.size());
    const CoverTransform &transform = request.coverTransform;
    const bool naAsTrace = (request.optionBits & OptionMissingCoverAsLow) != 0;
    for (const int row : rows) {
        if (steps.cancelled())
            return false;
        doc.forEachFilledCell(ArtDataArea, row, [&](int c, const QString &text) {
            bool valid = true;
            const double percent = coverCodeToPercent(text, transform.inputKind, naAsTrace, &valid);
            invalid += valid ? 0 : 1;
            if (percent > PresenceLimit && c < columns) {
                present[c].values.append(percent);
                present[c].rows.append(row);
            }
        });
    }
    return true;
}

// The ranks of the rows' present cells within each column; entries that are no valid entry
// keep their text and are counted into `invalid`. False, with the table as it was, when the
// user cancelled.
bool rankCells(LomBuf &doc, const QList<int> &rows, const CalcRequest &request, StepProgress &steps, qint64 &invalid)
{
    const int columns = doc.columnCount();
    QList<PresentColumn> present = filledListOrThrow<QList<PresentColumn>>(columns);
    if (!collectPresentColumns(doc, rows, request, steps, present, invalid))
        return false;
    QList<RowTexts> texts = filledListOrThrow<QList<RowTexts>>(doc.artRowCount());
    for (int c = 0; c < columns; ++c) {
        if (steps.cancelled())
            return false;
        if (!present.at(c).values.isEmpty())
            rankTexts(present.at(c), c, request, texts);
    }
    steps.progress.closeProgress();
    for (int row = 0; row < texts.size(); ++row)
        for (const auto &cell : texts.at(row))
            doc.setCellText({ArtDataArea, row, cell.first}, cell.second);
    return true;
}

}   // namespace

bool transformCoverCells(LomBuf &doc, const CalcRequest &request, TransformedCovers *counts)
{
    const int operation = request.operation;
    if (operation < OperationRecodeCover || operation > OperationRankCode)
        return false;
    const bool ranking = operation == OperationRankValue || operation == OperationRankCode;
    const QList<int> rows = rowsToTransform(doc);
    const int columns = ranking ? doc.columnCount() : 0;

    // Every new text is worked out before the first is written, so that Cancel in the
    // progress window leaves the table as it was.
    const int total = int(rows.size()) + columns;
    LomProgress progress(QStringLiteral("Deckungen transformieren ..."), total, qMax(1, total / 200));
    StepProgress steps{progress};
    // Ranks are given to present entries only and empty none.
    TransformedCovers counted;
    const bool done = ranking ? rankCells(doc, rows, request, steps, counted.invalid)
                              : transformCellTexts(doc, rows, request, steps, counted);
    if (done && counts)
        *counts = counted;
    return done;
}

int coverKindAfterTransform(const CalcRequest &request, int tableKind)
{
    switch (request.operation) {
    case OperationRecodeCover:
    case OperationCoverCode:
    case OperationRankCode:
        return request.coverTransform.outputKind;
    case OperationCoverValue:
    case OperationRankValue: {
        const bool coded = tableKind == CoverCodeKind::BrBl || tableKind == CoverCodeKind::BrBlExt
                           || tableKind == CoverCodeKind::Log1234;
        return coded ? CoverCodeKind::Num : tableKind;
    }
    default:
        return tableKind;
    }
}

bool transformsEverySpeciesRow(const LomBuf &doc)
{
    for (int row = 0; row < doc.artRowCount(); ++row)
        if (doc.getRowType(ArtHeadArea, row) == QLatin1Char('A') && !collectsSpeciesRow(doc, row))
            return false;
    return true;
}

int appendFormulaRows(LomBuf &doc, const QString &typed, const QString &prepared, qint64 *withoutNumber)
{
    if (withoutNumber)
        *withoutNumber = 0;
    QList<int> marked;
    for (int i = 0; i < doc.kopfRowCount(); ++i)
        if (doc.isLineMarked(QLatin1Char('k'), i))
            marked.append(i);
    for (const int i : marked) {
        const QStringList results = evalFormula(prepared, doc.rowCells(KopfDataArea, i), withoutNumber);
        const int row = doc.kopfRowCount();
        doc.insertRows(KopfHeadArea, row, 1);
        doc.setRowType(QLatin1Char('F'), KopfHeadArea, row);
        doc.setCellText(RlomCell{KopfHeadArea, row, 1}, typed + QLatin1Char('_') + doc.getCellText({KopfHeadArea, i, 1}));
        for (int j = 0; j < results.size(); ++j)
            doc.setCellText(RlomCell{KopfDataArea, row, j}, results.at(j));
    }
    return int(marked.size());
}
