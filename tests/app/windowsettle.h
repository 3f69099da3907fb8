// Waiting until the main window is on screen and laid out, for tests that read its panes' sizes.
#pragma once

#include <QApplication>
#include <QList>
#include <QSize>
#include <QTableWidget>
#include <QWindow>

#include "lomed.h"

// Returns once the window is exposed and laid out: every pending layout request and delayed
// item layout has run and the window and its panes keep their sizes through one more round
// of events, however long a loaded machine takes to deliver them. False when that never
// happened.
inline bool settleWindowLayout(Lomed &window)
{
    const auto sizes = [&window] {
        QList<QSize> all{window.size()};
        for (int area = 1; area <= 4; ++area)
            all << window.pane(area)->viewport()->size();
        return all;
    };
    const auto exposed = [&window] { return window.windowHandle() && window.windowHandle()->isExposed(); };
    QList<QSize> before;
    for (int round = 0; round < 100000; ++round) {
        before = sizes();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        for (int area = 1; area <= 4; ++area)
            window.pane(area)->doItemsLayout();
        if (exposed() && before == sizes())
            return true;
    }
    return false;
}
