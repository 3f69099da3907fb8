// The window's import and export commands end to end: their option dialogs, the files read and written, the title and the changed state.
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>

#include <functional>

#include "commandrequests.h"
#include "fileio_fixture.h"

namespace {

using ImportExport = FileioFixture;

// The answers of the text options: encoding, delimiter and qualifier combos are 0, 1, 2.
ChoiceAnswers textOptions(int radio, int encoding, int delimiter, int qualifier)
{
    ChoiceAnswers answers;
    answers.radio = radio;
    answers.comboIndexes = {{0, encoding}, {1, delimiter}, {2, qualifier}};
    return answers;
}

TEST_F(ImportExport, ImportOfASemicolonSeparatedLatin1FileWithQualifiers)
{
    // Latin-1 bytes: "ö" is 0xF6; the qualifier keeps a ';' inside a cell.
    const QString csv = dir.write(QStringLiteral("feldblatt.csv"),
                                  "\"Aufnahme\";\"R1\";\"R2\"\n"
                                  "\"H\xF6he\";\"812\";\"790\"\n"
                                  "\"Bemerkung\";\"Weide; beweidet\";\"Wald\"\n"
                                  "\"Fagus sylvatica\";\"3\";\"\"\n");
    openTable();
    const QStringList historyBefore = window->settings.getHistoryList(QStringLiteral("FileHistory"));
    seam.answerDialog(answerChoice(textOptions(1, 2, 1, 1)));
    seam.answerFile(csv);
    trigger("actionImport");

    EXPECT_EQ(cell(1, 0, 1), QStringLiteral("Aufnahme"));
    EXPECT_EQ(cell(2, 0, 0), QStringLiteral("R1"));
    EXPECT_EQ(cell(2, 0, 1), QStringLiteral("R2"));
    EXPECT_EQ(cell(1, 1, 1), QStringLiteral("Höhe"));
    EXPECT_EQ(cell(2, 1, 0), QStringLiteral("812"));
    EXPECT_EQ(cell(2, 2, 0), QStringLiteral("Weide; beweidet"));
    EXPECT_EQ(count('K'), 3);
    EXPECT_EQ(count('A'), 1);
    EXPECT_EQ(cell(3, 0, 0), QStringLiteral("A"));
    EXPECT_EQ(cell(3, 0, 1), QStringLiteral("Fagus sylvatica"));
    EXPECT_EQ(cell(4, 0, 0), QStringLiteral("3"));
    // Trimmed to what is used: two relevé columns.
    EXPECT_EQ(count('C'), 2);
    // The import is a new table, not the text file: saving must not write over the source,
    // and until it is saved the table is held by no file.
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("noName.tab")));
    EXPECT_TRUE(changed());
    EXPECT_EQ(window->settings.getHistoryList(QStringLiteral("FileHistory")), historyBefore);
    EXPECT_EQ(window->currentCell, (RlomCell{1, 0, 0}));
}

TEST_F(ImportExport, ImportWithTheDialogsDefaultsReadsTabSeparatedUtf8Lines)
{
    const QString text = dir.write(QStringLiteral("liste.txt"), "Ort\tAlp \xC3\x9C"
                                                                "ber\tTal\nFagus sylvatica\t2\t\n");
    seam.answerDialog(answerChoice({}));
    seam.answerFile(text);
    trigger("actionImport");
    EXPECT_EQ(cell(1, 0, 1), QStringLiteral("Ort"));
    EXPECT_EQ(cell(2, 0, 0), QStringLiteral("Alp Über"));
    EXPECT_EQ(cell(2, 0, 1), QStringLiteral("Tal"));
    EXPECT_EQ(cell(3, 0, 1), QStringLiteral("Fagus sylvatica"));
    EXPECT_EQ(cell(4, 0, 0), QStringLiteral("2"));
}

TEST_F(ImportExport, TransposedImportTurnsFileColumnsIntoRows)
{
    const QString text = dir.write(QStringLiteral("quer.txt"), "Ort\tFagus sylvatica\nA1\t3\nA2\t1\n");
    seam.answerDialog(answerChoice(textOptions(2, 0, 0, 0)));
    seam.answerFile(text);
    trigger("actionImport");
    EXPECT_EQ(cell(1, 0, 1), QStringLiteral("Ort"));
    EXPECT_EQ(cell(2, 0, 0), QStringLiteral("A1"));
    EXPECT_EQ(cell(2, 0, 1), QStringLiteral("A2"));
    EXPECT_EQ(cell(3, 0, 1), QStringLiteral("Fagus sylvatica"));
    EXPECT_EQ(cell(4, 0, 1), QStringLiteral("1"));
}

