// The real side of the seam as the user meets it: message boxes and the progress window.
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "interaction.h"
#include "messages.h"
#include "realinteraction.h"

namespace {

// Presses `key` in the modal box that the real seam shows next, once it is up; `title`
// (when given) receives the box's window title.
// `whileUp` (when given) runs while the box is up, just before the key.
void pressInNextModal(int key, QString *title = nullptr, std::function<void()> whileUp = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, key, title, whileUp]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        if (title)
            *title = modal->windowTitle();
        if (whileUp)
            whileUp();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(modal, &press);
    });
    timer->start();
}

// Counts the paint events of a widget.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget &widget) { widget.installEventFilter(this); }
    int paints = 0;
    bool onlyWithoutModal = false;   // count only paints while no modal window is up

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !(onlyWithoutModal && QApplication::activeModalWidget()))
            ++paints;
        return false;
    }
};

// A window on screen and painted; the paints after that are counted.
struct ShownWindow {
    QWidget window;
    PaintCount count{window};
    ShownWindow()
    {
        window.resize(200, 100);
        window.show();
        QApplication::processEvents();
        count.paints = 0;
    }
};

// The shape of the cursor the application shows over every window; ArrowCursor when none is set.
Qt::CursorShape shownCursor()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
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

// A short message's box is wide enough for its whole title beside the title bar's icon and
// buttons (three of them, each about as wide as a line of the title is high), so that the
// window manager need not cut it; a long title makes the box wider.
TEST(Messages, RealMessageBoxIsWideEnoughForItsTitle)
{
    RealInteraction real;
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    for (const QString &title : {QStringLiteral("ungültiger Eintrag"), QStringLiteral("LOMARIX"),
                                 QStringLiteral("Ähnlichkeiten zwischen Zeilen oder Spalten der Tabelle")}) {
        int width = 0;
        QWidget *box = nullptr;
        pressInNextModal(Qt::Key_Return, nullptr, [&] {
            box = QApplication::activeModalWidget();
            width = box->width();
        });
        showMessage(QStringLiteral("Kein Wert."), title);
        ASSERT_NE(box, nullptr) << title.toStdString();
        EXPECT_GE(width, metrics.horizontalAdvance(title) + 4 * metrics.height()) << title.toStdString();
    }
}

// The wait cursor comes on once however deep the waits nest, and the screen it stands over is
// brought up to date first: what waited to be painted (a window a closed dialog uncovered, a
// refreshed pane) is painted before the work begins, not after it.
TEST(Messages, WaitCursorShowsOnceAndPaintsWhatWaitsFirst)
{
    RealInteraction real;
    ShownWindow shown;
    shown.window.update();
    {
        const BusyCursor outer;
        EXPECT_GE(shown.count.paints, 1);   // before the work inside begins
        EXPECT_EQ(shownCursor(), Qt::WaitCursor);
        {
            const BusyCursor inner;
            EXPECT_TRUE(interaction().isBusy());
        }
        EXPECT_EQ(shownCursor(), Qt::WaitCursor);
        EXPECT_TRUE(interaction().isBusy());
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(interaction().isBusy());
}

// A question asked in the middle of the work shows the normal cursor, and when it closes,
// the windows it stood over are painted again before the work goes on under the wait cursor,
// without waiting for the window system to tell them.
TEST(Messages, QuestionDuringWorkGetsTheNormalCursorAndIsNotLeftOnScreen)
{
    RealInteraction real;
    ShownWindow shown;
    const BusyCursor busy;
    Qt::CursorShape whileAsked = Qt::WaitCursor;
    pressInNextModal(Qt::Key_Return, nullptr, [&] { whileAsked = shownCursor(); });
    shown.count.onlyWithoutModal = true;
    EXPECT_EQ(askQuestion(QStringLiteral("Weiter?"), QString()), AnswerYes);
    EXPECT_EQ(whileAsked, Qt::ArrowCursor);
    EXPECT_GT(shown.count.paints, 0);   // painted after the box closed, before the caller went on
    EXPECT_EQ(shownCursor(), Qt::WaitCursor);
}
