// Table document: the row-type choice of the marking criteria and the data-provision dialog.
#include "lombuf.h"

#include "calcrequest.h"
#include "interaction.h"
#include "lomsettings.h"
#include "messages.h"
#include "textcatalogue.h"

namespace {

// One role of the data-provision dialog: its bit and its list's catalogue key.
struct ProvideRole {
    // Tested against the asked roles and gathered into the answered ones, so each role needs a bit
    // of its own.
    quint32 bit;
    const char *key;
};

// The roles in the order of their lists in the dialog.
const ProvideRole provideRoles[] = {
    {RoleData, "dlgLomProvideData"},
    {RoleVars, "dlgLomProvideVars"},
    {RoleTreat, "dlgLomProvideTreat"},
    {RoleId, "dlgLomProvideID"},
    {RoleStrat, "dlgLomProvideStrat"},
    {RoleWeight, "<setPlus>dlgLomProvideWeight,dlgLomProvideMode,ImnuTransFormel"},
};

}   // namespace

// Asks for row types and returns whether the dialog was confirmed. `letters` may be null and is
// left untouched when the choice is cancelled; otherwise its old content is replaced.
bool LomBuf::chooseRowTypes(int area, QString *letters, lomSettings *userSettings, QWidget *parent)
{
    const bool kopf = isKopfArea(area);
    const QString keys = kopf ? QStringLiteral("ZlTypKopfTitChk,ZlTypKopfTextChk,ZlTypKopfNumChk,"
                                               "ZlTypKopfDatChk,ZlTypKopfBoolChk,ZlTypKopfBaseChk")
                              : QStringLiteral("ZlTypArtTitChk,ZlTypArtRadioChk");
    ChoiceRequest request;
    request.descriptor = userSettings ? userSettings->lookupText(TextDialog, keys) : QString();
    const ChoiceResult answers = interaction().choose(request, userSettings, parent);
    if (answers.resultFlag != ChoiceOk)
        return false;
    // The check boxes stand for the row types in this order.
    const QString types = kopf ? QStringLiteral("TCIFPDZBUSL") : QStringLiteral("AK");
    const QString &checks = answers.checkString;
    if (letters) {
        letters->clear();
        // Position i of the answer belongs to letter i, so 01 for species rows gives K. A shorter
        // answer leaves the remaining types out.
        for (int i = 0; i < types.size() && i < checks.size(); ++i)
            if (checks.at(i) != QLatin1Char('0'))
                letters->append(types.at(i));
    }
    return true;
}

// roleBits goes in as the roles to ask for and comes back as the roles answered, 0 when the dialog
// was not confirmed. The selections themselves are stored in the role marks of the table.
void LomBuf::askDataRows(CalcRequest *request, const QStringList &items, lomSettings *userSettings,
                         QWidget *parent)
{
    if (!request)
        return;
    // Kept aside because roleBits is reset before the dialog, while the answers are still assigned
    // by the asked roles.
    const quint32 asked = request->roleBits;
    ChoiceRequest choice;
    // The first list shows the data rows chosen before, when it is the data list.
    if (asked & RoleData)
        choice.preselections[0] = getRoleMarks(RoleData);
    bool error = !userSettings;
    QString descriptor;
    if (userSettings) {
        descriptor = userSettings->lookupText(TextDialog, QStringLiteral("dlgLomProvideTit"));
        error = descriptor.isEmpty();
    }
    int counter = 0;
    for (const ProvideRole &role : provideRoles) {
        if (!(asked & role.bit) || !userSettings)
            continue;
        // Every asked role adds its text to the descriptor and takes the next list slot. All the
        // lists show the same items by pointer, so `items` must outlive the call to choose.
        const QString part = userSettings->lookupText(TextDialog, QString::fromLatin1(role.key));
        if (part.isEmpty())
            error = true;
        else if (!error && counter < ChoiceListSlots)
            choice.itemLists[counter++] = &items;
        descriptor += part;
    }
    if (asked & RoleInverseWeight) {
        notImplemented(QStringLiteral("invers gewichten"));
        error = true;
    }
    if (!error)
        choice.descriptor = descriptor;

    request->roleBits = 0;
    const ChoiceResult answers = interaction().choose(choice, userSettings, parent);
    if (answers.resultFlag != ChoiceOk)
        return;
    // The selections come back in the order of the lists, separated by commas.
    const QStringList selections = answers.listSelection.split(QLatin1Char(','));
    int list = 0;
    quint32 answered = 0;
    for (const ProvideRole &role : provideRoles) {
        if (!(asked & role.bit))
            continue;
        // The list number advances only for asked roles: with RoleData and RoleStrat asked,
        // selection 0 goes to the first and 1 to the second. This loop must therefore run through
        // the roles in the same order as the one that built the lists. A missing selection is
        // passed on as an empty text.
        setRoleMarks(selections.value(list++), int(role.bit));
        answered |= role.bit;
        if (role.bit == RoleWeight) {
            // Any other radio index leaves the weight mode the caller had set.
            switch (answers.radioIndex) {
            case 0: request->weightMode = WeightsUnchanged; break;
            case 1: request->weightMode = WeightsSignedRoot; break;
            case 2: request->weightMode = WeightsUnchangedSingly; break;
            default: break;
            }
        }
    }
    request->roleBits = answered;
}
