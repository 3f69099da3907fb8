// The real side of the seam as the user meets it: message boxes and the progress window.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "messages.h"
#include "realinteraction.h"

namespace {

// Presses `key` in the modal box that the real seam shows next, once it is up.
void pressInNextModal(int key)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, key]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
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
