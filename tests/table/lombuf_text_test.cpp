// Tests of the delimited texts of the table: copy, export, table and long-list forms, writing files.
#include "lombuf.h"
#include "tablefiles.h"
#include "tablefixture.h"

namespace {

// Two header rows and three species rows over three columns, the last one empty.
void fillSample(LomBuf &buf)
{
    // The bars split each row into type, label, result and data cells, so the closing bar is what
    // makes the empty third data column: "A|Juncus|||2|" has an empty result and the data cells
    // "", "2", "".
    fillTable(buf, {QStringLiteral("I|Nr|r1|1|2|"), QStringLiteral("T|Ort||Bern|Chur|")},
              {QStringLiteral("A|Poa|x|1||"), QStringLiteral("A|Carex||+|r|"), QStringLiteral("A|Juncus|||2|")});
}

const QString Tab = QStringLiteral("\t");

// A cell is given as area, row, column; area 4 holds the species data, so {4, 1, 1} is the "r" of
// Carex. The default cursor serves the calls where marks decide what is copied.
QString copyText(LomBuf &buf, int *kind, const RlomCell &cursor = {4, 0, 0})
{
    return buf.buildText(cursor, kind, TableExtent{}, LomBuf::CopyForm, Tab, QString());
}

}   // namespace

TEST(TableText, QuotingWithAndWithoutQualifier)
{
    // The cells hold in turn the delimiter, the qualifier, nothing, and both. Without a qualifier
    // even the delimiter stays as it is; with one, the empty cell still gets no quotes.
    QList<QStringList> rows{{QStringLiteral("a;b"), QStringLiteral("sag \"ja\""), QString(), QStringLiteral("x;\"y")}};
    QList<QStringList> unchanged = rows;
    LomBuf::quoteCells(QStringLiteral(";"), QString(), unchanged);
    EXPECT_EQ(unchanged, rows);
    LomBuf::quoteCells(QStringLiteral(";"), QStringLiteral("\""), rows);
    // As R's write.csv2 writes them: read.csv2(text = '"a;b";"sag ""ja""";;"x;""y"', header = FALSE)
    // gives a;b, sag "ja", NA, x;"y.
    EXPECT_EQ(rows.first(), QStringList({QStringLiteral("\"a;b\""), QStringLiteral("\"sag \"\"ja\"\"\""), QString(),
                                         QStringLiteral("\"x;\"\"y\"")}));
}

TEST(TableText, TableFormOfTheWholeTableCutToTheUsedExtent)
{
    LomBuf buf(nullptr, nullptr);
    fillSample(buf);
    // This row has a type letter but no label and no data, so it tests that the letter alone does
    // not count as use.
    buf.appendRow(QLatin1Char('a'), QStringList{QStringLiteral("A"), QString(), QString()}, QStringList(3, QString()));
    buf.markLine('k', 1);   // marks do not matter to the table form
    const QString all = buf.buildText({}, nullptr, TableExtent{}, LomBuf::TableForm, Tab, QString());
    EXPECT_EQ(all, QStringLiteral("I\tNr\tr1\t1\t2\t\nT\tOrt\t\tBern\tChur\t\n"
                                  "A\tPoa\tx\t1\t\t\nA\tCarex\t\t+\tr\t\nA\tJuncus\t\t\t2\t\nA\t\t\t\t\t"));
    // The used extent drops the last row and the empty third column, so each line falls from six
    // fields to five.
    const QString used = buf.buildText({}, nullptr, buf.getUsedExtent(), LomBuf::TableForm, Tab, QString());
    EXPECT_EQ(used, QStringLiteral("I\tNr\tr1\t1\t2\nT\tOrt\t\tBern\tChur\n"
                                   "A\tPoa\tx\t1\t\nA\tCarex\t\t+\tr\nA\tJuncus\t\t\t2"));
}

TEST(TableText, TabsAndLineBreaksInCellsBecomeBlanksInTheTableForm)
{
    LomBuf buf(nullptr, nullptr);
    // Each character is replaced singly, so the two of "\r\n" leave two blanks between x and y.
    fillTable(buf, {QStringLiteral("T|Ort\tneu|a\nb|x\r\ny")}, {QStringLiteral("A|Poa||1")});
    EXPECT_EQ(buf.buildText({}, nullptr, TableExtent{}, LomBuf::TableForm, Tab, QString()),
              QStringLiteral("T\tOrt neu\ta b\tx  y\nA\tPoa\t\t1"));
    // The document itself keeps its cells.
    EXPECT_EQ(buf.getCellText({1, 0, 1}), QStringLiteral("Ort\tneu"));
}

