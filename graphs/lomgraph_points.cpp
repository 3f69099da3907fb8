// The graph window's layout step, the symbol tables of its layers and the drawing of their
// points with labels, error bars and connecting lines.
#include "lomgraph.h"

#include "lomsettings.h"
#include "missingvalues.h"
#include "plotsymbolpixmap.h"
#include "graphsettings.h"

#include <QGraphicsScene>

#include <algorithm>
#include <numeric>

namespace {

// The palette item applied to a symbol by the palette's kind; other kinds change nothing.
void applyPaletteItem(const Palette &palette, const PaletteItem &item, PlotSymbol &symbol)
{
    // The four numbers of an item are red, green, blue and alpha here. A part outside 0 to 255
    // gives an invalid QColor; the colour set before is not kept.
    if (palette.kind == QLatin1String("Color")) {
        bool inRange = true;
        for (int part : item)
            inRange = inRange && part >= 0 && part <= 255;
        symbol.color = inRange ? QColor(item[0], item[1], item[2], item[3]) : QColor();
    } else if (palette.kind == QLatin1String("Shape")) {
        // Colour and size stay as they were, so a shape palette can be applied on top of a colour
        // palette.
        symbol.shape = item[0];
        symbol.rotation = item[1];
        symbol.penWidth = item[2];
        symbol.aspect = item[3];
    }
}

// The palettes that the two mask bits of one index choose: the first (colours by default),
// the second (shapes), or both, so that a category can vary in colour and shape at once.
// Palettes without items are left out.
class IndexPalettes {
public:
    // The argument bit is the first of two neighbouring mask bits: 0 reads bits 0 and 1, 2 reads
    // bits 2 and 3. A bit past the end of the mask counts as off. The stored pointers lead into
    // layer, so its palettes must be parsed before and stay unchanged while this object is used.
    IndexPalettes(const QBitArray &mask, int bit, const GraphLayer &layer)
    {
        const auto on = [&mask](int i) { return i < mask.size() && mask.testBit(i); };
        if (on(bit) && !layer.palette1.items.isEmpty())
            chosen.append(&layer.palette1);
        if (on(bit + 1) && !layer.palette2.items.isEmpty())
            chosen.append(&layer.palette2);
    }
    // How many symbols the index tells apart before they repeat: with two palettes every
    // pairing of their items, up to a bound that keeps the table of pictures small.
    int count() const
    {
        if (chosen.isEmpty())
            return 1;
        // Both palettes are stepped with the same i in apply, so a pairing returns after the least
        // common multiple of their sizes: 4 and 6 items give 12. Sizes 7 and 8 would give 56,
        // which exceeds MaxPairings, so the longer size, 8, is used.
        int n = 1;
        for (const Palette *palette : chosen)
            n = std::lcm(n, int(palette->items.size()));
        int longest = 1;
        for (const Palette *palette : chosen)
            longest = std::max(longest, int(palette->items.size()));
        return n <= MaxPairings ? n : longest;
    }
    void apply(int i, PlotSymbol &symbol) const
    {
        for (const Palette *palette : chosen)
            applyPaletteItem(*palette, palette->items.at(i % palette->items.size()), symbol);
    }

private:
    static constexpr int MaxPairings = 48;
    QList<const Palette *> chosen;
};

// A list too short for the point reads as missing, so callers need no length check of their own.
// The index must not be negative.
double valueAt(const QList<double> &list, int point)
{
    return point < list.size() ? list.at(point) : MissingValue;
}

bool sameLook(const PlotSymbol &a, const PlotSymbol &b)
{
    return a.color == b.color && a.shape == b.shape && a.rotation == b.rotation
           && a.penWidth == b.penWidth;
}

}   // namespace

// The layer is recognised by its address: pass the member itself, since a copy would fall through
// to the variables' setting.
const SettingsEntry &lomGraph::symbolEntryOf(const GraphLayer &layer) const
{
    if (&layer == &speciesLayer)
        return settings->SymbolSpecSetting;
    if (&layer == &factorLayer)
        return settings->SymbolFactSetting;
    return settings->SymbolVarSetting;
}

const SettingsEntry &lomGraph::modeEntryOf(const GraphLayer &layer) const
{
    if (&layer == &speciesLayer)
        return settings->CatSpecSetting;
    if (&layer == &factorLayer)
        return settings->CatFactSetting;
    return graphType == GraphLine ? settings->LineVarSetting : settings->CatVarSetting;
}

