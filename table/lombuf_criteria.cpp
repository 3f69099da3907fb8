// Table document: marking rows or columns by criteria (searches, empty, repeated, equal and sampled lines).
#include "lombuf.h"

#include "calcrequest.h"
#include "interaction.h"
#include "keyset.h"
#include "memoryshortage.h"
#include "messages.h"
#include "sharedconstants_base.h"
#include "textfunctions.h"

#include <QBitArray>

#include <utility>

namespace {

// Marks the rows or the columns of the table that meet the criterion of a MarkRequest. markRowsBy
// and markColumnsBy are the two entries: each first clears the marks it is about to set and, for
// searches and key comparisons, takes the marks of the other direction as the choice of cells to
// look at, clearing them at the end. Searches test the texts directly; the other comparisons turn
// each line into one key, a label or cells joined with TAB, and judge it by that key.
// buildCategories reads the shared mark sets itself, so they must be filled before it is called.
const QChar Tab = QLatin1Char('\t');

// Whether the key holds nothing but TABs (the empty key included).
bool onlyTabs(const QString &key)
{
    // Three empty cells joined give two TABs, so a line of empty cells passes whatever its number
    // of cells; a blank counts as content.
    for (QChar c : key)
        if (c != Tab)
            return false;
    return true;
}

// The keys that occur on two or more lines, compared as the set compares them.
KeySet repeatedKeys(const QStringList &keys, bool withCase)
{
    // A key goes into `repeated` when `once` already holds it: X, Y, X, X gives just X, and the
    // third X changes nothing. Both sets need the same case flag to agree on what is the same key.
    KeySet once(withCase);
    KeySet repeated(withCase);
    for (const QString &key : keys)
        if (!once.insert(key))
            repeated.insert(key);
    return repeated;
}

// Every key of the lines.
KeySet allKeys(const QStringList &keys, bool withCase)
{
    KeySet set(withCase);
    for (const QString &key : keys)
        set.insert(key);
    return set;
}

// Whether the criterion decides on the key alone, without patterns.
bool decidesAlone(int criterion)
{
    // Both ranges rely on the order of the enumerators: a criterion placed between the ends would
    // be taken for one that needs no patterns.
    return (criterion >= MarkEmptyCells && criterion <= MarkEmptyLabels)
           || (criterion >= MarkAllEqual && criterion <= MarkNotAllEqualFilled);
}

// Marks min(k, lines) of the lines chosen at random.
void markSample(LomSel *set, const QList<int> &lines, int k)
{
    const int n = int(lines.size());
    if (k <= 0 || n == 0)
        return;
    QBitArray drawn;
    // The size is cut to n, so 5 asked of 3 lines marks all three. The bits stand for positions in
    // `lines`, not for line numbers. Marks are only added, which lets the samples of several
    // groups gather in one set.
    lomMath::drawRandomSubset(std::min(k, n), n, drawn);
    for (int i = 0; i < n; ++i)
        if (drawn.testBit(i))
            set->setMark(lines.at(i), true);
}

QList<int> upTo(int n)
{
    QList<int> lines = filledListOrThrow<QList<int>>(n);
    for (int i = 0; i < n; ++i)
        lines[i] = i;
    return lines;
}

// Asks for the sample size, preset 1; `size` becomes 0 for a text that is no integer.
bool askSampleSize(int &size)
{
    size = 1;
    return askInt(size, QStringLiteral("Stichprobengrösse"));
}

// Asks for the sample size and marks that many of the n lines at random; false when
// the question was cancelled.
bool askAndMarkSample(LomSel *set, int n)
{
    int size = 1;
    // A size of 0 still counts as an answer: nothing is marked, but the result is true.
    if (!askSampleSize(size))
        return false;
    markSample(set, upTo(n), size);
    return true;
}

// The columns grouped by key as the case flag compares them, in order of first occurrence.
QList<QList<int>> columnsByKey(const QStringList &keys, bool caseFlag)
{
    HashMap<QString, int> groupOf;
    QList<QList<int>> groups;
    for (int c = 0; c < keys.size(); ++c) {
        const QString group = caseFlag ? keys.at(c) : keys.at(c).toCaseFolded();
        // The index offered is the one a new group would get; for a known key the stored index
        // stays. Without the case flag the keys A, B, a give the groups {0, 2} and {1}.
        const auto [it, added] = groupOf.tryInsert(group, int(groups.size()));
        if (added)
            groups.append(QList<int>());
        groups[it->second].append(c);
    }
    return groups;
}

}   // namespace

