// The sort command of the command layer: result-field choice, header-cell column keys, the changed flag.
#include "checkcodes.h"
#include "commandfixture.h"
#include "lombuf.h"
#include "choiceanswer.h"
#include "lomchoice.h"

#include <QPushButton>

namespace {

// Sorts a small table through runSort and reads the order back from the buffer. The request goes
// in by reference and comes back changed, so tests check it as well as the rows. The seam answers
// the dialog in the user's place, and its answer has to be set before runSort opens that dialog.
class SortCommand : public CommandTest {
protected:
    void SetUp() override
    {
        table({"F|pH||7|5|6"}, {"A|a|G;K;;10|1||", "A|b|G;K;;9|2||", "A|c||3||", "A|d|;;;2.5|4||"});
    }
    SortRequest request(int what, int key)
    {
        SortRequest r;
        r.what = what;
        r.keyKind = key;
        return r;
    }
    ScriptedSeam seam;
};

}   // namespace

TEST_F(SortCommand, SpeciesByTheChosenResultField)
{
    QStringList offered;
    // The radio texts are collected while the dialog is open. The cast is unchecked and needs the
    // dialog to be a lomChoice.
    seam.answerDialog([&offered](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        for (const QAbstractButton *radio : entryWidgets<QAbstractButton>(choice, RadioKind))
            offered << radio->text();
        choice.checkRadio(3);
        choice.okButton()->click();
        return choice.result();
    });
    layer->setCheckOptionBits(CoverNaAllowed);
    SortRequest r = request(1, SortByResult);
    layer->runSort(r, RlomCell{4, 0, 0}, nullptr);
    EXPECT_EQ(offered.size(), 6);
    EXPECT_EQ(r.resultOptions.fieldBits, ResultField::Number);
    EXPECT_TRUE(r.coverOption);
    // The last part of the third field is compared as a number: c has none and comes first, then
    // 2.5, 9 and 10. As text, 10 would come before 2.5.
    EXPECT_EQ(buf().getRowLabels('a'), QStringList({"c", "d", "b", "a"}));
    EXPECT_TRUE(layer->isChanged());
}

// A sort that moved no line changed nothing: the table does not count as changed.
TEST_F(SortCommand, CancelledOrHeaderResultSortSortsNothingAndChangesNothing)
{
    seam.answerDialog([](QDialog &d) {
        static_cast<lomChoice &>(d).cancelButton()->click();
        return static_cast<lomChoice &>(d).result();
    });
    layer->markSaved();
    for (const int area : {4, 2}) {
        SCOPED_TRACE(area);
        layer->markSaved();
        SortRequest r = request(1, SortByResult);
        layer->runSort(r, RlomCell{area, 0, 0}, nullptr);
        // The request comes back with 0 for what, which tells the caller that nothing was sorted.
        EXPECT_EQ(r.what, 0);
        EXPECT_EQ(buf().getRowLabels('a'), QStringList({"a", "b", "c", "d"}));
        EXPECT_FALSE(layer->isChanged());
        EXPECT_FALSE(layer->isChanged());
    }
}

TEST_F(SortCommand, ColumnsFromAHeaderCellUseItsRowWhenNoneIsMarked)
{
    SortRequest r = request(2, SortByHeaderRows);
    // Row 0 holds 7, 5, 6, so the columns come in the order 1, 2, 0 and the species values move
    // along with them.
    layer->runSort(r, RlomCell{2, 0, 1}, nullptr);
    EXPECT_EQ(buf().rowCells(2, 0), QStringList({"5", "6", "7"}));
    EXPECT_EQ(buf().rowCells(4, 0), QStringList({"", "", "1"}));
    // A species cell does not choose a key row.
    put(2, 0, 0, "9");
    // Starting from no marks, a mark found after the sort could only be its own.
    buf().unmarkLines('k');
    SortRequest s = request(2, SortByHeaderRows);
    layer->runSort(s, RlomCell{4, 0, 1}, nullptr);
    EXPECT_EQ(buf().markedLineCount('k'), 0);
}
