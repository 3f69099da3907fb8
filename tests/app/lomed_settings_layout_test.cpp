// Closing the window, its layout kept in the settings file, the splitters kept in step, and the reset of all settings.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>

#include "lomedform.h"
#include "messages.h"
#include "numbertext.h"
#include "settings_fixture.h"
#include "windowsettle.h"

namespace {

// The value of a key in a settings file's text; empty when the key is not there.
QString settingsValue(const QByteArray &file, const QString &key)
{
    for (const QString &line : QString::fromUtf8(file).split(QLatin1Char('\n')))
        if (line.left(24).trimmed() == key)
            return line.mid(24);
    return QString();
}

}   // namespace

TEST_F(SettingsFixture, ClosingKeepsTheWindowOnCancelAndWritesTheLayoutOtherwise)
{
    window->saveSettingsOnClose = true;
    window->show();
    const Ui_Lomed &ui = *window->ui;
    QString typed = QStringLiteral("4");
    window->bufInterface->beginEdit(RlomCell{4, 0, 1});
    window->bufInterface->setCellText(true, RlomCell{4, 0, 1}, typed, 1);
    window->refreshPanes();

    seam.answerButton(AnswerCancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(seam.shown.last().text, QStringLiteral("Tabelle geändert."));
    EXPECT_FALSE(QFile::exists(settingsPath()));

    // Yes saves the table, then the layout is written.
    seam.answerButton(AnswerYes);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(FileFolder::read(tablePath).contains("A\tFagus sylvatica\t\t3\t4\t1"));
    const QByteArray file = FileFolder::read(settingsPath());
    const QRect g = window->geometry();
    EXPECT_EQ(settingsValue(file, QStringLiteral("MainGeometry")),
              QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
    const QList<int> kopf = ui.splitterKopf->sizes();
    const QList<int> obenUnten = ui.splitterObenUnten->sizes();
    EXPECT_EQ(settingsValue(file, QStringLiteral("MainSplitters")),
              QStringLiteral("%1,%2,%3,%4").arg(kopf.at(0)).arg(kopf.at(1)).arg(obenUnten.at(0)).arg(obenUnten.at(1)));
    EXPECT_EQ(settingsValue(file, QStringLiteral("tbCellDim")),
              QStringLiteral("%1,%2").arg(ui.Kopfdaten->columnWidth(0)).arg(ui.Kopftitel->rowHeight(0)));

    // The next start takes the window's place and splitters from there.
    start({QStringLiteral("lomarix")});
    EXPECT_EQ(window->settings.getValue(window->settings.MainSplitters),
              settingsValue(file, QStringLiteral("MainSplitters")));
    EXPECT_EQ(window->leftPaneWidth, kopf.at(0));
}

TEST_F(SettingsFixture, SplittersMoveTogetherAndKeepThePaneSizesOnResize)
{
    window->show();
    ASSERT_TRUE(settleWindowLayout(*window));
    const Ui_Lomed &ui = *window->ui;
    const auto first = [](QSplitter *s) { return s->sizes().value(0); };

    // The first move after start-up only ends the start-up; the second one acts.
    window->skipLayoutEvent = true;
    const int before = first(ui.splitterKopf);
    ui.splitterArten->setSizes({before - 60, ui.splitterArten->sizes().value(1) + 60});
    emit ui.splitterArten->splitterMoved(before - 60, 1);
    EXPECT_FALSE(window->skipLayoutEvent);
    EXPECT_EQ(first(ui.splitterKopf), before);

    emit ui.splitterArten->splitterMoved(before - 60, 1);
    const int moved = first(ui.splitterArten);
    EXPECT_EQ(first(ui.splitterKopf), moved);
    EXPECT_EQ(first(ui.splitterScrollbars), moved);
    EXPECT_EQ(window->leftPaneWidth, moved);

    // Moving the header splitter takes the species splitter along.
    ui.splitterKopf->setSizes({moved + 30, ui.splitterKopf->sizes().value(1) - 30});
    emit ui.splitterKopf->splitterMoved(moved + 30, 1);
    EXPECT_EQ(first(ui.splitterArten), first(ui.splitterKopf));
    EXPECT_EQ(window->leftPaneWidth, first(ui.splitterKopf));

    ui.splitterObenUnten->setSizes({150, ui.splitterObenUnten->sizes().value(1) + 50});
    emit ui.splitterObenUnten->splitterMoved(150, 1);
    EXPECT_EQ(window->topPaneHeight, first(ui.splitterObenUnten));

    // A larger window gives its extra room to the data panes and the species part.
    const int names = window->leftPaneWidth;
    const int top = window->topPaneHeight;
    window->resize(1300, 900);
    ASSERT_TRUE(settleWindowLayout(*window));
    EXPECT_EQ(first(ui.splitterKopf), names);
    EXPECT_EQ(first(ui.splitterArten), names);
    EXPECT_EQ(first(ui.splitterObenUnten), top);
    EXPECT_GT(ui.splitterKopf->sizes().value(1), 700);
}

TEST_F(SettingsFixture, ResetAllDeletesTheSettingsFileAndClosesWithoutWritingIt)
{
    dir.write(QStringLiteral("lomarixSettings.$vp"),
              QStringLiteral("%1%2\n").arg(QStringLiteral("tbCellDim"), -24).arg(QStringLiteral("200,40")).toUtf8());
    start({QStringLiteral("lomarix"), tablePath});
    window->saveSettingsOnClose = true;
    window->show();
    EXPECT_EQ(window->settings.getValue(window->settings.tbCellDim), QStringLiteral("200,40"));

    // No: nothing happens.
    seam.answerButton(AnswerNo);
    trigger("actionReset_all");
    EXPECT_EQ(seam.shown.last().text, QStringLiteral("Alle Einstellungen zurücksetzen?"));
    EXPECT_EQ(seam.shown.last().detail, QStringLiteral("LOMARIX wird geschlossen.\nBitte nachher wieder starten."));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QFile::exists(settingsPath()));

    // Yes with a changed table: the file goes; cancelling the save question keeps the
    // window, which later closes without writing the settings again.
    window->bufInterface->markUnsaved();
    seam.answerButton(AnswerYes);
    seam.answerButton(AnswerCancel);
    trigger("actionReset_all");
    EXPECT_FALSE(QFile::exists(settingsPath()));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->saveSettingsOnClose);
    seam.answerButton(AnswerNo);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(QFile::exists(settingsPath()));

    // The next start has the defaults.
    start({QStringLiteral("lomarix")});
    EXPECT_EQ(window->settings.getValue(window->settings.tbCellDim), QStringLiteral("120,28"));
    EXPECT_EQ(window->ui->Kopfdaten->columnWidth(0), 120);
}

