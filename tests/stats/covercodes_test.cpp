// Cover codes: class tables, code and percentage conversions, number reading.
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "covercodes.h"
#include "sharedconstants_statistics.h"

namespace {

// Checks the conversions between cover percentages, class codes and class numbers, the reading of
// plain numbers, and the decision whether a species cell holds a cover. The first test walks the
// table of scales and takes its expected values from the shared lists. The next two run literal
// rows that state both result and success flag. The number test uses the toolkit's own conversion
// as its reference, compared bit for bit. The last one pins down which texts count as absence.
struct Scale {
    int kind;
    // The lists are held by reference, so building the table copies no elements; they are read
    // only once a test runs.
    const QStringList &codes;
    const QList<double> &means;
    const QList<double> &bounds;
    // The class count is written out by hand, so a class added to or dropped from a shared list
    // fails the size checks.
    int size;
};

const Scale Scales[] = {
    {CoverCodeKind::BrBl, SharedConstants::CodesBrBl, SharedConstants::MeansBrBl,
     SharedConstants::BoundsBrBl, 7},
    {CoverCodeKind::BrBlExt, SharedConstants::CodesBrBlExt, SharedConstants::MeansBrBlExt,
     SharedConstants::BoundsBrBlExt, 9},
    {CoverCodeKind::Log1234, SharedConstants::CodesLog1234, SharedConstants::MeansLog1234,
     SharedConstants::BoundsLog1234, 4},
};

// Compares the stored bits, so 0.0 and -0.0 differ and a deviation in the last binary digit shows
// up, which == or a tolerance would let pass in the first or second case.
bool sameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}   // namespace

TEST(CoverCodes, EveryClassMeanAndBoundMapsBackToItsOwnCode)
{
    for (const Scale &s : Scales) {
        // These must be ASSERT and not EXPECT: the loop below indexes all three lists up to size,
        // and a short list would be read past its end.
        ASSERT_EQ(s.codes.size(), s.size);
        ASSERT_EQ(s.means.size(), s.size);
        ASSERT_EQ(s.bounds.size(), s.size);
        for (int i = 0; i < s.size; ++i) {
            SCOPED_TRACE(s.codes[i].toStdString());
            EXPECT_EQ(percentToCoverCode(s.means[i], s.kind), s.codes[i]);
            // A bound is the inclusive lower limit of its class: in BrBlExt 15 already gives 2b,
            // while 14.99 still gives 2a.
            EXPECT_EQ(percentToCoverCode(s.bounds[i], s.kind), s.codes[i]);
            bool ok = false;
            // Codes are looked up without regard to case, so 2A must give the mean of 2a.
            EXPECT_EQ(coverCodeToPercent(s.codes[i].toUpper(), s.kind, false, &ok), s.means[i]);
            EXPECT_TRUE(ok);
            // Class numbers start at 1, which leaves 0 for empty and invalid codes.
            EXPECT_EQ(coverCodeToOrdinal(s.codes[i], s.kind, false, &ok), i + 1);
            EXPECT_TRUE(ok);
        }
    }
}

