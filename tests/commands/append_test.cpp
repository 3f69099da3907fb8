// Appending table files as columns matched by row head, or as rows, with source notes.
#include "commandfixture.h"

#include "../table/tablefiles.h"
#include "appendrequest.h"

namespace {

// Each test fills the open table with table(), writes its input with tableFile(), runs append()
// and compares the header rows (kopfRows) and species rows (artRows) as "type|label|result|cells"
// strings. The seam both supplies the answer to the file dialog and records what was shown, so
// messages() can be checked afterwards.
class AppendTest : public CommandTest {
protected:
    FileFolder folder;
    ScriptedSeam seam;

    // A table file from rows in the fixture's "type|label|result|cells" form.
    QString tableFile(const QString &name, const QStringList &rows)
    {
        QByteArray bytes;
        // Every bar becomes a tab, so "T|Datum||3" is written as T, Datum, an empty result field
        // and 3. A cell text in these tests can therefore not contain a bar itself.
        for (const QString &row : rows)
            bytes += row.toUtf8().replace('|', '\t') + '\n';
        return folder.write(name, bytes);
    }
    // The texts of the messages shown, without the file dialogs.
    QStringList messages() const
    {
        QStringList texts;
        // The seam records the file dialogs in the same list, so without this test a run with no
        // message would still return the dialog's title.
        for (const auto &shown : seam.shown)
            if (shown.kind == QLatin1String("message"))
                texts << shown.text;
        return texts;
    }
    // Kind 1 appends the files as columns, kind 2 as rows. The chosen files are handed to the seam
    // before appendTables runs, because the file dialog is answered from there during the call.
    void append(const QStringList &files, int kind, bool labelOnly = false, bool noteSources = false,
                bool newTable = false)
    {
        AppendRequest req;
        req.kind = kind;
        req.labelOnly = labelOnly;
        req.noteSources = noteSources;
        req.newTable = newTable;
        seam.answerFiles(files);
        layer->appendTables(&req);
    }
};

TEST_F(AppendTest, ColumnsGoToTheRowsOfTheSameHead)
{
    table({QStringLiteral("T|Datum||1.5.|2.5."), QStringLiteral("D|Ort||x|y")},
          {QStringLiteral("A|Poa annua||1|2"), QStringLiteral("A|Carex||3|")});
    const QString file = tableFile(QStringLiteral("f.tab"),
                                   {QStringLiteral("D|Datum||9.9."), QStringLiteral("D|Ort||z"),
                                    QStringLiteral("A|Poa annua||5"), QStringLiteral("K|Moos||r")});
    append({file}, 1);
    // The file's "D" Datum is not the table's "T" Datum: it becomes a new row.
    EXPECT_EQ(kopfRows(buf()), (QStringList{QStringLiteral("T|Datum||1.5.|2.5.|"), QStringLiteral("D|Ort||x|y|z"),
                                            QStringLiteral("D|Datum||||9.9.")}));
    // The table has two columns and the file one, so every row ends with three cells. Carex is not
    // in the file and gets an empty third cell; Moos is not in the table and gets a new row with
    // two empty cells before its r.
    EXPECT_EQ(artRows(buf()), (QStringList{QStringLiteral("A|Poa annua||1|2|5"), QStringLiteral("A|Carex||3||"),
                                           QStringLiteral("K|Moos||||r")}));
    EXPECT_TRUE(layer->isChanged());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(seam.shown.at(0).text, QStringLiteral("Tabelle öffnen"));
}

TEST_F(AppendTest, LabelOnlyMatchesRowsOfAnotherType)
{
    table({QStringLiteral("T|Datum||1.5.")}, {QStringLiteral("A|Poa annua||1")});
    const QString file = tableFile(QStringLiteral("f.tab"),
                                   {QStringLiteral("D|Datum||9.9."), QStringLiteral("A|Poa annua||5")});
    append({file}, 1, true);
    // With labelOnly the file's D row meets the table's T row through the shared label Datum. The
    // row keeps the table's type, and no second Datum row appears.
    EXPECT_EQ(kopfRows(buf()), QStringList{QStringLiteral("T|Datum||1.5.|9.9.")});
}

TEST_F(AppendTest, DuplicateHeadsGoToTheFirstRowAndAreReported)
{
    table({QStringLiteral("T|Datum||1")},
          {QStringLiteral("A|Poa||1"), QStringLiteral("A|Poa||2"), QStringLiteral("A|Carex||3")});
    const QString file = tableFile(QStringLiteral("f.tab"),
                                   {QStringLiteral("T|Datum||2"), QStringLiteral("A|Poa||p"),
                                    QStringLiteral("A|Carex||c"), QStringLiteral("A|Moos||m1"),
                                    QStringLiteral("A|Moos||m2")});
    append({file}, 1);
    // The file's p goes to the first Poa row only, and the second gets an empty cell. The two Moos
    // rows match nothing in the table and stay two rows instead of being merged.
    EXPECT_EQ(artRows(buf()),
              (QStringList{QStringLiteral("A|Poa||1|p"), QStringLiteral("A|Poa||2|"), QStringLiteral("A|Carex||3|c"),
                           QStringLiteral("A|Moos|||m1"), QStringLiteral("A|Moos|||m2")}));
    // Only the parts that hold duplicates are named: the table's species rows for Poa and the
    // file's species for Moos. The header rows have none and are left out.
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Doppelte Zeilenköpfe (vielleicht stimmt die Zuordnung nicht):\n"
                                         "Artzeilen der Tabelle\nArten von ")
                          + file});
}