TEST_F(SettingsFixture, ResetAllThatCannotDeleteTheFileSaysSoAndKeepsTheWindow)
{
    // A folder in the settings file's place cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(settingsPath() + QStringLiteral("/x")));
    window->saveSettingsOnClose = true;
    window->show();
    seam.answerButton(AnswerYes);
    trigger("actionReset_all");
    EXPECT_EQ(seam.shown.last().kind, QStringLiteral("message"));
    EXPECT_TRUE(seam.shown.last().text.contains(settingsPath() + QStringLiteral(" konnte nicht gelöscht werden")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->saveSettingsOnClose);
    window->saveSettingsOnClose = false;
}

// A stored window size up to the settings' limit, or a place on a screen no longer there, is
// fitted to the screens present when the window opens: a window of 16,384 pixels squared
// costs its picture's memory and time before it is first painted. The setting itself stays.
TEST_F(SettingsFixture, StoredWindowPlaceAndSizeFitTheScreens)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(screen.isValid());
    const struct {
        const char *stored;
        bool keepsPlace;   // its top-left lies on the screen and stays there
    } cases[] = {
        {"10,10,16384,16384", true},
        {"-16384,-16384,500,400", false},
        {"16384,20,16384,300", false},
        {"20,30,300,200", true},
    };
    const QStringList arguments{QStringLiteral("lomarix")};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("%1%2\n").arg(QStringLiteral("MainGeometry"), -24).arg(QLatin1String(c.stored)).toUtf8());
        file.close();
        window.reset();
        window = std::make_unique<Lomed>(nullptr, folder, &arguments);
        window->saveSettingsOnClose = false;
        const QList<int> stored = intsFromText(QString::fromLatin1(c.stored), QStringLiteral(","));
        const QRect g = window->geometry();
        EXPECT_LE(g.width(), screen.width());
        EXPECT_LE(g.height(), screen.height());
        EXPECT_EQ(g.width(), std::min(stored.at(2), screen.width()));
        if (c.keepsPlace) {
            EXPECT_EQ(g.topLeft(), QPoint(stored.at(0), stored.at(1)));
        } else {
            EXPECT_TRUE(screen.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        }
        EXPECT_EQ(window->settings.getValue(window->settings.MainGeometry), QLatin1String(c.stored));
    }
}
