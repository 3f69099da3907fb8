// Statistics commands of the command layer: routing, the common road end to end, cover and formula rows, the row-result window.
#include "calcdata.h"
#include "calcrequest.h"
#include "checkcodes.h"
#include "choiceanswer.h"
#include "covercodes.h"
#include "commandfixture.h"
#include "lomchoice.h"
#include "lomtable.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class CalcCommand : public CommandTest {
protected:
    void SetUp() override
    {
        table({"F|pH||5|6|7|8", "I|N||2|4|6|8", "T|Ort||a|b|a|b"},
              {"A|Sp1||1|2|NA|", "K|Notiz||x|x|x|x", "A|Sp2||3||1|5"});
        settings.deckCode = CoverCodeKind::Percent;
    }
    // Types the formula into the formula editor and presses OK, or cancels it.
    void answerFormula(const QString &formula, bool accept = true)
    {
        seam.answerDialog([formula, accept](QDialog &d) {
            auto &choice = static_cast<lomChoice &>(d);
            entryWidget<QLineEdit>(choice, LineKind)->setText(formula);
            (accept ? choice.okButton() : choice.cancelButton())->click();
            return choice.result();
        });
    }
    ScriptedSeam seam;
};

CalcRequest calcRequest(int category, int operation = OperationNone)
{
    CalcRequest request;
    request.category = category;
    request.operation = operation;
    return request;
}

}   // namespace

TEST_F(CalcCommand, CategoryZeroOnlyEmptiesTheEngine)
{
    buf().math().addRow({"1"}, 0, "old", 1, 0);
    CalcRequest request;
    layer->runCalcRequest(request, nullptr);
    EXPECT_EQ(buf().math().matrix1.rowCount(), 0);
    EXPECT_FALSE(layer->isChanged());
    EXPECT_EQ(buf().kopfRowCount(), 3);
}

TEST_F(CalcCommand, NaOptionFollowsTheDataCheckOptions)
{
    for (const bool naAllowed : {false, true}) {
        SCOPED_TRACE(naAllowed);
        SetUp();
        layer->setCheckOptionBits(naAllowed ? unsigned(CoverNaAllowed) : 0u);
        CalcRequest request = calcRequest(CategoryRowValues, 17);
        request.optionBits = naAllowed ? 0 : OptionMissingCoverAsLow;
        request.coverTransform.inputKind = CoverCodeKind::Percent;
        layer->markSaved();
        layer->runCalcRequest(request, nullptr);
        EXPECT_EQ((request.optionBits & OptionMissingCoverAsLow) != 0, naAllowed);
        EXPECT_EQ(text(4, 0, 2), naAllowed ? "0.01" : "");
        EXPECT_EQ(text(4, 1, 2), "x");
        EXPECT_TRUE(layer->isChanged());
    }
}

// log10 writes a cover of 1 empty, as it does an entry that reads as 0 ("NA" not allowed):
// one notice counts them and the relevé left without a species, the invalid entry is warned of
// as by every command reading covers; Undo brings them back in one step.
TEST_F(CalcCommand, CoversEmptiedByATransformationAreCounted)
{
    CalcRequest request = calcRequest(CategoryRowValues, OperationCoverValue);
    request.coverTransform = CoverTransform{CoverLog10, 0, CoverCodeKind::Percent, CoverCodeKind::Percent};
    // The second species holds only covers that log10 empties.
    buf().setRowCells(4, 2, {"1", "", "1", ""});
    layer->runCalcRequest(request, nullptr);
    EXPECT_EQ(buf().rowCells(4, 0), QStringList({"", "0.3010299957", "", ""}));
    EXPECT_EQ(buf().rowCells(4, 2).join(""), "");
    EXPECT_EQ(seam.shownTexts(), QStringList({"4 Einträge ergaben 0 oder weniger und sind jetzt leer; 2 Aufnahmen "
                                              "enthalten keine Art mehr.\nRückgängig holt sie zurück.",
                                              "1 mal eine ungültige Deckung angetroffen.\nIst der Deckungscode richtig "
                                              "eingestellt?"}));
    RlomCell cell;
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(buf().rowCells(4, 0), QStringList({"1", "2", "NA", ""}));
    EXPECT_EQ(buf().rowCells(4, 2), QStringList({"1", "", "1", ""}));
    buf().setRowCells(4, 2, {"3", "", "1", "5"});

    // With "NA" allowed, one entry, as a code: the value has no class.
    layer->setCheckOptionBits(CoverNaAllowed);
    request.operation = OperationCoverCode;
    request.coverTransform.method = CoverAsIs;
    request.coverTransform.outputKind = CoverCodeKind::BrBl;
    buf().setCellText({4, 0, 0}, "0.00002");
    layer->runCalcRequest(request, nullptr);
    EXPECT_EQ(buf().rowCells(4, 0), QStringList({"", "1", "NA", ""}));
    EXPECT_EQ(seam.shownTexts().value(2), "Ein Eintrag ergab 0 oder weniger oder keine Deckungsklasse und ist jetzt "
                                          "leer.\nRückgängig holt ihn zurück.");
    // The square root empties nothing and says nothing.
    ASSERT_TRUE(layer->undo(cell));
    request.operation = OperationCoverValue;
    request.coverTransform.method = CoverSquareRoot;
    request.coverTransform.outputKind = CoverCodeKind::Percent;
    layer->runCalcRequest(request, nullptr);
    EXPECT_EQ(seam.shownTexts().size(), 3);
}

