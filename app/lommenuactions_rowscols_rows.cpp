// The option dialogs of the row and column commands: merging, splitting header data, sorting, the row type and numbering.
#include "lommenuactions.h"

#include "lombuf.h"
#include "lombufinterface.h"
#include "lommenuactions_lists.h"
#include "lommenuactions_run.h"
#include "lomsel.h"
#include "lomsettings.h"
#include "textcatalogue.h"

namespace {

// Runs a merge dialog and fills the request from its answers.
MergeRequest runMerge(const QString &keys, QChar letter, bool preselectSecond, lomSettings *settings,
                      QWidget *parent)
{
    MergeRequest request;
    ChoiceRequest choice;
    // The tag for the second radio button matches entry 1 of the modes in setMergeCodes,
    // MergeEqualKeys; an empty insert leaves the preset to the catalogue text.
    const auto answers = runCommandDialog(choice, keys, settings, parent,
                                          preselectSecond ? QStringLiteral("<setRadio 1>") : QString());
    if (!answers)
        return request;
    request.separator = answers->lineTexts.value(0);
    // A missing combo box counts as an answer outside the tables.
    lomMenuActions::setMergeCodes(letter, answers->radioIndex, answers->comboIndexes.value(0, -1),
                                  answers->comboIndexes.value(1, -1), request);
    return request;
}

// Runs a sort dialog: `what` and the options after OK, the key from the radio table.
template <std::size_t N>
SortRequest runSort(const QString &keys, int what, const int (&sortKeys)[N], lomSettings *settings,
                    QWidget *parent)
{
    SortRequest request;
    ChoiceRequest choice;
    const auto answers = runCommandDialog(choice, keys, settings, parent);
    if (!answers)
        return request;
    // Set after OK and not before, so that a cancelled dialog returns a request still at its
    // defaults.
    request.what = what;
    lomMenuActions::readSortOptions(answers->checkString, request);
    request.keyKind = answerCode(sortKeys, answers->radioIndex, SortByLabel);
    return request;
}

}   // namespace

// Translates the raw dialog answers into merge codes. The request's present value is the fallback
// for an answer outside its table, so -1 for a missing combo box changes nothing. With letter 'k',
// radio 1, combo0 2 and combo1 0 the result is MergeKopfRows, MergeEqualKeys, RuleJoin for the
// labels and RuleConcat for the values. A letter other than 'k', 'a' or 'c' leaves kind and value
// rule alone.
void lomMenuActions::setMergeCodes(QChar letter, int radio, int combo0, int combo1, MergeRequest &request)
{
    static const int modes[] = {MergeMarked, MergeEqualKeys, MergeAcceptedNames, MergeEqualKeysToo};
    static const int labelRules[] = {RuleFirst, RuleLast, RuleJoin, RuleMeanOrFirst, RuleMeanOrLast, RuleMeanOrJoin};
    // Header rows have their own value rules, so the same combo index means different things: 1 is
    // RuleJoin here and RuleFirstFilled in the table for species rows and columns.
    static const int kopfValueRules[] = {RuleConcat, RuleJoin, RuleFirstFilled, RuleLastFilled};
    static const int valueRules[] = {RuleLargest, RuleFirstFilled, RuleLastFilled, RuleSum, RuleCoverUnion,
                                     RuleMean, RuleMeanPositive, RuleOne, RuleCount, RuleJoin};
    request.mode = answerCode(modes, radio, request.mode);
    request.labelRule = answerCode(labelRules, combo0, request.labelRule);
    if (letter == QLatin1Char('k')) {
        request.kind = MergeKopfRows;
        request.valueRule = answerCode(kopfValueRules, combo1, request.valueRule);
    } else if (letter == QLatin1Char('a') || letter == QLatin1Char('c')) {
        request.kind = letter == QLatin1Char('a') ? MergeArtRows : MergeColumns;
        request.valueRule = answerCode(valueRules, combo1, request.valueRule);
    }
}

