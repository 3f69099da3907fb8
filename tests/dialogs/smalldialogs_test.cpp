// The small question dialogs answered through the scripted seam with their real widgets.
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "choiceanswer.h"
#include "lomartdbmodel.h"
#include "lomchoice.h"
#include "scriptedseam.h"
#include "smalldialogs.h"

namespace {

using Handler = std::function<void(lomChoice &)>;

// Answers the next dialog: `act` works on its widgets and presses what the user would.
void answer(ScriptedSeam &seam, Handler act)
{
    // The handler is captured by value because the dialog opens later, when this function has
    // returned. The result is read after the handler has pressed its button, since that press is
    // what sets it.
    seam.answerDialog([act](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        act(choice);
        return choice.result();
    });
}

void ok(lomChoice &c) { c.okButton()->click(); }
void cancel(lomChoice &c) { c.cancelButton()->click(); }
// Sends the key to the dialog itself, so its own key handling is tested and not the Cancel button.
// sendEvent() delivers at once, which allows the event to live on the stack.
void escape(lomChoice &c)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&c, &key);
}

QListWidget *firstList(lomChoice &c)
{
    return entryWidget<QListWidget>(c, ListKind);
}

QLineEdit *line(lomChoice &c, int i)
{
    return entryWidget<QLineEdit>(c, LineKind, i);
}

}   // namespace

// The three answers are used up in the order they were queued, one for each call below. A chosen
// name comes with code 0x4000; Cancel and OK without a selection both give an empty name and
// 0x400000, so a caller cannot tell these two apart.
TEST(SmallDialogs, ChooseFoundTaxon)
{
    const QStringList names{"Abies alba", "Acer campestre", "Acer platanoides"};
    ScriptedSeam seam;
    QString countText;
    answer(seam, [&](lomChoice &c) {
        countText = entryWidget<QLabel>(c, LabelKind)->text();
        firstList(c)->setCurrentRow(1);
        ok(c);
    });
    answer(seam, cancel);
    answer(seam, ok);   // confirmed without a selection

    int code = 0;
    EXPECT_EQ(chooseFoundTaxon(code, names), QStringLiteral("Acer campestre"));
    EXPECT_EQ(code, 0x4000);
    EXPECT_EQ(countText, QStringLiteral("3 Zeilen"));
    EXPECT_EQ(seam.shown.last().title, QStringLiteral("Gefundene Taxa"));
    EXPECT_TRUE(chooseFoundTaxon(code, names).isEmpty());
    EXPECT_EQ(code, 0x400000);
    EXPECT_TRUE(chooseFoundTaxon(code, names).isEmpty());
    EXPECT_EQ(code, 0x400000);
}

// The busy depth is 1 before the call, has to be 0 while the user answers, and must be 1 again
// afterwards, or the caller's own wait state would be lost.
TEST(SmallDialogs, ChooseFoundTaxonLiftsTheWaitCursorForTheDialog)
{
    ScriptedSeam seam;
    seam.setBusy(true);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Starts at a value no depth has, so the test also fails if the dialog is not opened.
    int depthDuringDialog = -1;
    answer(seam, [&](lomChoice &c) {
        depthDuringDialog = seam.busyDepth;
        cancel(c);
    });
    int code = 0;
    chooseFoundTaxon(code, {"a"});
    // Qt keeps override cursors on a stack, so the one set above is taken off again before the
    // next test.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(depthDuringDialog, 0);
    EXPECT_EQ(seam.busyDepth, 1);
}

// The first argument picks the wording of the title: 8 asks for families and 7 for genera. The
// names come back in list order, and Cancel gives an empty list.
TEST(SmallDialogs, ChooseTaxaToMark)
{
    const QStringList names{"Pinaceae", "Aceraceae", "Fagaceae"};
    ScriptedSeam seam;
    answer(seam, [](lomChoice &c) {
        firstList(c)->item(0)->setSelected(true);
        firstList(c)->item(2)->setSelected(true);
        ok(c);
    });
    answer(seam, cancel);
    EXPECT_EQ(chooseTaxaToMark(8, names, nullptr), (QStringList{"Pinaceae", "Fagaceae"}));
    EXPECT_EQ(seam.shown.last().title, QStringLiteral("Bestimmte Familien markieren"));
    EXPECT_TRUE(chooseTaxaToMark(7, names, nullptr).isEmpty());
    EXPECT_EQ(seam.shown.last().title, QStringLiteral("Bestimmte Gattungen markieren"));
}

