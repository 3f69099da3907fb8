// The determination computed on several threads gives what one thread gives, random choices included.
#include "analysisfixture.h"
#include "cancellingseam.h"
#include "lomrese.h"
#include "numbertext.h"
#include "scriptedseam.h"

#include <gtest/gtest.h>

#include <QRandomGenerator64>

#include <tuple>

namespace {

// 40 relevés and 12 reference relevés over 25 species in the extended Braun-Blanquet code,
// whose plain numbers ("3") differ from the covers ("3" is 37.5 %) and miss for "+", "2a"
// and the like. Reference relevés 4 to 7 repeat 0 to 3, so that many values tie, and the
// reference's header row 0 names each relevé (R1 .. R12).
struct TiedTables {
    AnalysisTable open;
    AnalysisTable reference;
    SimilarityRequest request;

    static QStringList speciesRows(int columns, quint32 seed, int repeatFrom)
    {
        const char *codes[] = {"r", "+", "1", "2", "2a", "2b", "3", "4", "5"};
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        QStringList rows;
        for (int r = 0; r < 25; ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c) {
                const quint32 x = next() % 100;
                cells << (x < 35 ? QString::fromLatin1(codes[x % 9]) : QString());
            }
            for (int c = repeatFrom; c < repeatFrom + 4 && c < columns; ++c)
                cells[c] = cells.at(c - repeatFrom);
            rows << QStringLiteral("A|Species %1||").arg(r) + cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    // The reference's header row 0 naming each of `columns` relevés (R1, R2 ...).
    static QStringList referenceKopf(int columns)
    {
        QString names = QStringLiteral("T|Name|");
        for (int c = 0; c < columns; ++c)
            names += QStringLiteral("|R%1").arg(c + 1);
        return {names};
    }

    TiedTables()
        : open({QStringLiteral("T|Nr||") + QString(39, QLatin1Char('|'))}, speciesRows(40, 7, 40),
               CoverCodeKind::BrBlExt),
          reference(referenceKopf(12), speciesRows(12, 99, 4), CoverCodeKind::BrBlExt)
    {
        request.mode = SimilarityDetermine;
        request.reference = &reference.doc;
        request.minIndex = -1;   // every value, zeros included
        request.releveTransform.inputKind = CoverCodeKind::BrBlExt;
        request.releveTransform.outputKind = CoverCodeKind::Percent;
        request.referenceTransform = request.releveTransform;
    }

    // The results of the ranked determination, or the rows written without ranks, after
    // seeding the generator that picks among equal values.
    LomRese *determine(int indexBits, int ranks, int threads, quint32 seed)
    {
        request.indexBits = indexBits;
        request.ranks = ranks;
        rese = std::make_unique<LomRese>(&open.doc, nullptr, &open.settings);
        LomRese::InvalidCoverCounts invalid;
        EXPECT_TRUE(rese->readForDetermination(request, nullptr, false, invalid));
        generator.seed(seed);
        rese->tieGenerator = &generator;
        EXPECT_TRUE(rese->computeDetermination(request, nullptr, threads));
        return rese.get();
    }
    std::unique_ptr<LomRese> rese;
    QRandomGenerator64 generator;
};

using ResultKey = std::tuple<int, int, int, int>;   // index, rank, relevé, reference

QList<std::tuple<int, int, double, int, int>> asTuples(const QList<SimilarityResult> &results)
{
    QList<std::tuple<int, int, double, int, int>> tuples;
    for (const SimilarityResult &r : results)
        tuples.append({r.index, r.rank, r.value, r.referenceColumn, r.releveColumn});
    return tuples;
}

}   // namespace

// Equal values are picked at random relevé after relevé, so any number of threads gives the
// results of one, to the last bit of every value, for the same state of the generator.
TEST(DeterminationThreads, RankedResultsAreThoseOfOneThreadRandomChoicesIncluded)
{
    for (int ranks : {1, 3}) {
        SCOPED_TRACE(ranks);
        TiedTables one;
        const auto expected = asTuples(one.determine(1023, ranks, 1, 4711)->results);
        ASSERT_EQ(expected.size(), 40 * 10 * ranks);
        for (int threads : {2, 5, 0}) {
            SCOPED_TRACE(threads);
            TiedTables t;
            EXPECT_EQ(asTuples(t.determine(1023, ranks, threads, 4711)->results), expected);
            EXPECT_EQ(t.request.resultsPerReleve, 10 * ranks);
        }
        // The ties are real: other states of the generator pick other reference relevés.
        bool otherChoice = false;
        for (quint32 seed = 1; seed < 6 && !otherChoice; ++seed) {
            TiedTables again;
            otherChoice = asTuples(again.determine(1023, ranks, 1, seed)->results) != expected;
        }
        EXPECT_TRUE(otherChoice);
    }
}

// Without ranks every reference relevé's row holds its values against every relevé: the same
// rows for any number of threads, and each value the one the ranking computes relevé by
// relevé. Bray-Curtis and van der Maarel read the reference's plain numbers here, a point
// index being chosen, as they do with ranks.
TEST(DeterminationThreads, AllValuesAreTheRankedValuesOnAnyNumberOfThreads)
{
    TiedTables ranked;
    ranked.determine(1023, 12, 1, 1);
    QMap<std::tuple<int, int, int>, double> values;   // index, relevé, reference
    for (const SimilarityResult &r : ranked.rese->results)
        values.insert({r.index, r.releveColumn, r.referenceColumn}, r.value);
    ASSERT_EQ(values.size(), 10 * 40 * 12);

    QStringList rows;
    for (int threads : {1, 3, 0}) {
        SCOPED_TRACE(threads);
        TiedTables t;
        t.determine(1023, 0, threads, 4711);
        const QStringList written = kopfRows(t.open.doc).mid(1);
        ASSERT_EQ(written.size(), 10 * (2 + 12));
        if (rows.isEmpty())
            rows = written;
        EXPECT_EQ(written, rows);
        int compared = 0;
        int bit = 0;
        for (int r = 1; r < t.open.doc.kopfRowCount(); ++r) {
            const QString label = t.open.doc.getCellText({KopfHeadArea, r, 1});
            if (t.open.doc.getCellText({KopfHeadArea, r, 0}) == QLatin1String("T")) {
                for (int b : SimilarityIndexBits)
                    if (LomRese::indexName(b) == label)
                        bit = b;
                continue;
            }
            if (t.open.doc.getCellText({KopfHeadArea, r, 0}) != QLatin1String("F"))
                continue;
            const int reference = label.mid(1).toInt() - 1;
            for (int c = 0; c < 40; ++c, ++compared)
                EXPECT_EQ(t.open.doc.getCellText({KopfDataArea, r, c}),
                          formatNumber(values.value({bit, c, reference}, -99)))
                    << bit << " " << c << " " << reference;
        }
        EXPECT_EQ(compared, 10 * 40 * 12);
    }
}

// Each index alone (the point indices make the others read the reference's plain numbers, so
// alone they read its covers) with and without ranks: the relevés' 40 and the reference's 12
// split unevenly over 3 threads, and over 48 threads, more than either count, give the results
// of one thread, ranked values to the last bit, written values as the table's texts.
TEST(DeterminationThreads, EachIndexAloneGivesTheResultsOfOneThreadForAnyCountOfThreads)
{
    for (int bit : SimilarityIndexBits) {
        for (int ranks : {0, 2}) {
            SCOPED_TRACE(testing::Message() << LomRese::indexName(bit).toStdString() << ", ranks " << ranks);
            TiedTables one;
            const auto expected = asTuples(one.determine(bit, ranks, 1, 99)->results);
            const QStringList expectedRows = kopfRows(one.open.doc);
            if (ranks > 0) {
                ASSERT_EQ(expected.size(), 40 * ranks);
            } else {
                ASSERT_EQ(expectedRows.size(), 1 + 2 + 12);
            }
            for (int threads : {3, 48}) {
                SCOPED_TRACE(threads);
                TiedTables t;
                EXPECT_EQ(asTuples(t.determine(bit, ranks, threads, 99)->results), expected);
                EXPECT_EQ(kopfRows(t.open.doc), expectedRows);
            }
        }
    }
}

namespace {

// 2,000 relevés against 2,100 reference relevés, Bray-Curtis, every value without ranks: 34 MB
// of values, more than the heap keeps in one block.
struct LargeTables {
    static constexpr int Releves = 2000;
    static constexpr int References = 2100;
    AnalysisTable open{{QStringLiteral("T|Nr||") + QString(Releves - 1, QLatin1Char('|'))},
                       TiedTables::speciesRows(Releves, 7, Releves),
                       CoverCodeKind::BrBlExt};
    AnalysisTable reference{TiedTables::referenceKopf(References), TiedTables::speciesRows(References, 99, 4),
                            CoverCodeKind::BrBlExt};
    SimilarityRequest request;
    LomRese rese{&open.doc, nullptr, &open.settings};

