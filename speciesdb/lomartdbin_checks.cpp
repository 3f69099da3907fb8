// The builder's checks: data formats of the source columns, references of the compiled records.
#include "lomartdbin.h"

#include "hashtables.h"
#include "lomartdbin_keys.h"

namespace {

const QString ErrorPrefix = QStringLiteral("Fehler --- ");

// One checked source field: its label, choice key and format code.
struct CheckedField {
    const char *label;
    const char *key;
    const char *format;
};

// The format letters are read by applyFormatCode: "tttf" makes the names text, not empty and
// unique; "ttft" lets a status repeat and hold several entries separated by ','; "ttff" only
// forbids empty entries.
const CheckedField CheckedFields[] = {
    {"Taxon-Name", "taxName", "tttf"},
    {"Status-Felder", "taxStatus", "ttft"},
    {"Taxon-Rang", "taxRank", "ttff"},
    {"Schichten", "taxLayers", "ttff"},
};

// The first ten entries after `lead`, the others after ", ", and ", ..." when more follow.
QString firstTen(const QStringList &entries, const QString &lead)
{
    // The lead is written only with a first entry, so an empty list gives an empty text. Twelve
    // entries give ten of them followed by ", ...".
    QString text;
    for (int i = 0; i < entries.size() && i < 10; ++i)
        text += (i == 0 ? lead : QStringLiteral(", ")) + entries.at(i);
    if (entries.size() > 10)
        text += QStringLiteral(", ...");
    return text;
}

// "<ID> <name>" of a record, as the detail lines show it.
QString idAndName(const ArtRecord &record)
{
    return record.taxnr + QLatin1Char(' ') + record.taxname;
}

bool startsWithAny(const QString &text, const char *letters)
{
    for (const char *c = letters; *c; ++c)
        if (text.startsWith(QLatin1Char(*c)))
            return true;
    return false;
}

// The synonym detail lines of one record (pass 1 of the reference check).
void checkSynonymOf(const ArtRecord &r, const RecordIds &ids, QStringList &lines)
{
    const QString &s = r.synto;
    // This error does not end the check; the reference is still followed, so one record can add a
    // second line below.
    if (!r.status.startsWith(QLatin1Char('S')))
        lines.append(QStringLiteral("       falsch: akzeptierte Art hat Synonym-Verweis: ")
                     + idAndName(r) + QStringLiteral(" (Status = ") + r.status
                     + QStringLiteral(", Verweis = ") + s + QLatin1Char(')'));
    const ArtRecord *t = ids.find(s);
    if (!t) {
        lines.append(QStringLiteral("       leer: ") + idAndName(r) + QStringLiteral(" (Verweis = ")
                     + s + QLatin1Char(')'));
        return;
    }
    // A record met a second time lies on a cycle; the walk ends on the third meeting.
    HashSet<const ArtRecord *> seenOnce;
    // The two sets bound the walk: with A naming B and B naming A, the walk from A meets B, A, B,
    // A and stops at the third B, with both in seenTwice. A record that only leads into a cycle is
    // reported too.
    HashSet<const ArtRecord *> seenTwice;
    while (t) {
        if (!seenOnce.insert(t) && !seenTwice.insert(t))
            break;
        // A missing target further along just ends the walk, because the record holding that
        // reference gets its own "leer" line when its turn comes.
        t = t->synto.isEmpty() ? nullptr : ids.find(t->synto);
    }
    if (!seenTwice.isEmpty())
        lines.append(QStringLiteral("       zyklisch: ") + idAndName(r));
}

// The detail lines of one part-of result code (pass 2 of the reference check).
void reportPartOf(const ArtRecord &r, int code, QStringList &lines)
{
    const QString tail = idAndName(r) + QStringLiteral(" (Verweis = ") + r.partof + QLatin1Char(')');
    const QString indent = QStringLiteral("              ");
    switch (code) {
    case -1:
        break;
    case -2:
        lines.append(QStringLiteral("       Endet leer: ") + tail);
        break;
    case -3:
        lines.append(QStringLiteral(
            "       Verweis ungültig (Taxonomie-Verweise sollen nicht auf Synonyme zeigen)"));
        lines.append(indent + tail);
        break;
    case -4:
        lines.append(QStringLiteral("       Die Verweis-Kette enthält unzulässigen Verweis auf "
                                    "tieferen taxonomischen Rang"));
        lines.append(indent + tail);
        break;
    case -5:
        lines.append(QStringLiteral("       Zu kompliziert: ") + tail);
        break;
    // Here the code is a taxon ID, the first target of the chain, to which followPartOf came back.
    default:
        lines.append(QStringLiteral("       Zyklisch: ") + idAndName(r)
                     + QStringLiteral(" (kritischer Verweis = ") + QString::number(code)
                     + QLatin1Char(')'));
        break;
    }
}

}   // namespace

