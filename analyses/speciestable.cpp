// Synoptic and diagnostic species tables: categories, one profile per species row, result lines.
#include "speciestable.h"

#include "analysisresultwindow.h"
#include "approximations.h"
#include "categories.h"
#include "coverreading.h"
#include "groupmeasures.h"
#include "interaction.h"
#include "lombuf.h"
#include "memoryshortage.h"
#include "messages.h"
#include "textfiles.h"
#include "workfeedback.h"

#include <QMap>

#include <algorithm>
#include <memory>

namespace {

const QString Tab = QStringLiteral("\t");

// One categorisation of the relevés with its column index.
struct Level {
    QStringList labels;
    QStringList itemLabels;
    CategoryIndex index;
};

QString formatted(double value, const AnalysisOptions &options)
{
    return formatNumber(value, &options.format);
}

QString speciesName(const LomBuf &doc, int row)
{
    return doc.getCellText({ArtHeadArea, row, 1});
}

QString headLine(const AnalysisOptions &options, int categoryCount, bool withFidelity)
{
    QString line = QStringLiteral("Arten");
    if (options.kind == SynopticTable)
        line += Tab + QStringLiteral("Gesamtfrequenz");
    const QString value = synopticValueName(options);
    const QString cells = withFidelity ? Tab + Tab + fidelityMeasureName(options) + Tab
                                             + QStringLiteral("Fisher-Test") + Tab + value
                                       : Tab + value;
    line.reserve(line.size() + categoryCount * cells.size());
    for (int g = 0; g < categoryCount; ++g)
        line.append(cells);
    return line;
}

// The synoptic line of a profiled species row over the categories of one level, appended to
// `line` (the species' name first); Fisher's test from the table of log-factorials when one
// is given.
void appendSpeciesLine(QString &line, const LomBuf &doc, int row, const AnalysisOptions &options,
                       const RowGroupProfile &profile, int level, const CategoryIndex &index, bool withFidelity,
                       const HypergeomTable *fisher = nullptr)
{
    const QLatin1Char tab('\t');
    line.append(speciesName(doc, row));
    // Each category adds at most a few numbers of some digits: the line grows in place.
    line.reserve(line.size() + 8 + int(index.labels.size()) * (withFidelity ? 48 : 16));
    if (options.kind == SynopticTable)
        line.append(tab).append(QString::number(profile.presentTotal));
    const QVector<double> fidelities =
        withFidelity ? fidelityValues(profile, level, index, options.tableFlags) : QVector<double>();
    for (int g = 0; g < index.labels.size(); ++g) {
        const SynopticValue s = synopticValue(profile, level, index, g, options.tableFlags);
        if (withFidelity) {
            const double p = fisherTestP(s.presentInCategory, profile.presentTotal,
                                         s.categorySize, index.itemCount, fisher);
            line.append(tab).append(tab);
            appendNumber(line, fidelities.at(g), &options.format);
            line.append(tab);
            appendNumber(line, p, &options.format);
        }
        line.append(tab);
        appendNumber(line, s.value, &options.format);
    }
}

QString speciesLine(const LomBuf &doc, int row, const AnalysisOptions &options, const RowGroupProfile &profile,
                    int level, const CategoryIndex &index, bool withFidelity)
{
    QString line;
    appendSpeciesLine(line, doc, row, options, profile, level, index, withFidelity);
    return line;
}

Level categorise(LomBuf &doc, const QString &criterion, QMap<QString, int> *counts)
{
    Level level;
    doc.buildCategories(0, level.labels, level.itemLabels, criterion, 0, counts, true);
    return level;
}

QStringList synopticLines(LomBuf &doc, const AnalysisOptions &options, SpeciesCoverReader &reader,
                          WorkFeedback &feedback)
{
    QMap<QString, int> counts;
    Level level = categorise(doc, options.criterion, &counts);
    // The categories in ascending key order, as the count map gives them.
    level.index = indexCategories(counts.keys(), level.itemLabels);
    const CategoryIndex &index = level.index;
    const int all = doc.columnCount();

    const QLatin1Char tab('\t');
    QString names = QStringLiteral("Kategorie\t");
    QString total = QStringLiteral("Anzahl gesamt");
    QString inside = QStringLiteral("Anzahl in Kategorie");
    QString rest = QStringLiteral("Anzahl Rest");
    const QString allText = QString::number(all);
    for (int g = 0; g < index.labels.size(); ++g) {
        const int size = index.sizes.at(g);
        names.append(tab).append(tab).append(shownCategoryLabel(index.labels.at(g))).append(tab).append(tab);
        total.append(QLatin1String("\t\t\t")).append(allText).append(tab);
        inside.append(QLatin1String("\t\t\t")).append(QString::number(size)).append(tab);
        rest.append(QLatin1String("\t\t\t")).append(QString::number(all - size)).append(tab);
    }
    QStringList lines = listOrThrow<QString>({names, total, inside, rest, QString(),
                                              headLine(options, int(index.labels.size()), true)});
    const HypergeomTable fisher(index.itemCount);
    if (feedback.isCanceled())
        return {};
    // Each line is written into one buffer, which keeps its room, and kept as a copy of just
    // its length: the lines of a large table take the memory their texts need, no more.
    QString buffer;
    const QVector<const CategoryIndex *> levels = listOrThrow<const CategoryIndex *>({&index});
    const bool done = feedback.runInOrder(
        doc.artRowCount(),
        [&](int row) {
            if (!isSpeciesRow(doc, row))
                return;
            const RowGroupProfile profile = profileSpeciesRow(doc, row, levels, reader);
            buffer.truncate(0);
            appendSpeciesLine(buffer, doc, row, options, profile, 0, index, true, &fisher);
            lines.append(QString(buffer.constData(), buffer.size()));
        },
        [](int rowsDone) { return rowsDone; });
    return done ? lines : QStringList();
}

// One species line of the diagnostic table, filed under its best category.
struct FiledLine {
    int row = 0;
    double key = 0;   // the shown fidelity read back
    QString text;
};

// The category levels of the diagnostic table: with ubiquists first one category of all
// relevés, then one level per nested criterion.
QList<Level> diagnosticLevels(LomBuf &doc, const AnalysisOptions &options)
{
    QList<Level> levels;
    if (options.kind == DiagnosticTableUbiquist) {
        Level ubiquist;
        const QString label = QStringLiteral(" (ubiquist)");
        ubiquist.labels = listOrThrow<QString>({label});
        for (int c = 0; c < doc.columnCount(); ++c)
            ubiquist.itemLabels.append(label);
        levels.append(ubiquist);
    }
    for (const QString &criterion : nestedCriteria(options.criterion))
        levels.append(categorise(doc, criterion, nullptr));
    return levels;
}

// Appends the filed lines group by group: groups in ascending order of their shown labels;
// categories of different levels that show the same label each keep their own group, the
// earlier level first. `firstNumber` holds the number of each level's first category.
void appendDiagnosticGroups(QStringList &lines, const QList<Level> &levels, const QVector<int> &firstNumber,
                            QVector<QList<FiledLine>> &filed)
{
    struct Group {
        QString label;
        int number;
    };
    QList<Group> groups;
    for (int l = 0; l < levels.size(); ++l)
        for (int g = 0; g < levels.at(l).labels.size(); ++g)
            groups.append({shownCategoryLabel(levels.at(l).labels.at(g)), firstNumber.at(l) + g});
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group &x, const Group &y) { return x.label < y.label; });
    for (const Group &group : groups) {
        QList<FiledLine> &members = filed[group.number];
        // Most faithful first; among equal shown values the species lower in the table.
        std::sort(members.begin(), members.end(), [](const FiledLine &x, const FiledLine &y) {
            return x.key != y.key ? x.key > y.key : x.row > y.row;
        });
        for (const FiledLine &member : members)
            lines.append(group.label + Tab + member.text);
    }
}

