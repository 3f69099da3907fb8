// Fidelity measures and synoptic values computed from one pass over a species row.
#include "groupmeasures.h"

#include "approximations.h"
#include "coverreading.h"
#include "lombuf.h"
#include "memoryshortage.h"

#include <cmath>
#include <initializer_list>

namespace {

// The lowest of the bits that is set in flags; 0 when none is.
int lowestOf(int flags, std::initializer_list<int> bits)
{
    // The order of the list decides, not the numeric value, so callers have to list the bits from
    // the lowest up.
    for (int bit : bits)
        if (flags & bit)
            return bit;
    return 0;
}

// When several measures are ticked, just one counts: phi goes before the IndVal variants. The
// values and fidelityMeasureName both choose through this function, so a caption names the measure
// that was computed.
int fidelityBit(int tableFlags)
{
    return lowestOf(tableFlags, {FidelityPhi, FidelityIndValPresence, FidelityIndValOrdinal, FidelityIndVal});
}

int synopticBit(int tableFlags)
{
    return lowestOf(tableFlags, {SynopticFrequency, SynopticConstancy, SynopticMeanCover});
}

// Sum divided by a count; the sum itself when the count is 0.
double perItem(double sum, int count)
{
    // Guards the division for a category without columns. The sum is a double, so counts passed in
    // are not divided as integers: 3 of 4 gives 0.75.
    return count != 0 ? sum / count : sum;
}

}   // namespace

RowGroupProfile profileSpeciesRow(const LomBuf &doc, int row,
                                  const QVector<const CategoryIndex *> &levels,
                                  SpeciesCoverReader &reader)
{
    RowGroupProfile profile;
    profile.present.resize(levels.size());
    profile.cover.resize(levels.size());
    // The lists get their full size before the row is checked, so that a profile of a row that is
    // no species row can still be indexed by every category and reads as zeros.
    for (int l = 0; l < levels.size(); ++l) {
        fillOrThrow(profile.present[l], 0, levels.at(l)->labels.size());
        fillOrThrow(profile.cover[l], 0.0, levels.at(l)->labels.size());
    }
    if (row < 0 || row >= doc.artRowCount() || !isSpeciesRow(doc, row))
        return profile;
    // Cells with equal texts share a pool number: each distinct cover is read once.
    doc.forEachFilledCellPooled(ArtDataArea, row, [&](int c, std::uint32_t id, const QString &entry) {
        const double value = reader.coverPooled(id, entry);
        const bool present = value > PresenceThreshold;
        // Counted outside the loop over the levels: once per column however many levels there are,
        // and also for columns that belong to no category. Phi needs this total over all columns.
        if (present)
            ++profile.presentTotal;
        for (int l = 0; l < levels.size(); ++l) {
            // Columns missing from the map belong to no category of this level and add nothing to
            // it.
            const int g = levels.at(l)->columnCategory.value(c, -1);
            if (g < 0)
                continue;
            // The cover is added even when it is too small to count as presence, so a category can
            // have a cover sum above 0 with 0 presences.
            profile.cover[l][g] += value;
            if (present)
                ++profile.present[l][g];
        }
    });
    return profile;
}

namespace {

// The IndVal variants' sum over the categories of the level: of the frequencies (presence)
// or of the mean covers.
double indValSum(const RowGroupProfile &profile, int level, const CategoryIndex &index, int bit)
{
    const QVector<int> &present = profile.present.at(level);
    const QVector<double> &cover = profile.cover.at(level);
    double sum = 0;
    for (int g = 0; g < index.labels.size(); ++g) {
        // The IndVal variant with the cover values divides the mean cover; both cover
        // variants read the same percentages, the table heads name them apart.
        sum += bit == FidelityIndValPresence ? perItem(present.at(g), index.sizes.at(g))
                                             : perItem(cover.at(g), index.sizes.at(g));
    }
    return sum;
}

// The fidelity to the category under the measure `bit` (not 0), with the IndVal sum of the
// level given (unused by phi).
double fidelityOf(const RowGroupProfile &profile, int level, const CategoryIndex &index, int category, int bit,
                  double sum)
{
    // The callers have checked that the category is in range and that a bit is set; neither is
    // tested again here.
    const QVector<int> &present = profile.present.at(level);
    const QVector<double> &cover = profile.cover.at(level);
    // Held as doubles because the product of four counts under the root could overflow an int.
    const double a = present.at(category);
    const double np = index.sizes.at(category);
    // An example: of 20 columns 10 hold the species, the category has 10 columns and 8 of them
    // hold it. The root is sqrt(10 * 10 * 10 * 10) = 100 and phi is (8 * 20 - 10 * 10) / 100 =
    // 0.6.
    if (bit == FidelityPhi) {
        const double n = profile.presentTotal;
        const double all = index.itemCount;
        const double d = std::sqrt((all - n) * (all - np) * n * np);
        // The root is 0 when the species occurs in no column or in all of them, or when the
        // category is empty or takes in every column. Phi is undefined there and 0 is answered.
        return d > 1e-10 ? (a * all - n * np) / d : 0;
    }
    // The share of this category in the sum over all categories, times the frequency within it.
    // Present in 3 of 4 columns with mean covers of 20 here and 5 in the only other category, the
    // species gets 20 / 25 * 0.75 = 0.6.
    const double frequency = perItem(a, index.sizes.at(category));
    double specific = frequency;
    if (bit != FidelityIndValPresence)
        specific = perItem(cover.at(category), index.sizes.at(category));
    // The sum is 0 for a species found in none of the categories.
    return sum > 1e-10 ? specific / sum * frequency : 0;
}

}   // namespace