TEST(TableText, CopyFormByWhatIsMarked)
{
    LomBuf buf(nullptr, nullptr);
    fillSample(buf);
    int kind = 0;
    EXPECT_EQ(copyText(buf, &kind, {4, 1, 1}), QStringLiteral("r"));
    EXPECT_EQ(kind, 14);

    // Marked species rows are copied with their three head cells, and the unmarked Carex between
    // them leaves no gap.
    buf.markLine('a', 0);
    buf.markLine('a', 2);
    EXPECT_EQ(copyText(buf, &kind), QStringLiteral("A\tPoa\tx\t1\t\t\nA\tJuncus\t\t\t2\t"));
    EXPECT_EQ(kind, 9);

    buf.clearLineMarks();
    // A marked column runs through header and species rows without labels; the empty cell of Poa
    // keeps its line.
    buf.markLine('c', 1);
    EXPECT_EQ(copyText(buf, &kind), QStringLiteral("2\nChur\n\nr\n2"));
    EXPECT_EQ(kind, 10);

    // The first copied cell is empty: the lines still come one per row.
    buf.unmarkLines('c');
    // Five empty cells joined by line breaks give four breaks.
    buf.markLine('c', 2);
    EXPECT_EQ(copyText(buf, &kind), QStringLiteral("\n\n\n\n"));

    // Column 2 is still marked, so both columns are copied. Marking the table then adds the label
    // in front of each line, but neither type letter nor result.
    buf.markLine('c', 1);
    buf.markTable(true);
    EXPECT_EQ(copyText(buf, &kind), QStringLiteral("Nr\t2\t\nOrt\tChur\t\nPoa\t\t\nCarex\tr\t\nJuncus\t2\t"));
    EXPECT_EQ(kind, 10);

    buf.markTable(false);
    // Both column marks must go first, or Chur and r would be copied too.
    buf.unmarkLines('c');
    // With columns and rows marked together, only the cells where they cross are copied: column 0
    // meets the Ort row at Bern and the Carex row at +.
    buf.markLine('c', 0);
    buf.markLine('k', 1);
    buf.markLine('a', 1);
    EXPECT_EQ(copyText(buf, &kind), QStringLiteral("Bern\n+"));
    EXPECT_EQ(kind, 14);
}

TEST(TableText, MarkedCellsGiveOneLinePerRow)
{
    LomBuf buf(nullptr, nullptr);
    fillSample(buf);
    int kind = 0;
    // The marks are set out of order, yet the text follows the table: header before species,
    // column 0 before column 1. Rows without a mark give no line.
    buf.addCellMark({4, 1, 1});
    buf.addCellMark({4, 1, 0});
    buf.addCellMark({2, 0, 1});
    EXPECT_EQ(copyText(buf, &kind), QStringLiteral("2\n+\tr"));
    EXPECT_EQ(kind, 14);
    // Area 3 holds the species head cells. Juncus has no marked data cell, so its line is the
    // label alone.
    buf.addCellMark({3, 2, 1});   // a marked head cell puts the labels in front
    EXPECT_EQ(copyText(buf, &kind), QStringLiteral("Nr\t2\nCarex\t+\tr\nJuncus"));
}

TEST(TableText, ExportFormWritesLabelsAndAllCells)
{
    LomBuf buf(nullptr, nullptr);
    fillSample(buf);
    const QString all = QStringLiteral("Nr\t1\t2\t\nOrt\tBern\tChur\t\nPoa\t1\t\t\nCarex\t+\tr\t\nJuncus\t\t2\t");
    EXPECT_EQ(buf.buildText({}, nullptr, TableExtent{}, LomBuf::ExportForm, Tab, QString()), all);
    // A marked species row narrows the export to that row, and the header lines go as well.
    buf.markLine('a', 1);
    EXPECT_EQ(buf.buildText({}, nullptr, TableExtent{}, LomBuf::ExportForm, Tab, QString()),
              QStringLiteral("Carex\t+\tr\t"));
}

TEST(TableText, TransposeSwapsLinesAndFields)
{
    // The first line sets the number of output lines: it has two fields, so the third field "e" of
    // the second line is dropped.
    EXPECT_EQ(LomBuf::transposeText(QStringLiteral("a;b\nc;d;e"), QStringLiteral(";")), QStringLiteral("a;c\nb;d"));
    // The closing line break counts as a third, empty line, so each output line has three fields,
    // with missing ones left empty.
    EXPECT_EQ(LomBuf::transposeText(QStringLiteral("a;b;c\nd\n"), QStringLiteral(";")),
              QStringLiteral("a;d;\nb;;\nc;;"));
}

