// Tests of sorting rows and columns, the header-row summaries and the group statistics.
#include "tablefixture.h"

#include "covercodes.h"
#include "lomsettings.h"
#include "missingvalues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

SortRequest rowSort(int key, bool descending = false)
{
    SortRequest request;
    request.what = 1;
    request.keyKind = key;
    request.descending = descending;
    return request;
}

SortRequest columnSort(int key, bool descending = false)
{
    SortRequest request = rowSort(key, descending);
    request.what = 2;
    return request;
}

QStringList speciesOrder(LomBuf &buf, SortRequest request)
{
    buf.sortTable(&request, 4);
    return buf.getRowLabels('a');
}

TEST(LomBufSort, SpeciesByNameIgnoresCaseFirstAndKeepsEqualNamesInOrder)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|Ort||a|b"},
              {"A|carex||1|", "A|Carex||2|", "A|abies||3|", "A|Betula||4|", "A|Carex||5|"});
    EXPECT_EQ(speciesOrder(buf, rowSort(SortByLabel)),
              QStringList({"abies", "Betula", "Carex", "Carex", "carex"}));
    // The two Carex rows keep their previous order (2 before 5) ...
    EXPECT_EQ(buf.rowCells(4, 2).at(0), "2");
    EXPECT_EQ(buf.rowCells(4, 3).at(0), "5");
    // ... and descending reverses the whole order, equal names included.
    EXPECT_EQ(speciesOrder(buf, rowSort(SortByLabel, true)),
              QStringList({"carex", "Carex", "Carex", "Betula", "abies"}));
    EXPECT_EQ(buf.rowCells(4, 1).at(0), "5");
    EXPECT_TRUE(rowsEven(buf));
}

TEST(LomBufSort, OnlyTheMarkedRowsMoveAmongTheirPositions)
{
    LomBuf buf(nullptr, nullptr);
    QStringList species;
    const QStringList names = {"j", "i", "h", "g", "f", "e", "d", "c", "b", "a"};
    for (const QString &name : names)
        species.append("A|" + name + "||" + name);
    fillTable(buf, {"T|Ort||x"}, species);
    for (int row : {2, 5, 9})
        buf.markLine('a', row, true);
    buf.markLine('k', 0, true);
    buf.markLine('c', 0, true);
    EXPECT_EQ(speciesOrder(buf, rowSort(SortByLabel)),
              QStringList({"j", "i", "a", "g", "f", "e", "d", "c", "b", "h"}));
    EXPECT_EQ(buf.rowCells(4, 2).at(0), "a");
    // Both row-mark sets are cleared, the column marks stay.
    EXPECT_FALSE(buf.hasMarks(9));
    EXPECT_TRUE(buf.hasMarks(10));
}

TEST(LomBufSort, IndexKeyReversesTheLinesWhateverTheOption)
{
    for (bool descending : {false, true}) {
        LomBuf buf(nullptr, nullptr);
        fillTable(buf, {"T|k0||1|2|3|4", "T|k1||5|6|7|8", "I|k2||0|0|0|0"},
                  {"A|a||1|2|3|4", "A|b||", "A|c||", "A|d||"});
        SortRequest request = rowSort(SortByIndex, descending);
        buf.sortTable(&request, 1);
        EXPECT_TRUE(request.descending);
        EXPECT_EQ(buf.getRowLabels('k'), QStringList({"k2", "k1", "k0"}));

        buf.markLine('a', 1, true);
        buf.markLine('a', 3, true);
        EXPECT_EQ(speciesOrder(buf, rowSort(SortByIndex, descending)), QStringList({"a", "d", "c", "b"}));

        buf.markLine('c', 0, true);
        buf.markLine('c', 1, true);
        buf.markLine('c', 3, true);
        request = columnSort(SortByIndex, descending);
        buf.sortTable(&request, 4);
        EXPECT_EQ(buf.rowCells(2, 2).size(), 4);
        EXPECT_EQ(buf.rowCells(4, 0), QStringList({"4", "2", "3", "1"}));
        EXPECT_FALSE(buf.hasMarks(10));
    }
}

