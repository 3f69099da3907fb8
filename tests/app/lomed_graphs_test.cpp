// The graph commands of the main window: each plot opens beside the window from the marked
// header rows, and its settings commands work from the opened window.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "commandfailure.h"
#include "failingallocation.h"
#include "filefolder.h"
#include "choiceanswer.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomchoice.h"
#include "lomed.h"
#include "lomedform.h"
#include "lomfilter.h"
#include "lomgraph.h"
#include "lomsel.h"
#include "memoryshortage.h"
#include "memorysweep.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "windowchanged.h"

namespace {

class GraphCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        linkProgramFiles(dir.path());
        const QString table = dir.filePath(QStringLiteral("plot.tab"));
        writeOrFail(table, QStringLiteral("T\tAufnahme\t\tR1\tR2\tR3\tR4\n"
                                          "F\tHöhe\t\t812.5\t790\t845\t600\n"
                                          "P\tDeckung\t\t40\t25\t60\t35\n"
                                          "T\tTyp\t\tWald\tWald\tWiese\tWiese\n"
                                          "A\tFagus sylvatica\t\t3\t\t1\t\n"
                                          "A\tOxalis acetosella\t\t+\t2\tr\t1\n")
                               .toUtf8());
        const QStringList arguments{QStringLiteral("lomarix"), table};
        window = std::make_unique<Lomed>(nullptr, dir.path(), &arguments);
        window->saveSettingsOnClose = false;
        window->settings.setValue(QStringLiteral("0001110"), window->settings.graphLaySettings);
        LomBuf *doc = window->bufInterface->document();
        for (int row : {1, 2, 3})
            doc->markLine('k', row);
        seam.shown.clear();   // what the start told about the species list
    }

    lomGraph *trigger(const char *name)
    {
        const int before = int(window->findChildren<lomGraph *>().size());
        QAction *action = window->findChild<QAction *>(QString::fromLatin1(name));
        if (!action)
            return nullptr;
        action->trigger();
        const QList<lomGraph *> graphs = window->findChildren<lomGraph *>(Qt::FindDirectChildrenOnly);
        return graphs.size() == before + 1 ? graphs.last() : nullptr;
    }

    // "Streudiagramm" opens a window that stays empty and says `why`, once, under its title.
    void expectAnEmptyScatterPlotSaying(const QString &why)
    {
        lomGraph *graph = trigger("actionStreudiagramm");
        ASSERT_NE(graph, nullptr);
        EXPECT_TRUE(graph->scene->items().isEmpty());
        ASSERT_EQ(seam.shown.size(), 1) << seam.shownTexts().join("|").toStdString();
        EXPECT_EQ(seam.shown.first().text, why);
        EXPECT_EQ(seam.shown.first().title, graph->windowTitle());
    }

    ScriptedSeam seam;
    QTemporaryDir dir;
    // Whether the table counts as changed (the save question would come).
    bool changed() const { return windowChanged(*window); }
    std::unique_ptr<Lomed> window;
};

template <typename Item>
int countOf(QGraphicsScene *scene)
{
    int n = 0;
    for (QGraphicsItem *item : scene->items())
        n += dynamic_cast<Item *>(item) != nullptr;
    return n;
}

}   // namespace

