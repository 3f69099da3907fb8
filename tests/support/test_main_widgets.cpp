// Entry of the test executables with widgets: a headless application with the C number locale.
#include <clocale>

#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Qt's pool threads (image scaling and conversion) end here, not while the leak check
    // at exit stops every thread to read its stack.
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
