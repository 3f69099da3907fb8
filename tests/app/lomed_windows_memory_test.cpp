// The modeless windows of the main window opened and closed again and again: a closed one goes with its memory, and none is left behind.
#include "analysesfixture.h"
#include "childprocess.h"
#include "freedmemory.h"

#include <QApplication>
#include <QPointer>

#include <functional>
#include <string>

namespace {

class ModelessWindows : public AnalysisWindow {
protected:
    // The windows shown now besides the main window.
    QList<QWidget *> shownWindows() const
    {
        QList<QWidget *> shown;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget != window.get())
                shown.append(widget);
        return shown;
    }

    // Opens the window of `action` (with `answers` queued first) and closes it as the user
    // does, then lets the event loop finish what the close left to it: the window goes.
    void openAndClose(const char *action, const std::function<void()> &answers)
    {
        ASSERT_TRUE(shownWindows().isEmpty()) << action;
        if (answers)
            answers();
        trigger(action);
        // The window opened beside the main window, with the windows of its own (a graph's
        // separate legend).
        QList<QWidget *> opened;
        for (QWidget *shown : shownWindows())
            if (shown->parentWidget() == window.get())
                opened.append(shown);
        ASSERT_EQ(opened.size(), 1) << action << " " << seam.shownTexts().join("|").toStdString();
        const QPointer<QWidget> closed = opened.first();
        closed->close();
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closed.isNull()) << action;
        EXPECT_TRUE(shownWindows().isEmpty()) << action;
    }

    void openAndCloseEach()
    {
        const std::function<void()> similarity = [this] {
            seam.answerDialog(answerChoice({-1, QString(), {0, 0}, {}, {QStringLiteral("00011")}, {}}));
        };
        const struct {
            const char *action;
            std::function<void()> answers;
        } kinds[] = {
            {"action_hnlichkeitsmatrix", similarity},   // the similarity matrix's result window
            {"actionResultatfenster", {}},              // the row results
            {"actionArten_auflisten", {}},              // the list of occurring species
            {"actionSuchen", {}},
            {"actionErsetzen", {}},
            {"actionBasisdaten_anzeigen",   // the base data of a species
             [this] {
                 window->gotoCell(RlomCell{ArtHeadArea, 0, 1}, true, true, false);
                 seam.answerDialog(answerChoice({4, QString(), {}, {}, {}, {}}));
             }},
            {"actionStreudiagramm",   // a graph window
             [this] {
                 for (int row : {3, 4})
                     window->bufInterface->markRow(RlomCell{KopfDataArea, row, 0}, false, false);
             }},
        };
        for (const auto &kind : kinds)
            ASSERT_NO_FATAL_FAILURE(openAndClose(kind.action, kind.answers));
    }
};

}   // namespace

// Each modeless window of the main window opened and closed twenty times: afterwards there are
// as many top-level widgets as before the first, shown or hidden, and the resident memory is
// back within a tenth of what it was after one of each (each result window kept hidden held
// its lines and the platform's picture of it until the main window went).
TEST_F(ModelessWindows, ClosedWindowsGoWithTheirMemory)
{
    window->show();
    // What earlier work left for the event loop to delete goes first.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qsizetype windowsAtStart = QApplication::topLevelWidgets().size();
    // One of each first: what the first opening of each leaves for good (fonts, icons, Qt's
    // caches) is no window's.
    ASSERT_NO_FATAL_FAILURE(openAndCloseEach());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsAtStart);
    handFreedPagesBack();
    const long long before = residentBytes();
    ASSERT_GT(before, 0);
    for (int round = 0; round < 20; ++round)
        ASSERT_NO_FATAL_FAILURE(openAndCloseEach());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsAtStart);
    handFreedPagesBack();
    const long long after = residentBytes();
    RecordProperty("residentKiBAfterOneOfEach", std::to_string(before >> 10));
    RecordProperty("residentKiBAfterTwentyRounds", std::to_string(after >> 10));
    EXPECT_LE(after, before + before / 10) << "resident memory " << (before >> 20) << " MB before, " << (after >> 20)
                                           << " MB after 20 rounds of opening and closing";
    expectNoCatalogueComplaint();
}
