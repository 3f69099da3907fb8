// The calculation commands end to end through their menu actions: regression, tests, ordinations, cross table, summaries.
#include "lomed_calc_fixture.h"

#include <QScrollBar>
#include <QTableWidget>
#include <QtMath>

namespace {

double number(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return value;
}

void expectNumbers(const QStringList &texts, const QList<double> &expected, double tolerance)
{
    ASSERT_EQ(texts.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(number(texts.at(i)), expected.at(i), tolerance) << i;
}

// Cell `column` of the first line that begins with the text.
QString cellOf(const QStringList &lines, const QString &start, int column)
{
    for (const QString &line : lines)
        if (line.startsWith(start))
            return line.split(QLatin1Char('\t')).value(column);
    ADD_FAILURE() << "no line " << start.toStdString();
    return QString();
}

}   // namespace

// A linear regression from the menu: Artenzahl on pH gives the fitted values and residuals
// as header rows, equal to lm() in R, and its coefficients and F test in a result window.
TEST_F(CalcFixture, RegressionFromTheMenuPlacesFitAndResidualRowsAndShowsTheReport)
{
    QStringList report;
    ChoiceAnswers a;
    a.radio = 0;
    a.checks = {0, 1, 3};
    a.listRows = {{0, {3}}, {1, {2}}};   // response Artenzahl, explanatory pH
    seam.answerDialog(answerChoice(a));
    seam.answerDialog(keepLines(report));
    trigger("actionRegression");

    const int fit = kopfRowOf(QStringLiteral("fit_Artenzahl"));
    const int resid = kopfRowOf(QStringLiteral("resid_Artenzahl"));
    ASSERT_GE(fit, 0);
    ASSERT_GE(resid, 0);
    EXPECT_EQ(doc().getRowType(1, fit), QLatin1Char('F'));
    // R: m <- lm(c(23,19,31,35,17,28) ~ c(5.1,4.8,6.2,6.8,4.5,5.9)); fitted(m); resid(m)
    expectNumbers(kopfValues(fit), {21.96226415, 19.60377358, 30.61006289, 35.32704403, 17.24528302, 28.25157233},
                  1e-3);
    // clang-format off
    expectNumbers(kopfValues(resid), {1.0377358491, -0.6037735849, 0.3899371069, -0.3270440252, -0.2452830189,
                                      -0.2515723270},
                  // clang-format on
                  1e-3);
    // R: coef(m) = -18.13207547, 7.86163522; summary(m): R-squared 0.9926, F 538.8 on 1 and 4 DF
    EXPECT_NEAR(number(cellOf(report, QStringLiteral("\tIntercept"), 2)), -18.13207547, 1e-4);
    EXPECT_NEAR(number(cellOf(report, QStringLiteral("\tpH"), 2)), 7.86163522, 1e-4);
    EXPECT_NEAR(number(report.value(report.size() - 1).split(QLatin1Char('\t')).value(4)), 538.79, 0.01);
    // The response row is marked afterwards, as chosen in the dialog.
    EXPECT_TRUE(doc().isLineMarked('k', 3));
    EXPECT_EQ(doc().markedLineCount('k'), 1);
}


// The logistic regression of the year on the height: the probabilities of both years as
// header rows. R: h <- c(812,790,845,900,760,830); y <- factor(c(2001,2001,2001,2002,2002,2002));
// fitted(glm(y ~ h, family = binomial)) for 2002. Typ on the height separates A (760 to 812)
// from B (830 to 900): the rows are placed and a notice says so (lomed_notices_test.cpp).
TEST_F(CalcFixture, LogisticRegressionFromTheMenuPlacesTheClassProbabilities)
{
    ChoiceAnswers a;
    a.radio = 2;
    a.checks = {0, 1};
    a.listRows = {{0, {5}}, {1, {1}}};   // response Jahr, explanatory Höhe
    seam.answerDialog(answerChoice(a));
    trigger("actionRegression");

    const int y2001 = kopfRowOf(QStringLiteral("2001"));
    const int y2002 = kopfRowOf(QStringLiteral("2002"));
    ASSERT_GE(y2001, 0);
    ASSERT_GE(y2002, 0);
    const QList<double> p2002{0.4798479755, 0.4386520692, 0.5419814472, 0.6418214451, 0.3839125220, 0.5137845410};
    expectNumbers(kopfValues(y2002), p2002, 1e-5);
    QList<double> p2001;
    for (double p : p2002)
        p2001.append(1 - p);
    expectNumbers(kopfValues(y2001), p2001, 1e-5);
    for (const ScriptedInteraction::Shown &shown : std::as_const(seam.shown))
        EXPECT_NE(shown.kind, QLatin1String("message")) << shown.text.toStdString();
}


// R: h <- c(812,790,845,900,760,830); t.test(h[c(1,2,5)], h[c(3,4,6)]) gives p 0.0591906,
// means 787.3333 and 858.3333; t.test(h) gives p 1.483332e-07;
// wilcox.test(h[c(1,2,5)], h[c(3,4,6)]) gives p 0.1 and wilcox.test(h) 0.03125 (both exact).
TEST_F(CalcFixture, TestsCompareTheDataRowsOfTheChosenGroupsOrAgainstZero)
{
    const struct {
        const char *what;
        int radio;
        int test;   // check box of the test: 0 rank test, 1 t test
        QMap<int, QList<int>> lists;
        QString label;
        QList<double> expected;   // p-value, then the first descriptive values
        double tolerance;
    } cases[] = {
        {"two samples by Typ", 1, 1, {{0, {1}}, {1, {4}}}, QStringLiteral("A - B (Höhe)"), {0.0591906, 787.3333, 858.3333}, 1e-4},
        {"one sample", 0, 1, {{0, {1}}}, QStringLiteral("Höhe"), {1.483332e-07, 822.8333}, 1e-4},
        {"rank sum by Typ", 1, 0, {{0, {1}}, {1, {4}}}, QStringLiteral("A - B (Höhe)"), {0.1, 787.3333, 858.3333}, 1e-4},
        {"signed rank", 0, 0, {{0, {1}}}, QStringLiteral("Höhe"), {0.03125, 822.8333}, 1e-4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList lines;
        ChoiceAnswers a;
        a.radio = c.radio;
        a.checks = {c.test, 3};   // the test, p-value of the distribution
        a.listRows = c.lists;
        seam.answerDialog(answerChoice(a));
        seam.answerDialog(keepLines(lines));
        const int rows = kopfRows();
        trigger("actionTests");
        ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.first().startsWith(c.test == 0 ? QStringLiteral("Variable\tRangsummen-Test\tMittelwert")
                                                         : QStringLiteral("Variable\tt-Test\tMittelwert")));
        const QStringList cells = lines.at(1).split(QLatin1Char('\t'));
        EXPECT_EQ(cells.first(), c.label);
        for (int k = 0; k < c.expected.size(); ++k)
            EXPECT_NEAR(number(cells.value(k + 1)), c.expected.at(k), c.tolerance) << k;
        EXPECT_EQ(kopfRows(), rows);   // the table is not changed
    }
}

// R: prcomp(cbind(h, pH, Artenzahl)) variances 2375.607477, 2.848614201, 0.005575214796 and
// the scores of the first axis -11.0831812 -33.4285817 22.7270322 77.7462012 -63.4130476 7.4515771.
TEST_F(CalcFixture, PrincipalComponentsOfHeaderRowsGiveAxisRowsAndTheVarianceReport)
{
    QStringList report;
    ChoiceAnswers a;
    a.radio = 0;
    a.checks = {0, 2};   // axes as header rows, report
    a.listRows = {{0, {1, 2, 3}}};
    seam.answerDialog(answerChoice(a));
    seam.answerDialog(keepLines(report));
    trigger("actionPCA_LDA_CA");

    EXPECT_NEAR(number(cellOf(report, QStringLiteral("PCA 1\t"), 1)), 2375.607477, 1e-3);
    EXPECT_NEAR(number(cellOf(report, QStringLiteral("PCA 2\t"), 1)), 2.848614201, 1e-4);
    EXPECT_NEAR(number(cellOf(report, QStringLiteral("PCA 3\t"), 1)), 0.005575214796, 1e-4);
    const int axis = kopfRowOf(QStringLiteral("PCA axis 1"));
    ASSERT_GE(axis, 0);
    // An axis has no sign of its own: compare up to the sign of the first score.
    QStringList scores = kopfValues(axis);
    const double sign = number(scores.first()) < 0 ? 1 : -1;
    const QList<double> r = {-11.0831812, -33.4285817, 22.7270322, 77.7462012, -63.4130476, 7.4515771};
    for (int i = 0; i < r.size(); ++i)
        EXPECT_NEAR(sign * number(scores.at(i)), r.at(i), 1e-3) << i;
    EXPECT_GE(kopfRowOf(QStringLiteral("PCA axis 3")), 0);
}

// A relevé without species (R2: Oxalis 0, Carex emptied) gets no scores and is named once;
// the others get vegan's, the covers read as Braun-Blanquet class means:
//   X <- rbind(c(35.4, 2, 11.2, 0.21, 0.025), c(0.21, 0.025, 2, 0, 35.4), c(2, 11.2, 0, 0.025, 0.21))
//   s <- scores(cca(t(X)), display = "sites", choices = 1:2, scaling = 1)
//   apply(s, 2, function(v) (v - mean(v)) / sd(v))
TEST_F(CalcFixture, CorrespondenceAnalysisLeavesOutAReleveWithoutSpeciesAndNamesIt)
{
    typeInto(RlomCell{4, 1, 1}, QStringLiteral("0"));
    typeInto(RlomCell{4, 2, 1}, QString());
    const int shownBefore = int(seam.shown.size());
    ChoiceAnswers a;
    a.radio = 5;
    a.checks = {0};   // axes as header rows
    a.listRows = {{1, {0, 1, 2}}};
    seam.answerDialog(answerChoice(a));
    trigger("actionPCA_LDA_CA");
    QStringList messages;
    for (const ScriptedInteraction::Shown &shown : seam.shown.mid(shownBefore))
        if (shown.kind == QLatin1String("message"))
            messages << shown.text;
    EXPECT_EQ(messages, QStringList{QStringLiteral("Eine Aufnahme enthält keine Art; die Korrespondenzanalyse "
                                                   "lässt sie aus, sie erhält keine Werte.\nSpalte 2 (R2)")});
    const double vegan[2][5] = {{-0.4810843396, -0.6329359087, -0.1417850639, -0.5033186967, 1.7591240089},
                                {-0.60670495472, 1.73089176309, -0.65546082085, -0.45395567239, -0.01477031513}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const int row = kopfRowOf(QStringLiteral("CA axis %1").arg(k + 1));
        ASSERT_GE(row, 0);
        QStringList scores = kopfValues(row);
        EXPECT_EQ(scores.takeAt(1), QStringLiteral("NA"));
        const double sign = number(scores.first()) * vegan[k][0] < 0 ? -1 : 1;
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(sign * number(scores.at(i)), vegan[k][i], 1e-4) << i;
    }
}

// A correspondence analysis of Fagus alone finds no axis: it says the table stays as it was,
// and it does, whichever rows were asked for; the save question does not ask.
TEST_F(CalcFixture, ACorrespondenceAnalysisWithoutAnAxisLeavesTheTableUnchanged)
{
    for (int rowsAsked : {0, 1}) {   // axis values as header rows, axes as text rows
        SCOPED_TRACE(rowsAsked);
        ASSERT_FALSE(changed());
        const int shownBefore = int(seam.shown.size());
        ChoiceAnswers a;
        a.radio = 5;
        a.checks = {rowsAsked};
        a.listRows = {{1, {0}}};
        seam.answerDialog(answerChoice(a));
        trigger("actionPCA_LDA_CA");
        ASSERT_EQ(int(seam.shown.size()), shownBefore + 2);   // the dialog, the reason
        EXPECT_TRUE(seam.shown.last().text.endsWith(QStringLiteral("\nDie Tabelle bleibt unverändert.")))
            << seam.shown.last().text.toStdString();
        EXPECT_EQ(kopfRows(), 7);
        EXPECT_FALSE(changed());
    }
}

// By hand: Typ A holds 2001, 2001, 2002 and Typ B 2001, 2002, 2002, so P = 2 * 2 = 4 concordant
// and Q = 1 * 1 = 1 discordant pairs; tau-c = 2m(P - Q) / (n^2 (m - 1)) = 2 * 2 * 3 / 36 = 1/3.
TEST_F(CalcFixture, CrossTableCountsTheCategoriesAndGivesTauC)
{
    QStringList lines;
    ChoiceAnswers a;
    a.radio = 2;   // categories as they come
    a.listRows = {{0, {4}}, {1, {5}}};
    seam.answerDialog(answerChoice(a));
    seam.answerDialog(keepLines(lines));
    trigger("actionKreuztabelle");
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(0).split('\t').mid(0, 3), QStringList({"", "2001", "2002"}));
    EXPECT_EQ(lines.at(1).split('\t').mid(0, 3), QStringList({"A", "2", "1"}));
    EXPECT_EQ(lines.at(2).split('\t').mid(0, 3), QStringList({"B", "1", "2"}));
    EXPECT_NEAR(number(cellOf(lines, QStringLiteral("Korrelation"), 2)), 1.0 / 3.0, 1e-9);
    EXPECT_EQ(cellOf(lines, QStringLiteral("Zeilen:"), 1), QStringLiteral("Typ"));
    EXPECT_EQ(cellOf(lines, QStringLiteral("Spalten:"), 1), QStringLiteral("Jahr"));
}

