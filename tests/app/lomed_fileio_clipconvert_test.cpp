// The window's import from the clipboard and its conversion of several files: what each tells, and the table kept, memory short too.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <functional>
#include <string>

#include "childprocess.h"
#include "failingallocation.h"
#include "fileio_fixture.h"

namespace {

class ClipConvertWindow : public FileioFixture {
protected:
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    QStringList messages(qsizetype from = 0) const
    {
        QStringList texts;
        for (qsizetype i = from; i < seam.shown.size(); ++i)
            if (seam.shown.at(i).kind == QLatin1String("message"))
                texts << seam.shown.at(i).text;
        return texts;
    }
    // Every cell of the table, a line per row.
    std::string cells() const
    {
        QStringList all;
        const LomBuf &doc = *window->bufInterface->document();
        for (int area = 1; area <= 4; ++area)
            for (int row = 0; row < doc.rowCount(area); ++row)
                all << doc.rowCells(area, row).join(QLatin1Char('|'));
        return all.join(QLatin1Char('\n')).toStdString();
    }
    // The import dialog's answers: the form (radio 0 line by line, 1 lines) and the sources
    // (check 0 the clipboard, 1 several files).
    static ChoiceAnswers importFrom(int form, int source)
    {
        ChoiceAnswers answers;
        answers.radio = form;
        answers.checks = {source};
        return answers;
    }
    static CountedAllocations everyBlock()
    {
        return heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects;
    }
};

// "Import" from a clipboard that holds a picture says so and keeps the table: no empty
// 1 × 1 table, no summary of what was imported, the table as it was and not changed.
TEST_F(ClipConvertWindow, ImportFromAClipboardHoldingAPictureSaysSoAndKeepsTheTable)
{
    openTable();
    const std::string before = cells();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    seam.answerDialog(answerChoice(importFrom(1, 0)));
    trigger("actionImport");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Die Zwischenablage enthält keinen Text.")});
    EXPECT_EQ(cells(), before);
    EXPECT_FALSE(changed());
    EXPECT_TRUE(window->windowTitle().contains(tablePath));
}

// "Import" of several files, two of one name but for their extension and one gone: each
// file becomes a table of its own, the one gone is told once by the reader, the run lists
// what it converted, and the open table stays as it was, not changed. The form "Tabellendatei
// Zeile für Zeile" converts each chosen file too, where the first replaced the table.
TEST_F(ClipConvertWindow, ImportOfSeveralFilesConvertsEachAndKeepsTheTable)
{
    openTable();
    const std::string before = cells();
    const QString csv = dir.write(QStringLiteral("x.csv"), "Ort\tAus CSV\n");
    const QString txt = dir.write(QStringLiteral("x.txt"), "Ort\tAus TXT\n");
    const QString gone = dir.path(QStringLiteral("gone.csv"));
    seam.answerDialog(answerChoice(importFrom(1, 1)));
    seam.answerFiles({csv, txt, gone});
    trigger("actionImport");
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Die Datei ") + gone + QStringLiteral(" existiert nicht."),
                                       QStringLiteral("Ich habe 2 von 3 Dateien umgewandelt:\n") + csv
                                           + QStringLiteral(" → import_x.csv.tab\n") + txt
                                           + QStringLiteral(" → import_x.txt.tab\nNicht umgewandelt:\n") + gone}));
    EXPECT_TRUE(FileFolder::read(dir.path(QStringLiteral("import_x.csv.tab"))).contains("Aus CSV"));
    EXPECT_TRUE(FileFolder::read(dir.path(QStringLiteral("import_x.txt.tab"))).contains("Aus TXT"));
    EXPECT_EQ(cells(), before);
    EXPECT_FALSE(changed());

    const qsizetype shown = seam.shown.size();
    seam.answerDialog(answerChoice(importFrom(0, 1)));
    seam.answerFiles({tablePath});
    trigger("actionImport");
    EXPECT_EQ(messages(shown), QStringList{QStringLiteral("Ich habe die Datei umgewandelt:\n") + tablePath
                                           + QStringLiteral(" → import_aufnahmen.tab")});
    EXPECT_TRUE(FileFolder::read(dir.path(QStringLiteral("import_aufnahmen.tab"))).contains("Oxalis acetosella"));
    EXPECT_EQ(cells(), before);
    EXPECT_FALSE(changed());
}

