// The graph commands of the main window: each plot opens beside the window from the marked
// header rows, and its settings commands work from the opened window.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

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
#include "scriptedseam.h"
#include "testpaths.h"
#include "windowchanged.h"

namespace {

class GraphCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString source = programDir();
        QFile::link(source + QStringLiteral("/lomarixDlg.$ms"), dir.filePath(QStringLiteral("lomarixDlg.$ms")));
        QFile::link(source + QStringLiteral("/DB"), dir.filePath(QStringLiteral("DB")));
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
    EXPECT_EQ(window->findChildren<lomGraph *>(Qt::FindDirectChildrenOnly).size(), 4);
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
