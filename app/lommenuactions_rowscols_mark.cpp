// The option dialogs of the marking commands: invert or clear marks, mark rows, columns and species by a criterion, and the navigation dialog.
#include "lommenuactions.h"

#include "lombuf.h"
#include "lombufinterface.h"
#include "lommenuactions_lists.h"
#include "lommenuactions_run.h"
#include "lomsel.h"
#include "lomsettings.h"
#include "textcatalogue.h"

namespace {

// The check boxes of "ZlMarkOp" and "SpMarkOp".
enum CriteriaCheck : int {
    CriteriaCaseCheck = 0,    // ignore case in searches, keep it in comparisons
    CriteriaLabelCheck = 1,   // label the marked lines afterwards
};

// The answers common to the row and column criteria dialogs.
MarkRequest criteriaRequest(const ChoiceResult &answers, const RlomCell &cell, int target, int criterion)
{
    MarkRequest request;
    request.cell = cell;
    request.action = ActionByCriteria;
    request.target = target;
    request.criterion = criterion;
    // value(0) gives an empty pattern when the dialog returned no line edit, where at(0) would be
    // out of range.
    request.pattern = answers.lineTexts.value(0);
    request.caseFlag = checkSet(answers.checkString, CriteriaCaseCheck);
    request.labelFlag = checkSet(answers.checkString, CriteriaLabelCheck);
    return request;
}

}   // namespace

MarkRequest lomMenuActions::dlgBearbMarkInvert(bool lineMarks, bool cellMarks, lomSettings *settings,
                                               QWidget *parent)
{
    // The crossings need marked rows and columns, the conversion back marked cells.
    const QString disable = QStringLiteral("<disable>");
    // The separator is written in all cases because the items fill the insert markers in turn:
    // with marked cells but no marked lines the text is "<disable>;", with both kinds marked it is
    // ";". Without it the second item would move to the first marker.
    const QString inserts = (lineMarks ? QString() : disable) + QLatin1Char(';') + (cellMarks ? QString() : disable);
    ChoiceRequest choice;
    const auto answers = runCommandDialog(
        choice,
        QStringLiteral("BearbMarkInvertTit,BearbMarkInvertZeilen,BearbMarkInvertSpalten,BearbMarkInvertFelder,"
                       "BearbMarkInvertLabel,BearbMarkInvertComplement,BearbMarkInvertCancel,BearbMarkInvertCross"),
        settings, parent, inserts);
    MarkRequest request;
    if (!answers)
        return request;
    // Indexed by the radio answer, which counts through all groups of the dialog, so the pairs
    // must stay in the order of the buttons in the catalogue texts. Answer 4 gives TargetColumns
    // with PlainTableAndColumn, answer 10 TargetInvert with PlainRowsOnly, and 18 is the last
    // pair.
    static const int choices[][2] = {
        // clang-format off
        {TargetRows, PlainEveryKind},       {TargetRows, PlainWholePart},
        {TargetRows, PlainEverything},      {TargetColumns, PlainEveryKind},
        {TargetColumns, PlainTableAndColumn}, {TargetColumns, PlainWholePart},
        {TargetColumns, PlainEverything},   {TargetPanes, PlainEveryKind},
        {TargetPanes, PlainWholePart},      {TargetPanes, PlainEverything},
        {TargetInvert, PlainRowsOnly},      {TargetInvert, PlainColumnsOnly},
        {TargetInvert, PlainEveryKind},     {TargetClear, PlainRowsOnly},
        {TargetClear, PlainColumnsOnly},    {TargetClear, PlainCellsOnly},
        {TargetClear, PlainEveryKind},      {TargetConvert, PlainLinesToCells},
        {TargetConvert, PlainCellsToLines}};
    // clang-format on
    request.action = ActionPlain;
    const int radio = answers->radioIndex;
    // An answer outside the table leaves target and criterion at their defaults, although the
    // action is already ActionPlain.
    if (radio >= 0 && radio < int(std::size(choices))) {
        request.target = choices[radio][0];
        request.criterion = choices[radio][1];
    }
    return request;
}

MarkRequest lomMenuActions::dlgZlMark(const RlomCell &cell, const QString &cellText, lomSettings *settings,
                                      QWidget *parent)
{
    // The current cell's text is the proposed search text; one holding the item separator
    // of the descriptor cannot be offered.
    const QString proposal = cellText.contains(QLatin1Char(';')) ? QString() : cellText;
    ChoiceRequest choice;
    const auto answers = runCommandDialog(
        choice,
        QStringLiteral("ZlMarkTit,ZlMarkLeer,ZlMarkVergleich,ZlMarkSuch,ImnuMarkText,ZlMarkWeitere,ZlMarkRes,ZlMarkOp"),
        settings, parent, proposal);
    if (!answers)
        return MarkRequest();
    // The position is the radio answer: 9 gives MarkLabelContains, 10 MarkCellContains. A new
    // button in the catalogue text needs its code at the same place here, or the later answers
    // select the wrong criterion.
    static const int criteria[] = {MarkEmptyCells, MarkEmptyLines, MarkEmptyLabels,
                                   MarkRepeated, MarkRepeats, MarkAllEqual,
                                   MarkAllEqualFilled, MarkNotAllEqual, MarkNotAllEqualFilled,
                                   MarkLabelContains, MarkCellContains, MarkRowTypes,
                                   MarkReferenceLabels, MarkRandomSample, MarkPlaceholderBez,
                                   MarkPlaceholderNr, MarkPlaceholderCat};
    return criteriaRequest(*answers, cell, TargetRows, answerCode(criteria, answers->radioIndex, MarkNoCriterion));
}