TEST_F(CalcCommand, SummaryPerColumnEndToEnd)
{
    // As the dispatcher does: the marked header rows become the data role set.
    buf().markLine('k', 0);
    buf().markLine('k', 1);
    buf().storeRoleMarks('k', 1);
    CalcRequest request = calcRequest(CategorySummary, OperationPerColumn);
    request.roleBits = RoleData;
    request.statisticBits = 0x1 | 0x10;   // mean and standard deviation
    layer->runCalcRequest(request, nullptr);
    EXPECT_TRUE(layer->isChanged());

    lomMath direct;
    direct.addRow(buf().rowCells(2, 0), 0, "pH", 1, 0);
    direct.addRow(buf().rowCells(2, 1), 1, "N", 1, 0);
    CalcRequest same = request;
    QString message;
    ASSERT_EQ(direct.calculate(same, message), 1);
    ASSERT_EQ(direct.matrix4.rowCount(), 2);
    ASSERT_EQ(buf().kopfRowCount(), 5);
    NumberFormat format = settings.getNumberFormat();
    format.selector = 'e';
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buf().rowCells(1, 3 + i).value(1), direct.matrix4.rowName(i));
        QStringList expected;
        for (int c = 0; c < 4; ++c)
            expected << formatNumber(direct.matrix4.value(i, c), &format);
        EXPECT_EQ(buf().rowCells(2, 3 + i), expected);
    }
    EXPECT_EQ(text(2, 3, 0), "3.5");   // the mean of 5 and 2
}

TEST_F(CalcCommand, NothingMarkedIsRefusedWithTheDefaultMessage)
{
    CalcRequest request = calcRequest(CategorySummary, OperationPerColumn);
    request.roleBits = RoleData;
    layer->runCalcRequest(request, nullptr);
    EXPECT_EQ(seam.shownTexts(), QStringList({"Ich kann ohne Daten nichts rechnen.\nBitte etwas markieren."}));
    EXPECT_FALSE(layer->isChanged());
    EXPECT_EQ(buf().kopfRowCount(), 3);
}

TEST_F(CalcCommand, ResultsOnlyInAWindowKeepEarlierChangesUnsaved)
{
    // A table changed before: neither a refused calculation nor a cross table shown in its
    // window may drop the save question.
    layer->markUnsaved();
    CalcRequest refused = calcRequest(CategorySummary, OperationPerColumn);
    refused.roleBits = RoleData;
    layer->runCalcRequest(refused, nullptr);
    EXPECT_EQ(seam.shownTexts().size(), 1);
    EXPECT_TRUE(layer->isChanged());
    seam.answerDialog([](QDialog &) { return 0; });
    CalcRequest cross = calcRequest(CategoryCrossTable);
    cross.selectionText = "001,001";
    cross.orderMode = OrderAsTheyCome;
    layer->runCalcRequest(cross, nullptr);
    EXPECT_TRUE(layer->isChanged());
    EXPECT_EQ(buf().kopfRowCount(), 3);
}

