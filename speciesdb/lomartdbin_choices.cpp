// The builder object, its key table and the field and code choices of its dialogs.
#include "lomartdbin.h"
#include "checkedlists.h"

#include <iterator>

#include "lomartdbin_keys.h"
#include "sharedconstants_species.h"
#include "textfiles.h"

namespace {

using G = ChoiceGroup;
using C = BuilderChoices;

// One row per choice key: its name, its group, its position inside the group and the member that
// holds its mask. Positions start at 0 in each group and follow the row order. storeMask uses them
// as indexes, and kindKeys pairs the rank rows with the standard ranks by order, so a row added or
// moved within a group needs its neighbours' positions adjusted too.
const ChoiceKeySpec KeyTable[] = {
    {"taxName", G::Fields, 0, &C::taxName},
    {"taxStatus", G::Fields, 1, &C::taxStatus},
    {"taxRank", G::Fields, 2, &C::taxRank},
    {"synTxt", G::Fields, 3, &C::synTxt},
    {"partTxt", G::Fields, 4, &C::partTxt},
    {"taxLayers", G::Fields, 5, &C::taxLayers},
    {"dbGenTxt", G::HigherTaxa, 0, &C::dbGenTxt},
    {"dbFamTxt", G::HigherTaxa, 1, &C::dbFamTxt},
    {"dbOrdTxt", G::HigherTaxa, 2, &C::dbOrdTxt},
    {"dbClaTxt", G::HigherTaxa, 3, &C::dbClaTxt},
    {"dbPhyTxt", G::HigherTaxa, 4, &C::dbPhyTxt},
    {"dbRegTxt", G::HigherTaxa, 5, &C::dbRegTxt},
    {"bezFrm", G::TaxWords, 0, &C::bezFrm},
    {"bezVar", G::TaxWords, 1, &C::bezVar},
    {"bezSubsp", G::TaxWords, 2, &C::bezSubsp},
    {"bezSpec", G::TaxWords, 3, &C::bezSpec},
    {"bezAggr", G::TaxWords, 4, &C::bezAggr},
    {"bezSect", G::TaxWords, 5, &C::bezSect},
    {"bezNoParam", G::TaxWords, 6, &C::bezNoParam},
    {"bezParam", G::TaxWords, 7, &C::bezParam},
    {"bezSpecial", G::TaxWords, 8, &C::bezSpecial},
    {"statAcc", G::Status, 0, &C::statAcc},
    {"statSyn", G::Status, 1, &C::statSyn},
    {"statUn", G::Status, 2, &C::statUn},
    {"statNil", G::Status, 3, &C::statNil},
    {"rankFrm", G::Rank, 0, &C::rankFrm},
    {"rankVar", G::Rank, 1, &C::rankVar},
    {"rankSubsp", G::Rank, 2, &C::rankSubsp},
    {"rankSpec", G::Rank, 3, &C::rankSpec},
    {"rankAggr", G::Rank, 4, &C::rankAggr},
    {"rankSect", G::Rank, 5, &C::rankSect},
    {"rankGen", G::Rank, 6, &C::rankGen},
    {"rankFam", G::Rank, 7, &C::rankFam},
    {"rankOrd", G::Rank, 8, &C::rankOrd},
    {"rankCla", G::Rank, 9, &C::rankCla},
    {"rankPhy", G::Rank, 10, &C::rankPhy},
    {"rankReg", G::Rank, 11, &C::rankReg},
    {"layTree", G::Layers, 0, &C::layTree},
    {"layShrub", G::Layers, 1, &C::layShrub},
    {"layHerb", G::Layers, 2, &C::layHerb},
    {"layMoss", G::Layers, 3, &C::layMoss},
    {"layLichen", G::Layers, 4, &C::layLichen},
    {"layUndef", G::Layers, 5, &C::layUndef},
};

// Ties a group key to the list of its masks and to the comma-separated string of its labels.
// Character p of a mask in the group stands for label p of that string.
struct GroupSpec {
    const char *key;
    ChoiceGroup group;
    QStringList C::*values;
    QString C::*names;
};

// The rows must stay in the order of the ChoiceGroup values, because groupSpec uses the enum value
// as an index. Both field groups point to columnNames, since their masks select columns of the
// same source, while each code group has labels of its own.
const GroupSpec GroupTable[] = {
    {"ArtDbFields", G::Fields, &C::fieldValues, &C::columnNames},
    {"dbUeberTxt", G::HigherTaxa, &C::higherTaxaValues, &C::columnNames},
    {"ArtDbTax", G::TaxWords, &C::taxWordValues, &C::taxWordNames},
    {"ArtDbStatus", G::Status, &C::statusValues, &C::statusCodeNames},
    {"ArtDbRank", G::Rank, &C::rankValues, &C::rankCodeNames},
    {"ArtDbLayers", G::Layers, &C::layerValues, &C::layerCodeNames},
};

const GroupSpec &groupSpec(ChoiceGroup group)
{
    // Indexes without a range check, so a new ChoiceGroup value needs its row in GroupTable first.
    return GroupTable[static_cast<int>(group)];
}

// The pieces of the group dialogs' descriptors.
const QString FieldsDescriptor = QStringLiteral(
    "<icon DatenbankArten>Datenfelder wählen"
    ";$---ButLab;Nomenklatur;<vertical><bold>Taxon-Name\n(required, unique, notnull)<doDbListDlg taxName>"
    ";Status-Felder\n(multi, notnull)<doDbListDlg taxStatus>"
    ";Taxon-Rang\n(notnull)<doDbListDlg taxRank>"
    ";$---Label;Legende (Einschränkungen);<alignLeft>required   Feld erforderlich\n"
    "multi        Mehrfachwahl möglich\ninteger     ganze Zahl\nunique     keine Doppel\n"
    "notnull     keine leeren Einträge"
    ";$+++ButLab;Synonymie, Taxonomie;<vertical>Synonym zu (Name)<doDbListDlg synTxt>"
    ";Teil von (Name)\n(multi)<doDbListDlg partTxt>"
    ";Übergeordnete Taxa (Namen)<doArtDbDlg dbUeberTxt>"
    ";Wuchsformen (Schichten)<doDbListDlg taxLayers>");
// The buttons follow the positions of the HigherTaxa rows in KeyTable, Genus at 0 up to Regnum at
// 5, the order in which makeDialogDescriptor hands out the masks.
const QString HigherTaxaDescriptor = QStringLiteral(
    "<icon DatenbankArten>Datenfelder wählen;$---ButLab;Übergeordnete Taxa (Namen)"
    ";Genus<doDbListDlg dbGenTxt>;Familia<doDbListDlg dbFamTxt>;Ordo<doDbListDlg dbOrdTxt>"
    ";Classis<doDbListDlg dbClaTxt>;Phylum<doDbListDlg dbPhyTxt>;Regnum<doDbListDlg dbRegTxt>");
// Button order equals the Status positions 0 to 3. kindKeys lists the same four keys in another
// order, which does not matter here because it finds their masks by name.
const QString StatusDescriptor = QStringLiteral(
    "<icon DatenbankArten>Codes für Status;$---ButLab;Status;Akzeptiert<doDbListDlg statAcc>"
    ";Synonym<doDbListDlg statSyn>;Ungültig<doDbListDlg statUn>"
    ";Nicht in Liste<doDbListDlg statNil>");
// The second block continues the numbering of the first: Forma to Sectio are positions 0 to 5,
// Genus to Regnum 6 to 11.
const QString RankDescriptor = QStringLiteral(
    "<icon DatenbankArten>Taxonomischer Rang"
    ";$---ButLab;RANG-CODES (Feld Taxon-Rang), tiefe Stufen;Forma<doDbListDlg rankFrm>"
    ";Varietas<doDbListDlg rankVar>;Subspecies<doDbListDlg rankSubsp>"
    ";Species<doDbListDlg rankSpec>;Aggregatum<doDbListDlg rankAggr>;Sectio<doDbListDlg rankSect>"
    ";$+++ButLab;RANG-CODES (Feld Taxon-Rang), hohe Stufen;Genus<doDbListDlg rankGen>"
    ";Familia<doDbListDlg rankFam>;Ordo<doDbListDlg rankOrd>;Classis<doDbListDlg rankCla>"
    ";Phylum<doDbListDlg rankPhy>;Regnum<doDbListDlg rankReg>");
// The nine list buttons match the TaxWords positions 0 to 8. The last button, bezMore, opens a
// line dialog and has no row in KeyTable, so findChoiceKey returns nullptr for it and it has no
// mask.
const QString TaxWordsDescriptor = QStringLiteral(
    "<icon DatenbankArten>Taxonomiestufen, Reservierte Zeichen, Sonderzeichen"
    ";$---ButLab;Taxonomiestufen in den Artnamen (Art-Datenfeld)"
    ";Forma\nfrm. <--<doDbListDlg bezFrm>;Varietas\nvar. <--<doDbListDlg bezVar>"
    ";Subspecies\nsubsp. <--<doDbListDlg bezSubsp>;Species\nspec. <--<doDbListDlg bezSpec>"
    ";Aggregatum\naggr. <--<doDbListDlg bezAggr>;Sectio\nsect. <--<doDbListDlg bezSect>"
    ";$---Label;Anmerkung;<alignLeft>Bereits fix reserviert:\n"
    "     cf. (unsichere Bestimmung)\n     \u00d7 (Bastard)\n"
    "     sensu (Verweis auf anderes Florenwerk)"
    ";$+++ButLab;Weitere reservierte Zeichenfolgen"
    ";Reservierte Zeichenfolgen\nohne Parameter (s.l., s.str., ...)<doDbListDlg bezNoParam>"
    ";Reservierte Zeichenfolgen\nmit Parameter (nom., nomen ...)<doDbListDlg bezParam>"
    ";Sonderzeichen\nim Artnamen<doDbListDlg bezSpecial>;AUSWAHL ergänzen<doLineDlg bezMore>");
// Five of these six keys have a standard code in kindKeys. Labels assigned to layUndef get none
// and are therefore converted to layer 0, like labels that are not assigned at all.
const QString LayersDescriptor = QStringLiteral(
    "<icon DatenbankArten>Schickten;$---ButLab;Wuchsformen (Schichten)"
    ";Baum <--<doDbListDlg layTree>;Strauch <--<doDbListDlg layShrub>"
    ";Kraut <--<doDbListDlg layHerb>;Moos <--<doDbListDlg layMoss>"
    ";Flechte <--<doDbListDlg layLichen>;Nicht definiert <--<doDbListDlg layUndef>");

// The code group whose codes a field choice decides; false for other keys.
bool codeGroupOfField(const QString &key, QString &group)
{
    // Built once, on the first call. Left of each pair is the field key, right the group key from
    // GroupTable whose codes occur in that column.
    static const QList<QPair<QString, QString>> fields = listOrThrow<QPair<QString, QString>>({{QStringLiteral("taxName"), QStringLiteral("ArtDbTax")},
                                                                                               {QStringLiteral("taxStatus"), QStringLiteral("ArtDbStatus")},
                                                                                               {QStringLiteral("taxRank"), QStringLiteral("ArtDbRank")},
                                                                                               {QStringLiteral("taxLayers"), QStringLiteral("ArtDbLayers")}});
    for (const auto &field : fields)
        if (field.first == key) {
            // Written only on a match; after a false result the caller's string is as it was.
            group = field.second;
            return true;
        }
    return false;
}

}   // namespace