TEST_F(CalcFixture, CrossTableWithoutARowCategorisationSaysSo)
{
    ChoiceAnswers a;
    a.radio = 2;
    a.listRows = {{0, {}}, {1, {5}}};
    seam.answerDialog(answerChoice(a));
    trigger("actionKreuztabelle");
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Keine Kategorien gewählt.\nBitte nochmal versuchen."));
}

// The class means of the Braun-Blanquet scale: r 0.025, + 0.21, 1 2, 2 11.2, 3 35.4.
TEST_F(CalcFixture, CoverTransformationRewritesTheChosenSpeciesRows)
{
    const struct {
        const char *what;
        int radio;
        QMap<int, int> combos;   // input kind, output kind, method, rank mode
        QList<int> species;      // chosen species rows; the others stay
        QStringList fagus, oxalis;
    } cases[] = {
        // clang-format off
        {"recode into percent", 0, {{0, 0}, {1, 2}}, {0, 1},
         {"35.4", "", "2", "11.2", "0.21", "0.025"}, {"0.21", "11.2", "0.025", "2", "", "35.4"}},
        {"presence as numbers", 1, {{0, 0}, {1, 2}, {2, 0}}, {0},
         {"1", "", "1", "1", "1", "1"}, {"+", "2", "r", "1", "", "3"}},
        {"ordinal as numbers", 1, {{0, 0}, {1, 2}, {2, 1}}, {1},
         {"3", "", "1", "2", "+", "r"}, {"2", "4", "1", "3", "", "5"}},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();   // a fresh window over the original table
        ChoiceAnswers a;
        a.radio = c.radio;
        a.comboIndexes = c.combos;
        a.listRows = {{0, c.species}};
        seam.answerDialog(answerChoice(a));
        trigger("actionDeckungen_transformieren");
        EXPECT_EQ(speciesValues(0), c.fagus);
        EXPECT_EQ(speciesValues(1), c.oxalis);
        EXPECT_EQ(speciesValues(2), QStringList({"1", "1", "2", "", "r", "+"}));
        EXPECT_TRUE(window->bufInterface->isChanged());
    }
}

