// Program entry: the heap, the application object, the C number locale, the interaction with
// the user and the main window.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "firstpaint.h"
#include "freedmemory.h"
#include "lomapplication.h"
#include "lomed.h"
#include "programinteraction.h"

int main(int argc, char *argv[])
{
    // What the process took before its own code: its loading and the libraries' set-up.
    noteStartStage("main");
    // Results and tables touch much fresh memory: the heap keeps it and backs it with large pages.
    setUpHeap();
    LomApplication app(argc, argv);
    noteStartStage("application");
    // QApplication takes the C library's locale from the environment; numbers in
    // files and texts are always read and written with a point.
    std::setlocale(LC_NUMERIC, "C");
    // Every question of the program goes to the user through this.
    ProgramInteraction userInteraction;
    setInteraction(&userInteraction);
    // The window comes up on an empty table; a table named on the command line is read once
    // the window is on screen. Memory that runs out before then ends the program with a
    // message and a failure code.
    const QStringList arguments = QCoreApplication::arguments();
    Lomed *window = nullptr;
    try {
        QStringList programOnly;
        programOnly.append(arguments.value(0));
        window = new Lomed(nullptr, QString(), &programOnly);
    } catch (...) {
        tellFailedStart(std::current_exception());
        return EXIT_FAILURE;
    }
    noteStartStage("window");
    if (!window->showAndOpen(arguments.value(1))) {
        // The window may be half shown: taking it down would take memory again, and a
        // failure there could not be caught. The program ends where it stands.
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
    noteStartStage("opened");
    // A benchmark's start: the time to the panes' first paint, then the end.
    if (firstPaintReportWanted())
        reportFirstPaint(*window);
    const int code = app.exec();
    delete window;
    return code;
}
