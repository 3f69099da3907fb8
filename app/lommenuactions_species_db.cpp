// The option dialogs of the species-database menu: its choice, the database files and the report kind.
#include "lommenuactions.h"
#include "checkedlists.h"

#include <memory>

#include <QMap>

#include "artdbrequest.h"
#include "choicerequest.h"
#include "lomchoice.h"
#include "lommenuactions_run.h"
#include "lomsettings.h"
#include "messages.h"
#include "textcatalogue.h"

namespace {

// The menu's choices in the order of its radio buttons.
enum ArtDbChoice {
    UseDatabase,
    DatabaseFiles,
    BuildList,
    EditAttributes,
    Report
};

// dlgEinstUmg() fetches the dialog's values by these keys; a file whose key is not listed here
// keeps the path it had before the dialog.
const QStringList DbFileKeys = listOrThrow<QString>({QStringLiteral("SpecList"), QStringLiteral("ZwList"), QStringLiteral("RedList"),
                                                     QStringLiteral("LocalList"), QStringLiteral("DistribList")});

}   // namespace

// The two radio groups count as one run of indexes in synonymReportKind(): 0 and 1 are the synonym
// choices, 2 to 4 the aggregate choices. A choice added or moved here needs the same change in its
// array.
QString lomMenuActions::synonymDescriptor()
{
    return QStringLiteral("<icon Analyse>Synonyme, eingeschlossene Taxa")
           + QStringLiteral(";$---Radio;Synonyme;Verdächtige Synonyme;Alle Synonyme")
           + QStringLiteral(";$---Radio;Aggregate;Verdächtige Aggregate;Leere Aggregate;Alle Aggregate");
}

int lomMenuActions::synonymReportKind(int radio)
{
    static const int kinds[] = {SuspiciousSynonyms, AllSynonyms, SuspiciousAggregates, EmptyAggregates,
                                AllAggregates};
    // Index 3, "Leere Aggregate", gives EmptyAggregates; the fallback is the report kind of a
    // default request.
    return answerCode(kinds, radio, ArtDbRequest().reportKind);
}

// Only the list builder and an answered report dialog set an action for the caller. Every other
// path, cancelling included, returns a default request.
ArtDbRequest lomMenuActions::dlgModArtDb(lomSettings *settings, QWidget *parent)
{
    const ArtDbRequest none;
    ChoiceRequest menu;
    const auto answers = runCommandDialog(
        menu, QStringLiteral("ModArtDbTit,ModArtDbQuery,ModArtDbSel,ModArtDbBuild,ModArtDbAna"), settings,
        parent);
    if (!answers)
        return none;
    ArtDbRequest request;
    switch (answers->radioIndex) {
    case UseDatabase:
        notImplemented(QStringLiteral("benützen"), parent);
        break;
    case DatabaseFiles:
        // The file dialog stores its result in the settings itself, so the request stays at its
        // defaults whether it was answered or cancelled.
        dlgEinstUmg(settings, parent);
        break;
    case BuildList:
        request.action = ArtDbBuilder;
        break;
    case EditAttributes:
        notImplemented(QStringLiteral("Attribute"), parent);
        break;
    case Report: {
        ChoiceRequest report;
        report.descriptor = synonymDescriptor();
        // Cancelling this second dialog leaves action and reportKind untouched, as if no report
        // had been chosen.
        if (const auto kind = runChoiceDialog(report, settings, parent)) {
            request.action = ArtDbReport;
            request.reportKind = synonymReportKind(kind->radioIndex);
        }
        break;
    }
    default:
        break;
    }
    return request;
}

bool lomMenuActions::dlgEinstUmg(lomSettings *settings, QWidget *parent)
{
    // The request holds only a pointer to this map. Declared before the dialog, it is destroyed
    // after it.
    QMap<QString, QString> files;
    settings->getDbFiles(files, false);
    ChoiceRequest request;
    request.valueMap = &files;
    request.descriptor = settings->lookupText(
        TextDialog, QStringLiteral("EinstUmgTit,EinstUmgFiles,EinstUmgTax,EinstUmgFilter,EinstUmgReset"));
    if (request.descriptor.isEmpty())
        return false;
    const std::unique_ptr<lomChoice> dialog(openChoice(request, settings, nullptr, nullptr, nullptr, parent, true));
    if (!dialog)
        return false;
    const bool answered = dialog->resultFlag == ChoiceOk;
    // The map is written back whole: the listed keys take the dialog's values, other entries stay
    // as getDbFiles() gave them. After a cancel nothing is stored.
    if (answered) {
        // The value buttons changed the dialog's copy of the map.
        for (const QString &key : DbFileKeys)
            files.insert(key, dialog->keyValue(key));
        settings->setDbFiles(files);
    }
    return answered;
}
