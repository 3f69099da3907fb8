// Plot symbols: text form written and read.
#include <gtest/gtest.h>

#include "plotsymbol.h"

// Pins down how the text of a plot symbol maps to its numbers, size and colour and back. Loose
// texts go through parseShapeText, whole ones through parseSymbol, and symbolToText must give a
// text that parseSymbol reads as the same symbol.
TEST(PlotSymbolText, ShapeNumbersOfLooseTexts)
{
    const struct {
        const char *text;
        ShapeNumbers numbers;
    } cases[] = {
        {"shape(2,45,0,0)", {2, 45, 0, 0}},
        {"shape(3)", {3, 0, 0, 0}},
        {"2,45", {2, 45, 0, 0}},
        {"size()", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"shape(2,0,0,0", {2, 0, 0, 0}},              // no closing parenthesis
        {"shape(x,-7,1.5,9,11)", {0, -7, 0, 9}},      // unreadable parts 0, fifth ignored
        {"shape(1,99999999999,0,0)", {1, 0, 0, 0}},   // does not fit 32 bits
        {"size(12)", {12, 0, 0, 0}},
        {"a(1,2)b(3,4)", {1, 2, 0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseShapeText(QString::fromUtf8(c.text)), c.numbers) << c.text;
}

TEST(PlotSymbolText, ReadingFillsWhatIsGivenAndKeepsTheDefaultsElse)
{
    // A part left out keeps its default, here size 10 and black. A part that is present but empty
    // does not: "size()" gives size 0, and the ";" at the end of the last case opens an empty
    // colour part that reads as (0, 255, 255).
    const QColor black(0, 0, 0);
    const struct {
        const char *text;
        PlotSymbol symbol;
    } cases[] = {
        {"", PlotSymbol{0, 0, 0, 0, 10, black}},
        {"shape(1)", PlotSymbol{1, 0, 0, 0, 10, black}},
        {"shape(1);size(30)", PlotSymbol{1, 0, 0, 0, 30, black}},
        {"shape(1);30", PlotSymbol{1, 0, 0, 0, 30, black}},
        {"shape(1);size()", PlotSymbol{1, 0, 0, 0, 0, black}},
        {"shape(0,0,0,0);size(12);rgb(0,0,255)", PlotSymbol{0, 0, 0, 0, 12, QColor(0, 0, 255)}},
        {"shape(2,0,0,0;size(12)", PlotSymbol{2, 0, 0, 0, 12, black}},
        {"shape(2,45,1,0);size(20);rgba(255,0,0,128);extra", PlotSymbol{2, 45, 1, 0, 20,
                                                                        QColor(255, 0, 0, 128)}},
        {"shape(3,0,0,0);size(12);", PlotSymbol{3, 0, 0, 0, 12, QColor(0, 255, 255)}},
    };
    for (const auto &c : cases) {
        const PlotSymbol read = parseSymbol(QString::fromUtf8(c.text));
        EXPECT_EQ(read, c.symbol) << c.text << " -> " << symbolToText(read).toStdString();
    }
    // A colour component above 255 gives an invalid colour.
    EXPECT_FALSE(parseSymbol(QStringLiteral("shape(0);size(5);rgb(300,0,0)")).color.isValid());
}

TEST(PlotSymbolText, WrittenTextReadsBackTheSameSymbol)
{
    // The text always names the alpha, so opaque red is written as rgba with 255.
    const PlotSymbol red{2, 45, 1, 0, 20, QColor(255, 0, 0)};
    EXPECT_EQ(symbolToText(red), QStringLiteral("shape(2,45,1,0);size(20);rgba(255,0,0,255)"));
    // The negative angle and the alphas 4 and 0 show that sign and transparency survive the round
    // trip.
    for (const PlotSymbol &s : {red, PlotSymbol{3, -180, 32, -100, 64, QColor(1, 2, 3, 4)},
                                PlotSymbol{1, 180, 0, 100, 0, QColor(0, 0, 0, 0)}})
        EXPECT_EQ(parseSymbol(symbolToText(s)), s) << symbolToText(s).toStdString();
}
