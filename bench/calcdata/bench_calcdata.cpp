// Times collecting a full-size table's species cover and header rows into the statistics engine.
#include "calcdata.h"
#include "calcrequest.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "scriptedinteraction.h"
#include "tablegen.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ScriptedInteraction seam;   // invalid-entry notices are answered, not shown
    setInteraction(&seam);
    lomSettings settings;
    LomBuf doc(&settings, nullptr);
    TableGenSpec spec;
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
    }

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
    setInteraction(nullptr);
    return 0;
}
