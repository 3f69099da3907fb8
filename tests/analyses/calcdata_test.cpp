// Collecting role rows, species cover and indicator values into the document's engine.
#include "analysisfixture.h"
#include "calcdata.h"
#include "calcrequest.h"
#include "choiceanswer.h"
#include "lomartdbmodel.h"
#include "lomchoice.h"
#include "scriptedseam.h"

#include <QListWidget>
#include <QPushButton>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Header rows of three types and species rows with a comment row between them.
struct ProvideTable : AnalysisTable {
    // A row string reads as type, name, a third field and then the cells, here three. Row
    // positions count comment rows too, so 'Sp2' is species row 2 with 'Notiz' at position 1.
    explicit ProvideTable(lomArtDbModel *artDb = nullptr)
        : AnalysisTable({"F|pH||5.5|6|x", "I|N||1|2|3", "T|Ort||a|b|c", "F|Gew||4|-9|NA"},
                        {"A|Sp1||1|2|", "K|Notiz||x|x|x", "A|Sp2||NA|r|30"}, CoverCodeKind::Percent, artDb)
    {
    }
};

// Has to be called before provideData, which opens the dialog and uses its answer within the same
// call. With accept false the dialog ends as cancelled.
void answerChoice(ScriptedSeam &seam, bool accept, std::function<void(lomChoice &)> act)
{
    seam.answerDialog(answerChoiceDialog(accept, std::move(act)));
}

}   // namespace

TEST(ProvideData, NothingAskedEmptiesTheEngineQuietly)
{
    ScriptedSeam seam;
    ProvideTable t;
    // Gives matrix1 a row beforehand; in an engine that was empty from the start the count of 0
    // below would prove nothing.
    t.doc.math().addRow({"1"}, 0, "old", 1, 0);
    CalcRequest request;
    EXPECT_TRUE(provideData(t.doc, request));
    EXPECT_EQ(t.doc.math().matrix1.rowCount(), 0);
    EXPECT_EQ(seam.busyCount, 0);
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST(ProvideData, NumericRolesSkipTextRowsAndReportThemOnce)
{
    ScriptedSeam seam;
    ProvideTable t;
    // Position i in the marks stands for row i, and rows past the end of the string stay unmarked.
    // Set 1 names rows 0 to 2, of which row 2 is the 'T' row that gets reported.
    t.doc.setRoleMarks("1110", 1);
    t.doc.setRoleMarks("01", 2);
    t.doc.setRoleMarks("001", 16);
    CalcRequest request;
    request.roleBits = RoleData | RoleVars | RoleStrat;
    EXPECT_TRUE(provideData(t.doc, request));

    const lomMath &m = t.doc.math();
    ASSERT_EQ(m.matrix1.rowCount(), 2);
    EXPECT_EQ(m.matrix1.rowTags, QList<int>({0, 1}));
    EXPECT_EQ(m.matrix1.rowNames, QStringList({"pH", "N"}));
    EXPECT_EQ(m.matrix1.value(0, 0), 5.5);
    EXPECT_TRUE(isMissing(m.matrix1.value(0, 2)));   // "x" is no number
    // Row 1 is marked in two sets and lands in both matrices, each time with its document row
    // number as tag.
    EXPECT_EQ(m.matrix3.rowTags, QList<int>({1}));
    // Text roles keep their texts, also of 'T' rows.
    ASSERT_EQ(m.frame2.rowCount(), 1);
    EXPECT_EQ(m.frame2.value(0, 1), "b");
    // The count is of rows, not cells: the "x" in row 'pH' is only a missing value, and the 'T'
    // row in the text role is not counted.
    EXPECT_EQ(seam.shownTexts(), QStringList({"1 nicht-numerische Zeile(n) ignoriert."}));
    EXPECT_GE(seam.busyCount, 1);
    EXPECT_EQ(seam.busyDepth, 0);
}

TEST(ProvideData, TextsSharedByManyCellsReadAsEachCellAlone)
{
    // Equal texts across cells and rows are read once; every cell must still get the number
    // of its own text, what is no number missing, a written number as its text reads.
    ScriptedSeam seam;
    AnalysisTable t({"F|a||1,5| 3|abc||-0|2.50|7", "F|b||7|-0|abc|1,5|2.5| 3|1e2",
                     "I|c||-0|-0|7|7|x|1e2|0.1"},
                    {"A|Sp1||1|2|3|4|5|6|7"}, CoverCodeKind::Percent);
    // Two cells are overwritten by numbers: the "x" in row 2 and the "1,5" in row 1. "1,5" still
    // stands in row 0, so the changed cell must not take over the reading of its former text.
    t.doc.setCellNumber({KopfDataArea, 2, 4}, 0.1);
    t.doc.setCellNumber({KopfDataArea, 1, 3}, -2.5);
    t.doc.setRoleMarks("111", 1);
    CalcRequest request;
    request.roleBits = RoleData;
    ASSERT_TRUE(provideData(t.doc, request));

    const lomMatrix &m = t.doc.math().matrix1;
    ASSERT_EQ(m.rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 7; ++c) {
            SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(r).arg(c).toStdString());
            const QString text = t.doc.getCellText({KopfDataArea, r, c});
            const double expected = lomMath::cellNumber(text);
            const double read = m.value(r, c);
            if (isMissing(expected)) {
                EXPECT_TRUE(isMissing(read));
            } else {
                EXPECT_EQ(read, expected);
                // Equality takes -0 and 0 as the same number, so the sign is compared separately.
                EXPECT_EQ(std::signbit(read), std::signbit(expected));
            }
        }
    }
    // The texts and numbers the cases hinge on, by value.
    EXPECT_TRUE(isMissing(m.value(0, 0)));   // "1,5"
    EXPECT_EQ(m.value(0, 1), 3.0);           // " 3"
    EXPECT_TRUE(isMissing(m.value(0, 3)));   // empty
    EXPECT_TRUE(std::signbit(m.value(1, 1)));
    EXPECT_EQ(m.value(1, 3), -2.5);
    EXPECT_EQ(m.value(2, 4), 0.1);
    EXPECT_EQ(m.value(2, 6), 0.1);
}

