// The choice dialogs on the main window's own objects: the species-list builder checks and
// writes its list, the display choice lists the database's columns (both from their menu
// commands), and a graph value button runs its sub-dialog.
#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "filefolder.h"
#include "actiontrigger.h"
#include "choiceanswer.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomchoice.h"
#include "lomed.h"
#include "lomsettings_types.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "windowchanged.h"

namespace {

// GoogleTest builds a new fixture for each test, so no test sees another's window or files.
// Members are destroyed in reverse order of declaration: the window goes first, then its
// directory, then the seam, so their order here matters.
class ChoicesOnTheWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString source = programDir();
        // Links give the temporary directory the program's dialog file and database without
        // copying them; they are made before the window is constructed on that directory.
        QFile::link(source + QStringLiteral("/lomarixDlg.$ms"), dir.filePath(QStringLiteral("lomarixDlg.$ms")));
        QFile::link(source + QStringLiteral("/DB"), dir.filePath(QStringLiteral("DB")));
        const QStringList arguments{QStringLiteral("lomarix")};
        window = std::make_unique<Lomed>(nullptr, dir.path(), &arguments);
        window->saveSettingsOnClose = false;
    }

    ScriptedSeam seam;   // built before the window, gone after it
    QTemporaryDir dir;
    // Whether the table counts as changed (the save question would come).
    bool changed() const { return windowChanged(*window); }
    std::unique_ptr<Lomed> window;
};

QPushButton *button(const lomChoice &dialog, ChoiceKind kind, int i)
{
    return entryWidget<QPushButton>(dialog, kind, i);
}

// Rows are read top to bottom, so comparing the result with an expected list checks order and
// count as well as the texts.
QStringList listItems(const lomChoice &dialog)
{
    QStringList items;
    const auto *list = entryWidget<QListWidget>(dialog, ListKind);
    for (int r = 0; r < list->count(); ++r)
        items << list->item(r)->text();
    return items;
}