TEST(LomBufSort, HeaderRowKeys)
{
    struct Case {
        const char *name;
        int key;
        QStringList labels;   // the labels after sorting
    };
    // A row without numbers totals "NA", which ranks before every number.
    const Case cases[] = {
        {"label", SortByLabel, {"Deckung", "Höhe", "leer", "Notiz", "pH"}},
        {"type letter", SortByRowType, {"pH", "Höhe", "Deckung", "leer", "Notiz"}},
        {"total", SortByTotal, {"leer", "Notiz", "pH", "Deckung", "Höhe"}},
        {"count", SortByCount, {"leer", "pH", "Notiz", "Deckung", "Höhe"}},
        {"result fields are not a header key", SortByResult, {"pH", "Höhe", "leer", "Notiz", "Deckung"}},
    };
    for (const Case &c : cases) {
        LomBuf buf(nullptr, nullptr);
        fillTable(buf,
                  {"F|pH||7.5|6|", "I|Höhe||1200|800|950", "T|leer|||", "T|Notiz||x|12|",
                   "P|Deckung||80|0|"},
                  {"A|a||||"});
        SortRequest request = rowSort(c.key);
        buf.sortTable(&request, 2);
        EXPECT_EQ(buf.getRowLabels('k'), c.labels) << c.name;
    }
}

TEST(LomBufSort, HeaderRowTotalsAndCounts)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"I|a||0|3|", "T|b||0|x|", "F|c||1.5|NA|-2|1e-11", "T|d|||"}, {"A|s||||"});
    EXPECT_EQ(buf.getKopfRowTotal(4, 0), 1);
    EXPECT_EQ(buf.getKopfRowTotal(4, 1), 2);
    EXPECT_EQ(buf.getKopfRowTotal(4, 2), 1);
    EXPECT_DOUBLE_EQ(buf.getKopfRowTotal(3, 0), 3);
    EXPECT_DOUBLE_EQ(buf.getKopfRowTotal(3, 2), -0.5 + 1e-11);
    EXPECT_TRUE(isMissing(buf.getKopfRowTotal(3, 3)));
    EXPECT_EQ(buf.getKopfRowTotal(5, 0), 0);
}

// A header row's total reads each kind of number text as the full conversion does: plain
// decimals to the last bit (long ones, tiny ones, ones that decimals cannot hold exactly) and
// every other form (exponents, blanks, signs, leading zeros, too many digits) alike or not at all.
TEST(LomBufSort, HeaderRowTotalsReadEveryNumberAsTheFullConversion)
{
    const char *const texts[] = {
        "0",
        "-0",
        "7",
        "-12.5",
        "0.1",
        "0.3",
        "2.675",
        "123456789012345",
        "-999999999999999",
        "1234567890.12345",
        "0.000000000000001",
        "99999999999999.9",
        "9007199254740993",
        "12345678901234.56",
        "0.30000000000000004",
        "99.78974071335283",
        "43591.010316006538",
        "007",
        "00.5",
        "5.",
        ".5",
        "-.5",
        "1e3",
        "1E-2",
        " 3",
        "3 ",
        "+3",
        "-",
        ".",
        "1.2.3",
        "1,5",
        "--1",
        "NA",
        "inf",
        "nan",
        "0x10",
        "\u0661",
    };
    for (const char *text : texts) {
        const QString cell = QString::fromUtf8(text);
        LomBuf buf(nullptr, nullptr);
        fillTable(buf, {QStringLiteral("F|x||") + cell}, {"A|s||"});
        bool ok = false;
        const double expected = cell.toDouble(&ok);
        const double total = buf.getKopfRowTotal(KopfRowSum, 0);
        if (ok && std::isfinite(expected))
            EXPECT_EQ(total, expected) << text;
        else
            EXPECT_TRUE(isMissing(total)) << text << " read as " << total;
        EXPECT_EQ(buf.getKopfRowTotal(KopfRowCount, 0), ok && std::isfinite(expected) && expected > 1e-10 ? 1 : 0)
            << text;
    }
}