// The conversion of several files under a budget doubling from 1 KB, armed once the files
// are chosen, until a run gets through: each stopped run tells once why (the reader's or the
// writer's message, passed back as a single import's, or the boundary's), never a bare
// "Fehler" after it, and a run the reader or the writer stopped ends with the closing list of
// what it converted and what not; the open table stays as it was, not changed.
TEST_F(ClipConvertWindow, AConversionThatRunsOutOfMemoryTellsOnceAndKeepsTheTable)
{
    openTable();
    const std::string before = cells();
    const QString a = dir.write(QStringLiteral("a.txt"), "Ort\tWiese\nFagus sylvatica\t3\n");
    const QString b = dir.write(QStringLiteral("b.txt"), "Ort\tWald\nOxalis acetosella\t1\n");
    const QString stopped = QStringLiteral("\nDer Arbeitsspeicher reichte nicht: die Umwandlung endete vor den übrigen Dateien.");
    int passedBack = 0;
    int listed = 0;
    bool through = false;
    for (std::size_t budget = 1024; budget <= (std::size_t(64) << 20) && !through; budget *= 2) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        const qsizetype shown = seam.shown.size();
        seam.answerDialog(answerChoice(importFrom(1, 1)));
        seam.answerFiles({a, b}, [budget] { limitAllocations(budget, everyBlock()); });
        trigger("actionImport");
        through = !allocationFailed();
        seam.dropAnswers();
        const QStringList told = messages(shown);
        if (through) {
            EXPECT_EQ(told.size(), 1);
            EXPECT_TRUE(told.value(0).startsWith(QStringLiteral("Ich habe die 2 Dateien umgewandelt:")));
        } else {
            ASSERT_GE(told.size(), 1);
            ASSERT_LE(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(told.first().contains(QStringLiteral("Fehler\n")) || told.first() == QStringLiteral("Fehler"));
            const bool own = told.first().startsWith(QStringLiteral("Der Arbeitsspeicher reicht nicht, um die Datei "))
                             || told.first().contains(QStringLiteral(" nicht schreiben.\nDer Arbeitsspeicher"));
            passedBack += own;
            // The closing list follows the reader's or the writer's message, and names b,
            // which the run did not reach or did not convert.
            if (told.size() == 2 && told.last().startsWith(QStringLiteral("Ich habe"))) {
                EXPECT_TRUE(own) << told.first().toStdString();
                EXPECT_TRUE(told.last().endsWith(b + stopped)) << told.last().toStdString();
                ++listed;
            }
        }
        EXPECT_EQ(cells(), before);
        EXPECT_FALSE(changed());
    }
    EXPECT_TRUE(through);
    EXPECT_GT(passedBack, 0);
    EXPECT_GT(listed, 0);
}

// "Import" from the clipboard under a budget doubling from 1 KB, armed once the dialog is
// answered: each stopped run tells once, and names the clipboard, never the program's clip
// file; the table stays as it was.
TEST_F(ClipConvertWindow, AClipboardImportThatRunsOutOfMemoryNamesTheClipboard)
{
    openTable();
    const std::string before = cells();
    QGuiApplication::clipboard()->setText(QStringLiteral("Ort\tWiese\tWald\nFagus sylvatica\t3\t1\n").repeated(50));
    const QString clipboardsOwn = QStringLiteral("Der Arbeitsspeicher reicht nicht, um den Text der Zwischenablage zu "
                                                 "lesen. Er wird nicht gelesen, die Tabelle ist unverändert.");
    int clipboardStops = 0;
    bool through = false;
    for (std::size_t budget = 1024; budget <= (std::size_t(64) << 20) && !through; budget *= 2) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        const qsizetype shown = seam.shown.size();
        seam.answerDialog([budget, answer = answerChoice(importFrom(1, 0))](QDialog &dialog) {
            const int result = answer(dialog);
            limitAllocations(budget, everyBlock());
            return result;
        });
        trigger("actionImport");
        through = !allocationFailed();
        if (through)
            break;
        seam.dropAnswers();
        const QStringList told = messages(shown);
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(told.first().contains(window->settings.getClipPath())) << told.first().toStdString();
        clipboardStops += told.first() == clipboardsOwn;
        if (told.first().contains(QStringLiteral("Die Tabelle ist unverändert"))) {
            EXPECT_EQ(cells(), before);
            EXPECT_FALSE(changed());
        } else {
            // Stopped after the new table took the old one's place: the boundary says so.
            SetUp();
            openTable();
        }
    }
    EXPECT_TRUE(through);
    // Under AddressSanitizer only operator new is refused: the clipboard's text, which Qt
    // takes through malloc, is then never what runs short.
    if (HeapIsTheCLibrarys) {
        EXPECT_GT(clipboardStops, 0);
    }
    EXPECT_EQ(window->bufInterface->document()->getCellText(RlomCell{1, 0, 1}), QStringLiteral("Ort"));
}

}   // namespace
