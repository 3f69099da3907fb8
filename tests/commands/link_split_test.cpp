// Linking with a reference table by keys or by distance, and splitting the table into files by column groups.
#include "commandfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <new>

#include "failingallocation.h"
#include "filefolder.h"
#include "linkrequest.h"
#include "messages.h"
#include "textfiles.h"

namespace {

class LinkTest : public CommandTest {
protected:
    LomBuf reference{&settings, nullptr};
    LinkRequest request;

    // Links by the first header row of both tables.
    void link(int code, bool appendSpecies = false)
    {
        request.code = code;
        request.appendSpecies = appendSpecies;
        request.reference = &reference;
        request.tableFields.setMark(0);
        request.fileFields.setMark(0);
        layer->linkTables(&request, nullptr);
    }
};

TEST_F(LinkTest, EqualKeysFillEachColumnFromItsReferenceRelevé)
{
    // Key "1" occurs twice in the reference: the later column counts. Key "2" is not in
    // the reference, and the last column has no key, like the reference's last column.
    table({"T|Nr||1|2|3|"}, {"A|Poa||1|2|3|4"});
    fillTable(reference, {"T|Nr||3|1|1|", "I|Höhe||30|10|11|99"}, {"A|Carex||a|b|c|d"});
    ScriptedSeam seam;
    link(LinkEqualKeys, true);
    EXPECT_EQ(kopfRows(buf()), (QStringList{"T|Nr||1|2|3|", "T|Nr||1||3|", "I|Höhe||11||30|"}));
    EXPECT_EQ(artRows(buf()),
              (QStringList{"A|Poa||1|2|3|4", "K|Angefügte Arten|||||", "A|Carex||c||a|"}));
    EXPECT_TRUE(rowsEven(buf()));
    EXPECT_TRUE(layer->isChanged());
    EXPECT_EQ(seam.shownTexts(),
              QStringList{"Aufnahmen ohne Partner in der Referenz: 2 von 4; ihre neuen Zellen bleiben leer.\n"
                          "Aufnahmen der Referenz mit dem Schlüssel einer späteren: 1; verknüpft wird jeweils die "
                          "letzte Aufnahme eines Schlüssels."});
}

TEST_F(LinkTest, TheNoticeNamesRelevésLeftWithoutPartnerAndRepeatedKeys)
{
    const QString without = QStringLiteral("Aufnahmen ohne Partner in der Referenz: %1; ihre neuen Zellen bleiben leer.");
    const QString repeated = QStringLiteral("Aufnahmen der Referenz mit dem Schlüssel einer späteren: %1; verknüpft "
                                            "wird jeweils die letzte Aufnahme eines Schlüssels.");
    struct Case {
        int code;
        QStringList reference;
        QStringList told;
    } cases[] = {
        // Every relevé has its own partner: nothing to tell.
        {LinkEqualKeys, {"F|X||2|1|", "F|Y||0|0|"}, {}},
        {LinkEqualKeys, {"F|X||1|", "F|Y||0|"}, {without.arg("1 von 2")}},
        {LinkEqualKeys, {"F|X||1|1|2|1", "F|Y||0|0|0|0"}, {repeated.arg(2)}},
        // By distance both relevés lie within reach of the one reference relevé; the same
        // coordinates twice in the reference count as a repeated key too.
        {LinkNearest, {"F|X||1.5|", "F|Y||0|"}, {}},
        {LinkNearest, {"F|X||1|1|", "F|Y||0|0|"}, {repeated.arg(1)}},
        {LinkNearest, {"F|X||100|", "F|Y||0|"}, {without.arg("2 von 2")}},
    };
    for (const Case &c : cases) {
        table({"F|X||1|2", "F|Y||0|0"}, {"A|Poa||1|2"});
        fillTable(reference, c.reference, {"A|Carex||x|y|z|w"});
        request.tolerance = 2;
        request.tableFields.setMark(1);
        request.fileFields.setMark(1);
        ScriptedSeam seam;
        link(c.code);
        EXPECT_EQ(seam.shownTexts(), c.told.isEmpty() ? QStringList{} : QStringList{c.told.join('\n')})
            << c.code << " " << c.reference.join(' ').toStdString();
    }
}

TEST_F(LinkTest, KeysCompareWithOrWithoutCase)
{
    struct Case {
        bool keepCase;
        QString linked;
        QString withoutPartner;
    } cases[] = {{true, "T|Ort|||", "2 von 2"}, {false, "T|Ort||Wald|", "1 von 2"}};
    for (const Case &c : cases) {
        table({"T|Nr||ab|cd"}, {"A|Poa||1|2"});
        fillTable(reference, {"T|Nr||AB", "T|Ort||Wald"}, {"A|Carex||x"});
        request.keepCase = c.keepCase;
        ScriptedSeam seam;
        link(LinkEqualKeys);
        EXPECT_EQ(kopfRows(buf()).value(2), c.linked) << c.keepCase;
        EXPECT_EQ(buf().artRowCount(), 1);   // species rows only with the flag
        EXPECT_EQ(seam.shownTexts(), QStringList{"Aufnahmen ohne Partner in der Referenz: " + c.withoutPartner
                                                 + "; ihre neuen Zellen bleiben leer."});
    }
}

TEST_F(LinkTest, NearestRelevéWithinTheLargestDistance)
{
    struct Case {
        double largest;
        QStringList added;
    } cases[] = {
        {10.0, {"F|Abstand||5|", "F|RX||103|", "F|RY||204|", "T|Name||A|"}},
        {4.0, {"F|Abstand|||", "F|RX|||", "F|RY|||", "T|Name|||"}},
    };
    for (const Case &c : cases) {
        // The second column has no coordinates and the reference's second one neither:
        // such relevés are never linked.
        table({"F|X||100|", "F|Y||200|"}, {"A|Poa||1|"});
        fillTable(reference, {"F|RX||103|", "F|RY||204|", "T|Name||A|B"}, {"A|Carex||x|y"});
        request.tolerance = c.largest;
        request.tableFields.setMark(1);
        request.fileFields.setMark(1);
        ScriptedSeam seam;
        link(LinkNearest);
        EXPECT_EQ(kopfRows(buf()).mid(2), c.added) << c.largest;
        EXPECT_EQ(seam.shownTexts().size(), 1);
    }
}

TEST_F(LinkTest, EqualDistancesTakeTheSmallerKey)
{
    // Both reference relevés lie 5 from the origin; "-3\t-4" sorts before "3\t4".
    table({"F|X||0|1000", "F|Y||0|1000"}, {"A|Poa||1|"});
    fillTable(reference, {"F|X||3|-3|1000.5", "F|Y||4|-4|1000", "T|Name||P|Q|R"}, {"A|Carex||||"});
    request.tableFields.setMark(1);
    request.fileFields.setMark(1);
    ScriptedSeam seam;
    link(LinkNearest);
    EXPECT_TRUE(seam.shownTexts().isEmpty());
    EXPECT_EQ(kopfRows(buf()).mid(2), (QStringList{"F|Abstand||5|0.5", "F|X||-3|1000.5",
                                                   "F|Y||-4|1000", "T|Name||Q|R"}));
}

TEST_F(LinkTest, NothingHappensWithoutKindOrReference)
{
    table({"T|Nr||1"}, {"A|Poa||1"});
    fillTable(reference, {"T|Nr||1"}, {"A|Carex||x"});
    request.reference = nullptr;
    request.code = LinkEqualKeys;
    layer->linkTables(&request, nullptr);
    request.reference = &reference;
    request.code = LinkNothing;
    layer->linkTables(&request, nullptr);
    EXPECT_EQ(buf().kopfRowCount(), 1);
    EXPECT_FALSE(layer->isChanged());
}

class SplitTest : public CommandTest {
protected:
    QTemporaryDir dir;
    QString folder;   // where the table file lies
    SplitRequest request;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        useFolder(dir.path());
    }
    void useFolder(const QString &path)
    {
        folder = path;
        QDir().mkpath(folder);
        buf().setFileName(folder + QStringLiteral("/plots.tab"));
    }
    // Ten columns numbered 0 to 9 in the first header row, labelled by the second.
    void tenColumns(const QString &labels = QStringLiteral("a|a|b|b|a|c|c|b|a|c"))
    {
        table({"T|Nr||0|1|2|3|4|5|6|7|8|9", "T|Gruppe||" + labels}, {"A|Poa||1|||||||||"});
    }
    QString path(const QString &label) { return folder + "/plots_" + label + ".tab"; }
    // The column numbers a part file holds, "" when the file is missing.
    QString columnsIn(const QString &label)
    {
        const QStringList lines = readTextLines(path(label));
        if (lines.isEmpty())
            return QString();
        return lines.first().split(QLatin1Char('\t')).mid(3).join(QLatin1Char(','));
    }
    // Every file of the table's folder, hidden ones too.
    QStringList files() const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Whether the folder holds nothing but the parts of `labels`, each as `whole` gives it, or
    // `older` (when not empty) under the last one's name.
    bool onlyWholeParts(const QStringList &labels, const QList<QByteArray> &whole, const QByteArray &older)
    {
        qsizetype found = 0;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            if (!QFile::exists(path(labels.at(i))))
                continue;
            ++found;
            const QByteArray bytes = readBytes(path(labels.at(i)));
            if (bytes != whole.at(i) && (older.isEmpty() || i + 1 != labels.size() || bytes != older))
                return false;
        }
        return files().size() == found;
    }
    QString report(const QStringList &labels)
    {
        QString text = QStringLiteral("Ich habe folgende Dateien geschrieben:");
        for (const QString &label : labels)
            text += QLatin1Char('\n') + path(label);
        return text;
    }
    void split(int kind, int number = 0, const QString &rows = QString())
    {
        request.code = kind;
        request.number = number;
        request.number2 = number;
        request.text = rows;
        layer->splitTable(&request);
    }
};

