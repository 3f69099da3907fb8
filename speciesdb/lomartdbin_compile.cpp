// Compiling the builder's source list into species records: codes, names, references, duplicates.
#include "lomartdbin.h"
#include "checkedlists.h"

#include <algorithm>

#include "hashtables.h"
#include "lomartdbin_keys.h"
#include "memoryshortage.h"
#include "sharedconstants_species.h"
#include "taxonname.h"
#include "textfunctions.h"

namespace {

const QString ErrorPrefix = QStringLiteral("Fehler --- ");
const QChar Blank(QLatin1Char(' '));

// The keys of one code kind with their standard codes, in insertion order.
struct KindKeys {
    // The order of the pairs matters: when one label is ticked for two keys, codeMap keeps the
    // code of the later pair.
    ChoiceGroup group;
    QList<QPair<const char *, QString>> codes;
};

// Maps a kind letter (B name words, S status, R rank, L layer) to its group and standard codes.
// Returns false for other letters and then leaves the output untouched.
bool kindKeys(QChar kind, KindKeys &out)
{
    const QStringList &ranks = SharedConstants::RankAbbrevs;
    const QStringList &layers = SharedConstants::LayerKeys;
    switch (kind.unicode()) {
    case 'B':
        // Covers the six rank words. The other three keys of this group carry reserved words
        // without a standard form and are handled in reservedWordList.
        out = {ChoiceGroup::TaxWords,
               // clang-format off
               {{"bezFrm", ranks.at(1)}, {"bezVar", ranks.at(2)}, {"bezSubsp", ranks.at(3)},
                {"bezSpec", ranks.at(4)}, {"bezAggr", ranks.at(5)}, {"bezSect", ranks.at(6)}}};
        // clang-format on
        return true;
    case 'S':
        out = {ChoiceGroup::Status,
               // clang-format off
               {{"statAcc", QStringLiteral("A")}, {"statNil", QStringLiteral("N")},
                {"statSyn", QStringLiteral("S")}, {"statUn", QStringLiteral("U")}}};
        // clang-format on
        return true;
    case 'R': {
        out = {ChoiceGroup::Rank, {}};
        const QList<const ChoiceKeySpec *> keys = groupKeys(ChoiceGroup::Rank);
        // Entry 0 of the rank list is skipped because convertCode returns 0 for an unknown rank.
        // rankFrm gets entry 1 and rankReg entry 12, so the list needs at least 13 entries, in the
        // order of the Rank rows in KeyTable.
        for (int i = 0; i < keys.size(); ++i)
            out.codes.append({keys.at(i)->name, ranks.at(i + 1)});
        return true;
    }
    case 'L':
        // layUndef is left out on purpose of the numbering: a label without a code becomes 0 in
        // convertCode.
        out = {ChoiceGroup::Layers,
               // clang-format off
               {{"layTree", layers.at(1)}, {"layShrub", layers.at(2)}, {"layHerb", layers.at(3)},
                {"layMoss", layers.at(4)}, {"layLichen", layers.at(5)}}};
        // clang-format on
        return true;
    default:
        return false;
    }
}

// The standard code of a text equal to a key (keys ascending); nullptr when none is equal.
const QString *exactCode(const QString &text, const QStringList &keys, const QStringList &values)
{
    // A binary search, which fails silently on unsorted keys. CodeLists supplies them sorted, as
    // they come from a QMap.
    const auto it = std::lower_bound(keys.cbegin(), keys.cend(), text);
    if (it == keys.cend() || *it != text)
        return nullptr;
    // Points into the caller's list and must not outlive it.
    return &values.at(int(it - keys.cbegin()));
}

// The first position of every name (the names of the source lines).
HashMap<QString, int> firstPositions(const QStringList &names)
{
    HashMap<QString, int> first;
    first.reserve(names.size());
    for (int i = names.size() - 1; i >= 0; --i)
        first.insert(names.at(i), i);
    return first;
}

// The two detail lines of a reference whose name no record has.
void unknownReference(const QString &taxon, const QString &reference, QStringList &lines)
{
    // Each reference must add exactly two lines, as referenceErrors halves the line count to get
    // the number of errors.
    lines.append(QStringLiteral("       Taxon: ") + taxon);
    lines.append(QStringLiteral("            Verweis: ") + reference);
}

// Shows the progress text when a status display is given.
void showStatus(const BuilderStatus &status, const QString &text)
{
    if (status)
        status(text);
}

// Appends the heading "<count><what>" and the detail lines of unknown references; false
// when there are any.
bool referenceErrors(const QStringList &lines, const QString &what, QStringList &errors)
{
    if (lines.isEmpty())
        return true;
    // Six detail lines are reported as 3 references. A change to unknownReference has to be
    // matched here.
    errors.append(ErrorPrefix + QString::number(lines.size() / 2) + what);
    errors.append(lines);
    return false;
}

}   // namespace

