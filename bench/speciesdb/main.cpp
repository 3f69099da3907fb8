// Times loading a generated 30,000-record species list with its trait tables, record searches
// (indexed by text or probe record, by scan, and R's match() on the same texts as a peer; names in
// upper case beside a plain-loop floor), and the species look-up of a 3,000-row table's names.
// The indexed searches by plain name, full name and taxon ID give the first batch of look-ups
// after loading beside a warm one, in a figure line each for bench/readme_table.sh (keys
// lookup-plain, lookup-full, lookup-id); R runs unless LOM_BENCH_NO_R is set.
#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_map>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "benchfigure.h"
#include "benchseam.h"
#include "freedmemory.h"
#include "lomartdbmodel.h"
#include "lomsettings_types.h"
#include "messages.h"
#include "specieslistgen.h"
#include "threadclock.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// How a timed search is made.
enum class Way {
    Indexed,
    ByProbe,
    ByScan
};

// Processor seconds of `count` searches of the mode over the texts: by text (as the look-up
// searches), through a probe record, or comparing every record from the start as the list
// search did before it had an index.
double lookupSeconds(const lomArtDbModel &db, int mode, const QStringList &texts, int count, Way way, int &found)
{
    found = 0;
    const double start = threadSeconds();
    for (int i = 0; i < count; ++i) {
        const QString &text = texts.at(i % texts.size());
        int at = -1;
        if (way == Way::Indexed) {
            at = db.findRecord(mode, text, 0);
        } else {
            const ArtRecord probe = ArtRecord::probe(mode, text);
            if (way == Way::ByProbe)
                at = db.findRecord(probe, 0);
            for (int k = 0; way == Way::ByScan && k < db.speciesList.size() && at < 0; ++k)
                if (ArtRecord::matches(db.speciesList.at(k), probe))
                    at = k;
        }
        found += at >= 0;
    }
    return threadSeconds() - start;
}

// As lookupSeconds, as look-ups per second.
double lookupsPerSecond(const lomArtDbModel &db, int mode, const QStringList &texts, int count, Way way, int &found)
{
    return count / lookupSeconds(db, mode, texts, count, way, found);
}

// Writes the texts to the file, one a line, in UTF-8.
bool writeLines(const QString &path, const QStringList &texts)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(texts.join(QLatin1Char('\n')).toUtf8()) >= 0 && file.flush();
}

// R's processor seconds of match() of `count` of the texts against the keys, lower-cased with
// `fold`, and what it found; negative seconds when R was not run.
PeerTime rLookup(const QString &folder, const QStringList &keys, const QStringList &texts, int count, bool fold)
{
    const QString keysPath = folder + QStringLiteral("/keys.txt");
    const QString textsPath = folder + QStringLiteral("/texts.txt");
    if (!writeLines(keysPath, keys) || !writeLines(textsPath, texts))
        return PeerTime();
    return runPeers({QStringLiteral(LOM_BENCH_LOOKUP_PEERS), keysPath, textsPath, QString::number(count),
                     fold ? QStringLiteral("fold") : QStringLiteral("exact")})
        .value(QStringLiteral("lookup"));
}

// Species names of a 3,000-row table as people write them: plain names, full names, names
// with "cf." or a layer suffix, a genus with a shortened epithet, and unknown names.
QStringList tableNames(const GeneratedList &generated, QRandomGenerator &rng)
{
    QStringList names;
    for (int i = 0; i < 3000; ++i) {
        const int k = rng.bounded(generated.records);
        const QString plain = generated.plainNames.at(k);
        const QString genus = plain.section(QLatin1Char(' '), 0, 0);
        const QString epithet = plain.section(QLatin1Char(' '), 1, 1);
        switch (i % 10) {
        case 0: names.append(generated.taxonNames.at(k)); break;
        case 1: names.append(genus + QStringLiteral(" cf. ") + plain.section(QLatin1Char(' '), 1)); break;
        case 2: names.append(plain + QStringLiteral("/S")); break;
        case 3: names.append(genus + QLatin1Char(' ') + epithet.left(3)); break;
        case 4: names.append(genus + QStringLiteral(" unbekannt") + QString::number(i)); break;
        default: names.append(plain); break;
        }
    }
    return names;
}

QBitArray allBits(int size)
{
    return QBitArray(size, true);
}

