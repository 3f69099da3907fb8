// Edit requests as the main window fills them, for the delete and paste tests.
#pragma once

#include "commandrecords.h"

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