TEST_F(AppendTest, MergeCountsDuplicatesOfNonEmptyHeadsOnly)
{
    table({QStringLiteral("T|||"), QStringLiteral("T|||"), QStringLiteral("T|a||"), QStringLiteral("T|a||")},
          {QStringLiteral("A|x||")});
    LomBuf other(nullptr, nullptr);
    // clang-format off
    fillTable(other, {QStringLiteral("T|||1"), QStringLiteral("T|||2"), QStringLiteral("T|b||3"),
                      QStringLiteral("T|b||4"), QStringLiteral("T|b||5")},
              // clang-format on
              {QStringLiteral("A|x||")});
    AppendRequest req;
    req.kind = 1;
    // Called directly, without a file dialog, so that the two counters written into the request
    // can be read back.
    layer->mergeRowsByHead(QLatin1Char('k'), 1, &req, &other);
    // Each repeat after the first counts: a stands twice in the table, which gives 1, and b three
    // times in the file, which gives 2. The pairs of empty heads add nothing to either number.
    EXPECT_EQ(req.duplicatesInTable, 1);
    EXPECT_EQ(req.duplicatesInFile, 2);
    // Empty heads meet the first empty-headed row; each unmatched row gets a row of its own.
    EXPECT_EQ(kopfRows(buf()), (QStringList{QStringLiteral("T||||2"), QStringLiteral("T||||"),
                                            QStringLiteral("T|a|||"), QStringLiteral("T|a|||"),
                                            QStringLiteral("T|b|||3"), QStringLiteral("T|b|||4"),
                                            QStringLiteral("T|b|||5")}));
}

TEST_F(AppendTest, SourcesOfColumnsFormAFilesRow)
{
    table({QStringLiteral("T|Datum||1|2")}, {QStringLiteral("A|Poa||1|2")});
    // The columns already present need a source too, and it is taken from the table's file name.
    buf().setFileName(QStringLiteral("/t/open.tab"));
    const QString f1 = tableFile(QStringLiteral("f1.tab"), {QStringLiteral("T|Datum||3"), QStringLiteral("A|Poa||3")});
    const QString f2 = tableFile(QStringLiteral("f2.tab"),
                                 {QStringLiteral("T|Datum||4|5"), QStringLiteral("A|Poa||4|5")});
    append({f1, f2}, 1, false, true);
    // The row of sources stands first and has one cell per column: two for the open table, one for
    // f1 and two for f2.
    EXPECT_EQ(kopfRows(buf()).first(),
              QStringLiteral("T|files||/t/open.tab|/t/open.tab|") + f1 + QLatin1Char('|') + f2 + QLatin1Char('|') + f2);
    EXPECT_EQ(artRows(buf()), QStringList{QStringLiteral("A|Poa||1|2|3|4|5")});
}

