// The main window built offscreen: its actions, menus from the catalogue, the panes over a small table and the window rule.
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "checkcodes.h"
#include "filefolder.h"
#include "icons.h"
#include "itemstyles.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomed.h"
#include "lomedform.h"
#include "lomfilter.h"
#include "panepaints.h"
#include "messages.h"
#include "scriptedseam.h"
#include "sharedconstants_display.h"
#include "sharedconstants_menus.h"
#include "testpaths.h"
#include "textcatalogue.h"

namespace {

// The widgets that got a paint event.
class PaintCounter : public QObject {
public:
    std::set<QObject *> painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted.insert(watched);
        return false;
    }
};

// A program folder of its own for each window: the shipped catalogue and species lists,
// and no settings file, so that nothing a person left behind changes the start.
class ProgramFolder {
public:
    ProgramFolder()
    {
        const QString source = programDir();
        QFile::link(source + QStringLiteral("/lomarixDlg.$ms"), dir.filePath(QStringLiteral("lomarixDlg.$ms")));
        QFile::link(source + QStringLiteral("/DB"), dir.filePath(QStringLiteral("DB")));
    }
    QString path() const { return dir.path(); }
    // Writes a table file into the folder and answers its path.
    QString writeTable(const QString &name, const QStringList &lines) const
    {
        const QString file = dir.filePath(name);
        writeOrFail(file, lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        return file;
    }
    void writeSettings(const QString &text) const
    {
        writeOrFail(dir.filePath(QStringLiteral("lomarixSettings.$vp")), text.toUtf8());
    }

private:
    QTemporaryDir dir;
};

// The window over the folder, started with the arguments; its settings are never written.
std::unique_ptr<Lomed> openWindow(const ProgramFolder &folder, const QStringList &arguments)
{
    auto window = std::make_unique<Lomed>(nullptr, folder.path(), &arguments);
    window->saveSettingsOnClose = false;
    window->resize(900, 600);
    return window;
}

// Two header rows, three species rows (one a comment row), three relevés.
const QStringList smallTable = {
    QStringLiteral("T\tAufnahme\t\tR1\tR2\tR3"),
    QStringLiteral("F\tHöhe\t\t812.5\t790\t845"),
    QStringLiteral("A\tFagus sylvatica\t\t3\t\t1"),
    QStringLiteral("K\tKrautschicht\t\t\t\t"),
    QStringLiteral("A\tOxalis acetosella\t\t+\t2\tr"),
};

}   // namespace

TEST(Lomed, FormHasEveryActionByObjectNameAndItsShortcut)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    auto window = openWindow(folder, {QStringLiteral("lomarix")});
    const QList<QAction *> actions = window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    QStringList names;
    for (QAction *action : actions) {
        if (action->objectName().startsWith(QLatin1String("action")))
            names.append(action->objectName());
    }
    // The window holds the form's actions, no more and no fewer, in the form's order.
    const QStringList formActions = Ui_Lomed::actionNames();
    EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(), formActions.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(names.value(0), QStringLiteral("actionNeu"));

    // Each action's slot, connected by name, and each slot's action: every action but the
    // one without a command has its slot, and no slot outlives its action.
    QStringList slotActions;
    static const QRegularExpression slotName(QStringLiteral("^on_(action\\w+)_triggered$"));
    const QMetaObject *meta = window->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QRegularExpressionMatch match = slotName.match(QString::fromLatin1(meta->method(i).name()));
        if (match.hasMatch())
            slotActions << match.captured(1);
    }
    QStringList withoutSlot = formActions;
    for (const QString &name : std::as_const(slotActions)) {
        EXPECT_TRUE(formActions.contains(name)) << "the slot of " << name.toStdString() << " has no action";
        withoutSlot.removeAll(name);
    }
    EXPECT_EQ(withoutSlot.join(QLatin1Char(' ')).toStdString(), "actionKarte_anzeigen");

    const struct {
        const char *name;
        const char *shortcut;
        // clang-format off
    } shortcuts[] = {{"actionNeu", "Ctrl+N"},          {"action_ffnen", "Ctrl+O"},
                     {"actionSpeichern", "Ctrl+S"},    {"actionR_ckg_ngig", "Ctrl+Z"},
                     {"actionWiderrufen", "Ctrl+Y"},   {"actionKopieren", "Ctrl+C"},
                     {"actionAusschneiden", "Ctrl+X"}, {"actionSuchen", "Ctrl+F"},
                     {"actionErsetzen", "Ctrl+H"},     {"actionZeilentyp_ndern", "Ctrl+T"},
                     {"actionZeilen_ausf_llen", "Ctrl+R"}, {"actionSpalten_ausf_llen", "Ctrl+D"},
                     {"action1", ""}};
    // clang-format on
    for (const auto &row : shortcuts) {
        auto *action = window->findChild<QAction *>(QLatin1String(row.name));
        ASSERT_NE(action, nullptr) << row.name;
        EXPECT_EQ(action->shortcut().toString(), QLatin1String(row.shortcut)) << row.name;
    }
    // The menus hold the actions their lists name; every other action stands in a toolbar.
    const auto heldBy = [](const QAction *action, const char *className) {
        const QObjectList users = action->associatedObjects();
        return std::any_of(users.cbegin(), users.cend(),
                           [className](const QObject *user) { return user->inherits(className); });
    };
    QStringList inMenus;
    for (QAction *action : actions) {
        if (heldBy(action, "QMenu")) {
            inMenus << action->objectName();
        } else if (action->objectName().startsWith(QLatin1String("action"))) {
            EXPECT_TRUE(heldBy(action, "QToolBar"))
                << action->objectName().toStdString() << " stands in no menu and no toolbar";
        }
    }
    QStringList menuActions = Ui_Lomed::menuActionNames();
    inMenus.sort();
    menuActions.sort();
    EXPECT_EQ(inMenus.join(QLatin1Char(' ')).toStdString(), menuActions.join(QLatin1Char(' ')).toStdString());
    EXPECT_LT(menuActions.size(), formActions.size());   // some stand only in a toolbar
}