TEST(LomBufSort, ColumnsByMarkedHeaderRowsEachByItsOwnType)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|Ort||Bern|Aarau|Bern|aarau|Bern", "I|Höhe||10|700|9|650|9", "T|Nr||1|2|3|4|5"},
              {"A|s||a|b|c|d|e"});
    buf.markLine('k', 0, true);
    buf.markLine('k', 1, true);
    SortRequest request = columnSort(SortByHeaderRows);
    buf.sortTable(&request, 2);
    // By place (case ignored first, capital first), then by height as integers.
    EXPECT_EQ(buf.rowCells(2, 2), QStringList({"2", "4", "3", "5", "1"}));
    EXPECT_EQ(buf.rowCells(4, 0), QStringList({"b", "d", "c", "e", "a"}));
    EXPECT_TRUE(buf.hasMarks(7)) << "sorting columns keeps the row marks";

    // No header row marked: every key is empty and the columns keep their order.
    buf.clearLineMarks();
    buf.markLine('c', 1, true);
    buf.markLine('c', 2, true);
    const QStringList before = kopfRows(buf) + artRows(buf);
    buf.sortTable(&request, 4);
    EXPECT_EQ(kopfRows(buf) + artRows(buf), before);
    EXPECT_FALSE(buf.hasMarks(10));
}

TEST(LomBufSort, MeanPositions)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|h||||"}, {"A|a||1||1", "A|b||1||", "A|c|||2|", "A|d||||"});
    EXPECT_EQ(buf.getMeanPosition(3, 0), "2");
    EXPECT_EQ(buf.getMeanPosition(3, 3), "");
    EXPECT_EQ(buf.getMeanPosition(4, 0), "0.75");
    EXPECT_EQ(buf.getMeanPosition(4, 1), "0.75");
    EXPECT_EQ(buf.getMeanPosition(4, 2), "0.25");
    EXPECT_EQ(buf.getMeanPosition(2, 0), "");

    // Species by mean position: the empty key of d ranks first, then 1, 2, 2.
    EXPECT_EQ(speciesOrder(buf, rowSort(SortByMeanPosition)), QStringList({"d", "b", "a", "c"}));
}

TEST(LomBufSort, SpeciesByNameSuffix)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|h||"}, {"A|Carex flava/2||", "A|Abies alba||", "A|Betula pendula/1||", "A|Acer/2||"});
    EXPECT_EQ(speciesOrder(buf, rowSort(SortBySuffix)),
              QStringList({"Abies alba", "Betula pendula/1", "Carex flava/2", "Acer/2"}));
}

TEST(LomBufSort, SpeciesByChosenResultField)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|h||"}, {"A|a|G;K;;10|", "A|b|G;K;;9|", "A|c||", "A|d|;;;2.5|"});
    SortRequest request = rowSort(SortByResult);
    request.resultOptions.kind = QLatin1Char('a');
    request.resultOptions.fieldBits = ResultField::Number;
    EXPECT_EQ(speciesOrder(buf, request), QStringList({"c", "d", "b", "a"}));
}

TEST(LomBufSort, SpeciesAndColumnsByCover)
{
    // Without settings the entries are read as the first cover-code kind's codes.
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|h||||"},
              {"A|a||r|r|r", "A|b||5||", "A|c||3|3|", "K|note||5|5|5", "A|d||||"});
    // The comment row counts nothing; equal counts keep their order before reversing.
    EXPECT_EQ(speciesOrder(buf, rowSort(SortByPresence, true)), QStringList({"a", "c", "b", "d", "note"}));
    EXPECT_EQ(speciesOrder(buf, rowSort(SortByCoverSum, true)), QStringList({"b", "c", "a", "note", "d"}));

    // Columns: the 'A' rows present per column (3, 2 and 1 here) ...
    SortRequest request = columnSort(SortByPresence);
    buf.sortTable(&request, 4);
    EXPECT_EQ(buf.rowCells(4, 0), QStringList({"", "", "5"}));
    EXPECT_EQ(buf.rowCells(4, 1), QStringList({"", "3", "3"}));
    // ... or only the marked species rows when any is marked (b alone: 0, 0, 1).
    buf.markLine('a', 0, true);
    request = columnSort(SortByCoverPercent, true);
    buf.sortTable(&request, 4);
    EXPECT_EQ(buf.rowCells(4, 0), QStringList({"5", "", ""}));
    EXPECT_EQ(buf.rowCells(4, 1), QStringList({"3", "3", ""}));
}