// Covers rewritten into another kind: with every species row rewritten, the table's cover code
// follows them in the same undo step (the title says so; Undo and Redo take both); with some
// rows only, the code stays and the message says which rows stand in which code.
TEST_F(CalcFixture, CoverTransformationTakesTheTablesCoverCodeAlong)
{
    const struct {
        const char *what;
        int radio;
        QMap<int, int> combos;   // input kind, output kind, method
        QList<int> species;
        int kindAfter;
        bool told;
    } cases[] = {
        // clang-format off
        {"recode all into percent", 0, {{0, 0}, {1, 2}}, {0, 1, 2}, 2, false},
        {"recode all into the extended scale", 0, {{0, 0}, {1, 1}}, {0, 1, 2}, 1, false},
        {"square roots of all as numbers", 1, {{0, 0}, {1, 0}, {2, 2}}, {0, 1, 2}, 4, false},
        {"ordinal of all as codes of the 1-4 scale", 2, {{0, 0}, {1, 3}, {2, 1}}, {0, 1, 2}, 3, false},
        {"ranks of all as numbers", 3, {{0, 0}, {1, 0}, {3, 0}}, {0, 1, 2}, 4, false},
        {"recode two of three into percent", 0, {{0, 0}, {1, 2}}, {0, 1}, 0, true},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        window->settings.setDeckSetting(QStringLiteral("0"));
        window->updateTitle();
        const QString titleBefore = window->windowTitle();
        const QStringList fagusBefore = speciesValues(0);
        ChoiceAnswers a;
        a.radio = c.radio;
        a.comboIndexes = c.combos;
        a.listRows = {{0, c.species}};
        seam.answerDialog(answerChoice(a));
        seam.shown.clear();
        trigger("actionDeckungen_transformieren");
        EXPECT_NE(speciesValues(0), fagusBefore);
        EXPECT_EQ(window->settings.deckCode, c.kindAfter);
        EXPECT_TRUE(window->windowTitle().endsWith(window->settings.getCoverCodeName(c.kindAfter)))
            << window->windowTitle().toStdString();
        QStringList messages;
        for (const ScriptedInteraction::Shown &shown : std::as_const(seam.shown))
            if (shown.kind == QLatin1String("message"))
                messages << shown.text;
        if (c.told) {
            EXPECT_EQ(messages,
                      QStringList{QStringLiteral("Die gewählten Arten stehen jetzt im Deckungscode „Prozent“, die "
                                                 "übrigen im Deckungscode „Braun-Blanquet“ der Tabelle.\nAuswertungen "
                                                 "lesen alle Deckungen im Deckungscode der Tabelle.")});
            continue;
        }
        EXPECT_TRUE(messages.isEmpty());
        trigger("actionR_ckg_ngig");
        EXPECT_EQ(speciesValues(0), fagusBefore);
        EXPECT_EQ(window->settings.deckCode, 0);
        EXPECT_EQ(window->windowTitle(), titleBefore);
        trigger("actionWiderrufen");
        EXPECT_NE(speciesValues(0), fagusBefore);
        EXPECT_EQ(window->settings.deckCode, c.kindAfter);
    }
}

