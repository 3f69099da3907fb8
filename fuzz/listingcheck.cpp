// Fuzz check of the base-data listings on small part-of and synonym graphs: every listing grows with the records it reaches, not with the paths to them.
#include "fuzztargets.h"

#include <QSet>

#include "fuzzsupport.h"
#include "lomartdbmodel.h"
#include "lookuprequest.h"
#include "messages.h"

namespace {

// Records beyond these are not read: small graphs already hold enough paths to make a
// listing that follows every path run for hours.
constexpr int MostRecords = 40;
// The records whose listings are checked: a listing shows a record's whole group, so the
// first few records reach every group of most inputs.
constexpr int CheckedRecords = 8;

// The records of the input, one per line: taxon ID, the IDs it is part of (','-separated),
// the ID it is a synonym of and its status, separated by TABs; missing fields are empty, a
// missing status is "A". Record i is named "Poa n<i>"; a record without parts is an aggregate.
QList<ArtRecord> graphRecords(const QByteArray &input)
{
    QList<ArtRecord> records;
    const QStringList lines = QString::fromUtf8(input).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size() && i < MostRecords; ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        const QString plain = QStringLiteral("Poa n%1").arg(i);
        const QString partof = fields.value(1);
        records.append(ArtRecord::fromListFields(
            {plain + QStringLiteral(" L."), plain, QString(), fields.value(3, QStringLiteral("A")), fields.value(0),
             partof.isEmpty() ? QStringLiteral("5") : QStringLiteral("4"), partof, fields.value(2), QStringLiteral("3")}));
    }
    return records;
}

// What is wrong with a part-of listing of `records` records whose part-of fields hold
// `references` entries in all: a record listed in full twice, or more lines than each record
// once with all its synonyms and a reference for each part-of entry would take.
QString listingProblem(const QString &text, int records, int references)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const qsizetype most = 1 + qsizetype(records) * (records + 2) + references + 2;
    if (lines.size() > most)
        return QStringLiteral("%1 lines for %2 records").arg(lines.size()).arg(records);
    QSet<QString> listed;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty() || line.startsWith(QLatin1Char('\t')) || !line.contains(QLatin1Char('\t'))
            || line.endsWith(QLatin1String("(siehe oben)")))
            continue;
        const QString name = line.section(QLatin1Char('\t'), 1, 1).trimmed();
        if (listed.contains(name))
            return QStringLiteral("%1 listed twice").arg(name);
        listed.insert(name);
    }
    return QString();
}

}   // namespace

// Lists the aggregate group (with and without synonyms), the synonym group and the
// containing aggregate of the first records, and looks their names up as the base data do.
QString checkListingInput(const QByteArray &input)
{
    QuietInteraction seam;
    const QList<ArtRecord> records = graphRecords(input);
    lomArtDbModel db;
    db.setSpeciesList(records);
    int references = 0;
    for (const ArtRecord &record : records)
        references += int(record.partof.split(QLatin1Char(',')).size());
    const int count = int(records.size());
    for (int i = 0; i < count && i < CheckedRecords; ++i) {
        for (const int code : {7, 8}) {
            const QString problem = listingProblem(db.recordOutput(i, code, false), count, references);
            if (!problem.isEmpty())
                return QStringLiteral("code %1 of record %2: ").arg(code).arg(i) + problem;
        }
        const QString block = db.recordOutput(i, 6, false);
        if (block.count(QLatin1Char('\n')) > count)
            return QStringLiteral("a synonym block of %1 lines for %2 records").arg(block.count(QLatin1Char('\n'))).arg(count);
        for (const int code : {14, 15, 29})
            db.recordOutput(i, code, false);
        LookupRequest request;
        request.kind = LookupListing;
        request.code = ListAggregateSynonyms;
        int answer = AnswerNo;
        db.lookup(records.at(i).plain, request, answer);
    }
    return QString();
}
