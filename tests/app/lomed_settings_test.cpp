// The settings commands from the window: language, editor, database files, cover code, heads and the notices of the settings and help menus.
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

#include "choiceanswer.h"
#include "lomartdbmodel.h"
#include "lomedform.h"
#include "settings_fixture.h"

namespace {

// Answers a choice dialog with `answers` after noting the radio it opened with and which
// radios can be chosen ('1' enabled, '0' not).
ScriptedInteraction::DialogHandler noteRadios(int &opened, QString &offered, const ChoiceAnswers &answers)
{
    return [&opened, &offered, answers](QDialog &d) {
        auto &dialog = static_cast<lomChoice &>(d);
        opened = checkedRadio(dialog);
        for (const QAbstractButton *radio : entryWidgets<QAbstractButton>(dialog, RadioKind))
            offered += radio->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return answerChoice(answers)(d);
    };
}

// Sets line entry `i` of a choice dialog.
void setLine(lomChoice &dialog, int i, const QString &text)
{
    entryWidget<QLineEdit>(dialog, LineKind, i)->setText(text);
}

}   // namespace

TEST_F(SettingsFixture, LanguageIsTakenOnlyWhenTheCatalogueHasItsTexts)
{
    // English texts: the German ones again under 'E', with the file menu renamed.
    QByteArray english;
    for (const QByteArray &line : FileFolder::read(catalogue()).split('\n'))
        if (line.startsWith("D;"))
            english += 'E' + line.mid(1) + '\n';
    english += "E;menu;Datei;File;;;0\n";
    QFile out(catalogue());
    ASSERT_TRUE(out.open(QIODevice::Append));
    out.write(english);
    out.close();
    const Ui_Lomed &ui = *window->ui;
    const qsizetype mainActions = ui.toolBar_Start->actions().size();

    const struct {
        ChoiceAnswers answers;
        int opened;             // the radio checked when the dialog opens
        const char *language;   // Language afterwards
        const char *fileMenu;   // the title of the file menu afterwards
        bool refused;           // a message says that the catalogue lacks the language
    } cases[] = {
        {cancelled(), 0, "D", "Datei", false},
        {radioAnswer(3), 0, "D", "Datei", true},   // Italiano: no texts
        {radioAnswer(1), 0, "E", "File", false},
        {ChoiceAnswers{}, 1, "E", "File", false},   // OK alone keeps it
        {radioAnswer(0), 1, "D", "Datei", false},
    };
    for (const auto &c : cases) {
        const qsizetype before = seam.shown.size();
        int opened = -2;
        QString offered;   // the languages that can be chosen
        const ChoiceAnswers answers = c.answers;
        seam.answerDialog(noteRadios(opened, offered, answers));
        trigger("actionSprache");
        EXPECT_EQ(opened, c.opened) << c.language;
        EXPECT_EQ(offered, QStringLiteral("11000")) << c.language;   // German and English
        EXPECT_EQ(window->settings.getValue(window->settings.Language), QLatin1String(c.language)) << c.language;
        EXPECT_EQ(ui.menuDatei->title(), QLatin1String(c.fileMenu)) << c.language;
        EXPECT_EQ(seam.shown.size() - before, c.refused ? 2 : 1) << c.language;
        if (c.refused) {
            EXPECT_TRUE(seam.shown.last().text.contains(QStringLiteral("keine Texte der Sprache I")));
        }
        // The menus are built once again, not twice.
        EXPECT_EQ(ui.toolBar_Start->actions().size(), mainActions) << c.language;
        EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("aufnahmen.tab")));
    }
    EXPECT_EQ(window->settings.Language.state, int(SettingsEntry::SetWhileRunning));
}

// Qt's own buttons and dialogs speak the interface language, and follow its change.
TEST_F(SettingsFixture, QtButtonsSpeakTheLanguageOfTheSettings)
{
    const auto buttonTexts = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QStringList texts;
        for (QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            texts << box.button(button)->text().remove(QLatin1Char('&'));
        return texts;
    };
    EXPECT_EQ(buttonTexts(), (QStringList{"Ja", "Nein", "Abbrechen"}));
    EXPECT_EQ(QFileDialog::tr("Look in:"), QStringLiteral("Suchen in:"));

    // English texts in the catalogue: Qt's own English buttons come with them.
    QFile out(catalogue());
    ASSERT_TRUE(out.open(QIODevice::Append));
    out.write("E;menu;Datei;File;;;0\n");
    out.close();
    seam.answerDialog(answerChoice(radioAnswer(1)));
    trigger("actionSprache");
    EXPECT_EQ(buttonTexts(), (QStringList{"Yes", "No", "Cancel"}));
    EXPECT_EQ(window->ui->menuDatei->title(), QStringLiteral("File"));
    EXPECT_EQ(window->ui->menuHilfe->title(), QStringLiteral("Hilfe"));   // no English text: German
    seam.answerDialog(answerChoice(radioAnswer(0)));
    trigger("actionSprache");
    EXPECT_EQ(buttonTexts(), (QStringList{"Ja", "Nein", "Abbrechen"}));
}

