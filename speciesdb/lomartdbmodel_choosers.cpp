// The species database's choices, asked through the interaction seam: growth forms, the
// local-names column and one of several found taxa.
#include "lomartdbmodel.h"

#include "interaction.h"
#include "lomsettings.h"
#include "messages.h"
#include "textcatalogue.h"

namespace {

// Asks the descriptor's choice; the answers (resultFlag 1 when cancelled or without descriptor).
ChoiceResult askChoice(const QString &descriptor, lomSettings *settings, QWidget *parent)
{
    ChoiceRequest request;
    request.descriptor = descriptor;
    request.selectAllIfEmpty = QStringLiteral("00000000");
    return interaction().choose(request, settings, parent);
}

}   // namespace

QString lomArtDbModel::chooseWuchsform(QWidget *parent, lomSettings *settings)
{
    const QString descriptor =
        settings ? settings->lookupText(TextDialog, QStringLiteral("mnuWuchsTit,mnuWuchsCheck"))
                 : QString();
    const ChoiceResult answers = askChoice(descriptor, settings, parent);
    if (answers.resultFlag != ChoiceOk)
        return QString();
    return answers.checkString;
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
    const ChoiceResult answers = askChoice(descriptor, nullptr, parent);
    if (answers.resultFlag != ChoiceOk)
        return -1;
    // An empty title list still gives the combo box one blank entry: no column then.
    return titles.isEmpty() ? 0 : answers.comboIndexes.value(0, -1) + 1;
}

QString chooseFoundTaxon(int &answer, const QStringList &names)
{
    // The calling command's wait cursor would hide that the program waits for a choice.
    const bool wasBusy = interaction().isBusy();
    if (wasBusy)
        interaction().setBusy(false);
    ChoiceRequest request;
    request.descriptor = QStringLiteral("Gefundene Taxa")
                         + QStringLiteral(";$---Tool;;<copy Liste kopieren><save Liste speichern>")
                         + QStringLiteral(";$---List;;<single>;$---Label;;<count><alignLeft>");
    request.itemLists[0] = &names;
    const ChoiceResult answers = interaction().choose(request);
    answer = AnswerCancel;
    QString name;
    if (answers.resultFlag == ChoiceOk) {
        const int chosen =
            int(answers.listSelection.section(QLatin1Char(','), 0, 0).indexOf(QLatin1Char('1')));
        if (chosen >= 0 && chosen < names.size()) {
            name = names[chosen];
            answer = AnswerYes;
        }
    }
    if (wasBusy)
        interaction().setBusy(true);
    return name;
}
