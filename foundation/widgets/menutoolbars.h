// The menu toolbars of the main window as the settings describe them: catalogue texts on the
// actions, toolbar visibility and icon sizes, the main toolbar and the data-check icon.
#pragma once

#include <QString>

#include <cstddef>

#include "lomsettings.h"

class QMainWindow;
class QMenu;
class QToolBar;

// A menu of the window's bar, owned by the window rather than by the bar. An action of a menu
// whose parent is a bar or a menu, triggered other than by a click (its shortcut, a call),
// first has Qt list the menus above it, a block taken before the action's command can check
// its room; a menu under the window has none above it.
QMenu *addBarMenu(QMainWindow *window, const QString &title = QString());

// Names the menu and the toolbar's actions from the menu key list, fills `info` and appends
// the toolbar to the settings' toolbars.
void setupMenu(lomSettings &settings, QMenu *menu, QToolBar *toolbar, const QString &keyList,
               ToolbarInfo &info);
// Shows each menu toolbar whose digit in `checks` is '2' and hides the others.
void applyToolChecks(const lomSettings &settings, const QString &checks);
// Gives the menu toolbars the icon size of tbMenuIcoSize, then applies tbToolChecks.
void applyToolbarIconSize(const lomSettings &settings);
// Stores the three toolbar settings (unless checks is empty) and applies them.
void setToolbarSettings(lomSettings &settings, const QString &checks, const QString &size,
                        const QString &positions);
// Applies tbToolChecks, then shows toolbar `index` when its digit is '1' or '2' (a negative
// index: only the '2' toolbars).
void showToolbar(const lomSettings &settings, int index);
// One digit of `flags` (blanks removed, '0' past its end) per named action of toolbar `index`.
QString getToolbarFlags(const lomSettings &settings, const QString &flags, int index);
// The default main-toolbar flags: the proposals of all menu toolbars in order.
QString getAllToolbarFlags(const lomSettings &settings);
// What a toolbar takes while Qt lays it out anew, and a button while Qt makes it for an
// action and lays it out (measured on the shown main window: some 2.5 KB), with a margin.
inline constexpr std::size_t ToolbarRoomBytes = std::size_t(256) << 10;
inline constexpr std::size_t ButtonRoomBytes = std::size_t(8) << 10;
// The room filling the main toolbar takes: a button for every action the menu toolbars hold.
std::size_t mainToolbarRoomBytes(const lomSettings &settings);
// Fills the settings' main toolbar with the actions flagged in tbMainToolBar (fixing the
// setting to the defaults while it is unset). Makes sure of its room first: memory that runs
// out throws std::bad_alloc before the toolbar is touched.
void fillMainToolbar(lomSettings &settings);
// Draws the data-check action's icon with a red corner per switched-on type check.
void updateCheckIcon(const lomSettings &settings);
