// The graph window: construction, actions and menus, geometry kept in the settings, hover
// coordinates, and opening a new window.
#include "lomgraph.h"

#include "icons.h"
#include "interaction.h"
#include "lomgraphfilter.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "memoryshortage.h"
#include "menutoolbars.h"
#include "messages.h"
#include "missingvalues.h"
#include "numbertext.h"
#include "windowcommand.h"
#include "windowfit.h"

#include <algorithm>
#include <new>

#include <QAction>
#include <QCloseEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QRandomGenerator64>
#include <QScreen>
#include <QToolBar>

namespace {

// The window title: the kind of plot and the table it shows; a legend window is named
// after the graph it belongs to.
QString graphTitle(int type, const LomBuf *table, const QWidget *parent)
{
    if (type == GraphLegend)
        return parent && !parent->windowTitle().isEmpty()
                   ? QStringLiteral("Legende – ") + parent->windowTitle()
                   : QStringLiteral("Legende");
    const QString what = type == GraphScatter  ? QStringLiteral("Streudiagramm")
                         : type == GraphLine   ? QStringLiteral("Liniendiagramm")
                         : type == GraphBiplot ? QStringLiteral("Biplot")
                                               : QStringLiteral("Matrixplot");
    return tableWindowTitle(what, table ? table->fileName() : QString());
}

struct ActionSpec {
    const char *text;
    const char *icon;
    const char *slot;
};

// Texts, icons and slots of the window's actions, in creation order. Slots the window
// does not have are left unconnected: those actions do nothing.
const ActionSpec ActionSpecs[] = {
    {"Darstellung (Bild) kopieren", "Kopieren", "on_actGraphKopieren"},
    {"Darstellung (Bild) speichern", "SpeichernUnter", "on_actGraphSpeichern"},
    {"Layout laden", "EinstellungenEinlesen", "on_actLayEinlesen"},
    {"Layout speichern", "SpeichernVorlage", "on_actLaySpeichern"},
    {"Plan, Karte hinterlegen", "GeometrischeDaten", "on_actHinterlegen"},
    {"Graph bearbeiten, ergänzen", "GraphikKarte", "on_actGraphEdit"},
    {"Zoom", "Zoom", "on_actGraphZoom"},
    {"Zoom (grösser)", "ZoomIn", "on_actGraphZoomIn"},
    {"Zoom (kleiner)", "ZoomOut", "on_actGraphZoomOut"},
    {"Punkte anwählen (ein/aus)", "DateiVorlage", "on_actPunkte_anw_hlen"},
    {"Angewählte Punkte in Tabelle einsetzen", "DateiVorlage", "on_actPunkte_einsetzen"},
    {"Kopfdaten abfragen", "DateiVorlage", "on_actKopfdaten_abfragen"},
    {"Arten abfragen", "DateiVorlage", "on_actArten_abfragen"},
    {"Abfragen zurücksetzen", "DateiVorlage", "on_actAbfragen_zur_cksetzen"},
    {"Layout allgemein", "Layout", "on_actSetLayout"},
    {"Achsen und Skalen", "Achsen", "on_actSetAxes"},
    {"Variablen einrichten (Kopfdaten)", "VariablenEinrichten", "on_actSetVars"},
    {"Arten einrichten", "ArtenEinrichten", "on_actSetSpecies"},
    {"Biplot: Faktoren einrichten", "BiplotFaktor", "on_actSetFactors"},
    {"Biplot: Vektoren einrichten", "BiplotVektor", "on_actSetVectors"},
    {"Karte einrichten", "DateiVorlage", "on_actSetMap"},
    {"Alle Grafik-Einstellungen zurücksetzen", "DateiVorlage", "on_actResetAll"},
};

// The integers of a geometry text, padded with `fill` to at least `count` numbers.
QList<int> geometryNumbers(const QString &text, int count, int fill)
{
    QList<int> numbers = intsFromText(text, QStringLiteral(","));
    while (numbers.size() < count)
        numbers.append(fill);
    return numbers;
}

// Keeps the window's top-left at least 20 pixels inside the screen: a corner nearer the
// edge goes to 40.
void keepOffScreenEdge(QWidget &window)
{
    const QPoint global = window.mapToGlobal(QPoint(0, 0));
    QPoint target = window.pos();
    bool move = false;
    if (global.x() < 20) {
        target.setX(40);
        move = true;
    }
    if (global.y() < 20) {
        target.setY(40);
        move = true;
    }
    if (move)
        window.move(target);
}

}   // namespace