double fidelityValue(const RowGroupProfile &profile, int level, const CategoryIndex &index,
                     int category, int tableFlags)
{
    const int bit = fidelityBit(tableFlags);
    if (bit == 0 || category < 0 || category >= index.labels.size())
        return 0;
    // Phi does not read the sum, so the pass over the categories is saved.
    const double sum = bit == FidelityPhi ? 0 : indValSum(profile, level, index, bit);
    return fidelityOf(profile, level, index, category, bit, sum);
}

QVector<double> fidelityValues(const RowGroupProfile &profile, int level, const CategoryIndex &index,
                               int tableFlags)
{
    const int bit = fidelityBit(tableFlags);
    QVector<double> values = filledListOrThrow<QVector<double>>(index.labels.size(), 0.0);
    if (bit == 0)
        return values;
    // Worked out before the loop, because calling fidelityValue per category would repeat the pass
    // over all categories each time.
    const double sum = bit == FidelityPhi ? 0 : indValSum(profile, level, index, bit);
    for (int g = 0; g < index.labels.size(); ++g)
        values[g] = fidelityOf(profile, level, index, g, bit, sum);
    return values;
}

SynopticValue synopticValue(const RowGroupProfile &profile, int level, const CategoryIndex &index,
                            int category, int tableFlags)
{
    SynopticValue result;
    if (category < 0 || category >= index.labels.size())
        return result;
    // Presences and size are filled in even when no synoptic bit is set; only the value then stays
    // at its default of -1.
    result.presentInCategory = profile.present.at(level).at(category);
    result.categorySize = index.sizes.at(category);
    switch (synopticBit(tableFlags)) {
    case SynopticFrequency:
        result.value = result.presentInCategory;
        break;
    case SynopticConstancy:
        // A fraction from 0 to 1, not a percentage.
        result.value = perItem(result.presentInCategory, result.categorySize);
        break;
    case SynopticMeanCover:
        result.value = perItem(profile.cover.at(level).at(category), result.categorySize);
        break;
    default:
        break;
    }
    return result;
}

// The counts make a table of two by two: a present inside, b present outside, c absent inside, d
// absent outside. With a = 8, n = 10, a category of 10 and 20 relevés, b = 2, c = 2 and d = 20 -
// 10 - 10 + 8 = 8, together 20 again.
double fisherTestP(int a, int n, int categorySize, int releveCount, const HypergeomTable *table)
{
    const int b = n - a;
    const int c = categorySize - a;
    const int d = releveCount - n - categorySize + a;
    return table ? table->directedP(a, b, c, d) : fisherDirectedP(a, b, c, d);
}

double calcFidelity(const LomBuf &doc, int row, const AnalysisOptions &options,
                    const QStringList &categories, const QStringList &itemLabels, int category,
                    int *invalidCount)
{
    const CategoryIndex index = indexCategories(categories, itemLabels);
    SpeciesCoverReader reader(doc, options.naAsTrace);
    // The index is the only level of this profile, hence level 0 below. The profile call gets a
    // pointer to the local index, which lives until the function returns.
    const RowGroupProfile profile = profileSpeciesRow(doc, row, listOrThrow<const CategoryIndex *>({&index}), reader);
    // Added, not assigned, so that a caller can total several rows; the counter has to be
    // initialised beforehand.
    if (invalidCount)
        *invalidCount += reader.invalid;
    return fidelityValue(profile, 0, index, category, options.tableFlags);
}

SynopticValue calcSynopticValue(const LomBuf &doc, int row, const AnalysisOptions &options,
                                const QString &categoryLabel, const QStringList &itemLabels,
                                int *invalidCount)
{
    // The index is built from this one label, so its category is number 0.
    const CategoryIndex index = indexCategories({categoryLabel}, itemLabels);
    SpeciesCoverReader reader(doc, options.naAsTrace);
    const RowGroupProfile profile = profileSpeciesRow(doc, row, listOrThrow<const CategoryIndex *>({&index}), reader);
    if (invalidCount)
        *invalidCount += reader.invalid;
    return synopticValue(profile, 0, index, 0, options.tableFlags);
}

QString fidelityMeasureName(const AnalysisOptions &options)
{
    switch (fidelityBit(options.tableFlags)) {
    case FidelityPhi:
        return QStringLiteral("Phi-Koeffizient");
    case FidelityIndValPresence:
        return QStringLiteral("IndVal (P/A)");
    case FidelityIndValOrdinal:
        return QStringLiteral("IndVal (ord.)");
    case FidelityIndVal:
        return QStringLiteral("IndVal");
    default:
        return QString();
    }
}

QString synopticValueName(const AnalysisOptions &options)
{
    switch (synopticBit(options.tableFlags)) {
    case SynopticFrequency:
        return QStringLiteral("Frequenz");
    case SynopticConstancy:
        return QStringLiteral("Stetigkeit");
    case SynopticMeanCover:
        return QStringLiteral("Mittlere Deckung %");
    default:
        return QString();
    }
}
