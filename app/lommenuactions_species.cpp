// The option dialogs of the base-data and species commands: check options, clean-up, base data, listing contents, additions.
#include "lommenuactions.h"

#include "checkcodes.h"
#include "choicerequest.h"
#include "commandrequests.h"
#include "lomchoice.h"
#include "lommenuactions_run.h"
#include "lookuprequest.h"
#include "lomsettings.h"

namespace {

// A cancelled dialog shows in the first member: the second is -1 as well when cleanUpCode() meets
// an unlisted index.
const BaseDataCode Cancelled{-1, -1};

}   // namespace

BaseDataCode lomMenuActions::cleanUpCode(int radio)
{
    switch (radio) {
    case RadioCancelled: return Cancelled;
    case 0: return {CheckModeCheck, CleanFoundName};
    case 1: return {CheckModeClean, CleanAccepted};
    case 2: return {CheckModeClean, CleanSpecies};
    case 3: return {CheckModeClean, CleanAggregate};
    // Other indexes keep the clean mode without a code of their own: radio 4 gives
    // {CheckModeClean, -1}.
    default: return {CheckModeClean, -1};
    }
}

BaseDataCode lomMenuActions::baseDataCode(int radio)
{
    // The field codes of the record, synonyms, aggregate, aggregate with synonyms and
    // the rows of the indicator values, red list, local names and distribution.
    static const int fieldCodes[] = {ListRecord, ListSynonyms, ListAggregate, ListAggregateSynonyms,
                                     ListIndicatorValues, ListRedList, ListLocalNames, ListDistribution};
    // Tested before the lookup, since the return below would give even a cancelled dialog the mode
    // CheckModeShowData.
    if (radio == RadioCancelled)
        return Cancelled;
    // The radio index is the position in fieldCodes, so the array must keep the order of the
    // buttons: 2 gives ListAggregate.
    return {CheckModeShowData, answerCode(fieldCodes, radio, -1)};
}

// The setting is one text: a digit for each of three combo boxes, then the check string. A stored
// "1020110" opens the dialog with "<setChecks 0110><setCombo 1,0,2>", and an unchanged answer is
// put together as "1020110" again.
bool lomMenuActions::dlgPrf(lomSettings *settings, QWidget *parent)
{
    const QString value = settings->getValue(settings->PrfSettings);
    // Pads on the right, so that at(0) to at(2) below exist even for an empty setting: "2" becomes
    // "200". A longer value stays whole.
    const QString digits = value.leftJustified(3, QLatin1Char('0'));
    const QString insert = QStringLiteral("<setChecks ") + value.mid(3) + QStringLiteral("><setCombo ")
                           + digits.at(0) + QLatin1Char(',') + digits.at(1) + QLatin1Char(',')
                           + digits.at(2) + QLatin1Char('>');
    ChoiceRequest request;
    const auto answers = runCommandDialog(
        request,
        QStringLiteral("mnuPrfTit,mnuPrfKopf,mnuPrfArten,mnuPrfAuct,mnuPrfOp,mnuPrfFenster,mnuPrfData,"
                       "mnuPrfDeck,mnuPrfFilt,mnuPrfReset"),
        settings, parent, insert);
    if (!answers)
        return false;
    QString stored;
    // A combo box without an answer counts as 0. Each index must stay within 0 to 9, because
    // reading back takes exactly one character per box.
    for (int i = 0; i < 3; ++i)
        stored += QString::number(answers->comboIndexes.value(i, 0));
    stored += answers->checkString;
    settings->setValue(stored, settings->PrfSettings);
    return true;
}

void lomMenuActions::dlgArtDisplay(lomSettings *settings, LomBuf *document, lomArtDbModel *database,
                                   QWidget *parent)
{
    // The dialog edits a copy, so the selection in the settings changes only when editArtDisplay()
    // reports success.
    AttrSelection copy = settings->displaySelection;
    if (editArtDisplay(QStringLiteral("display"), copy, settings, document, database, parent))
        settings->displaySelection = copy;
}

BaseDataCode lomMenuActions::dlgBasBerein(lomSettings *settings, QWidget *parent)
{
    return cleanUpCode(runRadioDialog(
        QStringLiteral("BasBereinTit,BasBereinPrf,BasBereinNom,BasBereinDatei,BasBereinErr,BasBereinTax"),
        settings, parent));
}

BaseDataCode lomMenuActions::dlgBasAnzeigen(lomSettings *settings, QWidget *parent)
{
    return baseDataCode(runRadioDialog(QStringLiteral("BasAnzeigenTit,BasAnzeigenRadio"), settings, parent));
}

void lomMenuActions::dlgArtZusatz(lomSettings *settings, QWidget *parent)
{
    runRadioDialog(QStringLiteral("ArtZusatzTit,ArtZusatzSetzen,ArtZusatzZyklisch"), settings, parent);
}
