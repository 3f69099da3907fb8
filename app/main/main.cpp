// Program entry: the heap, the application object, the C number locale, the interaction with
// the user and the main window.
#include <clocale>

#include <QApplication>

#include "firstpaint.h"
#include "freedmemory.h"
#include "lomed.h"
#include "programinteraction.h"

int main(int argc, char *argv[])
{
    // Results and tables touch much fresh memory: the heap keeps it and backs it with large pages.
    setUpHeap();
    QApplication app(argc, argv);
    // QApplication takes the C library's locale from the environment; numbers in
    // files and texts are always read and written with a point.
    std::setlocale(LC_NUMERIC, "C");
    // Every question of the program goes to the user through this.
    ProgramInteraction userInteraction;
    setInteraction(&userInteraction);
    // The window comes up on an empty table; a table named on the command line is read once
    // the window is on screen.
    const QStringList arguments = QCoreApplication::arguments();
    const QStringList programOnly{arguments.value(0)};
    Lomed window(nullptr, QString(), &programOnly);
    if (arguments.size() > 1)
        window.showAndOpen(arguments.at(1));
    else
        window.show();
    // A benchmark's start: the time to the panes' first paint, then the end.
    if (firstPaintReportWanted())
        reportFirstPaint(window);
    return app.exec();
}
