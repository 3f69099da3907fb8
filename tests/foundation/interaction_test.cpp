// The interaction seam: scripted answers reach callers, and what was shown is recorded.
#include "messages.h"
#include "scriptedseam.h"

namespace {

// Fills in a three-button question and sends it through interaction(), so the tests take a
// caller's route to whichever object is installed at that moment. The result is the code of one
// button as an int, which is why the tests compare it with int(AnswerNo) or int(AnswerCancel).
int askYesNoCancel(const QString &text)
{
    MessageBoxRequest request;
    request.text = text;
    request.buttons = AnswerYes | AnswerNo | AnswerCancel;
    request.defaultButton = AnswerYes;
    // The unexpected-question test expects this same button back when nothing was scripted.
    request.escapeButton = AnswerCancel;
    return interaction().messageBox(request);
}

}   // namespace

TEST(InteractionSeam, ScriptedAnswersReachCallersInOrder)
{
    ScriptedSeam seam;
    // The answers are queued in the order of the calls below: first the button, then the text,
    // then the file.
    seam.answerButton(AnswerNo);
    seam.answerText(QStringLiteral("42"), true);
    seam.answerFile(QStringLiteral("/tmp/a.tab"));

    EXPECT_EQ(askYesNoCancel(QStringLiteral("Speichern?")), int(AnswerNo));
    // The variable goes in and out: its "5" is offered as the start value and recorded as the
    // detail of the second entry, then "42" replaces it.
    QString text = QStringLiteral("5");
    TextInputRequest input;
    input.label = QStringLiteral("Anzahl");
    EXPECT_TRUE(interaction().inputText(input, text));
    EXPECT_EQ(text, QStringLiteral("42"));
    FileDialogRequest files;
    files.caption = QStringLiteral("Öffnen");
    EXPECT_EQ(interaction().chooseFiles(files), QStringList{QStringLiteral("/tmp/a.tab")});

    // ASSERT rather than EXPECT, because the indexing below needs the entries to exist.
    ASSERT_EQ(seam.shown.size(), 3);
    EXPECT_EQ(seam.shown[0].kind, QStringLiteral("question"));
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Speichern?"));
    EXPECT_EQ(seam.shown[1].detail, QStringLiteral("5"));
}

TEST(InteractionSeam, PlainMessagesNeedNoAnswer)
{
    ScriptedSeam seam;
    MessageBoxRequest request;
    request.title = QStringLiteral("Hinweis");
    request.text = QStringLiteral("Fertig.");
    // A request without its own buttons gets AnswerOk with nothing scripted, and its text is still
    // recorded.
    EXPECT_EQ(interaction().messageBox(request), int(AnswerOk));
    EXPECT_EQ(seam.shownTexts(), QStringList{QStringLiteral("Fertig.")});
}

TEST(InteractionSeam, UnexpectedQuestionIsReportedAndCancels)
{
    // The plain ScriptedInteraction has to be installed and removed by hand here.
    ScriptedInteraction seam;
    QStringList reports;
    seam.onUnexpected = [&](const QString &what) { reports << what; };
    setInteraction(&seam);
    EXPECT_EQ(askYesNoCancel(QStringLiteral("Überschreiben?")), int(AnswerCancel));
    // The removal comes before seam goes out of scope, or interaction() would be left with a
    // pointer to a dead object. It also precedes the ASSERT, which leaves the test on failure.
    setInteraction(nullptr);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("Überschreiben?")));
}

TEST(InteractionSeam, BusyCursorNestsAndModifiersAreScripted)
{
    ScriptedSeam seam;
    seam.modifiers = Qt::ShiftModifier;
    {
        // Two nested cursors give depth 2. Their destructors bring the depth back to 0, while
        // busyCount keeps the total of 2.
        BusyCursor outer;
        BusyCursor inner;
        EXPECT_EQ(seam.busyDepth, 2);
    }
    EXPECT_EQ(seam.busyDepth, 0);
    EXPECT_EQ(seam.busyCount, 2);
    EXPECT_EQ(interaction().keyboardModifiers(), Qt::ShiftModifier);
}

TEST(InteractionSeam, ChoicesAreAnsweredWithResults)
{
    ScriptedSeam seam;
    ChoiceRequest request;
    request.descriptor = QStringLiteral("Wahl;$---Radio;;a;b");
    const QStringList items{QStringLiteral("x"), QStringLiteral("y")};
    // The request holds just the address of the list, so items must live until the last choose()
    // call.
    request.itemLists[0] = &items;

    ChoiceResult ok;
    ok.resultFlag = 0;
    ok.radioIndex = 1;
    seam.answerChoice(ok);
    QStringList seen;
    // An answer can also be a function. It runs when the question is asked and sees the request,
    // so it can copy out the list offered.
    seam.answerChoice([&seen](const ChoiceRequest &asked) {
        seen = *asked.itemLists[0];
        return ChoiceResult();   // cancelled
    });
    const ChoiceResult first = interaction().choose(request);
    EXPECT_EQ(first.resultFlag, 0);
    EXPECT_EQ(first.radioIndex, 1);
    // A default ChoiceResult carries flag 1, the cancelled case, against 0 in the first answer.
    EXPECT_EQ(interaction().choose(request).resultFlag, 1);
    EXPECT_EQ(seen, items);
    ASSERT_EQ(seam.shown.size(), 2);
    EXPECT_EQ(seam.shown[0].kind, QStringLiteral("choice"));
    EXPECT_EQ(seam.shown[0].text, request.descriptor);

    // Without a descriptor nothing is asked and the answer is Cancel.
    EXPECT_EQ(interaction().choose(ChoiceRequest()).resultFlag, 1);
    EXPECT_EQ(seam.shown.size(), 2);
}

TEST(InteractionSeam, ChoiceMeetingADialogHandlerWithoutDialogsIsReported)
{
    ScriptedInteraction seam;
    QStringList reports;
    seam.onUnexpected = [&](const QString &what) { reports << what; };
    setInteraction(&seam);
    // The queued answer is of the dialog kind, but choose() is called. The mismatch is reported,
    // the choice counts as cancelled, and the answer is used up, so none is pending at the end.
    seam.answerDialog(1);   // accepted
    ChoiceRequest request;
    request.descriptor = QStringLiteral("Wahl;$---Check;;a");
    EXPECT_EQ(interaction().choose(request).resultFlag, 1);
    setInteraction(nullptr);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(request.descriptor));
    EXPECT_EQ(seam.pendingAnswers(), 0);
}

TEST(InteractionSeamDeathTest, NobodyToAskKeepsTheCursorButStopsAtAQuestion)
{
    {
        BusyCursor busy;
        // With nothing installed, the busy state is still tracked and ends with the cursor's
        // block.
        EXPECT_TRUE(interaction().isBusy());
    }
    EXPECT_FALSE(interaction().isBusy());
    EXPECT_EQ(interaction().keyboardModifiers(), Qt::NoModifier);
    MessageBoxRequest request;
    request.text = QStringLiteral("Speichern?");
    // The statement runs in a child process, whose error output is matched as a regular
    // expression, hence the escaped question mark.
    EXPECT_DEATH(interaction().messageBox(request), "No interaction installed to answer the message box \"Speichern\\?\"");
}
