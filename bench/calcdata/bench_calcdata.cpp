// Times collecting a full-size table's species cover and header rows into the statistics engine.
// Usage: bench_calcdata [columns [speciesRows [headerRows]]]   (default 20000 3000 20)
#include "benchseam.h"
#include "calcdata.h"
#include "calcrequest.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "tablegen.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

// Builds one generated table and times provideData on it three times: the species covers under two
// cover methods, then all header rows as numbers and as texts. Each result is read from the
// document's own math() matrices and checked before the next call. A failed check ends the run
// with 1, while the times themselves never decide the exit code.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchSeam seam;   // invalid-entry notices are answered, not shown
    lomSettings settings;
    LomBuf doc(&settings, nullptr);
    const TableGenSpec spec = tableSpecFromArgs(argc, argv, 20000, 3000, 20);
    generateTable(doc, spec);
    std::printf("table: %d header rows, %d species rows, %d relevés\n", doc.kopfRowCount(),
                doc.artRowCount(), doc.columnCount());

    for (const int method : {0, 3}) {
        CalcRequest request;
        request.roleBits = RoleSpeciesCover;
        request.coverMethod = method;
        QElapsedTimer timer;
        timer.start();
        provideData(doc, request);
        std::printf("species cover (method %d): %lld ms, %d x %d values\n", method,
                    static_cast<long long>(timer.elapsed()), doc.math().matrix2.rowCount(),
                    doc.math().matrix2.colCount());
        // Both dimensions must match the table, 3000 x 20000 by default, or the printed time would
        // stand for less work.
        if (doc.math().matrix2.rowCount() != doc.artRowCount() || doc.math().matrix2.colCount() != doc.columnCount()) {
            std::printf("FAILED: the species covers were not all collected\n");
            return 1;
        }
    }

    // One '1' per header row, so 20 characters by default; the same marks serve both roles, and
    // every row is requested twice over.
    QString all(doc.kopfRowCount(), QLatin1Char('1'));
    doc.setRoleMarks(all, 1);
    doc.setRoleMarks(all, 8);
    CalcRequest request;
    request.roleBits = RoleData | RoleTreat;
    QElapsedTimer timer;
    timer.start();
    provideData(doc, request);
    std::printf("all header rows as data and as texts: %lld ms, %d numeric rows\n",
                static_cast<long long>(timer.elapsed()), doc.math().matrix1.rowCount());
    // Only an empty matrix fails, since the number of numeric rows is printed but not compared
    // with the header rows.
    if (doc.math().matrix1.rowCount() == 0) {
        std::printf("FAILED: no numeric header row was collected\n");
        return 1;
    }
    return seam.unexpected > 0 ? 1 : 0;
}
