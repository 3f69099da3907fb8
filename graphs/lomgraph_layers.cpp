// Collecting the graph window's layers from the table document, the species database and
// the statistics engine.
#include "lomgraph.h"

#include "calcdata.h"
#include "calcresults.h"
#include "lomsel.h"
#include "lomsettings.h"
#include "missingvalues.h"
#include "lomartdbmodel.h"
#include "calcrequest.h"
#include "covertransform.h"
#include "lombuf.h"

namespace {

// The rows of the species part a biplot shows: the marked ones, or all when none is marked.
QList<int> chosenSpeciesRows(const LomBuf &doc)
{
    QList<int> rows;
    const int firstMarked = doc.firstMarkedLine(QLatin1Char('a'));
    // A first mark outside the species rows counts as no mark, so all rows are taken.
    const bool anyMarked = firstMarked >= 0 && firstMarked < doc.artRowCount();
    for (int r = 0; r < doc.artRowCount(); ++r) {
        if (!anyMarked || doc.isLineMarked(QLatin1Char('a'), r))
            rows.append(r);
    }
    return rows;
}

// Gives each list a first, empty entry where it has none, so that callers can append to entry 0 at
// once. Lists that already have entries stay as they are.
void ensureListEntries(GraphLayer &layer, bool withValues)
{
    if (withValues) {
        if (layer.xValues.isEmpty())
            layer.xValues.append(QList<double>());
        if (layer.yValues.isEmpty())
            layer.yValues.append(QList<double>());
        if (layer.numValues.isEmpty())
            layer.numValues.append(QList<double>());
    }
    if (layer.catIndex.isEmpty())
        layer.catIndex.append(QList<int>());
    if (layer.catTexts.isEmpty())
        layer.catTexts.append(QStringList());
}

}   // namespace

void lomGraph::collectVariableRows()
{
    if (!table)
        return;
    // The rows are handed over in table order; a row without a label gets an empty one.
    QList<MarkedHeaderRow> marked;
    const QStringList labels = table->getRowLabels(QLatin1Char('k'));
    for (int r = 0; r < table->kopfRowCount(); ++r) {
        if (table->isLineMarked(QLatin1Char('k'), r))
            marked.append({r, table->getRowType(KopfHeadArea, r), labels.value(r)});
    }
    sortVariableRows(marked, settings->getValue(settings->PrecVarSetting),
                     graphType == GraphLine, varLayer);
}

void lomGraph::fillVariableValues()
{
    if (!table)
        return;
    // The layer code gets the cells only through this callback. The leading :: calls the free
    // function, since the plain name would find this method.
    const LomBuf &doc = *table;
    ::fillVariableValues(varLayer, doc.columnCount(), [&doc](int row, int column) {
        return doc.getCellText(RlomCell{KopfDataArea, row, column});
    });
}

void lomGraph::dropIncompletePoints()
{
    ::dropIncompletePoints(varLayer);
}