TEST_F(SettingsFixture, EditorDialogReachesItsSubDialogsAndTheWindowAppliesThem)
{
    const Ui_Lomed &ui = *window->ui;
    // Outer dialog: the cell font, the cell size and the cursor functions, then OK.
    seam.answerDialog(okAfter([](lomChoice &editor) {
        choiceButton(editor, ButLabKind, 0)->click();   // font of the cells
        choiceButton(editor, ButLabKind, 2)->click();   // size of the cells
        choiceButton(editor, ButtonKind, 2)->click();   // cursor functions
    }));
    seam.answerFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    seam.answerDialog(okAfter([](lomChoice &size) {
        setLine(size, 0, QStringLiteral("80"));
        setLine(size, 1, QStringLiteral("20"));
    }));
    seam.answerDialog(okAfter([](lomChoice &cursor) {
        choiceButton(cursor, CheckKind, 0)->setChecked(true);
        choiceButton(cursor, CheckKind, 1)->setChecked(true);
    }));
    trigger("actionEditor");
    lomSettings &settings = window->settings;
    EXPECT_EQ(settings.getValue(settings.tbCellDim), QStringLiteral("80,20"));
    EXPECT_EQ(settings.getValue(settings.tbCursorOptions), QStringLiteral("22"));
    EXPECT_TRUE(settings.getValue(settings.tbCellFont).startsWith(QStringLiteral("DejaVu Sans,11")));
    EXPECT_EQ(ui.Kopfdaten->columnWidth(0), 80);
    EXPECT_EQ(ui.Abundanzen->columnWidth(0), 80);
    EXPECT_EQ(ui.Kopftitel->rowHeight(0), 20);
    EXPECT_EQ(ui.Abundanzen->font().family(), QStringLiteral("DejaVu Sans"));

    // The main toolbar's icon size from its own dialog; applied even when the editor
    // dialog itself is cancelled.
    seam.answerDialog([](QDialog &d) {
        auto &editor = static_cast<lomChoice &>(d);
        choiceButton(editor, ButtonKind, 0)->click();
        editor.onCancelButtonClicked();
        return editor.result();
    });
    seam.answerDialog(okAfter([](lomChoice &toolbar) {
        entryWidget<QComboBox>(toolbar, ComboKind)->setEditText(QStringLiteral("40"));
    }));
    trigger("actionEditor");
    EXPECT_EQ(settings.getValue(settings.tbMainIcoSize), QStringLiteral("40"));
    EXPECT_EQ(ui.toolBar_Start->iconSize(), QSize(40, 40));
}

TEST_F(SettingsFixture, EnvironmentStoresTheChosenFilesAndReloadsTheDatabase)
{
    // An indicator-value table of two species in place of the shipped one.
    QByteArray shortTable;
    const QList<QByteArray> lines = FileFolder::read(programDir() + QStringLiteral("/DB/IndicatorValuesCH.txt")).split('\n');
    for (int i = 0; i < 4; ++i)
        shortTable += lines.at(i) + '\n';
    const QString zwPath = dir.write(QStringLiteral("zeigerwerte.txt"), shortTable);
    lomSettings &settings = window->settings;
    lomArtDbModel &db = *window->speciesDb;
    const qsizetype shippedRows = db.traitRows[0].size();
    ASSERT_GT(shippedRows, 10);

    // Each of the three actions opens the dialog; Cancel stores nothing.
    for (const char *name : {"actionUmgebung_einrichten", "actionUmgebung_einrichten_2", "actionUmgebung_einrichten_3"}) {
        seam.answerDialog(answerChoice(cancelled()));
        trigger(name);
        EXPECT_EQ(seam.shown.last().kind, QStringLiteral("dialog")) << name;
        EXPECT_EQ(settings.ZwList.state, int(SettingsEntry::Unset)) << name;
    }

    settings.displaySelection.attrItems = QBitArray(4, true);
    QString shownName;
    seam.answerDialog(okAfter([&shownName](lomChoice &dialog) {
        choiceButton(dialog, ButLabKind, 1)->click();
        shownName = entryCompanion<QLabel>(dialog, ButLabKind, 1)->text();
    }));
    seam.answerFile(zwPath);
    trigger("actionUmgebung_einrichten_3");
    EXPECT_EQ(shownName, QStringLiteral("zeigerwerte.txt"));
    EXPECT_EQ(settings.getValue(settings.ZwList), zwPath);
    EXPECT_EQ(settings.getValue(settings.SpecList), QStringLiteral("SpeciesListCH.txt"));
    EXPECT_EQ(db.traitRows[0].size(), 2);
    EXPECT_EQ(settings.displaySelection.attrItems, QBitArray(1, false));

    // The reset button brings the shipped files back.
    seam.answerDialog(okAfter([](lomChoice &dialog) { choiceButton(dialog, ButtonKind, 0)->click(); }));
    trigger("actionUmgebung_einrichten");
    EXPECT_EQ(settings.getValue(settings.ZwList), QStringLiteral("IndicatorValuesCH.txt"));
    EXPECT_EQ(db.traitRows[0].size(), shippedRows);
}