RecordIds::RecordIds(const QList<ArtRecord> &records) : list(records)
{
    // Walking backward writes the lowest position last, so that the first record with a repeated
    // ID is the one found. Only a reference to the list is kept: it must outlive this object, and
    // its records must not be moved or renumbered meanwhile.
    first.reserve(records.size());
    for (int i = records.size() - 1; i >= 0; --i)
        first.insert(records.at(i).taxnr, i);
}

const ArtRecord *RecordIds::find(const QString &id) const
{
    const auto it = first.find(id);
    return it == first.end() ? nullptr : &list.at(it->second);
}

bool lomArtDbIn::checkDataFormats(QStringList &errors) const
{
    const QStringList titles = choices.columnNames.split(QLatin1Char(','));
    QStringList values, duplicates, badNumbers;
    SourceColumnRequest request = sourceRequest();
    request.values = &values;
    request.duplicates = &duplicates;
    request.badNumbers = &badNumbers;
    // The source list is read once for the four fields.
    QStringList lines;
    // If the file cannot be opened, the fields are checked without given lines, and
    // checkSourceField turns to the file itself for each of them.
    const bool opened = readSourceLines(request, lines);
    bool ok = true;
    for (const CheckedField &field : CheckedFields) {
        // The result of findChoiceKey is used without a null test, so each key in CheckedFields
        // must be one it knows.
        request.fieldMask = choices.*findChoiceKey(QLatin1String(field.key))->mask;
        applyFormatCode(QLatin1String(field.format), request);
        checkSourceField(QLatin1String(field.label), request, titles, errors, ok,
                         opened ? &lines : nullptr);
    }
    return ok;
}

void lomArtDbIn::applyFormatCode(const QString &code, SourceColumnRequest &request)
{
    // Letters missing at the end count as blanks and switch their flag off. The type letter
    // differs: anything but 't' or 'i' leaves the request's previous type in place.
    const auto letter = [&code](int i) { return i < code.size() ? code.at(i) : QChar(' '); };
    if (letter(0) == QLatin1Char('t'))
        request.typeLetter = QLatin1Char('T');
    else if (letter(0) == QLatin1Char('i'))
        request.typeLetter = QLatin1Char('I');
    request.notNull = letter(1) == QLatin1Char('t');
    request.unique = letter(2) == QLatin1Char('t');
    request.multi = letter(3) == QLatin1Char('t');
}

void lomArtDbIn::checkSourceField(const QString &label, SourceColumnRequest &request,
                                  const QStringList &titles, QStringList &errors, bool &ok,
                                  const QStringList *dataLines)
{
    // One request serves several fields in turn, so the results of the field before must be
    // emptied or they would be reported again under this heading.
    for (QStringList *list : {request.values, request.duplicates, request.badNumbers})
        if (list)
            list->clear();
    request.emptyCount = 0;
    request.badNumberCount = 0;
    // A field with no chosen column is skipped without an error. With several chosen columns the
    // heading names only the first.
    const int first = request.fieldMask.indexOf(QLatin1Char('1'));
    if (first < 0)
        return;
    request.heading = label + QStringLiteral(" (gewähltes Feld: ") + titles.value(first)
                      + QLatin1Char(')');
    if (dataLines)
        readSourceColumn(request, true, *dataLines);
    else
        readSourceColumn(request, true);
    // The flag is only ever cleared here, so the caller can pass the same one for all fields and
    // keep an earlier failure.
    if (reportColumnErrors(request, errors))
        ok = false;
}

