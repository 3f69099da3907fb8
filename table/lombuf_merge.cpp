// Table document: merging the marked lines, and every group of lines with equal keys, into one line.
#include "lombuf.h"

#include "interaction.h"
#include "lomartdbmodel.h"
#include "lomprogress.h"
#include "sharedconstants_base.h"
#include "textfunctions.h"

#include <QMap>

#include <algorithm>
#include <vector>

namespace {

// Inserts the index into the ascending list at its place.
void insertSorted(QList<int> &list, int index)
{
    list.insert(std::lower_bound(list.begin(), list.end(), index) - list.begin(), index);
}

// The index a line keeps once the lines flagged in `gone` are deleted.
int indexAfterDeleting(const std::vector<char> &gone, int index)
{
    return index - int(std::count(gone.begin(), gone.begin() + index, 1));
}

}   // namespace

void LomBuf::mergeInto(const MergeRequest &request, const QList<int> &lines, int *invalidCovers)
{
    const int f = lines.first();
    QStringList scratch;
    if (request.kind == MergeColumns) {
        for (int r = 0; r < kopfRowCount(); ++r)
            setCellText({KopfDataArea, r, f}, mergeValuesOf(QLatin1Char('c'), request, r, lines, &scratch));
        for (int r = 0; r < artRowCount(); ++r)
            setCellText({ArtDataArea, r, f},
                        mergeValuesOf(QLatin1Char('d'), request, r, lines, &scratch, invalidCovers));
        return;
    }
    const bool kopf = request.kind == MergeKopfRows;
    const QList<QStringList> &heads = kopf ? kopfHeads : artHeads;
    const CellRows &data = kopf ? kopfData : artData;
    QStringList labels;
    labels.reserve(lines.size());
    for (int r : lines)
        labels.append(labelOf(heads.at(r)));
    setCellText({kopf ? KopfHeadArea : ArtHeadArea, f, 1}, joinMergedLabels(labels, &request));
    const QChar which = kopf ? QLatin1Char('k') : QLatin1Char('a');
    const int width = data.rowSize(0);
    for (int c = 0; c < width; ++c)
        setCellText({kopf ? KopfDataArea : ArtDataArea, f, c},
                    mergeValuesOf(which, request, c, lines, &scratch, kopf ? nullptr : invalidCovers));
}

void LomBuf::deleteMergedColumns()
{
    // With the whole table marked the delete would also take the label column; a merge
    // only ever removes the lines it merged.
    const bool wholeTable = tableMarked;
    tableMarked = false;
    deleteMarkedColumns();
    tableMarked = wholeTable;
}

bool LomBuf::mergeMarkedRows(MergeRequest *request, QStringList *keys)
{
    if (!request)
        return false;
    const int kind = request->kind;
    if (kind != MergeKopfRows && kind != MergeArtRows && kind != MergeColumns)
        return false;
    const QChar set = kind == MergeKopfRows  ? QLatin1Char('k')
                      : kind == MergeArtRows ? QLatin1Char('a')
                                             : QLatin1Char('c');
    const QList<int> lines = markedLines(set);
    // One line has nothing to be merged with.
    if (lines.size() < 2)
        return false;
    const int f = lines.first();
    mergeInto(*request, lines, &request->invalidCovers);
    lineMarks(set)->setMark(f, false);
    if (kind == MergeColumns) {
        deleteMergedColumns();
    } else {
        if (kind == MergeArtRows && keys) {
            // The key list keeps one entry per remaining species row.
            QStringList kept;
            kept.reserve(keys->size());
            for (int i = 0; i < keys->size(); ++i)
                if (!artMarks->isMarked(i))
                    kept.append(keys->at(i));
            *keys = std::move(kept);
        }
        deleteMarkedRows(set);
    }
    if (kind == MergeColumns)
        request->cell.col = f;
    else
        request->cell.row = f;
    return true;
}