MergeRequest lomMenuActions::dlgZlMerge(int area, bool rowsMarked, lomSettings *settings, QWidget *parent)
{
    // With nothing marked the merge by equal labels is proposed.
    if (isArtArea(area))
        return runMerge(QStringLiteral("ZlMergeA,mnuMergeComboRA,<setPlus>mnuMergeLine,mnuMergeComboA"),
                        QLatin1Char('a'), !rowsMarked, settings, parent);
    return runMerge(QStringLiteral("ZlMergeK,mnuMergeComboRK,<setPlus>mnuMergeLine,mnuMergeComboRD"),
                    QLatin1Char('k'), !rowsMarked, settings, parent);
}

// The condition runs the other way round than in dlgZlMerge: there missing marks preselect the
// second button, here existing ones do.
MergeRequest lomMenuActions::dlgSpMerge(bool kopfMarked, lomSettings *settings, QWidget *parent)
{
    // Marked header rows propose merging the columns with equal values in them.
    return runMerge(QStringLiteral("ISpMerge,mnuMergeLine,<setPlus>mnuMergeComboK,mnuMergeComboA"),
                    QLatin1Char('c'), kopfMarked, settings, parent);
}

MergeRequest lomMenuActions::dlgZlSplitKopf(LomBufInterface *buf, lomSettings *settings, QWidget *parent)
{
    // split keeps empty parts, so an empty catalogue text would still give a list with one empty
    // entry.
    const QStringList parts =
        settings->lookupText(TextDialog, QStringLiteral("ZlSplitKopfEnum")).split(QLatin1Char(','));
    // Like parts, this is offered by address and therefore has to be a local that lives until
    // runCommandDialog returns. "111" preselects the first three entries of the second list.
    LomSel firstThree;
    firstThree.setMarks(QStringLiteral("111"));
    KopfListRequest lists(buf);
    // The header-row labels already occupy slot 0, so the parts go to slot 1.
    offerList(lists.request, 1, parts, &firstThree);
    MergeRequest request;
    const auto answers = runCommandDialog(
        lists.request,
        QStringLiteral("ZlSplitKopfTit,ZlSplitKopfDummy,ZlSplitKopfDelim,ZlSplitKopfDate,ZlSplitKopfChar,"
                       "ZlSplitKopfList,ZlSplitKopfLine,ZlSplitKopfCheck"),
        settings, parent);
    if (!answers)
        return request;
    // Follows the radio buttons across all groups of the dialog: 3 is SplitAtSeparator, 4
    // SplitDate, 9 SplitDigitsLetters. An answer beyond the table becomes MergeNothing, although
    // the kind is already MergeSplitKopf.
    static const int modes[] = {SplitCategoryNumbers, SplitCategoryYesNo, SplitCategoryTexts,
                                SplitAtSeparator, SplitDate, SplitTime,
                                SplitCharsFromFirst, SplitCharsToLast, SplitLettersDigits,
                                SplitDigitsLetters};
    request.kind = MergeSplitKopf;
    request.mode = answerCode(modes, answers->radioIndex, MergeNothing);
    // The chosen header rows travel in the request as "1" and "0" per row; unlike dlgSpMark, this
    // dialog does not write them back as marks of the document.
    request.lineChoice = listSelectionOf(*answers, 0);
    request.separator = answers->lineTexts.value(0);
    return request;
}

void lomMenuActions::readSortOptions(const QString &checkString, SortRequest &request)
{
    // Descending is switched on but not reset, so a request that already had it keeps it when the
    // box is empty. The case option below is assigned in both cases and inverted, because the
    // check box says to ignore case.
    if (checkSet(checkString, SortDescendingCheck))
        request.descending = true;
    request.caseSensitive = !checkSet(checkString, SortIgnoreCaseCheck);
}