TEST_F(SettingsFixture, CoverCodeChoiceStoresTheKindAndNamesItInTheTitle)
{
    lomSettings &settings = window->settings;
    const struct {
        const char *action;
        const char *before;   // DeckSetting before
        int preselected;      // the radio checked when the dialog opens
        ChoiceAnswers answers;
        const char *after;
        const char *titleName;   // the kind the title names afterwards
    } cases[] = {
        {"actionDeckungscode_w_hlen", "9", 0, radioAnswer(2), "2", "Prozent"},
        {"actionDeckungscode_w_hlen_2", "4", 4, cancelled(), "4", "Zahlen"},
        {"actionDeckungscode_w_hlen_2", "4", 4, radioAnswer(5), "5", "Text"},
    };
    for (const auto &c : cases) {
        settings.setDeckSetting(QString::fromLatin1(c.before));
        int opened = -2;
        QString offered;   // the languages that can be chosen
        const ChoiceAnswers answers = c.answers;
        seam.answerDialog(noteRadios(opened, offered, answers));
        trigger(c.action);
        EXPECT_EQ(opened, c.preselected) << c.action << c.before;
        EXPECT_EQ(settings.getValue(settings.DeckSetting), QLatin1String(c.after)) << c.action;
        EXPECT_EQ(settings.deckCode, QString::fromLatin1(c.after).toInt());
        EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("Deckungscode: ") + QString::fromLatin1(c.titleName)))
            << window->windowTitle().toStdString();
    }
}

