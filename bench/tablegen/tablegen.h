// Synthetic survey tables of any size for the benchmarks.
#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

class LomBuf;

// The shape of a generated table.
struct TableGenSpec {
    int headerRows = 20;
    int speciesRows = 3000;
    int columns = 20000;
    double speciesFill = 0.03;   // share of species cells holding a cover value
    std::uint32_t seed = 12345;
};

// Fills the document with a table of that shape: typed header rows (number, date,
// place, coordinates, cover of layers, remarks) fully filled, species rows of type
// 'A' with names and cover codes in about speciesFill of their cells. The same spec
// always gives the same table.
void generateTable(LomBuf &buf, const TableGenSpec &spec);

// The cover codes the species cells are drawn from (extended Braun-Blanquet), lowest class first.
const QStringList &generatedCoverCodes();

// The spec from the command line (columns, species rows, header rows, each optional) over
// the given defaults; prints the table's shape.
TableGenSpec tableSpecFromArgs(int argc, char **argv, int columns, int speciesRows, int headerRows);

// Writes the document as a table file at `path`; false when it could not be written whole.
bool writeTableFile(LomBuf &buf, const QString &path);
// Reads the table file at `path` into the document as the window's Open does: the table a
// user meets, without anything computed on it yet. False when it could not be read.
bool readTableFile(LomBuf &buf, const QString &path);