lomGraph::lomGraph(int type, lomSettings *settings_, LomBuf *table_, lomArtDbModel *speciesModel_,
                   QWidget *parent)
    : QDialog(parent), graphType(type), settings(settings_), table(table_),
      speciesModel(speciesModel_)
{
    watchShownWindows();
    setWindowIcon(loadIcon(QStringLiteral("Zazurududo")));
    setWindowTitle(graphTitle(type, table_, parent));
    innerWindow = new QMainWindow(this);
    // A main window is made a window of its own; inside the dialog it must be a plain
    // child, or the dialog stays blank and the plot is never seen.
    innerWindow->setWindowFlags(Qt::Widget);
    view = new QGraphicsView;
    auto *grid = new QGridLayout;
    grid->addWidget(view, 0, 0, 1, 4);
    auto *central = new QWidget(innerWindow);
    central->setLayout(grid);
    innerWindow->setCentralWidget(central);
    auto *box = new QHBoxLayout(this);
    box->addWidget(innerWindow);
    createActions();
    view->installEventFilter(this);
    if (graphType != GraphLegend)
        connect(&graphHoverFilter, &LomGraphFilter::sigHover, this, &lomGraph::hoverCoord);
    applyStoredGeometry();
}

lomGraph::~lomGraph()
{
    readyForDeletion(this);
    qDeleteAll(actions);
    // The view lets go of the scene first: a scene deleted while shown has each item it
    // removes grow the view's region to update, a cost that grows with the square of the
    // points. The scene's destructor would part them all the same, only after its items.
    try {
        view->setScene(nullptr);
    } catch (...) {
        // The scene parts from the view as it goes.
    }
    delete scene;
}

void lomGraph::createActions()
{
    for (const ActionSpec &spec : ActionSpecs) {
        auto *action = new QAction(loadIcon(QLatin1String(spec.icon)),
                                   QString::fromUtf8(spec.text), this);
        // Named after its slot without "on_": "actGraphKopieren".
        action->setObjectName(QString::fromLatin1(spec.slot + 3));
        const int index = metaObject()->indexOfSlot((QByteArray(spec.slot) + "()").constData());
        if (index >= 0) {
            // Every command passes the window's boundary: what leaves it becomes a message.
            const QMetaMethod slot = metaObject()->method(index);
            connect(action, &QAction::triggered, this, [this, action, slot] {
                runWindowCommand(this, action->text(), [&] { slot.invoke(this, Qt::DirectConnection); });
            });
        }
        actions.append(action);
    }
    const auto act = [this](int number) { return actions.at(number - 1); };
    QMenu *file = addBarMenu(innerWindow, QStringLiteral("Datei"));
    file->addAction(act(1));
    file->addAction(act(2));
    auto *tools = new QToolBar(innerWindow);
    tools->setIconSize(QSize(24, 24));
    innerWindow->addToolBar(tools);
    tools->addAction(act(1));
    tools->addAction(act(2));
    if (graphType == GraphLegend)
        return;
    file->addSeparator();
    file->addAction(act(3));
    file->addAction(act(4));
    file->addSeparator();
    file->addAction(act(5));
    QMenu *edit = addBarMenu(innerWindow, QStringLiteral("Bearbeiten"));
    edit->addAction(act(6));
    edit->addSeparator();
    edit->addAction(act(7));
    edit->addSeparator();
    edit->addAction(act(10));
    edit->addAction(act(11));
    QMenu *query = addBarMenu(innerWindow, QStringLiteral("Abfragen"));
    query->addAction(act(12));
    query->addAction(act(13));
    query->addSeparator();
    query->addAction(act(14));
    QMenu *setup = addBarMenu(innerWindow, QStringLiteral("Einstellungen"));
    setup->addAction(act(15));
    setup->addAction(act(16));
    setup->addSeparator();
    for (int number : {17, 18, 19, 20})
        setup->addAction(act(number));
    setup->addSeparator();
    setup->addAction(act(21));
    setup->addSeparator();
    setup->addAction(act(22));
    addBarMenu(innerWindow, QStringLiteral("Hilfe"));

    const auto gap = [tools] {
        tools->addSeparator();
        tools->addSeparator();
    };
    gap();
    tools->addAction(act(5));
    gap();
    for (int number : {6, 8, 9})
        tools->addAction(act(number));
    gap();
    tools->addAction(act(15));
    tools->addAction(act(16));
    gap();
    tools->addAction(act(17));
    tools->addAction(act(18));
    hoverLabel = new QLabel(QStringLiteral("   x= NA  /  y= NA"), tools);
    tools->addWidget(hoverLabel);
}