TEST_F(GraphCommands, EachPlotOpensBesideTheWindowFromItsAction)
{
    struct Case {
        const char *action;
        int type;
        int pixmaps;   // points and legend symbols, or the one matrix picture
        const char *title;
    };
    // Four relevés; the category "Typ" adds a legend of two entries.
    const Case cases[] = {{"actionStreudiagramm", GraphScatter, 4 + 2, "Streudiagramm – plot.tab"},
                          {"actionLiniendiagramm", GraphLine, 4 + 2, "Liniendiagramm – plot.tab"},
                          {"actionBiplot", GraphBiplot, 4 + 2 + 2, "Biplot – plot.tab"},
                          {"actionMatrixplot", GraphMatrix, 1, "Matrixplot – plot.tab"}};
    for (const Case &c : cases) {
        lomGraph *graph = trigger(c.action);
        ASSERT_NE(graph, nullptr) << c.action;
        EXPECT_EQ(graph->graphType, c.type);
        EXPECT_EQ(graph->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_TRUE(graph->isVisible()) << c.action;
        EXPECT_FALSE(graph->isModal());
        EXPECT_EQ(graph->table, window->bufInterface->document());
        EXPECT_EQ(countOf<QGraphicsPixmapItem>(graph->scene), c.pixmaps) << c.action;
        graph->close();
        EXPECT_FALSE(graph->isVisible());
    }
    // Not one of them was refused as missing.
    EXPECT_TRUE(seam.shown.isEmpty()) << seam.shownTexts().join("|").toStdString();
    // Closed, they go once the event loop gets to them.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->findChildren<lomGraph *>().isEmpty());
}

TEST_F(GraphCommands, AValueStillInTheCellEditorIsPlotted)
{
    window->show();
    window->gotoCell(RlomCell{2, 1, 0}, false, true, false);   // "Höhe" of R1
    QTableWidget *pane = window->ui->Kopfdaten;
    pane->editItem(pane->item(1, 0));
    auto *editor = pane->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("700"));
    editorTyped = true;   // what typing into the editor notes
    lomGraph *graph = trigger("actionStreudiagramm");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->varLayer.xValues.first().first(), 700);
}

// "Streudiagramm" with only the text row "Typ" marked has nothing to plot: the window says
// that no marked row holds numbers, as it names rows that hold none, and stays empty.
TEST_F(GraphCommands, AScatterPlotOfOnlyATextRowSaysThatNoMarkedRowHoldsNumbers)
{
    LomBuf *doc = window->bufInterface->document();
    doc->clearLineMarks();
    doc->markLine('k', 3);
    expectAnEmptyScatterPlotSaying(
        QStringLiteral("Keine der markierten Zeilen enthält Zahlen; ohne sie bleibt der Graph leer.\n"
                       "Gezeichnet werden markierte Kopfzeilen mit einem Zeilentyp für Zahlen (z. B. F)."));
    EXPECT_FALSE(changed());
}

// Every save clears the marks: "Streudiagramm" after it has no row to draw, and the window says
// so instead of staying empty without a word.
TEST_F(GraphCommands, APlotAfterASaveSaysThatNoRowIsMarked)
{
    trigger("actionSpeichern");
    ASSERT_TRUE(seam.shown.isEmpty()) << seam.shownTexts().join("|").toStdString();
    ASSERT_EQ(window->bufInterface->document()->markedLineCount(QLatin1Char('k')), 0);
    expectAnEmptyScatterPlotSaying(
        QStringLiteral("Keine Kopfzeile ist markiert; der Graph bleibt leer.\n"
                       "Gezeichnet werden markierte Kopfzeilen mit einem Zeilentyp für Zahlen (z. B. F)."));
}

TEST_F(GraphCommands, TheLayoutCommandOfAnOpenedPlotMovesItsLegendsOut)
{
    lomGraph *graph = trigger("actionStreudiagramm");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->legendWindow, nullptr);
    seam.answerDialog([](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        entryWidget<QAbstractButton>(choice, CheckKind)->setChecked(true);
        choice.onOkButtonClicked();
        return choice.result();
    });
    graph->actions.at(14)->trigger();   // "Layout allgemein"
    ASSERT_NE(graph->legendWindow, nullptr);
    EXPECT_EQ(graph->legendWindow->windowTitle(), QStringLiteral("Legende – Streudiagramm – plot.tab"));
    QStringList texts;
    for (QGraphicsItem *item : graph->legendWindow->scene->items(Qt::AscendingOrder)) {
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            texts.append(text->toPlainText());
    }
    EXPECT_EQ(texts, (QStringList{"Typ", "Wald", "Wiese"}));
}

