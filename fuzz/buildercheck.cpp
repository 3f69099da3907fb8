// Fuzz check of the species-list builder: whatever list it writes from a source list, the list reader reads back the same records.
#include "fuzztargets.h"

#include <QFile>

#include "fuzzsupport.h"
#include "lomartdbin.h"
#include "lomartdbmodel.h"

namespace {

// A field as the builder writes it: TABs and line breaks become blanks.
QString writtenField(QString text)
{
    for (const QChar c : {QChar(u'\t'), QChar(u'\n'), QChar(u'\r')})
        text.replace(c, QLatin1Char(' '));
    return text;
}

QStringList writtenFields(const ArtRecord &r)
{
    QStringList fields;
    for (const QString *field : {&r.taxname, &r.plain, &r.hitax, &r.status, &r.taxnr, &r.rank,
                                 &r.partof, &r.synto, &r.layer})
        fields.append(writtenField(*field));
    return fields;
}

QStringList readFields(const ArtRecord &r)
{
    return {r.taxname, r.plain, r.hitax, r.status, r.taxnr, r.rank, r.partof, r.synto, r.layer};
}

}   // namespace

// Runs the builder over the bytes as its source list (columns: name, status, rank, synonym
// of, part of, layer, genus, family, the first bytes choosing which of them are used) and,
// when it writes a list, reads that list back.
QString checkBuilderRoundTripInput(const QByteArray &input)
{
    QuietInteraction seam;
    InputOptions options(input);
    const QString source = writeScratchFile(QStringLiteral("buildersource.txt"), input);
    if (source.isEmpty())
        return QStringLiteral("cannot write the input file");
    const QString target = writeScratchFile(QStringLiteral("builtlist.txt"), QByteArray());
    if (target.isEmpty() || !QFile::remove(target))
        return QStringLiteral("cannot prepare the output file");

    lomArtDbIn builder;
    builder.sourceFile = source;
    builder.choices.columnNames = QStringLiteral("Name,Status,Rang,Synonym,Teil,Schicht,Gattung,Familie");
    builder.setChoice(QStringLiteral("taxName"), QStringLiteral("1"));
    const char *const optional[][2] = {{"taxStatus", "01"}, {"taxRank", "001"}, {"synTxt", "0001"}, {"partTxt", "00001"}, {"taxLayers", "000001"}, {"dbGenTxt", "0000001"}, {"dbFamTxt", "00000001"}};
    for (const auto &[key, mask] : optional)
        if (options.pick(2) == 1)
            builder.setChoice(QLatin1String(key), QLatin1String(mask));
    seam.filesToChoose = QStringList{target};
    QStringList errors;
    if (builder.checkAndWrite({}, errors) || !QFile::exists(target))
        return QString();   // the run found errors and wrote nothing

    lomArtDbModel db;
    if (!db.readSpeciesList(target))
        return QStringLiteral("the written list cannot be opened");
    if (db.speciesList.size() != builder.records.size())
        return QStringLiteral("%1 records written, %2 read back")
            .arg(builder.records.size())
            .arg(db.speciesList.size());
    for (qsizetype i = 0; i < db.speciesList.size(); ++i)
        if (readFields(db.speciesList.at(i)) != writtenFields(builder.records.at(i)))
            return QStringLiteral("record %1 reads back as %2 instead of %3")
                .arg(i)
                .arg(readFields(db.speciesList.at(i)).join(QLatin1Char('|')),
                     writtenFields(builder.records.at(i)).join(QLatin1Char('|')));
    // The rank words go into one header field separated by ';'.
    bool plainWords = true;
    for (const QString &word : builder.reservedWords)
        plainWords = plainWords && !word.contains(QLatin1Char(';'));
    QStringList words;
    for (const QString &word : builder.reservedWords)
        words.append(writtenField(word));
    if (plainWords && db.rankCodes != words)
        return QStringLiteral("the rank words read back as %1").arg(db.rankCodes.join(QLatin1Char(';')));
    return QString();
}