void lomGraph::applyStoredGeometry()
{
    // Placing the window asks Qt for the screens and the platform window for its new place,
    // steps that cannot be taken back: a shortage stops before them.
    requireRoom();
    building = true;
    if (graphType == GraphLegend) {
        setGeometry(fitOnScreens(rectFromText(settings->getValue(settings->graphSepGeoSetting),
                                              QStringLiteral(","))));
    } else {
        const QList<int> g =
            geometryNumbers(settings->getValue(settings->graphMainGeoSetting), 6, 0);
        const QRect place = fitOnScreens(QRect(g.at(0), g.at(1), g.at(2), g.at(3)));
        setGeometry(place);
        // The view cannot outgrow the screen either.
        const QSize viewSize = fitOnScreens(QRect(place.topLeft(), QSize(g.at(4), g.at(5)))).size();
        view->setGeometry(0, 0, viewSize.width(), viewSize.height());
    }
    keepOffScreenEdge(*this);
    building = false;
    rebuild(false);
}

void lomGraph::storeGeometry()
{
    if (building)
        return;
    const QString window = rectToText(geometry(), QStringLiteral(","));
    if (graphType == GraphLegend) {
        QRect stored = geometry();
        if (placedBeside && pos() == *placedBeside)
            stored.moveTopLeft(rectFromText(settings->getValue(settings->graphSepGeoSetting), QStringLiteral(","))
                                   .topLeft());
        settings->setValue(rectToText(stored, QStringLiteral(",")), settings->graphSepGeoSetting);
        return;
    }
    const QString viewSize =
        sizeToText(IntPair(view->width(), view->height()), QStringLiteral(","));
    settings->setValue(window + QStringLiteral(",") + viewSize, settings->graphMainGeoSetting);
}

void lomGraph::placeLegendWindow()
{
    if (!legendWindow)
        return;
    // A stored place that leaves the graph free is the user's and stays.
    const QRect graph = frameGeometry();
    const QRect legend = legendWindow->frameGeometry();
    if (!legend.intersects(graph))
        return;
    constexpr int Gap = 8;
    QPoint place(graph.right() + 1 + Gap, graph.top());
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    if (area.isValid() && place.x() + legend.width() > area.right() + 1) {
        const int left = graph.left() - Gap - legend.width();
        place.setX(left >= area.left() ? left : std::max(area.left(), area.right() + 1 - legend.width()));
    }
    // The setting keeps the place the user chose; this one is found anew at each opening.
    legendWindow->placedBeside = place;
    legendWindow->move(place);
}

void lomGraph::dropLegendWindow()
{
    if (!legendWindow)
        return;
    legendWindow->close();
    try {
        // Not deleted at once: a rebuild may run while the toolkit walks this window's children.
        legendWindow->deleteLater();
    } catch (const std::bad_alloc &) {
        // No room for the deletion's event: the closed window stays hidden and goes with this one.
    }
    legendWindow = nullptr;
}

void lomGraph::done(int result)
{
    dropLegendWindow();
    QDialog::done(result);
}

void lomGraph::closeEvent(QCloseEvent *event)
{
    // Hidden here, inside the window's boundary: Qt hides a closing window after this handler
    // where no failure is caught, and a close cut short there leaves the window for one still
    // closing, which no later close closes (nor quitting). Refused for want of memory, the
    // window stays open, and the next close closes it.
    bool closing = false;
    runWindowCommand(this, QStringLiteral("Schließen"), [&] {
        dropLegendWindow();
        requireRoom(ClosingRoomBytes);
        hide();
        closing = true;
    });
    event->setAccepted(closing);
}

