// Collecting the table's rows into the document's statistics engine for one calculation.
#pragma once

#include <QtGlobal>

class LomBuf;
struct CalcRequest;

// Role bits of CalcRequest::roleBits: which rows a calculation collects.
enum DataRole : quint32 {
    RoleData = 0x1,              // header rows of role set 1, numeric, into matrix1
    RoleVars = 0x2,              // header rows of role set 2, numeric, into matrix3
    RoleSpeciesCover = 0x4,      // species rows admitted by role set 4, into matrix2
    RoleTreat = 0x8,             // header rows of role set 8, as texts, into frame1
    RoleStrat = 0x10,            // header rows of role set 16, as texts, into frame2
    RoleId = 0x20,               // header rows of role set 32, as texts, into frame3
    RoleWeight = 0x40,           // header rows of role set 64, numeric, the weight list
    RoleInverseWeight = 0x100,   // not offered: asking stops with a notice
    RoleIndicatorValues = 0x200, // indicator values of the species of role set 4, matrix1
    RoleAskFirst = 0x400,        // run the data-provision dialog before collecting
};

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

// Species rows of type 'A' admitted by role set 4, each read in one pass through the cover
// transformation of `coverMethod` in the table's cover-code kind, into matrix2 with the
// column tags 0 .. n-1. Returns the number of invalid entries (each read as 0).
int collectSpeciesCover(LomBuf &doc, int coverMethod, bool naAsTrace);

// The indicator values chosen by `selection` ('0' not chosen, one character per field of
// the indicator-value table) of every 'A' species row admitted by role set 4, into matrix1
// whose column names become the chosen field names. Nothing without a species database.
void collectIndicatorValues(LomBuf &doc, const QString &selection);
