// The analysis requests as the answers of the four species-analysis dialogs fill them.
#pragma once

#include "analysisoptions.h"

#include <QString>

// Each function turns the answers of one command dialog (after OK) into a request. A
// check answer has one character per check box, set when it is not '0'; a list answer
// one '0'/'1' character per header row. A cancelled dialog leaves kind 0 to the caller.

// "Artvorkommen": kind 5; first check "Anzahl Einträge", fifth check "Gesamtdeckungen".
// The chosen species go to role mark set 4 by the caller.
AnalysisOptions occurrenceRequest(const QString &checks);
// "Diversität": radio 0 alpha diversity (checks 1-5: the five indices), radio 1 beta
// diversity (checks 6-9: single relevés, between categories, mean within, each category).
AnalysisOptions diversityRequest(int radio, const QString &rows, const QString &checks);
// "Turnover": radio 0 kind 3, radio 1 kind 4; checks 1-10 the ten measures in dialog order.
AnalysisOptions turnoverRequest(int radio, const QString &rows, const QString &checks);
// "Kennartentabelle": radio 0, 1, 2 kinds 7, 8, 9; the first combo's index 0-3 the
// fidelity measure, the second's 0-2 the synoptic value.
AnalysisOptions speciesTableRequest(int radio, const QString &rows, int fidelityIndex, int synopticIndex);
