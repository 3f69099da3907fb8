// The text catalogue: line rules, lookups by kind, dialog key lists and the markers.
#include "scriptedseam.h"
#include "textcatalogue.h"

namespace {

// Feeds catalogue lines to parseCatalogue and checks what lookupCatalogueText returns for them,
// mostly from tables of cases. The struct holds the three maps between the two calls: load fills
// them and lookup then picks from them by kind, so lines must be loaded before a lookup can find
// anything. Where messages matter, a ScriptedSeam is set up ahead of the lookup and records what
// would have been shown. The marker replacement, the cover code keys and the language letter are
// also called directly, without a catalogue.
struct Catalogue {
    TextMap dialogs, menus, messages;
    void load(const QStringList &lines, QChar language = QLatin1Char('D'))
    {
        parseCatalogue(lines, language, dialogs, menus, messages);
    }
    // insert and replace carry the items for the markers of the same name. Left empty, they make
    // the markers vanish from the text.
    QString lookup(int kind, const QString &keys, const QString &insert = QString(),
                   const QString &replace = QString())
    {
        return lookupCatalogueText(dialogs, menus, messages, kind, keys, insert, replace);
    }
};

}   // namespace

TEST(TextCatalogue, LineRules)
{
    struct Case {
        const char *line;
        const char *language;   // the value of the Language setting
        int kind;
        const char *key;
        const char *text;   // nullptr: the line is skipped
    };
    // The text begins after the third semicolon and may hold semicolons itself. It ends at
    // ";<eol>", and what follows is dropped: "a;<eol>b" gives "a". With only two semicolons the
    // line is skipped, while a third with nothing behind it stores an empty text. The first letter
    // of the line's language must equal the wanted letter, case included, and the kind word is
    // case-sensitive too.
    const Case cases[] = {
        {"D;menu;K;a;b;<eol>", "D", TextMenu, "K", "a;b"},
        {"E;menu;K;c", "D", TextMenu, "K", nullptr},
        {"E;menu;K;c", "", TextMenu, "K", "c"},
        {"Deutsch;message;K;lang", "D", TextMessage, "K", "lang"},
        {"d;message;K;klein", "D", TextMessage, "K", nullptr},
        {"D;dialog;K", "D", TextDialog, "K", nullptr},
        {"D;dialog;K;", "D", TextDialog, "K", ""},
        {"D;message;K;\"x;y\"", "D", TextMessage, "K", "x;y"},
        {"D;message;K;a;<eol>b", "D", TextMessage, "K", "a"},
        {"D;Menu;K;a", "D", TextMenu, "K", nullptr},
        {"D;other;K;a", "D", TextMessage, "K", nullptr},
        {"", "D", TextMessage, "", nullptr},
    };
    for (const Case &c : cases) {
        Catalogue cat;
        // The setting goes through catalogueLanguage first, so the case with an empty setting
        // reads the E lines.
        cat.load({QString::fromUtf8(c.line)}, catalogueLanguage(QString::fromUtf8(c.language)));
        const QMap<QString, QString> &map =
            // clang-format off
            c.kind == TextDialog ? cat.dialogs : c.kind == TextMenu ? cat.menus : cat.messages;
        // clang-format on
        if (!c.text) {
            // All three maps are checked, so a skipped line cannot pass by landing under another
            // kind.
            EXPECT_TRUE(cat.dialogs.isEmpty() && cat.menus.isEmpty() && cat.messages.isEmpty())
                << c.line;
            continue;
        }
        // value() returns an empty string for a missing key too, so without this check the case
        // that stores an empty text would pass even if the line were lost.
        ASSERT_TRUE(map.contains(QString::fromUtf8(c.key))) << c.line;
        EXPECT_EQ(map.value(QString::fromUtf8(c.key)), QString::fromUtf8(c.text)) << c.line;
    }
}

TEST(TextCatalogue, LaterLineWinsAndKindsAreSeparate)
{
    Catalogue cat;
    cat.messages.insert(QStringLiteral("alt"), QStringLiteral("weg"));
    cat.load({"D;message;K;eins", "D;message;K;zwei", "D;menu;K;Menü"});
    EXPECT_EQ(cat.lookup(TextMessage, QStringLiteral("K")), QStringLiteral("zwei"));
    EXPECT_EQ(cat.lookup(TextMenu, QStringLiteral("K")), QStringLiteral("Menü"));
    EXPECT_FALSE(cat.messages.contains(QStringLiteral("alt")));   // loading empties first
    // The number 7 is no kind, so the result is empty although K is stored for messages and menus.
    EXPECT_EQ(cat.lookup(7, QStringLiteral("K")), QString());
}