TEST(LomBufSort, GroupStatistics)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|h|||||"},
              {"A|a||r|5||2", "K|note||5|5|5|5", "A|b||||xx|", "A|c||NA|1||"});
    const QStringList labels = {"x", "y", "x", "y"};
    struct Case {
        int kind;
        int index;
        bool marked;
        bool na;
        const QStringList *items;
        double expected;
    };
    const Case cases[] = {
        {0, 0, false, false, nullptr, 3},   // r, 5 and 2 present
        {1, 0, false, false, nullptr, 0.75},
        {0, 0, false, false, &labels, 1},   // only columns of category "x"
        {1, 0, false, false, &labels, 0.5},
        {0, 1, false, false, nullptr, 0},   // a comment row
        {0, 3, false, true, nullptr, 2},    // NA as a trace
        {0, 3, false, false, nullptr, 1},
        {2, 0, false, false, nullptr, 1},   // column 0: a (c's NA counts nothing)
        {2, 0, false, true, nullptr, 2},
        {2, 1, false, false, nullptr, 2},
        {2, 1, true, false, nullptr, 1},   // only species row 3 is marked
        {3, 0, false, false, nullptr, 0},
    };
    buf.markLine('a', 3, true);
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(buf.calcGroupStatistic(c.kind, c.index, c.marked, c.na, nullptr, "x", c.items),
                         c.expected)
            << "kind " << c.kind << " index " << c.index;

    // Sums and means in percent, and the entries that are no valid code.
    int invalid = 0;
    const double sum = buf.calcGroupStatistic(9, 0, false, false, &invalid);
    EXPECT_GT(sum, 0);
    EXPECT_DOUBLE_EQ(buf.calcGroupStatistic(10, 0, false, false), sum / 4);
    EXPECT_EQ(invalid, 0);
    buf.calcGroupStatistic(7, 2, false, false, &invalid);
    EXPECT_EQ(invalid, 1);
}

