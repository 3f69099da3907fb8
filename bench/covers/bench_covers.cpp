// Times transformCover over 10 million generated cover entries of mixed kinds and methods.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "covercodes.h"
#include "covertransform.h"

namespace {

// A block of entries of one table: one input kind, one method, entries as typed.
struct Block {
    CoverTransform transform;
    std::vector<QString> entries;
};

QStringList entryPool(int kind)
{
    switch (kind) {
    case CoverCodeKind::BrBl:
        return {"r", "+", "1", "2", "3", "4", "5", "R", " 2", "x"};
    case CoverCodeKind::BrBlExt:
        return {"r", "+", "1", "2m", "2a", "2b", "3", "4", "5", "2A", "2M ", "NA"};
    case CoverCodeKind::Percent:
        return {"0.5", "1", "3", "12.5", "25", "37.25", "50", "80", "100", "0.01", "abc"};
    case CoverCodeKind::Log1234:
        return {"1", "2", "3", "4", " 3", "5"};
    case CoverCodeKind::Num:
        return {"0", "1", "17", "2.75", "-3", "1e3", "1000000", "word"};
    default:
        return {"x", "present", " yes ", "+"};
    }
}

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs every block once; returns the entries done, the invalid count and a checksum.
struct RunResult {
    long long entries = 0;
    long long invalid = 0;
    double checksum = 0;
    long long textChars = 0;
};

RunResult run(const std::vector<Block> &blocks, bool makeText)
{
    RunResult r;
    for (const Block &b : blocks) {
        for (const QString &e : b.entries) {
            bool ok = true;
            const CoverValue v = transformCover(b.transform, e, true, makeText, &ok);
            r.invalid += ok ? 0 : 1;
            if (std::isfinite(v.value))   // NaN and infinities of roots and logs left out
                r.checksum += v.value;
            r.textChars += v.text.size();
        }
        r.entries += qsizetype(b.entries.size());
    }
    return r;
}

}   // namespace

// Arguments: [entries (10000000)] [share of empty cells (0)] [value|text|both]
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const long long total = argc > 1 ? std::atoll(argv[1]) : 10'000'000LL;
    const double emptyShare = argc > 2 ? std::atof(argv[2]) : 0.0;
    const QString modes = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("both");

    // Rows of 20,000 relevés; each row is read in one kind with one method, cycling
    // through all six kinds and the methods 0, 1, 2, 3, 7, 8. Every entry is its own
    // string, as in a loaded table.
    const int kinds[] = {0, 1, 2, 3, 4, 5};
    const int methods[] = {0, 1, 2, 3, 7, 8};
    const long long rowLength = 20000;
    std::mt19937 random(12345);
    std::vector<Block> blocks;
    long long made = 0;
    for (int row = 0; made < total; ++row) {
        Block b;
        b.transform.inputKind = kinds[row % 6];
        b.transform.method = methods[(row / 6) % 6];
        b.transform.outputKind = b.transform.inputKind;
        const QStringList pool = entryPool(b.transform.inputKind);
        const long long n = std::min(rowLength, total - made);
        b.entries.reserve(size_t(n));
        std::uniform_int_distribution<int> pick(0, int(pool.size()) - 1);
        std::uniform_real_distribution<double> share(0, 1);
        for (long long i = 0; i < n; ++i) {
            if (share(random) < emptyShare)
                b.entries.emplace_back();
            else {
                // A copy of its own, as a cell read from a file would be.
                const QString &entry = pool.at(pick(random));
                b.entries.push_back(QString(entry.constData(), entry.size()));
            }
        }
        made += n;
        blocks.push_back(std::move(b));
    }

    std::printf("entries: %lld in %zu rows of mixed kinds, empty share %.2f\n", made,
                blocks.size(), emptyShare);
    for (bool makeText : {false, true}) {
        if (modes != QLatin1String("both") && (modes == QLatin1String("text")) != makeText)
            continue;
        run(blocks, makeText);   // warm-up
        double best = 1e30;
        RunResult r;
        for (int rep = 0; rep < 3; ++rep) {
            const auto start = std::chrono::steady_clock::now();
            r = run(blocks, makeText);
            best = std::min(best, seconds(start));
        }
        std::printf("%-12s %8.3f s  %8.1f million entries/s  (invalid %lld, checksum %.6g, "
                    "text chars %lld)\n",
                    makeText ? "value+text:" : "value only:", best, r.entries / best / 1e6,
                    r.invalid, r.checksum, r.textChars);
    }
    return 0;
}
