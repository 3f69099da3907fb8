// The analysis requests as the answers of the four species-analysis dialogs fill them.
#pragma once

#include "analysisoptions.h"
#include "choicerequest.h"

// Each function turns the answers of one command dialog (after OK) into a request; a
// cancelled dialog leaves the default request (kind NoAnalysis) to the caller. A check
// counts as set when its character is there and not '0'.

// The check boxes of "Artvorkommen" the request reads.
enum OccurrenceCheck : int {
    OccurrenceCountCheck = 0,        // "Anzahl Einträge"
    OccurrenceCoverTotalCheck = 4,   // "Gesamtdeckungen"
};
// The radios of "Diversität" and the first check box of each radio's group.
enum DiversityChoice : int {
    AlphaDiversityRadio = 0,
    BetaDiversityRadio = 1,
    AlphaIndexChecks = 0,   // the five indices
    BetaScopeChecks = 5,    // single relevés, between categories, mean within, each category
};

// "Artvorkommen": kind OccurrenceAnalysis with the count and cover-total rows checked.
// The chosen species go to role mark set 4 by the caller.
AnalysisOptions occurrenceRequest(const ChoiceResult &answers);
// "Diversität": the alpha or beta radio with its group's checks; another radio asks for
// no analysis. The criterion rows are list 0's selection.
AnalysisOptions diversityRequest(const ChoiceResult &answers);
// "Turnover": radio 0 kind 3, any other kind 4; checks 0-9 the ten measures in dialog order.
AnalysisOptions turnoverRequest(const ChoiceResult &answers);
// "Kennartentabelle": radio 0, 1, 2 kinds 7, 8, 9; combo 0's index 0-3 the fidelity
// measure, combo 1's 0-2 the synoptic value.
AnalysisOptions speciesTableRequest(const ChoiceResult &answers);
