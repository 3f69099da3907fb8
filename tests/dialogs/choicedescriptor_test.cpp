// Reading choice descriptors without widgets: tags, headers, title tags, entries and grid places.
#include <gtest/gtest.h>

#include "choiceplan.h"

namespace {

// One row of the tag table: extractTag searches `item` for `word`, and the other fields state what
// it returns and leaves behind. When `found` is false, `rest` has to repeat the whole item, and
// function and arguments stay empty.
struct TagCase {
    const char *item;
    const char *word;
    bool found;
    const char *rest;
    // Compared as Latin-1, as are the arguments, while item and rest are decoded as UTF-8. An
    // umlaut in an expected function or argument would therefore be misread.
    const char *function;
    const char *arguments;
};

}   // namespace

TEST(DescriptorTags, TagRulesFromOneTable)
{
    const TagCase cases[] = {
        // a tag at the end of an item
        {"Arten attributieren (DB, Resultate)<bold>", "bold", true,
         "Arten attributieren (DB, Resultate)", "BOLD", ""},
        // the tag word ignores case
        {"<Caption System-Palette>a,b", "caption", true, "a,b", "CAPTION", "System-Palette"},
        // found by prefix; the tag's own word becomes the function
        {"<doReset mainToolBar>Zurücksetzen", "do", true, "Zurücksetzen", "DORESET", "mainToolBar"},
        {"<multiple>x", "multi", true, "x", "MULTIPLE", ""},
        // the first tag that begins with the word is taken, whatever follows it
        {"<doRespond k><doReset x>y", "do", true, "<doReset x>y", "DORESPOND", "k"},
        // arguments lose extra blanks
        {"<setLabel  a   b  c >Wert", "setLabel", true, "Wert", "SETLABEL", "a b c"},
        // only the first occurrence is taken
        {"a<bold>b<bold>c", "bold", true, "ab<bold>c", "BOLD", ""},
        // no ">" after the tag: the content runs to the end and only "<" goes
        {"abc<tip no close", "tip", true, "abctip no close", "TIP", "no close"},
        // inside the text
        {"vor<icon X>nach", "icon", true, "vornach", "ICON", "X"},
        // absent: the item stays as it is
        {"Hallo <b>", "bold", false, "Hallo <b>", "", ""},
        {"", "bold", false, "", "", ""},
    };
    for (const TagCase &c : cases) {
        // Names the item in failure output. The checks below do not abort, so one bad row leaves
        // the remaining rows running.
        SCOPED_TRACE(c.item);
        // Built afresh for each row because extractTag edits the tag in place. A reused object
        // would carry the function and arguments of an earlier row into a row where nothing is
        // found.
        DescriptorTag tag(QString::fromUtf8(c.item));
        EXPECT_EQ(extractTag(QLatin1String(c.word), tag), c.found);
        EXPECT_EQ(tag.item, QString::fromUtf8(c.rest));
        EXPECT_EQ(tag.function, QLatin1String(c.function));
        EXPECT_EQ(tag.arguments, QLatin1String(c.arguments));
    }
}

TEST(DescriptorTags, KindWordsAndHeaders)
{
    EXPECT_EQ(kindCode(QStringLiteral("Radio")), RadioKind);
    EXPECT_EQ(kindCode(QStringLiteral("ButArray")), ButArrayKind);
    EXPECT_EQ(kindCode(QStringLiteral("Tool")), ToolKind);
    EXPECT_EQ(kindCode(QStringLiteral("radio")), UnknownKind);   // kind words keep their case
    EXPECT_EQ(kindCode(QString()), UnknownKind);

    struct HeaderCase {
        // Expected parts of one header. Column 0 and span 1 are the values when the item gives no
        // usable numbers, or is no header at all.
        const char *item;
        GroupHeader::Mark mark;
        int kind, column, span;
    };
    // Column and span count only when both parts are present: `/1` alone is dropped and the mark
    // falls back to Below, while `/x/y` stays Explicit with 0 and 1. Numbers out of range are
    // clamped, so -4 becomes column 0 and 500 becomes span MaxChoiceColumn + 1.
    const HeaderCase cases[] = {
        {"$---List", GroupHeader::Below, ListKind, 0, 1},
        {"$+++Check", GroupHeader::NewColumn, CheckKind, 0, 1},
        {"$///Combo/0/2", GroupHeader::Explicit, ComboKind, 0, 2},
        {"$///Button/3/2", GroupHeader::Explicit, ButtonKind, 3, 2},
        {"$///Combo/x/y", GroupHeader::Explicit, ComboKind, 0, 1},   // no numbers
        {"$///Combo/1", GroupHeader::Below, ComboKind, 0, 1},        // too few parts
        {"$///Combo", GroupHeader::Below, ComboKind, 0, 1},
        {"$///Combo/1/2/3", GroupHeader::Explicit, ComboKind, 1, 2},   // further parts unread
        {"$///Combo/-4/500", GroupHeader::Explicit, ComboKind, 0, MaxChoiceColumn + 1},
        {" $---List", GroupHeader::NotHeader, UnknownKind, 0, 1},   // mark exactly at start
        {"$--List", GroupHeader::NotHeader, UnknownKind, 0, 1},
    };
    for (const HeaderCase &c : cases) {
        SCOPED_TRACE(c.item);
        const GroupHeader header = readGroupHeader(QLatin1String(c.item));
        EXPECT_EQ(header.mark, c.mark);
        EXPECT_EQ(header.kind, c.kind);
        EXPECT_EQ(header.column, c.column);
        EXPECT_EQ(header.span, c.span);
    }
}

