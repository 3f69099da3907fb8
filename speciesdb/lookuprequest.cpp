// The mapping of a look-up request's kind and code to its search plan.
#include "lookuprequest.h"

#include <cstddef>

namespace {

// One row of the mapping; a code of -1 stands for every code of the kind not listed.
struct PlanRow {
    int code;
    int search;
    int output;
    int choiceMode;
    bool sameOutput;
    bool keepsMarkers;   // false: the request's restoreMarkers is cleared
};

// Species attributes (kind 1).
const PlanRow AttributePlans[] = {
    // clang-format off
    {8, 17, 17, 0, false, true},  {9, 18, 17, 0, false, true},  {10, 18, 16, 0, false, true},
    {12, 17, 17, 2, false, true}, {15, 17, 13, 1, false, true}, {16, 17, 14, 1, false, true},
    {22, 17, 15, 1, false, true}, {23, 18, 15, 0, false, true}, {27, 17, 26, 1, true, false},
    {28, 17, 26, 1, false, true}, {29, 18, 27, 1, false, true}, {30, 18, 23, 1, false, true},
    {31, 18, 20, 1, false, true}, {32, 17, 24, 1, false, true}, {33, 18, 25, 1, false, true},
    {34, 18, 29, 1, false, true}, {35, 17, 21, 1, false, true}, {36, 18, 22, 1, false, true},
    {37, 17, 31, 1, true, true},  {38, 17, 32, 1, true, true},  {-1, 17, 17, 1, false, true}};
// clang-format on

// Name services without dialog (kind 2): only the output differs.
const PlanRow NameServicePlans[] = {
    // clang-format off
    {15, 17, 13, 1, false, true}, {16, 17, 14, 1, false, true}, {20, 17, 11, 1, false, true},
    {22, 17, 15, 1, false, true}, {-1, 17, 17, 1, false, true}};
// clang-format on

// Trait and listing outputs (kind 3); none of them puts markers back.
const PlanRow ListingPlans[] = {
    // clang-format off
    {14, 17, 5, 1, false, false},  {16, 17, 7, 1, false, false},  {17, 17, 8, 1, false, false},
    {18, 17, 9, 1, false, false},  {19, 17, 10, 1, false, false}, {20, 17, 11, 1, false, false},
    {21, 17, 12, 1, false, false}, {22, 17, 6, 1, false, false},  {-1, 17, 17, 1, false, false}};
// clang-format on

template <std::size_t N>
const PlanRow &planOf(const PlanRow (&rows)[N], int code)
{
    for (const PlanRow &row : rows)
        if (row.code == code)
            return row;
    return rows[N - 1];
}

}   // namespace

LookupSpec makeLookupSpec(const LookupRequest &request)
{
    static const PlanRow Default{-1, 17, 17, 1, false, true};
    static const PlanRow TraitKey{-1, 18, 36, 1, false, false};
    const PlanRow *row = &Default;
    switch (request.kind) {
    case 1: row = &planOf(AttributePlans, request.code); break;
    case 2: row = &planOf(NameServicePlans, request.code); break;
    case 3: row = &planOf(ListingPlans, request.code); break;
    case 5: row = &TraitKey; break;
    default: break;
    }
    LookupSpec spec;
    spec.search = row->search;
    spec.output = row->output;
    spec.choiceMode = row->choiceMode;
    spec.sameOutput = row->sameOutput;
    spec.restoreMarkers = request.restoreMarkers && row->keepsMarkers;
    spec.fullNames = request.fullNames && request.kind != 5;
    spec.noDialog = request.kind == 2 || request.kind == 5;
    spec.exactFirst = spec.choiceMode == 1 || spec.search == 18;
    return spec;
}
