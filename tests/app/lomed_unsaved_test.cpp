// The save question guards every table no file holds: each way a table enters the window against each way it is replaced.
#include <QMessageBox>

#include <functional>

#include "commandrequests.h"
#include "fileio_fixture.h"

namespace {

struct Way {
    const char *name;
    std::function<void()> run;
};

class Unsaved : public FileioFixture {
protected:
    void SetUp() override
    {
        FileioFixture::SetUp();
        // The template the window reads for "Neu ab Vorlage" lies in the program folder.
        dir.write(QStringLiteral("lomarixTemplate.$vp"), "T\tAufnahme\t\tV1\tV2\nA\tFagus sylvatica\t\t\t\n");
        lines = dir.write(QStringLiteral("zeilen.txt"), "Ort\tAlp\tTal\nFagus sylvatica\t2\t\n");
        entries = dir.write(QStringLiteral("eintraege.txt"), "Aufnahme\tArt\tDeckung\nA1\tPoa annua\t1\n"
                                                             "A2\tFagus sylvatica\t+\n");
        grid = dir.write(QStringLiteral("raster.asc"), "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\n"
                                                       "cellsize 10\nNODATA_value -9999\n1 2\n");
        oldForm = dir.write(QStringLiteral("alt.tab"), "T;Ort;;Bern;Thun\nA;Poa annua;;1;+\n");
        second = dir.write(QStringLiteral("2024.tab"), "T\tAufnahme\t\tR4\nA\tPoa annua\t\t2\n");
        reference = dir.write(QStringLiteral("boden.tab"), "T\tBoden\t\tLehm\nT\tAufnahme\t\tR1\n");
    }

    // The text options of the import dialog with the form's radio (0 a table line by line,
    // 1 delimited lines, 2 transposed, 3 one entry per line).
    void importAs(int form, const QString &file)
    {
        ChoiceAnswers options;
        options.radio = form;
        seam.answerDialog(answerChoice(options));
        seam.answerFile(file);
    }
    // The columns of the one-entry-per-line import: relevé key, species, values.
    void answerEntryColumns()
    {
        seam.answerChoice([](const ChoiceRequest &) {
            ChoiceResult answers;
            answers.resultFlag = 0;
            answers.listSelection = QStringLiteral("100,010,000,001");
            answers.listIds = QStringLiteral(",,,");
            return answers;
        });
    }
    // The older form of a table file chosen in the question the reader asks.
    void answerOlderForm()
    {
        seam.answerChoice([](const ChoiceRequest &) {
            ChoiceResult answers;
            answers.resultFlag = 0;
            answers.radioIndex = 0;
            return answers;
        });
    }
    void appendAnswers(bool newTable)
    {
        ChoiceAnswers append;
        append.radio = newTable ? 1 : 0;
        if (newTable)
            append.checks = {0};
        seam.answerDialog(answerChoice(append));
    }

    // The whole table, every area, and the title: what a replacing command must leave.
    QStringList shownTable() const
    {
        QStringList rows{window->windowTitle()};
        const LomBuf &doc = *window->bufInterface->document();
        for (int area = KopfHeadArea; area <= ArtDataArea; ++area)
            for (int r = 0; r < doc.rowCount(area); ++r)
                rows << doc.rowCells(area, r).join(QLatin1Char('|'));
        return rows;
    }
    int questions() const
    {
        int asked = 0;
        for (const auto &shown : seam.shown)
            asked += shown.kind == QLatin1String("question") && shown.text == QStringLiteral("Tabelle geändert.");
        return asked;
    }

    // Each way a table that no file holds comes in.
    std::vector<Way> waysIn()
    {
        return {
            {"typed into an opened table", [this] { typeInto(RlomCell{4, 0, 0}, QStringLiteral("5")); }},
            {"delimited lines imported",
             [this] {
                 importAs(1, lines);
                 trigger("actionImport");
             }},
            {"transposed lines imported",
             [this] {
                 importAs(2, lines);
                 trigger("actionImport");
             }},
            {"a table file imported line by line",
             [this] {
                 importAs(0, tablePath);
                 trigger("actionImport");
             }},
            {"one entry per line imported",
             [this] {
                 importAs(3, entries);
                 answerEntryColumns();
                 trigger("actionImport");
             }},
            {"a grid imported",
             [this] {
                 ChoiceAnswers xyz;
                 xyz.radio = GeometricImportXyz;
                 seam.answerDialog(answerChoice(xyz));
                 seam.answerFile(grid);
                 trigger("actionGeometrische_Daten");
             }},
            {"a table of the older form converted",
             [this] {
                 seam.answerFile(oldForm);
                 answerOlderForm();
                 trigger("action_ffnen");
             }},
            {"made from the template and edited",
             [this] {
                 trigger("actionNeu_ab_Vorlage");
                 typeInto(RlomCell{4, 0, 1}, QStringLiteral("3"));
             }},
            {"a table appended",
             [this] {
                 appendAnswers(false);
                 seam.answerFiles({second});
                 trigger("actionDateien_anf_gen");
             }},
            {"a table appended to a new one",
             [this] {
                 appendAnswers(true);
                 seam.answerFiles({second});
                 trigger("actionDateien_anf_gen");
             }},
            {"a table linked",
             [this] {
                 ChoiceAnswers key;
                 key.listRows = {{0, {0}}, {1, {1}}};
                 seam.answerFile(reference);
                 seam.answerDialog(answerChoice(key));
                 trigger("actionDateien_verkn_pfen");
             }},
        };
    }