// A table without covers: a recode of all its (empty) species rows changes no cell, converts
// nothing and keeps the cover code.
TEST_F(CalcFixture, ARecodeThatChangesNoCellKeepsTheCoverCode)
{
    for (int row = 0; row < doc().artRowCount(); ++row)
        for (int c = 0; c < doc().columnCount(); ++c)
            doc().setCellText(RlomCell{4, row, c}, QString());
    window->bufInterface->clearUndo();
    window->settings.setDeckSetting(QStringLiteral("0"));
    ChoiceAnswers a;
    a.radio = 0;
    a.comboIndexes = {{0, 0}, {1, 2}};
    a.listRows = {{0, {0, 1, 2}}};
    seam.answerDialog(answerChoice(a));
    trigger("actionDeckungen_transformieren");
    EXPECT_EQ(window->settings.deckCode, 0);
    for (const ScriptedInteraction::Shown &shown : std::as_const(seam.shown))
        EXPECT_NE(shown.kind, QStringLiteral("message")) << shown.text.toStdString();
}

// R: mean(c(812,790,845,900,760,830)) = 822.8333, mean(c(5.1,4.8,6.2,6.8,4.5,5.9)) = 5.55
TEST_F(CalcFixture, RowSummariesOfTheMarkedRowsAreListed)
{
    doc().markLine('k', 1);
    doc().markLine('k', 2);
    QStringList lines;
    ChoiceAnswers stats;
    stats.checks = {0};   // the mean
    seam.answerDialog(answerChoice(stats));
    seam.answerDialog(keepLines(lines));
    trigger("actionZeilenSummarisch");
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_NEAR(number(cellOf(lines, QStringLiteral("Höhe"), 1)), 822.8333, 1e-3);
    EXPECT_NEAR(number(cellOf(lines, QStringLiteral("pH"), 1)), 5.55, 1e-9);
    EXPECT_FALSE(window->bufInterface->isChanged());
}