// ---- The key table ----

const ChoiceKeySpec *findChoiceKey(const QString &key)
{
    // Group keys such as "dbUeberTxt" are not in this table and give nullptr. A pointer that is
    // found refers to the static table and may be kept.
    for (const ChoiceKeySpec &spec : KeyTable)
        if (key == QLatin1String(spec.name))
            return &spec;
    return nullptr;
}

QList<const ChoiceKeySpec *> groupKeys(ChoiceGroup group)
{
    QList<const ChoiceKeySpec *> keys;
    // Collects by scanning the whole table, so the result depends on row order and not on the
    // position numbers.
    for (const ChoiceKeySpec &spec : KeyTable)
        if (spec.group == group)
            keys.append(&spec);
    return keys;   // the table lists each group's keys in position order
}

// Looks up a group key, not a choice key. On false the output is left unset, so callers must test
// the result before they use it.
bool findChoiceGroup(const QString &key, ChoiceGroup &group)
{
    for (const GroupSpec &spec : GroupTable)
        if (key == QLatin1String(spec.key)) {
            group = spec.group;
            return true;
        }
    return false;
}

// Returns the list inside the given choices, not a copy: storeMask writes through it. The
// reference is good only as long as that object lives.
QStringList &groupValues(BuilderChoices &choices, ChoiceGroup group)
{
    return choices.*groupSpec(group).values;
}

