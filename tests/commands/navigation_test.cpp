// The navigation walk: directions, stop rules, modifier rules, marks, and the edges of a part.
#include "commandfixture.h"

#include "lombuf.h"
#include "lomsel.h"

namespace {

RlomCell walk(LomBufInterface &layer, RlomCell start, int direction, int rule)
{
    NavigateRequest request;
    request.cell = start;
    request.direction = direction;
    request.stopRule = rule;
    return layer.navigate(&request);
}

}   // namespace

TEST_F(CommandTest, WalkStopsByItsRule)
{
    table({"T|Ort||a|b|c", "T|Hang||d|e|", "T|Notiz||||"},
          {"A|Poa||||r", "A|Carex|||1|", "A|Festuca||||", "A|Abies||||r", "A|Acer|||r|"});
    struct Case {
        const char *name;
        RlomCell start;
        int direction, rule;
        RlomCell expected;
    } cases[] = {
        {"down to the next filled cell", {4, 0, 2}, 4, 7, {4, 3, 2}},
        {"down, nothing filled below", {4, 1, 0}, 4, 7, {4, 4, 0}},
        {"down from the last header row stays there", {2, 2, 0}, 4, 7, {2, 2, 0}},
        {"up from row 0 stays there", {4, 0, 0}, 3, 7, {4, 0, 0}},
        {"right to the next empty cell across rows", {2, 0, 0}, 6, 10, {2, 1, 2}},
        {"rule 8 stops at the first other text", {4, 0, 2}, 4, 8, {4, 1, 2}},
        {"rule 9 stops at the next equal text", {4, 0, 2}, 4, 9, {4, 3, 2}},
        {"rule 9 without an equal text ends at the edge", {4, 1, 1}, 4, 9, {4, 4, 1}},
        {"right at the end of the last row stops", {4, 4, 2}, 6, 7, {4, 4, 2}},
        {"left from row 0's label stops", {3, 0, 0}, 5, 7, {3, 0, 1}},
        {"unknown direction stays", {4, 2, 1}, 9, 7, {4, 2, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(walk(*layer, c.start, c.direction, c.rule), c.expected) << c.name;
}

TEST_F(CommandTest, LeftRunsBackThroughLabelsLikeText)
{
    table({"T|Ort||x|y"}, {"A|s0||||", "A|s1||||", "A|s2||||", "A|s3||||", "A|s4|||"});
    // Every cell is empty except the labels: rule 7 stops at the label, then at the row above.
    EXPECT_EQ(walk(*layer, {4, 5 - 1, 0}, 5, 7), (RlomCell{3, 4, 1}));
    put(4, 3, 1, QStringLiteral("r"));
    EXPECT_EQ(walk(*layer, {3, 4, 0}, 5, 7), (RlomCell{4, 3, 1}));
    // With everything empty to the left the walk ends at the label of row 0.
    put(4, 3, 1, QString());
    for (int r = 0; r < 5; ++r)
        put(3, r, 1, QString());
    EXPECT_EQ(walk(*layer, {4, 4, 1}, 5, 7), (RlomCell{3, 0, 1}));
}

TEST_F(CommandTest, ModifiersChooseRule11)
{
    table({"T|Ort||r|r|x|r|"}, {"A|Poa||"});
    ScriptedSeam seam;
    struct Case {
        Qt::KeyboardModifiers held;
        int column;
    } cases[] = {
        {Qt::ShiftModifier, 2},                         // rule 8: first other text
        {Qt::ControlModifier, 1},                       // rule 9: next equal text
        {Qt::AltModifier, 4},                           // rule 10: next empty cell
        {Qt::ControlModifier | Qt::ShiftModifier, 1},   // rule 7: next filled cell
    };
    for (const Case &c : cases) {
        seam.modifiers = c.held;
        EXPECT_EQ(walk(*layer, {2, 0, 0}, 6, 11), (RlomCell{2, 0, c.column})) << int(c.held);
    }
}

TEST_F(CommandTest, MarksDecideWhereTheWalkStops)
{
    emptyTable(2, 25, 10);
    put(4, 13, 0, QStringLiteral("r"));   // a filled cell the marks make the walk pass
    buf().markLine('a', 10, true);
    buf().markLine('a', 20, true);
    EXPECT_EQ(walk(*layer, {4, 12, 0}, 4, 7), (RlomCell{4, 20, 0}));
    // Across, the row marks do not count: the rule decides.
    put(4, 12, 6, QStringLiteral("x"));
    EXPECT_EQ(walk(*layer, {4, 12, 0}, 6, 7), (RlomCell{4, 12, 6}));

    layer->clearMarks();
    buf().markLine('c', 3, true);
    buf().markLine('c', 7, true);
    EXPECT_EQ(walk(*layer, {4, 0, 4}, 6, 7), (RlomCell{4, 0, 7}));

    layer->clearMarks();
    layer->markCell({4, 2, 8}, false, false);
    EXPECT_EQ(walk(*layer, {4, 2, 1}, 6, 10), (RlomCell{4, 2, 8}));
}

TEST_F(CommandTest, KeepWalkingByRule)
{
    emptyTable(1, 1, 2);
    put(4, 0, 0, QStringLiteral("r"));
    struct Case {
        int rule;
        const char *start;
        bool onFilled, onEmpty;
    } cases[] = {
        {7, "r", false, true},
        {10, "r", true, false},
        {8, "r", true, false},
        {9, "r", false, true},
        {42, "r", false, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(layer->keepWalking({4, 0, 0}, 4, c.rule, QString::fromLatin1(c.start)), c.onFilled) << c.rule;
        EXPECT_EQ(layer->keepWalking({4, 0, 1}, 4, c.rule, QString::fromLatin1(c.start)), c.onEmpty) << c.rule;
    }
}
