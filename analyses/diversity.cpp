// Species occurrence, alpha diversity and turnover: one pass over the species cells each.
#include "diversity.h"

#include "calcrequest.h"
#include "coverreading.h"
#include "interaction.h"
#include "lombuf.h"
#include "memoryshortage.h"

#include <QVector>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

QList<int> allColumns(const LomBuf &doc)
{
    QList<int> columns;
    for (int c = 0; c < doc.columnCount(); ++c)
        columns.append(c);
    return columns;
}

// Appends a header row of values, named apart from the header rows there are: a second run
// of an analysis writes "Shannon Index 2" beside its first "Shannon Index", so that every
// result row keeps a name of its own for the commands that choose rows by name.
void appendResultRow(LomBuf &doc, const QString &label, const QList<int> &columns, const QList<double> &values,
                     const NumberFormat *format)
{
    const QStringList taken = doc.getRowLabels(QLatin1Char('k'));
    QString name = label;
    for (int number = 2; taken.contains(name); ++number)
        name = label + QLatin1Char(' ') + QString::number(number);
    doc.appendValueRow(name, columns, values, format);
}

// Calls visit(column, pool number, text) for each filled cell within the table's columns of
// the species rows taking part: every 'A' row, or only the marked ones when `marked`; each
// column gets its rows top to bottom.
template <typename Visit>
void forEachSpeciesCell(const LomBuf &doc, bool marked, Visit &&visit)
{
    const int columns = doc.columnCount();
    for (int r = 0; r < doc.artRowCount(); ++r) {
        if (!isSpeciesRow(doc, r) || (marked && !doc.isLineMarked(QLatin1Char('a'), r)))
            continue;
        doc.forEachFilledCellPooled(ArtDataArea, r, [&](int c, std::uint32_t id, const QString &text) {
            if (c < columns)
                visit(c, id, text);
        });
    }
}

// One value per relevé of the alpha diversity: the kept abundances' count and sums.
struct AbundanceSums {
    int count = 0;         // S
    double sum = 0;        // N
    double squares = 0;    // sum of v^2
    double logTerms = 0;   // sum of v ln v
};

// The index of one relevé's abundances by its DiversityIndex bit.
double diversityIndex(int bit, const AbundanceSums &a)
{
    const double n = a.sum;
    const double s = a.count;
    double h = 0;
    double d = 0;
    double u = 0;
    if (n > 1e-10) {
        // -sum p ln p with p = v / N, written as ln N - (sum v ln v) / N.
        h = std::log(n) - a.logTerms / n;
        d = a.squares / (n * n);
        u = std::sqrt(a.squares);
    }
    switch (bit) {
    case ShannonIndex:
        return h;
    case ShannonEvenness:
        return a.count > 1 ? h / std::log(s) : 0;
    case SimpsonIndex:
        return 1 - d;
    case McIntoshDominance: {
        const double denominator = n - std::sqrt(n);
        return denominator == 0 ? 0 : (n - u) / denominator;
    }
    case McIntoshEquitability: {
        if (s <= 1e-10)
            return 0;
        const double denominator = n - n / std::sqrt(s);
        return denominator == 0 ? 0 : (n - u) / denominator;
    }
    default:
        return 0;
    }
}

QString turnoverLabel(int bit)
{
    switch (bit) {
    case TurnoverRate: return QStringLiteral("Turnover");
    case TurnoverNew: return QStringLiteral("Neu aufgetreten");
    case TurnoverVanished: return QStringLiteral("Verschwunden");
    case TurnoverCommon: return QStringLiteral("Gemeinsame");
    case TurnoverDifferent: return QStringLiteral("Unterschiedliche");
    case TurnoverTotal: return QStringLiteral("Gesamtzahl");
    case TurnoverNewShare: return QStringLiteral("Anteil Neue");
    case TurnoverVanishedShare: return QStringLiteral("Anteil Verschwundene");
    case TurnoverCommonShare: return QStringLiteral("Anteil Gemeinsame");
    default: return QStringLiteral("Anteil Unterschiedliche");
    }
}

}   // namespace

void speciesOccurrence(LomBuf &doc, const AnalysisOptions &options)
{
    if (const LomSel *chosen = doc.getRoleMarks(RoleSpeciesCover))
        doc.copyLineMarks(QLatin1Char('a'), *chosen);
    const bool marked = anySpeciesRowMarked(doc);
    const int columns = doc.columnCount();
    // One pass gives both: the entries present (cover above the threshold) and the cover
    // totals in percent, each column adding its rows top to bottom.
    QList<double> counts = filledListOrThrow<QList<double>>(columns, 0.0);
    QList<double> totals = filledListOrThrow<QList<double>>(columns, 0.0);
    SpeciesCoverReader reader(doc, options.naAsTrace);
    // Through plain pointers: the lists' own operator[] asks whether to detach at every cell.
    double *count = counts.data();
    double *total = totals.data();
    forEachSpeciesCell(doc, marked, [&](int c, std::uint32_t id, const QString &text) {
        const double v = reader.coverPooled(id, text);
        count[c] += v > PresenceThreshold ? 1 : 0;
        total[c] += v;
    });
    const int invalid = reader.invalid;
    if (options.diversityFlags & OccurrenceCount) {
        appendResultRow(doc, QStringLiteral("Anzahl Einträge"), allColumns(doc), counts, &options.format);
        doc.setRowType(QLatin1Char('I'), KopfHeadArea, doc.kopfRowCount() - 1);
    }
    if (options.diversityFlags & OccurrenceCoverTotal)
        appendResultRow(doc, QStringLiteral("Gesamtdeckungen"), allColumns(doc), totals, nullptr);
    warnInvalidCovers(invalid);
}

