// The species database's two choice dialogs: growth forms and the local-names column.
#include "lomartdbmodel.h"

#include <memory>

#include "lomchoice.h"
#include "lomsettings.h"
#include "textcatalogue.h"

namespace {

// Runs the descriptor modally; the closed dialog, or nullptr when none was built.
std::unique_ptr<lomChoice> runChoice(const QString &descriptor, lomSettings *settings,
                                     QWidget *parent)
{
    ChoiceRequest request;
    request.descriptor = descriptor;
    request.selectAllIfEmpty = QStringLiteral("00000000");
    return std::unique_ptr<lomChoice>(
        openChoice(request, settings, nullptr, nullptr, nullptr, parent, true));
}

}  // namespace

QString lomArtDbModel::chooseWuchsform(QWidget *parent, lomSettings *settings)
{
    const QString descriptor =
        settings ? settings->lookupText(TextDialog, QStringLiteral("mnuWuchsTit,mnuWuchsCheck"))
                 : QString();
    const std::unique_ptr<lomChoice> dialog = runChoice(descriptor, settings, parent);
    if (!dialog || dialog->resultFlag != 0)
        return QString();
    return dialog->checkString;
}

int lomArtDbModel::chooseLokalnamen(QWidget *parent)
{
    const QStringList &titles = traitHeaders[traitIndex(QLatin1Char('L'))];
    const QString descriptor =
        QStringLiteral("<icon Namen>Lokalnamen wählen"
                       ";$---Radio;;Lokalnamen;<disable>Lokalnamen zurück"
                       ";$---Radio;;<disable>Übersetzungsliste;<disable>Übersetzungsliste zurück"
                       ";$+++Combo;Lokalnamen auswählen;")
        + titles.join(QLatin1Char(','));
    const std::unique_ptr<lomChoice> dialog = runChoice(descriptor, nullptr, parent);
    if (!dialog || dialog->resultFlag != 0)
        return -1;
    // An empty title list still gives the combo box one blank entry: no column then.
    return titles.isEmpty() ? 0 : dialog->comboIndexes.value(0, -1) + 1;
}
