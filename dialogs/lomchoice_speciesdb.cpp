// Species-database option dialogs: database files, the species-list builder's import and
// group dialogs with their column choice, and the species display choice.
#include "lomchoice.h"

#include <memory>

#include <QLabel>

#include "interaction.h"
#include "lomartdbin.h"
#include "lomsel.h"
#include "lomsettings.h"
#include "messages.h"
#include "sharedconstants_base.h"
#include "textcatalogue.h"
#include "textfunctions.h"

namespace {

// The system's open-file dialog for a text table; empty when cancelled.
QString openTextFile()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::OpenFile;
    request.caption = QStringLiteral("Datei öffnen");
    request.filter = SharedConstants::FileFilterText;
    const QStringList paths = interaction().chooseFiles(request);
    return paths.isEmpty() ? QString() : paths.first();
}

// The text shown beside a builder key's button; empty without a builder.
QString choiceTextOf(const lomArtDbIn *builder, const QString &key)
{
    return builder ? builder->choiceText(key) : QString();
}

// The eight arrays of a display selection with their value-map keys, in the record's order.
struct DisplayArray {
    const char *key;
    // A pointer to member lets one loop in editArtDisplay read each array out of the record and
    // another write it back.
    QBitArray AttrSelection::*bits;
};

}   // namespace

// Merges the '1' positions of several flag strings without duplicates, in the order first met and
// not sorted: "0101" and "0011" give 1, 3, 2.
QList<int> onesPositions(const QStringList &texts)
{
    QList<int> positions;
    for (const QString &text : texts) {
        for (int p = 0; p < text.size(); ++p) {
            if (text[p] == QLatin1Char('1') && !positions.contains(p))
                positions << p;
        }
    }
    return positions;
}

void lomChoice::doDbSetup(int index)
{
    setButLabValue(index, openTextFile());
}

void lomChoice::doArtDbDlg(int index)
{
    // The index is checked before the entry is read, because the key in its second argument
    // decides which dialog opens.
    if (index < 0 || index >= butLabEntries.size())
        return;
    const QString key = butLabEntries[index].arguments[1];
    QString value;
    if (key == QLatin1String("dbFileOpen")) {
        const QString path = openTextFile();
        if (!path.isEmpty()) {
            // A new source file starts with fresh choices and the default source options.
            if (builder) {
                // The reset comes before the new path is assigned, so nothing it clears can take
                // the path with it.
                builder->resetChoices(true);
                builder->sourceFile = path;
            }
            // The first two buttons are the source file and its coding.
            for (int i = 2; i < butLabEntries.size(); ++i)
                butLabLabel(i)->setText(QString());
            value = path;
        } else if (builder) {
            // After a cancelled file dialog the button shows the source file already in use, and
            // the builder's choices stay as they were.
            value = builder->sourceFile;
        }
    } else if (key == QLatin1String("dbFileCoding")) {
        value = importSourceOptions(true);
    } else {
        value = openBuilderGroupDialog(key, settings, builder);
    }
    setButLabValue(index, value);
}

// Opens the choice dialog for one builder key and returns the text for its button. The dialog's
// result flag is not looked at: the text is read from the builder afterwards, so the builder is
// the one source of what is shown. Without a source file the user gets a message instead, yet the
// labels are still refreshed and the current text returned.
QString lomChoice::openBuilderGroupDialog(const QString &key, lomSettings *settings_,
                                          lomArtDbIn *builder_)
{
    QStringList groupNames;
    QStringList selections;
    ChoiceRequest request;
    if (builder_)
        request.descriptor = builder_->makeDialogDescriptor(key, groupNames, selections);
    if (builder_ && !builder_->sourceFile.isEmpty()) {
        QList<int> used = onesPositions(selections);
        request.names = &groupNames;
        request.nameSelections = &selections;
        request.usedNameIndexes = &used;
        // The request holds addresses of local lists. The dialog is declared after them and is
        // therefore destroyed first, an order to keep when moving these lines.
        const std::unique_ptr<lomChoice> dialog(
            openChoice(request, settings_, nullptr, nullptr, builder_, nullptr, true));
    } else {
        showMessage(QStringLiteral("Bitte zuerst die Quelldatei angeben."), QString(), this);
    }
    refreshBuilderLabels(key);
    return choiceTextOf(builder_, key);
}

void lomChoice::refreshBuilderLabels(const QString &key)
{
    // Only the two keys below have dependent buttons; for another key the list stays empty and the
    // loop does nothing.
    QStringList dependent;
    if (key == QLatin1String("ArtDbFields"))
        dependent = {QStringLiteral("ArtDbTax"), QStringLiteral("ArtDbStatus"), QStringLiteral("ArtDbRank"),
                     QStringLiteral("ArtDbLayers")};
    else if (key == QLatin1String("dbUeberTxt"))
        dependent = {QStringLiteral("dbGenTxt"), QStringLiteral("dbFamTxt"), QStringLiteral("dbOrdTxt"),
                     QStringLiteral("dbClaTxt"), QStringLiteral("dbPhyTxt"), QStringLiteral("dbRegTxt")};
    for (const QString &k : std::as_const(dependent)) {
        const int i = butLabIndexOfKey(k);
        // A dependent key may have no button in this dialog, in which case it is skipped.
        if (i >= 0)
            butLabLabel(i)->setText(choiceTextOf(builder, k));
    }
}

