// A command layer over a small table written as text, with settings and an optional species list.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "../table/tablefixture.h"
#include "lombufinterface.h"
#include "lomsettings.h"
#include "scriptedseam.h"

class CommandTest : public ::testing::Test {
protected:
    lomSettings settings;
    std::unique_ptr<LomBufInterface> layer = std::make_unique<LomBufInterface>(&settings, nullptr);
    LomBuf &buf() { return *layer->document(); }

    // Rows as in tablefixture.h: "type|label|result|cell 0|cell 1|...". The table comes in
    // as an opened one does, with nothing to undo.
    void table(const QStringList &kopf, const QStringList &art)
    {
        fillTable(buf(), kopf, art);
        // As a table just read: nothing to take back, nothing to save.
        layer->clearUndo();
        layer->markSaved();
    }

    // A table of `kopf` header rows and `art` species rows of `cols` empty columns; header
    // rows of type 'T' labelled "k<i>", species rows of type 'A' labelled "s<i>".
    void emptyTable(int kopf, int art, int cols)
    {
        QStringList k, a;
        const QString cells = QStringLiteral("|").repeated(cols);
        for (int i = 0; i < kopf; ++i)
            k << QStringLiteral("T|k%1|").arg(i) + cells;
        for (int i = 0; i < art; ++i)
            a << QStringLiteral("A|s%1|").arg(i) + cells;
        table(k, a);
    }

    QString text(int area, int row, int col) { return buf().getCellText(RlomCell{area, row, col}); }
    void put(int area, int row, int col, const QString &t) { buf().setCellText(RlomCell{area, row, col}, t); }

    // The marked lines of a set as "i,j,..".
    static QString marked(const LomSel *set, int upTo = 64)
    {
        QStringList out;
        for (int i = 0; i < upTo; ++i)
            if (set->isMarked(i))
                out << QString::number(i);
        return out.join(QLatin1Char(','));
    }
    // The marked cells of an area as "r:c r:c ..", rows ascending.
    QString markedCells(int area)
    {
        QStringList out;
        buf().getCellMarks(area)->forEachCell(
            [&out](int r, int c) { out << QStringLiteral("%1:%2").arg(r).arg(c); });
        return out.join(QLatin1Char(' '));
    }
};
