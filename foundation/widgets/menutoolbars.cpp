// The menu toolbars as the settings describe them: catalogue texts on the actions, toolbar
// visibility and sizes, the main toolbar and the data-check icon.
#include "menutoolbars.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>

#include "icons.h"
#include "memoryshortage.h"
#include "textcatalogue.h"
#include "textfunctions.h"

namespace {

// Appends `part` to a ';'-joined list.
void appendPart(QString &list, const QString &part)
{
    if (!list.isEmpty())
        list += QLatin1Char(';');
    list += part;
}

// Gives every toolbar of the list `size` as icon width and height.
void setIconSizes(const QList<QToolBar *> &toolbars, int size)
{
    for (QToolBar *toolbar : toolbars)
        toolbar->setIconSize(QSize(size, size));
}

}   // namespace

QMenu *addBarMenu(QMainWindow *window, const QString &title)
{
    auto *menu = new QMenu(title, window);
    window->menuBar()->addMenu(menu);
    return menu;
}

void setupMenu(lomSettings &settings, QMenu *menu, QToolBar *toolbar, const QString &keyList,
               ToolbarInfo &info)
{
    const QStringList keys = keyList.split(QLatin1Char(','));
    menu->setTitle(settings.lookupText(TextMenu, keys.at(0)).split(QLatin1Char(';')).at(0));
    info = ToolbarInfo();
    int position = 1;
    // Read through a const list, as the toolbar shares it (see fitOnScreens).
    const QList<QAction *> actions = toolbar->actions();
    for (QAction *action : actions) {
        if (action->isSeparator())
            continue;
        if (position >= keys.size())
            break;   // the remaining actions keep the form's texts
        const QStringList parts =
            settings.lookupText(TextMenu, keys.at(position)).split(QLatin1Char(';'));
        ++position;
        action->setText(parts.at(0));
        if (parts.size() >= 2) {
            action->setToolTip(parts.at(1));
            appendPart(info.tooltips, parts.at(1));
        }
        if (parts.size() >= 3) {
            action->setIcon(loadIcon(parts.at(2)));
            appendPart(info.icons, parts.at(2));
        }
        const bool proposed = parts.size() >= 4 && parts.at(3).startsWith(QLatin1Char('1'));
        info.checkFlags += proposed ? QLatin1Char('1') : QLatin1Char('0');
    }
    settings.toolbars.append(toolbar);
}

void applyToolChecks(const lomSettings &settings, const QString &checks)
{
    const QList<QToolBar *> &toolbars = settings.toolbars;
    for (int i = 0; i < toolbars.size(); ++i)
        toolbars.at(i)->setVisible(i < checks.size() && checks.at(i) == QLatin1Char('2'));
}

void applyToolbarIconSize(const lomSettings &settings)
{
    setIconSizes(settings.toolbars, settings.getValue(settings.tbMenuIcoSize).toInt());
    applyToolChecks(settings, settings.getValue(settings.tbToolChecks));
}

void setToolbarSettings(lomSettings &settings, const QString &checks, const QString &size,
                        const QString &positions)
{
    settings.storeToolbarSettings(checks, size, positions);
    applyToolbarIconSize(settings);
}

void showToolbar(const lomSettings &settings, int index)
{
    const QString checks = settings.getValue(settings.tbToolChecks);
    applyToolChecks(settings, checks);
    if (index < 0 || index >= settings.toolbars.size())
        return;   // the '2' toolbars are shown already
    const QChar digit = index < checks.size() ? checks.at(index) : QLatin1Char('0');
    if (digit == QLatin1Char('1') || digit == QLatin1Char('2'))
        settings.toolbars.at(index)->setVisible(true);
}

QString getToolbarFlags(const lomSettings &settings, const QString &flags, int index)
{
    QString text = flags;
    text.remove(QLatin1Char(' '));
    QString result;
    if (index < 0 || index >= settings.toolbars.size())
        return result;
    int k = 0;
    for (const QAction *action : settings.toolbars.at(index)->actions()) {
        if (action->isSeparator())
            continue;
        result += k < text.size() ? text.at(k) : QLatin1Char('0');
        ++k;
    }
    return result;
}

QString getAllToolbarFlags(const lomSettings &settings)
{
    QString result;
    for (int index = 0; index < int(settings.toolbarInfos.size()); ++index)
        result += getToolbarFlags(settings, settings.toolbarInfos.at(index).checkFlags, index);
    return result;
}

std::size_t mainToolbarRoomBytes(const lomSettings &settings)
{
    // Every action of the menu toolbars may come onto the main toolbar, a separator after each
    // toolbar's.
    std::size_t buttons = 0;
    for (const QToolBar *toolbar : settings.toolbars)
        buttons += std::size_t(toolbar->actions().size()) + 1;
    return ToolbarRoomBytes + buttons * ButtonRoomBytes;
}

void fillMainToolbar(lomSettings &settings)
{
    QToolBar *mainToolbar = settings.mainToolbar;
    if (!mainToolbar)
        return;
    // Qt's toolbar makes a button for each action it is given and cannot take it back when
    // memory runs out inside that: the room is made sure of before the toolbar is touched.
    requireRoomInPieces(mainToolbarRoomBytes(settings));
    if (settings.tbMainToolBar.state == SettingsEntry::Unset)
        settings.setValue(getAllToolbarFlags(settings), settings.tbMainToolBar);
    const QString flags = settings.getValue(settings.tbMainToolBar);
    const int size = settings.getValue(settings.tbMainIcoSize).toInt();
    mainToolbar->setIconSize(QSize(size, size));
    // The separators were made for the main toolbar; the other actions belong to the menus.
    const QList<QAction *> old = mainToolbar->actions();
    mainToolbar->clear();
    for (QAction *action : old) {
        if (action->isSeparator() && action->parent() == mainToolbar)
            delete action;
    }
    int k = 0;
    for (QToolBar *toolbar : std::as_const(settings.toolbars)) {
        bool added = false;
        const QList<QAction *> actions = toolbar->actions();
        for (QAction *action : actions) {
            if (action->isSeparator() || k >= flags.size())
                continue;
            if (flags.at(k++) == QLatin1Char('0'))
                continue;
            mainToolbar->addAction(action);
            added = true;
        }
        if (added && k < flags.size())
            mainToolbar->addSeparator();
    }
}

void updateCheckIcon(const lomSettings &settings)
{
    QAction *checkAction = settings.checkAction;
    if (!checkAction)
        return;
    const QString checks = padRight(settings.getValue(settings.PrfSettings), 32, QStringLiteral("0"));
    const QIcon base = loadIcon(settings.checkIconName);
    QPixmap pixmap = base.pixmap(base.actualSize(QSize(128, 128)));
    if (pixmap.isNull()) {
        // Without its picture the icon still shows which checks are on.
        pixmap = QPixmap(128, 128);
        pixmap.fill(Qt::transparent);
    }
    QPixmap marker(24, 24);
    marker.fill(QColor(255, 0, 0));
    {
        QPainter painter(&pixmap);
        const struct {
            int digit, x, y;
        } corners[] = {{3, 0, 0}, {5, 104, 0}, {8, 0, 104}, {10, 104, 104}};
        for (const auto &corner : corners) {
            if (checks.at(corner.digit) != QLatin1Char('0'))
                painter.drawPixmap(corner.x, corner.y, marker);
        }
    }
    checkAction->setIcon(QIcon(pixmap));
    const QStringList parts =
        settings.lookupText(TextMenu, QStringLiteral("DatenInteraktivPruefen")).split(QLatin1Char(';'));
    if (parts.size() >= 2)
        checkAction->setToolTip(parts.at(1));
}