// Header row 3 holds 4, -9 and NA. The signed root takes the root of the magnitude and puts the
// sign back, so -9 gives -3, while NA stays missing.
TEST(ProvideData, WeightRowTakesTheModeOfTheRequest)
{
    ScriptedSeam seam;
    ProvideTable t;
    t.doc.setRoleMarks("0001", 64);
    CalcRequest request;
    request.roleBits = RoleWeight;
    request.weightMode = WeightsSignedRoot;
    ASSERT_TRUE(provideData(t.doc, request));
    ASSERT_EQ(t.doc.math().valueList.size(), 3);
    EXPECT_DOUBLE_EQ(t.doc.math().valueList.at(0), 2);
    EXPECT_DOUBLE_EQ(t.doc.math().valueList.at(1), -3);
    EXPECT_TRUE(isMissing(t.doc.math().valueList.at(2)));
}

TEST(ProvideData, SpeciesCoverOfTypeARowsThroughTheCoverTransformation)
{
    struct Case {
        const char *what;
        quint32 options;
        int method;
        QList<double> sp2;
        QStringList shown;
    };
    const QList<Case> cases{
        {"NA as trace", OptionMissingCoverAsLow, 0, {0.01, 0, 30}, {}},
        // "NA" without the option and the code "r" are no percent entries: 0 and counted.
        // clang-format off
        {"NA invalid", 0, 0, {0, 0, 30},
         {"2 mal eine ungültige Deckung angetroffen.\nIst der Deckungscode richtig eingestellt?"}},
        // clang-format on
        {"presence", OptionMissingCoverAsLow, 1, {1, 0, 1}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeam seam;
        ProvideTable t;
        // Cases without a message need the code "r" gone, as it is no percent entry whatever
        // becomes of NA. The emptied cell then counts as cover 0 and raises no complaint.
        if (c.shown.isEmpty())
            t.doc.setCellText({4, 2, 1}, "");
        CalcRequest request;
        request.roleBits = RoleSpeciesCover;
        request.optionBits = c.options;
        request.coverMethod = c.method;
        ASSERT_TRUE(provideData(t.doc, request));
        lomMatrix m;
        t.doc.math().matrix2.toMatrix(m);
        // The comment row never takes part; an empty species role set admits every 'A' row.
        EXPECT_EQ(m.rowTags, QList<int>({0, 2}));
        EXPECT_EQ(m.rowNames, QStringList({"Sp1", "Sp2"}));
        EXPECT_EQ(m.colTags, QList<int>({0, 1, 2}));
        EXPECT_EQ(m.rows.at(1), c.sp2);
        EXPECT_EQ(seam.shownTexts(), c.shown);
    }
}

TEST(ProvideData, SpeciesRoleSetChoosesTheRows)
{
    ScriptedSeam seam;
    ProvideTable t;
    t.doc.setRoleMarks("001", 4);
    CalcRequest request;
    request.roleBits = RoleSpeciesCover;
    request.optionBits = OptionMissingCoverAsLow;
    t.doc.setCellText({4, 2, 1}, "");
    ASSERT_TRUE(provideData(t.doc, request));
    EXPECT_EQ(t.doc.math().matrix2.rowTags(), QList<int>({2}));
}

TEST(ProvideData, DialogAnswersReplaceTheRolesAndKeepTheSpeciesCover)
{
    ScriptedSeam seam;
    ProvideTable t;
    t.settings.dialogTexts.insert("dlgLomProvideTit", "Daten");
    t.settings.dialogTexts.insert("dlgLomProvideData", ";$---List;Daten;<multi>");
    t.settings.dialogTexts.insert("dlgLomProvideStrat", ";$---List;Strata;<multi>");
    t.doc.setCellText({4, 2, 0}, "");
    t.doc.setCellText({4, 2, 1}, "");
    answerChoice(seam, true, [](lomChoice &c) {
        auto *data = entryWidget<QListWidget>(c, ListKind);
        data->item(0)->setSelected(true);
        data->item(1)->setSelected(true);
        // The second list belongs to the strata; its item 2 is the 'T' row, which goes to frame2
        // as text.
        entryWidget<QListWidget>(c, ListKind, 1)->item(2)->setSelected(true);
    });
    CalcRequest request;
    request.roleBits = RoleAskFirst | RoleData | RoleStrat | RoleSpeciesCover;
    ASSERT_TRUE(provideData(t.doc, request));
    // The ask bit is cleared once the dialog was answered, so the request now describes what was
    // collected. Species cover has no list in the dialog and keeps its bit.
    EXPECT_EQ(request.roleBits, quint32(RoleData | RoleStrat | RoleSpeciesCover));
    EXPECT_EQ(t.doc.math().matrix1.rowTags, QList<int>({0, 1}));
    EXPECT_EQ(t.doc.math().frame2.rowTags, QList<int>({2}));
    EXPECT_EQ(t.doc.math().matrix2.rowCount(), 2);

    // Cancelling must also empty the engine, which still holds the rows of the first run, or a
    // later calculation would work on stale data.
    answerChoice(seam, false, [](lomChoice &) {});
    request.roleBits = RoleAskFirst | RoleData | RoleSpeciesCover;
    EXPECT_FALSE(provideData(t.doc, request));
    EXPECT_EQ(request.roleBits, 0u);
    EXPECT_EQ(t.doc.math().matrix1.rowCount() + t.doc.math().matrix2.rowCount(), 0);
}

// The key of a role's dialog text ends in the role's name. Only the title is present here, so the
// lookup for Treat fails and the message names the missing key.
TEST(ProvideData, MissingDialogTextStopsTheCommand)
{
    ScriptedSeam seam;
    ProvideTable t;
    t.settings.dialogTexts.insert("dlgLomProvideTit", "Daten");
    CalcRequest request;
    request.roleBits = RoleAskFirst | RoleTreat;
    EXPECT_FALSE(provideData(t.doc, request));
    ASSERT_EQ(seam.shown.size(), 1);
    EXPECT_EQ(seam.shown.first().text, "Unbekannter Dialog: dlgLomProvideTreat");
}

// "101" picks fields by position, L and F, so the "x" under T plays no part. 'Sp1' has no entry
// but keeps its row, so the matrix rows still match the species rows.
TEST(ProvideData, IndicatorValuesOfTheChosenFields)
{
    ScriptedSeam seam;
    lomArtDbModel db;
    const int z = lomArtDbModel::traitIndex('Z');
    db.traitHeaders[z] = QStringList{"L", "T", "F"};
    db.traitRows[z] = {QStringList{"Sp2", "7", "x", "5"}};
    db.traitKeys[z] = QStringList{"Sp2"};
    // db is declared before the table that takes its address, so it is destroyed after it.
    ProvideTable t(&db);
    CalcRequest request;
    request.roleBits = RoleIndicatorValues;
    request.selectionText = "101";
    ASSERT_TRUE(provideData(t.doc, request));
    const lomMatrix &m = t.doc.math().matrix1;
    EXPECT_EQ(m.colNames, QStringList({"L", "F"}));
    ASSERT_EQ(m.rowTags, QList<int>({0, 2}));
    EXPECT_TRUE(isMissing(m.value(0, 0)));   // a species without an entry
    EXPECT_EQ(m.rows.at(1), QList<double>({7, 5}));
    EXPECT_TRUE(seam.shown.isEmpty());
}
