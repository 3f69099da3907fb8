// Undo and Redo in the window over vegan's dune table: typed values, numbering, a cover transformation and a paste taken back one by one.
#include <QLineEdit>
#include <QTableWidget>

#include "covercodes.h"
#include "fileio_fixture.h"
#include "keyevents.h"

namespace {

// dune as Rscript fixtures/dune.R writes it: 20 relevés, 30 species, cover classes 1-9.
class DuneUndo : public FileioFixture {
protected:
    void SetUp() override
    {
        FileioFixture::SetUp();
        window->show();
        window->settings.setDeckSetting(QString::number(CoverCodeKind::Num));
        tablePath = dir.path(QStringLiteral("dune.tab"));
        ASSERT_TRUE(QFile::copy(sourceDir() + QStringLiteral("/tests/app/fixtures/dune.tab"), tablePath));
        openTable();
        ASSERT_EQ(count('C'), 20);
        ASSERT_EQ(count('A'), 30);
    }

    // Types the text into the view cell through its editor, as a person does, and ends
    // the edit with Return.
    void typeAt(const RlomCell &cell, const QString &text)
    {
        window->gotoCell(cell, false, true, false);
        QTableWidget *table = window->pane(cell.area);
        table->editItem(table->currentItem());
        QLineEdit *editor = window->openEditor(cell.area);
        ASSERT_NE(editor, nullptr);
        typeText(editor, text);
        sendKey(editor, Qt::Key_Return);
    }

    // The square root of every cover, the method chosen in the transformation's dialog.
    void squareRoot()
    {
        ChoiceAnswers answers;
        answers.radio = 1;
        answers.comboIndexes = {{0, CoverCodeKind::Num}, {1, CoverCodeKind::Num}, {2, 2}};
        seam.answerDialog(answerChoice(answers));
        trigger("actionDeckungen_transformieren");
    }

    // Every row of the table, head cells first.
    QStringList table() const
    {
        QStringList rows;
        const LomBuf &doc = *window->bufInterface->document();
        for (int head : {KopfHeadArea, ArtHeadArea})
            for (int r = 0; r < doc.rowCount(head); ++r)
                rows << (doc.rowCells(head, r) + doc.rowCells(head + 1, r)).join(QLatin1Char('|'));
        return rows;
    }
    // The sum and number of the species cells, read as numbers.
    std::pair<double, int> coverSum() const
    {
        const LomBuf &doc = *window->bufInterface->document();
        double sum = 0;
        int filled = 0;
        for (int r = 0; r < doc.artRowCount(); ++r)
            doc.forEachFilledCell(ArtDataArea, r, [&](int, const QString &text) {
                sum += text.toDouble();
                ++filled;
            });
        return {sum, filled};
    }
};

}   // namespace

// A transformation after typing once took every earlier entry with it: the second Undo
// said "Rückgängig nicht möglich" and the typed 7 stayed.
TEST_F(DuneUndo, TypedValueThenTransformationAreTakenBackInTurn)
{
    const QStringList opened = table();
    typeAt(RlomCell{ArtDataArea, 0, 2}, QStringLiteral("7"));   // Achimill in relevé 3, absent
    ASSERT_EQ(cell(ArtDataArea, 0, 2), QStringLiteral("7"));
    const QStringList typed = table();
    squareRoot();
    // R: sum(sqrt(dune)) = 357.936868952, sum(dune > 0) = 197; sqrt(7) = 2.64575131106.
    const auto [sum, filled] = coverSum();
    EXPECT_NEAR(sum, 357.936868952 + 2.64575131106, 1e-6);
    EXPECT_EQ(filled, 198);
    const QStringList transformed = table();

    trigger("actionR_ckg_ngig");
    EXPECT_EQ(table(), typed);
    trigger("actionR_ckg_ngig");
    EXPECT_EQ(table(), opened);
    trigger("actionR_ckg_ngig");
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Rückgängig nicht möglich"));
    EXPECT_EQ(table(), opened);

    trigger("actionWiderrufen");
    EXPECT_EQ(table(), typed);
    trigger("actionWiderrufen");
    EXPECT_EQ(table(), transformed);
    EXPECT_EQ(window->pane(ArtDataArea)->item(0, 2)->text(), cell(ArtDataArea, 0, 2));
}

TEST_F(DuneUndo, FourCommandsAreFourUndoSteps)
{
    QList<QStringList> states{table()};
    // Numbers into the result fields of the species rows.
    window->gotoCell(RlomCell{ArtDataArea, 0, 0}, false, false, true);
    ChoiceAnswers inOrder;
    inOrder.radio = 0;
    seam.answerDialog(answerChoice(inOrder));
    trigger("actionNummern_in_Spalte_einsetzen");
    ASSERT_FALSE(cell(ArtHeadArea, 4, 2).isEmpty());
    states << table();
    typeAt(RlomCell{ArtDataArea, 1, 0}, QStringLiteral("9"));   // Agrostol in relevé 1
    states << table();
    squareRoot();
    ASSERT_EQ(cell(ArtDataArea, 1, 0), QStringLiteral("3"));
    states << table();
    // The square root of Achimill in relevé 2 copied into relevé 20.
    window->gotoCell(RlomCell{ArtDataArea, 0, 1}, false, false, true);
    trigger("actionKopieren");
    window->gotoCell(RlomCell{ArtDataArea, 0, 19}, false, false, true);
    trigger("actionEinf_gen");
    ASSERT_EQ(cell(ArtDataArea, 0, 19), cell(ArtDataArea, 0, 1));
    states << table();
    for (const QStringList &state : states)
        ASSERT_EQ(std::count(states.cbegin(), states.cend(), state), 1);

    for (int i = 3; i >= 0; --i) {
        trigger("actionR_ckg_ngig");
        EXPECT_EQ(table(), states.at(i)) << "Undo back to state " << i;
    }
    for (int i = 1; i <= 4; ++i) {
        trigger("actionWiderrufen");
        EXPECT_EQ(table(), states.at(i)) << "Redo to state " << i;
    }
}