const QStringList &groupValues(const BuilderChoices &choices, ChoiceGroup group)
{
    return choices.*groupSpec(group).values;
}

const QString &groupNames(const BuilderChoices &choices, ChoiceGroup group)
{
    return choices.*groupSpec(group).names;
}

// A mask is kept twice, in the member named by its key and in the group's list that the dialogs
// receive. Both are written here; setting one alone would let the dialogs and the compile work
// with different choices.
void storeMask(BuilderChoices &choices, const ChoiceKeySpec &key, const QString &mask)
{
    choices.*key.mask = mask;
    QStringList &values = groupValues(choices, key.group);
    // Lengthens a list that is too short for the index below. With 2 entries and position 5, four
    // empty masks are appended, giving size 6, and then entry 5 is set.
    while (values.size() <= key.position)
        values.append(QString());
    values[key.position] = mask;
}

int countOnes(const QString &text)
{
    return int(text.count(QLatin1Char('1')));
}

// ---- The builder ----

lomArtDbIn::lomArtDbIn() : layerKeys(SharedConstants::LayerKeys)
{
    initValueLists();
}

lomArtDbIn::~lomArtDbIn() = default;

// Gives each group listLength empty masks, so that its positions can be read before anything is
// chosen.
void lomArtDbIn::initValueLists()
{
    for (const GroupSpec &spec : GroupTable) {
        QStringList &values = choices.*spec.values;
        // Makes a repeated call start from nothing instead of doubling the lists.
        values.clear();
        for (int i = 0; i < choices.listLength; ++i)
            values.append(QString());
    }
}

