// Reading the external result file: ordination rows, species results, the show window, odd files.
#include <gtest/gtest.h>

#include "filefolder.h"
#include "../support/scriptedseam.h"
#include "analysisfixture.h"
#include "externresults.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Five relevés, two species, in a temporary program folder with its exchange folder.
struct ResultTable {
    // A row text holds kind, name and a third field, then one cell per relevé: Poa has 1 in relevé
    // a, Carex 2 in relevé b.
    ResultTable() : table({QStringLiteral("T|Ort||a|b|c|d|e")}, {QStringLiteral("A|Poa||1||||"),
                                                                 QStringLiteral("A|Carex|||2|||")})
    {
        table.settings.appDir = dir.path();
        QDir(dir.path()).mkpath(QStringLiteral("RData"));
    }
    void writeResults(const QByteArray &bytes)
    {
        // ASSERT_TRUE leaves only this helper on failure; the calling test is marked failed but
        // runs on.
        ASSERT_TRUE(writeBytes(dir.path() + QStringLiteral("/RData/LomRes.$sp"), bytes));
    }
    // Declared before the table, so the folder is destroyed after it.
    QTemporaryDir dir;
    AnalysisTable table;
};

}   // namespace

TEST(ExternResults, OrdinationBlocksBecomeHeaderRows)
{
    // The file is turned on its side: each column named in the heading line becomes an F row, and
    // the number that starts a line picks the relevé. In "2;0.5;-1" the 0.5 goes to Achse1 and the
    // -1 to Achse2, both under b, the second relevé. Relevé 9 does not exist among the five, so
    // its line leaves no trace.
    const struct {
        const char *what;
        QByteArray file;
        // Lines starting with "abc", 0 or an empty field fit no relevé and are dropped. A short
        // line leaves the remaining rows empty, as relevé 3 does in row A; fields beyond the
        // heading are ignored, so "4;1;2;3;4" gives only 4 and 1.
        QStringList rows;   // header part afterwards
    } cases[] = {
        // clang-format off
        {"plain block", "nr;Achse1;Achse2\n2;0.5;-1\n9;1;1\n",
         {"T|Ort||a|b|c|d|e", "F|nr|||2|||", "F|Achse1|||0.5|||", "F|Achse2|||-1|||"}},
        {"after a heading", "Ordination\nCA\r\nnr;Achse1;Achse2\r\n2;0.5;-1\r\n9;1;1",
         {"T|Ort||a|b|c|d|e", "F|nr|||2|||", "F|Achse1|||0.5|||", "F|Achse2|||-1|||"}},
        {"not the species form", " Arten\n1;x\n",
         {"T|Ort||a|b|c|d|e", "F| Arten||1||||"}},
        {"lower-case species word", "arten\n5;z\nabc;1\n0;1\n;;\n",
         {"T|Ort||a|b|c|d|e", "F|arten||||||5"}},
        {"short and long lines", "nr;A\n3\n4;1;2;3;4\n",
         {"T|Ort||a|b|c|d|e", "F|nr||||3|4|", "F|A|||||1|"}},
        {"species scores after the block", "Ordination\nCA\nnr;A1\n1;0.5\nSpecies scores\n2;9\n",
         {"T|Ort||a|b|c|d|e", "F|nr||1||||", "F|A1||0.5||||"}},
        // clang-format on
    };
    for (const auto &c : cases) {
        ScriptedSeam seam;
        ResultTable t;
        t.writeResults(c.file);
        EXPECT_TRUE(insertExternResults(t.table.doc, false, nullptr)) << c.what;
        EXPECT_EQ(kopfRows(t.table.doc), c.rows) << c.what;
    }
}

