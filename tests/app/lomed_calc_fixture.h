// A main window over a small survey table for the calculation commands.
#pragma once

#include <ostream>

#include "analysesfixture.h"
#include "printtexts.h"
#include "fileio_fixture.h"


// Six relevés: numeric site data, two categorisations, an ID and three species in
// Braun-Blanquet codes. Header rows: 0 Aufnahme, 1 Höhe, 2 pH, 3 Artenzahl, 4 Typ, 5 Jahr,
// 6 Fläche; species rows: 0 Fagus, 1 Oxalis, 2 Carex.
class CalcFixture : public FileioFixture {
protected:
    void SetUp() override
    {
        FileioFixture::SetUp();
        tablePath = dir.write(QStringLiteral("calc.tab"),
                              "T\tAufnahme\t\tR1\tR2\tR3\tR4\tR5\tR6\n"
                              "F\tH\xC3\xB6he\t\t812\t790\t845\t900\t760\t830\n"
                              "F\tpH\t\t5.1\t4.8\t6.2\t6.8\t4.5\t5.9\n"
                              "I\tArtenzahl\t\t23\t19\t31\t35\t17\t28\n"
                              "T\tTyp\t\tA\tA\tB\tB\tA\tB\n"
                              "T\tJahr\t\t2001\t2001\t2001\t2002\t2002\t2002\n"
                              "T\tFl\xC3\xA4"
                              "che\t\tP1\tP2\tP3\tP1\tP2\tP3\n"
                              "A\tFagus sylvatica\t\t3\t\t1\t2\t+\tr\n"
                              "A\tOxalis acetosella\t\t+\t2\tr\t1\t\t3\n"
                              "A\tCarex sylvatica\t\t1\t1\t2\t\tr\t+\n");
        openTable();
    }

    LomBuf &doc() const { return *window->bufInterface->document(); }
    int kopfRows() const { return doc().kopfRowCount(); }
    QString kopfLabel(int row) const { return cell(1, row, 1); }
    // The data cells of a header row or species row.
    QStringList kopfValues(int row) const { return rowValues(2, row); }
    QStringList speciesValues(int row) const { return rowValues(4, row); }
    QStringList rowValues(int area, int row) const
    {
        QStringList values;
        for (int c = 0; c < doc().columnCount(); ++c)
            values << cell(area, row, c);
        return values;
    }
    // The header row with the label; -1 when none.
    int kopfRowOf(const QString &label) const
    {
        for (int i = 0; i < kopfRows(); ++i)
            if (kopfLabel(i) == label)
                return i;
        return -1;
    }
};