// Decides for one line by its key. `several` tells whether the key is made of more than one cell,
// and `patterns` holds the keys that count as hits where lines are compared with each other.
// `seen` carries state from call to call, so the lines must be passed in order and each only once.
bool LomBuf::matchCategoryItem(const MarkRequest *request, bool several, const QString &key,
                               const KeySet &patterns, KeySet *seen) const
{
    if (!request)
        return false;
    const int criterion = request->criterion;
    switch (criterion) {
    case MarkEmptyCells:
    case MarkEmptyLines:
    case MarkEmptyLabels:
        // Cells, whole line and label differ only in what the caller put into the key.
        return onlyTabs(key);
    case MarkAllEqual:
    case MarkAllEqualFilled:
    case MarkNotAllEqual:
    case MarkNotAllEqualFilled: {
        // A single cell has nothing to be compared with, so it meets neither the equal nor the
        // unequal criteria.
        if (!several)
            return false;
        const Qt::CaseSensitivity cs = request->caseFlag ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // The parts are read in place: a key may hold thousands of them.
        const QStringView whole(key);
        // The parts are walked from TAB to TAB and compared with the first one. For 5, empty, 5
        // the middle part has length 0, which makes `equal` false and `empty` true:
        // MarkNotAllEqual holds, MarkNotAllEqualFilled does not.
        const qsizetype firstEnd = whole.indexOf(Tab);
        const QStringView first = whole.left(firstEnd < 0 ? whole.size() : firstEnd);
        bool equal = true;
        bool empty = first.isEmpty();
        for (qsizetype at = firstEnd; at >= 0;) {
            const qsizetype next = whole.indexOf(Tab, at + 1);
            const QStringView part = whole.mid(at + 1, (next < 0 ? whole.size() : next) - at - 1);
            equal = equal && part.compare(first, cs) == 0;
            empty = empty || part.isEmpty();
            at = next;
        }
        if (criterion == MarkAllEqual)
            return equal;
        if (criterion == MarkAllEqualFilled)
            return equal && !empty;
        if (criterion == MarkNotAllEqual)
            return !equal;
        return !equal && !empty;
    }
    default:
        break;
    }
    // From here on a hit must be in the patterns. MarkRepeated needs no more than that, so it
    // takes the first occurrence of a repeated key too, and empty keys as well.
    if (patterns.isEmpty() || !patterns.contains(key))
        return false;
    if (criterion == MarkRepeatedFilled)
        return !onlyTabs(key);
    if (criterion == MarkRepeats) {
        // The first line of a repeated key is only remembered.
        if (!seen)
            return false;
        // For the keys X, Y, X, X the first X is stored and the third and fourth lines are hits; Y
        // is not among the patterns and never gets here.
        if (seen->contains(key))
            return true;
        seen->insert(key);
        return false;
    }
    return true;
}

bool LomBuf::markRowsBy(MarkRequest *request)
{
    if (!request)
        return false;
    // The column marks stay, because they choose the cells to be compared. The row marks go before
    // any question is asked, so a cancelled question leaves no row marked.
    clearCellMarks();
    kopfMarks->clearMarks();
    artMarks->clearMarks();
    const int criterion = request->criterion;
    // The accepted names are compared with species rows only, whichever pane the request names.
    const bool kopf = criterion != MarkReferenceAccepted && isKopfArea(request->cell.area);
    LomSel *rows = kopf ? kopfMarks : artMarks;

    switch (criterion) {
    case MarkRandomSample:
        return askAndMarkSample(rows, kopf ? kopfRowCount() : artRowCount());
    case MarkRowTypes:
        return markRowsOfChosenTypes(kopf);
    case MarkReferenceLabels:
    case MarkReferenceAccepted:
        return markReferenceRows(*request);
    case MarkPlaceholderBez:
    case MarkPlaceholderNr:
    case MarkPlaceholderCat: {
        static const char *const texts[] = {"bez res", "nr res", "cat res"};
        showMessage(QString::fromLatin1(texts[criterion - MarkPlaceholderBez]), QString());
        return true;
    }
    default:
        break;
    }

    BusyCursor busy;
    // No marked column means all of them. They are really marked, not just listed, because
    // buildCategories takes its columns from colMarks.
    if (colMarks->countMarks() == 0)
        markLines(colMarks, 0, columnCount());
    const QList<int> columns = markedLines(QLatin1Char('c'));
    if (criterion == MarkLabelContains || criterion == MarkCellContains)
        markRowsContaining(*request, kopf, columns);
    else
        markRowsByKeys(*request, kopf, columns.size() > 1);
    // The column marks are used up here; the criteria that returned earlier leave them as they
    // were.
    colMarks->clearMarks();
    return true;
}

