// The real side of the seam as the user meets it: message boxes and the progress window.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "messages.h"
#include "realinteraction.h"

namespace {

// Presses `key` in the modal box that the real seam shows next, once it is up; `title`
// (when given) receives the box's window title.
void pressInNextModal(int key, QString *title = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, key, title]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        if (title)
            *title = modal->windowTitle();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(modal, &press);
    });
    timer->start();
}

}   // namespace

TEST(Messages, RealQuestionBoxTakesEnterAsYesAndEscapeAsCancel)
{
    RealInteraction real;
    pressInNextModal(Qt::Key_Return);
    EXPECT_EQ(askQuestion(QStringLiteral("Weiter?"), QString()), AnswerYes);
    pressInNextModal(Qt::Key_Escape);
    EXPECT_EQ(askQuestion(QStringLiteral("Weiter?"), QString()), AnswerCancel);
}

// A message without a title of its own is titled with the program's name, not the
// executable's.
TEST(Messages, RealMessageBoxWithoutTitleNamesTheProgram)
{
    RealInteraction real;
    QString title;
    pressInNextModal(Qt::Key_Return, &title);
    showMessage(QStringLiteral("Fertig."), QString());
    EXPECT_EQ(title, QStringLiteral("LOMARIX"));
    pressInNextModal(Qt::Key_Return, &title);
    showMessage(QStringLiteral("Fertig."), QStringLiteral("Hilfe"));
    EXPECT_EQ(title, QStringLiteral("Hilfe"));
}