TEST(DescriptorTags, TitleTagsAreTakenAndTheRestIsTheTitle)
{
    // The tags stand behind the title word in mixed case. Each one that is read is cut out, so
    // only the unread `<tip bleibt>` remains beside `Palette`.
    const TitleTags t = readTitleTags(QStringLiteral(
        "<icon Farben>Palette<OKtext OK (übernehmen)$bold$><CANCELtext $HIDE$><setChecks 01>"
        "<setRadio 2><setCombo 1,x><okPos 1><tip bleibt>"));
    EXPECT_EQ(t.title, QStringLiteral("Palette<tip bleibt>"));
    EXPECT_EQ(t.icon, QStringLiteral("Farben"));
    // The `$bold$` suffix comes through untouched, so reading the title tags does not interpret
    // `$...$` marks.
    EXPECT_EQ(t.okText, QStringLiteral("OK (übernehmen)$bold$"));
    EXPECT_EQ(t.cancelText, QStringLiteral("$HIDE$"));
    EXPECT_TRUE(t.hasChecks);
    // Kept as text, since a number would lose the leading zero of `01`.
    EXPECT_EQ(t.checks, QStringLiteral("01"));
    EXPECT_EQ(t.presetRadio, 2);
    EXPECT_EQ(t.comboPresets, QStringLiteral("1,x"));
    EXPECT_EQ(t.okPosition, 1);

    // `zwei` is no number: the tag still leaves the title, but the preset stays at -1, the same
    // value okPosition has when its tag is absent. That keeps "not given" distinct from 0.
    const TitleTags plain = readTitleTags(QStringLiteral("Titel<setRadio zwei>"));
    EXPECT_EQ(plain.title, QStringLiteral("Titel"));
    EXPECT_EQ(plain.presetRadio, -1);
    EXPECT_EQ(plain.okPosition, -1);
    EXPECT_FALSE(plain.hasChecks);
}

