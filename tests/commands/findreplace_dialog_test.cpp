// The find and replace dialogs built offscreen: captions, step codes, exclusive options, the request they fill and the status line.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "findreplacerequest.h"
#include "lomfindreplace.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textcatalogue.h"

namespace {

// Builds the dialogs without the command layer and checks both directions of their traffic: clicks
// leave as step codes through sigFindReplace, getRequest copies the widgets into a request, and
// showStatus turns a finished request into the status line. Widgets are found by object name, and
// most expected captions are looked up in the settings the dialog was given. The seam records the
// message boxes, so a test can read them or check that none appeared.
class FindDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program directory is set before the texts are loaded, and both happen before a test
        // builds a dialog, because captions are compared with these texts.
        settings.appDir = programDir();
        settings.loadTexts();
    }
    // Gives null when the dialog has no child of that type and name; the variant test relies on
    // this to show that a widget is absent.
    template <typename W>
    static W *child(const lomFindReplace &dialog, const char *name)
    {
        return dialog.findChild<W *>(QString::fromLatin1(name));
    }
    QString msg(const char *key) const { return settings.lookupText(TextMessage, QString::fromLatin1(key)); }

    lomSettings settings;
    ScriptedSeam seam;
};

TEST_F(FindDialogTest, ButtonsSendTheirStepCodes)
{
    struct Case {
        int variant;
        const char *button;
        int code;
    } cases[] = {
        {0, "fndFromEditor", FindTakeTextFind},
        {1, "fndFromEditor", FindTakeTextReplace},
        {0, "fndContinue", FindNextFind},
        {1, "fndContinue", FindNextReplace},
        {1, "fndReplAndForward", FindReplaceForward},
        {1, "fndReplaceAll", FindReplaceAll},
        {0, "fndFinish", FindFinish},
        {1, "fndFinish", FindFinish},
    };
    for (const Case &c : cases) {
        // A new dialog and an empty list for each case, so the comparison below also proves that
        // one click sends exactly one code.
        lomFindReplace dialog(c.variant, &settings);
        QList<int> sent;
        QObject::connect(&dialog, &lomFindReplace::sigFindReplace, [&sent](int code) { sent << code; });
        QPushButton *button = child<QPushButton>(dialog, c.button);
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_EQ(button->text(), msg(c.button));
        button->click();
        EXPECT_EQ(sent, QList<int>{c.code}) << c.button << " variant " << c.variant;
    }
}

TEST_F(FindDialogTest, EachVariantHasItsOwnWidgetsAndTitle)
{
    lomFindReplace find(0, &settings);
    lomFindReplace replace(1, &settings);
    EXPECT_EQ(find.windowTitle(), msg("fndFind"));
    EXPECT_EQ(replace.windowTitle(), msg("fndFindReplace"));
    EXPECT_FALSE(find.isModal());
    // These options mark or flag matches and exist in the find variant only, so a request from the
    // replace variant cannot ask for marking.
    for (const char *box : {"fndSelectCells", "fndSelectRows", "fndSelectColumns", "fndFlagRows", "fndFlagColumns"}) {
        EXPECT_NE(child<QCheckBox>(find, box), nullptr) << box;
        EXPECT_EQ(child<QCheckBox>(replace, box), nullptr) << box;
    }
    EXPECT_EQ(child<QLineEdit>(find, "replaceField"), nullptr);
    EXPECT_EQ(child<QPushButton>(find, "fndReplaceAll"), nullptr);
    EXPECT_NE(child<QLineEdit>(replace, "replaceField"), nullptr);
    // Ignoring case without whole word is the starting state; getRequest turns this pair into
    // match mode 2.
    EXPECT_TRUE(child<QCheckBox>(find, "fndIgnoreCase")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(find, "fndWholeWord")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(find, "fndDown")->isChecked());
}

