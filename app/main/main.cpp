// Program entry: the application object, the C number locale and the main window.
#include <clocale>

#include <QApplication>
#include <QIcon>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // QApplication takes the C library's locale from the environment; numbers in
    // files and texts are always read and written with a point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Lomarix"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lomarix.svg")));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Lomarix"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
