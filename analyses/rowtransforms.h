// Rewriting species cover cells by a cover transformation or ranks, and header rows by a formula.
#pragma once

#include <QString>

class LomBuf;
struct CalcRequest;

// What a cover transformation did beside its work: the entries that held a cover and are
// written empty, as their value came out at 0 or below (or below the lowest class of a code,
// or they were no valid entry); the relevés that held a species in some 'A' row before and
// hold none after; and the entries that were no valid entry of the input kind.
struct TransformedCovers {
    qint64 emptied = 0;
    int releves = 0;
    qint64 invalid = 0;
};

// Rewrites the cells of the 'A' species rows admitted by role set 4 by the request's operation:
// OperationRecodeCover the entry recoded into the output kind, OperationCoverValue the
// transformed percentage (empty when not above 1e-10), OperationCoverCode the code of the
// output kind, OperationRankValue the rank of the present entries within the column,
// OperationRankCode that rank as a code. Comment rows and every other cell stay as they are.
// Shows a progress window after a second; its Cancel stops before the first cell is written.
// True when the cells were rewritten; then `counts`, when given, tells what they lost.
bool transformCoverCells(LomBuf &doc, const CalcRequest &request, TransformedCovers *counts = nullptr);

// The cover-code kind in which the rewritten rows stand after the request, when the table
// stood in `tableKind` before: the output kind for the recode, the codes and the ranks as
// codes; for the values and the ranks as numbers, the table's kind where it reads numbers
// (percent, numbers, text), else plain numbers.
int coverKindAfterTransform(const CalcRequest &request, int tableKind);
// Whether the request's species rows (transformCoverCells) are every 'A' row of the table.
bool transformsEverySpeciesRow(const LomBuf &doc);

// Appends for every marked header row (top to bottom) one 'F' header row labelled
// typed + "_" + its label, holding the prepared formula applied to each of its cells.
// Returns the number of rows appended; `withoutNumber`, when given, gets the number of cells
// that held a number and whose result is none ("NA": the root of a negative number, 1/0).
int appendFormulaRows(LomBuf &doc, const QString &typed, const QString &prepared, qint64 *withoutNumber = nullptr);