SortRequest lomMenuActions::dlgZlSort(const RlomCell &cell, lomSettings *settings, QWidget *parent)
{
    if (isArtArea(cell.area)) {
        // The two areas have separate tables because their dialogs offer different buttons: answer
        // 1 means SortBySuffix here and SortByRowType in the header area.
        static const int keys[] = {SortByLabel, SortBySuffix, SortByResult, SortByIndex,
                                   SortByPresence, SortByCoverSum, SortByCoverPercent, SortUnkeyed13,
                                   SortUnkeyed14, SortByMeanPosition};
        return runSort(QStringLiteral("ZlSortArtTit,ZlSortArtA,ZlSortArtF,ZlSortArtZ,ZlSortArtN,mnuSortOpt"),
                       SortRows, keys, settings, parent);
    }
    static const int keys[] = {SortByLabel, SortByRowType, SortByResult, SortByIndex, SortByTotal, SortByCount};
    return runSort(QStringLiteral("ZlSortKopfTit,ZlSortKopfBasic,ZlSortKopfData,<setPlus>mnuSortOpt"), SortRows,
                   keys, settings, parent);
}

SortRequest lomMenuActions::dlgSpSort(lomSettings *settings, QWidget *parent)
{
    static const int keys[] = {SortByHeaderRows, SortByIndex, SortByPresence,
                               SortByCoverSum, SortByCoverPercent, SortByMeanPosition};
    return runSort(QStringLiteral("SpSortTit,SpSortRadio,SpSortArtF,SpSortArtN,mnuSortOpt"), SortColumns, keys,
                   settings, parent);
}

QChar lomMenuActions::dlgZlTyp(int area, QChar current, lomSettings *settings, QWidget *parent)
{
    // A letter's position is also its radio index, both for the preset and for the answer, so the
    // string must match the order of the buttons. A header row of type 'P' opens with "<setRadio
    // 4>", and answer 4 gives 'P' back.
    const QString letters = isArtArea(area) ? QStringLiteral("AK") : QStringLiteral("TCIFPDZBUSL");
    ChoiceRequest request;
    request.descriptor = settings->lookupText(
        TextDialog, isArtArea(area) ? QStringLiteral("ZlTypArtTit,ZlTypArtRadio")
                                    : QStringLiteral("ZlTypKopfTit,ZlTypKopfText,ZlTypKopfNum,"
                                                     "ZlTypKopfDat,ZlTypKopfBool,ZlTypKopfBase"));
    // The row's own type is offered, so that OK keeps it: a number row does not turn into
    // text by an Enter.
    const qsizetype own = current.isNull() ? -1 : letters.indexOf(current);
    // A letter that is not in the list has index -1 and leaves the catalogue's own preset; an
    // empty descriptor gets no tag, so that it stays recognisable as empty.
    if (own >= 0 && !request.descriptor.isEmpty())
        request.descriptor = withTitlePresets(request.descriptor, QStringLiteral("<setRadio %1>").arg(own));
    const auto answers = runChoiceDialog(request, settings, parent);
    const int radio = answers ? answers->radioIndex : RadioCancelled;
    // '0' occurs in neither letter string, so the caller can tell it from a chosen type. It stands
    // for Cancel (-2) as well as for an answer without a letter.
    return radio >= 0 && radio < letters.size() ? letters.at(radio) : QLatin1Char('0');
}

int lomMenuActions::dlgZlNr(lomSettings *settings, QWidget *parent)
{
    static const int codes[] = {NumberKopfRow, NumberKopfRowFromCell, NumberKopfRowShuffled, NumberCategories};
    const int radio = runRadioDialog(QStringLiteral("ZlNrTit,ZlNrKopf,ZlNrMark,mnuGrossKlein"), settings, parent);
    // RadioCancelled is negative and therefore outside the table, so Cancel needs no test of its
    // own and ends as FillNothing. dlgSpNr relies on the same rule.
    return answerCode(codes, radio, FillNothing);
}

int lomMenuActions::dlgSpNr(lomSettings *settings, QWidget *parent)
{
    static const int codes[] = {NumberResultFields, NumberResultFieldsShuffled};
    return answerCode(codes, runRadioDialog(QStringLiteral("SpNrTit,SpNrRadio"), settings, parent), FillNothing);
}
