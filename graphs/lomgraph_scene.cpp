// The graph window's scene: rebuild and redraw order, coordinate mapping, symbol and line
// items, the matrix picture and the mode bits of a display setting.
#include "lomgraph.h"

#include "coverreading.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "memoryshortage.h"
#include "messages.h"
#include "plotsymbolpixmap.h"
#include "textfunctions.h"
#include "vardisplay.h"
#include "lomgraphfilter.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Why the marked rows give no point for want of numbers (or none is marked: a save clears the
// marks); empty when nothing speaks against them.
QString withoutNumbersNotice(const GraphLayer &layer, bool anyMarked)
{
    QString notice;
    const QStringList rows = rowsWithoutNumbers(layer);
    if (!anyMarked) {
        notice = QStringLiteral("Keine Kopfzeile ist markiert; der Graph bleibt leer.\n"
                                "Gezeichnet werden markierte Kopfzeilen mit einem Zeilentyp für Zahlen (z. B. F).");
    } else if (marksNoNumericRow(layer)) {
        notice = QStringLiteral("Keine der markierten Zeilen enthält Zahlen; ohne sie bleibt der Graph leer.\n"
                                "Gezeichnet werden markierte Kopfzeilen mit einem Zeilentyp für Zahlen (z. B. F).");
    } else if (!rows.isEmpty()) {
        QStringList quoted;
        for (const QString &row : rows)
            quoted << QStringLiteral("„") + row + QStringLiteral("“");
        const bool one = rows.size() == 1;
        notice = (one ? QStringLiteral("Die Zeile %1 enthält keine Zahl und kann nicht gezeichnet werden; ohne ihre "
                                       "Werte bleibt der Graph leer.\nSoll sie die Punkte gruppieren, braucht sie "
                                       "einen Zeilentyp für Texte (z. B. T).")
                      : QStringLiteral("Die Zeilen %1 enthalten keine Zahl und können nicht gezeichnet werden; ohne "
                                       "ihre Werte bleibt der Graph leer.\nSollen sie die Punkte gruppieren, brauchen "
                                       "sie einen Zeilentyp für Texte (z. B. T)."))
                     .arg(quoted.join(QStringLiteral(", ")));
    }
    return notice;
}

}   // namespace

void lomGraph::rebuild(bool keepLegendWindow)
{
    // The scene is no child of the window: a rebuild can run while the toolkit walks the
    // window's children (a resize while it is being shown).
    QGraphicsScene *old = scene;
    // Qt's scene cannot take back what its constructor built when memory runs out inside it:
    // the room is made sure of first, so that a shortage fails before the scene, not inside.
    requireRoom(PaneRoomBytes);
    scene = new QGraphicsScene;
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    view->setScene(scene);
    delete old;
    drawnViewSize = view->size();
    if (graphType == GraphLegend)
        return;
    // The window listens to the filter from its construction on; each scene only reports.
    scene->installEventFilter(&graphHoverFilter);
    clearLayer(varLayer);
    clearLayer(speciesLayer);
    clearLayer(factorLayer);
    if (graphType == GraphMatrix) {
        tellInvalidCovers(collectMatrixData());
    } else {
        collectVariableRows();
        fillVariableValues();
        // Why rows hold no number is read before the relevés missing a value are dropped.
        const QString why = withoutNumbersNotice(varLayer, table && table->markedLineCount(QLatin1Char('k')) > 0);
        const bool hadPoints = !varLayer.yRows.isEmpty() && !varLayer.xValues.isEmpty()
                               && !varLayer.xValues.first().isEmpty();
        const bool hasPoints = hadPoints && (dropIncompletePoints(), !varLayer.xValues.first().isEmpty());
        tellRowsWithoutNumbers(why, hadPoints && !hasPoints);
        if (hasPoints)
            computeRanges(varLayer);
        collectSpecies();
        computeRanges(speciesLayer);
        collectFactors();
        computeRanges(factorLayer);
        if (!hasPoints)
            return;
    }
    if (!varLayer.pointOrder.isEmpty())
        redraw(keepLegendWindow);
}