TEST(LomBufSort, CoverStatisticsReadTheTablesOwnCoverCode)
{
    // The table's own code is Log1234 (1 = 0.03, 2 = 0.32, 3 = 3.16, 4 = 31.6 percent): a
    // reading of its entries as percentages (a 5, b 6) would order a before b, one in
    // Braun-Blanquet codes (a 63.2, b 33.6) would give other sums.
    lomSettings settings;
    settings.deckCode = CoverCodeKind::Log1234;
    LomBuf buf(&settings, nullptr);
    fillTable(buf, {"T|h||||"}, {"A|a||4|1|", "A|b||2|2|2", "K|note||4|4|4"});
    const struct {
        int kind;
        int index;
        double expected;
    } cases[] = {
        {RowCoverSum, 0, 31.63},
        {RowPercentSum, 0, 31.63},
        {RowCoverSum, 1, 0.96},
        {RowMeanCover, 1, 0.32},
        {RowMeanPercent, 0, 31.63 / 3},
        {ColumnCoverSum, 0, 31.92},
        {ColumnPercentSum, 1, 0.35},
        {ColumnMeanCover, 2, 0.16},
        {ColumnMeanPercent, 0, 15.96},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(buf.calcGroupStatistic(c.kind, c.index, false, false), c.expected, 1e-9)
            << "kind " << c.kind << " index " << c.index;
    const QList<double> rows = buf.rowGroupStatistics(RowCoverSum, false);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_NEAR(rows.at(0), 31.63, 1e-9);
    EXPECT_NEAR(rows.at(1), 0.96, 1e-9);
    const QList<double> columns = buf.columnGroupStatistics(ColumnCoverSum, false, false, nullptr, 0, 3);
    ASSERT_EQ(columns.size(), 3);
    EXPECT_NEAR(columns.at(0), 31.92, 1e-9);
    EXPECT_NEAR(columns.at(2), 0.32, 1e-9);

    for (const int key : {SortByCoverSum, SortByCoverPercent}) {
        LomBuf sorted(&settings, nullptr);
        fillTable(sorted, {"T|h||||"}, {"A|a||4|1|", "A|b||2|2|2"});
        EXPECT_EQ(speciesOrder(sorted, rowSort(key)), QStringList({"b", "a"})) << "key " << key;
    }
}

TEST(LomBufSort, RowStatisticsOfAllRowsAtOnceEqualThoseRowByRow)
{
    LomBuf buf(nullptr, nullptr);
    // Repeated codes, an invalid one in two rows, NA, a comment row and an empty row.
    fillTable(buf, {"T|h|||||"},
              {"A|a||r|5|xx|2", "K|note||5|5|5|5", "A|b||2|xx|+|2", "A|c||NA|1|r|", "A|d|||||"});
    for (const int kind : {0, 1, 5, 6, 9, 10}) {
        for (const bool na : {false, true}) {
            int invalidAtOnce = 0;
            const QList<double> atOnce = buf.rowGroupStatistics(kind, na, &invalidAtOnce);
            ASSERT_EQ(atOnce.size(), buf.artRowCount());
            int invalidByRow = 0;
            for (int r = 0; r < buf.artRowCount(); ++r)
                EXPECT_EQ(atOnce.at(r), buf.calcGroupStatistic(kind, r, false, na, &invalidByRow))
                    << "kind " << kind << " row " << r << " na " << na;
            EXPECT_EQ(invalidAtOnce, invalidByRow) << "kind " << kind;
            EXPECT_GE(invalidAtOnce, 2) << "kind " << kind;   // "xx" in two rows
        }
    }
    // A column kind is no row statistic.
    EXPECT_EQ(buf.rowGroupStatistics(2, false), QList<double>(buf.artRowCount(), 0.0));
}

TEST(LomBufSort, SpeciesMeanOfAHeaderVariable)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"I|Höhe||1000|NA||500|800", "T|Ort||a|b|c|d|e"},
              {"A|a||1|1|1|1|", "A|b||||||1", "A|c||||1||"});
    // Relevés without a number in the header row are left out of the mean.
    EXPECT_DOUBLE_EQ(buf.getSpeciesKopfMean(0, 0), 750);
    EXPECT_DOUBLE_EQ(buf.getSpeciesKopfMean(1, 0), 800);
    EXPECT_TRUE(isMissing(buf.getSpeciesKopfMean(2, 0)));
    EXPECT_TRUE(isMissing(buf.getSpeciesKopfMean(0, 1)));
    EXPECT_TRUE(isMissing(buf.getSpeciesKopfMean(5, 0)));
}

TEST(LomBufSort, NothingToSortAndCancelledRequests)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|h||1|2"}, {"A|b||1|2", "A|a||3|4"});
    buf.markLine('a', 0, true);
    SortRequest request = rowSort(SortByLabel);
    request.what = 0;
    buf.sortTable(&request, 4);
    buf.sortTable(nullptr, 4);
    EXPECT_EQ(buf.getRowLabels('a'), QStringList({"b", "a"}));
    EXPECT_TRUE(buf.hasMarks(8));

    // Key kinds without a key keep the order and reverse it when descending.
    EXPECT_EQ(speciesOrder(buf, rowSort(13)), QStringList({"b", "a"}));
    EXPECT_EQ(speciesOrder(buf, rowSort(SortByRowType, true)), QStringList({"a", "b"}));
}

}   // namespace
