// Command layer: rewriting all species names at once (local names, authors removed or added, abbreviations).
#include "lombufinterface.h"

#include <QPair>

#include "checkcodes.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "lomprogress.h"
#include "messages.h"
#include "taxonname.h"

namespace {

// The word cut to `length` characters. A length below 1 keeps the word: the rewrite has
// no undo, and cutting to nothing would wipe every name of the table.
QString abbreviated(const QString &word, int length)
{
    return length < 1 ? word : word.left(length);
}

} // namespace

void LomBufInterface::editSpeciesNames(int mode)
{
    if (mode < 5 || mode > 8 || (mode != 8 && !artDb))
        return;
    int localColumn = 0;
    QPair<int, int> lengths(4, 4);
    if (mode == 5) {
        localColumn = artDb->chooseLokalnamen(nullptr);
        if (localColumn == 0)
            notImplemented(QStringLiteral("Übersetzungsliste"));
        if (localColumn <= 0)
            return;
    } else if (mode == 8) {
        if (!askIntPair(lengths, QStringLiteral("Anzahl Zeichen für Gattung und Art")))
            return;
    }

    const int rows = buf->artRowCount();
    const bool someRows = buf->hasMarks(8);
    int notFound = 0;
    int withoutLocalName = 0;
    LomProgress progress(QStringLiteral("Artnamen bearbeiten ..."), rows, 10);
    for (int row = 0; row < rows; ++row) {
        progress.setProgress(row);
        if (buf->getRowType(3, row) != QLatin1Char('A') || (someRows && !buf->artMarks->isMarked(row)))
            continue;
        const RlomCell cell{3, row, 1};
        const QString name = buf->getCellText(cell);
        if (name.isEmpty())
            continue;
        QString newName = name;
        int answer = AnswerNo;
        switch (mode) {
        case 5: {
            const QString accepted = lookupName(name, 1, 23, false, answer);
            const QStringList found = lookupName(accepted, 2, 20, false, answer).split(QLatin1Char('\n'));
            if (found.size() <= 1) {
                ++notFound;
                break;
            }
            const QString local = found.at(1).split(QLatin1Char('\t')).value(localColumn);
            if (local.isEmpty())
                ++withoutLocalName;
            else
                newName = local;
            break;
        }
        case 6: {
            TaxonNameParts parts;
            parts.name = name;
            parts.rankCodes = &artDb->rankCodes;
            parts.keepMarkers = true;
            newName = parseTaxonName(parts);
            if (lookupName(name, 1, 9, false, answer).isEmpty())
                ++notFound;
            break;
        }
        case 7: {
            const QString full = lookupName(name, 1, 10, false, answer);
            if (full.isEmpty())
                ++notFound;
            else
                newName = full;
            break;
        }
        default: {
            const QStringList words = name.split(QLatin1Char(' '));
            newName = abbreviated(words.at(0), lengths.first);
            if (words.size() > 1)
                newName += QLatin1Char(' ') + abbreviated(words.at(1), lengths.second);
            break;
        }
        }
        buf->setCellText(cell, newName);
    }
    progress.closeProgress();

    if (notFound + withoutLocalName > 0) {
        QString text = notFound > 0
            ? QString::number(notFound) + QStringLiteral(" unbekannte Taxa angetroffen.")
            : QString();
        if (withoutLocalName > 0)
            text += QLatin1Char('\n') + QString::number(withoutLocalName)
                    + QStringLiteral(" Arten ohne (Lokal-) Namen.");
        showMessage(text, QString());
    }
    modified = true;
}
