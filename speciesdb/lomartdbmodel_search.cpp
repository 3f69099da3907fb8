// Searching the species list (by index where the probe allows) and walking part-of subtrees.
#include "lomartdbmodel.h"

#include <algorithm>

#include <QSet>

int lomArtDbModel::findRecord(const ArtRecord &probe, int from) const
{
    if (probe.searchMode != SearchPattern)
        return findRecord(probe.searchMode, probe.searchText, from);
    const int size = records.size();
    if (from < 0)
        from = std::max(0, size + from);
    if (from >= size)
        return -1;
    QList<int> positions;
    if (index.patternCandidates(probe.searchText, positions)) {
        for (auto it = std::lower_bound(positions.cbegin(), positions.cend(), from);
             it != positions.cend(); ++it)
            if (ArtRecord::matches(records.at(*it), probe))
                return *it;
        return -1;
    }
    for (int i = from; i < size; ++i)
        if (ArtRecord::matches(records.at(i), probe))
            return i;
    return -1;
}

int lomArtDbModel::findRecord(int mode, QStringView text, int from) const
{
    if (mode == SearchPattern)
        return findRecord(ArtRecord::probe(mode, text.toString()), from);
    const int size = records.size();
    if (from < 0)
        from = std::max(0, size + from);
    if (from >= size)
        return -1;
    if (SpeciesIndex::covers(mode)) {
        const PositionTable::Positions found = index.candidates(mode, text);
        for (const int *it = std::lower_bound(found.begin, found.end, from); it != found.end;
             ++it)
            if (!found.marked || ArtRecord::fieldMatches(records.at(*it), mode, text))
                return *it;
        return -1;
    }
    for (int i = from; i < size; ++i)
        if (ArtRecord::fieldMatches(records.at(i), mode, text))
            return i;
    return -1;
}

void lomArtDbModel::collectSubtree(int position, int depth, const PartOfChildren &children,
                                   QList<TreeEntry> &out) const
{
    if (!recordAt(position))
        return;
    // Depth first without recursion (a hand-made list may nest deeply); `onPath` holds the
    // records from the root down to the current one, so a cyclic reference stops there.
    // A record whose ID is already expanded on the path (a list that gives several records
    // one ID) is shown but not expanded again: otherwise such records would be shown in
    // every order, a number of lines that grows as the factorial of their count.
    struct Step {
        int position;
        PartOfChildren::const_iterator next;
        PartOfChildren::const_iterator end;
        bool expands;
    };
    QList<Step> path;
    QSet<int> onPath;
    QSet<int> codesOnPath;
    const auto enter = [&](int at) {
        out.append({at, depth + int(path.size())});
        const int code = codeValue(records.at(at).taxnr);
        const bool expands = !codesOnPath.contains(code);
        const auto range = expands ? children.equal_range(code) : std::make_pair(children.cend(), children.cend());
        path.append({at, range.first, range.second, expands});
        onPath.insert(at);
        if (expands)
            codesOnPath.insert(code);
    };
    enter(position);
    while (!path.isEmpty()) {
        Step &top = path.last();
        if (top.next == top.end) {
            onPath.remove(top.position);
            if (top.expands)
                codesOnPath.remove(codeValue(records.at(top.position).taxnr));
            path.removeLast();
            continue;
        }
        const int child = *top.next;
        ++top.next;
        if (recordAt(child) && !onPath.contains(child))
            enter(child);
    }
}

const ArtRecord *lomArtDbModel::recordAt(int position) const
{
    return position >= 0 && position < records.size() ? &records.at(position) : nullptr;
}

int lomArtDbModel::findTaxon(const QString &taxnr) const
{
    return findRecord(SearchTaxnr, taxnr, 0);
}