TEST_F(SplitTest, PartsHoldTheirColumns)
{
    struct Case {
        int kind, number;
        QString rows;
        QList<QPair<QString, QString>> parts;   // label, columns in its file
    } cases[] = {
        {SplitIntoGroups, 3, {}, {{"0", "0,3,6,9"}, {"1", "1,4,7"}, {"2", "2,5,8"}}},
        {SplitIntoBlocks, 4, {}, {{"0", "0,1,2,3"}, {"1", "4,5,6,7"}, {"2", "8,9"}}},
        {SplitByRows, 0, "01", {{"a", "0,1,4,8"}, {"b", "2,3,7"}, {"c", "5,6,9"}}},
        // One group, or a block as wide as the table, is the whole table in one file.
        {SplitIntoGroups, 1, {}, {{"0", "0,1,2,3,4,5,6,7,8,9"}}},
        {SplitIntoBlocks, 10, {}, {{"0", "0,1,2,3,4,5,6,7,8,9"}}},
    };
    for (const Case &c : cases) {
        useFolder(dir.filePath(QString::number(c.kind) + QLatin1Char('_') + QString::number(c.number)));
        tenColumns();
        ScriptedSeam seam;
        split(c.kind, c.number, c.rows);
        QStringList labels;
        for (const auto &part : c.parts) {
            EXPECT_EQ(columnsIn(part.first), part.second) << c.kind << " " << part.first.toStdString();
            labels << part.first;
        }
        EXPECT_EQ(seam.shownTexts(), QStringList{report(labels)}) << c.kind;
        // The whole part is written: head cells, every header and species row.
        EXPECT_EQ(readTextLines(path(c.parts.first().first)).size(), 3);
        EXPECT_EQ(CommandTest::marked(&buf().lineMarkSet('k')), "");
        EXPECT_EQ(CommandTest::marked(&buf().lineMarkSet('c')).split(',').size(),
                  c.parts.last().second.split(',').size());
    }
}