void lomGraph::prepareLayout()
{
    // The flags come first: fitScales reads layoutFlags[2], and redraw later takes from 3 to 5
    // which layers are drawn.
    const QString lay = settings->getValue(settings->graphLaySettings);
    for (int i = 0; i < 6; ++i)
        layoutFlags[size_t(i)] = graphLayFlag(lay, GraphLayFlag(i));
    setUpAxes();
    for (GraphLayer *layer : {&varLayer, &speciesLayer, &factorLayer}) {
        const QStringList sections =
            settings->getValue(modeEntryOf(*layer)).split(QLatin1Char('$'));
        // The palettes must be in place before buildSymbolTable, which points into them. A setting
        // with fewer sections hands parsePalette an empty string.
        layer->palette1 = parsePalette(sections.value(2));
        layer->palette2 = parsePalette(sections.value(3));
        buildSymbolTable(*layer, symbolEntryOf(*layer), modeEntryOf(*layer));
    }
}

// Fills na times nb symbols row by row: the outer palettes set the row, the inner ones the column.
// The lists symbols, symbolPixmaps and usedSymbols share the index that symbolIndex computes and
// must be rebuilt together.
void lomGraph::buildSymbolTable(GraphLayer &layer, const SettingsEntry &symbolEntry,
                                const SettingsEntry &modeEntry)
{
    layer.symbolGrid.clear();
    layer.symbolPixmaps.clear();
    layer.symbols.clear();
    const QBitArray mask = modeMask(modeEntry);
    const PlotSymbol base = parseSymbol(settings->getValue(symbolEntry));
    // A chosen palette without items serves as no palette, so the table never gets empty.
    const IndexPalettes outer(mask, 0, layer);
    const IndexPalettes inner(mask, 2, layer);
    const int na = outer.count();
    const int nb = inner.count();
    layer.symbolGrid = {na, nb};
    const bool firstCategoryUsed = !layer.catIndex.isEmpty() && !layer.catIndex.first().isEmpty();
    // Several series need the outer palettes even without categories. If useA is false the table
    // keeps its size, but its rows look alike.
    const bool useA = firstCategoryUsed || layer.yValues.size() > 1;
    const bool useB = graphType == GraphLine ? firstCategoryUsed : layer.catRows.size() >= 2;
    PlotSymbol working = base;
    for (int i = 0; i < na; ++i) {
        if (useA)
            outer.apply(i, working);
        // The inner palettes are applied after the outer ones, so where both are of the same kind
        // the inner item wins.
        for (int j = 0; j < nb; ++j) {
            if (useB)
                inner.apply(j, working);
            layer.symbolPixmaps.append(symbolPictures.picture(working));
            layer.symbols.append(working);
        }
    }
    layer.usedSymbols = QBitArray(int(layer.symbols.size()));
}

// In a line graph the series picks the row and the first category the column; otherwise the two
// categories do. With na = 2 and nb = 3, a = 1 and b = 2 give 5, while a = -1 and b = 0 give -3,
// which wraps to 3.
int lomGraph::symbolIndex(const GraphLayer &layer, int a, int b, int series) const
{
    const int na = layer.symbolGrid.value(0, 1);
    const int nb = layer.symbolGrid.value(1, 1);
    const int n = na * nb;
    if (n <= 0)
        return 0;
    const int k = graphType == GraphLine ? a + series * nb : a * nb + b;
    // A point without category text (index -1) wraps like any other index.
    return ((k % n) + n) % n;
}