// The diagnostic table's categorisations: its levels, their indexes and each level's first
// category's global number.
struct DiagnosticLevels {
    QList<Level> levels;
    QVector<const CategoryIndex *> indexes;
    QVector<int> firstNumber;
    int categoryCount = 0;
};

// Files the line of a species row under its best category of any level.
void fileSpeciesRow(const LomBuf &doc, int row, const AnalysisOptions &options, const DiagnosticLevels &d,
                    const HypergeomTable &fisher, SpeciesCoverReader &reader, QVector<QList<FiledLine>> &filed)
{
    const RowGroupProfile profile = profileSpeciesRow(doc, row, d.indexes, reader);
    int bestLevel = 0;
    int bestCategory = 0;
    double best = 0;
    for (int l = 0; l < d.levels.size(); ++l) {
        const QVector<double> fidelities = fidelityValues(profile, l, *d.indexes.at(l), options.tableFlags);
        for (int g = 0; g < d.levels.at(l).labels.size(); ++g) {
            const double f = fidelities.at(g);
            if (f > best) {
                best = f;
                bestLevel = l;
                bestCategory = g;
            }
        }
    }
    const CategoryIndex &bestIndex = *d.indexes.at(bestLevel);
    const SynopticValue s = synopticValue(profile, bestLevel, bestIndex, bestCategory, options.tableFlags);
    const double p = fisherTestP(s.presentInCategory, profile.presentTotal,
                                 s.categorySize, doc.columnCount(), &fisher);
    const int last = int(d.levels.size()) - 1;
    FiledLine line;
    line.row = row;
    const QString shown = formatted(best, options);
    line.key = shown.toDouble();
    line.text = shown + Tab + formatted(p, options) + Tab + QString::number(profile.presentTotal)
                + Tab + speciesLine(doc, row, options, profile, last, *d.indexes.at(last), false);
    filed[d.firstNumber.at(bestLevel) + bestCategory].append(line);
}