void alphaDiversity(LomBuf &doc, const AnalysisOptions &options)
{
    int invalid = 0;
    {
        BusyCursor busy;
        const int columns = doc.columnCount();
        const bool marked = anySpeciesRowMarked(doc);
        SpeciesCoverReader reader(doc, options.naAsTrace);
        QVector<AbundanceSums> sums = filledListOrThrow<QVector<AbundanceSums>>(columns);
        AbundanceSums *sumAt = sums.data();   // see speciesOccurrence
        // v ln v of the class numbers of coded scales, each worked out once.
        double classTerms[65];
        std::fill(std::begin(classTerms), std::end(classTerms), -1.0);
        const auto vLogV = [&classTerms](double v) {
            const int k = int(v);
            if (k != v || k > 64)
                return v * std::log(v);
            if (classTerms[k] < 0)
                classTerms[k] = v * std::log(v);
            return classTerms[k];
        };
        forEachSpeciesCell(doc, marked, [&](int c, std::uint32_t id, const QString &text) {
            const double v = reader.ordinalPooled(id, text);
            if (v <= 1e-10)
                return;
            AbundanceSums &a = sumAt[c];
            ++a.count;
            a.sum += v;
            a.squares += v * v;
            a.logTerms += vLogV(v);
        });
        invalid = reader.invalid;
        static const struct {
            int bit;
            const char *label;
        } rows[] = {{ShannonIndex, "Shannon Index"},
                    {ShannonEvenness, "Shannon Eveness"},
                    {SimpsonIndex, "Simpson Index"},
                    {McIntoshDominance, "mcIntosh Dominance"},
                    {McIntoshEquitability, "mcIntosh Equitability"}};
        for (const auto &row : rows) {
            if (!(options.diversityFlags & row.bit))
                continue;
            QList<double> values;
            values.reserve(columns);
            for (const AbundanceSums &a : sums)
                values.append(diversityIndex(row.bit, a));
            appendResultRow(doc, QString::fromUtf8(row.label), allColumns(doc), values, &options.format);
        }
    }
    warnInvalidCovers(invalid);
}

void speciesTurnover(LomBuf &doc, const AnalysisOptions &options)
{
    BusyCursor busy;
    QStringList labels;
    QStringList keys;
    doc.buildCategories(0, labels, keys, options.criterion, 0, nullptr, true);
    const int columns = doc.columnCount();
    // f new, g vanished, e common species of each relevé against the one before it.
    QVector<int> fresh = filledListOrThrow<QVector<int>>(columns, 0);
    QVector<int> vanished = filledListOrThrow<QVector<int>>(columns, 0);
    QVector<int> common = filledListOrThrow<QVector<int>>(columns, 0);
    QVector<bool> compared = filledListOrThrow<QVector<bool>>(columns, false);
    for (int c = 1; c < columns; ++c)
        compared[c] = keys.value(c - 1) == keys.value(c);
    const bool marked = anySpeciesRowMarked(doc);
    for (int r = 0; r < doc.artRowCount(); ++r) {
        if (!isSpeciesRow(doc, r) || (marked && !doc.isLineMarked(QLatin1Char('a'), r)))
            continue;
        const QStringList cells = doc.rowCells(ArtDataArea, r);
        const int width = std::min(columns, int(cells.size()));
        for (int c = 1; c < width; ++c) {
            if (!compared.at(c))
                continue;
            const bool before = holdsCover(cells.at(c - 1));
            const bool now = holdsCover(cells.at(c));
            if (now && !before)
                ++fresh[c];
            else if (before && !now)
                ++vanished[c];
            else if (before && now)
                ++common[c];
        }
    }
    static const int order[] = {TurnoverRate, TurnoverNew, TurnoverVanished, TurnoverCommon,
                                TurnoverDifferent, TurnoverTotal, TurnoverNewShare,
                                TurnoverVanishedShare, TurnoverCommonShare, TurnoverDifferentShare};
    for (int bit : order) {
        if (!(options.turnoverFlags & bit))
            continue;
        QList<int> written;
        QList<double> values;
        for (int c = 1; c < columns; ++c) {
            const double f = fresh.at(c);
            const double g = vanished.at(c);
            const double e = common.at(c);
            const double h = f + g;
            const double l = h + e;
            if (l <= 1e-10)
                continue;
            double value = 0;
            switch (bit) {
            case TurnoverRate: value = h / (2 * e + h); break;
            case TurnoverNew: value = f; break;
            case TurnoverVanished: value = g; break;
            case TurnoverCommon: value = e; break;
            case TurnoverDifferent: value = h; break;
            case TurnoverTotal: value = l; break;
            case TurnoverNewShare: value = f / l; break;
            case TurnoverVanishedShare: value = g / l; break;
            case TurnoverCommonShare: value = e / l; break;
            default: value = h / l; break;
            }
            written.append(c);
            values.append(value);
        }
        appendResultRow(doc, turnoverLabel(bit), written, values, &options.format);
    }
}