// The form's own tooltips, shown where the catalogue gives none: every action has one but
// the four of the clipboard and of finding, whose texts say it all.
TEST(Lomed, FormGivesEveryActionButFourATooltip)
{
    QMainWindow window;
    Ui_Lomed ui;
    ui.setupUi(&window);
    const QStringList without{QStringLiteral("actionKopieren"), QStringLiteral("actionAusschneiden"),
                              QStringLiteral("actionSuchen"), QStringLiteral("actionErsetzen")};
    QStringList seen;
    for (QAction *action : window.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!action->objectName().startsWith(QLatin1String("action")))
            continue;
        // Without a tooltip of its own an action answers its text.
        const bool own = action->toolTip() != action->text();
        EXPECT_EQ(own, !without.contains(action->objectName())) << action->objectName().toStdString();
        seen << action->objectName();
    }
    // Every action of the form was looked at.
    EXPECT_EQ(seen.join(QLatin1Char(' ')).toStdString(), Ui_Lomed::actionNames().join(QLatin1Char(' ')).toStdString());
    // The tooltips whose wording is fixed, word for word.
    const struct {
        const char *action;
        const char *toolTip;
    } fixed[] = {
        {"actionNeu", "Neue Tabelle"},
        {"action_ffnen", "Tabelle öffnen"},
        {"actionSpeichern", "Tabelle speichern"},
        {"action1", "Letzte Tabelle öffnen"},
        {"action2", "Zweitletzte Tabelle öffnen"},
        {"action3", "Drittletzte Tabelle öffnen"},
        {"actionR_ckg_ngig", "Letzte Aktion rückgängig machen"},
        {"actionWiderrufen", "Wiederholen (Rückgängig widerrufen)"},
        {"actionZeilentyp_ndern", "Zeilentyp anpassen"},
        {"actionZeilen_ausf_llen",
         "Inhalt der aktuellen Zellen in die ganzen Zeilen kopieren, bzw. in den markierten Bereich"},
        {"actionSpalten_ausf_llen",
         "Inhalt der aktuellen Zellen in die ganzen Spalten kopieren, bzw. in den markierten Bereich"},
    };
    for (const auto &f : fixed) {
        const auto *action = window.findChild<QAction *>(QString::fromLatin1(f.action));
        ASSERT_NE(action, nullptr) << f.action;
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(f.toolTip)) << f.action;
    }
}