TEST_F(FindDialogTest, CellsAndLinesAreNeverSelectedTogether)
{
    lomFindReplace dialog(0, &settings);
    auto *cells = child<QCheckBox>(dialog, "fndSelectCells");
    auto *rows = child<QCheckBox>(dialog, "fndSelectRows");
    auto *columns = child<QCheckBox>(dialog, "fndSelectColumns");
    auto *flagRows = child<QCheckBox>(dialog, "fndFlagRows");
    // Rows and columns are switched on first, so that the click on cells has something to clear;
    // the later click on columns checks the opposite direction.
    rows->click();
    columns->click();
    flagRows->click();
    cells->click();
    EXPECT_TRUE(cells->isChecked());
    EXPECT_FALSE(rows->isChecked());
    EXPECT_FALSE(columns->isChecked());
    EXPECT_TRUE(flagRows->isChecked());   // the flag options are free
    columns->click();
    EXPECT_FALSE(cells->isChecked());
    EXPECT_TRUE(columns->isChecked());
}

TEST_F(FindDialogTest, RequestTakesTextsDirectionModeAndOptions)
{
    // The mode is 0 for whole word and 2 otherwise, plus 1 when case matters: whole word off and
    // ignore case off gives 2 + 1 = 3.
    struct Case {
        bool whole, ignoreCase;
        int mode;
    } modes[] = {{true, true, 0}, {true, false, 1}, {false, true, 2}, {false, false, 3}};
    lomFindReplace find(0, &settings);
    for (const Case &c : modes) {
        child<QCheckBox>(find, "fndWholeWord")->setChecked(c.whole);
        child<QCheckBox>(find, "fndIgnoreCase")->setChecked(c.ignoreCase);
        FindReplaceRequest r;
        find.getRequest(&r);
        EXPECT_EQ(r.matchMode, c.mode);
    }

    find.setSearchText(QStringLiteral("Poa"));
    child<QRadioButton>(find, "fndUp")->setChecked(true);
    child<QCheckBox>(find, "fndFlagColumns")->setChecked(true);
    FindReplaceRequest r;
    // Leftovers of an earlier step, set on purpose: getRequest must reset the start-cell test to
    // false and the status to FindSearching.
    r.testStartCell = true;
    r.status = FindFound;
    find.getRequest(&r);
    EXPECT_EQ(r.searchText, "Poa");
    EXPECT_EQ(r.direction, FindUp);
    EXPECT_TRUE(r.flagColumns);
    // No box sets markAll itself; it follows from the checked flag option, while selectRows stays
    // false.
    EXPECT_TRUE(r.markAll);
    EXPECT_FALSE(r.selectRows);
    EXPECT_FALSE(r.testStartCell);
    EXPECT_EQ(r.status, FindSearching);
    EXPECT_EQ(child<QLabel>(find, "statusLabel")->text(), msg("fndSearching"));

    lomFindReplace replace(1, &settings);
    replace.setSearchText(QStringLiteral("a"));
    child<QLineEdit>(replace, "replaceField")->setText(QStringLiteral("b"));
    FindReplaceRequest all;
    // The step code is put in before getRequest, which derives replaceAll from it. The untouched
    // direction buttons give FindDown.
    all.code = FindReplaceAll;
    replace.getRequest(&all);
    EXPECT_EQ(all.replaceText, "b");
    EXPECT_TRUE(all.replaceAll);
    EXPECT_FALSE(all.markAll);
    EXPECT_EQ(all.direction, FindDown);
}

TEST_F(FindDialogTest, StatusLineForEachOutcome)
{
    lomFindReplace dialog(0, &settings);
    // Each call fills a fresh request, so no count carries over from the outcome before, and
    // returns the label's text after showStatus.
    auto status = [&](int code, int hits, int rows, int columns, int replaced) {
        FindReplaceRequest r;
        r.status = code;
        r.hitCount = hits;
        r.markedRows = rows;
        r.markedColumns = columns;
        r.replacedCount = replaced;
        dialog.showStatus(&r);
        return child<QLabel>(dialog, "statusLabel")->text();
    };
    EXPECT_EQ(status(FindFound, 0, 0, 0, 0), msg("fndFound"));
    // A single replacement has its own wording without a number; replacing all puts the count in
    // front.
    EXPECT_EQ(status(FindReplacedOne, 0, 0, 0, 1), msg("fndReplacedS"));
    EXPECT_EQ(status(FindReplacedAll, 0, 0, 0, 12), "12 " + msg("fndReplacedM"));
    EXPECT_EQ(status(FindMarked, 5, 0, 0, 0), "5 " + msg("fndHits"));
    // Row and column counts appear only when they are not zero: the same five hits without them
    // give just the first part.
    EXPECT_EQ(status(FindMarked, 5, 2, 3, 0),
              "5 " + msg("fndHits") + " (2 " + msg("fndRows") + ") (3 " + msg("fndColumns") + ")");
    // The outcomes so far only changed the label. FindNoMatch is the one here that also opens a
    // message box.
    EXPECT_TRUE(seam.shown.isEmpty());
    EXPECT_EQ(status(FindNoMatch, 0, 0, 0, 0), msg("fndNoMatch"));
    ASSERT_EQ(seam.shown.size(), 1);
    EXPECT_EQ(seam.shown.at(0).text, msg("fndNotFound"));
    EXPECT_TRUE(seam.shown.at(0).title.isEmpty());
}