void lookupFigures(lomArtDbModel &db, const GeneratedList &generated, QRandomGenerator &rng)
{
    const QStringList names = tableNames(generated, rng);
    const struct {
        const char *label;
        int kind;
        int code;
    } runs[] = {{"accepted name, no dialog (2/22)", 2, 22},
                {"accepted name, exact (1/23)", 1, 23},
                {"genus, same output (1/37)", 1, 37}};
    for (const auto &run : runs) {
        LookupRequest request;
        request.kind = run.kind;
        request.code = run.code;
        request.restoreMarkers = true;
        int answered = 0;
        const auto start = std::chrono::steady_clock::now();
        for (const QString &name : names) {
            int answer = AnswerNo;
            answered += !db.lookup(name, request, answer).isEmpty();
        }
        std::printf("lookup %-32s %d names: %.3f s (%d answered)\n", run.label,
                    int(names.size()), secondsSince(start), answered);
    }

    AttrSelection selection;
    selection.attrItems = allBits(6);
    selection.higherTaxa = allBits(2);
    selection.zwColumns = allBits(6);
    selection.redListColumns = allBits(6);
    selection.localColumns = allBits(6);
    selection.distribColumns = allBits(6);
    auto start = std::chrono::steady_clock::now();
    for (const QString &name : names)
        db.attrValues(name, QString(), selection, false);
    std::printf("attrValues, all 32 items, %d names: %.3f s\n", int(names.size()),
                secondsSince(start));

    // Word patterns of a shortened epithet: by the first-word index and by a scan.
    QStringList patterns;
    for (int i = 3; i < names.size(); i += 10)
        patterns.append(names.at(i));
    int found = 0;
    start = std::chrono::steady_clock::now();
    for (const QString &pattern : patterns)
        found += int(db.findAllRecords(ArtRecord::probe(SearchPattern, pattern, true)).size());
    const double indexed = secondsSince(start);
    int scanFound = 0;
    start = std::chrono::steady_clock::now();
    for (const QString &pattern : patterns) {
        const ArtRecord probe = ArtRecord::probe(SearchPattern, pattern, true);
        for (const ArtRecord &record : db.speciesList)
            scanFound += ArtRecord::matches(record, probe);
    }
    std::printf("pattern search, %d patterns: %.4f s indexed, %.3f s by scan (%d / %d hits)\n",
                int(patterns.size()), indexed, secondsSince(start), found, scanFound);
}

// ASCII lower case of the text as UTF-8, into `out`.
void lowerAscii(const QString &text, std::string &out)
{
    out.clear();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        out.push_back(char(u >= u'A' && u <= u'Z' ? u - u'A' + u'a' : u));
    }
}

// Plain names found in another case: the indexed search beside a plain loop that lower-cases
// each probe and looks it up in a hash map of the lower-cased names (the floor).
void caseInsensitiveFigures(const lomArtDbModel &db, const GeneratedList &generated,
                            const QStringList &upper)
{
    const int count = 2000000;
    int found = 0;
    const double indexed = lookupsPerSecond(db, SearchPlain, upper, count, Way::Indexed, found);

    std::unordered_map<std::string, int> byLowerName;
    std::string key;
    for (int i = 0; i < generated.plainNames.size(); ++i) {
        lowerAscii(generated.plainNames.at(i), key);
        byLowerName.emplace(key, i);
    }
    int floorFound = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        lowerAscii(upper.at(i % upper.size()), key);
        floorFound += byLowerName.find(key) != byLowerName.end();
    }
    const double floor = count / secondsSince(start);
    // Every probe names a record: a miss would time the wrong path.
    if (found != count || floorFound != count)
        std::printf("upper-case probes: only %d (floor %d) of %d found\n", found, floorFound, count);
    std::printf("findRecord by plain name in upper case %12.0f look-ups/s indexed (%d of %d "
                "found), plain loop %12.0f (%d found); program / floor %.2f\n",
                indexed, found, count, floor, floorFound, floor / indexed);
}

// One kind of look-up: its label and figure key, its search mode, the texts looked up, the field
// searched record by record (for the R peer) and the look-ups that find a record.
struct LookupRun {
    const char *label;
    const char *key;
    int mode;
    const QStringList *texts;
    const QStringList *keys;
    int named;
};