TEST(TextCatalogue, DialogKeysJoinAndReportTheLastMissingKey)
{
    struct Case {
        const char *keys;
        const char *result;
        const char *reported;   // nullptr: no message
    };
    // Texts are joined without a separator. One missing key empties the whole result, even if
    // others were found. <setPlus> turns the first $--- of its own key's text into $+++: in
    // "A,<setPlus>C" the Radio part of A and the Line part of C stay as they are. A text without
    // such a head is left alone.
    const Case cases[] = {
        {"A,B", "T;$---Radio;a$---Check;b", nullptr},
        {"A,X", "", "X"},
        {"X,Y", "", "Y"},
        {"X,A", "", "X"},
        {"A,,B,", "T;$---Radio;a$---Check;b", nullptr},   // empty keys name nothing
        {"E", "", "E"},                                   // stored empty text
        {"<setPlus>B", "$+++Check;b", nullptr},
        {"B<setPlus>", "$+++Check;b", nullptr},
        {"A,<setPlus>C", "T;$---Radio;a$+++List;c$---Line;d", nullptr},
        {"<setPlus>N", "kein Kopf", nullptr},
    };
    for (const Case &c : cases) {
        Catalogue cat;
        cat.load({"D;dialog;A;T;$---Radio;a", "D;dialog;B;$---Check;b",
                  "D;dialog;C;$---List;c$---Line;d", "D;dialog;E;", "D;dialog;N;kein Kopf",
                  "D;menu;X;x", "D;message;Y;y"});   // X and Y are no dialog keys
        // A new seam for each case, so that shown counts the messages of this lookup alone.
        ScriptedSeam seam;
        EXPECT_EQ(cat.lookup(TextDialog, QString::fromUtf8(c.keys)), QString::fromUtf8(c.result))
            << c.keys;
        if (!c.reported) {
            EXPECT_TRUE(seam.shown.isEmpty()) << c.keys;
            continue;
        }
        // Two missing keys still give one message. The assertion also guards the access to
        // shown[0].
        ASSERT_EQ(seam.shown.size(), 1) << c.keys;
        EXPECT_EQ(seam.shown[0].text, QStringLiteral("Unbekannter Dialog: ") + QString::fromUtf8(c.reported));
        EXPECT_EQ(seam.shown[0].title, QStringLiteral("interner Fehler"));
    }
}

TEST(TextCatalogue, MarkersAreReplacedInTextsOfEveryKind)
{
    Catalogue cat;
    cat.load({"D;dialog;D;a<br>b", "D;menu;M;a<br>b", "D;message;G;a<br>b",
              "D;message;I;<insert>-<insert>-<insert>", "D;message;R;<replace>|<replace>|<replace>"});
    const QString broken = QStringLiteral("a\nb");
    EXPECT_EQ(cat.lookup(TextDialog, QStringLiteral("D")), broken);
    EXPECT_EQ(cat.lookup(TextMenu, QStringLiteral("M")), broken);
    EXPECT_EQ(cat.lookup(TextMessage, QStringLiteral("G")), broken);
    // Each <insert> uses up one item: 1, then 2, and the third marker finds none and becomes
    // empty.
    EXPECT_EQ(cat.lookup(TextMessage, QStringLiteral("I"), QStringLiteral("1;2")), QStringLiteral("1-2-"));
    EXPECT_EQ(cat.lookup(TextMessage, QStringLiteral("I")), QStringLiteral("--"));
    // The leading semicolon makes the first item empty, so the first marker vanishes and L2 goes
    // to the second.
    EXPECT_EQ(cat.lookup(TextMessage, QStringLiteral("R"), QString(), QStringLiteral(";L2;L3")),
              QStringLiteral("|L2|L3"));
    // A missing message key is empty and shows nothing.
    ScriptedSeam seam;
    EXPECT_EQ(cat.lookup(TextMessage, QStringLiteral("fehlt")), QString());
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST(TextCatalogue, ReplaceMarkers)
{
    struct Case {
        const char *marker;
        const char *items;
        const char *text;
        bool stepping;
        const char *result;
    };
    // With stepping, each marker takes the next item; surplus items are ignored and surplus
    // markers removed. "a<i>b;2;3" on "<i>|<i>" runs through "a<i>b|<i>" and "a2b|<i>" to "a2b|3".
    // Without stepping the first item fills every marker, so y is never used. An empty marker
    // leaves the text unchanged.
    const Case cases[] = {
        {"<i>", "1;2", "<i>,<i>,<i>", true, "1,2,"},
        {"<i>", "1;2;3;4", "<i>,<i>", true, "1,2"},
        {"<i>", "", "<i>x<i>", true, "x"},
        {"<i>", "a<i>b;2;3", "<i>|<i>", true, "a2b|3"},     // an item's marker is filled at its turn
        {"<i>", "x<i>;y", "<i>|<i>", false, "x<i>|x<i>"},   // must end: the item holds the marker
        {"<br>", "\n", "a<br>b<br>", false, "a\nb\n"},
        {"<i>", "1", "ohne", true, "ohne"},
        {"", "1", "abc", true, "abc"},
    };
    for (const Case &c : cases) {
        QString text = QString::fromUtf8(c.text);
        replaceMarkers(QString::fromUtf8(c.marker), QString::fromUtf8(c.items), text, c.stepping);
        EXPECT_EQ(text, QString::fromUtf8(c.result)) << c.text << " / " << c.items;
    }
}

TEST(TextCatalogue, CoverCodeKeysAndLanguage)
{
    // The position in this array is the kind number, so the order matters.
    const char *keys[] = {"txtCodeBrBl", "txtCodeBrBlExt", "txtCodePercent",
                          "txtCodeLog1234", "txtCodeNum", "txtCodeText"};
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(coverCodeKey(kind), QString::fromUtf8(keys[kind]));
    // Kinds above and below the range fall back to the key of kind 0.
    EXPECT_EQ(coverCodeKey(7), QStringLiteral("txtCodeBrBl"));
    EXPECT_EQ(coverCodeKey(-1), QStringLiteral("txtCodeBrBl"));
    EXPECT_EQ(catalogueLanguage(QStringLiteral("Deutsch")), QLatin1Char('D'));
    EXPECT_EQ(catalogueLanguage(QString()), QLatin1Char('E'));
}