// By hand: the mean of Höhe, pH and Artenzahl in R1 is (812 + 5.1 + 23) / 3 = 280.0333.
TEST_F(CalcFixture, ColumnSummariesBecomeHeaderRows)
{
    for (int row : {1, 2, 3})
        doc().markLine('k', row);
    ChoiceAnswers stats;
    stats.checks = {0, 6};   // mean, maximum
    seam.answerDialog(answerChoice(stats));
    trigger("actionSpaltenSummarisch");
    const int mean = kopfRowOf(QStringLiteral("Mittelwert"));
    const int maximum = kopfRowOf(QStringLiteral("Maximum"));
    ASSERT_GE(mean, 7);
    ASSERT_GE(maximum, 7);
    EXPECT_NEAR(number(kopfValues(mean).first()), (812 + 5.1 + 23) / 3, 1e-3);
    EXPECT_EQ(kopfValues(maximum), QStringList({"812", "790", "845", "900", "760", "830"}));
    // The cursor goes to the last header row, where the new rows are.
    EXPECT_EQ(window->currentCell.area, 2);
    EXPECT_EQ(window->bufInterface->toTableCell(window->currentCell).row, kopfRows() - 1);
}

TEST_F(CalcFixture, RowsByFormulaFromTheMarkedRowsWithOrWithoutShift)
{
    const struct {
        const char *action;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {{"actionZeilen_transformieren", Qt::NoModifier}, {"actionZeilenSummarisch", Qt::ShiftModifier}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        SetUp();
        doc().markLine('k', 2);
        ChoiceAnswers formula;
        formula.lineTexts = {{0, QStringLiteral("sqare(x)")}};
        seam.answerDialog(answerChoice(formula));
        seam.modifiers = c.modifiers;
        trigger(c.action);
        seam.modifiers = Qt::NoModifier;
        const int row = kopfRowOf(QStringLiteral("sqare(x)_pH"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(kopfValues(row), QStringList({"26.01", "23.04", "38.44", "46.24", "20.25", "34.81"}));
    }
    // Nothing marked: a message instead of the formula editor.
    SetUp();
    trigger("actionZeilen_transformieren");
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Keine Kopfzeilen markiert.\nIch kann nichts rechnen."));
}

// A formula the checker refuses is said so and comes back in the editor; a function not
// implemented yet gives its notice. Cancelling the editor adds nothing.
TEST_F(CalcFixture, RefusedFormulasAreToldAndEditedAgain)
{
    doc().markLine('k', 2);
    const int rowsBefore = kopfRows();
    QStringList presets;
    for (const char *typed : {"sqrt(x", "sqrt(x+1)"}) {
        ChoiceAnswers formula;
        formula.before = [&presets](lomChoice &c) { presets << entryWidget<QLineEdit>(c, LineKind, 0)->text(); };
        formula.lineTexts = {{0, QString::fromUtf8(typed)}};
        seam.answerDialog(answerChoice(formula));
    }
    seam.answerDialog(answerChoice(cancelled()));
    trigger("actionZeilen_transformieren");
    EXPECT_EQ(presets, QStringList({"x", "sqrt(x"}));
    QStringList messages;
    for (const auto &shown : seam.shown)
        if (shown.kind == QLatin1String("message"))
            messages << shown.text;
    // The second is the notice, checked with the others in lomed_notices_test.cpp.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.first(), QStringLiteral("Fehler bei den Klammern"));
    EXPECT_EQ(kopfRows(), rowsBefore);
}

TEST_F(CalcFixture, AnUnchangedTableKeepsTheCursor)
{
    window->gotoCell(RlomCell{4, 1, 2}, true, false, true);
    const RlomCell before = window->currentCell;
    ChoiceAnswers a;
    a.radio = 2;
    a.listRows = {{0, {4}}, {1, {5}}};
    seam.answerDialog(answerChoice(a));
    QStringList lines;
    seam.answerDialog(keepLines(lines));
    trigger("actionKreuztabelle");
    EXPECT_EQ(window->currentCell.area, before.area);
    EXPECT_EQ(window->currentCell.row, before.row);
    EXPECT_EQ(window->currentCell.col, before.col);
    EXPECT_FALSE(window->bufInterface->isChanged());
}

// New rows at the end of the header part: the cursor goes to the last one and the name pane
// stays beside the data pane, each label next to its own values.
TEST_F(CalcFixture, RowsAddedAtTheEndAreShownWithTheirLabelsAligned)
{
    window->resize(600, 300);
    window->show();
    ChoiceAnswers a;
    a.radio = 0;
    a.checks = {0, 1};
    a.listRows = {{0, {3}}, {1, {2}}};
    seam.answerDialog(answerChoice(a));
    trigger("actionRegression");
    QTableWidget *names = window->pane(1);
    QTableWidget *data = window->pane(2);
    const int last = kopfRows() - 1 - window->bufInterface->getFirstShown(QLatin1Char('k'));
    EXPECT_EQ(data->currentRow(), last);
    EXPECT_EQ(names->verticalScrollBar()->value(), data->verticalScrollBar()->value());
    EXPECT_GE(data->verticalScrollBar()->value(), 1);   // the window had to move down
    EXPECT_EQ(names->rowAt(0), data->rowAt(0));
}
