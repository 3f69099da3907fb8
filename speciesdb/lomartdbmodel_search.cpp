// Searching the species list (by index where the probe allows) and walking part-of subtrees.
#include "lomartdbmodel.h"

#include <algorithm>

#include "hashtables.h"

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
                                   QList<TreeEntry> &out, ListedRecords &listed) const
{
    if (!recordAt(position))
        return;
    // Depth first without recursion (a hand-made list may nest deeply). Each record is listed
    // once: following every path instead would list a record once per path, and the paths
    // through a part-of group whose members are part of several others grow exponentially
    // with its size. `onPath` holds the records from the root down to the current one, so
    // that a circle of references ends without a see-above entry pointing at its own parent.
    struct Step {
        int position;
        PartOfChildren::const_iterator next;
        PartOfChildren::const_iterator end;
    };
    QList<Step> path;
    HashSet<int> onPath;
    const auto enter = [&](int at) {
        out.append({at, depth + int(path.size()), false});
        listed.records.insert(at);
        // Records sharing an ID have the same parts: they are listed under the first only.
        const int id = codeValue(records.at(at).taxnr);
        const bool expands = !listed.expandedIds.contains(id);
        const auto range = expands ? children.equal_range(id) : std::make_pair(children.cend(), children.cend());
        if (expands)
            listed.expandedIds.insert(id);
        path.append({at, range.first, range.second});
        onPath.insert(at);
    };
    enter(position);
    while (!path.isEmpty()) {
        Step &top = path.last();
        if (top.next == top.end) {
            onPath.remove(top.position);
            path.removeLast();
            continue;
        }
        const int child = *top.next;
        ++top.next;
        if (!recordAt(child) || onPath.contains(child))
            continue;
        if (listed.records.contains(child))
            out.append({child, depth + int(path.size()), true});
        else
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