// Makes one point per chosen species from its means for the first x and the first y row, so the
// variable rows must have been collected before. Any other graph type keeps just the empty lists.
void lomGraph::collectSpecies()
{
    ensureListEntries(speciesLayer, true);
    if (graphType != GraphBiplot || !table || varLayer.xRows.isEmpty()
        || varLayer.yRows.isEmpty())
        return;
    const QPair<int, int> lengths = labelLengths(settings->getValue(settings->LabSpecSetting));
    // Attributes come from the species database; without a model the points are still made, but
    // have neither categories nor sizes.
    const bool withCategories = speciesModel && countAttrChoices(settings->catSelection) > 0;
    const bool withNumbers = speciesModel && countAttrChoices(settings->numSelection) > 0;
    const QStringList names = table->getRowLabels(QLatin1Char('a'));
    QStringList categoryTexts;
    QStringList numberTexts;
    // Coordinates, labels and attribute texts are appended in the same pass, so one index means
    // the same species in all of them. A species left out of just one list would shift the rest.
    for (int row : chosenSpeciesRows(*table)) {
        const QString name = names.value(row);
        speciesLayer.xValues[0].append(table->getSpeciesKopfMean(row, varLayer.xRows.first()));
        speciesLayer.yValues[0].append(table->getSpeciesKopfMean(row, varLayer.yRows.first()));
        if (lengths.first + lengths.second > 0)
            speciesLayer.pointLabels.append(shortLabel(name, lengths.first, lengths.second));
        if (withCategories)
            categoryTexts.append(
                speciesModel->attrValues(name, QString(), settings->catSelection, false));
        if (withNumbers)
            numberTexts.append(
                speciesModel->attrValues(name, QString(), settings->numSelection, false));
    }
    const QString captions = table->getResultCaptions(QLatin1Char('a'));
    // Texts exist only if withCategories held, so speciesModel is not null here. Without texts
    // catNames gets no entry, and drawLegend leaves the block out.
    if (!categoryTexts.isEmpty() && countAttrChoices(settings->catSelection) > 0) {
        speciesLayer.catNames.append(speciesModel->attrNames(settings->catSelection, captions));
        collectCategories(categoryTexts, speciesLayer);
    }
    if (!numberTexts.isEmpty()) {
        speciesLayer.numNames.append(speciesModel->attrNames(settings->numSelection, captions));
        for (const QString &text : numberTexts)
            speciesLayer.numValues[0].append(graphCellValue(text));
    }
}

// Runs a factor score calculation on the two plotted rows and turns each column of its result into
// a point. The chosen factors supply the groups.
void lomGraph::collectFactors()
{
    // No value lists yet: the scores are appended as whole lists below, and an empty list made
    // here would stand before them as entry 0. finish adds the empty lists only where no scores
    // came.
    ensureListEntries(factorLayer, false);
    const auto finish = [this] {
        if (factorLayer.xValues.isEmpty())
            factorLayer.xValues.append(QList<double>());
        if (factorLayer.yValues.isEmpty())
            factorLayer.yValues.append(QList<double>());
    };
    if (graphType != GraphBiplot || !table || varLayer.xRows.isEmpty()
        || varLayer.yRows.isEmpty()) {
        finish();
        return;
    }
    // The factor choice that the settings dialogs store in the settings object.
    const QString stored = settings->chosenFactor;
    // The first character switches combined groups, the rest is the choice: "1010" combines and
    // has the choice "010". Without a '1' in the choice nothing is calculated.
    const bool combine = !stored.isEmpty() && stored.at(0) != QLatin1Char('0');
    const QString choice = stored.mid(1);
    if (!choice.contains(QLatin1Char('1'))) {
        finish();
        return;
    }
    CalcRequest request;
    request.category = CategoryEvaluation;
    request.operation = OperationFactorScores;
    if (combine)
        request.optionBits = OptionCombinedGroups;
    request.roleBits = RoleData | RoleTreat;
    // The role marks are put on the table before provideData is called with it, the two plotted
    // rows as data and the factors as treatments.
    table->setRoleMarks(choice, RoleTreat);
    if (LomSel *dataMarks = table->getRoleMarks(RoleData)) {
        dataMarks->setMark(varLayer.xRows.first());
        dataMarks->setMark(varLayer.yRows.first());
    }
    provideData(*table, request);
    // Added with |= so that bits already set in the request stay.
    request.statisticBits |= 0x1;
    runCalculation(*table, request, this);

    // A reference into the table's own results, so it has to be read before another calculation
    // runs there. Row 0 holds the x and row 1 the y values; with fewer rows the layer stays
    // without points.
    const lomMatrix &result = table->math().matrix4;
    if (result.rowCount() >= 2) {
        QList<double> xs;
        QList<double> ys;
        QStringList groups;
        QStringList labels;
        for (int c = 0; c < result.colCount(); ++c) {
            xs.append(result.value(0, c));
            ys.append(result.value(1, c));
            const QString name = result.colName(c);
            // "Soil_wet_3" gives the group "Soil" and the label "wet"; a name without an
            // underscore serves as both.
            const int cut = int(name.indexOf(QLatin1Char('_')));
            groups.append(cut < 0 ? name : name.left(cut));
            labels.append(cut < 0 ? name : name.mid(cut + 1).section(QLatin1Char('_'), 0, 0));
        }
        factorLayer.xValues.append(xs);
        factorLayer.yValues.append(ys);
        const QPair<int, int> lengths =
            labelLengths(settings->getValue(settings->LabFacSetting));
        factorLayer.catNames.append(QStringLiteral("Factors"));
        collectCategories(groups, factorLayer);
        // The lengths only switch these labels on or off; unlike species names they are not
        // shortened.
        if (lengths.first + lengths.second > 0)
            factorLayer.pointLabels.append(labels);
    }
    finish();
}