MarkRequest lomMenuActions::dlgSpMark(const RlomCell &cell, LomBufInterface *buf, lomSettings *settings,
                                      QWidget *parent)
{
    // Kept as a local for the whole method because the dialog reads the labels through pointers
    // into it.
    KopfListRequest list(buf);
    // The insert text starts with a separator, so the first insert marker is filled with nothing
    // and the second with "Kategorien".
    const auto answers = runCommandDialog(
        list.request,
        QStringLiteral("SpMarkTit,SpMarkLeer,SpMarkVergleich,SpMarkSuch,ImnuMarkText,SpMarkWeitere,ImnuWerte,SpMarkOp"),
        settings, parent, QStringLiteral(";Kategorien"), QStringLiteral("<doRespond a>"));
    // Leaving here on Cancel comes before setLineMarks, so the header-row marks of the document
    // stay as they were.
    if (!answers)
        return MarkRequest();
    // Not the order of the row dialog: answer 8 is MarkCellContains here but MarkNotAllEqualFilled
    // in dlgZlMark, so the two tables cannot be shared.
    static const int criteria[] = {MarkEmptyLines, MarkRepeated, MarkRepeatedFilled,
                                   MarkRepeats, MarkAllEqual, MarkAllEqualFilled,
                                   MarkNotAllEqual, MarkNotAllEqualFilled, MarkCellContains,
                                   MarkChosenKeys, MarkRandomSample, MarkSamplePerKey,
                                   MarkEveryColumn};
    // The header rows chosen here are the ones the column criteria read.
    buf->document()->setLineMarks(QLatin1Char('k'), listSelectionOf(*answers, 0));
    return criteriaRequest(*answers, cell, TargetColumns, answerCode(criteria, answers->radioIndex, MarkNoCriterion));
}

MarkRequest lomMenuActions::dlgArtMark(lomSettings *settings, QWidget *parent)
{
    ChoiceRequest choice;
    const auto answers =
        runCommandDialog(choice, QStringLiteral("ArtMarkTit,ArtMarkTax,ArtMarkEig,ArtMarkData"), settings, parent);
    MarkRequest request;
    if (!answers)
        return request;
    // The species dialog reports its choice through the target and leaves the criterion at its
    // default. TargetNothing at position 8 also keeps the later answers in step, so that 9 still
    // gives TargetSpeciesOther60 and 10 TargetReference.
    static const int targets[] = {TargetGenera, TargetFamilies, TargetNotFound, TargetSynonyms,
                                  TargetGrowthForm, TargetSpeciesOther50, TargetSpeciesOther51, TargetSpeciesOther52,
                                  TargetNothing, TargetSpeciesOther60, TargetReference, TargetSpeciesOther59};
    request.action = ActionSpecies;
    request.target = answerCode(targets, answers->radioIndex, TargetNone);
    return request;
}

NavigateRequest lomMenuActions::dlgBearbNavigieren(bool anyMarked, lomSettings *settings, QWidget *parent)
{
    // With marks the walk goes to the next marked line or cell: no stop rule to choose.
    const QString first = settings->lookupText(TextDialog, QStringLiteral("BearbNavigierenTit,BearbNavigierenGanz"));
    const QString second = settings->lookupText(
        TextDialog, anyMarked ? QStringLiteral("BearbNavigierenMark")
                              : QStringLiteral("BearbNavigierenNext,BearbNavigierenCombo"));
    NavigateRequest request;
    // The descriptor is joined by hand from two lookups, so missing text has to be caught here;
    // one half alone would make an incomplete dialog. The default request returned is the same as
    // after Cancel.
    if (first.isEmpty() || second.isEmpty())
        return request;
    ChoiceRequest choice;
    choice.descriptor = first + second;
    const auto answers = runChoiceDialog(choice, settings, parent);
    if (!answers)
        return request;
    const int radio = answers->radioIndex;
    // The six buttons 0 to 5 become the directions 1 to 6; another answer, such as -1 for no
    // button, becomes NavigateNothing.
    request.direction = radio >= 0 && radio <= 5 ? radio + 1 : NavigateNothing;
    // The combo box text is looked up just for the case without marks. With marks there is no
    // combo answer to read, at(0) would be out of range, and the stop rule keeps its default.
    if (!answers->comboIndexes.isEmpty()) {
        static const int rules[] = {StopNotEmpty, StopDiffers, StopEquals, StopEmpty};
        // Combo entry 1 gives StopDiffers, for example; an index outside the four rules falls back
        // to StopByModifiers.
        request.stopRule = answerCode(rules, answers->comboIndexes.at(0), StopByModifiers);
    }
    return request;
}
