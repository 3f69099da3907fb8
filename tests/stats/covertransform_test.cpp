// The cover transformation and the normal form of typed cover entries.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "covercodes.h"
#include "covertransform.h"
#include "sharedconstants_statistics.h"

namespace {

// Checks how a typed cover entry becomes a text and a value, and how it is brought to its normal
// form. An entry is trimmed of blanks, read by its input kind, changed by the method and written
// in the output kind. The first test states results as literal rows, while the second recomputes
// them from the shared class means for the scales and a range of methods. The last covers
// normalizeCoverCode, which takes a kind but no method. Throughout, the ok flag is checked apart
// from the result, since an invalid entry can still yield a nonzero value.
constexpr int BrBl = CoverCodeKind::BrBl;
constexpr int BrBlExt = CoverCodeKind::BrBlExt;
constexpr int Percent = CoverCodeKind::Percent;
constexpr int Log1234 = CoverCodeKind::Log1234;
constexpr int Num = CoverCodeKind::Num;
constexpr int Text = CoverCodeKind::Text;

// All three parameters are plain ints, so swapped arguments still compile; the order is method,
// input kind, output kind.
CoverTransform makeTransform(int method, int inputKind, int outputKind)
{
    CoverTransform t;
    t.method = method;
    t.inputKind = inputKind;
    t.outputKind = outputKind;
    return t;
}

// The tolerance is absolute below 1 and relative above it: 1e-12 for an expected 0.01, but
// 6.12e-11 for 61.2.
void expectSameValue(double actual, double expected)
{
    // NaN and infinity have to be sorted out before the tolerance check: NaN equals nothing, and
    // the difference of two equal infinities is NaN. The exact comparison also tells -inf from
    // +inf.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << actual;
    else if (std::isinf(expected))
        EXPECT_EQ(actual, expected);
    else
        EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected)));
}

}   // namespace

