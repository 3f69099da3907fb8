// The settings object's menu and toolbar set-up: catalogue texts on the actions, toolbar
// visibility and sizes, the main toolbar and the data-check icon.
#include "lomsettings.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QToolBar>

#include "icons.h"
#include "textcatalogue.h"
#include "textfunctions.h"

namespace {

// Appends `part` to a ';'-joined list.
void appendPart(QString &list, const QString &part)
{
    // An empty first part leaves no trace: "" then "Open" gives "Open", while "Open" then "" gives
    // "Open;".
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

// Key 0 names the menu, keys 1 onwards the toolbar's actions in order, separators not counted. The
// toolbar's place in `toolbars` is its index for the visibility digits and for toolbarInfos, so
// the order of the calls decides which digit belongs to which toolbar, and a second call for the
// same toolbar would add it twice.
void lomSettings::setupMenu(QMenu *menu, QToolBar *toolbar, const QString &keyList,
                            ToolbarInfo &info)
{
    const QStringList keys = keyList.split(QLatin1Char(','));
    // split() gives at least one part even for an empty text, so at(0) is in range here and for
    // the actions below.
    menu->setTitle(lookupText(TextMenu, keys.at(0)).split(QLatin1Char(';')).at(0));
    info = ToolbarInfo();
    int position = 1;
    for (QAction *action : toolbar->actions()) {
        if (action->isSeparator())
            continue;
        if (position >= keys.size())
            break;   // the remaining actions keep the form's texts
        const QStringList parts =
            lookupText(TextMenu, keys.at(position)).split(QLatin1Char(';'));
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
        // The fourth field proposes the action for the main toolbar: "Open;Opens a file;open;1"
        // gives '1', a missing field '0'. Each action handled here gets a digit, whereas the
        // tooltip and icon lists skip actions without that field, so only checkFlags stays in step
        // with the actions.
        const bool proposed = parts.size() >= 4 && parts.at(3).startsWith(QLatin1Char('1'));
        info.checkFlags += proposed ? QLatin1Char('1') : QLatin1Char('0');
    }
    toolbars.append(toolbar);
}

// Digit i belongs to toolbar i, and toolbars past the end of `checks` are hidden. A '1' hides too:
// such a toolbar appears only through showToolbar.
void lomSettings::applyToolChecks(const QString &checks)
{
    for (int i = 0; i < toolbars.size(); ++i)
        toolbars.at(i)->setVisible(i < checks.size() && checks.at(i) == QLatin1Char('2'));
}

void lomSettings::applyToolbarIconSize()
{
    setIconSizes(toolbars, getValue(tbMenuIcoSize).toInt());
    applyToolChecks(getValue(tbToolChecks));
}

void lomSettings::setToolbarSettings(const QString &checks, const QString &size,
                                     const QString &positions)
{
    // Stored first, because the sizes and digits applied next are read back from the settings.
    storeToolbarSettings(checks, size, positions);
    applyToolbarIconSize();
}

void lomSettings::showToolbar(int index)
{
    const QString checks = getValue(tbToolChecks);
    // Hides the '1' toolbar of an earlier call. With "120", index 0 shows toolbars 0 and 1, and a
    // following call with index 2 leaves only toolbar 1.
    applyToolChecks(checks);
    if (index < 0 || index >= toolbars.size())
        return;   // the '2' toolbars are shown already
    const QChar digit = index < checks.size() ? checks.at(index) : QLatin1Char('0');
    if (digit == QLatin1Char('1') || digit == QLatin1Char('2'))
        toolbars.at(index)->setVisible(true);
}

QString lomSettings::getToolbarFlags(const QString &flags, int index) const
{
    QString text = flags;
    text.remove(QLatin1Char(' '));
    QString result;
    if (index < 0 || index >= toolbars.size())
        return result;
    // Counts named actions only, so a separator uses up no digit: "1 0 1" for five named actions
    // gives "10100", for two "10".
    int k = 0;
    for (const QAction *action : toolbars.at(index)->actions()) {
        if (action->isSeparator())
            continue;
        result += k < text.size() ? text.at(k) : QLatin1Char('0');
        ++k;
    }
    return result;
}

QString lomSettings::getAllToolbarFlags() const
{
    QString result;
    // Joins the digits in the order in which fillMainToolbar uses them up; this holds only while
    // toolbarInfos and `toolbars` have the same order.
    for (int index = 0; index < int(toolbarInfos.size()); ++index)
        result += getToolbarFlags(toolbarInfos.at(index).checkFlags, index);
    return result;
}

void lomSettings::fillMainToolbar()
{
    if (!mainToolbar)
        return;
    const int size = getValue(tbMainIcoSize).toInt();
    mainToolbar->setIconSize(QSize(size, size));
    // The defaults are built from the toolbars set up so far, so each setupMenu call has to come
    // before the first fill; later fills use the stored flags.
    if (tbMainToolBar.state == SettingsEntry::Unset)
        setValue(getAllToolbarFlags(), tbMainToolBar);
    const QString flags = getValue(tbMainToolBar);
    // The separators were made for the main toolbar; the other actions belong to the menus.
    const QList<QAction *> old = mainToolbar->actions();
    // clear() takes the actions off without deleting them, so the list is read before it, and
    // separators of earlier fills would pile up without the deletion below.
    mainToolbar->clear();
    for (QAction *action : old) {
        if (action->isSeparator() && action->parent() == mainToolbar)
            delete action;
    }
    // k runs on over all toolbars. With three and two named actions and the flags "10001", the bar
    // gets the first toolbar's first action, a separator and the second toolbar's last action.
    int k = 0;
    for (QToolBar *toolbar : std::as_const(toolbars)) {
        bool added = false;
        for (QAction *action : toolbar->actions()) {
            if (action->isSeparator() || k >= flags.size())
                continue;
            // k moves on for a refused action too, or the digits after it would fall to the wrong
            // actions. Any character but '0' counts as on.
            if (flags.at(k++) == QLatin1Char('0'))
                continue;
            mainToolbar->addAction(action);
            added = true;
        }
        if (added && k < flags.size())
            mainToolbar->addSeparator();
    }
}

void lomSettings::updateCheckIcon()
{
    if (!checkAction)
        return;
    // The corners read digits up to index 10, so a short setting is filled up with '0', which
    // means off.
    const QString checks = padRight(getValue(PrfSettings), 32, QStringLiteral("0"));
    const QIcon base = loadIcon(checkIconName);
    QPixmap pixmap = base.pixmap(base.actualSize(QSize(128, 128)));
    if (pixmap.isNull()) {
        // Without its picture the icon still shows which checks are on.
        pixmap = QPixmap(128, 128);
        pixmap.fill(Qt::transparent);
    }
    QPixmap marker(24, 24);
    marker.fill(QColor(255, 0, 0));
    {
        // The block ends the painter before the pixmap is handed to the icon.
        QPainter painter(&pixmap);
        // Digit index and top left position of each marker: 104 + 24 = 128 puts the right and
        // lower markers flush with the edge of a 128-pixel picture.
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
        lookupText(TextMenu, QStringLiteral("DatenInteraktivPruefen")).split(QLatin1Char(';'));
    if (parts.size() >= 2)
        checkAction->setToolTip(parts.at(1));
}