TEST(Lomed, MenusAndToolbarActionsTakeTheirCatalogueTexts)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    auto window = openWindow(folder, {QStringLiteral("lomarix")});
    const Ui_Lomed &ui = *window->ui;
    const struct {
        QMenu *menu;
        QToolBar *toolbar;
        const QString &keys;
    } menus[] = {{ui.menuDatei, ui.toolBar_Datei, SharedConstants::MenuKeysDatei},
                 {ui.menuBearbeiten, ui.toolBar_Bearbeiten, SharedConstants::MenuKeysBearbeiten},
                 {ui.menuZeilen, ui.toolBar_Zeilen, SharedConstants::MenuKeysZeilen},
                 {ui.menuSpalten, ui.toolBar_Spalten, SharedConstants::MenuKeysSpalten},
                 {ui.menuBasisdaten, ui.toolBar_Basisdaten, SharedConstants::MenuKeysBasisdaten},
                 {ui.menuBerechnen, ui.toolBar_Berechnen, SharedConstants::MenuKeysBerechnen},
                 {ui.menuArten, ui.toolBar_Arten, SharedConstants::MenuKeysArten},
                 {ui.menuZeigerwerte, ui.toolBar_Zeigerwerte, SharedConstants::MenuKeysZeigerwerte},
                 {ui.menuModule, ui.toolBar_Module, SharedConstants::MenuKeysModule},
                 {ui.menuEinstellungen, ui.toolBar_Einstellungen, SharedConstants::MenuKeysEinstellungen},
                 {ui.menuHilfe, ui.toolBar_Hilfe, SharedConstants::MenuKeysHilfe}};
    const QList<QAction *> barMenus = ui.menubar->actions();
    ASSERT_EQ(barMenus.size(), 11);
    // The settings name the toolbar entries by these keys: each key names one action, each
    // action has one key.
    QHash<QString, QAction *> actionOfKey;
    int index = 0;
    for (const auto &entry : menus) {
        const QStringList keys = entry.keys.split(QLatin1Char(','));
        const QString title = window->settings.lookupText(TextMenu, keys.at(0)).section(QLatin1Char(';'), 0, 0);
        EXPECT_FALSE(title.isEmpty()) << keys.at(0).toStdString();
        EXPECT_EQ(entry.menu->title(), title);
        EXPECT_EQ(barMenus.at(index++), entry.menu->menuAction());
        int position = 1;
        for (QAction *action : entry.toolbar->actions()) {
            if (action->isSeparator())
                continue;
            ASSERT_LT(position, keys.size()) << keys.at(0).toStdString();
            const QString text = window->settings.lookupText(TextMenu, keys.at(position))
                                     .section(QLatin1Char(';'), 0, 0);
            EXPECT_EQ(action->text(), text) << keys.at(position).toStdString();
            EXPECT_FALSE(actionOfKey.contains(keys.at(position))) << "twice: " << keys.at(position).toStdString();
            EXPECT_FALSE(actionOfKey.values().contains(action)) << keys.at(position).toStdString();
            actionOfKey.insert(keys.at(position), action);
            ++position;
        }
        EXPECT_EQ(position, keys.size()) << keys.at(0).toStdString();
    }
    // The history entries have no key and keep the form's texts without a history.
    EXPECT_EQ(ui.action1->text(), QStringLiteral("1"));
    EXPECT_EQ(ui.action3->text(), QStringLiteral("3"));
    // With the default settings the menu toolbars are hidden until their menu opens.
    for (const auto &entry : menus)
        EXPECT_FALSE(entry.toolbar->isVisibleTo(window.get()));
    emit ui.menuHilfe->aboutToShow();
    EXPECT_TRUE(ui.toolBar_Hilfe->isVisibleTo(window.get()));
    EXPECT_TRUE(ui.toolBar->actions().isEmpty());
}

TEST(Lomed, PanesShowTheCellsOfTheTableNamedOnTheCommandLine)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    const QString path = folder.writeTable(QStringLiteral("small.tab"), smallTable);
    auto window = openWindow(folder, {QStringLiteral("lomarix"), path, QStringLiteral("ignored.tab")});
    const Ui_Lomed &ui = *window->ui;
    EXPECT_TRUE(seam.shownTexts().isEmpty()) << seam.shownTexts().join(QLatin1Char('|')).toStdString();

    const struct {
        QTableWidget *pane;
        int row, col;
        const char *text;
        // clang-format off
    } cells[] = {{ui.Kopftitel, 0, 0, "Aufnahme"},         {ui.Kopftitel, 1, 0, "Höhe"},
                 {ui.Kopfdaten, 0, 2, "R3"},               {ui.Kopfdaten, 1, 0, "812.5"},
                 {ui.Artnamen, 0, 0, "Fagus sylvatica"},   {ui.Artnamen, 2, 0, "Oxalis acetosella"},
                 {ui.Abundanzen, 0, 1, ""},                {ui.Abundanzen, 2, 2, "r"}};
    // clang-format on
    for (const auto &cell : cells)
        EXPECT_EQ(cell.pane->item(cell.row, cell.col)->text(), QString::fromUtf8(cell.text))
            << cell.pane->objectName().toStdString() << " " << cell.row << "," << cell.col;

    // Lines past the end of the table are hidden; the name panes show only their column 0.
    EXPECT_FALSE(ui.Kopfdaten->isRowHidden(1));
    EXPECT_TRUE(ui.Kopfdaten->isRowHidden(2));
    EXPECT_TRUE(ui.Abundanzen->isRowHidden(3));
    EXPECT_FALSE(ui.Abundanzen->isColumnHidden(2));
    EXPECT_TRUE(ui.Abundanzen->isColumnHidden(3));
    EXPECT_TRUE(ui.Artnamen->isColumnHidden(1));
    EXPECT_EQ(ui.Kopfdaten->rowCount(), 100);
    EXPECT_EQ(ui.Abundanzen->columnCount(), 100);

    auto *countKopf = window->butFirstKopf;
    EXPECT_EQ(countKopf->text(), QStringLiteral("2 Zeilen, 3 Spalten"));
    EXPECT_EQ(window->butFirstArten->text(), QStringLiteral("3 Art-Zeilen"));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("small.tab")));
    EXPECT_EQ(window->settings.getHistoryItem(QStringLiteral("FileHistory"), 0), path);
    EXPECT_EQ(ui.action1->text(), QStringLiteral("small.tab"));
    EXPECT_FALSE(window->bufInterface->isChanged());
    EXPECT_TRUE(window->setupDone);
    EXPECT_EQ(window->currentCell, (RlomCell{1, 0, 0}));
    EXPECT_EQ(ui.verticalScrollBarArten->maximum(), 2);
    EXPECT_EQ(ui.horizontalScrollBarDaten->maximum(), 2);
}

