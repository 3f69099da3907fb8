// Tests of the sort key of every key kind for header rows, species rows and columns.
#include "tablefixture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// One small table whose lines rank differently under each key. Cover codes are read on
// the first scale: r = 0.025, 1 = 2, 3 = 35.4, 5 = 86.6 percent; "NA" is no code unless
// the request counts it as a trace (0.01).
void fillKeyTable(LomBuf &buf)
{
    fillTable(buf, {"I|Höhe||1200|800|950|800", "T|Ort||b|b|c|a", "T|leer||||", "F|pH||7.5|6||"},
              {"A|Carex flava/2|G;K;;10|r|r|r|r", "A|Abies alba|;;;2.5|5|||", "A|Betula pendula/1|||3||1",
               "K|note||5|5|5|5", "A|acer||||NA|"});
}

TEST(LomBufSortKeys, EveryKeyKindOfEveryLineKind)
{
    struct Case {
        const char *name;
        int what;               // a SortTarget
        int area;               // 1: header rows, 4: species rows
        int key;                // a SortKeyKind
        bool naAsTrace;         // SortRequest::coverOption
        QList<int> kopfMarks;   // header rows marked before the sort
        QList<int> order;       // the line indexes in ascending key order
    };
    // Every expected order was worked out by hand from the table above; equal keys keep
    // their line order.
    const Case cases[] = {
        // Header rows. Höhe totals 3750, pH 13.5; Ort and leer hold no number ("NA" first).
        {"header label", SortRows, 1, SortByLabel, false, {}, {0, 2, 1, 3}},
        {"header type letter", SortRows, 1, SortByRowType, false, {}, {3, 0, 1, 2}},
        {"header index", SortRows, 1, SortByIndex, false, {}, {0, 1, 2, 3}},
        {"header total", SortRows, 1, SortByTotal, false, {}, {1, 2, 3, 0}},
        {"header filled cells", SortRows, 1, SortByCount, false, {}, {2, 3, 0, 1}},
        {"header result is no key", SortRows, 1, SortByResult, false, {}, {0, 1, 2, 3}},
        {"header other kinds sort by label", SortRows, 1, SortBySuffix, false, {}, {0, 2, 1, 3}},
        {"header other kinds sort by label", SortRows, 1, SortByCoverSum, false, {}, {0, 2, 1, 3}},

        // Species rows. Presence 4, 1, 2, 0 (comment row), 0 (1 with NA as trace); cover
        // sums 0.1, 86.6, 37.4, 0, 0 (0.01); mean columns 2.5, 1, 3, 2.5, 3.
        {"species label", SortRows, 4, SortByLabel, false, {}, {1, 4, 2, 0, 3}},
        {"species index", SortRows, 4, SortByIndex, false, {}, {0, 1, 2, 3, 4}},
        {"species name suffix", SortRows, 4, SortBySuffix, false, {}, {1, 3, 4, 2, 0}},
        {"species presence", SortRows, 4, SortByPresence, false, {}, {3, 4, 1, 2, 0}},
        {"species presence, NA a trace", SortRows, 4, SortByPresence, true, {}, {3, 1, 4, 2, 0}},
        {"species cover sum", SortRows, 4, SortByCoverSum, false, {}, {3, 4, 0, 2, 1}},
        {"species cover sum, NA a trace", SortRows, 4, SortByCoverSum, true, {}, {3, 4, 0, 2, 1}},
        {"species cover percent", SortRows, 4, SortByCoverPercent, false, {}, {3, 4, 0, 2, 1}},
        {"species mean column", SortRows, 4, SortByMeanPosition, false, {}, {1, 0, 3, 2, 4}},
        {"species result field", SortRows, 4, SortByResult, false, {}, {2, 3, 4, 1, 0}},
        {"species without a key", SortRows, 4, SortByRowType, false, {}, {0, 1, 2, 3, 4}},
        {"species without a key", SortRows, 4, SortUnkeyed13, false, {}, {0, 1, 2, 3, 4}},
        {"species without a key", SortRows, 4, SortByHeaderRows, false, {}, {0, 1, 2, 3, 4}},

        // Columns over the 'A' rows. Presence 2, 2, 1 (2 with NA as trace), 2; cover sums
        // 86.625, 35.425, 0.025 (0.035), 2.025; position keys (1-based rows of all filled
        // species cells over 5 rows) 1.4, 1.6, 2, 1.6.
        {"column index", SortColumns, 4, SortByIndex, false, {}, {0, 1, 2, 3}},
        {"column presence", SortColumns, 4, SortByPresence, false, {}, {2, 0, 1, 3}},
        {"column presence, NA a trace", SortColumns, 4, SortByPresence, true, {}, {0, 1, 2, 3}},
        {"column cover sum", SortColumns, 4, SortByCoverSum, false, {}, {2, 3, 1, 0}},
        {"column cover percent", SortColumns, 4, SortByCoverPercent, false, {}, {2, 3, 1, 0}},
        {"column position", SortColumns, 4, SortByMeanPosition, false, {}, {0, 1, 3, 2}},
        // By Höhe as integers (800, 800, 950, 1200), the tie broken by Ort (b before a).
        {"column header rows", SortColumns, 4, SortByHeaderRows, false, {0, 1}, {3, 1, 2, 0}},
        {"column header rows, none marked", SortColumns, 4, SortByHeaderRows, false, {}, {0, 1, 2, 3}},
        {"column without a key", SortColumns, 4, SortByLabel, false, {}, {0, 1, 2, 3}},
        {"column without a key", SortColumns, 4, SortByResult, false, {}, {0, 1, 2, 3}},
    };
    for (const Case &c : cases) {
        LomBuf buf(nullptr, nullptr);
        fillKeyTable(buf);
        for (int row : c.kopfMarks)
            buf.markLine('k', row, true);
        SortRequest request;
        request.what = c.what;
        request.keyKind = c.key;
        request.coverOption = c.naAsTrace;
        request.resultOptions.kind = QLatin1Char('a');
        request.resultOptions.fieldBits = ResultField::Number;
        QList<int> positions;
        QList<int> order;
        buf.getSortKeys(&request, c.area, &positions, &order);
        QList<int> all(c.order.size());
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(positions, all) << c.name << " (key " << c.key << ")";
        EXPECT_EQ(order, c.order) << c.name << " (key " << c.key << ")";
    }
}

TEST(LomBufSortKeys, OnlyMarkedLinesTakePartInTheirOwnOrder)
{
    LomBuf buf(nullptr, nullptr);
    fillKeyTable(buf);
    buf.markLine('a', 0, true);
    buf.markLine('a', 1, true);
    buf.markLine('a', 4, true);
    buf.markLine('c', 0, true);
    buf.markLine('c', 2, true);
    buf.markLine('c', 3, true);
    SortRequest request;
    request.what = SortRows;
    request.keyKind = SortByCoverSum;
    QList<int> positions;
    QList<int> order;
    buf.getSortKeys(&request, 4, &positions, &order);
    EXPECT_EQ(positions, QList<int>({0, 1, 4}));
    EXPECT_EQ(order, QList<int>({4, 0, 1}));

    // Marked species rows alone make the column statistics (Carex and Abies here: 2, 1, 1).
    request.what = SortColumns;
    request.keyKind = SortByPresence;
    positions.clear();
    order.clear();
    buf.getSortKeys(&request, 4, &positions, &order);
    EXPECT_EQ(positions, QList<int>({0, 2, 3}));
    EXPECT_EQ(order, QList<int>({2, 3, 0}));
}

}   // namespace