// The numeric ranges and the point order are added to what the layer holds, so it must be called
// once on a freshly collected layer; a second call would enter every point twice.
void lomGraph::computeRanges(GraphLayer &layer)
{
    const QPair<double, double> xRange = valueRange(layer.xValues);
    const QPair<double, double> yRange = valueRange(layer.yValues);
    layer.xMin = xRange.first;
    layer.xMax = xRange.second;
    layer.yMin = yRange.first;
    layer.yMax = yRange.second;
    for (const QList<double> &list : layer.numValues) {
        // An empty list adds no range, so numMins can stay empty although numValues has an entry;
        // drawSizeLegend checks for that.
        if (list.isEmpty())
            continue;
        const QPair<double, double> range = valueRange({list});
        layer.numMins.append(range.first);
        layer.numMaxs.append(range.second);
    }
    if (layer.xValues.isEmpty())
        return;
    const double spread = layer.xMax - layer.xMin;
    // Equal x values would otherwise lead to a division by zero.
    const double f = spread > 1e-10 ? 1.0 / spread : 1.0;
    const bool byCategory = graphType == GraphLine && !layer.catRows.isEmpty()
                            && !layer.catIndex.isEmpty();
    const QList<double> &xs = layer.xValues.first();
    for (int p = 0; p < xs.size(); ++p) {
        double key = xs.at(p);
        // Sorts by category first and by x within it: x is scaled to 0 to 1 while categories lie
        // 10 apart. With x from 10 to 30, x 25 in category 2 gets 0.75 + 20 = 20.75.
        if (byCategory)
            key = (key - layer.xMin) * f + 10.0 * layer.catIndex.first().value(p);
        // QMultiMap puts a new entry before the equal keys already there.
        layer.pointOrder.insert(key, p);
    }
}

// Each species row becomes one list of y values over a shared x list of column numbers from 0.
// Unlike the other collecting methods it computes the ranges itself.
int lomGraph::collectMatrixData()
{
    if (!table)
        return 0;
    // The length of the first species row is used for all rows.
    const int releveCount = table->rowLength(ArtDataArea, 0);
    QList<double> columns;
    for (int c = 0; c < releveCount; ++c)
        columns.append(c);
    varLayer.xValues.append(columns);
    CoverTransform transform;
    transform.inputKind = settings->deckCode;
    int invalid = 0;
    for (int r = 0; r < table->artRowCount(); ++r) {
        QList<double> row;
        row.reserve(releveCount);
        for (int c = 0; c < releveCount; ++c) {
            // Starts as true for each cell, so an empty cell, which is cover 0 and is not
            // transformed, does not count as invalid.
            bool ok = true;
            const QString entry = table->getCellText(RlomCell{ArtDataArea, r, c});
            // A value is appended for an invalid entry too, which keeps every row as long as the x
            // list.
            row.append(entry.isEmpty() ? 0.0
                                       : transformCover(transform, entry, false, false, &ok).value);
            if (!ok)
                ++invalid;
        }
        varLayer.yValues.append(row);
    }
    computeRanges(varLayer);
    return invalid;
}