// The program's start on a table file: the window comes up on the empty table and is on screen
// when the reading begins under the wait cursor; then the panes show the table.
TEST(Lomed, StartTableIsReadWithTheWindowOnScreen)
{
    struct Seam : ScriptedSeam {
        const QWidget *window = nullptr;
        int busyWhileShown = 0;
        void setBusy(bool busy) override
        {
            if (busy && window && window->isVisible())
                ++busyWhileShown;
            ScriptedSeam::setBusy(busy);
        }
    } seam;
    ProgramFolder folder;
    const QString path = folder.writeTable(QStringLiteral("small.tab"), smallTable);
    auto window = openWindow(folder, {QStringLiteral("lomarix")});
    EXPECT_FALSE(window->isVisible());
    seam.window = window.get();
    window->showAndOpen(path);
    EXPECT_TRUE(window->isVisible());
    EXPECT_GT(seam.busyWhileShown, 0);
    EXPECT_EQ(seam.busyDepth, 0);
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("small.tab")));
    EXPECT_EQ(window->ui->Artnamen->item(2, 0)->text(), QStringLiteral("Oxalis acetosella"));
    EXPECT_EQ(window->currentCell, (RlomCell{1, 0, 0}));
    EXPECT_FALSE(window->bufInterface->isChanged());
}

// The watch behind the first-paint report and its benchmark: it tells once when all four
// panes have painted, and again only after a reset and four new paints.
TEST(Lomed, PanePaintsTellOnceWhenEveryPaneHasPainted)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    const QString path = folder.writeTable(QStringLiteral("small.tab"), smallTable);
    auto window = openWindow(folder, {QStringLiteral("lomarix")});
    PanePaints paints(*window);
    int told = 0;
    paints.onAllPainted = [&told] { ++told; };
    EXPECT_FALSE(paints.allPainted());
    window->showAndOpen(path);
    const auto settle = [&] {
        QElapsedTimer timer;
        timer.start();
        while (!paints.allPainted() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    settle();
    EXPECT_TRUE(paints.allPainted());
    EXPECT_EQ(told, 1);
    // After a reset it waits for new paints, and tells again once they came.
    paints.reset();
    EXPECT_FALSE(paints.allPainted());
    window->repaint();
    EXPECT_TRUE(paints.allPainted());
    EXPECT_EQ(told, 2);
}

// The watch only looks: a filter on the panes installed before it runs after it, and sees
// every paint the panes get.
TEST(Lomed, PanePaintsLeaveThePanesTheirEvents)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    const QString path = folder.writeTable(QStringLiteral("small.tab"), smallTable);
    auto window = openWindow(folder, {QStringLiteral("lomarix")});
    PaintCounter behind;
    for (const int area : {KopfHeadArea, KopfDataArea, ArtHeadArea, ArtDataArea})
        window->pane(area)->viewport()->installEventFilter(&behind);
    PanePaints paints(*window);
    window->showAndOpen(path);
    for (int round = 0; round < 100000 && !paints.allPainted(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(paints.allPainted());
    behind.painted.clear();
    window->repaint();
    EXPECT_EQ(behind.painted.size(), 4);
}

// A table named relative to the working folder shows its whole path in the title, as the
// recent files list it.
TEST(Lomed, TitleShowsTheWholePathOfATableNamedRelatively)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    const QString path = folder.writeTable(QStringLiteral("small.tab"), smallTable);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(path).absolutePath()));
    auto window = openWindow(folder, {QStringLiteral("lomarix")});
    window->showAndOpen(QStringLiteral("./small.tab"));
    QDir::setCurrent(before);
    const QString whole = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral(": ") + whole + QLatin1Char(' ')))
        << window->windowTitle().toStdString();
}

TEST(Lomed, MissingTableFileIsReportedAndTheEmptyTableStays)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    const QString missing = folder.path() + QStringLiteral("/gibtsnicht.tab");
    auto window = openWindow(folder, {QStringLiteral("lomarix"), missing});
    ASSERT_EQ(seam.shownTexts().size(), 1);
    EXPECT_TRUE(seam.shownTexts().first().contains(
        QStringLiteral("Die Datei ") + missing + QStringLiteral(" existiert nicht.")));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("noName.tab")));
    EXPECT_EQ(window->bufInterface->getCount(QLatin1Char('A')), 1);
    EXPECT_EQ(window->ui->Artnamen->item(0, 0)->text(), QString());
    EXPECT_FALSE(window->bufInterface->isChanged());
}

