// Menus and toolbars named from the catalogue, toolbar visibility, the main toolbar and the
// data-check icon.
#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>

#include "lomsettings.h"
#include "menutoolbars.h"
#include "textcatalogue.h"
#include "textfiles.h"
#include "scriptedseam.h"

namespace {

// A window with menus and toolbars that share their actions, as the main form has them.
class MenuFixture : public ::testing::Test {
protected:
    // Adds a menu toolbar with `layout`: one letter per action, '|' for a separator.
    QToolBar *addToolbar(const QString &layout)
    {
        // The window owns the toolbar, so no test deletes it. It is not entered in
        // settings.toolbars here: setupMenu does that, or the test itself.
        auto *toolbar = new QToolBar(&window);
        for (QChar c : layout) {
            if (c == QLatin1Char('|'))
                toolbar->addSeparator();
            else
                toolbar->addAction(QStringLiteral("form ") + c);
        }
        window.addToolBar(toolbar);
        return toolbar;
    }
    QStringList texts(const QToolBar *toolbar) const
    {
        QStringList result;
        for (const QAction *a : toolbar->actions())
            result << (a->isSeparator() ? QStringLiteral("|") : a->text());
        return result;
    }
    // Members go in reverse order: the settings with their pointers to the toolbars are gone
    // before the window deletes the toolbars.
    QMainWindow window;
    QMenu menu;
    lomSettings settings;
};

}   // namespace

