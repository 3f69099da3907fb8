// Event filter of the table panes and their heads: passes navigation keys on to the main window.
#pragma once

#include <QObject>

class LomFilter : public QObject {
    Q_OBJECT
public:
    explicit LomFilter(QObject *parent = nullptr);

    // Reports a key press of a navigation key by sigHandleKey; lets every event go on.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void sigResize();
    void sigScrollWheel(int code);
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