// No keeps that part and goes on; Cancel stops the split. The closing message names every
// part not written with the reason.
TEST_F(SplitTest, OverwriteAnswersSkipOrStop)
{
    struct Case {
        int answer;
        QStringList written;
        QString third;   // columns in the third part's file afterwards
        QString notWritten;
    } cases[] = {
        {AnswerNo, {"0", "2"}, "2,5,8", "\n" + path("1") + ": nicht überschrieben"},
        {AnswerCancel, {"0"}, "", "\n" + path("1") + ": abgebrochen\n" + path("2") + ": abgebrochen"},
    };
    for (const Case &c : cases) {
        QFile::remove(path("0"));
        QFile::remove(path("2"));
        ASSERT_EQ(writeTextFile(path("1"), "kept", false), AnswerYes);
        tenColumns();
        ScriptedSeam seam;
        seam.answerButton(c.answer);
        split(SplitIntoGroups, 3);
        EXPECT_EQ(readTextLines(path("1")), QStringList{"kept"});
        EXPECT_EQ(columnsIn("2"), c.third);
        ASSERT_EQ(seam.shownTexts().size(), 2);
        EXPECT_EQ(seam.shownTexts().last(), report(c.written) + "\n\nNicht geschrieben:" + c.notWritten) << c.answer;
    }
}