void lomGraph::tellRowsWithoutNumbers(const QString &why, bool dropped)
{
    // Every row holds numbers, but no relevé holds one in each of them.
    const QString notice =
        why.isEmpty() && dropped
            ? QStringLiteral("Keine Aufnahme hat in allen markierten Zeilen eine Zahl; der Graph bleibt leer.")
            : why;
    if (notice == toldWithoutNumbers)
        return;
    toldWithoutNumbers = notice;
    if (!notice.isEmpty())
        showMessage(notice, windowTitle(), this);
}

void lomGraph::tellInvalidCovers(int count)
{
    if (count == toldInvalidCovers)
        return;
    toldInvalidCovers = count;
    warnInvalidCovers(count);
}

namespace {

// What the items of a drawing take while Qt makes them, measured on a biplot of 600 species
// (a point's picture item about 0.7 KB, a text item with its document and layout about 21 KB),
// with a margin: a point also for its error bars and the line to the next one.
constexpr std::size_t PointRoomBytes = std::size_t(2) << 10;
constexpr std::size_t LabelRoomBytes = std::size_t(32) << 10;
// The matrix plot's picture, and the copy the scene's item takes of it.
constexpr std::size_t MatrixPictureRoomBytes = std::size_t(2) * 1000 * 600 * 4;

}   // namespace

std::size_t lomGraph::drawingRoomBytes(bool keepLegendWindow) const
{
    if (graphType == GraphMatrix)
        return PaneRoomBytes + MatrixPictureRoomBytes;
    // The flags the layout step is about to read.
    const QString lay = settings->getValue(settings->graphLaySettings);
    std::size_t points = 0;
    // The titles and tick numbers of the two axes (a few tens at most).
    std::size_t labels = 48;
    const struct {
        const GraphLayer &layer;
        GraphLayFlag shown;
    } layers[] = {{varLayer, LayShowVariables}, {speciesLayer, LayShowSpecies}, {factorLayer, LayShowFactors}};
    for (const auto &l : layers) {
        // Each category is an entry of the legends, drawn or not.
        for (const QStringList &texts : l.layer.catTexts)
            labels += std::size_t(texts.size());
        labels += std::size_t(l.layer.numNames.size() + l.layer.catNames.size());
        if (!graphLayFlag(lay, l.shown))
            continue;
        const std::size_t drawn = std::size_t(l.layer.pointOrder.size()) * std::size_t(std::max<qsizetype>(l.layer.yValues.size(), 1));
        points += drawn;
        if (!l.layer.pointLabels.isEmpty())
            labels += drawn;
    }
    // A separate legend window of its own.
    const std::size_t legendRoom = !keepLegendWindow && graphLayFlag(lay, LaySeparateLegends) ? WindowRoomBytes : 0;
    return PaneRoomBytes + legendRoom + points * PointRoomBytes + labels * LabelRoomBytes;
}

