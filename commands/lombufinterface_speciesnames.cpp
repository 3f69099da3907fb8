// Command layer: rewriting all species names at once (local names, authors removed or added, abbreviations).
#include "lombufinterface.h"

#include <QPair>

#include "artrecord.h"
#include "checkcodes.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "lomprogress.h"
#include "memoryshortage.h"
#include "messages.h"
#include "taxonname.h"
#include "textfunctions.h"

namespace {

const QString UnknownNamesTitle = QStringLiteral("Unbekannte Taxa");

// The word cut to `length` characters. A length below 1 keeps the word: the rewrite has
// no undo, and cutting to nothing would wipe every name of the table.
QString abbreviated(const QString &word, int length)
{
    return length < 1 ? word : word.left(length);
}

// The parsed name: genus, epithet and rank-word blocks, with "cf." and a '/' part kept.
QString withoutAuthors(const QString &name, const QStringList *rankCodes)
{
    TaxonNameParts parts;
    parts.name = name;
    parts.rankCodes = rankCodes;
    parts.keepMarkers = true;
    return parseTaxonName(parts);
}

// The name with its genus cut to the first length and its epithet to the second; "cf."
// and "sect." are passed over and every further word stays as it is.
QString abbreviatedName(const QString &name, const QPair<int, int> &lengths)
{
    QStringList words = name.split(QLatin1Char(' '));
    int cut = 0;
    for (QString &word : words) {
        if (cut == 2)
            break;
        if (findCfWord({word}) == 0 || word.compare(QLatin1String("sect."), Qt::CaseInsensitive) == 0)
            continue;
        word = abbreviated(word, cut == 0 ? lengths.first : lengths.second);
        ++cut;
    }
    return words.join(QLatin1Char(' '));
}

// How many names the list did not know and how many species have no local name. The unknown
// names are named, the first few here and all of them in the list window that the message
// points to.
QString unknownNamesText(const QStringList &unknown, int withoutLocalName)
{
    constexpr int NamesShown = 5;
    QString text;
    if (!unknown.isEmpty()) {
        QStringList first;
        for (const QString &name : unknown) {
            if (!first.contains(name))
                first << name;
            if (first.size() == NamesShown)
                break;
        }
        text = QString::number(unknown.size()) + QStringLiteral(" unbekannte Taxa angetroffen.\n")
               + first.join(QStringLiteral(", ")) + (unknown.size() > first.size() ? QStringLiteral(", …") : QString())
               + QStringLiteral("\nDie Liste „") + UnknownNamesTitle + QStringLiteral("“ nennt alle mit ihrer Zeile.");
    }
    if (withoutLocalName > 0)
        text += QLatin1Char('\n') + QString::number(withoutLocalName) + QStringLiteral(" Arten ohne (Lokal-) Namen.");
    return text;
}

}   // namespace

void LomBufInterface::editSpeciesNames(int mode, QWidget *parent)
{
    const UndoStep step(*this);
    if (mode < CheckModeLocalNames || mode > CheckModeAbbreviate || (mode != CheckModeAbbreviate && !artDb))
        return;
    int localColumn = 0;
    QPair<int, int> lengths(4, 4);
    if (!askSpeciesNameOptions(mode, localColumn, lengths))
        return;

    const int rows = buf->artRowCount();
    const bool someRows = buf->hasMarks(MarkQueryArtRow);
    int notFound = 0;
    int withoutLocalName = 0;
    // The unknown names as the result window lists them: the row as its head counts it, the name.
    ResultList unknown{UnknownNamesTitle, listOrThrow({QStringLiteral("Zeile\tArtname")})};
    QStringList unknownNames;
    LomProgress progress(QStringLiteral("Artnamen bearbeiten ..."), rows, 10);
    for (int row = 0; row < rows; ++row) {
        progress.setProgress(row);
        if (buf->getRowType(ArtHeadArea, row) != QLatin1Char('A') || (someRows && !buf->isLineMarked(QLatin1Char('a'), row)))
            continue;
        const RlomCell cell{ArtHeadArea, row, 1};
        const QString name = buf->getCellText(cell);
        if (name.isEmpty())
            continue;
        const int notFoundBefore = notFound;
        buf->setCellText(cell, rewrittenSpeciesName(mode, name, localColumn, lengths, notFound, withoutLocalName));
        if (notFound > notFoundBefore) {
            unknownNames << name;
            unknown.lines << QString::number(row + 1) + QLatin1Char('\t') + name;
        }
    }
    progress.closeProgress();
    const QString report = unknownNamesText(unknownNames, withoutLocalName);
    if (!report.isEmpty())
        showMessage(report, QString());
    if (!unknownNames.isEmpty())
        showResultList(unknown, parent);
}

bool LomBufInterface::askSpeciesNameOptions(int mode, int &localColumn, QPair<int, int> &lengths)
{
    if (mode == CheckModeLocalNames) {
        localColumn = artDb->chooseLokalnamen(nullptr);
        if (localColumn == 0)
            notImplemented(QStringLiteral("Übersetzungsliste"));
        return localColumn > 0;
    }
    if (mode == CheckModeAbbreviate)
        return askIntPair(lengths, QStringLiteral("Anzahl Zeichen für Gattung und Art"));
    return true;
}

QString LomBufInterface::rewrittenSpeciesName(int mode, const QString &name, int localColumn,
                                              const QPair<int, int> &lengths, int &notFound,
                                              int &withoutLocalName)
{
    // The look-up squeezes blanks and reads "ssp." and "agg." as rank words; the
    // rewrites split the same text, so that no word goes missing between them.
    const QString clean = normalizeRankSpellings(squeezeBlanks(name));
    int answer = AnswerNo;
    switch (mode) {
    case CheckModeLocalNames: {
        const QString accepted = lookupName(name, LookupAttribute, LookupExactAccepted, false, answer);
        const QStringList found =
            lookupName(accepted, LookupNameService, LookupLocalNames, false, answer).split(QLatin1Char('\n'));
        if (found.size() <= 1) {
            ++notFound;
            return name;
        }
        const QString local = found.at(1).split(QLatin1Char('\t')).value(localColumn);
        if (local.isEmpty()) {
            ++withoutLocalName;
            return name;
        }
        return local;
    }
    case CheckModeRemoveAuthors:
        // Only a name the list knows is cut to its parsed form: in an unknown one the
        // words after the epithet may be an infraspecific name as well as authors.
        if (lookupName(clean, LookupAttribute, LookupExactName, false, answer).isEmpty()) {
            ++notFound;
            return name;
        }
        return withoutAuthors(clean, &artDb->rankCodes);
    case CheckModeAddAuthors: {
        const QString full = lookupName(name, LookupAttribute, LookupExactFullName, false, answer);
        if (full.isEmpty()) {
            ++notFound;
            return name;
        }
        return full;
    }
    default: {
        // A known name loses its authors, keeping its rank words and infraspecific
        // epithets; an unknown one keeps every word.
        QString words = clean;
        if (artDb) {
            if (lookupName(clean, LookupAttribute, LookupExactName, false, answer).isEmpty()) {
                ++notFound;
            } else {
                const QString parsed = withoutAuthors(clean, &artDb->rankCodes);
                if (!parsed.endsWith(QLatin1String(" *")))
                    words = parsed;
            }
        }
        return abbreviatedName(words, lengths);
    }
    }
}