// One kind's code map as the two lists convertCode takes.
struct lomArtDbIn::CodeLists {
    // QMap returns its keys in ascending order and its values in the order of the keys, so entry k
    // of one list belongs to entry k of the other and exactCode can search by halving.
    QStringList keys;
    QStringList values;

    explicit CodeLists(const QMap<QString, QString> &map) : keys(map.keys()), values(map.values())
    {
    }
};

// The source list read once for all columns of a compile.
struct lomArtDbIn::SourceLines {
    SourceColumnRequest request;
    QStringList lines;
    bool opened = false;

    // Reads the columns of the mask, one value per source line, into `out`.
    void read(const QString &mask, const QString &join, QStringList &out)
    {
        // When the source could not be opened, the target list stays as the caller passed it,
        // which is empty after clearWorkLists.
        if (!opened)
            return;
        // One request is reused for every column; mask, joiner and target are set anew on each
        // call, while the file settings stay. The joiner goes between the values when a mask
        // selects several columns.
        request.fieldMask = mask;
        request.joinSeparator = join;
        request.values = &out;
        lomArtDbIn::readSourceColumn(request, false, lines);
    }
};

// Builds the words the name parser treats specially, each as a digit, a blank and the word. The
// fixed entries come first, followed by those ticked in the dialog.
QStringList lomArtDbIn::reservedWordList() const
{
    QStringList words = listOrThrow<QString>({QStringLiteral("1 frm."), QStringLiteral("1 var."),
                                              QStringLiteral("1 subsp."), QStringLiteral("1 spec."),
                                              QStringLiteral("0 aggr."), QStringLiteral("1 sect."),
                                              QStringLiteral("9 sensu"), QStringLiteral("8 cf."),
                                              QStringLiteral("7 \u00d7")});
    const QStringList taxWords = choices.taxWordNames.split(QLatin1Char(','));
    // The digit depends on the key: 0 for words without a parameter, 1 for words with one, 5 for
    // special characters. With labels "nom.,s.l." and mask "01" in bezNoParam, "0 s.l." is added.
    const QPair<QString, const QString *> chosen[] = {{QStringLiteral("0 "), &choices.bezNoParam},
                                                      {QStringLiteral("1 "), &choices.bezParam},
                                                      {QStringLiteral("5 "), &choices.bezSpecial}};
    for (const auto &[lead, mask] : chosen)
        for (int i = 0; i < mask->size() && i < taxWords.size(); ++i)
            if (mask->at(i) == QLatin1Char('1'))
                words.append(lead + taxWords.at(i));
    return words;
}

// Maps the labels found in the source to the standard codes of one kind, from the masks of its
// keys. An unknown kind gives an empty map.
QMap<QString, QString> lomArtDbIn::codeMap(QChar kind) const
{
    QMap<QString, QString> map;
    KindKeys keys;
    if (!kindKeys(kind, keys))
        return map;
    const QStringList groupLabels = groupNames(choices, keys.group).split(QLatin1Char(','));
    for (const auto &[key, code] : keys.codes) {
        // The lookup result is used unchecked, so each key named in kindKeys must have a row in
        // KeyTable.
        const QString &mask = choices.*findChoiceKey(QLatin1String(key))->mask;
        // Stops at the shorter of mask and label list. A label ticked for both statAcc and statUn
        // ends up as "U", because insert replaces the earlier code.
        for (int i = 0; i < mask.size() && i < groupLabels.size(); ++i)
            if (mask.at(i) != QLatin1Char('0'))
                map.insert(groupLabels.at(i), code);
    }
    return map;
}

