// A table's contents kept aside while a command reshapes it in several steps, put back whole when the command fails.
#pragma once

#include <exception>
#include <memory>

#include "lombuf.h"

// While one lives, a copy of the document's table (rows, cells, texts, name) is kept; when it
// ends because an exception unwinds through it, the copy takes the table's place again and
// the document's record starts from it as from the last taken record, so that the command's
// take-back finds the table as it was and nothing to take back. Made after the command's
// undo step, so that it ends before the step. Making it may run out of memory: the table is
// then untouched. Marks stay with the command's take-back.
class TableBackup {
public:
    explicit TableBackup(LomBuf &doc)
        : document(doc),
          copy(std::make_unique<LomBuf>(doc.settings(), doc.artDb())),
          exceptionsAtStart(std::uncaught_exceptions()),
          recordAsTaken(!doc.hasUntakenWrites())
    {
        document.copyContentsTo(*copy);
    }
    ~TableBackup()
    {
        if (std::uncaught_exceptions() > exceptionsAtStart)
            document.putBackContents(*copy, recordAsTaken);
    }
    TableBackup(const TableBackup &) = delete;
    TableBackup &operator=(const TableBackup &) = delete;

private:
    LomBuf &document;
    std::unique_ptr<LomBuf> copy;
    const int exceptionsAtStart;
    const bool recordAsTaken;
};
