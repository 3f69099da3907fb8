// Times the aggregate and synonym listings of the base data on part-of groups with many paths, on damaged lists whose records share one ID, and on well-formed lists.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include "benchseam.h"
#include "threadclock.h"
#include "lomartdbmodel.h"
#include "lookuprequest.h"
#include "messages.h"
#include "specieslistgen.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One listing look-up as the species data display asks for it.
QString listing(lomArtDbModel &db, const QString &name, int code)
{
    LookupRequest request;
    request.kind = LookupListing;
    request.code = code;
    int answer = AnswerNo;
    return db.lookup(name, request, answer);
}

// Reads the list and looks the name up twice with the listing code: the first call on the
// freshly read list and a warm one. Prints both times (wall clock and processor, as other
// programs share the machine) with the lines of the answer and the messages the reading
// showed. Every name of `mustList` has to be in the answer, else the run ends unreported.
void timeLookup(const char *label, const QString &path, const QString &name, int code,
                const QStringList &mustList = {})
{
    BenchSeam seam;
    lomArtDbModel db;
    db.readSpeciesList(path);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadSeconds();
    const QString text = listing(db, name, code);
    const double cpu = threadSeconds() - cpuStart;
    const double seconds = secondsSince(start);
    const double warmStart = threadSeconds();
    const QString again = listing(db, name, code);
    const double warm = threadSeconds() - warmStart;
    if (text.isEmpty() || again != text) {
        std::printf("%-28s %6lld records: NO ANSWER for %s\n", label,
                    static_cast<long long>(db.speciesList.size()), qPrintable(name));
        std::exit(1);
    }
    for (const QString &member : mustList)
        if (!text.contains(QLatin1Char('\t') + member) && !text.contains(QLatin1Char(' ') + member)) {
            std::printf("%-28s: %s missing from the listing\n", label, qPrintable(member));
            std::exit(1);
        }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-28s code %d, %6lld records, %8lld bytes: %9.4f s (processor %9.4f s, warm %9.4f s), "
                "%7lld lines, %lld characters, %lld message(s), peak memory so far %ld MB\n",
                label, code, static_cast<long long>(db.speciesList.size()),
                static_cast<long long>(QFileInfo(path).size()), seconds, cpu, warm,
                static_cast<long long>(text.count(QLatin1Char('\n')) + 1), static_cast<long long>(text.size()),
                static_cast<long long>(seam.shown.size()), usage.ru_maxrss / 1024);
}

QStringList plainNames(const ShapedGroup &group)
{
    QStringList names;
    for (const ShapedRecord &record : group)
        names.append(record.plain);
    return names;
}

// Looks up every name of the list with the listing code, as a user who goes through the
// list's species one by one; prints the processor time of all look-ups together.
void timeEveryName(const char *label, const QString &path, const GeneratedList &list, int code,
                   const QStringList &mustList)
{
    BenchSeam seam;
    lomArtDbModel db;
    db.readSpeciesList(path);
    qint64 lines = 0;
    int longest = 0;
    QString longestText;
    const double cpuStart = threadSeconds();
    for (const QString &name : list.plainNames) {
        const QString text = listing(db, name, code);
        const int count = int(text.count(QLatin1Char('\n'))) + 1;
        lines += count;
        if (count > longest) {
            longest = count;
            longestText = text;
        }
    }
    const double cpu = threadSeconds() - cpuStart;
    for (const QString &member : mustList)
        if (!longestText.contains(member)) {
            std::printf("%-28s: %s missing from the longest listing\n", label, qPrintable(member));
            std::exit(1);
        }
    std::printf("%-28s code %d, %6lld names: processor %9.4f s, %lld lines, the longest %d\n", label, code,
                static_cast<long long>(list.plainNames.size()), cpu, static_cast<long long>(lines), longest);
}

// The floor of the synonym block of a list whose records are all one group: a plain loop
// over the records in memory that writes the block's lines, the accepted records first.
void timeSynonymFloor(const QString &path)
{
    BenchSeam seam;
    lomArtDbModel db;
    db.readSpeciesList(path);
    const QList<ArtRecord> &records = db.speciesList;
    const double start = threadSeconds();
    QString block = QStringLiteral("Status\tName\tID\tRang");
    for (const bool synonyms : {false, true})
        for (const ArtRecord &r : records)
            if (r.status.startsWith(QLatin1Char('S')) == synonyms)
                block += QLatin1Char('\n') + r.status + QLatin1Char('\t') + r.plain + QLatin1Char('\t') + r.taxnr
                         + QLatin1Char('\t') + r.rank + QStringLiteral(" (spec.)");
    const double cpu = threadSeconds() - start;
    std::printf("%-28s floor: processor %9.4f s, %7lld lines\n", "100,000 sharing one ID", cpu,
                static_cast<long long>(block.count(QLatin1Char('\n')) + 1));
}

