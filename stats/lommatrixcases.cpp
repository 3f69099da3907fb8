// Leaving incomplete cases out of a matrix and putting them back in place by mask.
#include "lommatrixcases.h"

#include "hashtables.h"
#include "textfunctions.h"

// Takes columns or rows out of a matrix and puts columns back, building the target row by row with
// appendRow. Each function clears the target first, which would empty a source that is the same
// object, so in that case it calls itself with a copy. The mask given to dropColumns has to be
// kept for expandColumns, as the reduced matrix does not tell where columns were missing.
void dropColumns(const QBitArray &mask, const lomMatrix &source, lomMatrix &target)
{
    if (&source == &target) {
        lomMatrix copy;
        source.copyTo(copy, false);
        dropColumns(mask, copy, target);
        return;
    }
    // This empties the titles too, and they are not taken over from the source.
    target.clear();
    const QList<int> tags = dropMarkedInts(mask, source.colTags);
    // Names may be shorter than the tags (a matrix filled by the intake has none).
    QStringList names;
    for (int j = 0; j < source.colCount(); ++j)
        names.append(source.colName(j));
    for (int i = 0; i < source.rowCount(); ++i)
        target.appendRow(dropMarkedValues(mask, source.rows.at(i)), source.rowTags.at(i),
                         source.rowNames.value(i));
    // The rows have just created columns tagged -1, so the kept tags can replace them only now.
    target.colTags = tags;
    target.colNames = dropMarkedTexts(mask, names);
}

void expandColumns(const QBitArray &mask, const lomMatrix &source, lomMatrix &target,
                   double fillValue)
{
    if (&source == &target) {
        lomMatrix copy;
        source.copyTo(copy, false);
        expandColumns(mask, copy, target, fillValue);
        return;
    }
    target.clear();
    const bool noneMarked = mask.count(true) == 0;
    for (int i = 0; i < source.rowCount(); ++i) {
        const QList<double> &sourceRow = source.rows.at(i);
        // Nothing to fill in and a value for every column: the row as it is.
        if (noneMarked && sourceRow.size() == mask.size()) {
            target.appendRow(sourceRow, source.rowTags.at(i), source.rowNames.value(i));
            continue;
        }
        QList<double> row;
        row.reserve(mask.size());
        // Moves on only at clear bits: mask 0, 1, 0 with the row 5, 7 and fill value 0 gives 5, 0,
        // 7. A row that runs out early ends in MissingValue.
        qsizetype next = 0;
        for (qsizetype b = 0; b < mask.size(); ++b) {
            if (mask.testBit(b))
                row.append(fillValue);
            else
                row.append(next < sourceRow.size() ? sourceRow.at(next++) : MissingValue);
        }
        target.appendRow(row, source.rowTags.at(i), source.rowNames.value(i));
    }
}

void copyRowsExcept(const lomMatrix &source, lomMatrix &target, const QList<int> &indexes)
{
    if (&source == &target) {
        lomMatrix copy;
        source.copyTo(copy, false);
        copyRowsExcept(copy, target, indexes);
        return;
    }
    target.clear();
    target.rowTitle = source.rowTitle;
    target.colTitle = source.colTitle;
    // Set before the rows so that appendRow adds no columns of its own; the columns also survive
    // when every row is left out.
    target.colTags = source.colTags;
    target.colNames = source.colNames;
    // Only existing rows are looked up in the set, so repeated or outside indexes do no harm.
    const HashSet<int> left(indexes.cbegin(), indexes.cend());
    for (int i = 0; i < source.rowCount(); ++i)
        if (!left.contains(i))
            target.appendRow(source.rows.at(i), source.rowTags.at(i), source.rowNames.value(i));
}