// Turns source text into standard form; the shape of the result depends on the kind. Status and
// rank or layer conversion need ascending keys, with values in the same order.
QString lomArtDbIn::convertCode(QChar kind, const QString &text, const QStringList &keys,
                                const QStringList &values)
{
    switch (kind.unicode()) {
    case 'B': {
        QString result = text;
        for (int k = 0; k < keys.size(); ++k) {
            // A quick substring test that saves the splitting; the match itself is made on whole
            // words below.
            if (!result.contains(keys.at(k)))
                continue;
            QStringList words = result.split(Blank);
            const int at = int(words.indexOf(keys.at(k)));
            // The first two words, genus and species, are not replaced, and a key that is merely
            // part of a word gives -1. With "v." standing for "var.", "Poa alpina v. minor" has it
            // at index 2 and becomes "Poa alpina var. minor".
            if (at >= 2) {
                words[at] = values.at(k);
                result = words.join(Blank);
            }
        }
        return result;
    }
    case 'S': {
        QString result;
        // One letter per comma-separated part, joined without a separator: a known "A" label and
        // an unknown one give "AU". An empty text still counts as one part and so also gives a
        // letter.
        for (const QString &part : text.split(QLatin1Char(','))) {
            const QString *code = exactCode(part, keys, values);
            result += code ? *code : QStringLiteral("U");
        }
        return result;
    }
    case 'R':
    case 'L': {
        const QString *code = exactCode(text, keys, values);
        const QStringList &standard =
            kind == QLatin1Char('R') ? SharedConstants::RankAbbrevs : SharedConstants::LayerKeys;
        // The result is the code's index in the standard list, as text. Both a label without a
        // code and a code missing from the list give "0".
        return QString::number(code ? std::max<qsizetype>(0, standard.indexOf(*code)) : 0);
    }
    default:
        return text;
    }
}

// Must run before each compile, since IDs, plain names and higher taxa are appended and would
// otherwise pile up. The records are not cleared here but in fillRecords, which is reached after
// the checks have passed.
void lomArtDbIn::clearWorkLists()
{
    for (QStringList *list : {&names, &plainNames, &higherTaxa, &statuses, &partOf, &taxonIds,
                              &ranks, &layers, &synonymOf, &genera, &families, &orders,
                              &classes, &phyla, &kingdoms})
        list->clear();
}

// Sets up four lists with one entry per source line, so that one index addresses the same taxon in
// all of them. reservedWords has to be filled beforehand, as the parser gets a pointer to it.
void lomArtDbIn::readNames(SourceLines &source, const CodeLists &nameCodes)
{
    // Names with their rank words in standard form, and their plain names.
    source.read(choices.taxName, QStringLiteral(" "), names);
    for (int k = 0; k < names.size(); ++k) {
        // The ID is the zero-based line position, which is why a position from the name index can
        // be turned into an ID directly.
        taxonIds.append(QString::number(k));
        // Stored back in standard form, because the name index and the reference lookups compare
        // these converted names.
        names[k] = convertCode(QLatin1Char('B'), names.at(k), nameCodes.keys, nameCodes.values);
        TaxonNameParts parts;
        parts.name = names.at(k);
        parts.rankCodes = &reservedWords;
        plainNames.append(parseTaxonName(parts));
        higherTaxa.append(QString());
    }
}

void lomArtDbIn::readCodeColumns(SourceLines &source)
{
    // A status or layer column not chosen gives every record the default code.
    const int lineCount = int(names.size());
    const auto readCodes = [&](const QString &mask, QStringList &list, QChar kind,
                               const QString &fallback) {
        const CodeLists codes(codeMap(kind));
        source.read(mask, QStringLiteral(","), list);
        // An empty list means the column gave no values. The fallback is already a code and so
        // bypasses convertCode.
        if (list.isEmpty() && !fallback.isEmpty())
            list = filledListOrThrow<QStringList>(lineCount, fallback);
        else
            for (QString &value : list)
                value = convertCode(kind, value, codes.keys, codes.values);
    };
    readCodes(choices.taxStatus, statuses, QLatin1Char('S'), QStringLiteral("AAAA"));
    // Ranks have no fallback: without a rank column the list stays empty and fillRecords leaves
    // the field of each record at its default.
    readCodes(choices.taxRank, ranks, QLatin1Char('R'), QString());
    readCodes(choices.taxLayers, layers, QLatin1Char('L'), QStringLiteral("0"));
}