// A step walks the area of the cursor only: replacing all and finding nothing say which area,
// from which cell and in which direction, so that a text standing in another area is not
// taken for absent. Rows and columns count from 1, as the panes' heads do.
TEST_F(FindDialogTest, NoMatchAndReplaceAllSayWhereTheStepSearched)
{
    lomFindReplace dialog(1, &settings);
    const struct {
        // Area, row and column, counted from 0: {2, 2, 4} must read as row 3, column 5. For area 3
        // the expected text names the row only, and a search of the whole area names neither start
        // nor direction.
        RlomCell from;
        int direction;
        bool wholeArea;
        bool markedOnly;
        const char *place;
    } cases[] = {
        {{4, 0, 0}, FindDown, false, false, "gesucht nur in den Deckungen der Arten, abwärts ab Zeile 1, Spalte 1"},
        {{2, 2, 4}, FindUp, false, false, "gesucht nur in den Kopfdaten, aufwärts ab Zeile 3, Spalte 5"},
        {{3, 6, 1}, FindDown, false, true, "gesucht nur in den Artnamen, abwärts ab Zeile 7, in den markierten Zeilen und Spalten"},
        {{1, 0, 1}, FindDown, true, false, "gesucht nur in den Namen der Kopfzeilen (alle Felder)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.place);
        const QString place = QString::fromUtf8(c.place);
        FindReplaceRequest r;
        r.searchedFrom = c.from;
        r.direction = c.direction;
        r.searchedWholeArea = c.wholeArea;
        r.searchedMarkedOnly = c.markedOnly;
        // The replaced count keeps its default, hence the 0 in front of the expected line.
        r.status = FindReplacedAll;
        dialog.showStatus(&r);
        EXPECT_EQ(child<QLabel>(dialog, "statusLabel")->text(), "0 " + msg("fndReplacedM") + "\n" + place);
        // Drops what was recorded so far, so that the size check below counts only the box of this
        // case's FindNoMatch.
        seam.shown.clear();
        r.status = FindNoMatch;
        dialog.showStatus(&r);
        EXPECT_EQ(child<QLabel>(dialog, "statusLabel")->text(), msg("fndNoMatch") + "\n" + place);
        ASSERT_EQ(seam.shown.size(), 1);
        // The box shows the same place as a sentence of its own: the small g gives way to a
        // capital and a full stop is added.
        EXPECT_EQ(seam.shown.at(0).text, msg("fndNotFound") + "\nG" + place.mid(1) + ".");
    }
}

TEST_F(FindDialogTest, ShowAtFinishAndEscape)
{
    lomFindReplace dialog(1, &settings);
    QList<int> sent;
    QObject::connect(&dialog, &lomFindReplace::sigFindReplace, [&sent](int code) { sent << code; });
    dialog.showAt(&settings, QPoint(40, 30));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(child<QLabel>(dialog, "statusLabel")->text(), msg("fndReady"));
    child<QPushButton>(dialog, "fndFinish")->click();
    EXPECT_FALSE(dialog.isVisible());
    dialog.showAt(&settings, QPoint(40, 30));
    // Escape reaches a QDialog through reject(). It must hide the dialog and send FindFinish just
    // as the button does, which makes two codes in the list.
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(sent, (QList<int>{FindFinish, FindFinish}));
}

}   // namespace
