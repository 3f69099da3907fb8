// Event filter of the table panes and their heads: passes navigation keys on to the main window.
#pragma once

#include <QObject>

// The cursor moves of the grid keys (Lomed::moveByKey); a wheel step is one of the first four.
enum MoveCode : int {
    MoveLeft = 1,
    MoveRight = 2,
    MoveUp = 3,
    MoveDown = 4,
    MoveHome = 5,
    MoveEnd = 6,
    MovePageUp = 9,
    MovePageDown = 10,
    MoveTab = 11,
    MoveBacktab = 12
};

class LomFilter : public QObject {
    Q_OBJECT
public:
    explicit LomFilter(QObject *parent = nullptr);

    // Turns head presses and releases, wheel steps, Ctrl+V/A/B and the grid keys into
    // signals; consumes wheel events and the keys it reports.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void sigResize();
    void sigScrollWheel(int code);   // a MoveCode
    void sigHandleKey(int key);
    void sigHandlePaste(bool fromMenu);
    void sigHandleSelAllRows();
    void sigHandleSelAllCols();
    void sigHandleUndo();
};

// The seven program-wide filters of the panes, their viewports and header viewports: built
// without parent before the program's entry runs, living until it has returned.
extern LomFilter keyFilter;
extern LomFilter colWidthFilter;
extern LomFilter rowHeightFilter;
extern LomFilter wheelFilter1;
extern LomFilter wheelFilter2;
extern LomFilter wheelFilter3;
extern LomFilter wheelFilter4;

// Program-wide input flags: a mouse button went down on a watched object; the last grid
// key that reached a filter was an auto-repeat; something was typed into a cell editor
// since the last commit.
extern bool headPressed;
extern bool keyAutoRepeat;
extern bool editorTyped;

// Whether the key is one of the grid keys the filters and the delegates report.
bool isGridKey(int key);
// Whether the keyboard modifiers held are Ctrl alone.
bool exactlyCtrl();