void lomArtDbIn::resetChoices(bool resetSource)
{
    choices = BuilderChoices();
    // The assignment above replaced the group lists as well, so they have to be filled again.
    initValueLists();
    // File, separator, qualifier and encoding lie outside the choices and survive a reset unless
    // the caller asks for it. Their defaults come from a fresh SourceColumnRequest, so there is no
    // second set of default values to maintain.
    if (resetSource) {
        const SourceColumnRequest defaults;
        sourceFile = defaults.fileName;
        separator = defaults.delimiter;
        textQualifier = defaults.textQualifier;
        encoding = defaults.encoding;
    }
}

// Tells whether several entries may be ticked for one key. Code keys of words, status and ranks
// allow it because different labels in the source can mean the same code. Layer codes and the
// remaining fields take a single choice.
bool lomArtDbIn::isMultiChoiceKey(const QString &key)
{
    // The two syn keys are tested by name since they have no row in KeyTable.
    if (key == QLatin1String("taxStatus") || key == QLatin1String("synNumbers")
        || key == QLatin1String("synNames") || key == QLatin1String("partTxt"))
        return true;
    const ChoiceKeySpec *spec = findChoiceKey(key);
    return spec
           && (spec->group == ChoiceGroup::TaxWords || spec->group == ChoiceGroup::Status
               || spec->group == ChoiceGroup::Rank);
}