TEST(ExternResults, NothingToInsert)
{
    // Each case is said once: nothing to insert names the result file and why.
    const struct {
        const char *what;
        QByteArray file;
        // Tells a missing file from an empty one, since both cases have empty bytes.
        bool write;
        // Only a part of the message; it starts at the quotation mark after the file name, so the
        // temporary path, different in each run, is not compared.
        const char *message;
    } cases[] = {
        {"no file", "", false, "“ existiert nicht: Es gibt keine Resultate einzusetzen.\nDie Tabelle ist unverändert."},
        {"empty file", "", true, "“ beginnt mit keinem Resultat (ihre erste Zeile ist leer): Es gibt keine Resultate "
                                 "einzusetzen.\nDie Tabelle ist unverändert."},
        {"empty first line", "\n2;1\n", true, "“ beginnt mit keinem Resultat (ihre erste Zeile ist leer)"},
        {"new data", "New\n1;2\n", true, "Noch nicht implementiert: mit neuen Daten überschreiben"},
    };
    for (const auto &c : cases) {
        ScriptedSeam seam;
        ResultTable t;
        if (c.write)
            t.writeResults(c.file);
        insertExternResults(t.table.doc, false, nullptr);
        EXPECT_EQ(t.table.doc.kopfRowCount(), 1) << c.what;
        // Must stop here on a mismatch, because first() below needs an entry in the list.
        ASSERT_EQ(seam.shown.size(), 1) << c.what;
        EXPECT_TRUE(seam.shown.first().text.contains(QString::fromUtf8(c.message))) << c.what << ": "
                                                                                    << seam.shown.first().text.toStdString();
    }
}

TEST(ExternResults, SpeciesResultGoesToTheCategoryField)
{
    ScriptedSeam seam;
    ResultTable t;
    t.writeResults("Arten\nArt;IndVal;Gruppe\nPoa;W:80;W\n");
    EXPECT_TRUE(insertExternResults(t.table.doc, false, nullptr));
    // The third field of a species row is itself a list separated by semicolons: part 1, counted
    // from 0, takes the value, and the text from part 6 on holds the column name among
    // comma-separated entries.
    const QString first = t.table.doc.rowCells(3, 0).value(2);
    EXPECT_EQ(first.section(QLatin1Char(';'), 1, 1), QStringLiteral("W:80"));
    EXPECT_TRUE(first.section(QLatin1Char(';'), 6).split(QLatin1Char(',')).contains(QStringLiteral("IndVal")));
    // The second species has no line: its field stays empty.
    EXPECT_EQ(t.table.doc.rowCells(3, 1).value(2).section(QLatin1Char(';'), 1, 1), QString());
    // Unlike an ordination block, a species result adds no header row.
    EXPECT_EQ(t.table.doc.kopfRowCount(), 1);
}

TEST(ExternResults, ShowWindowLines)
{
    const struct {
        QStringList lines;
        QStringList expected;
        // Index of the line with the column names: 1 below a title, 0 when the first line already
        // has several fields or there is none.
        int headerLine;
    } cases[] = {
        {{"Ergebnis", "a;b;c", "1;2;3"}, {"Ergebnis\t\t", "a\tb\tc", "1\t2\t3"}, 1},
        {{"x;y", "1;2"}, {"x\ty", "1\t2"}, 0},
        {{}, {""}, 0},
        // A TAB in the file splits a field in the window as well: the title row still
        // spans every column.
        {{"Ergebnis", "a;b\tc"}, {"Ergebnis\t\t", "a\tb\tc"}, 1},
    };
    for (const auto &c : cases) {
        // No case expects -1, so an index left unset fails.
        int header = -1;
        EXPECT_EQ(externResultTableLines(c.lines, &header), c.expected);
        EXPECT_EQ(header, c.headerLine);
    }

    ScriptedSeam seam;
    ResultTable t;   // no result file: one empty line, the table unchanged
    int rows = -1;
    // The row count is read while the dialog is open; it stays -1 if no dialog appears or it has
    // no table view.
    seam.answerDialog([&](QDialog &dialog) {
        const QTableView *table = dialog.findChild<QTableView *>();
        rows = table ? table->model()->rowCount() : -1;
        return int(QDialog::Accepted);
    });
    // Although the dialog is accepted, the result is false, as nothing was inserted.
    EXPECT_FALSE(insertExternResults(t.table.doc, true, nullptr));
    EXPECT_EQ(seam.shown.at(0).text, ExternResultDialogName);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(t.table.doc.kopfRowCount(), 1);
}