// Rows sit in pairs around the limits: 0.09 gives r and 0.1 gives +, 0.00005 gives no code and
// 0.0001 gives r. Values above 100 stay in the top class. NaN gives the empty text, as do zero and
// negative numbers in the numeric kinds.
TEST(CoverCodes, PercentToCode)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double percent;
        // A plain int lets the rows pass kinds such as 42 and -1, which must fall back to writing
        // the number, as Text does.
        int kind;
        const char *code;
    } cases[] = {
        {0.1, CoverCodeKind::BrBl, "+"},
        {0.09, CoverCodeKind::BrBl, "r"},
        {1e-11, CoverCodeKind::BrBl, ""},
        {0.00005, CoverCodeKind::BrBl, ""},
        {0.0001, CoverCodeKind::BrBl, "r"},
        {0.5, CoverCodeKind::BrBl, "+"},
        {5, CoverCodeKind::BrBl, "2"},
        {100, CoverCodeKind::BrBl, "5"},
        {250, CoverCodeKind::BrBl, "5"},
        {nan, CoverCodeKind::BrBl, ""},
        {15, CoverCodeKind::BrBlExt, "2b"},
        {14.99, CoverCodeKind::BrBlExt, "2a"},
        {2, CoverCodeKind::BrBlExt, "2m"},
        {10, CoverCodeKind::Log1234, "4"},
        {9.99, CoverCodeKind::Log1234, "3"},
        {12.5, CoverCodeKind::Percent, "12.5"},
        {0, CoverCodeKind::Percent, ""},
        {-3, CoverCodeKind::Num, ""},
        {7.25, CoverCodeKind::Text, "7.25"},
        {7.25, 42, "7.25"},
        {7.25, -1, "7.25"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << " kind " << c.kind);
        EXPECT_EQ(percentToCoverCode(c.percent, c.kind), QString::fromUtf8(c.code));
    }
}

// Each row feeds one code to both conversions, which must agree on ok. Numeric kinds have no
// classes, so their ordinal is the square root: 16 gives 4, and -4 gives NaN although it was read
// successfully.
TEST(CoverCodes, CodeToPercentAndOrdinal)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char *code;
        int kind;
        bool naAllowed;
        double percent;
        double ordinal;
        // The flag is needed besides the value, because an empty code and an invalid one both give
        // 0 and only the latter clears ok.
        bool ok;
    } cases[] = {
        {"2M", CoverCodeKind::BrBlExt, false, 3.2, 4, true},
        {"2b", CoverCodeKind::BrBlExt, false, 19.4, 6, true},
        {"R", CoverCodeKind::BrBl, false, 0.025, 1, true},
        {"NA", CoverCodeKind::BrBl, true, 0.01, 0.01, true},
        {"NA", CoverCodeKind::BrBl, false, 0, 0, false},
        {"na", CoverCodeKind::BrBl, true, 0, 0, false},   // only "NA" is the missing text
        {"NA", CoverCodeKind::Percent, true, 0.01, 0.01, true},
        {"NA", CoverCodeKind::Percent, false, 0, 0, false},
        {"", CoverCodeKind::BrBl, false, 0, 0, true},
        {" 2", CoverCodeKind::BrBl, false, 0, 0, false},   // no trimming here
        {"2a", CoverCodeKind::BrBl, false, 0, 0, false},
        {"2m ", CoverCodeKind::BrBlExt, false, 0, 0, false},
        {"5", CoverCodeKind::Log1234, false, 0, 0, false},
        {"3", CoverCodeKind::Log1234, false, 3.16, 3, true},
        {"16", CoverCodeKind::Percent, false, 16, 4, true},
        {"12.5", CoverCodeKind::Percent, false, 12.5, std::sqrt(12.5), true},
        {"abc", CoverCodeKind::Num, false, 0, 0, false},
        {"abc", CoverCodeKind::Percent, false, 0, 0, false},
        {"-4", CoverCodeKind::Num, false, -4, nan, true},
        {"9", CoverCodeKind::Text, false, 9, 3, true},
        {"9", 17, false, 9, 3, true},
        {"inf", CoverCodeKind::Percent, false, 0, 0, false},   // not a cover
        {"nan", CoverCodeKind::Num, false, 0, 0, false},
        {"1e400", CoverCodeKind::Percent, false, 0, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.code << "] kind " << c.kind);
        const QString code = QString::fromUtf8(c.code);
        // Starting from the opposite of the expected flag makes a call that never writes ok fail
        // the check.
        bool ok = !c.ok;
        const double percent = coverCodeToPercent(code, c.kind, c.naAllowed, &ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_DOUBLE_EQ(percent, c.percent);
        ok = !c.ok;
        const double ordinal = coverCodeToOrdinal(code, c.kind, c.naAllowed, &ok);
        EXPECT_EQ(ok, c.ok);
        // NaN compares unequal even to itself, so it needs its own branch.
        if (std::isnan(c.ordinal)) {
            EXPECT_TRUE(std::isnan(ordinal));
        } else {
            EXPECT_DOUBLE_EQ(ordinal, c.ordinal);
        }
    }
}

