// The scripted seam of the widget tests works on real dialogs.
#include <QDialog>
#include <QLineEdit>

#include "scriptedseam.h"

TEST(InteractionSeam, DialogHandlerWorksOnTheRealDialog)
{
    ScriptedSeam seam;
    QDialog dialog;
    // The parent makes the edit findable by findChild below, which would otherwise return null.
    auto *edit = new QLineEdit(&dialog);
    seam.answerDialog([](QDialog &d) {
        d.findChild<QLineEdit *>()->setText(QStringLiteral("Carex"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(interaction().execDialog(dialog, QStringLiteral("probe")), int(QDialog::Accepted));
    EXPECT_EQ(edit->text(), QStringLiteral("Carex"));
    // The handler only returns the code and never calls accept(), so the seam must have stored it
    // in the dialog.
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}