void lomGraph::drawLayer(GraphLayer &layer)
{
    if (layer.symbols.isEmpty())
        return;
    const bool sized = !layer.numValues.isEmpty() && !layer.numValues.first().isEmpty()
                       && !layer.numMins.isEmpty();
    // Must precede the point loop, because attributeSize reads the count and step of these ticks.
    if (sized)
        layer.numTicks = computeTicks(false, layer.numMins.first(), layer.numMaxs.first());
    const QList<int> order = layer.pointOrder.values();
    const QList<double> noValues;
    const QList<double> &xs = layer.xValues.isEmpty() ? noValues : layer.xValues.first();
    const bool hasLabels = !layer.pointLabels.isEmpty();
    for (int s = 0; s < layer.yValues.size(); ++s) {
        // Reset for each series, so that no line joins the end of one series to the start of the
        // next.
        int previous = -1;
        int previousSymbol = -1;
        for (int p : order) {
            const double x = valueAt(xs, p);
            if (isMissing(x))
                continue;
            const int c1 = layer.catIndex.isEmpty() ? 0 : layer.catIndex.at(0).value(p, 0);
            const int c2 = layer.catIndex.size() < 2 ? 0 : layer.catIndex.at(1).value(p, 0);
            const int k = symbolIndex(layer, c1, c2, s);
            // Marked before y is tested: a point with an x but no y still counts its symbol as
            // used.
            if (k < layer.usedSymbols.size())
                layer.usedSymbols.setBit(k);
            const double y = valueAt(layer.yValues.at(s), p);
            if (isMissing(y))
                continue;
            const PlotSymbol &symbol = layer.symbols.at(k);
            QPixmap pixmap = layer.symbolPixmaps.at(k);
            if (sized) {
                const double num = valueAt(layer.numValues.first(), p);
                // Only the picture is scaled. The label, error bars and lines go on using the
                // unscaled symbol, so a point without a number gets a white picture of size 0 but
                // keeps its label colour.
                PlotSymbol scaled = symbol;
                if (isMissing(num)) {
                    scaled.size = 0;
                    scaled.color = Qt::white;
                } else {
                    scaled.size = attributeSize(layer, num, symbol.size);
                }
                // Points of equal size and look share one picture.
                pixmap = symbolPictures.picture(scaled);
            }
            const QString label = hasLabels ? layer.pointLabels.value(p) : QString();
            addSymbolItem(scene, x, y, pixmap, label.isEmpty() ? nullptr : &symbol, label, true);

            // Error bars; a bar end that is missing draws no bar.
            if (!layer.xPrecValues.isEmpty()) {
                // Two lists hold the ends of the bar themselves; a single list holds a half-width,
                // so x = 5 with 0.5 gives a bar from 4.5 to 5.5.
                const double a = valueAt(layer.xPrecValues.at(0), p);
                const double b = layer.xPrecValues.size() == 2 ? valueAt(layer.xPrecValues.at(1), p)
                                                               : a;
                if (!isMissing(a) && !isMissing(b)) {
                    if (layer.xPrecValues.size() == 2)
                        addLineItem(a, y, b, y, symbol.color, 0, true);
                    else
                        addLineItem(x - a, y, x + a, y, symbol.color, 0, true);
                }
            }
            if (!layer.yPrecValues.isEmpty()) {
                // More precision lists than series means a pair of bar ends per series: series 1
                // reads lists 2 and 3. Otherwise each series has one list of half-widths. An
                // absent list reads as missing and draws no bar.
                if (layer.yPrecValues.size() > layer.yValues.size()) {
                    const double a = valueAt(layer.yPrecValues.value(2 * s), p);
                    const double b = valueAt(layer.yPrecValues.value(2 * s + 1), p);
                    if (!isMissing(a) && !isMissing(b))
                        addLineItem(x, a, x, b, symbol.color, 0, true);
                } else {
                    const double a = valueAt(layer.yPrecValues.value(s), p);
                    if (!isMissing(a))
                        addLineItem(x, y - a, x, y + a, symbol.color, 0, true);
                }
            }
            if (graphType == GraphLine) {
                // Skipped points never become previous, so the line bridges a gap in the values.
                // With categories, a change of look breaks the line and the next piece starts at
                // the current point.
                if (previous >= 0
                    && (layer.catRows.isEmpty() || sameLook(symbol, layer.symbols.at(previousSymbol))))
                    addLineItem(valueAt(xs, previous), valueAt(layer.yValues.at(s), previous), x,
                                y, symbol.color, 3, true);
                previous = p;
                previousSymbol = k;
            }
        }
    }
}

// Adds two fifths of the tick span to the value, so that the smallest one still gets a visible
// symbol. With values from 0 to 10, 5 ticks of step 2 and a set size of 10, d is 2: value 0 gives
// size 4 and value 10 gives 14.
int lomGraph::attributeSize(const GraphLayer &layer, double value, int setSize) const
{
    const double low = layer.numMins.value(0, MissingValue);
    const double spread = layer.numMaxs.value(0, MissingValue) - low;
    // Equal values keep the set size rather than dividing by zero.
    if (isMissing(low) || !(spread > 0.0))
        return setSize;
    const double d = layer.numTicks.count * layer.numTicks.step / 5.0;
    return int((value - low + 2.0 * d) * setSize / spread);
}