TEST_F(AppendTest, RowsAreAppendedAfterTheirSourceNotes)
{
    table({QStringLiteral("T|Datum||1")}, {QStringLiteral("A|Poa||1")});
    const QString file = tableFile(QStringLiteral("f.tab"),
                                   {QStringLiteral("T|Ort||x|y"), QStringLiteral("A|Carex||2|3")});
    append({file}, 2, false, true);
    // The file is one column wider than the table, so the old rows are padded with an empty cell.
    // The note carries the path as its label, with type C among the header rows and K among the
    // species rows.
    EXPECT_EQ(kopfRows(buf()), (QStringList{QStringLiteral("T|Datum||1|"), QStringLiteral("C|") + file + "|||",
                                            QStringLiteral("T|Ort||x|y")}));
    EXPECT_EQ(artRows(buf()), (QStringList{QStringLiteral("A|Poa||1|"), QStringLiteral("K|") + file + "|||",
                                           QStringLiteral("A|Carex||2|3")}));
}

TEST_F(AppendTest, NewTableStartsFromTheFirstFile)
{
    table({QStringLiteral("T|Datum||old")}, {QStringLiteral("A|Alt||1")});
    const QString f1 = tableFile(QStringLiteral("f1.tab"), {QStringLiteral("T|Datum||3"), QStringLiteral("A|Poa||3")});
    const QString f2 = tableFile(QStringLiteral("f2.tab"), {QStringLiteral("T|Datum||4"), QStringLiteral("A|Poa||4")});
    append({f1, f2}, 1, false, false, true);
    // The open table's rows are dropped, the first file gives the new table its name and rows, and
    // the second is matched against those.
    EXPECT_EQ(buf().fileName(), f1);
    EXPECT_EQ(kopfRows(buf()), QStringList{QStringLiteral("T|Datum||3|4")});
    EXPECT_EQ(artRows(buf()), QStringList{QStringLiteral("A|Poa||3|4")});

    // As rows, the first file's notes stand at the top of both parts.
    append({f1, f2}, 2, false, true, true);
    // This run starts from the two-column result above, yet the rows have a single cell, since
    // newTable discards that result as well.
    EXPECT_EQ(kopfRows(buf()), (QStringList{QStringLiteral("C|") + f1 + "||", QStringLiteral("T|Datum||3"),
                                            QStringLiteral("C|") + f2 + "||", QStringLiteral("T|Datum||4")}));
    EXPECT_EQ(artRows(buf()).first(), QStringLiteral("K|") + f1 + "||");
}

TEST_F(AppendTest, AnUnreadableFileAddsNothing)
{
    table({QStringLiteral("T|Datum||1")}, {QStringLiteral("A|Poa||1")});
    const QString missing = folder.path(QStringLiteral("gone.tab"));
    for (int kind : {1, 2}) {
        // Source notes are switched on so that a note left behind for the missing file would show
        // up as an extra row. The second pass works on the same table and so relies on the first
        // having changed nothing.
        append({missing}, kind, false, true);
        EXPECT_EQ(buf().columnCount(), 1) << kind;
        EXPECT_EQ(buf().artRowCount(), 1) << kind;
    }
    // One message for each of the two attempts.
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(kopfRows(buf()), QStringList{QStringLiteral("T|Datum||1")});
}

TEST_F(AppendTest, CancelledRequestOrDialogChangesNoRow)
{
    table({QStringLiteral("T|Datum||1")}, {QStringLiteral("A|Poa||1")});
    // A request left at its defaults stands for the cancelled dialog.
    AppendRequest cancelled;
    layer->appendTables(&cancelled);
    EXPECT_FALSE(layer->isChanged());
    // An empty file list stands for a file dialog closed without a choice; even with source notes
    // on, no row for them may appear.
    append({}, 1, false, true);
    EXPECT_EQ(kopfRows(buf()), QStringList{QStringLiteral("T|Datum||1")});
}

}   // namespace