TEST_F(MenuFixture, SetupMenuNamesActionsByKeyPosition)
{
    // An entry holds text, tooltip, icon and flag, parted by semicolons. The first key of the list
    // names the menu, the next ones the actions in turn, with separators not counted: in "a|bc", A
    // goes to a and B to b. No key is left for c, which keeps its form text although the catalogue
    // has a C.
    settings.menuTexts = {{"T", "Titel;tip;Zoom;1"}, {"A", "x;y;Zoom;1"}, {"B", "x2;;;0"}, {"C", "nur"}};
    QToolBar *toolbar = addToolbar(QStringLiteral("a|bc"));
    toolbar->actions().at(0)->setToolTip(QStringLiteral("form tip"));
    // The old values must be replaced, not added to.
    ToolbarInfo info{QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old")};
    setupMenu(settings, &menu, toolbar, QStringLiteral("T,A,B"), info);
    EXPECT_EQ(menu.title(), QStringLiteral("Titel"));
    EXPECT_EQ(texts(toolbar), (QStringList{"x", "|", "x2", "form c"}));
    EXPECT_EQ(toolbar->actions().at(0)->toolTip(), QStringLiteral("y"));
    EXPECT_FALSE(toolbar->actions().at(0)->icon().isNull());
    // B's empty tooltip still adds its separator after "y", so the position of a later entry is
    // kept.
    EXPECT_EQ(info.tooltips, QStringLiteral("y;"));
    EXPECT_EQ(info.icons, QStringLiteral("Zoom;"));
    EXPECT_EQ(info.checkFlags, QStringLiteral("10"));
    ASSERT_EQ(settings.toolbars.size(), 1);

    // Missing keys give empty texts; the flag digits follow the fourth part.
    settings.menuTexts = {{"A", "x;;z"}, {"B", "x;y;z;"}, {"C", "x;y;z;11"}};
    // D is in the key list but not in the catalogue: its action loses its text, keeps its tooltip,
    // gets the flag 0 and adds nothing to the joined tooltips. C's fourth part "11" gives a single
    // digit, so the four flags are 0, 0, 1, 0.
    QToolBar *second = addToolbar(QStringLiteral("abcd"));
    second->actions().at(3)->setToolTip(QStringLiteral("bleibt"));
    setupMenu(settings, &menu, second, QStringLiteral("fehlt,A,B,C,D"), info);
    EXPECT_EQ(menu.title(), QString());
    EXPECT_EQ(texts(second), (QStringList{"x", "x", "x", ""}));
    EXPECT_EQ(second->actions().at(3)->toolTip(), QStringLiteral("bleibt"));
    EXPECT_EQ(info.checkFlags, QStringLiteral("0010"));
    EXPECT_EQ(info.tooltips, QStringLiteral("y;y"));   // an empty first tooltip leaves no trace
    EXPECT_EQ(settings.toolbars.size(), 2);
}

TEST_F(MenuFixture, ToolbarVisibilityFollowsTheCheckDigits)
{
    for (int i = 0; i < 3; ++i)
        settings.toolbars.append(addToolbar(QStringLiteral("a")));
    // A child of a hidden window never counts as visible, so without this every answer below would
    // be "---".
    window.show();
    auto visible = [this]() {
        QString v;
        for (const QToolBar *t : settings.toolbars)
            v += t->isVisible() ? QLatin1Char('v') : QLatin1Char('-');
        return v;
    };
    applyToolChecks(settings, QString());
    EXPECT_EQ(visible(), QStringLiteral("---"));
    // One digit per toolbar: 2 shows it in any case, 1 only while its own index is asked for, 0
    // not at all. With "210", index 1 adds the second toolbar, index 2 hides it again and cannot
    // show the third.
    settings.setValue(QStringLiteral("210"), settings.tbToolChecks);
    showToolbar(settings, -1);
    EXPECT_EQ(visible(), QStringLiteral("v--"));
    showToolbar(settings, 1);
    EXPECT_EQ(visible(), QStringLiteral("vv-"));
    showToolbar(settings, 2);
    EXPECT_EQ(visible(), QStringLiteral("v--"));
    showToolbar(settings, 7);   // no such toolbar
    EXPECT_EQ(visible(), QStringLiteral("v--"));

    setToolbarSettings(settings, QStringLiteral("022"), QStringLiteral("32"), QStringLiteral("123"));
    EXPECT_EQ(visible(), QStringLiteral("-vv"));
    EXPECT_EQ(settings.toolbars.at(0)->iconSize(), QSize(32, 32));
    EXPECT_EQ(settings.getValue(settings.tbMenuPos), QStringLiteral("123"));
    setToolbarSettings(settings, QString(), QStringLiteral("x"), QString());   // stores nothing
    EXPECT_EQ(settings.getValue(settings.tbMenuIcoSize), QStringLiteral("32"));
    // Stored directly, the text passes by the check that kept "x" out just before; as it is no
    // number, the size applied is 0.
    settings.setValue(QStringLiteral("groß"), settings.tbMenuIcoSize);
    applyToolbarIconSize(settings);
    EXPECT_EQ(settings.toolbars.at(0)->iconSize(), QSize(0, 0));
}

TEST_F(MenuFixture, MainToolbarTakesTheFlaggedActions)
{
    settings.toolbars = {addToolbar(QStringLiteral("ab|")), addToolbar(QStringLiteral("c"))};
    QToolBar main;
    settings.mainToolbar = &main;
    // The toolbar may have child actions of its own, so they are counted before the first filling
    // and compared at the end.
    const int ownActions = main.findChildren<QAction *>().size();
    // A toolbar gets one digit for each action that is no separator, two for "ab|"; a string that
    // is too short is filled up with 0.
    EXPECT_EQ(getToolbarFlags(settings, QStringLiteral("1 0 1"), 0), QStringLiteral("10"));
    EXPECT_EQ(getToolbarFlags(settings, QStringLiteral("1"), 0), QStringLiteral("10"));
    struct Case {
        const char *flags;
        QStringList shown;
    };
    // The digits run on across the toolbars: "011" leaves out a and shows b and c. The first
    // toolbar's closing separator comes along once b is shown, even with nothing after it, but not
    // with a alone. The empty last case leaves the toolbar bare for the count below.
    const Case cases[] = {
        {"10", {"form a"}},
        {"110", {"form a", "form b", "|"}},
        {"111", {"form a", "form b", "|", "form c"}},
        {"011", {"form b", "|", "form c"}},
        {"001", {"form c"}},
        {"", {}},
    };
    for (const Case &c : cases) {
        settings.setValue(QString::fromUtf8(c.flags), settings.tbMainToolBar);
        fillMainToolbar(settings);
        EXPECT_EQ(texts(&main), c.shown) << c.flags;
    }
    // Refilling leaves no stray separators behind and the actions in their menu toolbars.
    EXPECT_EQ(main.findChildren<QAction *>().size(), ownActions);
    // The main toolbar shares the actions: a, b and the separator are still in the toolbar they
    // came from.
    EXPECT_EQ(settings.toolbars.at(0)->actions().size(), 3);
}

TEST_F(MenuFixture, UnsetMainToolbarFlagsBecomeTheCataloguesProposals)
{
    settings.menuTexts = {{"A", "a;;;1"}, {"B", "b;;;0"}, {"C", "c;;;1"}};
    QToolBar *first = addToolbar(QStringLiteral("ab"));
    QToolBar *second = addToolbar(QStringLiteral("c|d"));
    // Each info sits at the index its toolbar gets in settings.toolbars, so the order of the two
    // calls matters. The joined flags are 1 and 0 for a and b, 1 for c and 0 for d, which has no
    // key.
    setupMenu(settings, &menu, first, QStringLiteral("T,A,B"), settings.toolbarInfos[0]);
    setupMenu(settings, &menu, second, QStringLiteral("T,C"), settings.toolbarInfos[1]);
    EXPECT_EQ(getAllToolbarFlags(settings), QStringLiteral("1010"));
    QToolBar main;
    settings.mainToolbar = &main;
    settings.setValue(QStringLiteral("20"), settings.tbMainIcoSize);
    // Unset is not the same as empty: an empty string that was set shows no action, while an unset
    // entry takes the proposals and stores them as its value.
    settings.tbMainToolBar.state = SettingsEntry::Unset;
    fillMainToolbar(settings);
    EXPECT_EQ(settings.tbMainToolBar.state, int(SettingsEntry::SetWhileRunning));
    EXPECT_EQ(settings.getValue(settings.tbMainToolBar), QStringLiteral("1010"));
    // The first toolbar has no separator and the second has its own only after c, so the one
    // expected here divides the actions of the two toolbars.
    EXPECT_EQ(texts(&main), (QStringList{"a", "|", "c"}));
    EXPECT_EQ(main.iconSize(), QSize(20, 20));
}

TEST(LomSettingsCheckIcon, RedCornersShowTheSwitchedOnChecks)
{
    lomSettings settings;
    QAction action(QStringLiteral("Prüfen"));
    settings.checkAction = &action;
    settings.checkIconName = QStringLiteral("DatenInteraktivPruefen");
    settings.menuTexts.insert(QStringLiteral("DatenInteraktivPruefen"),
                              QStringLiteral("Prüfen;Eingaben prüfen;DatenInteraktivPruefen;1"));
    // Looks two pixels in from each edge of a picture 128 wide and high, hence 2 and 125.
    auto corners = [&action]() {
        const QImage image = action.icon().pixmap(128, 128).toImage();
        QString red;
        for (QPoint p : {QPoint(2, 2), QPoint(125, 2), QPoint(2, 125), QPoint(125, 125)})
            red += image.pixelColor(p) == QColor(255, 0, 0) ? QLatin1Char('r') : QLatin1Char('.');
        return red;
    };
    struct Case {
        const char *checks;
        const char *corners;   // top left, top right, bottom left, bottom right
    };
    // Counted from 0, position 3 lights the top left corner, and positions 5, 8 and 10 the other
    // three. Any sign but 0 tried here counts as on, also "x", and a string that ends early leaves
    // the rest off. "000" after "0001" also shows that no red stays from the icon before.
    const Case cases[] = {
        {"000001001010000", ".rrr"},
        {"0001", "r..."},
        {"000", "...."},
        {"000x0x00x0x", "rrrr"},
    };
    for (const Case &c : cases) {
        settings.setValue(QString::fromUtf8(c.checks), settings.PrfSettings);
        updateCheckIcon(settings);
        EXPECT_EQ(corners(), QString::fromUtf8(c.corners)) << c.checks;
    }
    EXPECT_EQ(action.toolTip(), QStringLiteral("Eingaben prüfen"));
}