bool LomBuf::markRowsOfChosenTypes(bool kopf)
{
    QString letters;
    if (!chooseRowTypes(kopf ? KopfHeadArea : ArtHeadArea, &letters, programSettings, nullptr))
        return false;
    const QList<QStringList> &heads = kopf ? kopfHeads : artHeads;
    LomSel *rows = kopf ? kopfMarks : artMarks;
    // An empty type cell is contained in any text of letters and is marked too.
    for (int r = 0; r < heads.size(); ++r)
        if (letters.contains(heads.at(r).value(0)))
            rows->setMark(r, true);
    return true;
}

void LomBuf::markRowsContaining(const MarkRequest &request, bool kopf, const QList<int> &columns)
{
    const QList<QStringList> &heads = kopf ? kopfHeads : artHeads;
    const CellRows &data = kopf ? kopfData : artData;
    LomSel *rows = kopf ? kopfMarks : artMarks;
    const int mode = request.caseFlag ? MatchContainsIgnoringCase : MatchContains;
    for (int r = 0; r < heads.size(); ++r) {
        bool found = false;
        if (request.criterion == MarkLabelContains) {
            // The label search does not look at the columns.
            found = matchText(mode, request.pattern, labelOf(heads.at(r)));
        } else if (r < data.size()) {
            const QStringList &cells = data.at(r);
            // A row may hold fewer cells than the table has columns; the cells it lacks cannot
            // match. One hit is enough for the row.
            for (int c : columns)
                if (c < cells.size() && matchText(mode, request.pattern, cells.at(c))) {
                    found = true;
                    break;
                }
        }
        if (found)
            rows->setMark(r, true);
    }
}

void LomBuf::markRowsByKeys(const MarkRequest &request, bool kopf, bool severalColumns)
{
    const int criterion = request.criterion;
    const QList<QStringList> &heads = kopf ? kopfHeads : artHeads;
    const CellRows &data = kopf ? kopfData : artData;
    const int n = int(heads.size());
    // The keys: labels, the cells in the marked columns, or (40) the whole row.
    QStringList keys;
    // buildCategories has to be given this list, but only the keys, one per row in row order, are
    // used here.
    QStringList distinct;
    const bool headPane = isHeadArea(request.cell.area);
    switch (criterion) {
    case MarkEmptyLabels:
    case MarkRepeated:
    case MarkRepeatedFilled:
    case MarkRepeats:
        buildCategories(kopf ? KopfHeadArea : ArtHeadArea, distinct, keys, QString(), 0, nullptr, true);
        break;
    case MarkEmptyLines:
        keys.reserve(n);
        // This key takes every cell of the row, not just the marked columns. An unlabelled species
        // row with three cells without cover gives three TABs and so counts as empty.
        for (int r = 0; r < n; ++r)
            keys.append(labelOf(heads.at(r)) + Tab + joinRowCells(data, r, upTo(data.rowSize(r)), QString(Tab), !kopf));
        break;
    case MarkEmptyCells:
    case MarkAllEqual:
    case MarkAllEqualFilled:
    case MarkNotAllEqual:
    case MarkNotAllEqualFilled:
        // Reads the columns marked by markRowsBy. Case is kept in the keys, here and in the other
        // calls, and left to the comparison.
        buildCategories(kopf ? KopfDataArea : ArtDataArea, distinct, keys, QString(), 0, nullptr, true);
        break;
    default:
        // The pane of the request decides whether labels or cells are compared.
        buildCategories(kopf ? (headPane ? KopfHeadArea : KopfDataArea) : (headPane ? ArtHeadArea : ArtDataArea), distinct, keys, QString(), 0,
                        nullptr, true);
        break;
    }
    // Must have the same case flag as `seen`, or the first occurrence of a key would not be
    // recognised in its repeats.
    const KeySet patterns = decidesAlone(criterion) ? KeySet() : repeatedKeys(keys, request.caseFlag);
    KeySet seen(request.caseFlag);
    LomSel *rows = kopf ? kopfMarks : artMarks;
    // The position in the keys is the row number, and the ascending order makes the topmost row
    // the first occurrence.
    for (int r = 0; r < keys.size(); ++r)
        if (matchCategoryItem(&request, severalColumns, keys.at(r), patterns, &seen))
            rows->setMark(r, true);
}

