// The determination's reading of both tables into entries by species, and those entries filed by column.
#include "lomrese.h"

#include "lombuf.h"
#include "parallelwork.h"
#include "workfeedback.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

// One entry of a species in a group of rows before the rows are merged: its column and
// value, the rows coming in map order.
struct PendingEntry {
    int column;
    double value;
};

}   // namespace

// Reads species rows into the readings' indexes in named steps: the rows grouped by species
// id, with room for each group's entries; each pooled text converted once; each group's
// entries read into its room on the worker threads; the groups' entries moved together.
class LomRese::BySpeciesReader {
public:
    BySpeciesReader(const LomBuf &table, const std::vector<int> &speciesRows, const std::vector<int> &speciesIds,
                    int columnCount, std::vector<CellReading> &cellReadings)
        : doc(table), rows(speciesRows), ids(speciesIds), columns(columnCount), readings(cellReadings),
          readingCount(cellReadings.size())
    {
        findGroups();
        makeRoom();
        convertTexts();
    }

    // Reads every group into its room on the job's worker threads; false when the user
    // cancelled.
    bool readGroups(WorkFeedback &feedback)
    {
        // Each group's entries go to its room, first touched by the thread that reads it.
        for (CellReading &reading : readings)
            reading.index->postings.resize(room.back());
        written.assign(size_t(groups) * readingCount, 0);
        invalidOf.assign(size_t(groups), 0);
        PerWorker<std::vector<std::vector<PendingEntry>>> scratch(groups, feedback.threads());
        return feedback.run(groups, [&](int g, int worker) { readGroup(g, scratch.of(worker, readingCount)); });
    }

    // Moves the groups' entries together, each species' from its start on.
    void fileBySpecies(int speciesCount)
    {
        for (size_t r = 0; r < readingCount; ++r) {
            ReferenceIndex &index = *readings[r].index;
            index.start.assign(size_t(speciesCount) + 1, 0);
            Posting *postings = index.postings.data();
            size_t at = 0;
            for (int g = 0; g < groups; ++g) {
                const int count = written[size_t(g) * readingCount + r];
                const Posting *from = postings + room[size_t(g)];
                if (at != room[size_t(g)])
                    std::copy(from, from + count, postings + at);
                index.start[size_t(ids[size_t(groupStart[size_t(g)])]) + 1] = count;
                at += size_t(count);
            }
            for (size_t i = 0; i < size_t(speciesCount); ++i)
                index.start[i + 1] += index.start[i];
            index.postings.resize(at);
        }
    }

    // The entries that are no valid cover of the first reading.
    int invalidCount() const { return std::accumulate(invalidOf.cbegin(), invalidOf.cend(), 0); }

private:
    // The groups: neighbouring rows of one species id, ascending.
    void findGroups()
    {
        for (size_t k = 0; k < rows.size(); ++k) {
            Q_ASSERT(k == 0 || ids[k] >= ids[k - 1]);
            if (k == 0 || ids[k] != ids[k - 1])
                groupStart.push_back(int(k));
        }
        groupStart.push_back(int(rows.size()));
        groups = int(groupStart.size()) - 1;
    }

    // Room for each group's entries: its filled cells at most.
    void makeRoom()
    {
        room.assign(size_t(groups) + 1, 0);
        for (int g = 0; g < groups; ++g) {
            size_t cells = 0;
            for (int k = groupStart[size_t(g)]; k < groupStart[size_t(g) + 1]; ++k)
                cells += size_t(doc.filledCellCount(ArtDataArea, rows[size_t(k)]));
            room[size_t(g) + 1] = room[size_t(g)] + cells;
        }
    }

    // Each distinct text converted once before the threads read them; a cell holding a
    // number (no text of the pool) is converted where it is met.
    void convertTexts()
    {
        texts = doc.pooledTextCount(ArtDataArea) + 1;
        converted.assign(readingCount, std::vector<ReadCover>(texts));
        doc.forEachPooledText(ArtDataArea, [&](std::uint32_t id, const QString &text) {
            for (size_t r = 0; r < readingCount; ++r)
                converted[r][id] = readings[r].read(text);
        });
    }