// Times `count` look-ups of one kind: indexed, first and warm, with a probe record, by scan and
// in R; prints their line and figure.
void timeLookupRun(lomArtDbModel &db, const QString &folder, const LookupRun &run, int count)
{
    int found = 0;
    const double first = lookupSeconds(db, run.mode, *run.texts, count, Way::Indexed, found);
    int warmFound = 0;
    const double warm = lookupSeconds(db, run.mode, *run.texts, count, Way::Indexed, warmFound);
    int probeFound = 0;
    const double byProbe = lookupsPerSecond(db, run.mode, *run.texts, count, Way::ByProbe, probeFound);
    int scanFound = 0;
    const double scanned = lookupsPerSecond(db, run.mode, *run.texts, 300, Way::ByScan, scanFound);
    std::printf("findRecord by %-16s %12.0f look-ups/s indexed, first batch (%d of %d found), %12.0f warm, "
                "%12.0f with a probe record (%d found), %8.0f by scan\n",
                run.label, count / first, found, count, count / warm, byProbe, probeFound, scanned);
    const PeerTime peer = rLookup(folder, *run.keys, *run.texts, count, run.mode != SearchTaxnr);
    if (peer.seconds > 0)
        std::printf("  R %s on the same texts: %12.0f look-ups/s; program / R %.2f\n", qPrintable(peer.what),
                    count / peer.seconds, peer.seconds / first);
    BenchFigure figure;
    figure.key = QString::fromLatin1(run.key);
    figure.first = first;
    figure.warm = warm;
    figure.r = peer.seconds;
    figure.checked = found == run.named && warmFound == run.named && probeFound == run.named;
    figure.note = QStringLiteral("%1 M look-ups/s first").arg(count / first / 1e6, 0, 'f', 1);
    if (peer.seconds > 0)
        figure.note += QStringLiteral(", R %1 M/s").arg(count / peer.seconds / 1e6, 0, 'f', 1);
    printFigure(figure);
}

}   // namespace

int main(int argc, char **argv)
{
    setUpHeap();   // as the program starts
    QCoreApplication app(argc, argv);
    BenchSeam seam;   // a notice is answered as the tests answer it; a question without an answer fails the run
    const int size = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30000;
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("SpeciesList.txt"));
    const GeneratedList generated = writeSpeciesList(list, size);
    const QStringList traitPaths{dir.filePath("zw.txt"), dir.filePath("red.txt"),
                                 dir.filePath("local.txt"), dir.filePath("distrib.txt")};
    for (const QString &path : traitPaths)
        writeTraitTable(path, generated.plainNames, 6);
    std::printf("species list: %d records\n", generated.records);

    lomArtDbModel db;
    auto start = std::chrono::steady_clock::now();
    db.readSpeciesList(list);
    std::printf("readSpeciesList: %.3f s (%lld records)\n", secondsSince(start),
                static_cast<long long>(db.speciesList.size()));
    start = std::chrono::steady_clock::now();
    db.load(list, traitPaths.at(0), traitPaths.at(1), traitPaths.at(2), traitPaths.at(3),
            {QStringLiteral("a;b"), QStringLiteral("c;d")});
    std::printf("load with four trait tables of %d rows: %.3f s\n", generated.records,
                secondsSince(start));

    // Table species names: mostly present, every tenth in upper case (and still present),
    // every fifth unknown.
    QRandomGenerator rng(7);
    QStringList plain, full, ids, upper;
    for (int i = 0; i < 20000; ++i) {
        const int k = rng.bounded(generated.records);
        QString name = generated.plainNames.at(k);
        if (i % 10 == 3) {
            name = name.toUpper();
            upper.append(name);
        }
        if (i % 5 == 0)
            name += QStringLiteral(" x");
        plain.append(name);
        full.append(generated.taxonNames.at(k));
        ids.append(QString::number(i % 5 == 0 ? k + size : k));
    }
    QStringList taxonIds;
    for (int i = 0; i < generated.records; ++i)
        taxonIds.append(QString::number(i));
    // Every fifth plain name and ID names no record; every full name names one.
    const int count = 2000000;
    const int most = count - (count + 4) / 5;
    const LookupRun runs[] = {{"plain name (17)", "lookup-plain", SearchPlain, &plain, &generated.plainNames, most},
                              {"full name (16)", "lookup-full", SearchTaxname, &full, &generated.taxonNames, count},
                              {"taxon ID (23)", "lookup-id", SearchTaxnr, &ids, &taxonIds, most}};
    for (const LookupRun &run : runs)
        timeLookupRun(db, dir.path(), run, count);

    caseInsensitiveFigures(db, generated, upper);

    start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i)
        db.collectRelated(rng.bounded(generated.records), 23, 28);
    std::printf("collectRelated (23, 28): %.0f closures/s\n", 2000 / secondsSince(start));

    lookupFigures(db, generated, rng);
    return seam.unexpected > 0 ? 1 : 0;
}