TEST(DescriptorEntries, KindsReadTheirOwnTags)
{
    // Passed to each readEntry call in this test. None of these descriptors contains `<vertical>`;
    // its effect across a group is checked in GroupContentsAndRepeats.
    bool vertical = false;
    const EntrySpec combo = readEntry(ComboKind,
                                      QStringLiteral("<edit>16,20,24,28,32,36,40,48<default 28>"), 1, vertical);
    EXPECT_TRUE(combo.editable);
    EXPECT_TRUE(combo.hasDefault);
    EXPECT_EQ(combo.defaultText, QStringLiteral("28"));
    // Stops the test on a wrong count, because last() on an empty list is not allowed. Eight items
    // also show that both tags were removed before the text was split at commas.
    ASSERT_EQ(combo.comboItems.size(), 8);
    EXPECT_EQ(combo.comboItems.last(), QStringLiteral("48"));

    const EntrySpec boldItem = readEntry(ComboKind, QStringLiteral("a,<b>Fett,,c"), 1, vertical);
    // The empty item between the two commas is kept, so item and bold lists stay parallel by
    // index. The extra parentheses keep the macro from splitting its arguments at the commas
    // inside the braces.
    EXPECT_EQ(boldItem.comboItems, (QStringList{"a", "Fett", "", "c"}));
    EXPECT_EQ(boldItem.comboItemBold, (QList<bool>{false, true, false, false}));

    // Each repetition takes the next caption; none of them stays among the items.
    const EntrySpec repeated = readEntry(ComboKind,
                                         QStringLiteral("<caption Erste><caption Zweite>x,y"), 3, vertical);
    // The repeat count 3 passed above yields three boxes. With only two captions available, the
    // third box has none, and the item list is held once for the whole entry.
    ASSERT_EQ(repeated.comboBoxes.size(), 3);
    EXPECT_EQ(repeated.comboBoxes[0].caption, QStringLiteral("Erste"));
    EXPECT_EQ(repeated.comboBoxes[1].caption, QStringLiteral("Zweite"));
    EXPECT_FALSE(repeated.comboBoxes[2].hasCaption);
    EXPECT_EQ(repeated.comboItems, (QStringList{"x", "y"}));

    const EntrySpec button = readEntry(ButtonKind,
                                       QStringLiteral("<doReset mainToolBar>Zurücksetzen<bold><bold>"), 1, vertical);
    // One extraction removes one `<bold>`; the second copy remains visible in the text.
    EXPECT_EQ(button.text, QStringLiteral("Zurücksetzen<bold>"));
    EXPECT_TRUE(button.bold);
    EXPECT_EQ(button.functions[1], QStringLiteral("DORESET"));
    EXPECT_EQ(button.arguments[1], QStringLiteral("mainToolBar"));

    // doRespond is searched before the general "do" function.
    const EntrySpec butLab = readEntry(ButLabKind,
                                       // clang-format off
        QStringLiteral("<doFont tbCellFont><doRespond a b>Schrift<small><setLabel  x  y>"), 1, vertical);
    // clang-format on
    EXPECT_EQ(butLab.functions[0], QStringLiteral("DORESPOND"));
    EXPECT_EQ(butLab.arguments[0], QStringLiteral("a b"));
    // Slots go by role, not by position: doFont comes first in the item yet lands in slot 1, and
    // slot 0 belongs to doRespond. The order of searching matters because the prefix `do` also
    // matches doRespond.
    EXPECT_EQ(butLab.functions[1], QStringLiteral("DOFONT"));
    EXPECT_TRUE(butLab.small);
    EXPECT_EQ(butLab.label, QStringLiteral("x y"));

    // Tags a kind does not read stay in its text.
    const EntrySpec line = readEntry(LineKind, QStringLiteral("<tip t><disable>Text"), 1, vertical);
    // A line entry takes `<tip>` out but has no use for `<disable>`.
    EXPECT_EQ(line.text, QStringLiteral("<disable>Text"));

    const EntrySpec keys = readEntry(ButArrayKind,
                                     // clang-format off
        QString::fromUtf8("<small><color yyyyy>x,(,<comma>,),π<func 3.141593>"), 1, vertical);
    // clang-format on
    EXPECT_TRUE(keys.small);
    // Splitting happens at plain commas only. `<comma>` stands for a literal one, so the third
    // button gets the caption `,` instead of breaking into two empty ones.
    ASSERT_EQ(keys.buttons.size(), 5);
    QStringList captions, functions;
    QString colours;
    for (const ButArrayButtonSpec &b : keys.buttons) {
        captions << b.caption;
        functions << b.function;
        // Each button receives one letter of the `<color>` argument, so joining them in order must
        // give that argument back.
        colours += b.color;
    }
    EXPECT_EQ(captions, (QStringList{"x", "(", ",", ")", QString::fromUtf8("π")}));
    EXPECT_EQ(functions.last(), QStringLiteral("3.141593"));
    EXPECT_EQ(colours, QStringLiteral("yyyyy"));

    const EntrySpec tipped = readEntry(ButArrayKind,
                                       // clang-format off
        QStringLiteral("<color oo>roundTo(x<comma>n)<func roundTo(<comma>)><setTip x auf n Stellen runden>,b,c"),
        1, vertical);
    // clang-format on
    ASSERT_EQ(tipped.buttons.size(), 3);
    EXPECT_EQ(tipped.buttons[0].caption, QStringLiteral("roundTo(x,n)"));
    // The `<comma>` inside `<func ...>` brings its own `>`. The argument still arrives whole, so
    // that inner `>` must not be taken as the end of the func tag.
    EXPECT_EQ(tipped.buttons[0].function, QStringLiteral("roundTo(,)"));
    EXPECT_EQ(tipped.buttons[0].tip, QStringLiteral("x auf n Stellen runden"));
    EXPECT_EQ(tipped.buttons[1].color, QLatin1Char('o'));
    // `oo` covers only two of the three buttons; one without a letter gets `0`.
    EXPECT_EQ(tipped.buttons[2].color, QLatin1Char('0'));
}