    // Reads group g's entries into its room; a group of several rows collects them in
    // `pending` first and merges them.
    void readGroup(int g, std::vector<std::vector<PendingEntry>> &pending)
    {
        const int first = groupStart[size_t(g)];
        const int end = groupStart[size_t(g) + 1];
        const bool single = end - first == 1;
        for (std::vector<PendingEntry> &list : pending)
            list.clear();
        int *counts = written.data() + size_t(g) * readingCount;
        const auto readCell = [&](int c, std::uint32_t pooled, const QString &entry) {
            if (c >= columns)
                return;
            for (size_t r = 0; r < readingCount; ++r) {
                const ReadCover value = pooled < texts ? converted[r][pooled] : readings[r].read(entry);
                if (r == 0 && !value.valid)
                    ++invalidOf[size_t(g)];
                if (!(value.value > PresenceThreshold))
                    continue;
                if (single) {
                    Posting *out = readings[r].index->postings.data() + room[size_t(g)];
                    out[counts[r]++] = Posting{c, value.value};
                } else {
                    pending[r].push_back(PendingEntry{c, value.value});
                }
            }
        };
        for (int k = first; k < end; ++k)
            doc.forEachFilledCellPooled(ArtDataArea, rows[size_t(k)], readCell);
        if (!single)
            mergePending(g, pending);
    }

    // Rows of one name: each column's entries of group g merged in map order into its room.
    void mergePending(int g, std::vector<std::vector<PendingEntry>> &pending)
    {
        int *counts = written.data() + size_t(g) * readingCount;
        for (size_t r = 0; r < readingCount; ++r) {
            std::vector<PendingEntry> &list = pending[r];
            std::stable_sort(list.begin(), list.end(),
                             [](const PendingEntry &a, const PendingEntry &b) { return a.column < b.column; });
            Posting *out = readings[r].index->postings.data() + room[size_t(g)];
            int count = 0;
            for (const PendingEntry &e : list) {
                if (count > 0 && out[count - 1].column == e.column)
                    out[count - 1].value = merged(out[count - 1].value, e.value, readings[r].rule);
                else
                    out[count++] = Posting{e.column, e.value};
            }
            counts[r] = count;
        }
    }

    const LomBuf &doc;
    const std::vector<int> &rows;
    const std::vector<int> &ids;
    const int columns;
    std::vector<CellReading> &readings;
    const size_t readingCount;
    std::vector<int> groupStart;   // each group's first row in `rows`, and the end
    int groups = 0;
    std::vector<size_t> room;                        // where each group's entries start in every reading's postings
    std::uint32_t texts = 0;                         // the pool's texts, and one
    std::vector<std::vector<ReadCover>> converted;   // per reading, each pooled text read
    std::vector<int> written;                        // per group and reading, the entries written
    std::vector<int> invalidOf;                      // per group, the invalid entries of the first reading
};

bool LomRese::readBySpecies(const LomBuf &doc, const std::vector<int> &rows, const std::vector<int> &ids,
                            int speciesCount, int columns, std::vector<CellReading> &readings, int &invalid,
                            WorkFeedback &feedback)
{
    BySpeciesReader reader(doc, rows, ids, columns, readings);
    if (!reader.readGroups(feedback))
        return false;
    reader.fileBySpecies(speciesCount);
    invalid += reader.invalidCount();
    return true;
}

bool LomRese::transposedIndex(const ReferenceIndex &bySpecies, int columns, WorkFeedback &feedback,
                              ReferenceIndex &byColumn)
{
    byColumn = ReferenceIndex();
    byColumn.start.assign(size_t(columns) + 1, 0);
    const int species = int(bySpecies.start.size()) - 1;
    // Blocks of columns, each filed by one thread; a species' postings of a block lie
    // together, as they are by column.
    const int blocks = std::max(1, std::min(columns, workerThreads(columns, feedback.threads()) * 4));
    const auto blockStart = [columns, blocks](int b) { return int(qint64(columns) * b / blocks); };
    const auto inBlock = [&bySpecies](int id, int first, int end) {
        const PostingRange all = postingsOf(bySpecies, id);
        const auto byColumnOf = [](const Posting &p, int c) { return p.column < c; };
        const Posting *from = std::lower_bound(all.first, all.last, first, byColumnOf);
        return PostingRange{from, std::lower_bound(from, all.last, end, byColumnOf)};
    };
    const bool counted = feedback.run(blocks, [&](int b, int) {
        const int first = blockStart(b);
        const int end = blockStart(b + 1);
        for (int id = 0; id < species; ++id)
            for (const Posting &post : inBlock(id, first, end))
                ++byColumn.start[size_t(post.column) + 1];
    });
    if (!counted)
        return false;
    for (size_t c = 0; c < size_t(columns); ++c)
        byColumn.start[c + 1] += byColumn.start[c];
    byColumn.postings.resize(size_t(byColumn.start.back()));
    return feedback.run(blocks, [&](int b, int) {
        const int first = blockStart(b);
        const int end = blockStart(b + 1);
        std::vector<int> next(byColumn.start.begin() + first, byColumn.start.begin() + end);
        for (int id = 0; id < species; ++id)
            for (const Posting &post : inBlock(id, first, end))
                byColumn.postings[size_t(next[size_t(post.column - first)]++)] = Posting{id, post.value};
    });
}