TEST_F(ImportExport, CancelledImportLeavesTheTableAsItWas)
{
    openTable();
    typeInto(RlomCell{4, 0, 0}, QStringLiteral("5"));
    // Cancel at the options dialog (after No to the save question) and at the file dialog.
    seam.answerButton(QMessageBox::No);
    seam.answerDialog(answerChoice(cancelled()));
    trigger("actionImport");
    seam.answerButton(QMessageBox::No);
    seam.answerDialog(answerChoice({}));
    seam.answerFile(QString());
    trigger("actionImport");
    EXPECT_EQ(cell(4, 0, 0), QStringLiteral("5"));
    EXPECT_EQ(cell(3, 1, 1), QStringLiteral("Oxalis acetosella"));
    EXPECT_TRUE(changed());
    EXPECT_TRUE(window->windowTitle().contains(tablePath));
    // Cancel at the save question asks nothing further.
    seam.answerButton(QMessageBox::Cancel);
    trigger("actionImport");
    EXPECT_EQ(cell(4, 0, 0), QStringLiteral("5"));
}

TEST_F(ImportExport, ExportWritesTheTextFileAndAddsItsSuffix)
{
    openTable();
    seam.answerDialog(answerChoice({}));
    seam.answerFile(dir.path(QStringLiteral("fuer_kollegen")));
    trigger("actionExport");
    const QByteArray written = FileFolder::read(dir.path(QStringLiteral("fuer_kollegen.txt")));
    EXPECT_TRUE(written.contains("Fagus sylvatica\t3\t\t1")) << written.constData();
    EXPECT_TRUE(written.contains("Aufnahme\tR1\tR2\tR3")) << written.constData();
    // The table keeps its own name and state; nothing told of marks.
    EXPECT_TRUE(window->windowTitle().contains(tablePath));
    EXPECT_FALSE(changed());
    ASSERT_EQ(seam.shown.size(), 3);   // open file, export options, export file
    EXPECT_EQ(seam.shown.at(2).title, QStringLiteral("Tabelle exportieren"));
}

TEST_F(ImportExport, ExportInLatin1WithSemicolonsReadsBackThroughTheImport)
{
    openTable();
    typeInto(RlomCell{2, 0, 0}, QStringLiteral("Weide; beweidet"));
    const QString path = dir.path(QStringLiteral("zurueck.csv"));
    seam.answerDialog(answerChoice(textOptions(1, 2, 1, 1)));
    seam.answerFile(path);
    trigger("actionExport");
    const QByteArray written = FileFolder::read(path);
    // Latin-1, and only the cell that holds the delimiter is quoted.
    EXPECT_TRUE(written.contains("H\xF6he;812.5;790;845")) << written.toHex().constData();
    EXPECT_TRUE(written.contains("\"Weide; beweidet\"")) << written.toHex().constData();

    seam.answerButton(QMessageBox::No);
    seam.answerDialog(answerChoice(textOptions(1, 2, 1, 1)));
    seam.answerFile(path);
    trigger("actionImport");
    // The changed table was saved first (No), then replaced by the import.
    EXPECT_EQ(cell(2, 0, 0), QStringLiteral("Weide; beweidet"));
    EXPECT_EQ(cell(1, 1, 1), QStringLiteral("Höhe"));
    EXPECT_EQ(cell(2, 1, 0), QStringLiteral("812.5"));
    EXPECT_EQ(cell(3, 1, 1), QStringLiteral("Oxalis acetosella"));
    EXPECT_EQ(cell(4, 1, 2), QStringLiteral("r"));
}

TEST_F(ImportExport, ExportWithMarksSaysSoFirstAndCancelWritesNothing)
{
    openTable();
    window->bufInterface->document()->markLine('c', 1);
    seam.answerDialog(answerChoice(cancelled()));
    trigger("actionExport");
    ASSERT_GE(seam.shown.size(), 3);
    EXPECT_EQ(seam.shown.at(1).title, QStringLiteral("Zur Information"));
    EXPECT_EQ(seam.shown.at(1).text,
              QStringLiteral("Es sind Zeilen, Spalten oder Zellen markiert.\nIch exportiere nur das Markierte."));
    EXPECT_EQ(seam.shown.at(2).kind, QStringLiteral("dialog"));
    EXPECT_EQ(seam.shown.size(), 3);   // no file dialog after Cancel
}

TEST_F(ImportExport, ExportOfTheMarkedColumnOnly)
{
    openTable();
    window->bufInterface->document()->markLine('c', 1);
    ASSERT_TRUE(window->bufInterface->document()->hasMarks(MarkQueryAny));
    seam.answerDialog(answerChoice({}));
    const QString path = dir.path(QStringLiteral("r2.txt"));
    seam.answerFile(path);
    trigger("actionExport");
    const QByteArray written = FileFolder::read(path);
    EXPECT_TRUE(written.contains("R2")) << written.constData();
    EXPECT_FALSE(written.contains("R3")) << written.constData();
}

TEST_F(ImportExport, ExportToTheClipboard)
{
    openTable();
    ChoiceAnswers toClipboard;
    toClipboard.checks = {0};
    seam.answerDialog(answerChoice(toClipboard));
    trigger("actionExport");
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Oxalis acetosella\t+\t2\tr")));
}

