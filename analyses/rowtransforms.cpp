// Cover transformation and ranks of species cells, and new header rows by a formula.
#include "rowtransforms.h"

#include "calcrequest.h"
#include "covercodes.h"
#include "formula.h"
#include "lombuf.h"
#include "ranks.h"

namespace {

constexpr double PresenceLimit = 1e-10;

// The species rows the transformation rewrites, top to bottom.
QList<int> transformedRows(const LomBuf &doc)
{
    QList<int> rows;
    for (int row = 0; row < doc.artRowCount(); ++row)
        if (doc.inRoleMarks(4, row) && doc.getRowType(3, row) == QLatin1Char('A'))
            rows.append(row);
    return rows;
}

} // namespace

bool transformCoverCells(LomBuf &doc, const CalcRequest &request)
{
    const int operation = request.operation;
    if (operation < 17 || operation > 20)
        return false;
    const CoverTransform &transform = request.coverTransform;
    const bool naAsTrace = (request.optionBits & OptionMissingCoverAsLow) != 0;
    const QList<int> rows = transformedRows(doc);
    ValueIndexMap present;
    QList<double> ranks;
    QList<int> indexes;
    for (int c = 0; c < doc.columnCount(); ++c) {
        present.clear();
        for (const int row : rows) {
            if (c >= doc.rowLength(4, row))
                continue;
            const RlomCell cell{4, row, c};
            const QString text = doc.getCellText(cell);
            switch (operation) {
            case 17: {
                const double value = transformCover(transform, text, naAsTrace, false).value;
                doc.setCellText(cell, value > PresenceLimit ? formatNumber(value) : QString());
                break;
            }
            case 18:
                doc.setCellText(cell, transformCover(transform, text, naAsTrace, true).text);
                break;
            default: {
                const double percent = coverCodeToPercent(text, transform.inputKind, naAsTrace);
                if (percent > PresenceLimit)
                    present.insert(percent, row);
                break;
            }
            }
        }
        if (present.isEmpty())
            continue;
        rankValues(transform.rankMode, present, ranks, indexes);
        for (int k = 0; k < indexes.size(); ++k)
            doc.setCellText({4, indexes.at(k), c},
                            operation == 19 ? formatNumber(ranks.at(k))
                                            : percentToCoverCode(100 * ranks.at(k), transform.outputKind));
    }
    return true;
}

int appendFormulaRows(LomBuf &doc, const QString &typed, const QString &prepared)
{
    QList<int> marked;
    for (int i = 0; i < doc.kopfRowCount(); ++i)
        if (doc.kopfMarks && doc.kopfMarks->isMarked(i))
            marked.append(i);
    for (const int i : marked) {
        const QStringList results = evalFormula(prepared, doc.rowCells(2, i));
        const int row = doc.kopfRowCount();
        doc.insertRows(1, row, 1);
        doc.setRowType(QLatin1Char('F'), 1, row);
        doc.setCellText(RlomCell{1, row, 1}, typed + QLatin1Char('_') + doc.getCellText({1, i, 1}));
        for (int j = 0; j < results.size(); ++j)
            doc.setCellText(RlomCell{2, row, j}, results.at(j));
    }
    return int(marked.size());
}