void lomGraph::redraw(bool keepLegendWindow)
{
    // Qt's text items cannot take back what their layout built when memory runs out inside
    // it, and a drawing's items grow with the table (a biplot labels every species): the room
    // for all of them is made sure of first, so that a shortage stops before the first item.
    requireRoomInPieces(drawingRoomBytes(keepLegendWindow));
    scene->clear();
    // Pictures stay for the next drawing (a resize shows the same symbols); a long run of
    // changed settings must not pile them up.
    if (symbolPictures.size() > 256)
        symbolPictures.clear();
    prepareLayout();
    if (graphType == GraphMatrix) {
        drawMatrixPlot(varLayer);
        return;
    }
    drawAxes();
    if (layoutFlags[3])
        drawLayer(varLayer);
    if (layoutFlags[4])
        drawLayer(speciesLayer);
    if (layoutFlags[5])
        drawLayer(factorLayer);

    QGraphicsScene *target = scene;
    if (keepLegendWindow) {
        if (layoutFlags[0])
            return;
        dropLegendWindow();
    } else {
        dropLegendWindow();
        if (layoutFlags[0]) {
            // A window of its own: its room is made sure of first, as for every window.
            requireRoom();
            legendWindow = new lomGraph(GraphLegend, settings, nullptr, nullptr, this);
            placeLegendWindow();
            legendWindow->show();
            target = legendWindow->scene;
        }
    }
    // The legend column is drawn apart first, so that its full extent is known: in the
    // drawing, a column whose widest text would pass the right edge moves left until it
    // ends there (never past the left edge), instead of being cut.
    QGraphicsScene column;
    int h = drawLegend(QLatin1Char('v'), &column, 0);
    h = drawLegend(QLatin1Char('s'), &column, h);
    drawLegend(QLatin1Char('f'), &column, h);
    int shift = 0;
    if (target == scene) {
        const QRectF extent = column.itemsBoundingRect();
        const int over = int(std::ceil(extent.right())) - mapping.sceneWidth;
        shift = std::min(std::max(over, 0), std::max(int(std::floor(extent.left())), 0));
    }
    const QList<QGraphicsItem *> items = column.items(Qt::AscendingOrder);
    for (QGraphicsItem *item : items) {
        column.removeItem(item);
        item->moveBy(-shift, 0);
        target->addItem(item);
    }
}

void lomGraph::fitScales(double x0, double y0, double width, double height)
{
    mapping.fit(x0, y0, width, height, view->width(), view->height(), layoutFlags[2]);
}

void lomGraph::addSymbolItem(QGraphicsScene *target, double x, double y, const QPixmap &pixmap,
                             const PlotSymbol *symbol, const QString &text, bool inWorld)
{
    const QPoint anchor = inWorld ? toScene(x, y) : QPoint(int(x), int(y));
    // Only the inked middle of the picture is placed, where it lies in the whole picture:
    // the item stands where the whole would, and rendering skips the empty margin.
    QPointF offset;
    QGraphicsPixmapItem *item = target->addPixmap(symbolPictures.trimmed(pixmap, &offset));
    item->setOffset(offset);
    item->moveBy(anchor.x() - SymbolPixmapSize / 2, anchor.y() - SymbolPixmapSize / 2);
    if (!symbol)
        return;
    auto *label = new QGraphicsTextItem;
    label->setDefaultTextColor(symbol->color);
    label->setPlainText(text);
    label->setPos(anchor.x(), anchor.y() - 2 * symbol->size);
    target->addItem(label);
}

void lomGraph::addLineItem(double x1, double y1, double x2, double y2, const QColor &colour,
                           int penWidth, bool inWorld)
{
    const QPoint a = inWorld ? toScene(x1, y1) : QPoint(int(x1), int(y1));
    const QPoint b = inWorld ? toScene(x2, y2) : QPoint(int(x2), int(y2));
    scene->addLine(QLineF(a, b), QPen(colour, penWidth));
}

void lomGraph::drawMatrixPlot(const GraphLayer &layer)
{
    QPixmap picture(1000, 600);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setBrush(QBrush(Qt::blue, Qt::SolidPattern));
        painter.setPen(QPen(Qt::blue, 1));
        const int n = int(layer.pointOrder.size());
        for (int i = 0; i < layer.yValues.size() && i < 600; ++i) {
            const QList<double> &values = layer.yValues.at(i);
            for (int j = 0; j < n && j < values.size() && j < 1000; ++j) {
                if (values.at(j) > 1e-10)
                    painter.drawRect(j, i, 1, 1);
            }
        }
    }
    scene->addPixmap(picture)->setPos(0, 0);
}

QBitArray lomGraph::modeMask(const SettingsEntry &entry) const
{
    return bitsFromFlags(varModeChecks(settings->getValue(entry)));
}