// Replaces each reference in synonymOf by the ID of the named taxon and returns the detail lines
// of those not found. Empty entries remain empty, and an unknown name keeps its text, so the list
// holds pure IDs only when the result is empty.
QStringList lomArtDbIn::resolveSynonyms(SourceLines &source, const CodeLists &nameCodes,
                                        const HashMap<QString, int> &nameIndex)
{
    // Synonym references: names to record IDs.
    source.read(choices.synTxt, QStringLiteral(","), synonymOf);
    QStringList unknown;
    for (int j = 0; j < synonymOf.size(); ++j) {
        if (synonymOf.at(j).isEmpty())
            continue;
        // References get the same conversion as the names; otherwise a rank word written in the
        // source's own form would not match. The comparison uses full names, including any author.
        const QString name =
            convertCode(QLatin1Char('B'), synonymOf.at(j), nameCodes.keys, nameCodes.values);
        const auto found = nameIndex.find(name);
        if (found != nameIndex.end())
            synonymOf[j] = taxonIds.at(found->second);
        else
            unknownReference(names.value(j), name, unknown);
    }
    return unknown;
}

// Requires resolved synonyms, because the references are read as numbers here. Only the genus can
// be derived from the names; the other five lists stay empty when their columns are not chosen.
void lomArtDbIn::readHigherColumns(SourceLines &source)
{
    const QString comma = QStringLiteral(",");
    source.read(choices.dbGenTxt, comma, genera);
    if (genera.isEmpty() && !plainNames.isEmpty()) {
        // A synonym takes the genus of its accepted taxon; one without a reference
        // (also when no synonym column is chosen) keeps its own.
        for (int j = 0; j < plainNames.size(); ++j) {
            int from = j;
            if (statuses.value(j).startsWith(QLatin1Char('S')) && !synonymOf.value(j).isEmpty())
                from = codeValue(synonymOf.value(j));
            // The first word of the plain name, "Poa" for "Poa alpina". For a synonym pointing to
            // ID 4 it is taken from entry 4.
            genera.append(plainNames.value(from).section(Blank, 0, 0));
        }
    }
    source.read(choices.dbFamTxt, comma, families);
    source.read(choices.dbOrdTxt, comma, orders);
    source.read(choices.dbClaTxt, comma, classes);
    source.read(choices.dbPhyTxt, comma, phyla);
    source.read(choices.dbRegTxt, comma, kingdoms);
}

QStringList lomArtDbIn::resolvePartOf(SourceLines &source, const CodeLists &nameCodes,
                                      const HashMap<QString, int> &nameIndex)
{
    // Part-of references: names separated by ';' to IDs joined with ','.
    source.read(choices.partTxt, QStringLiteral(";"), partOf);
    QStringList unknown;
    for (int j = 0; j < partOf.size(); ++j) {
        QStringList ids;
        // The columns are joined with the same ';' that separates names within a cell, so several
        // chosen columns and several names in one cell are split alike. Names found at positions 3
        // and 8 become "3,8".
        for (const QString &part : partOf.at(j).split(QLatin1Char(';'))) {
            if (part.isEmpty())
                continue;
            const QString name =
                convertCode(QLatin1Char('B'), part, nameCodes.keys, nameCodes.values);
            const auto found = nameIndex.find(name);
            if (found != nameIndex.end())
                ids.append(taxonIds.at(found->second));
            else
                unknownReference(names.value(j), name, unknown);
        }
        // Unknown parts are missing from the joined IDs; they appear in the returned lines, which
        // make the compile fail.
        partOf[j] = ids.join(QLatin1Char(','));
    }
    return unknown;
}