void LomBuf::markColumnsOfChosenKeys(QStringList distinct, const QStringList &keys, bool caseFlag)
{
    // Sorted before the dialog, as the marks that come back are positions in this very list;
    // sorting later would assign them to other keys.
    distinct.sort(Qt::CaseSensitive);
    CalcRequest choice;
    choice.roleBits = RoleStrat;
    askDataRows(&choice, distinct, programSettings, nullptr);
    // askDataRows resets the bits and sets them again only for answered roles, so a missing bit
    // means that the choice was not confirmed.
    if (!(choice.roleBits & RoleStrat))
        return;
    const LomSel *chosenRows = getRoleMarks(RoleStrat);
    // Without the case flag, choosing one spelling takes the columns of the others too, though the
    // dialog lists them separately.
    KeySet chosen(caseFlag);
    for (int i = 0; i < distinct.size(); ++i)
        if (chosenRows->isMarked(i))
            chosen.insert(distinct.at(i));
    for (int c = 0; c < keys.size(); ++c)
        if (chosen.contains(keys.at(c)))
            colMarks->setMark(c, true);
}

bool LomBuf::markColumnsBy(MarkRequest *request)
{
    if (!request)
        return false;
    // The row marks are kept, since they tell which rows make up a column's key.
    clearCellMarks();
    colMarks->clearMarks();
    const int criterion = request->criterion;
    const int n = columnCount();
    if (criterion == MarkRandomSample)
        return askAndMarkSample(colMarks, n);

    const bool kopf = isKopfArea(request->cell.area);
    LomSel *rowSet = kopf ? kopfMarks : artMarks;
    // The values chosen from, or sampled by, are those of the header rows the dialog chose:
    // filling the species set would make every relevé's covers part of its key.
    const bool byHeaderValues = (criterion == MarkChosenKeys || criterion == MarkSamplePerKey) && !kopf
                                && kopfMarks->countMarks() > 0;
    if (rowSet->countMarks() == 0 && !byHeaderValues)
        markLines(rowSet, 0, kopf ? kopfRowCount() : artRowCount());
    // Only the rows of the requested part; the keys built below also take in marked rows of the
    // other part.
    const QList<int> rows = markedLines(kopf ? QLatin1Char('k') : QLatin1Char('a'));
    const bool several = rows.size() > 1;
    bool result = true;

    if (criterion == MarkLabelContains || criterion == MarkCellContains) {
        const int mode = request->caseFlag ? MatchContainsIgnoringCase : MatchContains;
        const CellRows &data = kopf ? kopfData : artData;
        for (int c = 0; c < n; ++c)
            for (int r : rows)
                if (c < data.rowSize(r) && matchText(mode, request->pattern, data.at(r, c))) {
                    colMarks->setMark(c, true);
                    break;
                }
    } else {
        QStringList distinct;
        QStringList keys;
        // Kind 0 gives one key per column in column order; the empty criterion text leaves the
        // marked header rows as they are.
        buildCategories(0, distinct, keys, QString(), 0, nullptr, true);
        if (criterion == MarkChosenKeys) {
            markColumnsOfChosenKeys(std::move(distinct), keys, request->caseFlag);
        } else if (criterion == MarkSamplePerKey) {
            int size = 1;
            result = askSampleSize(size);
            // Each group is sampled by itself: size 2 with groups of 5 and 1 columns marks 2 and
            // 1.
            if (result && size > 0)
                for (const QList<int> &group : columnsByKey(keys, request->caseFlag))
                    markSample(colMarks, group, size);
        } else {
            BusyCursor busy;
            const bool repeats = criterion == MarkRepeated || criterion == MarkRepeatedFilled
                                 || criterion == MarkRepeats;
            const KeySet patterns = decidesAlone(criterion) ? KeySet()
                                    : repeats               ? repeatedKeys(keys, request->caseFlag)
                                                            : allKeys(keys, request->caseFlag);
            KeySet seen(request->caseFlag);
            for (int c = 0; c < keys.size(); ++c)
                if (matchCategoryItem(request, several, keys.at(c), patterns, &seen))
                    colMarks->setMark(c, true);
        }
    }
    // The row marks are used up even when the sample question was cancelled.
    kopfMarks->clearMarks();
    artMarks->clearMarks();
    return result;
}
