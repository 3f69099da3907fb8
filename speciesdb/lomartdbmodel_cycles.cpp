// Finding records of the species list that refer to themselves, directly or in a circle, for the report after reading.
#include "lomartdbmodel.h"
#include "checkedlists.h"

#include <functional>
#include <vector>

namespace {

// The taxon IDs a record refers to through one kind of reference.
using References = std::function<QStringList(const ArtRecord &)>;

// For every node of a graph (targets: the nodes each one refers to), whether it lies on a
// circle: a node that refers to itself, or one of a group of nodes that refer to each other
// (a strongly connected group, found by Tarjan's method without recursion, as a damaged list
// may chain deeply).
std::vector<bool> nodesOnCircles(const std::vector<std::vector<int>> &targets)
{
    const int count = int(targets.size());
    std::vector<bool> onCircle(size_t(count), false);
    for (int from = 0; from < count; ++from)
        for (const int to : targets[size_t(from)])
            if (to == from)
                onCircle[size_t(from)] = true;

    std::vector<int> order(count, -1);
    std::vector<int> low(count, 0);
    std::vector<bool> stacked(count, false);
    std::vector<int> stack;
    std::vector<std::pair<int, std::size_t>> walk;   // node, next target to follow
    int next = 0;
    for (int root = 0; root < count; ++root) {
        if (order[root] >= 0)
            continue;
        walk.emplace_back(root, 0);
        order[root] = low[root] = next++;
        stack.push_back(root);
        stacked[root] = true;
        while (!walk.empty()) {
            auto &[at, k] = walk.back();
            if (k < targets[at].size()) {
                const int to = targets[at][k++];
                if (order[to] < 0) {
                    order[to] = low[to] = next++;
                    stack.push_back(to);
                    stacked[to] = true;
                    walk.emplace_back(to, 0);
                } else if (stacked[to]) {
                    low[at] = std::min(low[at], order[to]);
                }
                continue;
            }
            const int done = at;
            walk.pop_back();
            if (!walk.empty())
                low[walk.back().first] = std::min(low[walk.back().first], low[done]);
            if (low[done] != order[done])
                continue;
            std::vector<int> group;
            int member = -1;
            do {
                member = stack.back();
                stack.pop_back();
                stacked[member] = false;
                group.push_back(member);
            } while (member != done);
            if (group.size() > 1)
                for (const int m : group)
                    onCircle[m] = true;
        }
    }
    return onCircle;
}

}   // namespace

QString lomArtDbModel::circularReferencesReport() const
{
    const struct {
        const char *label;
        References references;
    } kinds[] = {
        {"„Teil von“", [](const ArtRecord &r) { return r.partof.split(QLatin1Char(',')); }},
        {"„Synonym von“", [](const ArtRecord &r) { return listOrThrow<QString>({r.synto}); }},
        {"höheres Taxon", [](const ArtRecord &r) { return listOrThrow<QString>({r.hitax}); }},
    };
    // Records sharing an ID are one node of the graphs, named by the first record with the
    // ID; the list's index finds it, once for all kinds of references. A record without an
    // ID is a node of its own, and an empty reference refers to nothing, as in the look-ups.
    const int n = int(records.size());
    const auto nodeOf = [this](const QString &id) { return id.isEmpty() ? -1 : findRecord(SearchTaxnr, id, 0); };
    std::vector<int> node(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        node[size_t(i)] = records.at(i).taxnr.isEmpty() ? i : nodeOf(records.at(i).taxnr);
    QString lines;
    for (const auto &kind : kinds) {
        std::vector<std::vector<int>> targets(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            for (const QString &id : kind.references(records.at(i)))
                if (const int to = nodeOf(id); to >= 0)
                    targets[size_t(node[size_t(i)])].push_back(to);
        const std::vector<bool> onCircle = nodesOnCircles(targets);
        int count = 0;
        int first = -1;
        for (int i = 0; i < n; ++i)
            if (onCircle[size_t(node[size_t(i)])]) {
                ++count;
                if (first < 0)
                    first = i;
            }
        if (count > 0)
            lines += QStringLiteral("%1: %2, zum Beispiel Taxon-ID %3 (%4)\n")
                         .arg(QString::fromUtf8(kind.label),
                              count == 1 ? QStringLiteral("1 Taxon")
                                         : QStringLiteral("%1 Taxa").arg(count),
                              records.at(first).taxnr, records.at(first).plain);
    }
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("Die Artenliste enthält Taxa, die auf sich selbst verweisen, "
                          "unmittelbar oder im Kreis:\n")
           + lines
           + QStringLiteral("Solche Verweise werden nur bis zur Wiederholung verfolgt; "
                            "bitte die Artenliste prüfen.\n");
}
