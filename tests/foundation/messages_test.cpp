// Message boxes, questions and small input dialogs as the user meets them.
#include "messages.h"
#include "scriptedseam.h"

// Checks message boxes, questions and input dialogs without a user: a ScriptedSeam supplies the
// answers and records in shown what was put up. A test that needs an answer must queue it on the
// seam before making the call, then compares the returned result with the recorded kind, text,
// detail and buttons. Each test builds its own seam, so shown[0] is the first box of that test or
// case.
TEST(Messages, QuestionAnswersAreTheStandardButtonCodes)
{
    // The numbers are written out because they equal Qt's QMessageBox codes: Yes is 0x4000, No
    // 0x10000, Cancel 0x400000.
    EXPECT_EQ(AnswerYes, 16384);
    EXPECT_EQ(AnswerNo, 65536);
    EXPECT_EQ(AnswerCancel, 4194304);
    ScriptedSeam seam;
    for (int answer : {int(AnswerYes), int(AnswerNo), int(AnswerCancel)}) {
        seam.answerButton(answer);
        EXPECT_EQ(askQuestion(QStringLiteral("a.tab existiert bereits"),
                              QStringLiteral("Überschreiben?")),
                  answer);
    }
    // ASSERT, not EXPECT: the indexing below needs the entries to exist.
    ASSERT_EQ(seam.shown.size(), 3);
    EXPECT_EQ(seam.shown[0].kind, QStringLiteral("question"));
    EXPECT_EQ(seam.shown[0].detail, QStringLiteral("Überschreiben?"));
    // Each code is a single bit, so the three offered buttons combine to 4276224.
    EXPECT_EQ(seam.shown[0].buttons,
              int(AnswerYes | AnswerNo | AnswerCancel));
}

TEST(Messages, MessagesShowTheirTextAndTitle)
{
    ScriptedSeam seam;
    showMessage(QStringLiteral("Keine Kopfzeilen markiert."), QStringLiteral("Hinweis"));
    notImplemented(QStringLiteral("Export"));
    ASSERT_EQ(seam.shown.size(), 2);
    EXPECT_EQ(seam.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(seam.shown[0].title, QStringLiteral("Hinweis"));
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Keine Kopfzeilen markiert."));
    EXPECT_EQ(seam.shown[1].text, QStringLiteral("Noch nicht implementiert: Export"));
    EXPECT_TRUE(seam.shown[1].title.isEmpty());
}

TEST(Messages, AskTextKeepsTheEditedTextAlsoWhenCancelled)
{
    ScriptedSeam seam;
    seam.answerText(QStringLiteral("geändert"), false);
    QString text = QStringLiteral("alt");
    EXPECT_FALSE(askText(text, QStringLiteral("Name")));
    EXPECT_EQ(text, QStringLiteral("geändert"));
    EXPECT_EQ(seam.shown[0].detail, QStringLiteral("alt"));   // the preset
}

TEST(Messages, AskIntReadsTheAnswerOnlyWhenAccepted)
{
    struct Case {
        const char *typed;
        bool accept;
        bool result;
        int value;
        bool ok;
    };
    // The result tells only whether the dialog was accepted: "abc" returns true, yet sets the
    // value to 0 and ok to false.
    const Case cases[] = {
        {"12", true, true, 12, true},
        {"abc", true, true, 0, false},
        {"99999999999", true, true, 0, false},   // beyond 32 bits
        {"12", false, false, 5, true},           // cancelled: value and flag unchanged
    };
    for (const Case &c : cases) {
        ScriptedSeam seam;
        seam.answerText(QString::fromUtf8(c.typed), c.accept);
        int value = 5;
        // Starts as true so that a failed conversion shows, and a cancelled dialog can be seen to
        // leave it alone.
        bool ok = true;
        EXPECT_EQ(askInt(value, QStringLiteral("Anzahl"), &ok), c.result) << c.typed;
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_EQ(ok, c.ok) << c.typed;
        EXPECT_EQ(seam.shown[0].detail, QStringLiteral("5"));
    }
}

TEST(Messages, AskIntPairReplacesOnlyTheNumbersTyped)
{
    struct Case {
        const char *typed;
        int first;
        int second;
    };
    // Each number falls back to its preset on its own: "x 8" keeps 3 and takes 8. With two blanks
    // in "7  8" the second number is not picked up, so 4 stays.
    const Case cases[] = {
        {"7 8", 7, 8},
        {"7 x", 7, 4},
        {"9", 9, 4},
        {"7  8", 7, 4},
        {"x 8", 3, 8},
        {"", 3, 4},
    };
    for (const Case &c : cases) {
        ScriptedSeam seam;
        seam.answerText(QString::fromUtf8(c.typed));
        QPair<int, int> pair(3, 4);
        EXPECT_TRUE(askIntPair(pair, QStringLiteral("Zeilen")));
        EXPECT_EQ(pair.first, c.first) << c.typed;
        EXPECT_EQ(pair.second, c.second) << c.typed;
        EXPECT_EQ(seam.shown[0].detail, QStringLiteral("3 4"));
    }
    // Cancelling discards even a well-formed pair, unlike askText, which hands back the edited
    // text.
    ScriptedSeam seam;
    seam.answerText(QStringLiteral("1 2"), false);
    QPair<int, int> pair(3, 4);
    EXPECT_FALSE(askIntPair(pair, QStringLiteral("Zeilen")));
    EXPECT_EQ(pair, qMakePair(3, 4));
}
