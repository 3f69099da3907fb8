// Times the aggregate-with-synonyms look-up on damaged self-referring species lists of growing size and on a well-formed one.
#include <chrono>
#include <cstdio>
#include <ctime>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "lomartdbmodel.h"
#include "lookuprequest.h"
#include "messages.h"
#include "scriptedinteraction.h"
#include "specieslistgen.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads the list and looks the name up as the species data display's aggregate field does;
// prints the time (wall clock and processor, as other programs share the machine) with the lines of the answer and the messages the reading showed.
void timeLookup(const char *label, const QString &path, const QString &name)
{
    ScriptedInteraction seam;
    setInteraction(&seam);
    lomArtDbModel db;
    db.readSpeciesList(path);
    LookupRequest request;
    request.kind = LookupListing;
    request.code = 17;
    int answer = AnswerNo;
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const QString text = db.lookup(name, request, answer);
    const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double seconds = secondsSince(start);
    setInteraction(nullptr);
    if (text.isEmpty()) {
        std::printf("%-28s %5lld records: NO ANSWER for %s\n", label,
                    static_cast<long long>(db.speciesList.size()), qPrintable(name));
        return;
    }
    std::printf("%-28s %5lld records, %6lld bytes: %9.4f s (processor %9.4f s), %7lld lines, "
                "%lld message(s)\n",
                label, static_cast<long long>(db.speciesList.size()),
                static_cast<long long>(QFileInfo(path).size()), seconds, cpu,
                static_cast<long long>(text.count(QLatin1Char('\n')) + 1),
                static_cast<long long>(seam.shown.size()));
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString normal = dir.filePath(QStringLiteral("normal.txt"));
    const GeneratedList generated = writeSpeciesList(normal, 3543);
    // The first species of the list is part of an aggregate.
    timeLookup("well-formed list", normal, generated.plainNames.at(0));

    const int maxSize = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 960;
    for (const int size : {60, 120, 237, 480, 960, 1920, 3840}) {
        if (size > maxSize)
            break;
        const QString path = dir.filePath(QStringLiteral("tangled%1.txt").arg(size));
        const GeneratedList tangled = writeSelfReferringList(path, size);
        timeLookup("self-referring shared ID", path, tangled.plainNames.at(0));
    }
    return 0;
}