    LargeTables()
    {
        request.mode = SimilarityDetermine;
        request.reference = &reference.doc;
        request.minIndex = -1;
        request.releveTransform.inputKind = CoverCodeKind::BrBlExt;
        request.releveTransform.outputKind = CoverCodeKind::Percent;
        request.referenceTransform = request.releveTransform;
        request.indexBits = BrayCurtisIndex;
        request.ranks = 0;
    }
    bool determine(int threads)
    {
        LomRese::InvalidCoverCounts invalid;
        EXPECT_TRUE(rese.readForDetermination(request, nullptr, false, invalid, threads));
        return rese.computeDetermination(request, nullptr, threads);
    }
};

}   // namespace

// Rows of every value beyond one heap block: their room is made ready on worker threads before
// the rows are filled, and the rows are still those of one thread. Cancel while the room is
// made ready leaves the table as it was.
TEST(DeterminationThreads, AllValuesInRoomBeyondOneHeapBlockAreThoseOfOneThread)
{
    QStringList written[2];
    for (int k = 0; k < 2; ++k) {
        const int threads = k == 0 ? 1 : 4;
        SCOPED_TRACE(threads);
        LargeTables t;
        ASSERT_TRUE(t.determine(threads));
        ASSERT_EQ(t.open.doc.kopfRowCount(), 1 + 2 + LargeTables::References);
        // Every row full; every 50th reference relevé's values, and the first and last
        // relevé's in all. The rows' order follows the first relevé's ranking, whose equal
        // values are ordered at random: the rows are compared by their labels.
        for (int r = 3; r < t.open.doc.kopfRowCount(); ++r) {
            ASSERT_EQ(t.open.doc.filledCellCount(KopfDataArea, r), LargeTables::Releves) << r;
            const QString label = t.open.doc.getCellText({KopfHeadArea, r, 1});
            const bool whole = label.mid(1).toInt() % 50 == 0;
            QString line = label;
            for (int c = 0; c < LargeTables::Releves; c += whole ? 1 : LargeTables::Releves - 1)
                line += QLatin1Char('\t') + t.open.doc.getCellText({KopfDataArea, r, c});
            written[k] << line;
        }
        written[k].sort();
    }
    EXPECT_EQ(written[1], written[0]);

    LargeTables cancelled;
    CancellingSeam seam(QStringLiteral("Bestimmen ..."), 0);
    EXPECT_FALSE(cancelled.determine(4));
    EXPECT_EQ(cancelled.open.doc.kopfRowCount(), 1);
    EXPECT_LT(seam.asksLeft(), 0);
}
