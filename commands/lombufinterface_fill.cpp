// Command layer: filling rows and columns, numbering a header row, category rows and numbered result fields.
#include "lombufinterface.h"

#include <cstdlib>

#include "hashtables.h"
#include "interaction.h"
#include "lombuf.h"
#include "lomprogress.h"
#include "lomsel.h"
#include "memoryshortage.h"
#include "messages.h"

namespace {

// Numbers one header row of the table: kinds 3 (1..n), 4 (1..n shuffled) and 5 (from the
// cell's value on to the last column). The numbers are written as they are, unchecked.
void numberKopfRow(LomBuf &buf, int kind, const RlomCell &at)
{
    const int first = buf.firstMarkedLine(QLatin1Char('k'));
    const int row = first >= 0 ? first : at.row;
    if (row < 0 || row >= buf.kopfRowCount())
        return;
    buf.setRowType(QLatin1Char('I'), KopfHeadArea, row);
    const int n = buf.columnCount();
    auto put = [&buf, row](int col, qint64 value) {
        buf.setCellText(RlomCell{KopfDataArea, row, col}, QString::number(value));
    };
    if (kind == NumberKopfRow) {
        for (int j = 0; j < n; ++j)
            put(j, j + 1);
    } else if (kind == NumberKopfRowShuffled) {
        QList<int> order = filledListOrThrow<QList<int>>(n);
        for (int j = 0; j < n; ++j)
            order[j] = j + 1;
        for (int k = 1; k < n; ++k) {
            const int j = std::rand() % (k + 1);
            if (j != k)
                order.swapItemsAt(k, j);
        }
        for (int j = 0; j < n; ++j)
            put(j, order.at(j));
    } else if (at.col >= 0) {
        bool ok = false;
        const qint64 start = buf.getCellText(at).toInt(&ok, 10);
        const qint64 d = ok ? start : 0;
        for (int j = at.col; j < n; ++j)
            put(j, d + j - at.col);
    }
}

}   // namespace

void LomBufInterface::fillOrNumber(int kind, const RlomCell &viewCell, QWidget *parent)
{
    const UndoStep step(*this);
    if (kind == FillNothing)
        return;
    const RlomCell at = toTableCell(viewCell);
    switch (kind) {
    case FillRows:
    case FillColumns: {
        // Filling copies along marked cells; whole marked lines, or the whole table marked
        // from the corner button, would be filled by nothing.
        if (buf->hasMarks(MarkQueryLine) || buf->isTableMarked()) {
            showMessage(QStringLiteral("Nichts ausgefüllt: Ausfüllen füllt markierte Felder, nicht markierte "
                                       "Zeilen oder Spalten.\nBitte die Felder markieren, die ausgefüllt werden sollen."),
                        kind == FillRows ? QStringLiteral("Zeilen ausfüllen") : QStringLiteral("Spalten ausfüllen"));
            return;
        }
        // Filling a whole pane of a large table writes millions of cells: the progress
        // counts the part's rows, and Cancel takes back what was filled until then.
        const BusyCursor busy;
        LomProgress progress(kind == FillRows ? QStringLiteral("Zeilen ausfüllen ...") : QStringLiteral("Spalten ausfüllen ..."),
                             isKopfArea(at.area) ? buf->kopfRowCount() : buf->artRowCount(), 1, parent);
        const bool filled = kind == FillRows ? buf->fillRows(at, &progress) : buf->fillColumns(at, &progress);
        progress.closeProgress();
        if (!filled) {
            takeBackStepWrites();
            return;
        }
        break;
    }
    case NumberKopfRow:
    case NumberKopfRowShuffled:
    case NumberKopfRowFromCell:
        if (isArtArea(at.area) || buf->markedLineCount(QLatin1Char('k')) > 1)
            showMessage(QStringLiteral("Funktion nur für 1 Kopfdatenzeile verfügbar"),
                        QStringLiteral("Fehler"));
        else
            numberKopfRow(*buf, kind, at);
        break;
    case NumberCategories: {
        QStringList distinct;
        QStringList keys;
        buf->buildCategories(0, distinct, keys, QString(), 0, nullptr, true);
        const int n = buf->kopfRowCount();
        buf->insertRows(KopfDataArea, n, 2);
        auto write = [this](const RlomCell &cell, QString text) { setCellText(false, cell, text, 0); };
        write(RlomCell{KopfHeadArea, n, 1}, QStringLiteral("Kategorie Nr."));
        write(RlomCell{KopfHeadArea, n + 1, 1}, QStringLiteral("Nummer innerhalb Kategorie"));
        // Category numbers by first occurrence, counted per category in column order.
        HashMap<QString, int> category;
        for (int k = 0; k < distinct.size(); ++k)
            category.insert(distinct.at(k), k);
        QList<int> counters = filledListOrThrow<QList<int>>(distinct.size(), 0);
        for (int j = 0; j < keys.size(); ++j) {
            const auto found = category.find(keys.at(j));
            if (found == category.end())
                continue;
            write(RlomCell{KopfDataArea, n, j}, QString::number(found->second + 1));
            write(RlomCell{KopfDataArea, n + 1, j}, QString::number(++counters[found->second]));
        }
        break;
    }
    case NumberResultFields:
    case NumberResultFieldsShuffled:
        buf->numberRows(kind, at.area);
        if (resultWindowOpen)
            showResultWindow(parent);
        break;
    default:
        break;
    }
}