    QString lines, entries, grid, oldForm, second, reference;
};

}   // namespace

// A table that no file holds, whichever way it came in, is replaced by no command and no
// closing of the window before the question "Speichern?"; Cancel keeps it as it is.
TEST_F(Unsaved, EveryWayInAgainstEveryWayOut)
{
    const std::vector<Way> entering = waysIn();
    // Each way out; `cancel` scripts Cancel for the save question where it comes.
    const struct {
        const char *name;
        std::function<void(const std::function<void()> &cancel)> run;
    } replacing[] = {
        {"open", [&](const auto &cancel) { cancel(), trigger("action_ffnen"); }},
        {"import", [&](const auto &cancel) { cancel(), trigger("actionImport"); }},
        {"new", [&](const auto &cancel) { cancel(), trigger("actionNeu"); }},
        {"new from the template", [&](const auto &cancel) { cancel(), trigger("actionNeu_ab_Vorlage"); }},
        {"a recent file", [&](const auto &cancel) { cancel(), trigger("action1"); }},
        {"reopen", [&](const auto &cancel) { cancel(), trigger("actionWieder_ffnen"); }},
        {"a grid into a new table",
         [&](const auto &cancel) {
             ChoiceAnswers xyz;
             xyz.radio = GeometricImportXyz;
             seam.answerDialog(answerChoice(xyz));
             cancel();
             trigger("actionGeometrische_Daten");
         }},
        {"append into a new table",
         [&](const auto &cancel) {
             appendAnswers(true);
             cancel();
             trigger("actionDateien_anf_gen");
         }},
        {"closing the window, which ends the program",
         [&](const auto &cancel) {
             cancel();
             EXPECT_FALSE(window->close());
         }},
    };
    for (const Way &in : entering) {
        openTable();
        ASSERT_EQ(questions(), 0) << in.name;
        const QStringList opened = shownTable();
        in.run();
        ASSERT_EQ(seam.pendingAnswers(), 0) << in.name;
        const QStringList entered = shownTable();
        ASSERT_NE(entered, opened) << in.name;
        for (const auto &out : replacing) {
            const int before = questions();
            out.run([this] { seam.answerButton(QMessageBox::Cancel); });
            EXPECT_EQ(questions(), before + 1) << in.name << " / " << out.name;
            EXPECT_EQ(shownTable(), entered) << in.name << " / " << out.name;
        }
        // No lets the next table in.
        seam.answerButton(QMessageBox::No);
        trigger("actionNeu");
        EXPECT_EQ(window->bufInterface->document()->getCellText(RlomCell{ArtHeadArea, 0, 1}), QString()) << in.name;
        seam.shown.clear();
    }
}

// A table as its file holds it, a new one, one from the template left as it came, and one
// whose changes were all taken back is replaced without a question.
TEST_F(Unsaved, TablesAFileHoldsAreReplacedWithoutAQuestion)
{
    const std::vector<Way> held = {
        {"opened", [] {}},
        {"new", [&] { trigger("actionNeu"); }},
        {"from the template", [&] { trigger("actionNeu_ab_Vorlage"); }},
        {"typed and taken back",
         [&] {
             typeInto(RlomCell{4, 0, 0}, QStringLiteral("5"));
             typeInto(RlomCell{4, 1, 1}, QStringLiteral("4"));
             trigger("actionR_ckg_ngig");
             trigger("actionR_ckg_ngig");
         }},
        {"rows deleted and taken back",
         [&] {
             window->bufInterface->document()->markLine(QLatin1Char('a'), 1);
             trigger("actionL_schen");
             trigger("actionR_ckg_ngig");
         }},
        {"typed and saved",
         [&] {
             typeInto(RlomCell{4, 0, 0}, QStringLiteral("5"));
             trigger("actionSpeichern");
         }},
    };
    for (const Way &in : held) {
        openTable();
        in.run();
        ASSERT_EQ(seam.pendingAnswers(), 0) << in.name;
        trigger("actionNeu");
        EXPECT_EQ(questions(), 0) << in.name;
        EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("noName.tab"))) << in.name;
    }
    EXPECT_TRUE(window->close());
    EXPECT_EQ(questions(), 0);
}