TEST_F(SettingsFixture, HeadContentsAreStoredAndShownAtOnce)
{
    lomSettings &settings = window->settings;
    const Ui_Lomed &ui = *window->ui;
    EXPECT_EQ(ui.Kopftitel->verticalHeaderItem(1)->text(), QStringLiteral("2 (Float)"));

    // Cancel: nothing changes.
    QString opened;
    seam.answerDialog([&opened](QDialog &d) {
        auto &dialog = static_cast<lomChoice &>(d);
        dialog.collectResults();
        opened = dialog.checkString;
        return answerChoice(cancelled())(d);
    });
    trigger("actionInhalt_der_Randfelder");
    EXPECT_EQ(opened, QStringLiteral("2200220000202000000000"));   // the default, one digit per box
    EXPECT_EQ(settings.edBorderSettings.state, int(SettingsEntry::Unset));

    // Without the row types, with the first header row's value over the header data.
    seam.answerDialog(okAfter([](lomChoice &dialog) {
        choiceButton(dialog, CheckKind, 1)->setChecked(false);
        choiceButton(dialog, CheckKind, 5)->setChecked(false);
        choiceButton(dialog, CheckKind, 11)->setChecked(true);
    }));
    trigger("actionInhalt_der_Randfelder");
    EXPECT_EQ(settings.getValue(settings.edBorderSettings), QStringLiteral("2000200000222000000000"));
    EXPECT_EQ(ui.Kopftitel->verticalHeaderItem(1)->text(), QStringLiteral("2"));
    EXPECT_EQ(ui.Artnamen->verticalHeaderItem(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(ui.Kopfdaten->horizontalHeaderItem(0)->text(), QStringLiteral("1  R1"));

    // The reset button takes the default again.
    seam.answerDialog(okAfter([](lomChoice &dialog) { choiceButton(dialog, ButtonKind, 0)->click(); }));
    trigger("actionInhalt_der_Randfelder");
    EXPECT_EQ(settings.getValue(settings.edBorderSettings), QStringLiteral("2200220000202000000000"));
    EXPECT_EQ(ui.Kopftitel->verticalHeaderItem(1)->text(), QStringLiteral("2 (Float)"));
}

// The fixed notices of the menu are checked by the action walk (lomed_walk_test.cpp).
TEST_F(SettingsFixture, TheVersionSaysItsText)
{
    const struct {
        const char *action;
        QString text;
        QString title;
    } cases[] = {
        {"actionVersion", QStringLiteral("LOMARIX 0.1\nVegetationstabellen erfassen, prüfen und auswerten."), {}},
    };
    for (const auto &c : cases) {
        const qsizetype before = seam.shown.size();
        trigger(c.action);
        ASSERT_EQ(seam.shown.size(), before + 1) << c.action;
        EXPECT_TRUE(seam.shown.last().text.contains(c.text)) << c.action << ": " << seam.shown.last().text.toStdString();
        if (QLatin1String(c.action) == QLatin1String("actionVersion")) {
            EXPECT_TRUE(seam.shown.last().title.isEmpty());
        }
    }
    // The input helps show their fixed dialog.
    seam.answerDialog(answerChoice(cancelled()));
    trigger("actionEingabehilfen");
    EXPECT_EQ(seam.shown.last().title, QStringLiteral("Eingabehilfen konfigurieren"));
}

TEST_F(SettingsFixture, HelpOpensTheFileOfTheLanguageOrNamesTheMissingOne)
{
    lomSettings &settings = window->settings;
    const QString german = folder + QStringLiteral("/LOMARIX_Hilfe.chm");
    const QString english = folder + QStringLiteral("/LOMARIX_Help.chm");

    trigger("action_Lomarix_Hilfe");
    EXPECT_EQ(seam.shown.last().kind, QStringLiteral("message"));
    EXPECT_EQ(seam.shown.last().text, QStringLiteral("Die Hilfedatei ") + german + QStringLiteral(" ist nicht vorhanden."));

    settings.setValue(QStringLiteral("E"), settings.Language);
    trigger("action_Lomarix_Hilfe");
    EXPECT_TRUE(seam.shown.last().text.contains(english));

    // Present: handed to the desktop, whose handler may be missing.
    dir.write(QStringLiteral("LOMARIX_Help.chm"), "help");
    trigger("action_Lomarix_Hilfe");
    EXPECT_EQ(seam.shown.last().kind, QStringLiteral("document"));
    EXPECT_EQ(seam.shown.last().text, english);
    // No viewer took it: the user learns where the file is.
    seam.documentOpens = false;
    trigger("action_Lomarix_Hilfe");
    EXPECT_EQ(seam.shown.last().kind, QStringLiteral("message"));
    EXPECT_EQ(seam.shown.last().title, QStringLiteral("Hilfe"));
    EXPECT_EQ(seam.shown.last().text, QStringLiteral("Die Hilfe konnte nicht angezeigt werden: für diesen Dateityp ist "
                                                     "kein Programm eingerichtet.\nDie Hilfedatei liegt hier:\n")
                                          + english);
}

// The German help page shipped beside the program opens when the language has no help
// file of its own, in any language; a help file of the language still comes first.
TEST_F(SettingsFixture, HelpOpensTheShippedPageWhenTheLanguageHasNoFile)
{
    lomSettings &settings = window->settings;
    const QString page = folder + QStringLiteral("/LOMARIX_Hilfe.html");
    ASSERT_TRUE(QFile::copy(programDir() + QStringLiteral("/LOMARIX_Hilfe.html"), page));
    const struct {
        const char *language;
        const char *ownFile;   // a help file of the language written before, or none
        QString opened;
    } cases[] = {
        {"D", nullptr, page},
        {"E", nullptr, page},
        {"E", "LOMARIX_Help.chm", folder + QStringLiteral("/LOMARIX_Help.chm")},
    };
    for (const auto &c : cases) {
        settings.setValue(QString::fromLatin1(c.language), settings.Language);
        if (c.ownFile)
            dir.write(QString::fromLatin1(c.ownFile), "help");
        trigger("action_Lomarix_Hilfe");
        EXPECT_EQ(seam.shown.last().kind, QStringLiteral("document")) << c.language;
        EXPECT_EQ(seam.shown.last().text, c.opened) << c.language;
    }
    // The page says what the program is for and names what a user looks up in it.
    const QString text = readText(page);
    ASSERT_FALSE(text.isEmpty()) << page.toStdString();
    for (const char *wanted : {"Vegetationstabelle", "Tabellendatei (.tab)", "Deckungscodes", "2m, 2a, 2b",
                               "<dt>Datei</dt>", "<dt>Basisdaten</dt>", "<dt>Hilfe</dt>", ".v()",
                               "startLomarix.R", "lomarixSettings.$vp", "<code>RData</code>"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(wanted))) << wanted;
    // It promises nothing the program only answers with "Noch nicht implementiert": the
    // imprint, the list of shortcuts and the reserved additions are not offered.
    for (const char *action : {"actionImpressum", "actionListe_der_Tastenk_rzel", "actionReservierte_Zus_tze"}) {
        const QAction *entry = window->findChild<QAction *>(QString::fromLatin1(action));
        ASSERT_NE(entry, nullptr) << action;
        const QString name = entry->text().remove(QLatin1Char('&')).trimmed();
        EXPECT_FALSE(name.isEmpty()) << action;
        EXPECT_FALSE(text.contains(name, Qt::CaseInsensitive)) << name.toStdString();
    }
}