void lomGraph::moveEvent(QMoveEvent *event)
{
    // Moving the window changes nothing in the drawing.
    QDialog::moveEvent(event);
    runWindowCommand(this, QStringLiteral("Graph verschieben"), [this] { storeGeometry(); });
}

void lomGraph::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    followViewSize();
}

bool lomGraph::eventFilter(QObject *watched, QEvent *event)
{
    // The view takes its size from the layouts, sometimes after the window's own resize.
    if (watched == view && event->type() == QEvent::Resize)
        followViewSize();
    return QDialog::eventFilter(watched, event);
}

void lomGraph::followViewSize()
{
    runWindowCommand(this, QStringLiteral("Graph neu zeichnen"), [this] { storeGeometry(); });
    // Only a new size needs a new drawing; a legend window draws nothing of its own. It runs
    // inside an event of the toolkit, which lets no exception through: the window's boundary
    // turns a shortage into a message.
    if (graphType != GraphLegend && !building && view->size() != drawnViewSize)
        runWindowCommand(this, QStringLiteral("Graph neu zeichnen"), [this] { rebuild(true); });
}

void lomGraph::hoverCoord(QPointF scenePoint)
{
    if (!hoverLabel)
        return;
    const QPointF world = toWorld(scenePoint);
    const auto text = [](double value, int decimals) {
        NumberFormat format;
        format.style1 = 'f';
        format.precision1 = decimals + 2;
        format.fixedDecimals1 = decimals + 2;
        return formatNumber(value, &format);
    };
    hoverLabel->setText(QStringLiteral("   x= ") + text(world.x(), xTicks.decimals)
                        + QStringLiteral("  /  y= ") + text(world.y(), yTicks.decimals));
}

namespace {

// Shifts the first two numbers of a geometry setting by (dx, dy) and stores it back.
void shiftStoredPlace(lomSettings &settings, SettingsEntry &entry, int minimum, int dx, int dy)
{
    QList<int> numbers = geometryNumbers(settings.getValue(entry), minimum, 0);
    numbers[0] += dx;
    numbers[1] += dy;
    settings.setValue(joinInts(numbers, QStringLiteral(",")), entry);
}

}   // namespace

lomGraph *openGraph(int type, lomSettings *settings, LomBuf *table,
                    lomArtDbModel *speciesModel, QWidget *parent, bool modal)
{
    // Out of memory, the window fails before its first widget (and before the stored place
    // moves), not inside one.
    requireRoom();
    if (type != GraphLegend) {
        static const int ShiftX[8] = {0, -20, 20, 0, -20, -20, 20, 20};
        static const int ShiftY[8] = {-20, 0, 0, 20, -20, 20, -20, 20};
        const quint32 drawn = QRandomGenerator64::global()->generate();
        const int d = int(drawn >> 29);
        shiftStoredPlace(*settings, settings->graphMainGeoSetting, 6, ShiftX[d], ShiftY[d]);
        shiftStoredPlace(*settings, settings->graphSepGeoSetting, 2, ShiftX[d], ShiftY[d]);
    }
    auto *window = new lomGraph(type, settings, table, speciesModel, parent);
    // Closed, a graph window is never shown again: it goes, and what it holds (its scene, its
    // legend window, the platform's picture of it) with it. A hidden one would keep all that
    // until the main window goes, some megabytes a plot of a large table. A modal run is given
    // back by the caller of the run, after it (execOrDrop).
    if (type != GraphLegend && !modal)
        window->setAttribute(Qt::WA_DeleteOnClose);
    const QPoint global = window->mapToGlobal(QPoint(0, 0));
    QPoint place = window->pos();
    if (global.x() < 20)
        place.rx() += 40;
    if (global.y() < 20)
        place.ry() += 40;
    if (place != window->pos())
        window->move(place);
    runWindow(window, modal ? WindowRun::Modal : WindowRun::Shown, QStringLiteral("lomGraph"));
    return window;
}
