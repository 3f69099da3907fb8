// The graph window: one plot of the open table beside the main window, rebuilt from the
// table and the graph settings whenever anything changes.
#pragma once

#include "axisticks.h"
#include "graphlayer.h"
#include "graphsettings.h"
#include "plotsymbolpixmap.h"

#include <QBitArray>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

class LomBuf;
class lomArtDbModel;
class lomChoice;
class lomSettings;
struct SettingsEntry;
class QAction;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QMainWindow;
class QPixmap;

// The kind of graph window, fixed at creation.
enum GraphType {
    GraphScatter = 1,
    GraphLine = 2,
    GraphBiplot = 3,
    GraphMatrix = 4,
    GraphLegend = 6   // the separate legend window of another graph window
};

class lomGraph : public QDialog {
    Q_OBJECT
public:
    // Builds the window, its menus and toolbar, takes its geometry from the settings and
    // draws the plot. table and speciesModel are null in a legend window; none is owned.
    lomGraph(int type, lomSettings *settings, LomBuf *table, lomArtDbModel *speciesModel,
             QWidget *parent);
    // Hides the window and lets go of its gestures first, where a failure is caught
    // (readyForDeletion); a window released as it closed (releaseWindowParts) asks for nothing.
    ~lomGraph() override;

    int graphType;
    lomSettings *settings;
    LomBuf *table;
    lomArtDbModel *speciesModel;
    GraphLayer varLayer;
    GraphLayer speciesLayer;
    GraphLayer factorLayer;
    AxisTicks xTicks;
    AxisTicks yTicks;
    // Separate legends, only used legend entries, equal scales, draw variables, species,
    // factors.
    std::array<bool, 6> layoutFlags{{false, false, false, true, true, true}};
    int xTickCount = 0;
    int yTickCount = 0;
    QString axisFont = QStringLiteral("Calibri,14,-1,5,50,0,0,0,0,0");
    QString xTitle;
    QString yTitle;
    double yTitleRotation = -90.0;
    SceneMapping mapping;   // sceneWidth ... scaleY of the current drawing

    QMainWindow *innerWindow = nullptr;
    QGraphicsView *view = nullptr;
    QGraphicsScene *scene = nullptr;   // owned; replaced by every rebuild
    QLabel *hoverLabel = nullptr;
    lomGraph *legendWindow = nullptr;
    QList<QAction *> actions;           // the 22 actions in creation order
    QSize drawnViewSize;                // the view size the current drawing was made for
    SymbolPixmapCache symbolPictures;   // pictures of the symbols drawn, by look

    // ---- Window (lomgraph.cpp) ----
    void createActions();
    void applyStoredGeometry();
    void storeGeometry();
    // Moves the separate legend window beside this graph window when it would cover part
    // of it: to the right when it fits on the screen, else to the left.
    void placeLegendWindow();

    // ---- Scene (lomgraph_scene.cpp) ----
    // Throws the scene away and collects and draws the plot again; keepLegendWindow leaves
    // a separate legend window as it is.
    void rebuild(bool keepLegendWindow);
    void redraw(bool keepLegendWindow);
    // The room the drawing of the collected layers takes while it is made: its items, by the
    // number of points, labels and legend entries, and a legend window when one is opened.
    std::size_t drawingRoomBytes(bool keepLegendWindow) const;
    void fitScales(double x0, double y0, double width, double height);
    QPoint toScene(double x, double y) const { return mapping.toScene(x, y); }
    QPointF toWorld(const QPointF &scenePoint) const { return mapping.toWorld(scenePoint); }
    // A symbol picture centred on (x, y) (data values with inWorld, else scene pixels),
    // with a text label above it in the symbol's colour when a symbol is given.
    void addSymbolItem(QGraphicsScene *target, double x, double y, const QPixmap &pixmap,
                       const PlotSymbol *symbol, const QString &text, bool inWorld);
    void addLineItem(double x1, double y1, double x2, double y2, const QColor &colour,
                     int penWidth, bool inWorld);
    void drawMatrixPlot(const GraphLayer &layer);
    QBitArray modeMask(const SettingsEntry &entry) const;

    // ---- Data (lomgraph_layers.cpp) ----
    void collectVariableRows();
    void fillVariableValues();
    void dropIncompletePoints();
    void collectSpecies();
    void collectFactors();
    void computeRanges(GraphLayer &layer);
    // Fills the matrix plot's layer; the number of covers that did not fit the cover code.
    int collectMatrixData();

    // ---- Axes (lomgraph_axes.cpp) ----
    void setUpAxes();
    void drawAxes();
    void drawTick(int index, bool xAxis, QPair<int, int> xOffset, QPair<int, int> yOffset);