// Whatever the language setting or the catalogue file, the window starts with its German
// menus and its title; what was replaced is said once, naming the setting or the file.
TEST(Lomed, StartsWithGermanMenusWhenTheLanguageOrTheCatalogueFails)
{
    const struct {
        const char *settings;    // the settings file; nullptr: none
        const char *catalogue;   // the catalogue file; nullptr: the shipped one
        const char *said;        // in the one message
    } cases[] = {
        {"Language                E\n", nullptr, "Language (\"E\")"},
        {"Language                \n", nullptr, "Language (\"\")"},   // a file cut short
        {"Language                 D\n", nullptr, "Language (\" D\")"},
        {nullptr, "", "lomarixDlg.$ms fehlt"},
        {nullptr, "# nichts\n", "lomarixDlg.$ms fehlt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.said);
        ScriptedSeam seam;
        ProgramFolder folder;
        if (c.settings)
            folder.writeSettings(QString::fromUtf8(c.settings));
        if (c.catalogue) {
            const QString path = folder.path() + QStringLiteral("/lomarixDlg.$ms");
            ASSERT_TRUE(QFile::remove(path));   // the link, not the shipped file
            if (*c.catalogue) {
                ASSERT_TRUE(writeBytes(path, c.catalogue));
            }
        }
        auto window = openWindow(folder, {QStringLiteral("lomarix")});
        ASSERT_EQ(seam.shownTexts().size(), 1);
        EXPECT_TRUE(seam.shownTexts().first().contains(QString::fromUtf8(c.said)))
            << seam.shownTexts().first().toStdString();
        const Ui_Lomed &ui = *window->ui;
        EXPECT_EQ(ui.menuDatei->title(), QStringLiteral("Datei"));
        EXPECT_EQ(ui.menuHilfe->title(), QStringLiteral("Hilfe"));
        EXPECT_EQ(ui.actionSprache->text(), QStringLiteral("Sprache"));
        EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Tabelle: noName.tab")))
            << window->windowTitle().toStdString();
        EXPECT_EQ(window->settings.getValue(window->settings.Language), QStringLiteral("D"));
    }
}

// Numbers of the settings file that the program cannot use are brought into range at the
// start, and said once: a number takes its 17 decimals, not 300 million.
TEST(Lomed, StartsWithTheSettingsWithinTheirRanges)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    folder.writeSettings(QStringLiteral("MainGeometry            10,10,900000,600\n"
                                        "tbCellFont              Calibri,5000,-1,5,50,0,0,0,0,0\n"
                                        "tbMainIcoSize           100000\n"
                                        "FormatSettings          300000000,3,001000\n"
                                        "tbMenuIcoSize           20\n"));
    auto window = openWindow(folder, {QStringLiteral("lomarix")});
    ASSERT_EQ(seam.shownTexts().size(), 1);
    const QString notice = seam.shownTexts().first();
    EXPECT_EQ(seam.shown.first().title, QStringLiteral("Einstellungen"));
    EXPECT_TRUE(notice.contains(folder.path() + QStringLiteral("/lomarixSettings.$vp"))) << notice.toStdString();
    for (const char *line : {"MainGeometry: 10,10,900000,600 → 10,10,16384,600",
                             "tbCellFont: Calibri,5000,-1,5,50,0,0,0,0,0 → Calibri,100,-1,5,50,0,0,0,0,0",
                             "tbMainIcoSize: 100000 → 128", "FormatSettings: 300000000,3,001000 → 17,3,001000"})
        EXPECT_TRUE(notice.contains(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(notice.contains(QStringLiteral("tbMenuIcoSize")));

    const Ui_Lomed &ui = *window->ui;
    EXPECT_EQ(ui.toolBar_Start->iconSize(), QSize(128, 128));
    EXPECT_EQ(ui.Abundanzen->font().pointSize(), 100);
    EXPECT_EQ(window->settings.getNumberFormat().precision1, 17);
    // The bounded values are the settings now, and are written so when the window closes.
    EXPECT_EQ(window->settings.getValue(window->settings.tbMainIcoSize), QStringLiteral("128"));
    EXPECT_TRUE(window->settings.fileText().contains(QStringLiteral("FormatSettings          17,3,001000\n")));
}

// The program's icon is compiled in: the main window and the windows it opens show it.
TEST(Lomed, WindowsShowTheProgramIcon)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    auto window = openWindow(folder, {QStringLiteral("lomarix")});
    const QImage icon = loadIcon(SharedConstants::WindowIconName).pixmap(32, 32).toImage();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(window->windowIcon().pixmap(32, 32).toImage(), icon);
    QImage dialogIcon;
    seam.answerDialog([&dialogIcon](QDialog &d) {
        dialogIcon = d.windowIcon().pixmap(32, 32).toImage();
        return int(QDialog::Rejected);
    });
    window->ui->actionGeometrische_Daten->trigger();
    EXPECT_FALSE(dialogIcon.isNull());
}

// The Datei menu offers a history entry only for a file it knows.
TEST(Lomed, HistoryEntriesNameOnlyKnownFiles)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    auto window = openWindow(folder, {QStringLiteral("lomarix")});
    for (QAction *entry : {window->ui->action1, window->ui->action2, window->ui->action3})
        EXPECT_FALSE(entry->isVisible()) << entry->objectName().toStdString();
    const QString path = folder.writeTable(QStringLiteral("small.tab"), smallTable);
    window = openWindow(folder, {QStringLiteral("lomarix"), path});
    EXPECT_TRUE(window->ui->action1->isVisible());
    EXPECT_EQ(window->ui->action1->text(), QStringLiteral("small.tab"));
    EXPECT_FALSE(window->ui->action2->isVisible());
    EXPECT_FALSE(window->ui->action3->isVisible());
}

