// Deleting rows and columns in the window and taking the delete back: the Delete key, the menu and cut, the cursor, the scroll bars, the marks and the save question.
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QScrollBar>
#include <QTableWidget>

#include <functional>

#include "fileio_fixture.h"
#include "keyevents.h"
#include "lomedform.h"
#include "windowsettle.h"

namespace {

// A table larger than the panes' window of 100 lines: 3 header rows, 150 species rows and
// 120 relevés.
QByteArray bigTable()
{
    QStringList lines;
    QStringList numbers{QStringLiteral("T"), QStringLiteral("Aufnahme"), QString()};
    QStringList heights{QStringLiteral("I"), QStringLiteral("Höhe"), QString()};
    QStringList notes{QStringLiteral("T"), QStringLiteral("Notiz"), QString()};
    for (int c = 0; c < 120; ++c) {
        numbers << QStringLiteral("R%1").arg(c + 1);
        heights << QString::number(700 + c);
        notes << (c % 7 == 0 ? QStringLiteral("Weide") : QString());
    }
    lines << numbers.join(QLatin1Char('\t')) << heights.join(QLatin1Char('\t')) << notes.join(QLatin1Char('\t'));
    const QStringList covers{QString(), QStringLiteral("r"), QStringLiteral("+"), QStringLiteral("1"), QStringLiteral("2")};
    for (int r = 0; r < 150; ++r) {
        QStringList row{QStringLiteral("A"), QStringLiteral("Art %1").arg(r + 1, 3, 10, QLatin1Char('0')), QString()};
        for (int c = 0; c < 120; ++c)
            row << covers.at((r * 7 + c * 3) % 5);
        lines << row.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')).toUtf8();
}

class UndoLines : public FileioFixture {
protected:
    void SetUp() override
    {
        FileioFixture::SetUp();
        tablePath = dir.write(QStringLiteral("gross.tab"), bigTable());
        window->show();
        // The mouse rests outside the window: a pane that scrolls under a resting mouse
        // reports the cell that comes to lie under it, and a scroll that the view does late
        // (its delayed layout) would move the cursor there.
        QCursor::setPos(window->frameGeometry().topLeft() - QPoint(50, 50));
        // The shown window's layout settles first: a late resize would move the columns the
        // panes show under the cursor.
        ASSERT_TRUE(settleWindowLayout(*window));
        openTable();
        ASSERT_TRUE(settleWindowLayout(*window));
        ASSERT_EQ(count('A'), 150);
        ASSERT_EQ(count('C'), 120);
    }

    LomBuf &doc() const { return *window->bufInterface->document(); }
    // Every row of the table, head cells first.
    QStringList table() const
    {
        QStringList rows;
        for (int head : {KopfHeadArea, ArtHeadArea})
            for (int r = 0; r < doc().rowCount(head); ++r)
                rows << (doc().rowCells(head, r) + doc().rowCells(head + 1, r)).join(QLatin1Char('|'));
        return rows;
    }
    // The lines of a kind marked, as indexes.
    QList<int> marked(QChar kind) const { return doc().lineMarkSet(kind).marksBelow(1000); }
    RlomCell cursor() const { return window->bufInterface->toTableCell(window->currentCell); }

    // The window shows what the table holds: the panes from their first shown lines, the
    // scroll bars over the whole table at the cursor's line.
    void expectSoundWindow(const std::string &where) const
    {
        const RlomCell at = cursor();
        EXPECT_GE(at.row, 0) << where;
        EXPECT_LT(at.row, doc().rowCount(at.area)) << where;
        if (isDataArea(at.area)) {
            EXPECT_GE(at.col, 0) << where;
            EXPECT_LT(at.col, doc().columnCount()) << where;
        }
        const int firstArt = doc().firstShown(QLatin1Char('a'));
        const int firstCol = doc().firstShown(QLatin1Char('c'));
        EXPECT_LT(firstArt, doc().artRowCount()) << where;
        EXPECT_LT(firstCol, doc().columnCount()) << where;
        EXPECT_EQ(window->ui->Artnamen->item(0, 0)->text(), doc().getCellText({ArtHeadArea, firstArt, 1})) << where;
        EXPECT_EQ(window->ui->Abundanzen->item(0, 0)->text(), doc().getCellText({ArtDataArea, firstArt, firstCol}))
            << where;
        EXPECT_EQ(window->ui->verticalScrollBarArten->maximum(), doc().artRowCount() - 1) << where;
        EXPECT_EQ(window->ui->verticalScrollBarKopf->maximum(), doc().kopfRowCount() - 1) << where;
        EXPECT_EQ(window->ui->horizontalScrollBarDaten->maximum(), doc().columnCount() - 1) << where;
        if (!isKopfArea(at.area)) {
            EXPECT_EQ(window->ui->verticalScrollBarArten->value(), at.row) << where;
        }
        // Rows past the end are hidden.
        const int shown = std::min(doc().artRowCount() - firstArt, 100);
        EXPECT_FALSE(window->ui->Artnamen->isRowHidden(shown - 1)) << where;
        if (shown < 100) {
            EXPECT_TRUE(window->ui->Artnamen->isRowHidden(shown)) << where;
        }
    }
};

struct Marking {
    const char *name;
    QList<int> kopfRows, artRows, columns;
    RlomCell cursor;   // table coordinates
};

}   // namespace

// The Delete key, the menu's "Löschen", "Ausschneiden" and "Zeile löschen" take marked rows
// or columns away in one step: Undo puts them back where they stood, marked, with the cursor
// on the first of them; Redo takes them away again and leaves no marks.
TEST_F(UndoLines, EveryWayOfDeletingIsOneStep)
{
    const struct {
        const char *name;
        std::function<void()> press;
    } ways[] = {
        {"Delete key", [this] { sendKey(window->pane(window->currentCell.area), Qt::Key_Delete); }},
        {"menu", [this] { trigger("actionL_schen"); }},
        {"cut", [this] { trigger("actionAusschneiden"); }},
    };
    const Marking markings[] = {
        {"species rows", {}, {4, 9, 10}, {}, {ArtDataArea, 20, 5}},
        {"a header row", {1}, {}, {}, {KopfHeadArea, 2, 1}},
        {"columns", {}, {}, {0, 3, 119}, {ArtDataArea, 2, 3}},
        {"rows and columns", {2}, {0, 149}, {50}, {KopfDataArea, 0, 50}},
    };
    for (const auto &way : ways) {
        for (const Marking &m : markings) {
            const std::string where = std::string(way.name) + " on " + m.name;
            openTable();
            window->gotoCell(m.cursor, true, false, false);
            const QStringList before = table();
            for (int r : m.kopfRows)
                doc().markLine(QLatin1Char('k'), r);
            for (int r : m.artRows)
                doc().markLine(QLatin1Char('a'), r);
            for (int c : m.columns)
                doc().markLine(QLatin1Char('c'), c);
            way.press();
            const QStringList deleted = table();
            ASSERT_EQ(deleted.size(), before.size() - m.kopfRows.size() - m.artRows.size()) << where;
            EXPECT_EQ(count('C'), 120 - m.columns.size()) << where;
            expectSoundWindow(where + ", deleted");

            trigger("actionR_ckg_ngig");
            EXPECT_EQ(table(), before) << where;
            EXPECT_EQ(marked(QLatin1Char('k')), m.kopfRows) << where;
            EXPECT_EQ(marked(QLatin1Char('a')), m.artRows) << where;
            EXPECT_EQ(marked(QLatin1Char('c')), m.columns) << where;
            const RlomCell at = cursor();
            if (!m.columns.isEmpty()) {
                EXPECT_EQ(at.col, m.columns.first()) << where;
            } else {
                EXPECT_EQ(at.row, (m.kopfRows + m.artRows).first()) << where;
            }
            expectSoundWindow(where + ", undone");
            // The marks shown are those of the table: the restored lines are painted.
            if (!m.artRows.isEmpty()) {
                const int view = m.artRows.first() - doc().firstShown(QLatin1Char('a'));
                EXPECT_NE(window->ui->Artnamen->item(view, 0)->background(),
                          window->ui->Artnamen->item(view + 1, 0)->background())
                    << where;
            }

            trigger("actionWiderrufen");
            EXPECT_EQ(table(), deleted) << where;
            EXPECT_FALSE(doc().hasMarks(MarkQueryAny)) << where;
            expectSoundWindow(where + ", redone");
            // Nothing older to take back: the table as opened.
            trigger("actionR_ckg_ngig");
            trigger("actionR_ckg_ngig");
            EXPECT_EQ(table(), before) << where;
            EXPECT_FALSE(window->bufInterface->isChanged()) << where;
        }
    }
}

// Rows deleted at the end of a long table while the window shows them: after Undo the
// window shows them again at the cursor, after Redo the window moves back inside the table.
TEST_F(UndoLines, DeletingTheLastRowsKeepsTheWindowInsideTheTable)
{
    window->gotoCell(RlomCell{ArtDataArea, 145, 100}, true, false, false);
    ASSERT_GT(doc().firstShown(QLatin1Char('a')), 0);
    ASSERT_GT(doc().firstShown(QLatin1Char('c')), 0);
    const int column = cursor().col;
    const QStringList before = table();
    for (int r = 60; r < 150; ++r)
        doc().markLine(QLatin1Char('a'), r);
    sendKey(window->pane(window->currentCell.area), Qt::Key_Delete);
    ASSERT_EQ(count('A'), 60);
    expectSoundWindow("deleted");
    trigger("actionR_ckg_ngig");
    EXPECT_EQ(table(), before);
    EXPECT_EQ(cursor().row, 60);
    EXPECT_EQ(cursor().col, column) << "view column " << window->currentCell.col << ", first column shown "
                                    << doc().firstShown(QLatin1Char('c'));
    expectSoundWindow("undone");
    trigger("actionWiderrufen");
    EXPECT_EQ(count('A'), 60);
    EXPECT_EQ(cursor().row, 59);
    expectSoundWindow("redone");

    // Every species row: one empty row stays, and goes again with Undo.
    doc().markLineRange(QLatin1Char('a'), 0, 60);
    trigger("actionL_schen");
    EXPECT_EQ(table().mid(3), QStringList{QStringLiteral("A||") + QString(120, QLatin1Char('|'))});
    expectSoundWindow("every row deleted");
    trigger("actionR_ckg_ngig");
    EXPECT_EQ(count('A'), 60);
    expectSoundWindow("every row back");
}

// Undo and Redo know the table last saved: back at it the save question is not asked, away
// from it it is; the title stays as the save left it.
TEST_F(UndoLines, UndoBackToTheSavedTableAsksNothing)
{
    const auto questions = [this] {
        int asked = 0;
        for (const auto &shown : seam.shown)
            asked += shown.text == QStringLiteral("Tabelle geändert.");
        return asked;
    };
    // Replacing the table with the import's options cancelled: the question comes first, if any.
    const auto replace = [this] {
        seam.answerDialog(answerChoice(cancelled()));
        trigger("actionImport");
    };
    typeInto(RlomCell{ArtDataArea, 0, 0}, QStringLiteral("5"));
    typeInto(RlomCell{ArtDataArea, 1, 1}, QStringLiteral("4"));
    trigger("actionSpeichern");
    const QString title = window->windowTitle();
    const QStringList saved = table();

    trigger("actionR_ckg_ngig");
    EXPECT_TRUE(window->bufInterface->isChanged());
    seam.answerButton(QMessageBox::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(questions(), 1);

    trigger("actionWiderrufen");
    EXPECT_EQ(table(), saved);
    EXPECT_FALSE(window->bufInterface->isChanged());
    replace();
    EXPECT_EQ(questions(), 1);

    // Back before the save, which is no longer the table the file holds.
    trigger("actionR_ckg_ngig");
    trigger("actionR_ckg_ngig");
    seam.answerButton(QMessageBox::Cancel);
    trigger("actionImport");
    EXPECT_EQ(questions(), 2);

    trigger("actionWiderrufen");
    trigger("actionWiderrufen");
    doc().markLine(QLatin1Char('a'), 3);
    trigger("actionL_schen");
    EXPECT_TRUE(window->bufInterface->isChanged());
    trigger("actionR_ckg_ngig");
    EXPECT_EQ(table(), saved);
    replace();
    EXPECT_EQ(questions(), 2);
    EXPECT_EQ(window->windowTitle(), title);
}
