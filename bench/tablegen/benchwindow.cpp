// The main window on a table file, shown and painted, as a user has it after opening the table.
#include "benchwindow.h"

#include "lomed.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QTableWidget>

std::unique_ptr<Lomed> windowOnTable(const QString &path, const QString &coverCode)
{
    const QStringList arguments{QStringLiteral("lomarix"), path};
    auto window = std::make_unique<Lomed>(nullptr, QString(), &arguments);
    window->saveSettingsOnClose = false;
    window->settings.setDeckSetting(coverCode);
    window->resize(1366, 768);
    window->show();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Every pane painted once, as on the screen.
    for (const int area : {KopfHeadArea, KopfDataArea, ArtHeadArea, ArtDataArea})
        if (QTableWidget *pane = window->pane(area))
            pane->viewport()->grab();
    window->grab();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return window;
}
