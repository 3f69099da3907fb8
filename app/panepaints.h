// The paints of the main window's four panes, watched for the report of the first paint and its benchmark.
#pragma once

#include <QList>
#include <QObject>

#include <functional>

class Lomed;
class QWidget;

// Notes from its making on when each of the window's four panes (header heads and data,
// species heads and data) paints. The window must outlive it.
class PanePaints : public QObject {
public:
    explicit PanePaints(Lomed &window, QObject *parent = nullptr);
    // Forgets the paints seen so far: allPainted() waits for four new ones.
    void reset();
    // Whether each pane has painted since the making or the last reset().
    bool allPainted() const;
    // Called once when the last of the four panes has painted, after each reset() again.
    std::function<void()> onAllPainted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> viewports;
    QList<bool> painted;
    bool told = false;
};
