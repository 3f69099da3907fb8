// Edit requests as the main window fills them, for the delete, paste and undo tests.
#pragma once

#include <gtest/gtest.h>

#include "commandrecords.h"
#include "findreplacerequest.h"
#include "lombufinterface.h"

inline EditRequest editRequest(int op, int what, int mode, const RlomCell &cell, bool transpose = false)
{
    EditRequest request;
    request.op = op;
    request.what = what;
    request.mode = mode;
    request.cell = cell;
    request.transpose = transpose;
    return request;
}

// Replaces every `from` by `to` in the header data, as "Alle ersetzen" does.
inline void replaceInKopfData(LomBufInterface &layer, const QString &from, const QString &to)
{
    FindReplaceRequest request;
    request.code = FindReplaceAll;
    request.replaceAll = true;
    request.startCell = RlomCell{KopfDataArea, 0, 0};
    request.matchMode = MatchContains;
    request.searchText = from;
    request.replaceText = to;
    layer.findReplace(&request);
    ASSERT_EQ(request.status, FindReplacedAll);
}