TEST(Lomed, WindowFollowsTheCursorThroughALongTable)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    QStringList lines = {QStringLiteral("T\tAufnahme\t\tR1\tR2")};
    for (int i = 0; i < 250; ++i)
        lines.append(QStringLiteral("A\tArt %1\t\t%2\t").arg(i).arg(i % 5));
    const QString path = folder.writeTable(QStringLiteral("long.tab"), lines);
    auto window = openWindow(folder, {QStringLiteral("lomarix"), path});
    LomBufInterface *layer = window->bufInterface;
    const Ui_Lomed &ui = *window->ui;

    // view row reached, expected first shown row and cursor view row afterwards
    const struct {
        int viewRow, first, cursorRow;
    } steps[] = {{99, 74, 25}, {99, 148, 25}, {99, 151, 96}, {0, 76, 75}};
    for (const auto &step : steps) {
        window->gotoCell(RlomCell{4, step.viewRow, 0}, false, true, false);
        EXPECT_EQ(layer->getFirstShown(QLatin1Char('a')), step.first) << step.viewRow;
        EXPECT_EQ(window->currentCell.row, step.cursorRow);
        EXPECT_EQ(ui.verticalScrollBarArten->value(), step.first + step.cursorRow);
        EXPECT_EQ(ui.Artnamen->item(step.cursorRow, 0)->text(),
                  QStringLiteral("Art %1").arg(step.first + step.cursorRow));
    }
    layer->setFirstShown(QLatin1Char('a'), 151);
    window->refreshPanes();
    EXPECT_TRUE(ui.Artnamen->isRowHidden(99));
    EXPECT_EQ(ui.Artnamen->item(98, 0)->text(), QStringLiteral("Art 249"));

    // The scroll bar stands for the whole table: moving it brings its row into the panes.
    ui.verticalScrollBarArten->setValue(200);
    const int first = layer->getFirstShown(QLatin1Char('a'));
    EXPECT_EQ(first + window->currentCell.row, 200);
    EXPECT_EQ(ui.Artnamen->item(window->currentCell.row, 0)->text(), QStringLiteral("Art 200"));
    EXPECT_EQ(window->currentCell.area, 4);
}

TEST(Lomed, WindowRuleClampsAndStopsAtTheEnds)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    QStringList lines = {QStringLiteral("T\tAufnahme\t\tR1")};
    for (int i = 0; i < 250; ++i)
        lines.append(QStringLiteral("A\tArt %1\t\t1").arg(i));
    auto window = openWindow(folder, {QStringLiteral("lomarix"),
                                      folder.writeTable(QStringLiteral("clamp.tab"), lines)});
    LomBufInterface *layer = window->bufInterface;
    // first shown before, table index flag, index, expected first shown and view index
    const struct {
        int first;
        bool table;
        int index, newFirst, view;
        bool moved;
        // clang-format off
    } cases[] = {{40, false, 0, 0, 40, true},      {151, false, 0, 76, 75, true},
                 {0, false, 50, 0, 50, false},     {0, true, -5, 0, 0, false},
                 {0, true, 400, 151, 98, true},    {151, false, 99, 151, 98, false}};
    // clang-format on
    for (const auto &c : cases) {
        layer->setFirstShown(QLatin1Char('a'), c.first);
        const WindowMove move = window->keepInWindow(c.table, QLatin1Char('a'), c.index);
        EXPECT_EQ(layer->getFirstShown(QLatin1Char('a')), c.newFirst) << c.first << " " << c.index;
        EXPECT_EQ(move.viewIndex, c.view) << c.first << " " << c.index;
        EXPECT_EQ(move.moved, c.moved) << c.first << " " << c.index;
    }
}

TEST(Lomed, SplitterSettingsFillUpWithHundreds)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    folder.writeSettings(QStringLiteral("%1%2\n").arg(QStringLiteral("MainSplitters"), -24).arg(QStringLiteral("500")));
    auto window = openWindow(folder, {QStringLiteral("lomarix")});
    EXPECT_EQ(window->leftPaneWidth, 500);
    EXPECT_EQ(window->topPaneHeight, 100);
}

TEST(Lomed, PaneTableKnowsOnlyTheSpeciesPanes)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    auto window = openWindow(folder, {QStringLiteral("lomarix")});
    EXPECT_EQ(window->paneTable(3), window->ui->Artnamen);
    EXPECT_EQ(window->paneTable(4), window->ui->Abundanzen);
    for (int area : {1, 2, 0, 5, -1})
        EXPECT_EQ(window->paneTable(area), nullptr) << area;
}