// A part that cannot be written stops nothing: the others are written, and the one closing
// message names each part not written with the system's reason.
TEST_F(SplitTest, FilesThatCannotBeWrittenAreNamedWithTheReason)
{
    // A folder under the name of the second part's file.
    tenColumns();
    ASSERT_TRUE(QDir().mkpath(path("1")));
    ScriptedSeam seam;   // no question: a folder is not offered for overwriting
    split(SplitIntoGroups, 3);
    EXPECT_EQ(columnsIn("0"), "0,3,6,9");
    EXPECT_EQ(columnsIn("2"), "2,5,8");
    EXPECT_EQ(seam.shownTexts(),
              QStringList{report({"0", "2"}) + "\n\nNicht geschrieben:\n" + path("1")
                          + ": Unter diesem Namen liegt ein Ordner."});

    // The table's folder is gone: no part is written.
    useFolder(dir.filePath(QStringLiteral("missing")));
    QDir(folder).removeRecursively();
    tenColumns();
    ScriptedSeam second;
    split(SplitIntoGroups, 2);
    EXPECT_EQ(second.shownTexts(),
              QStringList{"Ich habe keine Datei geschrieben.\n\nNicht geschrieben:\n" + path("0")
                          + ": Die Datei oder ihr Ordner existiert nicht.\n" + path("1")
                          + ": Die Datei oder ihr Ordner existiert nicht."});
    EXPECT_FALSE(QDir(folder).exists());
}