TEST_F(CalcCommand, SpeciesCoversAreReleasedWhenTheCommandEnds)
{
    // After the command that needed the covers (here a PCA of the species rows, whose axes
    // become header rows) the engine keeps none of them.
    CalcRequest request = calcRequest(CategoryMultivariate, OperationPcaSpecies);
    request.roleBits = RoleSpeciesCover;
    request.optionBits = OptionFittedRows;
    request.outputCount = 1;
    layer->runCalcRequest(request, nullptr);
    ASSERT_EQ(buf().kopfRowCount(), 4) << seam.shownTexts().join('|').toStdString();
    EXPECT_FALSE(text(2, 3, 0).isEmpty());
    EXPECT_EQ(buf().math().matrix2.rowCount(), 0);
    EXPECT_EQ(buf().math().matrix2.colCount(), 0);
    EXPECT_EQ(buf().math().matrix2.reservedBytes(), 0u);
}

TEST_F(CalcCommand, CancelledDataDialogEndsSilently)
{
    settings.dialogTexts.insert("dlgLomProvideTit", "Daten");
    settings.dialogTexts.insert("dlgLomProvideData", ";$---List;Daten;<multi>");
    seam.answerDialog([](QDialog &d) {
        static_cast<lomChoice &>(d).cancelButton()->click();
        return static_cast<lomChoice &>(d).result();
    });
    layer->markUnsaved();
    CalcRequest request = calcRequest(CategorySummary, OperationPerColumn);
    request.roleBits = RoleAskFirst | RoleData;
    layer->runCalcRequest(request, nullptr);
    EXPECT_TRUE(layer->isChanged());
    EXPECT_TRUE(seam.shownTexts().filter("Ich kann").isEmpty());
}

TEST_F(CalcCommand, CrossTableShowsAListAndLeavesTheTable)
{
    QString shown;
    seam.answerDialog([&shown](QDialog &d) {
        shown = static_cast<lomTable &>(d).listText();
        return 0;
    });
    CalcRequest request = calcRequest(CategoryCrossTable);
    request.selectionText = "001,001";
    request.orderMode = OrderAsTheyCome;
    layer->runCalcRequest(request, nullptr);
    EXPECT_TRUE(shown.contains("2\t0\t\t2\t2\t1")) << shown.toStdString();
    EXPECT_FALSE(layer->isChanged());
    EXPECT_EQ(buf().kopfRowCount(), 3);
}

TEST_F(CalcCommand, FormulaRowsFromTheEditor)
{
    // Nothing marked: a message and no editor.
    CalcRequest request = calcRequest(CategoryFormula);
    layer->runCalcRequest(request, nullptr);
    EXPECT_EQ(seam.shownTexts(), QStringList({"Keine Kopfzeilen markiert.\nIch kann nichts rechnen."}));

    buf().markLine('k', 0);
    answerFormula("sqrt(x)", false);
    layer->runCalcRequest(request, nullptr);
    EXPECT_EQ(buf().kopfRowCount(), 3);
    EXPECT_FALSE(layer->isChanged());

    // A bad formula is reported and the editor opens again.
    answerFormula("wurzel(x)");
    answerFormula("sqrt(x)");
    layer->runCalcRequest(request, nullptr);
    EXPECT_EQ(seam.shownTexts().filter("Unbekannte").value(0), "Unbekannte Funktion: wurzel");
    ASSERT_EQ(buf().kopfRowCount(), 4);
    EXPECT_EQ(kopfRows(buf()).last(), "F|sqrt(x)_pH||2.23606798|2.44948974|2.64575131|2.82842712");
    EXPECT_TRUE(layer->isChanged());
    EXPECT_TRUE(seam.shownTexts().filter("keine Zahl").isEmpty());

    // Results that are no number where the row held one are counted in one notice.
    buf().setCellText({2, 1, 1}, "-4");
    buf().setCellText({2, 1, 2}, "0");
    buf().markLine('k', 1);
    answerFormula("ln(x)");
    layer->runCalcRequest(request, nullptr);
    ASSERT_EQ(buf().kopfRowCount(), 6);
    EXPECT_EQ(kopfRows(buf()).last(), "F|ln(x)_N||0.69314718|NA|NA|2.07944154");
    EXPECT_EQ(seam.shownTexts().filter("keine Zahl"),
              QStringList({"2 Werte ergaben mit der Formel keine Zahl und stehen als „NA“ in den neuen Zeilen."}));
}

