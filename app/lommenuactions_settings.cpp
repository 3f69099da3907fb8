// The settings dialogs of the main window (editor, language, cover code, heads) and the external-statistics choice.
#include "lommenuactions.h"

#include "commandrequests.h"
#include "lommenuactions_run.h"
#include "lomsettings.h"
#include "memoryshortage.h"
#include "messages.h"
#include "textcatalogue.h"
#include "textfunctions.h"

namespace {

// The language letters of the radio buttons, in their order.
const QString LanguageLetters = QStringLiteral("DEFIL");

// Characters of edBorderSettings that the heads dialog sets, as many as the heads read.
constexpr int BorderSettingsLength = 32;

}   // namespace

void lomMenuActions::dlgEinstEditor(lomSettings *settings, QWidget *parent)
{
    ChoiceRequest request;
    runCommandDialog(request,
                     QStringLiteral("EinstEditorTit,EinstEditorTool,EinstEditorKey,EinstEditorReset,"
                                    "EinstEditorFont,EinstEditorDim"),
                     settings, parent);
}

bool lomMenuActions::dlgEinstSprache(lomSettings *settings, QWidget *parent)
{
    const QChar current = catalogueLanguage(settings->getValue(settings->Language));
    // The dialog opens on the language in use (otherwise on its first one, and OK alone
    // would switch to it); a language of which the catalogue holds no text is offered
    // disabled: every menu and dialog, this one among them, would come up in another.
    QString languages;
    {
        // Without the catalogue the language cannot change: memory running out while it is
        // read stops the command, and its boundary tells it once.
        const ShortagesThrown thrown;
        languages = catalogueLanguages(settings->catalogueLines());
    }
    QStringList disabled;
    for (QChar letter : LanguageLetters)
        disabled << (languages.contains(letter) ? QString() : QStringLiteral("<disable>"));
    ChoiceRequest request;
    const auto answers = runCommandDialog(
        request, QStringLiteral("EinstSpracheTit,EinstSpracheRadio"), settings, parent,
        QStringLiteral("<setRadio ") + QString::number(LanguageLetters.indexOf(current)) + QLatin1Char('>'),
        disabled.join(QLatin1Char(';')));
    if (!answers)
        return false;
    const int radio = answers->radioIndex;
    const QChar letter = radio >= 0 && radio < LanguageLetters.size() ? LanguageLetters.at(radio) : current;
    if (!languages.contains(letter)) {
        showMessage(QStringLiteral("Der Textkatalog ") + settings->getDialogTextPath()
                        + QStringLiteral(" enthält keine Texte der Sprache ") + letter
                        + QStringLiteral(".\nDie Sprache bleibt unverändert."),
                    QStringLiteral("Sprache"), parent);
        return false;
    }
    settings->setValue(QString(letter), settings->Language);
    return true;
}

void lomMenuActions::dlgDeckCode(lomSettings *settings, QWidget *parent)
{
    CoverTransform current;
    current.inputKind = settings->deckCode;
    const int preset = fromCoverTransform(current).inKind;
    ChoiceRequest request;
    request.descriptor =
        settings->lookupText(TextDialog, QStringLiteral("dlgDeckCodeTit"),
                             QStringLiteral("<setRadio ") + QString::number(preset) + QLatin1Char('>'))
        + settings->lookupText(TextDialog, QStringLiteral("dlgDeckCodeRadio"));
    const auto answers = runChoiceDialog(request, settings, parent);
    if (!answers)
        return;
    CoverTransformChoice chosen;
    chosen.inKind = answers->radioIndex;
    settings->setDeckSetting(QString::number(toCoverTransform(chosen).inputKind));
}

bool lomMenuActions::dlgEinstRand(lomSettings *settings, QWidget *parent)
{
    const QString flags =
        padRight(settings->getValue(settings->edBorderSettings), BorderSettingsLength, QStringLiteral("0"));
    ChoiceRequest request;
    const auto answers = runCommandDialog(
        request,
        QStringLiteral("IdlgEinstRandTit,dlgEinstRandZlK,dlgEinstRandZlA,dlgEinstRandReset,dlgEinstRandSpK,"
                       "dlgEinstRandSpA,dlgEinstRandResK,dlgEinstRandResA"),
        settings, parent, QStringLiteral("<setChecks ") + flags + QLatin1Char('>'));
    if (!answers)
        return false;
    settings->setValue(answers->checkString, settings->edBorderSettings);
    return true;
}

int lomMenuActions::dlgModExt(lomSettings *settings, QWidget *parent)
{
    const int radio = runRadioDialog(QStringLiteral("ModExtTit,ModExtRun,ModExtRes,ModExtSetup"), settings, parent);
    return radio >= 0 && radio <= 5 ? ExternalRun + radio : ExternalNothing;
}