bool lomArtDbIn::reportColumnErrors(const SourceColumnRequest &request, QStringList &errors)
{
    const bool isInt = request.typeLetter == QLatin1Char('I');
    const bool badNumbers = isInt && request.badNumberCount > 0;
    // Repeated and empty entries count as errors only if the request forbids them, and bad numbers
    // only for type 'I'; otherwise they are left unreported.
    const bool duplicates = request.unique && request.duplicates && !request.duplicates->isEmpty();
    const bool empties = request.notNull && request.emptyCount > 0;
    if (!badNumbers && !duplicates && !empties)
        return false;

    errors.append(request.heading);
    if (empties)
        errors.append(ErrorPrefix + QString::number(request.emptyCount)
                      + QStringLiteral(" leere Datenfelder"));
    if (badNumbers)
        errors.append(ErrorPrefix + QString::number(request.badNumberCount)
                      + QStringLiteral(" ungültige Zahlen")
                      + firstTen(request.badNumbers ? *request.badNumbers : QStringList(),
                                 QStringLiteral(": ")));
    if (duplicates)
        errors.append(ErrorPrefix + QString::number(request.duplicates->size())
                      + QStringLiteral(" Einträge doppelt oder mehrfach: ")
                      + firstTen(*request.duplicates, QString()));
    errors.append(QString());
    return true;
}

bool lomArtDbIn::checkReferences(QStringList &errors) const
{
    const RecordIds ids(records);
    QStringList synonymLines;
    // Synonym and part-of references are checked in separate passes, and errors in the first do
    // not stop the second, so one run shows both groups.
    for (const ArtRecord &r : records)
        if (!r.synto.isEmpty())
            checkSynonymOf(r, ids, synonymLines);
    if (!synonymLines.isEmpty()) {
        errors.append(QString());
        errors.append(ErrorPrefix + QStringLiteral("leere oder zyklische Synonym-Verweise"));
        errors.append(synonymLines);
    }

    QStringList partLines;
    for (const ArtRecord &r : records) {
        const QString &p = r.partof;
        if (!p.isEmpty() && startsWithAny(r.status, "SN")) {
            partLines.append(QStringLiteral(
                "       Status ungültig (Synonyme sollen keine Taxonomie-Verweise haben)"));
            partLines.append(QStringLiteral("              ") + idAndName(r)
                             + QStringLiteral(" (Status = ") + r.status
                             + QStringLiteral(", Verweis = ") + p + QLatin1Char(')'));
        }
        // The counter starts anew for each record, so the limit in followPartOf applies to one
        // record's references, not to the whole list.
        int counter = 0;
        reportPartOf(r, followPartOf(p, codeValue(r.rank), -1, counter, ids), partLines);
    }
    if (!partLines.isEmpty()) {
        errors.append(QString());
        errors.append(ErrorPrefix
                      + QStringLiteral("leere, ungültige oder zyklische Taxonomie-Verweise (part of)"));
        errors.append(partLines);
    }
    return synonymLines.isEmpty() && partLines.isEmpty();
}

int lomArtDbIn::followPartOf(const QString &partOfList, int rank, int start, int &counter,
                             const RecordIds &ids) const
{
    if (partOfList.isEmpty())
        return -1;
    int result = -1;
    // The entries are followed depth first and the first bad result ends the loop, so a record
    // gets one code even if several of its references are wrong.
    for (const QString &entry : partOfList.split(QLatin1Char(','))) {
        if (result != -1)
            break;
        const int n = codeValue(entry);
        // Only a return to the first target is seen here. From record 3 with part-of "5", start
        // becomes 5; record 5 names 3, which names 5 again, and the result is 5. A cycle further
        // along that misses the first target runs on until the counter ends it with -5.
        if (start != -1 && n == start) {
            result = start;   // the chain came back to its first target
            continue;
        }
        // The order of the tests matters: the target must exist before its status and rank are
        // read. An equal rank is accepted. The counter is shared by all branches, so the 128th
        // reference followed gives -5 even when no single chain is that long.
        const ArtRecord *t = ids.find(entry);
        if (!t)
            result = -2;
        else if (startsWithAny(t->status, "SN"))
            result = -3;
        else if (codeValue(t->rank) < rank)
            result = -4;
        else if (++counter > 127)
            result = -5;
        else
            result = followPartOf(t->partof, codeValue(t->rank), start >= 0 ? start : n,
                                  counter, ids);
    }
    return result;
}

QStringList lomArtDbIn::higherTaxaMismatches() const
{
    const RecordIds ids(records);
    QStringList texts;
    for (const ArtRecord &r : records) {
        if (r.synto.isEmpty())
            continue;
        // A reference without a target is passed over here; checkReferences reports it. The higher
        // taxa are compared as texts: a synonym with "12" naming a record with "15" gives "ersetze
        // 15 mit 12".
        const ArtRecord *t = ids.find(r.synto);
        if (t && t->hitax != r.hitax)
            texts.append(QStringLiteral("ersetze ") + t->hitax + QStringLiteral(" mit ")
                         + r.hitax);
    }
    return texts;
}