// Deep and wide groups whose listings the indentation and character bounds keep small:
// a clique of 500 and chains of 3,000 to 20,000 records (each part of the two before it,
// so that the last lies as deep as the chain is long). The clique's listing ends at a
// bound, so only its aggregate must be in it; a chain's must hold its deepest record
// (looking for every name would take longer than the listing).
void timeDeepGroups(const QTemporaryDir &dir)
{
    const struct {
        const char *label;
        ShapedGroup group;
        bool whole;
    } deep[] = {
        {"clique of 500", partOfClique(QStringLiteral("Nexa"), 500), false},
        {"chain of 3,000", partOfChain(QStringLiteral("Catena"), 3000), true},
        {"chain of 10,000", partOfChain(QStringLiteral("Catena"), 10000), true},
        {"chain of 20,000", partOfChain(QStringLiteral("Catena"), 20000), true},
    };
    for (const auto &shape : deep) {
        const QString path = dir.filePath(QStringLiteral("deep.txt"));
        writeSpeciesList(path, 0, {shape.group});
        for (const int code : {ListAggregate, ListAggregateSynonyms})
            timeLookup(shape.label, path, shape.group.first().plain, code,
                       shape.whole ? QStringList{shape.group.first().plain, shape.group.last().plain}
                                   : QStringList{shape.group.first().plain});
    }
}

}   // namespace

// bench_aggregates [largest shared-ID list] [sections: any of "shapes", "deep", "large", "shared"]
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QStringList sections = arguments.mid(2);
    const auto wanted = [&sections](const char *section) {
        return sections.isEmpty() || sections.contains(QLatin1String(section));
    };
    QTemporaryDir dir;
    const QString normal = dir.filePath(QStringLiteral("normal.txt"));
    const GeneratedList generated = writeSpeciesList(normal, 3543);
    // The first species of the list is part of an aggregate.
    timeLookup("well-formed list", normal, generated.plainNames.at(0), ListAggregateSynonyms);

    // Small groups with many paths through their part-of references.
    const struct {
        const char *label;
        ShapedGroup group;
    } shapes[] = {
        {"clique of 10", partOfClique(QStringLiteral("Nexa"), 10)},
        {"chain of 24", partOfChain(QStringLiteral("Catena"), 24)},
        {"33 in layers of two", partOfLayers(QStringLiteral("Strata"), 33)},
    };
    for (const auto &shape : shapes) {
        if (!wanted("shapes"))
            break;
        const QString path = dir.filePath(QStringLiteral("shape.txt"));
        writeSpeciesList(path, 0, {shape.group});
        for (const int code : {ListAggregate, ListAggregateSynonyms})
            timeLookup(shape.label, path, shape.group.first().plain, code, plainNames(shape.group));
    }

    if (wanted("deep"))
        timeDeepGroups(dir);

    // A list of 30,000 records with two layered groups of 31, every name looked up.
    if (wanted("large")) {
        const ShapedGroup first = partOfLayers(QStringLiteral("Strata"), 31);
        const ShapedGroup second = partOfLayers(QStringLiteral("Gradus"), 31);
        const QString large = dir.filePath(QStringLiteral("large.txt"));
        const GeneratedList largeList = writeSpeciesList(large, 30000 - 62, {first, second});
        for (const int code : {ListAggregate, ListAggregateSynonyms})
            timeEveryName("30,000 with two layered", large, largeList, code, plainNames(first));
    }

    // Damaged lists whose records share one ID.
    if (!wanted("shared"))
        return 0;
    const int maxSize = arguments.size() > 1 ? arguments.at(1).toInt() : 960;
    for (const int size : {60, 120, 237, 480, 960, 1920, 3840}) {
        if (size > maxSize)
            break;
        const QString path = dir.filePath(QStringLiteral("tangled%1.txt").arg(size));
        const GeneratedList tangled = writeSelfReferringList(path, size);
        timeLookup("self-referring shared ID", path, tangled.plainNames.at(0), ListAggregateSynonyms);
    }
    const QString shared = dir.filePath(QStringLiteral("shared.txt"));
    const GeneratedList sharing = writeSelfReferringList(shared, 100000);
    timeLookup("100,000 sharing one ID", shared, sharing.plainNames.at(0), ListSynonyms,
               sharing.plainNames.mid(0, 50));
    timeSynonymFloor(shared);
    return 0;
}
