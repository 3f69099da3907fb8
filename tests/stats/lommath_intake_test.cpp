// Engine intake: rows by target into matrices, text tables and the weight list.
#include <gtest/gtest.h>

#include <cmath>

#include "lommath.h"

namespace {

// Builds the text cells of one row, decoding each literal as UTF-8.
QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *s : items)
        list.append(QString::fromUtf8(s));
    return list;
}

}   // namespace

TEST(LomMathIntake, TextsBecomeNumbersOrMissing)
{
    lomMath engine;
    // A decimal comma makes a text missing, while blanks around a number are accepted. The words
    // nan and inf count as missing too, so no cell gets a value that is not finite.
    engine.addRow(texts({"1.5", "NA", "", "2e3", "1,5", " 7 ", "nan", "inf", "abc"}), 12,
                  QStringLiteral("pH"), 1, 0);
    const lomMatrix &m = engine.matrix1;
    ASSERT_EQ(m.rowCount(), 1);
    ASSERT_EQ(m.colCount(), 9);
    const QList<double> expected{1.5, MissingValue, MissingValue, 2000, MissingValue, 7,
                                 MissingValue, MissingValue, MissingValue};
    for (int j = 0; j < 9; ++j) {
        SCOPED_TRACE(j);
        // Missing cells are tested through isMissing and the others by value, so a failure tells
        // whether the text was rejected or misread.
        if (isMissing(expected.at(j)))
            EXPECT_TRUE(isMissing(m.value(0, j)));
        else
            EXPECT_EQ(m.value(0, j), expected.at(j));
    }
    // The first row put into an empty matrix numbers the column tags from 0, one for each cell.
    EXPECT_EQ(m.colTags, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(m.rowTags, QList<int>{12});
    EXPECT_EQ(m.rowName(0), QStringLiteral("pH"));
}

TEST(LomMathIntake, CellNumbersReadAsTheToolkitReadsThem)
{
    // Plain decimals take a short road; every text must still read as QString::toDouble
    // reads it, to the last bit, and what is no finite number is missing.
    // clang-format off
    const char *const cases[] = {
        "0", "-0", "+5", "7", "0.1", "0.3", "2.675", "1234.5678", "-98765.4321", "1e22", "1e23", "1e-5",
        "4.35e-3", "1E+3", "9007199254740993", "123456789012345678901234567890", "0.000000000000000000000001",
        "00000000000000000000012.5", "1e308", "1e309", "-1e400", "4.9e-324", "5.", ".5", "-.5", " 12.5", "12.5 ", "\t3", "1,5", "1.2.3", "1e",
        "1e+", "e5", "+", "-", ".", "", "NA", "nan", "-inf", "Infinity", "0x10", "12abc", "1 000", "\u00bd",
    };
    // clang-format on
    for (const char *raw : cases) {
        const QString text = QString::fromUtf8(raw);
        SCOPED_TRACE(raw);
        bool ok = false;
        // The expected value is computed by Qt at run time and not written down, so the test
        // compares two readers of the same text.
        const double expected = text.toDouble(&ok);
        const double read = lomMath::cellNumber(text);
        // Two checks are needed: a text may fail to parse, such as 12abc, or parse to something
        // that is not finite, such as nan.
        if (!ok || !std::isfinite(expected)) {
            EXPECT_TRUE(isMissing(read));
        } else {
            EXPECT_EQ(read, expected);
            // Negative zero compares equal to zero, so only the sign bit shows whether "-0" kept
            // its sign.
            EXPECT_EQ(std::signbit(read), std::signbit(expected));
        }
    }
}

TEST(LomMathIntake, TargetsFillTheirOwnContainers)
{
    lomMath engine;
    const QStringList row = texts({"1", "2"});
    // Each row is named after its target, so the name shows where it landed. Targets are compared
    // as whole values and not as bit sets: 3 does not fill both matrix1 and matrix3, and 0 and 128
    // fill nothing.
    for (int target : {1, 2, 4, 8, 16, 32, 3, 0, 128})
        engine.addRow(row, target, QString::number(target), target, 0);
    EXPECT_EQ(engine.matrix1.rowName(0), QStringLiteral("1"));
    // The numbering is crossed: target 4 fills matrix2 and target 2 fills matrix3.
    EXPECT_EQ(engine.matrix2.rowName(0), QStringLiteral("4"));
    EXPECT_EQ(engine.matrix3.rowName(0), QStringLiteral("2"));
    EXPECT_EQ(engine.frame1.rowName(0), QStringLiteral("8"));
    EXPECT_EQ(engine.frame2.rowName(0), QStringLiteral("16"));
    EXPECT_EQ(engine.frame3.rowName(0), QStringLiteral("32"));
    for (const lomMatrix *m : {&engine.matrix1, &engine.matrix3})
        EXPECT_EQ(m->rowCount(), 1);
    EXPECT_EQ(engine.matrix2.rowCount(), 1);
    // For matrix2 the tags come from a call and not from a public list, so it is checked apart
    // from the two matrices in the loop above.
    EXPECT_EQ(engine.matrix2.colTags(), (QList<int>{0, 1}));
    for (const lomDataframe *f : {&engine.frame1, &engine.frame2, &engine.frame3}) {
        EXPECT_EQ(f->rowCount(), 1);
        // Text tables get -1 as column tags, where the matrices number theirs from 0.
        EXPECT_EQ(f->colTags, (QList<int>{-1, -1}));
        EXPECT_EQ(f->value(0, 1), QStringLiteral("2"));
    }
    // None of the nine targets leads to matrix4, frame4 or the weight list.
    EXPECT_EQ(engine.matrix4.rowCount(), 0);
    EXPECT_EQ(engine.frame4.rowCount(), 0);
    EXPECT_TRUE(engine.valueList.isEmpty());
}

TEST(LomMathIntake, WiderSecondRowWidensTheMatrix)
{
    lomMath engine;
    engine.addRow(texts({"1", "2", "3", "4"}), 0, QString(), 1, 0);
    // Only the first row numbers the columns. The fifth column, added by the wider second row,
    // gets tag -1 and not 4, and the first row reads as missing there.
    engine.addRow(texts({"1", "2", "3", "4", "5"}), 1, QString(), 1, 0);
    EXPECT_EQ(engine.matrix1.colTags, (QList<int>{0, 1, 2, 3, -1}));
    EXPECT_TRUE(isMissing(engine.matrix1.value(0, 4)));
    EXPECT_EQ(engine.matrix1.value(1, 4), 5.0);
}

TEST(LomMathIntake, WeightRowIsReplacedAndOptionTwoTakesSignedRoots)
{
    lomMath engine;
    // Target 64 is the weight list. Option 2 takes the root of the size and puts the sign back: 4
    // gives 2, -9 gives -3 and 0 stays 0.
    engine.addRow(texts({"4", "-9", "0"}), 3, QStringLiteral("w"), 64, 2);
    EXPECT_EQ(engine.valueList, (QList<double>{2, -3, 0}));

    // A missing weight stays missing instead of becoming a huge negative weight.
    engine.addRow(texts({"16", "NA", "x"}), 3, QStringLiteral("w"), 64, 2);
    // The size is still three, not six, because a new weight row replaces the one before.
    ASSERT_EQ(engine.valueList.size(), 3);
    EXPECT_EQ(engine.valueList.at(0), 4.0);
    EXPECT_TRUE(isMissing(engine.valueList.at(1)));
    EXPECT_TRUE(isMissing(engine.valueList.at(2)));

    // These options store the weights as they are, so -9 stays -9.
    for (int option : {0, 3, 4}) {
        engine.addRow(texts({"4", "-9"}), 0, QString(), 64, option);
        EXPECT_EQ(engine.valueList, (QList<double>{4, -9})) << option;
    }
}

TEST(LomMathIntake, ValueRowsGoToMatricesOnly)
{
    lomMath engine;
    // Rows of ready numbers leave the column tags at -1, unlike text rows, which number them.
    engine.addValueRow({1, 2, 3}, 5, QStringLiteral("Carex"), 4);
    EXPECT_EQ(engine.matrix2.rowCount(), 1);
    EXPECT_EQ(engine.matrix2.colTags(), (QList<int>{-1, -1, -1}));
    // Targets of text tables and of the weight list are ignored for number rows, and so are 0 and
    // 3, which name no single matrix.
    for (int target : {8, 16, 32, 64, 0, 3}) {
        engine.addValueRow({1, 2}, 0, QString(), target);
        EXPECT_EQ(engine.frame1.rowCount() + engine.frame2.rowCount() + engine.frame3.rowCount(), 0);
        EXPECT_TRUE(engine.valueList.isEmpty());
        EXPECT_EQ(engine.matrix1.rowCount() + engine.matrix3.rowCount(), 0);
    }
    // The ignored rows left matrix1 and matrix3 empty, so these values must land in row 0.
    engine.addValueRow({7}, 1, QString(), 1);
    engine.addValueRow({8}, 2, QString(), 2);
    EXPECT_EQ(engine.matrix1.value(0, 0), 7.0);
    EXPECT_EQ(engine.matrix3.value(0, 0), 8.0);
}

TEST(LomMathIntake, ClearDataEmptiesEverything)
{
    lomMath engine;
    for (int target : {1, 2, 4, 8, 16, 32, 64})
        engine.addRow(texts({"1", "2"}), 0, QStringLiteral("n"), target, 0);
    // No intake target reaches matrix4 and frame4, so they are filled directly to give clearData
    // something to empty.
    engine.matrix4.fill(2, 2, 1.0);
    engine.frame4.fill(1, 3, QStringLiteral("x"));
    engine.matrix1.rowTitle = QStringLiteral("t");
    engine.resultLines.append(QStringLiteral("line"));
    engine.clearData();
    for (const lomMatrix *m : {&engine.matrix1, &engine.matrix3, &engine.matrix4}) {
        EXPECT_EQ(m->rowCount(), 0);
        EXPECT_EQ(m->colCount(), 0);
        EXPECT_TRUE(m->rowTitle.isEmpty());
    }
    EXPECT_EQ(engine.matrix2.rowCount(), 0);
    EXPECT_EQ(engine.matrix2.colCount(), 0);
    // The storage must be given back as well; a row count of 0 alone would not show that.
    EXPECT_EQ(engine.matrix2.reservedBytes(), 0u);
    for (const lomDataframe *f : {&engine.frame1, &engine.frame2, &engine.frame3, &engine.frame4}) {
        EXPECT_EQ(f->rowCount(), 0);
        EXPECT_EQ(f->colCount(), 0);
    }
    EXPECT_TRUE(engine.valueList.isEmpty());
    EXPECT_TRUE(engine.resultLines.isEmpty());

    // The next first row sets the relevé tags afresh.
    engine.addRow(texts({"5", "6", "7"}), 0, QString(), 1, 0);
    EXPECT_EQ(engine.matrix1.colTags, (QList<int>{0, 1, 2}));
}