// Lets the user pick database fields for one button. The index names both the button and its row
// in the selection list, so the two must stay in the same order.
void lomChoice::doDbListDlg(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    const QString key = butLabEntries[index].arguments[1];
    const bool multi = lomArtDbIn::isMultiChoiceKey(key);
    static const QStringList noNames;
    // Takes the place of the shared selections when none were given; what chooseDbFields writes
    // into it is lost on return.
    QStringList ownSelections;
    const QString result = chooseDbFields(index, multi, QStringLiteral("Datenbank-Felder wählen"),
                                          names ? *names : noNames,
                                          nameSelections ? *nameSelections : ownSelections,
                                          usedNameIndexes);
    // An empty result, as after cancelling, leaves the builder's choice alone, and the label below
    // is read back from the builder either way.
    if (!result.isEmpty() && builder)
        builder->setChoice(key, result);
    setButLabValue(index, choiceTextOf(builder, key));
}

// Shows the offered fields in a list dialog and returns the chosen rows as a flag string such as
// "0100". The flags are also stored at the given index in selections, and the ids are brought up
// to date. Cancelling, a dialog that was not created or a negative index returns an empty string
// and changes neither list.
QString lomChoice::chooseDbFields(int index, bool multi, const QString &title,
                                  const QStringList &offered, QStringList &selections, QList<int> *ids)
{
    ChoiceRequest request;
    request.descriptor = QStringLiteral("<icon DatenbankArten>") + title
                         + (multi ? QStringLiteral(";$---List;;<multi>") : QStringLiteral(";$---List;;<single>"));
    request.itemLists[0] = &offered;
    request.firstListIds = ids;
    // Declared outside the block below because the request keeps its address until the dialog has
    // been built.
    LomSel preselection;
    if (index >= 0 && index < selections.size()) {
        preselection.setMarks(selections[index]);
        request.preselections[0] = &preselection;
    }
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, nullptr, nullptr, nullptr, nullptr, nullptr, true));
    if (!dialog || dialog->resultFlag != ChoiceOk || index < 0)
        return QString();
    // The dialog has a single list, so listSelection holds no comma and is exactly one flag
    // string.
    const QString result = dialog->listSelection;
    // Fills the gap up to the index with empty strings: with one entry and index 2, two are added
    // before entry 2 is set.
    while (selections.size() <= index)
        selections << QString();
    selections[index] = result;
    // Rebuilt from all selections and not just extended, so a field deselected here drops out
    // unless another entry still uses it.
    if (ids)
        *ids = onesPositions(selections);
    return result;
}

void showArtDbImportDialog(lomSettings *settings, lomArtDbIn *builder, QWidget *parent)
{
    if (!settings)
        return;
    ChoiceRequest request;
    request.descriptor = settings->lookupText(
        TextDialog,
        QStringLiteral("ModArtDbImportTit,ModArtDbImportData,ModArtDbImportCheck,ModArtDbImportAssign,"
                       "ModArtDbImportLabel"));
    // The value and check buttons do the work; the answers are not read.
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, settings, nullptr, nullptr, builder, parent, true));
}

// Edits a display selection by way of text: each bit array becomes a flag string in a value map,
// the dialog works on that map, and on OK the strings are turned back into bits. Returns true only
// then; otherwise the selection is left untouched.
bool editArtDisplay(const QString &mode, AttrSelection &selection, lomSettings *settings,
                    LomBuf *document, lomArtDbModel *database, QWidget *parent)
{
    static const DisplayArray arrays[] = {
        // clang-format off
        {"Attr", &AttrSelection::attrItems},       {"HiTax", &AttrSelection::higherTaxa},
        {"Distrib", &AttrSelection::distribColumns}, {"ZW", &AttrSelection::zwColumns},
        {"RL", &AttrSelection::redListColumns},    {"Local", &AttrSelection::localColumns},
        {"Scores", &AttrSelection::scores},        {"Res", &AttrSelection::resultItems}};
    // clang-format on
    if (!settings)
        return false;
    QMap<QString, QString> map;
    for (const DisplayArray &array : arrays)
        map.insert(QString::fromLatin1(array.key), bitsToFlags(selection.*array.bits));
    ChoiceRequest request;
    request.descriptor = settings->lookupText(
        TextDialog, mode == QLatin1String("display")
                        ? QStringLiteral("ArtDisplayTit,ArtDisplayTax,ArtDisplayReset,ArtDisplayZW")
                        : QStringLiteral("ArtDisplayAttrTit,ArtDisplayAttrTax,ArtDisplayReset,ArtDisplayAttrZW"));
    request.valueMap = &map;
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, settings, document, database, nullptr, parent, true));
    if (!dialog || dialog->resultFlag != ChoiceOk)
        return false;
    // Reads the dialog's own values, since loadValueMap copied the map and the local one still
    // holds the flags from before the dialog.
    for (const DisplayArray &array : arrays)
        selection.*array.bits = bitsFromFlags(dialog->keyValue(QString::fromLatin1(array.key)));
    return true;
}