// Value and text can part ways. With method 0, Percent 12 written as BrBl keeps the value 12 but
// gets the text 2, and Log1234 class 4 has the mean 31.6, which BrBlExt writes as 3. Method 1
// gives 1 for any entry present, so even words count, and with Text as output kind they are kept.
TEST(CoverTransform, ReadsTransformsAndWritesEntries)
{
    // Expected where an invalid entry is read as 0 and method 7 takes its logarithm; a typed 0 is
    // absence instead and gives 0.
    const double minusInf = -std::numeric_limits<double>::infinity();
    const struct {
        int method, inputKind, outputKind;
        const char *entry;
        // With naAllowed, "na" in either case is written as NA, yet in BrBl only the exact "NA"
        // also reads as 0.01, whose logarithm gives -2. Without makeText the text stays empty and
        // the value is still worked out.
        bool naAllowed, makeText;
        const char *text;
        double value;
        // A false ok does not imply the value 0: under method 8 an invalid x is read as 0, giving
        // 2.5 * log10(0 + 10) = 2.5 and the text 1. Callers must look at the flag.
        bool ok;
    } cases[] = {
        {0, BrBlExt, BrBlExt, "2A ", false, true, "2a", 8.7, true},
        {0, BrBlExt, BrBlExt, "x", false, true, "", 0, false},
        {0, BrBl, BrBl, "  ", false, true, "", 0, true},
        {0, BrBl, BrBl, "\t2", false, true, "", 0, false},   // only blanks are trimmed
        {1, Text, Text, "  Moos da ", false, true, "Moos da", 1, true},
        {1, Text, BrBl, "x", false, true, "1", 1, true},
        {3, Text, Text, "abc", false, false, "", 1, true},
        {2, Text, Text, "abc", false, false, "", 0, false},   // the ordinal reads a number
        {8, Percent, Percent, "90", false, true, "5", 5, true},
        {3, Percent, Percent, "16", false, true, "4", 4, true},
        {7, Percent, Percent, "100", false, true, "2", 2, true},
        // A 0 in any notation is an absent species: the empty text and 0 under every
        // method and kind, as for an empty cell (the logarithm of a 0 would be -inf).
        {7, Percent, Percent, "0", false, true, "", 0, true},
        {8, Percent, Percent, "0.0", false, true, "", 0, true},
        {0, BrBl, BrBl, "0", false, true, "", 0, true},
        {2, Log1234, Log1234, " -0 ", false, true, "", 0, true},
        {1, Text, Text, "0", false, true, "", 0, true},
        {0, BrBlExt, Text, "0e3", false, true, "", 0, true},
        {8, Num, Num, ".0", false, true, "", 0, true},
        {0, Percent, Percent, "0.01", false, true, "0.01", 0.01, true},
        {0, Percent, Percent, "00.5", false, true, "0.5", 0.5, true},
        {0, Percent, Percent, "0,0", false, true, "", 0, false},
        {0, BrBl, BrBl, "0x", false, true, "", 0, false},
        {1, Text, Text, "0 0", false, true, "0 0", 1, true},
        {2, Percent, Percent, "16", false, true, "4", 4, true},
        {0, Percent, Percent, "abc", false, true, "", 0, false},
        {0, Percent, Percent, "inf", false, true, "", 0, false},
        {0, Percent, BrBl, " 12 ", false, true, "2", 12, true},
        {0, Num, Num, "abc", false, true, "", 0, true},   // words in numbers are 0
        {2, Num, Num, "abc", false, true, "", 0, false},
        {2, Num, Num, "81", false, true, "9", 9, true},
        {0, Num, Num, "-5", false, true, "", -5, true},
        {2, BrBlExt, Percent, "2m", false, true, "4", 4, true},
        {2, BrBlExt, BrBlExt, "2m", false, true, "2m", 4, true},   // 4 % happens to be 2m
        {1, BrBl, BrBl, "3", false, true, "1", 1, true},
        {0, BrBl, Percent, "3", false, true, "35.4", 35.4, true},
        {0, Log1234, BrBlExt, "4", false, true, "3", 31.6, true},
        {0, BrBl, Text, " 3 ", false, true, "3", 35.4, true},
        {0, BrBl, 9, "3", false, true, "3", 35.4, true},
        {5, BrBl, BrBl, "4", false, true, "4", 61.2, true},   // unknown method: unchanged
        {8, BrBl, BrBl, "x", false, true, "1", 2.5, false},   // invalid reads as 0
        {7, BrBl, BrBl, "x", false, false, "", minusInf, false},
        {0, BrBl, BrBl, "2", false, false, "", 11.2, true},
        {0, BrBl, BrBl, "na", true, true, "NA", 0, false},
        {0, Percent, Percent, "NA", true, true, "NA", 0.01, true},
        {0, Percent, Percent, "NA", false, true, "", 0, false},
        {7, BrBl, BrBl, "NA", true, false, "", -2, true},
        {2, BrBlExt, BrBlExt, "NA", true, true, "NA", 0.01, true},
        {0, Text, Text, "na", true, true, "NA", 1, true},
        {0, 9, 9, " 7 ", false, true, "7", 7, true},
        {0, 9, 9, "r", false, true, "r", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.entry << "] method " << c.method << " in "
                                        << c.inputKind << " out " << c.outputKind);
        // The flag starts out wrong, so a path that forgets to set it is caught.
        bool ok = !c.ok;
        const CoverValue v =
            transformCover(makeTransform(c.method, c.inputKind, c.outputKind),
                           QString::fromUtf8(c.entry), c.naAllowed, c.makeText, &ok);
        EXPECT_EQ(v.text, QString::fromUtf8(c.text));
        expectSameValue(v.value, c.value);
        EXPECT_EQ(ok, c.ok);
    }
}