namespace {

// A grid place as row, first column and number of columns covered. The equality operator lets
// whole vectors of cells be compared at once.
struct Cell {
    int row, column, span;
    bool operator==(const Cell &o) const { return row == o.row && column == o.column && span == o.span; }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Cell. Without it a failure would print raw bytes.
void PrintTo(const Cell &c, std::ostream *os)
{
    *os << "(" << c.row << "," << c.column << " span " << c.span << ")";
}

struct PlacementCase {
    const char *name;
    QString descriptor;
    // Expected places in the order of plan.groups, which need not be row order.
    std::vector<Cell> groups;
    Cell ok;
};

// Builds a descriptor with n one-entry check groups, each with an empty title: columns(2) gives
// `T;$+++Check;;c;$+++Check;;c`. The first `$+++` still lands in column 0, since there is no
// earlier group to stand beside.
QString columns(int n)
{
    QString d = QStringLiteral("T");
    for (int i = 0; i < n; ++i)
        d += QStringLiteral(";$+++Check;;c");
    return d;
}

}   // namespace

TEST(ChoicePlacement, GroupsAndOkBoxFollowTheGridRules)
{
    // In the multi-column rows the OK box ends flush with the last column: with 7 columns it
    // starts at 4 and spans 3, covering 4 to 6; with 11 it covers 7 to 10. It may share a row with
    // groups, as in "three groups beside one", where it takes the free cell at row 2, column 1. A
    // header with nothing after it adds no group.
    const PlacementCase cases[] = {
        {"title only", "T", {}, {0, 0, 1}},
        {"one radio group", "T;$---Radio;;a;b;c", {{0, 0, 1}}, {1, 0, 1}},
        // clang-format off
        {"three columns", "T;$---Check;;a;$+++Check;;b;$+++Check;;c",
         {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}}, {1, 2, 1}},
        {"six columns", columns(6), {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}, {0, 5, 1}},
         {1, 4, 2}},
        {"seven columns", columns(7),
         {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}, {0, 5, 1}, {0, 6, 1}}, {1, 4, 3}},
        // clang-format on
        {"explicit groups share a row",
         columns(11) + ";$///Combo/0/2;;a,b;$///Button/3/2;;Los",
         // clang-format off
         {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}, {0, 5, 1}, {0, 6, 1}, {0, 7, 1},
          {0, 8, 1}, {0, 9, 1}, {0, 10, 1}, {1, 0, 2}, {1, 3, 2}},
         // clang-format on
         {1, 7, 4}},
        {"OKpos", "T<OKpos 1>;$---Radio;;a", {{0, 0, 1}}, {2, 1, 2}},
        {"explicit check group flows", "T;$---Radio;;a;$///Check/2/3;;b", {{0, 0, 1}, {1, 0, 1}}, {1, 0, 1}},
        {"tool bar first", "T;$---Tool;;<copy K>;$---List;;<single>", {{0, 0, 1}, {1, 0, 1}}, {2, 0, 1}},
        // clang-format off
        {"three groups beside one", "T;$---Radio;;a;$---Radio;;b;$---Radio;;c;$+++Radio;;d",
         {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {0, 1, 1}}, {2, 1, 1}},
        {"$/// without column and span flows", "T;$---Radio;;a;$///Combo;;x",
         {{0, 0, 1}, {1, 0, 1}}, {2, 0, 1}},
        // clang-format on
        {"header as last item", "T;$---Radio;;a;$---Check", {{0, 0, 1}}, {1, 0, 1}},
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ChoicePlan plan = planChoice(c.descriptor);
        std::vector<Cell> got;
        for (const GroupSpec &g : plan.groups)
            got.push_back({g.row, g.column, g.span});
        // Comparing the full vectors also catches a wrong number of groups, without indexing past
        // the end.
        EXPECT_EQ(got, c.groups);
        EXPECT_EQ((Cell{plan.okRow, plan.okColumn, plan.okSpan}), c.ok);
    }
}

TEST(ChoicePlacement, GroupContentsAndRepeats)
{
    const ChoicePlan plan = planChoice(QStringLiteral(
        "T;$---radio;Unbekannt;a;b;$---Combo;Position;<repeat 11>;Links,Rechts,Oben,Unten;"
        "$---ButLab;;eins;zwei<vertical>;drei<vertical>;$---Label;Titel<bold>;x"));
    ASSERT_EQ(plan.groups.size(), 4);
    // Lower-case `radio` is no kind word. The group still takes its place in the plan and keeps
    // its title, but its items a and b are not read as entries.
    EXPECT_EQ(plan.groups[0].kind, UnknownKind);
    EXPECT_TRUE(plan.groups[0].entries.isEmpty());
    EXPECT_EQ(plan.groups[0].title, QStringLiteral("Unbekannt"));
    // `<repeat 11>` is an item of its own, yet makes no entry; it applies to the item after it,
    // which gets 11 boxes.
    ASSERT_EQ(plan.groups[1].entries.size(), 1);
    EXPECT_EQ(plan.groups[1].entries[0].comboBoxes.size(), 11);
    // The first ButLab entry with `vertical` turns the whole group; later ones keep the tag.
    EXPECT_TRUE(plan.groups[2].vertical);
    EXPECT_EQ(plan.groups[2].entries[2].text, QStringLiteral("drei<vertical>"));
    // The bold tag here sits on the group's title item, so it sets the flag of the group and is
    // cut from the title.
    EXPECT_TRUE(plan.groups[3].bold);
    EXPECT_EQ(plan.groups[3].title, QStringLiteral("Titel"));
}