// An answer is queued before the step that opens its dialog: the two outer ones before the action
// is triggered, the inner ones inside the answer of the dialog whose button opens the next. The
// captured locals are filled by the time the trigger returns.
TEST_F(ChoicesOnTheWindow, BuilderChecksAndWritesItsList)
{
    const QString sourcePath = dir.filePath(QStringLiteral("quelle.txt"));
    // Tab-separated, with a header line: column 0 is Name, column 1 is Status.
    ASSERT_TRUE(writeBytes(sourcePath, "Name\tStatus\nPoa annua L.\tA\nPoa alpina L.\tA\n"));
    const QString target = dir.filePath(QStringLiteral("liste.txt"));

    // The species-database menu: its third choice builds a list.
    seam.answerDialog([](QDialog &d) {
        auto &menu = static_cast<lomChoice &>(d);
        entryWidget<QAbstractButton>(menu, RadioKind, 2)->setChecked(true);
        menu.onOkButtonClicked();
        return menu.result();
    });
    QString status;
    seam.answerDialog([&](QDialog &d) {
        auto &import = static_cast<lomChoice &>(d);
        // The source file, then its name column in the field group, then the check.
        seam.answerFile(sourcePath);
        button(import, ButLabKind, 0)->click();
        seam.answerDialog([&](QDialog &g) {
            auto &group = static_cast<lomChoice &>(g);
            seam.answerDialog([](QDialog &l) {
                auto &columns = static_cast<lomChoice &>(l);
                // Row 0 is the Name column of the source written above; row 1 would take the
                // status letters for names.
                entryWidget<QListWidget>(columns, ListKind)->setCurrentRow(0);
                columns.onOkButtonClicked();
                return columns.result();
            });
            button(group, ButLabKind, 0)->click();
            // The group closes without its OK, yet the column picked through its button has to
            // hold for the check that follows.
            return int(QDialog::Rejected);
        });
        button(import, ButLabKind, 2)->click();
        seam.answerFile(target);
        button(import, ButtonKind, 0)->click();
        // Read while the dialog is still open; the copy is examined after the command has ended.
        status = entryWidget<QLabel>(import, LabelKind)->text();
        return int(QDialog::Rejected);
    });
    triggerAction(*window, "actionDatenbank_f_r_Arten");

    EXPECT_TRUE(status.endsWith(QStringLiteral("\nfertig"))) << status.toStdString();
    // A fresh model reads the file back, so the names come from what was written to disk and not
    // from the dialog's state.
    lomArtDbModel written;
    ASSERT_TRUE(written.readSpeciesList(target));
    QStringList names;
    for (const ArtRecord &record : written.speciesList)
        names << record.taxname;
    EXPECT_TRUE(names.contains(QStringLiteral("Poa annua L."))) << names.join('|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Poa alpina L."))) << names.join('|').toStdString();
}

TEST_F(ChoicesOnTheWindow, DisplayChoiceListsTheDatabaseColumns)
{
    const QStringList indicators = window->speciesDb->traitHeaders[lomArtDbModel::traitIndex('Z')];
    ASSERT_FALSE(indicators.isEmpty());
    QStringList offered;
    QString chosen;
    seam.answerDialog([&](QDialog &d) {
        auto &display = static_cast<lomChoice &>(d);
        seam.answerDialog([&offered](QDialog &l) {
            auto &columns = static_cast<lomChoice &>(l);
            offered = listItems(columns);
            // Index 1 is the second column, which the two expectations on the selection at the end
            // rely on.
            entryWidget<QListWidget>(columns, ListKind)->item(1)->setSelected(true);
            columns.onOkButtonClicked();
            return columns.result();
        });
        button(display, ButLabKind, 2)->click();   // "Zeigerwerte"
        // The value is taken after the sub-dialog has returned but before this dialog's OK, so it
        // shows the choice arriving in the open dialog; the settings are checked separately.
        chosen = display.keyValue(QStringLiteral("ZW"));
        display.onOkButtonClicked();
        return display.result();
    });
    triggerAction(*window, "actionInhalte_f_r_Auflistung_der_Arten");
    EXPECT_EQ(offered, indicators);
    // One digit per column, 1 where selected: with five columns, "00000" becomes "01000".
    EXPECT_EQ(chosen, QString(indicators.size(), QLatin1Char('0')).replace(1, 1, QLatin1Char('1')));
    EXPECT_TRUE(window->settings.displaySelection.zwColumns.testBit(1));
}

TEST_F(ChoicesOnTheWindow, GraphValueButtonRunsItsSubDialog)
{
    // One digit per button, X first and Y second. The request keeps only the map's address, so the
    // map has to outlive it.
    const QMap<QString, QString> values{{QStringLiteral("PrecVar"), QStringLiteral("00")}};
    ChoiceRequest request;
    request.descriptor = QStringLiteral("Darstellung;$---ButLab;Genauigkeit;<doPrec precX>X;<doPrec precY>Y");
    request.valueMap = &values;
    QString stored;
    seam.answerDialog([&](QDialog &d) {
        auto &settingsDialog = static_cast<lomChoice &>(d);
        seam.answerDialog([](QDialog &p) {
            auto &precision = static_cast<lomChoice &>(p);
            // Choice 2 becomes the digit of the button that was clicked: button 1 is Y, so "00"
            // turns into "02" and X keeps its 0.
            precision.checkRadio(2);
            precision.onOkButtonClicked();
            return precision.result();
        });
        button(settingsDialog, ButLabKind, 1)->click();
        stored = settingsDialog.keyValue(QStringLiteral("PrecVar"));
        return int(QDialog::Rejected);
    });
    // The answer above is already queued, as the dialog runs within this call and fills the stored
    // value before it returns.
    const std::unique_ptr<lomChoice> dialog(openChoice(request, &window->settings, window->bufInterface->document(),
                                                       window->speciesDb, nullptr, window.get(), true));
    EXPECT_EQ(stored, QStringLiteral("02"));
    // The sub-dialog opened after the settings dialog, so it is the last one shown; the Y in its
    // title confirms which button's call ran.
    EXPECT_EQ(seam.shown.last().title, QStringLiteral("Genauigkeitsangabe Y"));
}

}   // namespace
