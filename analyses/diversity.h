// Per-relevé analyses written as new header rows: species occurrence, alpha diversity, turnover.
#pragma once

#include "analysisoptions.h"

class LomBuf;

// Makes the species chosen in the role mark set 4 the marked species rows and appends
// the header rows "Anzahl Einträge" (type 'I', present species per relevé) and
// "Gesamtdeckungen" (type 'F', cover sum in percent) as the OccurrenceRow bits ask.
// With no species marked every 'A' row counts.
void speciesOccurrence(LomBuf &doc, const AnalysisOptions &options);

// Appends one 'F' header row per chosen DiversityIndex bit with the index of every
// relevé over the ordinal cover values of the marked species rows (all 'A' rows when
// none is marked).
void alphaDiversity(LomBuf &doc, const AnalysisOptions &options);

// Compares each relevé with the one before it when both have the same category key
// and appends one 'F' header row per chosen TurnoverMeasure bit; a cell counts as
// present when it is not empty. Relevés without a counted species stay empty.
void speciesTurnover(LomBuf &doc, const AnalysisOptions &options);
