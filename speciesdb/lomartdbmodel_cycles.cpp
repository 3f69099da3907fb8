// Finding records of the species list that refer to themselves, directly or in a circle, for the report after reading.
#include "lomartdbmodel.h"

#include <functional>
#include <vector>

namespace {

// The taxon IDs a record refers to through one kind of reference.
using References = std::function<QStringList(const ArtRecord &)>;

// For every record, whether its taxon ID lies on a circle of references: an ID that refers
// to itself, or one of a group of IDs that refer to each other (a strongly connected group,
// found by Tarjan's method without recursion, as a damaged list may chain deeply).
std::vector<bool> recordsOnCircles(const QList<ArtRecord> &records, const References &references)
{
    QHash<QString, int> node;
    for (const ArtRecord &record : records)
        if (!node.contains(record.taxnr))
            node.insert(record.taxnr, int(node.size()));
    const int count = int(node.size());
    std::vector<std::vector<int>> targets(count);
    std::vector<bool> onCircle(count, false);
    for (const ArtRecord &record : records) {
        const int from = node.value(record.taxnr);
        for (const QString &id : references(record)) {
            const int to = node.value(id, -1);
            if (to < 0)
                continue;
            targets[from].push_back(to);
            if (to == from)
                onCircle[from] = true;
        }
    }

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

    std::vector<bool> result(records.size(), false);
    for (int i = 0; i < records.size(); ++i)
        result[i] = onCircle[node.value(records.at(i).taxnr)];
    return result;
}

}   // namespace

QString lomArtDbModel::circularReferencesReport() const
{
    const struct {
        const char *label;
        References references;
    } kinds[] = {
        {"„Teil von“", [](const ArtRecord &r) { return r.partof.split(QLatin1Char(',')); }},
        {"„Synonym von“", [](const ArtRecord &r) { return QStringList{r.synto}; }},
        {"höheres Taxon", [](const ArtRecord &r) { return QStringList{r.hitax}; }},
    };
    QString lines;
    for (const auto &kind : kinds) {
        const std::vector<bool> onCircle = recordsOnCircles(records, kind.references);
        int count = 0;
        int first = -1;
        for (int i = 0; i < int(onCircle.size()); ++i)
            if (onCircle[i]) {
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