// A value button of the graph's settings dialog runs its sub-dialog, and OK stores the answer.
TEST_F(GraphCommands, ThePrecisionButtonOfAnOpenedPlotStoresItsChoice)
{
    lomGraph *graph = trigger("actionStreudiagramm");
    ASSERT_NE(graph, nullptr);
    QAction *setVariables = nullptr;
    for (QAction *action : graph->actions)
        if (action->text() == QStringLiteral("Variablen einrichten (Kopfdaten)"))
            setVariables = action;
    ASSERT_NE(setVariables, nullptr);
    window->settings.setValue(QStringLiteral("00"), window->settings.PrecVarSetting);

    QString shownValue;
    seam.answerDialog([&](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        seam.answerDialog([](QDialog &p) {
            auto &precision = static_cast<lomChoice &>(p);
            precision.checkRadio(2);   // two lines: lower and upper bound
            precision.onOkButtonClicked();
            return precision.result();
        });
        entryWidget<QAbstractButton>(choice, ButLabKind, 2)->click();   // "Genauigkeit X"
        shownValue = entryCompanion<QLabel>(choice, ButLabKind, 2)->text();
        choice.onOkButtonClicked();
        return choice.result();
    });
    setVariables->trigger();

    EXPECT_EQ(seam.shown.last().title, QStringLiteral("Genauigkeitsangabe X"));
    EXPECT_EQ(shownValue, QStringLiteral("2 Zeilen (Unter-, Obergrenze)"));
    EXPECT_EQ(window->settings.getValue(window->settings.PrecVarSetting), QStringLiteral("20"));
}

// A biplot labels every species, and its drawing's room grows with them. "Biplot" over 600
// species with memory short, by budgets of a window's room and 2 KB to 8 MB more, every heap
// block counted, stops before Qt lays out the first label: one message naming the command, no
// graph window on screen, the main window whole; with the memory back every species is drawn.
TEST_F(GraphCommands, ABiplotOfSixHundredSpeciesShortOfMemoryStopsWithAMessage)
{
    QString table = QStringLiteral("T\tAufnahme\t");
    QString x = QStringLiteral("F\tX\t");
    QString y = QStringLiteral("F\tY\t");
    for (int c = 0; c < 20; ++c) {
        table += QStringLiteral("\tR%1").arg(c);
        x += QStringLiteral("\t%1").arg(c);
        y += QStringLiteral("\t%1").arg(c * 7 % 11);
    }
    table += QLatin1Char('\n') + x + QLatin1Char('\n') + y + QLatin1Char('\n');
    for (int i = 0; i < 600; ++i) {
        table += QStringLiteral("A\tSpecies%1 name%1\t").arg(i);
        for (int c = 0; c < 20; ++c)
            table += QStringLiteral("\t%1").arg((i + c) % 3);
        table += QLatin1Char('\n');
    }
    const QString path = dir.filePath(QStringLiteral("species.tab"));
    writeOrFail(path, table.toUtf8());
    const QStringList arguments{QStringLiteral("lomarix"), path};
    window = std::make_unique<Lomed>(nullptr, dir.path(), &arguments);
    window->saveSettingsOnClose = false;
    window->settings.setValue(QStringLiteral("0001110"), window->settings.graphLaySettings);
    window->settings.setValue(QStringLiteral("3,3"), window->settings.LabSpecSetting);
    window->show();
    LomBuf *doc = window->bufInterface->document();
    doc->markLine('k', 1);
    doc->markLine('k', 2);
    seam.shown.clear();
    QAction *action = window->findChild<QAction *>(QStringLiteral("actionBiplot"));
    ASSERT_NE(action, nullptr);
    const QPointer<QAction> held(action);
    const QString command = commandName(action->text());
    const CountedAllocations counted = heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects;
    const QWidgetList before = QApplication::topLevelWidgets();
    for (std::size_t more = 2048; more <= WindowRoomBytes; more *= 2) {
        SCOPED_TRACE(more);
        const qsizetype shown = seam.shown.size();
        limitAllocations(WindowRoomBytes + more, counted);
        action->trigger();
        ASSERT_TRUE(allocationFailed());
        const QStringList messages = seam.shownTexts().mid(shown).filter(QStringLiteral("Arbeitsspeicher"));
        ASSERT_EQ(messages.size(), 1) << seam.shownTexts().mid(shown).join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(messages.first().startsWith(QStringLiteral("„") + command + QStringLiteral("“")))
            << messages.first().toStdString();
        EXPECT_FALSE(strayWindowShown(before));
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(changed());
    }
    lomGraph *graph = trigger("actionBiplot");
    ASSERT_NE(graph, nullptr);
    QStringList labels;
    for (QGraphicsItem *item : graph->scene->items())
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            labels.append(text->toPlainText());
    EXPECT_EQ(labels.filter(QStringLiteral("Spe.")).size(), 600);
}