TEST_F(CalcCommand, RowResultWindowOpensOnceAndIsRefilled)
{
    buf().setCellText({1, 0, 2}, ";;;;7;");
    layer->showResultWindow(nullptr);
    ASSERT_NE(layer->rowResultWindow(), nullptr);
    EXPECT_TRUE(layer->isRowResultWindowOpen());
    lomTable *first = layer->rowResultWindow();
    EXPECT_TRUE(first->listText().contains("7"));
    layer->showResultWindow(nullptr);
    EXPECT_EQ(layer->rowResultWindow(), first);

    layer->clearRowResults("D", nullptr);
    EXPECT_EQ(layer->rowResultWindow(), first);
    EXPECT_FALSE(first->listText().contains("7"));
    EXPECT_EQ(buf().getCellText({1, 0, 2}).section(';', 0, 5), ";;;;;");
    first->close();
    EXPECT_FALSE(layer->isRowResultWindowOpen());

    // Clearing with the window closed opens nothing.
    buf().setCellText({1, 0, 2}, ";;;;7;");
    layer->clearRowResults("D", nullptr);
    EXPECT_FALSE(layer->isRowResultWindowOpen());
    EXPECT_EQ(buf().getCellText({1, 0, 2}).section(';', 0, 5), ";;;;;");
    // Without a parent the window is the test's to delete; the layer is not used after it.
    delete layer->rowResultWindow();
}

TEST_F(CalcCommand, ClearingRowResultsWhereNoneStandWritesNothing)
{
    // Only a species row holds a result: clearing it is a change of the table, Undo brings it back.
    buf().setCellText({3, 0, 2}, ";;;7;;");
    layer->markSaved();
    layer->clearRowResults("D", nullptr);
    EXPECT_TRUE(layer->isChanged());
    EXPECT_EQ(buf().getCellText({3, 0, 2}), QString());
    RlomCell cursor;
    EXPECT_TRUE(layer->undo(cursor));
    EXPECT_EQ(buf().getCellText({3, 0, 2}), ";;;7;;");

    // Row 0 with only its captions, and every other row empty: nothing to clear, and no
    // default captions written.
    for (const QString &captions : {QString(), QStringLiteral(";;;;;;A,B,C,D,E,F")}) {
        buf().setCellText({3, 0, 2}, QString());
        buf().setCellText({1, 0, 2}, captions);
        layer->markSaved();
        const QStringList before = kopfRows(buf()) + artRows(buf());
        layer->clearRowResults("D", nullptr);
        EXPECT_FALSE(layer->isChanged()) << captions.toStdString();
        EXPECT_EQ(kopfRows(buf()) + artRows(buf()), before);
    }
}

