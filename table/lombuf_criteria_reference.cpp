// Table document: marking the rows that a reference table names, by label or by accepted species name.
#include "lombuf.h"

#include "fileprompts.h"
#include "interaction.h"
#include "lomartdbmodel.h"
#include "taxonname.h"
#include "textfiles.h"

namespace {

// The name as the name parser normalises it.
QString normalisedName(const QString &name, const lomArtDbModel *artDb)
{
    TaxonNameParts parts;
    parts.name = name;
    parts.rankCodes = artDb ? &artDb->rankCodes : nullptr;
    return parseTaxonName(parts);
}

}   // namespace

bool LomBuf::markReferenceRows(const MarkRequest &request)
{
    const QString path = askReferenceFile(dialogFolder());
    if (path.isEmpty())
        return false;
    const QStringList lines = readTextLines(path);

    if (request.criterion != MarkReferenceAccepted) {
        // The labels of the reference rows, in both parts.
        HashSet<QString> names;
        for (const QString &line : lines) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() >= 2 && !fields.at(1).isEmpty())
                names.insert(fields.at(1));
        }
        const bool kopf = isKopfArea(request.cell.area);
        LomSel *rows = kopf ? kopfMarks : artMarks;
        const QList<QStringList> &heads = kopf ? kopfHeads : artHeads;
        for (int r = 0; r < heads.size(); ++r)
            if (names.contains(labelOf(heads.at(r))))
                rows->setMark(r, true);
        return true;
    }

    // The accepted names of the reference's species rows, or their normalised names.
    auto accepted = [this](const QString &name) {
        return speciesDb ? speciesDb->acceptedName(name, false) : QString();
    };
    HashSet<QString> names;
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2 || fields.at(0) != QLatin1String("A") || fields.at(1).isEmpty())
            continue;
        QString name = accepted(fields.at(1));
        if (name.isEmpty())
            name = normalisedName(fields.at(1), speciesDb);
        if (name.isEmpty())
            name = fields.at(1);
        names.insert(name);
    }
    BusyCursor busy;
    for (int r = 0; r < artHeads.size(); ++r) {
        const QString label = labelOf(artHeads.at(r));
        if (names.contains(label) || names.contains(accepted(label))
            || names.contains(normalisedName(label, speciesDb)))
            artMarks->setMark(r, true);
    }
    return true;
}