// The files a file dialog of the program lists under its filter's named entries (all but the
// last, which must offer every file).
QStringList listedFiles(const QString &filter, const QString &folder)
{
    QStringList entries = filter.split(QStringLiteral(";;"));
    EXPECT_EQ(entries.takeLast(), QStringLiteral("alle Dateien (*.*)")) << filter.toStdString();
    QStringList patterns;
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^)]*)\\)"));
    for (const QString &entry : std::as_const(entries)) {
        const QRegularExpressionMatch match = inParentheses.match(entry);
        EXPECT_TRUE(match.hasMatch()) << entry.toStdString();
        patterns += match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return QDir(folder).entryList(patterns, QDir::Files, QDir::Name);
}

// The file dialogs list the files their commands read: the saved table and the backup the
// second save left, the exported text and CSV files for the import, the grid for the grid
// import; saving and exporting list the files of their kind.
TEST_F(ImportExport, FileDialogsListTheFilesTheCommandsWriteAndRead)
{
    openTable();
    for (const char *cover : {"5", "4"}) {
        typeInto(RlomCell{4, 0, 0}, QString::fromLatin1(cover));
        trigger("actionSpeichern");
    }
    ASSERT_TRUE(QFile::exists(dir.path(QStringLiteral("aufnahmen.~ta"))));
    seam.answerDialog(answerChoice({}));
    seam.answerFile(dir.path(QStringLiteral("liste")));
    trigger("actionExport");
    seam.answerDialog(answerChoice(textOptions(1, 2, 1, 1)));
    seam.answerFile(dir.path(QStringLiteral("liste.csv")));
    trigger("actionExport");
    ASSERT_TRUE(QFile::exists(dir.path(QStringLiteral("liste.txt"))));
    ASSERT_TRUE(QFile::exists(dir.path(QStringLiteral("liste.csv"))));
    dir.write(QStringLiteral("raster.asc"), "ncols 1\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n7\n");

    ChoiceAnswers grid;
    grid.radio = GeometricImportXyz;
    const struct {
        const char *action;
        std::function<void()> before;   // the answers before the file dialog
        QStringList listed;
    } cases[] = {
        {"action_ffnen", [] {}, {"aufnahmen.tab", "aufnahmen.~ta"}},
        {"actionImport", [this] { seam.answerDialog(answerChoice({})); }, {"liste.csv", "liste.txt"}},
        {"actionGeometrische_Daten", [&] { seam.answerDialog(answerChoice(grid)); }, {"raster.asc"}},
        {"actionSpeichern_unter", [] {}, {"aufnahmen.tab"}},
        {"actionExport", [this] { seam.answerDialog(answerChoice({})); }, {"liste.txt"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        c.before();
        seam.answerFile(QString());
        const qsizetype before = seam.shown.size();
        trigger(c.action);
        QString filter;
        for (qsizetype i = before; i < seam.shown.size(); ++i)
            if (seam.shown.at(i).kind == QLatin1String("files"))
                filter = seam.shown.at(i).detail;
        ASSERT_FALSE(filter.isEmpty()) << "no file dialog";
        EXPECT_EQ(listedFiles(filter, dir.path()), c.listed) << filter.toStdString();
    }
}

// Every file dialog that opens or saves beside the table starts in the table's folder, not in
// whatever folder the program was started from.
TEST_F(ImportExport, FileDialogsStartInTheFolderOfTheTable)
{
    openTable();
    const struct {
        const char *action;
        std::function<void()> before;   // the answers before the file dialog
    } cases[] = {
        {"action_ffnen", [] {}},
        {"actionImport", [this] { seam.answerDialog(answerChoice({})); }},
        {"actionSpeichern_unter", [] {}},
        {"actionExport", [this] { seam.answerDialog(answerChoice({})); }},
        {"actionDateien_verkn_pfen", [] {}},
        {"actionAufnahmen_bestimmen", [] {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        c.before();
        seam.answerFile(QString());
        seam.fileFolders.clear();
        trigger(c.action);
        EXPECT_EQ(seam.fileFolders, QStringList{dir.path()});
        EXPECT_TRUE(window->windowTitle().contains(tablePath));
    }
}

// An imported table that no file holds yet: the dialogs start where it came from.
TEST_F(ImportExport, FileDialogsAfterAnImportStartInTheImportedFilesFolder)
{
    openTable();
    QDir(dir.path()).mkdir(QStringLiteral("feld"));
    const QString text = dir.write(QStringLiteral("feld/liste.txt"), "Ort\tAlp\nFagus sylvatica\t2\n");
    seam.answerDialog(answerChoice({}));
    seam.answerFile(text);
    trigger("actionImport");
    ASSERT_EQ(cell(3, 0, 1), QStringLiteral("Fagus sylvatica"));
    for (const char *action : {"actionSpeichern_unter", "actionSpeichern"}) {
        SCOPED_TRACE(action);
        seam.answerFile(QString());
        seam.fileFolders.clear();
        trigger(action);
        EXPECT_EQ(seam.fileFolders, QStringList{dir.path(QStringLiteral("feld"))});
    }
}

}   // namespace