// A part file the save would refuse, read-only here, is not offered for overwriting: no
// "Überschreiben?" is asked, the others are written, and the closing message names it with
// the reason. Before, the user was asked, and Yes was refused.
TEST_F(SplitTest, APartFileTheSaveRefusesIsNotOfferedForOverwriting)
{
    tenColumns();
    ASSERT_EQ(writeTextFile(path("1"), "kept", false), AnswerYes);
    ASSERT_TRUE(QFile::setPermissions(path("1"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ScriptedSeam seam;   // no answer for a question: none may be asked
    split(SplitIntoGroups, 3);
    EXPECT_EQ(columnsIn("0"), "0,3,6,9");
    EXPECT_EQ(columnsIn("2"), "2,5,8");
    EXPECT_EQ(readTextLines(path("1")), QStringList{"kept"});
    EXPECT_EQ(seam.shownTexts(), QStringList{report({"0", "2"}) + "\n\nNicht geschrieben:\n" + path("1")
                                             + ": Die Datei ist schreibgeschützt."});
}

// A label longer than a file name may be is cut to fit, between two characters as the reader
// sees them (an umlaut is two bytes, an accent written after its letter two more), and a
// running number tells apart labels that are cut to the same name. Every part is written, and
// written again over the first split's files.
TEST_F(SplitTest, LabelsTooLongForAFileNameAreShortened)
{
    // A file name may have 255 bytes; 7 stay free for the temporary file that replaces a
    // part, and "plots_" and ".tab" leave 238 for the part's name.
    const QString umlauts(300, QChar(0x00e4));
    const QString accented = QString::fromUtf8("e\u0301").repeated(100);
    const struct {
        QString label;
        QString name;   // the part's name in its file name
    } parts[] = {
        {umlauts, umlauts.left(119)},
        {umlauts.left(299) + "x", umlauts.left(118) + "_2"},
        {accented, accented.left(2 * 79)},
        {"kurz", "kurz"},
    };
    QStringList labels;
    for (const auto &part : parts)
        labels << part.label;
    table({"T|Nr||0|1|2|3", "T|Gruppe||" + labels.join('|')}, {"A|Poa||1|||"});
    ScriptedSeam seam;
    split(SplitByRows, 0, "01");
    QStringList names;
    for (int i = 0; i < int(std::size(parts)); ++i) {
        const QString file = QFileInfo(path(parts[i].name)).fileName();
        EXPECT_LE(file.toUtf8().size(), 255) << i;
        EXPECT_EQ(columnsIn(parts[i].name), QString::number(i)) << i;
        names << parts[i].name;
    }
    EXPECT_EQ(seam.shownTexts(), QStringList{report(names)});

    ScriptedSeam again;
    for (int i = 0; i < int(std::size(parts)); ++i)
        again.answerButton(AnswerYes);
    split(SplitByRows, 0, "01");
    EXPECT_EQ(again.shownTexts().last(), report(names));
}

TEST_F(SplitTest, LabelsNameFilesInsideTheTablesFolder)
{
    // Separators in a label stay in the file name; "#0" and an empty label are parts of
    // their own; with case ignored "x" and "X" form one part.
    tenColumns("a/b|#0||..\\x|X|x|x|x|x|x");
    ScriptedSeam seam;
    request.flag = false;
    split(SplitByRows, 0, "01");
    EXPECT_EQ(columnsIn("a_b"), "0");
    EXPECT_EQ(columnsIn("#0"), "1");
    EXPECT_EQ(columnsIn(""), "2");
    EXPECT_EQ(columnsIn(".._x"), "3");
    EXPECT_EQ(columnsIn("X"), "4,5,6,7,8,9");
    EXPECT_EQ(seam.shownTexts(), QStringList{report({"a_b", "#0", "", ".._x", "X"})});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 5);

    // Two chosen rows: their values joined by '_'.
    table({"T|Nr||0|1", "T|A||p|p", "T|B||q|r"}, {"A|Poa||1|"});
    ScriptedSeam second;
    split(SplitByRows, 0, "011");
    EXPECT_EQ(columnsIn("p_q"), "0");
    EXPECT_EQ(columnsIn("p_r"), "1");
}

TEST_F(SplitTest, LabelsOfOneFileNameAreNumbered)
{
    // "A/B", "A\\B", "A_B" and "a_b" all give the name "A_B" (names compare ignoring case),
    // and so do "c" and "C"; the numbers pass over "A_B_2", the name of a part of its own.
    tenColumns("A/B|A_B|a_b|A_B_2|c|C|A\\B|A/B|A_B|C");
    ScriptedSeam seam;   // no question: no part writes over another
    split(SplitByRows, 0, "01");
    const struct {
        const char *name;
        const char *columns;
    } files[] = {{"A_B", "0,7"}, {"A_B_3", "1,8"}, {"a_b_4", "2"}, {"A_B_2", "3"}, {"c", "4"}, {"C_2", "5,9"}, {"A_B_5", "6"}};
    QStringList names;
    for (const auto &file : files) {
        EXPECT_EQ(columnsIn(QString::fromLatin1(file.name)), QString::fromLatin1(file.columns)) << file.name;
        names << QString::fromLatin1(file.name);
    }
    EXPECT_EQ(seam.shownTexts(), QStringList{report(names)});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 7);
}

// A split that memory stops, at one block after another, takes away the parts it made where
// no file lay before; a part it wrote over an older file at the user's "Ja" stays whole (the
// older file or the new part, never a piece of either). The same split again then finds
// nothing of the stopped one: it asks of no part it made and writes what a split into an
// empty folder writes.
TEST_F(SplitTest, AStoppedSplitTakesAwayThePartsItMade)
{
    const QStringList labels{"0", "1", "2"};
    tenColumns();
    {
        ScriptedSeam seam;
        split(SplitIntoGroups, 3);
    }
    QList<QByteArray> whole;   // the parts as a split into an empty folder writes them
    for (const QString &label : labels)
        whole << readBytes(path(label));
    ASSERT_FALSE(whole.contains(QByteArray()));
    const CountedAllocations every = heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects;
    const QByteArray older = "older\n";
    for (const bool lastThere : {false, true}) {
        SCOPED_TRACE(lastThere ? "the last part there before" : "an empty folder");
        useFolder(dir.filePath(lastThere ? QStringLiteral("older") : QStringLiteral("empty")));
        const QStringList before = lastThere ? QStringList{QFileInfo(path("2")).fileName()} : QStringList();
        int stops = 0, asked = 0, overwritten = 0;
        bool through = false;
        for (long n = 1; !through && n < 1000000; ++n) {
            SCOPED_TRACE(testing::Message() << "block " << n);
            for (const QString &label : labels)
                QFile::remove(path(label));
            if (lastThere) {
                ASSERT_TRUE(writeBytes(path("2"), older));
            }
            tenColumns();
            ScriptedSeam seam;
            if (lastThere)
                seam.answerButton(AnswerYes);
            bool thrown = false;
            failAllocation(n, every);
            try {
                split(SplitIntoGroups, 3);
            } catch (const std::bad_alloc &) {
                thrown = true;
            }
            through = !allocationFailed();
            seam.dropAnswers();
            ASSERT_TRUE(onlyWholeParts(labels, whole, lastThere ? older : QByteArray())) << files().join(' ').toStdString();
            if (!thrown)
                continue;   // memory kept a part from being written; the closing message names it
            ++stops;
            ASSERT_EQ(files(), before);
            if (lastThere) {
                overwritten += readBytes(path("2")) == whole.at(2);
                asked += !seam.shown.isEmpty();
            }

            ScriptedSeam again;
            if (lastThere)
                again.answerButton(AnswerYes);
            tenColumns();
            split(SplitIntoGroups, 3);
            QStringList told{report(labels)};
            if (lastThere)
                told.prepend(path("2") + " existiert bereits");
            ASSERT_EQ(again.shownTexts(), told);
            for (qsizetype i = 0; i < labels.size(); ++i)
                ASSERT_EQ(readBytes(path(labels.at(i))), whole.at(i)) << i;
        }
        EXPECT_TRUE(through);
        EXPECT_GE(stops, 3);
        if (lastThere) {
            // Stops after the first two parts were made, and after the last was written.
            EXPECT_GE(asked, 1);
            EXPECT_GE(overwritten, heapCallsRefusable() ? 1 : 0);
        }
    }
}

TEST_F(SplitTest, NoGroupsOrBlocksWritesNothing)
{
    tenColumns();
    ScriptedSeam seam;
    for (int kind : {SplitIntoGroups, SplitIntoBlocks})
        for (int number : {0, -2})
            split(kind, number);
    split(SplitNothing, 3);
    EXPECT_TRUE(seam.shownTexts().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}   // namespace