QStringList diagnosticLines(LomBuf &doc, const AnalysisOptions &options, SpeciesCoverReader &reader,
                            WorkFeedback &feedback)
{
    DiagnosticLevels d;
    d.levels = diagnosticLevels(doc, options);
    for (Level &level : d.levels) {
        level.index = indexCategories(level.labels, level.itemLabels);
        d.indexes.append(&level.index);
        d.firstNumber.append(d.categoryCount);
        d.categoryCount += int(level.labels.size());
    }
    const CategoryIndex &lastIndex = d.levels.constLast().index;

    QVector<QList<FiledLine>> filed = filledListOrThrow<QVector<QList<FiledLine>>>(d.categoryCount);
    const HypergeomTable fisher(doc.columnCount());
    if (feedback.isCanceled())
        return {};
    const bool done = feedback.runInOrder(
        doc.artRowCount(),
        [&](int row) {
            if (isSpeciesRow(doc, row))
                fileSpeciesRow(doc, row, options, d, fisher, reader, filed);
        },
        [](int rowsDone) { return rowsDone; });
    if (!done)
        return {};

    QString head = QStringLiteral("Gruppe") + Tab + fidelityMeasureName(options) + Tab
                   + QStringLiteral("Fisher-Test") + Tab + QStringLiteral("Gesamtfrequenz") + Tab
                   + QStringLiteral("Art");
    for (const QString &label : lastIndex.labels)
        head += Tab + shownCategoryLabel(label);
    QStringList lines = listOrThrow<QString>({head});
    appendDiagnosticGroups(lines, d.levels, d.firstNumber, filed);
    return lines;
}

}   // namespace

SpeciesTableResult speciesTableLines(LomBuf &doc, const AnalysisOptions &options, WorkFeedback &feedback)
{
    SpeciesTableResult result;
    if (!options.criterion.contains(QLatin1Char('1'))) {
        result.noCriterion = true;
        return result;
    }
    SpeciesCoverReader reader(doc, options.naAsTrace);
    if (options.kind == SynopticTable) {
        result.lines = synopticLines(doc, options, reader, feedback);
        result.rowLabelColumn = -1;
    } else {
        result.lines = diagnosticLines(doc, options, reader, feedback);
        result.rowLabelColumn = 0;
    }
    result.invalidCount = reader.invalid;
    return result;
}

SpeciesTableResult speciesTableLines(LomBuf &doc, const AnalysisOptions &options)
{
    WorkFeedback shownNowhere(1);
    return speciesTableLines(doc, options, shownNowhere);
}

void buildSpeciesTable(LomBuf &doc, const AnalysisOptions &options, QWidget *parent)
{
    SpeciesTableResult result;
    {
        BusyCursor busy;
        // The rows are read one after the other, showing their progress, once a criterion is chosen.
        std::unique_ptr<WorkFeedback> feedback =
            options.criterion.contains(QLatin1Char('1'))
                ? std::make_unique<WorkFeedback>(SpeciesTableProgressLabel, doc.artRowCount(), 10, parent, 1)
                : std::make_unique<WorkFeedback>(1);
        result = speciesTableLines(doc, options, *feedback);
        // A Cancel pressed while the last lines were written is taken before the window goes.
        if (feedback->isCanceled())
            return;
        feedback->close();
    }
    if (result.noCriterion) {
        showMessage(QStringLiteral("Bitte Kriterium wählen. Ich kann nichts rechnen."), QString(), parent);
        return;
    }
    warnInvalidCovers(result.invalidCount);
    if (!result.lines.isEmpty())
        showAnalysisResult(result.lines, result.rowLabelColumn,
                           tableWindowTitle(QStringLiteral("Kennartentabelle"), doc.fileName()), parent,
                           doc.dialogFolder());
}