QStringList LomBuf::mergeKeys(const MergeRequest &merge, const QList<int> &keyRows, int n) const
{
    const int kind = merge.kind;
    QStringList keys;
    keys.reserve(n);
    LomProgress progress(QStringLiteral("Doppel heraussuchen ..."), n, 10);
    for (int i = 0; i < n; ++i) {
        progress.setProgress(i);
        if (kind == MergeColumns) {
            keys.append(joinColumnCells(kopfData, keyRows, i, SharedConstants::TabSeparator));
            continue;
        }
        const QString label = labelOf(kind == MergeKopfRows ? kopfHeads.at(i) : artHeads.at(i));
        QString key = label;
        if (kind == MergeArtRows && merge.mode == MergeAcceptedNames && speciesDb) {
            const QString accepted = speciesDb->acceptedName(label, true);
            if (!accepted.isEmpty())
                key = accepted;
        }
        keys.append(key);
    }
    progress.closeProgress();
    return keys;
}

bool LomBuf::mergeDuplicates(MergeRequest *request)
{
    if (!request)
        return false;
    const int kind = request->kind == MergeKopfRows || request->kind == MergeArtRows
                         ? request->kind
                         : MergeColumns;
    MergeRequest merge = *request;
    merge.kind = kind;
    const bool columns = kind == MergeColumns;
    const int n = kind == MergeKopfRows  ? kopfRowCount()
                  : kind == MergeArtRows ? artRowCount()
                                         : columnCount();
    const QList<int> keyRows = columns ? markedLines(QLatin1Char('k')) : QList<int>();
    auto columnKey = [&](int c) {
        return joinColumnCells(kopfData, keyRows, c, SharedConstants::TabSeparator);
    };

    const QStringList keys = mergeKeys(merge, keyRows, n);
    const QStringList duplicates = findDuplicates(keys, true);
    // Columns without a marked header row all have the empty key: no key can be merged.
    if (duplicates.isEmpty() || (columns && keyRows.isEmpty()))
        return false;

    BusyCursor busy;
    LomProgress progress(QStringLiteral("Verschmelzen ..."), int(duplicates.size()), 1);
    // The groups are merged one after the other as if each merge deleted its lines at
    // once; the deletions are gathered and done in one pass at the end. A receiving line
    // whose key changes by its merge joins the group of its new key.
    // A map, not a hash: Qt's hash ends the program when memory runs out while it grows.
    QMap<QString, QList<int>> groups;
    for (int i = 0; i < n; ++i)
        groups[keys.at(i)].append(i);
    std::vector<char> gone(size_t(n), 0);
    int receiving = -1;
    for (int u = 0; u < duplicates.size(); ++u) {
        progress.setProgress(u);
        const QString &d = duplicates.at(u);
        const QList<int> lines = groups.take(d);
        if (lines.size() < 2)
            continue;
        mergeInto(merge, lines, &request->invalidCovers);
        receiving = lines.first();
        for (int i = 1; i < lines.size(); ++i)
            gone[size_t(lines.at(i))] = 1;
        // Species rows keep their key; a header label or column value may have changed.
        if (kind == MergeArtRows)
            continue;
        const QString now = columns ? columnKey(receiving) : labelOf(kopfHeads.at(receiving));
        if (now != d)
            insertSorted(groups[now], receiving);
    }
    progress.closeProgress();

    if (receiving < 0)
        return false;
    // clang-format off
    const QChar set = columns ? QLatin1Char('c') : kind == MergeKopfRows ? QLatin1Char('k') : QLatin1Char('a');
    // clang-format on
    QString flags(n, QLatin1Char('0'));
    for (int i = 0; i < n; ++i)
        if (gone[size_t(i)])
            flags[i] = QLatin1Char('1');
    lineMarks(set)->setMarks(flags);
    if (columns) {
        deleteMergedColumns();
        request->cell.col = indexAfterDeleting(gone, receiving);
    } else {
        deleteMarkedRows(set);
        request->cell.row = indexAfterDeleting(gone, receiving);
    }
    return true;
}