TEST(TableText, LongListHasOneLinePerReleveAndSpeciesWithCover)
{
    LomBuf buf(nullptr, nullptr);
    fillSample(buf);
    const QString heading = QStringLiteral("Nr;Ort;Artname;Deckung");
    const QString source = buf.buildText({}, nullptr, buf.getUsedExtent(), LomBuf::LongListForm,
                                         QStringLiteral(";"), QString());
    // The text is built in two steps: buildText gives the source and exportLongList turns it into
    // the list. Header rows become leading columns, and empty cells are skipped, so Poa has no
    // line for Chur.
    EXPECT_EQ(LomBuf::exportLongList(source, QStringLiteral(";")),
              heading + QStringLiteral("\n1;Bern;Poa;1\n1;Bern;Carex;+\n2;Chur;Carex;r\n2;Chur;Juncus;2"));

    // The mark limits the species only; the header rows must still reach the source, since they
    // supply 2 and Chur.
    buf.markLine('a', 2);
    const QString marked = buf.buildText({}, nullptr, buf.getUsedExtent(), LomBuf::LongListForm,
                                         QStringLiteral(";"), QString());
    EXPECT_EQ(LomBuf::exportLongList(marked, QStringLiteral(";")), heading + QStringLiteral("\n2;Chur;Juncus;2"));

    // A header row without data columns or species still yields the heading.
    EXPECT_EQ(LomBuf::exportLongList(QStringLiteral("T;Ort;"), QStringLiteral(";")),
              QStringLiteral("Ort;Artname;Deckung"));
}

TEST(TableText, WriteFileByModeDelimiterQualifierAndEncoding)
{
    ScriptedSeam seam;
    FileFolder folder;
    LomBuf buf(nullptr, nullptr);
    // The cells are chosen to hold a semicolon, a character beyond ASCII, quotes and an empty last
    // column, so that each request below changes the bytes in its own way.
    fillTable(buf, {QStringLiteral("T|Ort||a;b|Höhe|")}, {QStringLiteral("A|Poa \"annua\"||1||")});
    const struct {
        const char *name;
        FileRequest req;
        QByteArray bytes;
    } cases[] = {
        {"table form", tableRequest(QString(), 3), "T\tOrt\t\ta;b\tH\xC3\xB6he\t\nA\tPoa \"annua\"\t\t1\t\t"},
        {"table form cut", [] { FileRequest r = tableRequest(QString(), 3); r.trim = true; return r; }(),
         "T\tOrt\t\ta;b\tH\xC3\xB6he\nA\tPoa \"annua\"\t\t1\t"},
        {"semicolon and qualifier", tableRequest(QString(), 3, QStringLiteral(";"), QStringLiteral("\"")),
         "T;Ort;;\"a;b\";H\xC3\xB6he;\nA;\"Poa \"\"annua\"\"\";;1;;"},
        {"export in Latin-1", tableRequest(QString(), 9, Tab, QString(), 2), "Ort\ta;b\tH\xF6he\t\nPoa \"annua\"\t1\t\t"},
        {"transposed export", tableRequest(QString(), 10, QStringLiteral(",")),
         "Ort,Poa \"annua\"\na;b,1\nH\xC3\xB6he,\n,"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FileRequest req = c.req;
        // All cases write to the same name, so a shorter text after a longer one also shows that
        // nothing of the earlier file remains.
        req.name = folder.path(QStringLiteral("out.txt"));
        ASSERT_TRUE(buf.writeFile(&req));
        EXPECT_EQ(FileFolder::read(req.name), c.bytes);
    }
}

TEST(TableText, WriteFileThatCannotBeWrittenSaysSo)
{
    ScriptedSeam seam;
    FileFolder folder;
    LomBuf buf(nullptr, nullptr);
    fillSample(buf);
    FileRequest req = tableRequest(folder.path(QStringLiteral("kein/ordner/t.tab")));
    EXPECT_FALSE(buf.writeFile(&req));
    // Comparing the whole list demands exactly one message, so a second one would fail the test
    // too.
    EXPECT_EQ(seam.shownTexts(), QStringList{QStringLiteral("Fehler: ich konnte Datei ") + req.name
                                             + QStringLiteral(" nicht schreiben.\nDie Datei oder ihr Ordner existiert nicht.")});
}
