// Collecting the table's rows into the document's statistics engine for one calculation.
#pragma once

#include <QtGlobal>

#include "calcrequest.h"

class LomBuf;

// Empties the engine and fills it with the rows the request's role bits ask for, after
// the data-provision dialog when RoleAskFirst is set. False only when that dialog was
// cancelled or could not be built; true also when nothing was collected. Invalid cover
// entries and skipped non-numeric rows are reported once each.
bool provideData(LomBuf &doc, CalcRequest &request);

// Whether the collection takes species row `row`: admitted by role set 4 and of type 'A'.
bool collectsSpeciesRow(const LomBuf &doc, int row);
// Whether header row `row` is in the role set and of a numeric type ('F' or 'I').
bool collectsNumericRow(const LomBuf &doc, int role, int row);

// Adds every header row of the role set `role` to the engine (target = role, the weight
// option passed on). With numericOnly rows that are not of type 'F' or 'I' are skipped;
// returns how many were.
int addRoleRowsToMath(LomBuf &doc, int role, bool numericOnly, int option);

// Species rows of type 'A' admitted by role set 4, their filled cells read through the cover
// transformation of `coverMethod` in the table's cover-code kind (each distinct entry once),
// into matrix2 (the values other than 0) with the column tags 0 .. n-1. Returns the number
// of invalid entries (each read as 0).
int collectSpeciesCover(LomBuf &doc, int coverMethod, bool naAsTrace);

// The indicator values chosen by `selection` ('0' not chosen, one character per field of
// the indicator-value table) of every 'A' species row admitted by role set 4, into matrix1
// whose column names become the chosen field names. Nothing without a species database.
void collectIndicatorValues(LomBuf &doc, const QString &selection);
