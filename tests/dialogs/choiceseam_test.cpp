// A choice asked through the seam opens the real choice dialog, which a test answers.
#include "lomchoice.h"
#include "scriptedseam.h"

TEST(ChoiceSeam, DialogHandlerAnswersTheRealChoiceDialog)
{
    ScriptedSeam seam;
    seam.answerDialog([](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        choice.checkRadio(1);
        choice.onOkButtonClicked();
        return choice.result();
    });
    ChoiceRequest request;
    request.descriptor = QStringLiteral("Form;$---Radio;;alt;neu");
    const ChoiceResult answers = interaction().choose(request);
    EXPECT_EQ(answers.resultFlag, 0);
    EXPECT_EQ(answers.radioIndex, 1);
    ASSERT_EQ(seam.shown.size(), 1);
    EXPECT_EQ(seam.shown[0].kind, QStringLiteral("dialog"));
    EXPECT_EQ(seam.shown[0].title, QStringLiteral("Form"));

    // A ChoiceResult answers it without a dialog.
    ChoiceResult scripted;
    scripted.resultFlag = 0;
    scripted.radioIndex = 0;
    seam.answerChoice(scripted);
    EXPECT_EQ(interaction().choose(request).radioIndex, 0);
    EXPECT_EQ(seam.shown.last().kind, QStringLiteral("choice"));
}