TEST(SmallDialogs, ConfirmReplace)
{
    const auto yes = [](lomChoice &c) {
        entryWidget<QPushButton>(c, ButtonKind)->click();
    };
    const auto checkAll = [](lomChoice &c) {
        entryWidget<QCheckBox>(c, CheckKind)->setChecked(true);
    };
    struct Case {
        const char *name;
        Handler act;
        bool preset;
        int code;
        bool all;
    };
    // The OK button reads "Nein", so OK means "no" and gives 3, while the separate button means
    // "yes" and gives 2; Escape and Cancel give 1. The check box is reported whatever the answer:
    // with the preset true, Escape returns code 1 and still `all` true.
    const Case cases[] = {
        {"yes, all", [&](lomChoice &c) { checkAll(c); yes(c); }, false, 2, true},
        {"no (OK)", ok, false, 3, false},
        {"no keeps the checked preset", ok, true, 3, true},
        {"escape keeps the preset", escape, true, 1, true},
        {"cancel keeps the preset", cancel, false, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        QString label, okText;
        // The texts are read before the handler runs, because it closes the dialog.
        answer(seam, [&](lomChoice &dialog) {
            label = entryWidget<QLabel>(dialog, LabelKind)->text();
            okText = dialog.okButton()->text();
            c.act(dialog);
        });
        const ReplaceAnswer got = confirmReplace(QStringLiteral("Abis"), QStringLiteral("Abies"), c.preset);
        EXPECT_EQ(got.code, c.code);
        EXPECT_EQ(got.replaceAll, c.all);
        EXPECT_EQ(label, QStringLiteral("Abis\nersetzen mit\n\nAbies"));
        EXPECT_EQ(okText, QStringLiteral("Nein"));
    }
}

TEST(SmallDialogs, EditFormula)
{
    ScriptedSeam seam;
    QString opened;
    answer(seam, [&](lomChoice &c) {
        opened = line(c, 0)->text();
        // The whole formula starts selected: the root key wraps it.
        for (const ButArrayEntry &row : c.butArrays()) {
            // The key is looked up by its caption, so the test does not depend on its place in the
            // rows of buttons.
            for (QPushButton *b : row.buttons) {
                if (b->text() == QString::fromUtf8("√x"))
                    b->click();
            }
        }
        ok(c);
    });
    answer(seam, cancel);
    EXPECT_EQ(editFormula(QStringLiteral("x+1")), QStringLiteral("sqrt(x+1)"));
    EXPECT_EQ(opened, QStringLiteral("x+1"));
    // Cancel returns an empty text and not the formula passed in, so the caller has to keep its
    // old one.
    EXPECT_TRUE(editFormula(QStringLiteral("x+1")).isEmpty());
}

// Position and text come back in one string with a tab between them, the position first although
// its field is the second. The position is trimmed and the text is not, as its blanks are to be
// inserted too: " ab " and " -1 " give "-1", a tab and " ab ". OK on the untouched delete dialog
// returns its preset values 0 and 1.
TEST(SmallDialogs, InsertAndDeleteText)
{
    ScriptedSeam seam;
    answer(seam, [](lomChoice &c) {
        line(c, 0)->setText(QStringLiteral(" ab "));
        line(c, 1)->setText(QStringLiteral(" -1 "));
        ok(c);
    });
    answer(seam, ok);
    answer(seam, cancel);
    answer(seam, cancel);
    EXPECT_EQ(askInsertText(), QStringLiteral("-1\t ab "));
    EXPECT_EQ(askDeleteText(), QStringLiteral("0\t1"));
    EXPECT_TRUE(askInsertText().isEmpty());
    EXPECT_TRUE(askDeleteText().isEmpty());
}
