// The graph window's legends: the Y rows, the categories and the numeric size attribute of
// each layer, stacked in a column at the right of the drawing or in the legend window.
#include "lomgraph.h"

#include "lomsettings.h"
#include "missingvalues.h"
#include "numbertext.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>

namespace {

// Symbols whose colour comes from another block of the legend are shown in this grey.
const QColor LegendGrey(128, 128, 128);

bool bitOn(const QBitArray &mask, int bit)
{
    return bit < mask.size() && mask.testBit(bit);
}

// Whether the index whose two mask bits start at `bit` varies only in shape, so that its
// legend symbols take their colour from elsewhere; an index that varies in colour and shape
// shows both.
bool shapeOnly(const QBitArray &mask, int bit)
{
    return bitOn(mask, bit + 1) && !bitOn(mask, bit);
}

// Species attribute names and texts carry a leading marker character that is not shown.
QString shownText(QChar layer, const QString &text)
{
    return layer == QLatin1Char('s') ? text.mid(1) : text;
}

void addText(QGraphicsScene *target, const QString &text, int x, int y)
{
    auto *item = new QGraphicsTextItem;
    item->setPlainText(text);
    item->setPos(x, y);
    target->addItem(item);
}

}   // namespace

GraphLayer &lomGraph::layerOf(QChar letter)
{
    if (letter == QLatin1Char('s'))
        return speciesLayer;
    if (letter == QLatin1Char('f'))
        return factorLayer;
    return varLayer;
}

int lomGraph::drawLegend(QChar layer, QGraphicsScene *target, int start)
{
    const GraphLayer &layerData = layerOf(layer);
    int x = 0;
    int y = 20 + start;
    if (!layoutFlags[0]) {
        const QPair<int, int> offset = graphOffset(settings->getValue(settings->graphOfsLegend));
        x = int(offset.first + mapping.sceneWidth - 70);
        y += offset.second;
    }
    if (layerData.yValues.size() > 1)
        y = drawSeriesLegend(layer, x, y, target) + 20;
    if (!layerData.catNames.isEmpty()) {
        y = drawCategoryLegend(layer, 0, x, y, target) + 20;
        if (layerData.catNames.size() > 1 && graphType != GraphLine)
            y = drawCategoryLegend(layer, 1, x, y, target) + 20;
    }
    if (!layerData.numNames.isEmpty())
        y = drawSizeLegend(layer, x, y, target) + 20;
    return y + 20;
}

int lomGraph::drawLegendEntry(const PlotSymbol &symbol, const QString &text, int x, int y,
                              QGraphicsScene *target)
{
    addSymbolItem(target, x, y + 20, symbolPictures.picture(symbol), nullptr, QString(), false);
    addText(target, text, x + 10, y + 6);
    return y + 20;
}

bool lomGraph::legendListsSymbol(const GraphLayer &layerData, int k) const
{
    return k < layerData.symbols.size() && (!layoutFlags[1] || layerData.usedSymbols.testBit(k));
}

int lomGraph::drawSeriesLegend(QChar layer, int x, int y, QGraphicsScene *target)
{
    const GraphLayer &layerData = layerOf(layer);
    const QBitArray mask = modeMask(settings->LineVarSetting);
    const bool grey = !layerData.catNames.isEmpty() && shapeOnly(mask, 0);
    addText(target, yTitle.isEmpty() ? QStringLiteral("Values") : yTitle, x - 10, y);
    int e = y + 20;
    for (int i = 0; i < layerData.yValues.size(); ++i) {
        const int k = symbolIndex(layerData, 0, 0, i);
        if (!legendListsSymbol(layerData, k))
            continue;
        PlotSymbol symbol = layerData.symbols.at(k);
        if (grey)
            symbol.color = LegendGrey;
        e = drawLegendEntry(symbol, layerData.yNames.value(i), x, e, target);
    }
    return e;
}

int lomGraph::drawCategoryLegend(QChar layer, int row, int x, int y, QGraphicsScene *target)
{
    const GraphLayer &layerData = layerOf(layer);
    if (row >= layerData.catIndex.size() || layerData.catIndex.at(row).isEmpty())
        return y;
    const SettingsEntry &entry = layer == QLatin1Char('s')   ? settings->CatSpecSetting
                                 : layer == QLatin1Char('f') ? settings->CatFactSetting
                                                             : settings->CatVarSetting;
    const QBitArray mask = modeMask(entry);
    const bool grey = shapeOnly(mask, row == 0 ? 0 : 2);
    addText(target, shownText(layer, layerData.catNames.value(row)), x - 10, y);
    int e = y + 20;
    const QStringList texts = layerData.catTexts.value(row);
    for (int c = 0; c < texts.size(); ++c) {
        const int k = row == 0 ? symbolIndex(layerData, c, 0, 0) : symbolIndex(layerData, 0, c, 0);
        // With only used symbols listed, an empty category is left out.
        if (!legendListsSymbol(layerData, k))
            continue;
        PlotSymbol symbol = layerData.symbols.at(k);
        if (grey)
            symbol.color = LegendGrey;
        e = drawLegendEntry(symbol, shownText(layer, texts.at(c)), x, e, target);
    }
    return e;
}

int lomGraph::drawSizeLegend(QChar layer, int x, int y, QGraphicsScene *target)
{
    const GraphLayer &layerData = layerOf(layer);
    if (layerData.numValues.isEmpty() || layerData.numValues.first().isEmpty() || layerData.numMins.isEmpty())
        return y;
    addText(target, shownText(layer, layerData.numNames.value(0)), x - 10, y);
    int e = y + 20;
    const AxisTicks &ticks = layerData.numTicks;
    const double d = ticks.count * ticks.step / 5.0;
    const double base = ticks.start * ticks.step;
    const int k = symbolIndex(layerData, 0, 0, 0);
    if (!legendListsSymbol(layerData, k))
        return e;
    NumberFormat format;
    format.style1 = 'f';
    format.fixedDecimals1 = ticks.decimals;
    for (int n = 0; n < 5; ++n) {
        const double v = base + n * d;
        PlotSymbol symbol = layerData.symbols.at(k);
        if (isMissing(layerData.numMins.first())) {
            symbol.size = 0;
            symbol.color = Qt::white;
        } else {
            symbol.size = attributeSize(layerData, v, symbol.size);
            symbol.color = LegendGrey;
        }
        e = drawLegendEntry(symbol, formatNumber(v, &format), x, e, target);
    }
    return e;
}
