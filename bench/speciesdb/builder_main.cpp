// Times the species-list builder on a generated source list of 30,000 taxa: choosing the
// columns, the format checks, the compile, the reference checks and writing the list.
#include <chrono>
#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "benchseam.h"
#include "lomartdbin.h"
#include "lomartdbmodel.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Kraut stands twice, so it is drawn by two of the five index values and the other layers by one
// each.
const char *const Layers[] = {"Baum", "Strauch", "Kraut", "Kraut", "Moos"};

// A source list of about `lines` taxa: species with authors, every fourth with a subspecies
// part of it, every fifth with a synonym, every fiftieth in an aggregate; genus, family and
// order columns.
int writeSourceList(const QString &path, int lines)
{
    // Genera repeat after 1200 species, while the running number in each epithet keeps the names
    // distinct.
    const int genera = 1200;
    QStringList out{QStringLiteral("Name\tStatus\tRang\tSynonym\tTeil\tSchicht\tGattung\tFamilie\tOrdnung")};
    // Appends one line with its nine fields in the order of the header; family and order follow
    // from the genus number.
    const auto row = [&out](const QString &name, const char *status, const char *rank,
                            const QString &synonym, const QString &partOf, const char *layer,
                            int genus) {
        // As 20 divides 100, each genus lies in one family and each family in one order: genus
        // 1157 gives family 57 and order 17.
        const int family = genus % 100;
        out.append(name + '\t' + QLatin1String(status) + '\t' + QLatin1String(rank) + '\t'
                   + synonym + '\t' + partOf + '\t' + QLatin1String(layer) + '\t'
                   + QStringLiteral("Genus%1").arg(genus) + '\t'
                   + QStringLiteral("Familiaceae%1").arg(family) + '\t'
                   + QStringLiteral("Ordinales%1").arg(family % 20));
    };
    // The header counts in the size, so the loop ends once at least `lines` taxa are there. One
    // pass adds up to four rows (i = 0 does), so the list can run over by up to three.
    for (int i = 0; int(out.size()) <= lines; ++i) {
        const int genus = i % genera;
        const QString species = QStringLiteral("Genus%1 epithetum%2").arg(genus).arg(i);
        const QString full = species + QStringLiteral(" L.");
        // 1200 is divisible by 3, so i % 3 repeats with the genus and a genus keeps one layer:
        // species 1 and 1201 both give (7 + 1) % 5 = 3, Kraut.
        const char *layer = Layers[(genus * 7 + i % 3) % 5];
        // The aggregate's name is built without the author. The same string serves as the species'
        // Teil entry and as the aggregate's own name, so the reference matches exactly.
        const QString aggregate = i % 50 == 0 ? species + QStringLiteral(" agg.") : QString();
        row(full, "A", "spec.", {}, aggregate, layer, genus);
        if (!aggregate.isEmpty())
            row(aggregate, "A", "agg.", {}, {}, layer, genus);
        // Teil and Synonym repeat the full name with its author, just as the species' row spells
        // it.
        if (i % 4 == 0)
            row(species + QStringLiteral(" ssp. minor%1 Gaud.").arg(i), "A", "ssp.", {}, full,
                layer, genus);
        if (i % 5 == 0)
            row(QStringLiteral("Genus%1 synonymum%2 Auct.").arg(genus).arg(i), "S", "spec.",
                full, {}, layer, genus);
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(out.join('\n').toUtf8());
    // The header row is no taxon.
    return int(out.size()) - 1;
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchSeam seam;   // a notice is answered as the tests answer it; a question without an answer fails the run
    // An argument that is not a number gives 0, and the source list then holds the header row
    // alone.
    const int size = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30000;
    QTemporaryDir dir;
    lomArtDbIn builder;
    builder.sourceFile = dir.filePath(QStringLiteral("source.txt"));
    const int taxa = writeSourceList(builder.sourceFile, size);
    std::printf("source list: %d taxa\n", taxa);

    auto start = std::chrono::steady_clock::now();
    QStringList names, values;
    // Each mask below has its 1 at the place of its column in the header: taxLayers with 000001
    // stands for the sixth, Schicht.
    builder.makeDialogDescriptor(QStringLiteral("ArtDbFields"), names, values);
    // clang-format off
    for (const auto &[key, mask] : {std::pair{"taxName", "1"}, {"taxStatus", "01"}, {"taxRank", "001"},
                                    {"synTxt", "0001"}, {"partTxt", "00001"},
                                    {"taxLayers", "000001"}, {"dbGenTxt", "0000001"},
                                    {"dbFamTxt", "00000001"}, {"dbOrdTxt", "000000001"}})
        // clang-format on
        builder.setChoice(QLatin1String(key), QLatin1String(mask));
    std::printf("choosing nine columns (codes derived): %.3f s\n", secondsSince(start));

    // One list is handed to all three checks, and its first entries are printed after the last of
    // them.
    QStringList errors;
    start = std::chrono::steady_clock::now();
    const bool formats = builder.checkDataFormats(errors);
    std::printf("checkDataFormats: %.3f s (%s)\n", secondsSince(start), formats ? "sound" : "errors");

    start = std::chrono::steady_clock::now();
    const bool compiled = builder.compileRecords(errors, nullptr);
    std::printf("compileRecords: %.3f s (%s, %lld records)\n", secondsSince(start),
                compiled ? "compiled" : "errors", static_cast<long long>(builder.records.size()));

    start = std::chrono::steady_clock::now();
    const bool references = builder.checkReferences(errors);
    // Taken before the printf reads the clock, so the comparison counts in the printed time.
    const int mismatches = int(builder.higherTaxaMismatches().size());
    std::printf("checkReferences and higher-taxa comparison: %.3f s (%s, %d mismatches)\n",
                secondsSince(start), references ? "sound" : "errors", mismatches);
    for (int i = 0; i < errors.size() && i < 10; ++i)
        std::printf("  %s\n", qPrintable(errors.at(i)));

    // The time covers building the text as well as writing it.
    start = std::chrono::steady_clock::now();
    const QString path = dir.filePath(QStringLiteral("SpeciesList.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(builder.speciesListText().toUtf8());
    // Closing flushes the buffered text, which has to be on file before the model reads the same
    // path.
    file.close();
    std::printf("writing the list: %.3f s\n", secondsSince(start));

    lomArtDbModel db;
    start = std::chrono::steady_clock::now();
    db.readSpeciesList(path);
    std::printf("reading it back: %.3f s (%lld records)\n", secondsSince(start),
                static_cast<long long>(db.speciesList.size()));
    // Only the compile and a non-empty list read back count here; the format and reference results
    // are just printed.
    checkWork(compiled && !db.speciesList.isEmpty(), "the list was not compiled and read back");
    return seam.unexpected > 0 ? 1 : 0;
}
