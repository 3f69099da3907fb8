// Reading the external program's result file: showing it, or putting its scores into the table.
#pragma once

#include <QString>
#include <QStringList>

class LomBuf;
class QWidget;

// The lines of the result file "/RData/LomRes.$sp"; none when it is missing.
QStringList readExternResults(const LomBuf &doc);

// Show mode (true): the file as a modal result-table window, the table unchanged.
// Insert mode: by the first line "Arten" a species result, "New" a notice, "Ordination"
// or any other text an ordination block. True when the table counts as changed.
bool insertExternResults(LomBuf &doc, bool show, QWidget *parent);

// The lines of the result window and the index of its header line: ';' become TABs, the
// first line is padded to the most fields; then the header is line 1.
QStringList externResultTableLines(QStringList lines, int *headerLine);

// Appends one 'F' header row per field of the block's header line (its labels) and writes
// each score line "column;values..." into the column it names; lines naming no column are
// skipped, and a line "Species scores" ends the block. A first line "Ordination" drops
// the first two lines first. Answers the number of rows appended.
int insertOrdinationRows(LomBuf &doc, QStringList lines);

// Writes field 1 of the third and later lines into the category result field of the
// species rows in order, with field 1 of line 2 as caption. Nothing with fewer than two lines.
void insertSpeciesResults(LomBuf &doc, QStringList lines);

// The name under which the result window is run through the interaction seam.
inline const QString ExternResultDialogName = QStringLiteral("externResults");