// Numbers are read by a shortcut for plain decimals; it must give bit for bit what the
// toolkit's C-locale conversion gives, and take nothing the toolkit refuses.
TEST(CoverCodes, NumbersReadExactlyAsTheToolkitReadsThem)
{
    // Several texts probe rounding: 9007199254740993 is 2^53 + 1, which no double can hold, and
    // 1e22 is the last power of ten that a double holds exactly.
    const char *texts[] = {
        "0", "12.5", "007", "+5", "-0", "-12.75", "0.1", "0.3", "2.675", "1e3", "1E-3",
        "2.5e+2", "123456.789e-10", "1e22", "1e23", "1e-22", "1e-23", "9007199254740992",
        "9007199254740993", "123456789012345678", "3.14159265358979323846",
        "0.000000000000000000000000001", "1.7976931348623157e308", "4.9e-324", "1.", ".5",
        "1,5", " 7", "7 ", "\t7", "1e", "e3", "1e+", "+", "-", "", "1.2.3", "0x10", "1_000",
        "--1", "+-1", "1e0001", "5e-0", "12a", "١٢"};
    for (const char *t : texts) {
        SCOPED_TRACE(t);
        const QString text = QString::fromUtf8(t);
        bool expectedOk = false;
        double expected = text.toDouble(&expectedOk);
        // The toolkit's verdict is narrowed here, as it also accepts texts for infinity and NaN,
        // which are no covers.
        expectedOk = expectedOk && std::isfinite(expected) && !text.isEmpty();
        bool ok = false;
        const double value = coverCodeToPercent(text, CoverCodeKind::Percent, false, &ok);
        // The empty text is the one deliberate difference: the toolkit reads no number from it,
        // while the conversion reports success.
        EXPECT_EQ(ok, expectedOk || text.isEmpty());
        // A 0 in any notation ("-0" too) is an absent species and reads as 0.
        if (expectedOk) {
            EXPECT_TRUE(sameDouble(value, expected == 0 ? 0.0 : expected)) << value << " vs " << expected;
        }
    }
}

// A species cell holds a cover unless it is empty, blanks or a 0 in any notation that reads
// as a number: the forms R, spreadsheets and hand entry write for an absent species.
TEST(CoverCodes, AZeroInAnyNotationIsNoCover)
{
    const struct {
        const char *cell;
        bool holds;
    } cases[] = {
        // clang-format off
        {"", false}, {"   ", false}, {"0", false}, {"0.0", false}, {" 0 ", false}, {"-0", false},
        {"+0.00", false}, {"00", false}, {".0", false}, {"0.", false}, {"0e5", false}, {"0E-2", false},
        {"0.01", true}, {"10", true}, {"00.5", true}, {"0x", true}, {"0,0", true}, {"0 0", true},
        {"\t0", true}, {"0e", true}, {"e0", true}, {".", true}, {"+", true}, {"r", true}, {"NA", true},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell);
        const QString cell = QString::fromUtf8(c.cell);
        EXPECT_EQ(holdsCover(cell), c.holds);
        // The forms read as 0 by the toolkit are exactly those taken for absence.
        bool number = false;
        const double value = cell.trimmed().toDouble(&number);
        // The check runs one way only, since trimmed() also strips the tab of "\t0", which
        // holdsCover counts as a cover. Blank cells are left out because they contain no number to
        // read.
        if (!c.holds && !cell.trimmed().isEmpty()) {
            EXPECT_TRUE(number && value == 0);
        }
    }
}
