// A species-list builder over a small source list written for one test.
#pragma once

#include <QStringList>

#include "lomartdbin.h"
#include "speciesfixtures.h"

// The builder reads `source.txt`, written from the lines (fields separated by TABs, title
// line first); its column names are those titles, as the fields dialog stores them.
class BuilderSource {
public:
    explicit BuilderSource(const QStringList &lines)
    {
        builder.sourceFile = folder.write(QStringLiteral("source.txt"),
                                          lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        builder.choices.columnNames = lines.value(0).split(QLatin1Char('\t')).join(QLatin1Char(','));
    }
    // Chooses the keys' masks in order, as the dialogs would.
    BuilderSource &choose(const QList<QPair<QString, QString>> &keyMasks)
    {
        for (const auto &[key, mask] : keyMasks)
            builder.setChoice(key, mask);
        return *this;
    }

    FileFolder folder;
    lomArtDbIn builder;
};

// The nine fields of a record in list-file column order, for comparing records.
inline QStringList recordFields(const ArtRecord &r)
{
    return {r.taxname, r.plain, r.hitax, r.status, r.taxnr, r.rank, r.partof, r.synto, r.layer};
}

inline QList<QStringList> allRecordFields(const QList<ArtRecord> &records)
{
    QList<QStringList> fields;
    for (const ArtRecord &r : records)
        fields.append(recordFields(r));
    return fields;
}
