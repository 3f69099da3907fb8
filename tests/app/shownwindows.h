// The top-level windows on screen now, for tests that check what a command left shown.
#pragma once

#include <QApplication>
#include <QWidget>
#include <QWidgetList>

// The top-level widgets shown now.
inline QWidgetList shownWindows()
{
    QWidgetList shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            shown << widget;
    return shown;
}
