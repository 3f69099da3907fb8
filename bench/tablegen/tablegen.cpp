// Synthetic survey tables: header rows of site data and sparse species rows of cover codes.
#include "tablegen.h"

#include "filerequest.h"
#include "lombuf.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Generates survey tables from a spec and passes tables to and from files through LomBuf's own
// reader and writer. generateTable empties the document, then appends typed header rows and sparse
// species rows. One generator seeded from the spec feeds every draw in turn, so adding, removing
// or moving a draw changes the values that come after it.
struct HeaderKind {
    char type;
    const char *label;
};

// Header row r takes entry r modulo the table's length, so reordering the entries changes which
// row holds what.
const HeaderKind headerKinds[] = {
    {'I', "Aufnahmenummer"},
    {'D', "Datum"},
    {'T', "Ort"},
    {'F', "X-Koordinate"},
    {'F', "Y-Koordinate"},
    {'I', "Hoehe"},
    {'P', "Deckung Baum"},
    {'P', "Deckung Kraut"},
    {'F', "Flaeche"},
    {'T', "Bemerkungen"},
};

const char *const coverCodes[] = {"r", "+", "1", "2m", "2a", "2b", "3", "4", "5"};

// Days stop at 28, so that each drawn date exists in every month.
QString headerValue(char type, int column, std::mt19937 &random)
{
    switch (type) {
    case 'I': return QString::number(column + 1 + int(random() % 7));
    case 'D':
        return QStringLiteral("%1.%2.20%3")
            .arg(1 + int(random() % 28), 2, 10, QLatin1Char('0'))
            .arg(1 + int(random() % 12), 2, 10, QLatin1Char('0'))
            .arg(10 + int(random() % 14));
    case 'F': return QString::number(double(random() % 1000000) / 100.0, 'f', 2);
    case 'P': return QString::number(int(random() % 101));
    default: return QStringLiteral("Fundort %1").arg(int(random() % 500));
    }
}

}   // namespace

const QStringList &generatedCoverCodes()
{
    static const QStringList codes = [] {
        QStringList list;
        for (const char *code : coverCodes)
            list << QString::fromLatin1(code);
        return list;
    }();
    return codes;
}

void generateTable(LomBuf &buf, const TableGenSpec &spec)
{
    std::mt19937 random(spec.seed);
    buf.clearRows();

    const int kinds = int(sizeof headerKinds / sizeof headerKinds[0]);
    for (int r = 0; r < spec.headerRows; ++r) {
        const HeaderKind &kind = headerKinds[r % kinds];
        // The first pass uses the plain labels; later ones add the pass number, so row 10 becomes
        // "Aufnahmenummer 1".
        const QString label = r < kinds ? QString::fromLatin1(kind.label)
                                        : QStringLiteral("%1 %2").arg(QLatin1String(kind.label)).arg(r / kinds);
        QStringList cells;
        cells.reserve(spec.columns);
        for (int c = 0; c < spec.columns; ++c)
            cells.append(headerValue(kind.type, c, random));
        buf.appendRow(QLatin1Char('k'), QStringList{QString(QLatin1Char(kind.type)), label, QString()}, cells);
    }

    // Filled species cells are drawn by gaps, so generation costs the filled cells,
    // not every cell; the empty cells are null strings.
    std::geometric_distribution<int> gap(spec.speciesFill > 0 ? spec.speciesFill : 1e-9);
    const int codes = int(sizeof coverCodes / sizeof coverCodes[0]);
    for (int r = 0; r < spec.speciesRows; ++r) {
        const QStringList heads{QStringLiteral("A"),
                                QStringLiteral("Species %1 spec.").arg(r + 1, 5, 10, QLatin1Char('0')), QString()};
        QStringList cells(spec.columns, QString());
        // Each draw is the number of empty cells before the next filled one: gaps of 2, 0 and 4
        // fill columns 2, 3 and 8. The distribution needs a probability above 0 and below 1, so a
        // fill of 0 gets a tiny placeholder there and skips the loop here.
        if (spec.speciesFill > 0)
            for (int c = gap(random); c < spec.columns; c += 1 + gap(random))
                cells[c] = QString::fromLatin1(coverCodes[random() % codes]);
        buf.appendRow(QLatin1Char('a'), heads, cells);
    }
    buf.normalizeTable(spec.columns);
}

// Only the three sizes can be given; the fill and the seed keep their defaults. An argument that
// is not a number becomes 0.
TableGenSpec tableSpecFromArgs(int argc, char **argv, int columns, int speciesRows, int headerRows)
{
    TableGenSpec spec;
    spec.columns = argc > 1 ? std::atoi(argv[1]) : columns;
    spec.speciesRows = argc > 2 ? std::atoi(argv[2]) : speciesRows;
    spec.headerRows = argc > 3 ? std::atoi(argv[3]) : headerRows;
    std::printf("table: %d header rows, %d species rows, %d columns, %.0f %% of species cells filled\n",
                spec.headerRows, spec.speciesRows, spec.columns, spec.speciesFill * 100);
    return spec;
}

bool writeTableFile(LomBuf &buf, const QString &path)
{
    FileRequest request;
    request.name = path;
    request.mode = SaveAs;
    request.trim = true;
    return buf.writeFile(&request);
}

bool readTableFile(LomBuf &buf, const QString &path)
{
    FileRequest request;
    request.name = path;
    request.mode = OpenTable;
    return buf.readFile(&request);
}