TEST(Lomed, MarkedRowsAndColumnsGetTheirStyleClassesAndCounts)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    auto window = openWindow(folder, {QStringLiteral("lomarix"),
                                      folder.writeTable(QStringLiteral("marks.tab"), smallTable)});
    LomBufInterface *layer = window->bufInterface;
    const Ui_Lomed &ui = *window->ui;
    layer->markColumn(RlomCell{4, 0, 0}, true, false);
    layer->markColumn(RlomCell{4, 0, 2}, false, false);
    layer->markRow(RlomCell{3, 2, 0}, false, false);
    window->refreshPanes();

    EXPECT_EQ(window->butFirstArten->text(), QStringLiteral("2 Spalten markiert (3 Arten)"));
    EXPECT_EQ(window->butFirstKopf->text(), QStringLiteral("2 Spalten markiert (2 Zl., 3 Sp.)"));
    EXPECT_EQ(window->butCornerArten->text(), QStringLiteral("1 Arten markiert"));
    EXPECT_EQ(window->butCornerKopf->text(), QString());

    // The background each style class gives an item.
    const auto background = [&window](int cellClass) {
        QTableWidgetItem reference;
        styleItem(window->settings, &reference, cellClass);
        return reference.background().color();
    };
    const struct {
        QTableWidget *pane;
        int row, col, cellClass;
        // clang-format off
    } cells[] = {{ui.Abundanzen, 2, 0, CellMarkedBoth},       {ui.Abundanzen, 2, 2, CellMarkedBoth},
                 {ui.Abundanzen, 2, 1, CellMarkedRowAlso},    {ui.Abundanzen, 0, 0, CellMarkedColumnAlso},
                 {ui.Kopfdaten, 1, 2, CellMarkedColumnAlso},  {ui.Abundanzen, 0, 1, CellPlain},
                 {ui.Abundanzen, 1, 1, CellComment},          {ui.Artnamen, 2, 0, CellMarkedRow},
                 {ui.Artnamen, 1, 0, CellComment},            {ui.Artnamen, 0, 0, CellPlain}};
    // clang-format on
    for (const auto &cell : cells)
        EXPECT_EQ(cell.pane->item(cell.row, cell.col)->background().color(), background(cell.cellClass))
            << cell.pane->objectName().toStdString() << " " << cell.row << "," << cell.col;
    EXPECT_EQ(ui.Abundanzen->horizontalHeaderItem(0)->background().color(),
              background(CellHeaderMarkedColumn));
    EXPECT_EQ(ui.Abundanzen->horizontalHeaderItem(1)->background().color(), background(CellHeader));
    EXPECT_EQ(ui.Artnamen->verticalHeaderItem(2)->background().color(), background(CellHeaderMarkedRow));
}

// The panes' items come with the look of unmarked cells and heads, also past the table's
// lines, and go back to it when the marks go.
TEST(Lomed, ItemsComeWithTheUnmarkedLookAndReturnToItWhenTheMarksGo)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    auto window = openWindow(folder, {QStringLiteral("lomarix"),
                                      folder.writeTable(QStringLiteral("marks.tab"), smallTable)});
    const Ui_Lomed &ui = *window->ui;
    const auto looksAs = [&window](const QTableWidgetItem *item, int cellClass) {
        QTableWidgetItem reference;
        styleItem(window->settings, &reference, cellClass);
        return item->background() == reference.background() && item->foreground() == reference.foreground()
               && item->font() == reference.font();
    };
    for (QTableWidget *pane : {ui.Kopftitel, ui.Kopfdaten, ui.Artnamen, ui.Abundanzen}) {
        SCOPED_TRACE(pane->objectName().toStdString());
        const int lastRow = pane->rowCount() - 1;
        const int lastColumn = pane->columnCount() - 1;
        EXPECT_TRUE(looksAs(pane->item(lastRow, lastColumn), CellPlain));
        EXPECT_TRUE(looksAs(pane->horizontalHeaderItem(lastColumn), CellHeader));
        EXPECT_TRUE(looksAs(pane->verticalHeaderItem(lastRow), CellHeader));
        EXPECT_FALSE(pane->item(lastRow, lastColumn)->flags() & Qt::ItemIsSelectable);
    }
    LomBufInterface *layer = window->bufInterface;
    layer->markColumn(RlomCell{4, 0, 0}, true, false);
    window->refreshPanes();
    EXPECT_TRUE(looksAs(ui.Abundanzen->item(0, 0), CellMarkedColumn));
    EXPECT_TRUE(looksAs(ui.Abundanzen->horizontalHeaderItem(0), CellHeaderMarkedColumn));
    layer->clearMarks();
    window->refreshPanes();
    EXPECT_TRUE(looksAs(ui.Abundanzen->item(0, 0), CellPlain));
    EXPECT_TRUE(looksAs(ui.Abundanzen->horizontalHeaderItem(0), CellHeader));
}