    // ---- Points (lomgraph_points.cpp) ----
    void prepareLayout();
    void buildSymbolTable(GraphLayer &layer, const SettingsEntry &symbolEntry,
                          const SettingsEntry &modeEntry);
    int symbolIndex(const GraphLayer &layer, int a, int b, int series) const;
    void drawLayer(GraphLayer &layer);
    // The size of a point's symbol scaled by its first numeric attribute (the set size
    // when all values are equal).
    int attributeSize(const GraphLayer &layer, double value, int setSize) const;

    // ---- Legends (lomgraph_legends.cpp) ----
    // The legend blocks of layer 'v', 's' or 'f' (any other letter: 'v') from height start
    // on; returns the height reached.
    int drawLegend(QChar layer, QGraphicsScene *target, int start);
    // One block each from height y at column x; each returns the height after its last
    // entry (y + 20 with only the title, y when the block is left out).
    int drawSeriesLegend(QChar layer, int x, int y, QGraphicsScene *target);
    int drawCategoryLegend(QChar layer, int row, int x, int y, QGraphicsScene *target);
    int drawSizeLegend(QChar layer, int x, int y, QGraphicsScene *target);
    // One entry of a block: the symbol at column x and its text beside it, from height y;
    // returns the height of the next entry.
    int drawLegendEntry(const PlotSymbol &symbol, const QString &text, int x, int y,
                        QGraphicsScene *target);
    // Whether the legend lists symbol k of the layer (with only used symbols listed, an
    // unused one is left out).
    bool legendListsSymbol(const GraphLayer &data, int k) const;

    // ---- Settings commands (lomgraph_settings.cpp) ----
    // The descriptors of the settings dialogs.
    static QString axesDescriptor();
    static QString layoutDescriptor(const QString &laySettings);
    static QString layerDescriptor(LayerLetter layer);
    static QString vectorsDescriptor();
    static QString mapDescriptor();
    // The layer dialog of 'V', 'S' or 'F': on OK the layer's six settings are stored and
    // the plot rebuilt.
    void editLayerSettings(LayerLetter layer);

public slots:
    void hoverCoord(QPointF scenePoint);
    // ---- Files and pictures (lomgraph_export.cpp) ----
    void on_actGraphKopieren();
    void on_actGraphSpeichern();
    void on_actLayEinlesen();
    void on_actLaySpeichern();
    // ---- Settings commands (lomgraph_settings.cpp) ----
    void on_actGraphEdit();
    void on_actSetLayout();
    void on_actSetAxes();
    void on_actSetVars();
    void on_actSetSpecies();
    void on_actSetFactors();
    void on_actSetVectors();
    void on_actSetMap();
    void on_actResetAll();
    // Escape ends the window as a dialog (a close without its close event): the separate
    // legend window goes with it, as at a close.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Closes the separate legend window, if there is one, and forgets it.
    void dropLegendWindow();
    // Stores the geometry and draws again when the view's size differs from the drawing's.
    void followViewSize();
    const SettingsEntry &symbolEntryOf(const GraphLayer &layer) const;
    const SettingsEntry &modeEntryOf(const GraphLayer &layer) const;
    GraphLayer &layerOf(QChar letter);
    // Runs a settings dialog on the value map (none: nullptr); after OK hands the closed
    // dialog to `apply` and rebuilds the plot. True after OK.
    bool runSettingsDialog(const QString &descriptor, const GraphValueMap *map,
                           const std::function<void(const lomChoice &)> &apply);
    bool building = false;
    // Says why marked rows leave the graph empty for want of numbers (no numeric row among
    // them, or which of them hold no number), once for the same reason: a drawing anew for a
    // new size says nothing more.
    // `dropped`: relevés there were, and none of them kept a number in every chosen row.
    void tellRowsWithoutNumbers(const QString &why, bool dropped);
    QString toldWithoutNumbers;
    // The matrix plot tells the covers that do not fit the cover code once for the same count:
    // a drawing anew for a new size says nothing more.
    void tellInvalidCovers(int count);
    int toldInvalidCovers = 0;
    // A legend window moved beside its graph window: where it was put (frame position),
    // so that only a move of the user's own replaces the stored place.
    std::optional<QPoint> placedBeside;
};

// Opens a graph window 20 pixels off the last one's stored place (in one of eight random
// directions, stored back into the settings), shown beside its parent or run modally. A
// window shown beside its parent deletes itself once closed (with its legend window): a graph
// is never shown again, a new graph command opens a new window.
lomGraph *openGraph(int type, lomSettings *settings, LomBuf *table,
                    lomArtDbModel *speciesModel, QWidget *parent, bool modal);