// Coded entries take a shortcut through per-class values kept ready for each method;
// they must equal the transformation of the class mean (or the class number).
TEST(CoverTransform, CodedEntriesGiveTheTransformedClassValueForEveryMethod)
{
    const struct {
        int kind;
        const QStringList &codes;
        const QList<double> &means;
    } scales[] = {{BrBl, SharedConstants::CodesBrBl, SharedConstants::MeansBrBl},
                  {BrBlExt, SharedConstants::CodesBrBlExt, SharedConstants::MeansBrBlExt},
                  {Log1234, SharedConstants::CodesLog1234, SharedConstants::MeansLog1234}};
    // The list mixes methods that have a formula below with -1, 4, 9 and 100, which have none and
    // must leave the mean unchanged. Those also probe values below, between and above the known
    // methods, where a lookup by method number could go astray.
    const int methods[] = {-1, 0, 1, 2, 3, 4, 7, 8, 9, 100};
    for (const auto &s : scales) {
        for (int i = 0; i < s.codes.size(); ++i) {
            const double mean = s.means[i];
            for (int method : methods) {
                // The mean is the default result, so method 0 and the unknown ones need no case of
                // their own.
                double expected = mean;
                switch (method) {
                case 1: expected = 1; break;
                // The ordinal comes from the position in the code list and not from the mean: 2m,
                // fourth in BrBlExt, gives 4.
                case 2: expected = i + 1; break;
                case 3: expected = std::sqrt(mean); break;
                case 7: expected = std::log10(mean); break;
                case 8: expected = 2.5 * std::log10(mean + 10); break;
                default: break;
                }
                // Each code is tried as listed, in upper case and with blanks on both sides; all
                // three must reach the same class.
                for (const QString &entry :
                     {s.codes[i], s.codes[i].toUpper(), QStringLiteral(" ") + s.codes[i] + "  "}) {
                    SCOPED_TRACE(testing::Message() << "[" << entry.toStdString() << "] kind "
                                                    << s.kind << " method " << method);
                    bool ok = false;
                    const CoverValue v = transformCover(makeTransform(method, s.kind, s.kind),
                                                        entry, false, false, &ok);
                    EXPECT_TRUE(ok);
                    // Equality is exact here, without the tolerance of expectSameValue, so the
                    // values kept ready have to match these formulas to the last bit.
                    EXPECT_EQ(v.value, expected);
                }
            }
        }
        // Near misses are invalid: other scale's codes, a NUL after the code, three letters.
        for (const char *bad : {"2x", "2m2", "6", "0x", "+ +", "rr"}) {
            // The list runs against all three scales, so an entry must be invalid in each of them.
            // A 5 would not do: it is a class in BrBl but not in Log1234.
            bool ok = true;
            transformCover(makeTransform(0, s.kind, s.kind), QString::fromUtf8(bad), false,
                           false, &ok);
            EXPECT_FALSE(ok) << bad << " in kind " << s.kind;
        }
        bool ok = true;
        // The NUL is appended to the QString because fromUtf8 on a C string stops at the first NUL
        // and would pass on a plain 1.
        transformCover(makeTransform(0, s.kind, s.kind), QString(QStringLiteral("1")) + QChar(0),
                       false, false, &ok);
        EXPECT_FALSE(ok) << "code followed by NUL in kind " << s.kind;
        // No scale has a class 0, yet a 0 is no invalid code: it is an absent species.
        for (int method : methods) {
            ok = false;
            // Absence has to be recognised before the method is applied; otherwise a 0 would give
            // 1 under method 1, -inf under method 7 and 2.5 under method 8.
            EXPECT_EQ(transformCover(makeTransform(method, s.kind, s.kind), QStringLiteral("0"), false, true, &ok).value, 0)
                << "method " << method << " in kind " << s.kind;
            EXPECT_TRUE(ok);
        }
    }
}

// Numbers are read and written anew, so 12.50 becomes 12.5 and 1e1 becomes 10. Any notation of
// zero becomes "0" here, whereas transformCover gives the empty text for it. A word in Num and a
// bad code in BrBl both end up empty, and only ok tells them apart.
TEST(CoverTransform, NormalFormOfTypedEntries)
{
    const struct {
        int kind;
        const char *entry;
        bool naAllowed;
        const char *normal;
        bool ok;
    } cases[] = {
        {BrBlExt, "2A ", false, "2a", true},
        {BrBlExt, " 2B", false, "2b", true},
        {BrBl, "  ", false, "", true},
        {BrBl, "x", false, "", false},
        {BrBl, "na", true, "NA", false},
        {Percent, "12.50", false, "12.5", true},
        {Percent, "0", false, "0", true},   // absence, not an invalid cover
        {BrBl, "0.0", false, "0", true},
        {Log1234, " -0", false, "0", true},
        {Text, "0", false, "0", true},
        {Percent, "1e1", false, "10", true},
        {Log1234, "4", false, "4", true},
        {Text, " Moos ", false, "Moos", true},
        {Num, "abc", false, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.entry << "] kind " << c.kind);
        // For the entry of blanks this starts as false and must come back true, so blanks do set
        // the flag, unlike the empty entry tested below.
        bool ok = !c.ok;
        EXPECT_EQ(normalizeCoverCode(c.kind, QString::fromUtf8(c.entry), c.naAllowed, &ok),
                  QString::fromUtf8(c.normal));
        EXPECT_EQ(ok, c.ok);
    }
    // The empty entry leaves ok as the caller had it.
    for (bool before : {false, true}) {
        bool ok = before;
        // Both starting values are tried because either one alone could not tell an untouched flag
        // from one set to that value. Callers therefore have to initialise ok before the call.
        EXPECT_EQ(normalizeCoverCode(BrBl, QString(), false, &ok), QString());
        EXPECT_EQ(ok, before);
    }
}