TEST(Lomed, MenuToolbarsGoToTheAreaTheirPositionDigitNames)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    folder.writeSettings(QStringLiteral("%1%2\n").arg(QStringLiteral("tbMenuPos"), -24).arg(QStringLiteral("20000000003")));
    auto window = openWindow(folder, {QStringLiteral("lomarix")});
    const Ui_Lomed &ui = *window->ui;
    EXPECT_EQ(window->toolBarArea(ui.toolBar_Datei), Qt::TopToolBarArea);
    EXPECT_EQ(window->toolBarArea(ui.toolBar_Hilfe), Qt::BottomToolBarArea);
    EXPECT_EQ(window->toolBarArea(ui.toolBar_Arten), Qt::LeftToolBarArea);
    EXPECT_EQ(window->toolBarArea(ui.toolBar_Start), Qt::TopToolBarArea);
}

TEST(Lomed, CloseAsksForAChangedTableAndWritesTheSettingsOnlyThen)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    const QString path = folder.writeTable(QStringLiteral("close.tab"), smallTable);
    auto window = openWindow(folder, {QStringLiteral("lomarix"), path});
    window->saveSettingsOnClose = true;
    const QString settingsFile = folder.path() + QStringLiteral("/lomarixSettings.$vp");
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Tabelle: ") + path + QStringLiteral("     ")));

    // Unchanged: closes without a question.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(seam.shownTexts().isEmpty());
    EXPECT_TRUE(QFile::exists(settingsFile));
    QFile::remove(settingsFile);

    // Moving and painting change nothing; a cell written does. Cancel keeps the window and
    // writes nothing.
    window->show();
    window->gotoCell(RlomCell{4, 2, 1}, false, true, false);
    window->refreshPanes();
    EXPECT_FALSE(window->bufInterface->isChanged());
    window->bufInterface->document()->setCellText(RlomCell{4, 2, 1}, QStringLiteral("5"));
    seam.answerButton(AnswerCancel);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(seam.shownTexts().size(), 1);
    EXPECT_EQ(seam.shownTexts().first(), QStringLiteral("Tabelle geändert."));
    EXPECT_FALSE(QFile::exists(settingsFile));

    seam.answerButton(AnswerNo);
    EXPECT_TRUE(window->close());
    const QString text = readText(settingsFile);
    EXPECT_TRUE(text.contains(QStringLiteral("MainGeometry")));
    EXPECT_TRUE(text.contains(QStringLiteral("MainSplitters")));
}

TEST(Lomed, CellSizeIsClampedAndADraggedWidthReachesEveryShownColumn)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    folder.writeSettings(QStringLiteral("%1%2\n").arg(QStringLiteral("tbCellDim"), -24).arg(QStringLiteral("600,8")));
    auto window = openWindow(folder, {QStringLiteral("lomarix"),
                                      folder.writeTable(QStringLiteral("sizes.tab"), smallTable)});
    const Ui_Lomed &ui = *window->ui;
    EXPECT_EQ(Lomed::cellWidth, 250);
    EXPECT_EQ(Lomed::cellHeight, 50);
    EXPECT_EQ(ui.Abundanzen->columnWidth(2), 250);
    EXPECT_EQ(ui.Artnamen->rowHeight(1), 50);

    // A drag below the least width is remembered as 16 and applies nothing on release.
    window->trackColWidth(1, 250, 9);
    window->adjustColWidth();
    EXPECT_EQ(Lomed::cellWidth, 16);
    EXPECT_EQ(ui.Kopfdaten->columnWidth(0), 250);

    // A width dragged on one column goes to every shown column of both data panes.
    ui.Abundanzen->setColumnWidth(1, 40);
    window->adjustColWidth();
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(ui.Abundanzen->columnWidth(column), 40) << column;
        EXPECT_EQ(ui.Kopfdaten->columnWidth(column), 40) << column;
    }
    EXPECT_EQ(window->settings.getValue(window->settings.tbCellDim), QStringLiteral("40,50"));
}

TEST(Lomed, RefusedEntryKeepsTheCursorAndIsReported)
{
    ScriptedSeam seam;
    ProgramFolder folder;
    auto window = openWindow(folder, {QStringLiteral("lomarix"),
                                      folder.writeTable(QStringLiteral("refuse.tab"), smallTable)});
    const Ui_Lomed &ui = *window->ui;
    window->show();
    window->gotoCell(RlomCell{2, 1, 1}, false, true, false);   // the 'F' row "Höhe"
    ui.Kopfdaten->editItem(ui.Kopfdaten->item(1, 1));
    auto *editor = ui.Kopfdaten->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("hoch"));
    editorTyped = true;   // what typing the text into the editor notes
    window->handleKey(Qt::Key_Up);
    ASSERT_EQ(seam.shownTexts().size(), 1);
    EXPECT_EQ(seam.shownTexts().first(), QStringLiteral("Ungültige Gleitkommazahl: hoch"));
    EXPECT_EQ(window->currentCell, (RlomCell{2, 1, 1}));
    EXPECT_TRUE(window->bufInterface->isCellMarked(RlomCell{2, 1, 1}));
    EXPECT_EQ(window->pendingCheckCode, 0);
}