// Adds up the ticked entries over all masks of a group: masks "0100" and "0011" give 3. The result
// is -1 for a key that is no group, which choiceText uses to tell the two kinds of key apart.
int lomArtDbIn::choiceCount(const QString &key) const
{
    ChoiceGroup group;
    if (!findChoiceGroup(key, group))
        return -1;
    int count = 0;
    for (const QString &mask : groupValues(choices, group))
        count += countOnes(mask);
    // The higher taxa are opened from a button of the field dialog, so their columns count as
    // chosen fields too. The recursion ends after one step, as that group is not Fields.
    if (group == ChoiceGroup::Fields)
        count += choiceCount(QStringLiteral("dbUeberTxt"));
    return count;
}

// A choice key yields the labels of its ticked positions, one per line: labels "Art,Rang,Status"
// with mask "101" give "Art" and "Status". A group key yields a count with a caption instead.
QString lomArtDbIn::choiceText(const QString &key) const
{
    QString text;
    if (const ChoiceKeySpec *spec = findChoiceKey(key)) {
        const QString &mask = choices.*spec->mask;
        const QStringList groupLabels = groupNames(choices, spec->group).split(QLatin1Char(','));
        for (int p = 0; p < mask.size(); ++p) {
            if (mask.at(p) != QLatin1Char('1'))
                continue;
            if (!text.isEmpty())
                text += QLatin1Char('\n');
            if (p < groupLabels.size())
                text += groupLabels.at(p);
        }
    }
    const int count = choiceCount(key);
    if (count >= 0)
        return QString::number(count)
               + (key == QLatin1String("ArtDbFields") ? QStringLiteral(" Felder gewählt")
                                                      : QStringLiteral(" Codes zugeordnet"));
    // A choice key with nothing ticked and an unknown key both give a single blank, not an empty
    // string.
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// Stores the mask and returns the text to show for it. An unknown key stores nothing.
QString lomArtDbIn::setChoice(const QString &key, const QString &mask)
{
    if (const ChoiceKeySpec *spec = findChoiceKey(key)) {
        // Has to be a copy, as storeMask overwrites the member before the comparison.
        const QString previous = choices.*spec->mask;
        storeMask(choices, *spec, mask);
        QString codeGroup;
        // Another column brings other codes, so the defaults are assigned anew. Confirming the
        // same column again skips this step.
        if (mask != previous && codeGroupOfField(key, codeGroup))
            assignDefaultCodes(codeGroup);
    }
    return choiceText(key);
}

// Fills the labels and masks for a group's dialog and returns its descriptor. For an unknown group
// the descriptor is empty and both lists are cleared.
QString lomArtDbIn::makeDialogDescriptor(const QString &group, QStringList &titles,
                                         QStringList &values)
{
    titles.clear();
    values.clear();
    ChoiceGroup g;
    if (!findChoiceGroup(group, g))
        return QString();

    const QChar comma(QLatin1Char(','));
    if (g == ChoiceGroup::Fields || g == ChoiceGroup::HigherTaxa) {
        // Without stored column names the titles come from the first line of the source. The
        // Fields group stores them, so later calls need not read the file; the HigherTaxa group
        // uses them for this call alone.
        if (choices.columnNames.isEmpty()) {
            titles = readFirstLineFields(sourceFile, separator, encoding);
            if (g == ChoiceGroup::Fields)
                choices.columnNames = titles.join(comma);
        } else {
            titles = choices.columnNames.split(comma);
        }
        // The group's masks, one per button of the dialog, also while the titles are read
        // for the first time: a dialog with more buttons than the source has columns still
        // finds a mask for each of its buttons.
        values = groupValues(choices, g);
        return g == ChoiceGroup::Fields ? FieldsDescriptor : HigherTaxaDescriptor;
    }

    titles = groupNames(choices, g).split(comma);
    values = groupValues(choices, g);
    // Both field groups have returned above, so the default case stands for Layers.
    switch (g) {
    case ChoiceGroup::Status: return StatusDescriptor;
    case ChoiceGroup::Rank: return RankDescriptor;
    case ChoiceGroup::TaxWords: return TaxWordsDescriptor;
    default: return LayersDescriptor;
    }
}
