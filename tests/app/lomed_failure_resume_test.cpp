// A command that memory stopped leaves the window as a user goes on with it: the panes' current cells where the cursor is.
#include <QTableWidget>
#include <gtest/gtest.h>

#include <new>

#include "analysesfixture.h"
#include "lomedform.h"

using FailedCommandResume = AnalysisWindow;

// The recovery lays the panes' headers anew, which resets the selection of each pane: every
// pane keeps its current cell, so that the cell under the cursor is still the one a command
// reads (its text proposed by "Zeilen markieren", the start of a keyboard move), in a header
// pane and a data pane alike.
TEST_F(FailedCommandResume, ThePanesKeepTheirCurrentCells)
{
    window->show();
    const struct {
        RlomCell cell;
        QString text;
    } cases[] = {{RlomCell{ArtDataArea, 1, 2}, QStringLiteral("20")}, {RlomCell{KopfHeadArea, 3, 0}, QStringLiteral("Höhe")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell.area);
        window->gotoCell(c.cell, true, false, false);
        const RlomCell view = window->currentCell;
        ASSERT_EQ(window->currentCellText(), c.text);
        QList<QPoint> currents;
        for (QTableWidget *pane : {window->ui->Kopftitel, window->ui->Kopfdaten, window->ui->Artnamen, window->ui->Abundanzen})
            currents << QPoint(pane->currentColumn(), pane->currentRow());
        window->runCommand(QStringLiteral("Probe"), [] { throw std::bad_alloc(); });
        EXPECT_EQ(window->currentCell.row, view.row);
        EXPECT_EQ(window->currentCellText(), c.text);
        qsizetype at = 0;
        for (QTableWidget *pane : {window->ui->Kopftitel, window->ui->Kopfdaten, window->ui->Artnamen, window->ui->Abundanzen})
            EXPECT_EQ(QPoint(pane->currentColumn(), pane->currentRow()), currents.at(at++)) << pane->objectName().toStdString();
    }
}