// A regression leaves out an explanatory row that is constant over the relevés a fit used, or
// a linear combination of the rows before it (R's lm gives it NA), and says so once: by name,
// per response where the fits differ, and where no row is left.
TEST_F(CalcCommand, RegressionNamesTheExplanatoryRowsItLeavesOut)
{
    const QString constant = QStringLiteral("Die erklärende Zeile „k“ ist in den verwendeten Aufnahmen konstant oder "
                                            "eine Linearkombination der Zeilen davor; die Regression lässt sie aus");
    const QString notCounted = QStringLiteral(": Ihr Koeffizient ist NA, sie zählt nicht zu den Freiheitsgraden.");
    struct Case {
        const char *what;
        int operation;
        QString data;          // role set 1 (responses) or, for the logistic regression, 8
        QString explanatory;   // role set 2
        QStringList notices;
    };
    const Case cases[] = {
        {"constant", OperationLinearRegression, "1", "0110", {constant + notCounted}},
        // k2 varies only where y2 is missing: y2's fit leaves it out, y's keeps it.
        {"constant where one response is present", OperationLinearRegression, "100001", "01001", {QStringLiteral("Die erklärende Zeile „k2“ ist in den verwendeten Aufnahmen konstant oder eine "
                                                                                                                 "Linearkombination der Zeilen davor; die Regression lässt sie aus")
                                                                                                  + notCounted + QStringLiteral("\nBei „y2“: „k2“")}},
        {"no row left", OperationLinearRegression, "1", "001", {constant + notCounted + QStringLiteral("\nFür „y“ bleibt keine erklärende Zeile: Das Modell ist der "
                                                                                                       "Mittelwert allein.")}},
        {"logistic", OperationLogisticRegression, "0001", "0110", {constant + QStringLiteral(".")}},
        {"nothing left out", OperationLinearRegression, "1", "01", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        table({"F|y||2.1|3.9|6.2|7.8|9.9", "F|x||1|2|3|4|5", "F|k||5|5|5|5|5", "T|Typ||a|b|a|b|a",
               "F|k2||5|7|5|5|5", "F|y2||1.5|NA|2.5|4.1|5.2"},
              {});
        seam.shown.clear();
        const bool logistic = c.operation == OperationLogisticRegression;
        buf().setRoleMarks(c.data, logistic ? RoleTreat : RoleData);
        buf().setRoleMarks(c.explanatory, RoleVars);
        CalcRequest request = calcRequest(CategoryRegression, c.operation);
        request.roleBits = (logistic ? RoleTreat : RoleData) | RoleVars;
        request.optionBits = logistic ? OptionFrameAsHeaderRows : OptionFittedRows;
        layer->runCalcRequest(request, nullptr);
        EXPECT_EQ(seam.shownTexts(), c.notices);
        EXPECT_TRUE(layer->isChanged());
    }
}

// A regression left with no residual degree of freedom is refused with its reason, not as a
// calculation without data: the rows are marked, only too few relevés hold values.
// R: summary(lm(y ~ x, data.frame(y = c(2.1, 9.9), x = c(1, 5)))) has no residual df.
TEST_F(CalcCommand, ARegressionWithAsManyTermsAsRelevesSaysSo)
{
    table({"F|y||2.1|NA|NA|NA|9.9", "F|x||1|2|3|4|5"}, {});
    seam.shown.clear();
    buf().setRoleMarks(QStringLiteral("1"), RoleData);
    buf().setRoleMarks(QStringLiteral("01"), RoleVars);
    CalcRequest request = calcRequest(CategoryRegression, OperationLinearRegression);
    request.roleBits = RoleData | RoleVars;
    request.optionBits = OptionFittedRows;
    layer->runCalcRequest(request, nullptr);
    EXPECT_EQ(seam.shownTexts(),
              QStringList{QStringLiteral("Lineare Regression von „y“: zu wenige Aufnahmen mit Werten für die Terme "
                                         "(2 Aufnahmen, 2 Terme mit dem Achsenabschnitt).\n"
                                         "Es braucht mehr Aufnahmen als Terme, damit ein Rest bleibt.")});
    EXPECT_EQ(buf().rowCount(KopfHeadArea), 2);
    EXPECT_FALSE(layer->isChanged());
}

// A transformation that gives every cover back as it was, and an analysis that finds nothing
// to place, leave the table as it was: the command layer does not count it as changed.
TEST_F(CalcCommand, ACalculationThatWritesNothingLeavesTheTableUnchanged)
{
    CalcRequest asIs = calcRequest(CategoryRowValues, OperationCoverValue);
    asIs.coverTransform = CoverTransform{CoverAsIs, 0, CoverCodeKind::Percent, CoverCodeKind::Percent};
    // Two categories of one relevé each: a discriminant analysis needs two relevés in a class.
    CalcRequest lda = calcRequest(CategoryMultivariate, OperationDiscriminant);
    lda.roleBits = RoleData | RoleTreat;
    lda.optionBits = OptionFittedRows | OptionFrameAsHeaderRows;
    const struct {
        const char *name;
        CalcRequest request;
    } cases[] = {{"covers as they are", asIs}, {"discriminant analysis of one class", lda}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        buf().setRoleMarks("1", RoleData);
        buf().setRoleMarks("001", RoleTreat);
        buf().setRowCells(2, 2, {"a", "a", "a", "a"});
        buf().setRowCells(4, 0, {"1", "2", "", ""});
        layer->clearUndo();
        layer->markSaved();
        seam.shown.clear();
        CalcRequest request = c.request;
        layer->runCalcRequest(request, nullptr);
        EXPECT_EQ(buf().kopfRowCount(), 3);
        EXPECT_EQ(buf().rowCells(4, 0), QStringList({"1", "2", "", ""}));
        EXPECT_FALSE(layer->isChanged());
    }
}