// Works from genus (7) up to regnum (12), the indexes of the rank list. Calls run add 7, add 8,
// link 8, add 9, link 9 and so on, so each level has been added before it is linked.
void lomArtDbIn::buildHigherTaxa(const BuilderStatus &status)
{
    addHigherTaxa(7);
    showStatus(status, QStringLiteral("Taxonomie: höhere Ränge\nFamilie ..."));
    addHigherTaxa(8);
    for (int level = 8; level <= 12; ++level) {
        // Level 8 was added before the loop and must not be added twice.
        if (level > 8)
            addHigherTaxa(level);
        linkHigherTaxa(level);
    }
}

bool lomArtDbIn::duplicateErrors(QStringList &errors) const
{
    // Plain names lack the authors, so two entries that differ only in the author count as
    // duplicates, although the name index keeps them apart.
    const QStringList duplicates = findDuplicates(plainNames, false);
    if (duplicates.isEmpty())
        return true;
    errors.append(ErrorPrefix + QString::number(duplicates.size())
                  + QStringLiteral(" doppelte Artnamen (nach Entfernen der Autoren). "
                                   "Schreibfehler?"));
    for (const QString &name : duplicates)
        errors.append(QStringLiteral("       ") + name);
    return false;
}

// Builds one record per name from the parallel work lists, replacing the records of an earlier
// compile.
void lomArtDbIn::fillRecords()
{
    records.clear();
    records.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        ArtRecord r;
        r.taxname = names.at(i);
        r.plain = plainNames.value(i);
        r.hitax = higherTaxa.value(i);
        r.taxnr = taxonIds.value(i);
        // Copies only if the list reaches this index; a column that was not chosen leaves the
        // record's own default in place instead of an empty text.
        const auto fill = [i](QString &field, const QStringList &list) {
            if (i < list.size())
                field = list.at(i);
        };
        fill(r.status, statuses);
        fill(r.partof, partOf);
        fill(r.synto, synonymOf);
        fill(r.rank, ranks);
        fill(r.layer, layers);
        records.append(r);
    }
}

// Runs the steps in the order their data requires: names, index, codes, synonyms, higher columns,
// part-of references, higher taxa, duplicates, records. Returns false with the messages in errors
// when a check fails; the work lists have then been overwritten, but fillRecords has not run.
bool lomArtDbIn::compileRecords(QStringList &errors, const BuilderStatus &status)
{
    QString label = QStringLiteral("Aufbau Datenbank\nTaxonomie tiefe Ränge ...");
    showStatus(status, label);
    clearWorkLists();

    reservedWords = reservedWordList();
    const CodeLists nameCodes(codeMap(QLatin1Char('B')));
    SourceLines source{sourceRequest(), {}, false};
    source.opened = readSourceLines(source.request, source.lines);

    readNames(source, nameCodes);
    // Built after the conversion in readNames, so its keys are in standard form.
    const HashMap<QString, int> nameIndex = firstPositions(names);
    readCodeColumns(source);

    const QStringList synonymLines = resolveSynonyms(source, nameCodes, nameIndex);
    bool ok = referenceErrors(
        synonymLines, QStringLiteral(" Synonym-Verweise auf unbekannte Artnamen:"), errors);
    // With an unknown synonym the list still contains names, which codeValue could not read as
    // IDs.
    if (ok)
        readHigherColumns(source);

    label += QStringLiteral("\nZusammenfassende Taxa ...");
    showStatus(status, label);
    const QStringList partLines = resolvePartOf(source, nameCodes, nameIndex);
    // The check stands before "&& ok" so that it runs even after synonym errors, and the user gets
    // both kinds of message in one pass. The duplicate check below uses the same order.
    ok = referenceErrors(partLines, QStringLiteral(" TeilVon-Verweise auf unbekannte Artnamen:"),
                         errors)
         && ok;

    showStatus(status, QStringLiteral("Taxonomie: höhere Ränge\nGattung ..."));
    // The higher ranks build on resolved references and are skipped as soon as one is unknown.
    if (synonymLines.isEmpty() && partLines.isEmpty())
        buildHigherTaxa(status);

    ok = duplicateErrors(errors) && ok;
    if (!ok)
        return false;
    fillRecords();
    return true;
}
