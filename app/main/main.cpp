// Program entry: the application object, the C number locale and the main window.
#include <clocale>

#include <QApplication>

#include "lomed.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // QApplication takes the C library's locale from the environment; numbers in
    // files and texts are always read and written with a point.
    std::setlocale(LC_NUMERIC, "C");
    Lomed window;
    window.show();
    return app.exec();
}
