// Editor settings sub-dialogs of the choice dialog: main toolbar, menu toolbars, cursor
// functions and the reset of editor settings.
#include "lomchoice.h"

#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>

#include "lomsettings.h"
#include "menutoolbars.h"
#include "windowcommand.h"

namespace {

// Green, yellow and red stand for checked, partly checked and unchecked in setChkColors.
// styleToolStateButtons repeats the same rgb values for its buttons, so a colour changed here has
// to be changed there as well.
const QString CheckedStyle = QStringLiteral("QCheckBox{ background-color: rgb(180,255,180); }");
const QString PartlyStyle = QStringLiteral("QCheckBox{ background-color: rgb(255,255,150); }");
const QString UncheckedStyle = QStringLiteral("QCheckBox{ background-color: rgb(255,200,200); }");
const QString SwitchedOffStyle =
    QStringLiteral("QCheckBox::indicator {border: 5px solid rgb(240,240,240) }");
const QString PreviewStyle = QStringLiteral("background-color: rgb(255,255,255)");
// An open piece of descriptor: it stops inside the default tag, so whoever appends it must add the
// size and the closing '>'.
const QString IconSizes = QStringLiteral("<edit>16,20,24,28,32,36,40,48<default ");
// addToDlgMainToolbar pads a toolbar's group up to this many entries; a toolbar with more icons
// gets no padding.
constexpr int ItemsPerToolbar = 20;

// The position in this array is the toolbar index used for toolbars and toolbarInfos. The count of
// eleven is written out again in the loop of MainToolBarDialog and in the repeat tag of
// ToolBarsDialog, so a new title needs changes there too.
const char *const ToolbarTitles[] = {"Datei", "Bearbeiten", "Zeilen", "Spalten",
                                     "Basisdaten", "Berechnen", "Arten", "Zeigerwerte",
                                     "Module", "Einstellungen", "Hilfe"};

// Builds the dialog without running it, lets `prepare` wire it, then runs it through the
// interaction seam. Null for an empty descriptor.
std::unique_ptr<lomChoice> runSettingsDialog(const QString &descriptor, lomSettings *settings,
                                             QWidget *parent)
{
    ChoiceRequest request;
    request.descriptor = descriptor;
    std::unique_ptr<lomChoice> dialog(
        openChoice(request, settings, nullptr, nullptr, nullptr, parent, false));
    if (!dialog)
        return dialog;
    // Wiring needs the finished entries and has to come before the run, so that the stored state
    // is already in the widgets when the user sees them.
    dialog->wireToolbarDialog();
    // Handed over while it runs: a run that fails drops the dialog itself.
    lomChoice *running = dialog.release();
    execOrDrop(running, descriptor);
    // Ownership comes back after a normal return, so the callers can still read checkString and
    // the combo results. An exception from execOrDrop skips this line, and the pointer, empty
    // since release, deletes nothing.
    dialog.reset(running);
    return dialog;
}

// Treats a dialog that was not built like a cancelled one, so the callers need one test before
// they store anything.
bool acceptedBy(const std::unique_ptr<lomChoice> &dialog)
{
    return dialog && dialog->resultFlag == ChoiceOk;
}

}   // namespace

// Pairs icons and tips with the toolbar's actions by position, skipping separators. With two
// actions around a separator, icons "a;b" and tips "t", the result is the entry of icon a with tip
// t, the entry of icon b with tip xxxxx, and 18 chkOff fillers.
QString lomChoice::addToDlgMainToolbar(lomSettings *settings_, const QString &icons,
                                       const QString &tips, int toolbar)
{
    const QStringList iconList = icons.split(QLatin1Char(';'));
    QStringList tipList = tips.split(QLatin1Char(';'));
    // Later code reads tipList at every index that is valid for iconList, so the tips must be at
    // least as many.
    while (tipList.size() < iconList.size())
        tipList << QStringLiteral("xxxxx");
    QString items;
    int count = 0;
    // Without settings or for a missing toolbar nothing is added here, and the loop below returns
    // twenty fillers.
    if (settings_ && toolbar >= 0 && toolbar < settings_->toolbars.size()
        && settings_->toolbars[toolbar]) {
        for (QAction *action : settings_->toolbars[toolbar]->actions()) {
            if (action->isSeparator())
                continue;
            // Actions beyond the end of the icon list get no entry.
            if (count >= iconList.size())
                break;
            items += QStringLiteral(";<icon ") + iconList[count] + QStringLiteral("><tip ")
                     + tipList[count] + QLatin1Char('>');
            ++count;
        }
    }
    for (; count < ItemsPerToolbar; ++count)
        items += QStringLiteral(";<chkOff>");
    return items;
}

// Stores the result after OK and leaves the settings alone otherwise. The reset argument
// mainToolBar in the descriptor is also what wireToolbarDialog looks for to choose the preview
// wiring, so both texts must stay the same.
void lomChoice::MainToolBarDialog(lomSettings *settings_)
{
    if (!settings_)
        return;
    QString descriptor = QStringLiteral("Symbolleiste einrichten");
    for (int t = 0; t < 11; ++t) {
        descriptor += (t == 0 ? QStringLiteral(";$---Check;") : QStringLiteral(";$+++Check;"))
                      + QString::fromUtf8(ToolbarTitles[t]);
        const ToolbarInfo &info = settings_->toolbarInfos[t];
        descriptor += addToDlgMainToolbar(settings_, info.icons, info.tooltips, t);
    }
    descriptor += QStringLiteral(";$///Combo/0/2;Grösse der Ikonen;") + IconSizes
                  + settings_->getValue(settings_->tbMainIcoSize) + QLatin1Char('>');
    descriptor += QStringLiteral(";$///Button/3/2;Alles zurücksetzen;<doReset mainToolBar>Zurücksetzen");
    const auto dialog = runSettingsDialog(descriptor, settings_, this);
    if (!acceptedBy(dialog))
        return;
    // setMainToolBarChecks reads this setting back, where a character other than '0' ticks a box.
    settings_->setValue(dialog->checkString, settings_->tbMainToolBar);
    if (!dialog->comboTexts.isEmpty())
        settings_->setValue(dialog->comboTexts.first(), settings_->tbMainIcoSize);
}

// Fills the size combo and the check boxes from the stored values or the defaults; used when the
// dialog is wired. The default flags come from getAllToolbarFlags, not from the default of the
// setting.
void lomChoice::setMainToolBarChecks(bool useDefaults)
{
    if (!settings)
        return;
    const QString size = settings->getValue(settings->tbMainIcoSize, useDefaults);
    const QString flags = useDefaults ? getAllToolbarFlags(*settings)
                                      : settings->getValue(settings->tbMainToolBar);
    if (!comboEntries.isEmpty())
        static_cast<QComboBox *>(comboEntries.first().widget)->setCurrentText(size);
    int live = 0;
    for (ChoiceEntry &entry : checkEntries) {
        auto *box = static_cast<QCheckBox *>(entry.widget);
        box->setChecked(false);
        // The first pass clears the chkOff text and disables the box, so a later call recognises
        // the same filler by its disabled state.
        if (box->text() == QLatin1String("<chkOff>") || !box->isEnabled()) {
            box->setEnabled(false);
            box->setText(QString());
            entry.functions[1] = QStringLiteral("CHKOFF");
            box->setStyleSheet(SwitchedOffStyle);
            continue;
        }
        // Fillers do not use up a flag. With flags "101" and the boxes live, filler, live, live,
        // the first live box is ticked, the second cleared and the third ticked. Live boxes past
        // the end of the flags stay unticked.
        if (live < flags.size())
            box->setChecked(flags[live] != QLatin1Char('0'));
        ++live;
    }
    // Needed although the widgets are connected to the preview: when no box and no size changes,
    // no signal fires and the preview would not be drawn.
    displayCheckedItems();
}

// Paints the icons of the ticked boxes side by side in entry order. It does nothing until
// wireToolbarDialog has created the preview label.
void lomChoice::displayCheckedItems()
{
    if (!toolBarPreview)
        return;
    // Text that is not a number converts to 0, which clears the preview below.
    const int size = comboEntries.isEmpty()
                         ? 0
                         : static_cast<QComboBox *>(comboEntries.first().widget)->currentText().toInt();
    const int width = 2 * toolBarPreview->width();
    // A pixmap without width or height cannot be painted on, so the label is emptied instead.
    if (size <= 0 || width <= 0) {
        toolBarPreview->setPixmap(QPixmap());
        return;
    }
    QPixmap pixmap(width, size);
    pixmap.fill(Qt::white);
    QPixmap spacer(5, size);
    spacer.fill(Qt::white);
    QPainter painter(&pixmap);
    int x = 0;
    for (const ChoiceEntry &entry : checkEntries) {
        auto *box = static_cast<QCheckBox *>(entry.widget);
        if (!box->isChecked())
            continue;
        // Each icon takes the spacer plus its own size. At size 24 the first icon starts at 5 and
        // the second at 34; whatever passes the right edge of the pixmap is clipped.
        painter.drawPixmap(x, 0, spacer);
        x += spacer.width();
        const QPixmap icon = box->icon().pixmap(size, size);
        // The target size is given because an icon may return a smaller pixmap than requested; it
        // is then scaled up to keep the row even.
        painter.drawPixmap(x, 0, size, size, icon);
        x += size;
    }
    // Painting has to end before the pixmap is handed to the label.
    painter.end();
    toolBarPreview->setPixmap(pixmap);
}

// The order of the groups is a contract with the slots below: combo 0 is the icon size and the
// following ones are positions, buttons 0 to 3 act on the display mode and buttons 4 to 7 on the
// positions.
void lomChoice::ToolBarsDialog(lomSettings *settings_)
{
    if (!settings_)
        return;
    QString descriptor = QStringLiteral("Menübänder einrichten;$---Tristate;Anzeige-Modus");
    for (const char *title : ToolbarTitles)
        descriptor += QLatin1Char(';') + QString::fromUtf8(title);
    descriptor += QStringLiteral(
        ";$---Button;Anzeigemodus alle miteinander;Alle nicht anzeigen;Alle mit Menüpunkt anzeigen;"
        "Alle immer anzeigen;<doReset toolBars>auf Vorgabe zurücksetzen");
    descriptor += QStringLiteral(";$---Combo;Grösse der Ikonen;") + IconSizes
                  + settings_->getValue(settings_->tbMenuIcoSize) + QLatin1Char('>');
    // The order Links, Rechts, Oben, Unten gives the indexes 0 to 3, which are stored as digits;
    // reordering would change the meaning of stored positions.
    descriptor += QStringLiteral(";$+++Combo;Position;<repeat 11>;Links,Rechts,Oben,Unten");
    descriptor += QStringLiteral(";$---Button;Position alle miteinander;alle links;alle rechts;"
                                 "alle oben;alle unten");
    const auto dialog = runSettingsDialog(descriptor, settings_, this);
    if (!acceptedBy(dialog))
        return;
    // One digit per toolbar, leaving out combo 0 with the icon size. Indexes 2, 0, 3, 1 become
    // "031".
    QString positions;
    for (int i = 1; i < dialog->comboIndexes.size(); ++i)
        positions += QString::number(dialog->comboIndexes[i]);
    setToolbarSettings(*settings_, dialog->checkString,
                       dialog->comboTexts.isEmpty() ? QString() : dialog->comboTexts.first(),
                       positions);
}

// Translates one character per box: '1' is partly checked, '2' is checked, anything else or a
// missing character is unchecked. "021" gives unchecked, checked, partly checked.
void lomChoice::setToolChecks(bool useDefaults)
{
    if (!settings)
        return;
    const QString checks = settings->getValue(settings->tbToolChecks, useDefaults);
    for (int i = 0; i < checkEntries.size(); ++i) {
        auto *box = static_cast<QCheckBox *>(checkEntries[i].widget);
        box->setCheckState(Qt::Unchecked);
        if (i < checks.size() && checks[i] == QLatin1Char('1'))
            box->setCheckState(Qt::PartiallyChecked);
        else if (i < checks.size() && checks[i] == QLatin1Char('2'))
            box->setCheckState(Qt::Checked);
    }
}

void lomChoice::setMenuPos(bool useDefaults)
{
    if (!settings)
        return;
    // The filler puts the digit of toolbar i under combo i + 1.
    const QString positions = QLatin1Char(' ') + settings->getValue(settings->tbMenuPos, useDefaults);
    // A stored "31" becomes " 31", so combo 1 gets index 3 and combo 2 gets index 1. A character
    // that is no digit selects index 0; combos past the end of the text keep their selection.
    for (int i = 1; i < comboEntries.size() && i < positions.size(); ++i) {
        const int digit = positions[i].isDigit() ? positions[i].digitValue() : 0;
        static_cast<QComboBox *>(comboEntries[i].widget)->setCurrentIndex(digit);
    }
}

// One slot serves four buttons and asks focusedButton which one was pressed, so it depends on the
// clicked button having the focus.
void lomChoice::tbStateAll()
{
    const int pressed = focusedButton();
    if (pressed < 0 || pressed > 3)
        return;
    // The reset button changes the widgets alone; the defaults reach the settings when the dialog
    // is accepted.
    if (pressed == 3) {
        if (settings && !comboEntries.isEmpty())
            static_cast<QComboBox *>(comboEntries.first().widget)
                ->setCurrentText(settings->getValue(settings->tbMenuIcoSize, true));
        setToolChecks(true);
        setMenuPos(true);
        return;
    }
    // Same order as the first three buttons: do not show, show with the menu item, show
    // permanently.
    const Qt::CheckState states[] = {Qt::Unchecked, Qt::PartiallyChecked, Qt::Checked};
    for (const ChoiceEntry &entry : checkEntries)
        static_cast<QCheckBox *>(entry.widget)->setCheckState(states[pressed]);
}

void lomChoice::tbPosAll()
{
    const int pressed = focusedButton();
    if (pressed < 4 || pressed > 7)
        return;
    // Starts at 1 to spare the icon size combo. Button 6, "alle oben", sets index 2, which is
    // "Oben".
    for (int i = 1; i < comboEntries.size(); ++i)
        static_cast<QComboBox *>(comboEntries[i].widget)->setCurrentIndex(pressed - 4);
}

// Recolours all boxes on each change, so it needs no knowledge of which box sent the signal.
void lomChoice::setChkColors()
{
    for (const ChoiceEntry &entry : checkEntries) {
        auto *box = static_cast<QCheckBox *>(entry.widget);
        switch (box->checkState()) {
        case Qt::Checked: box->setStyleSheet(CheckedStyle); break;
        case Qt::PartiallyChecked: box->setStyleSheet(PartlyStyle); break;
        default: box->setStyleSheet(UncheckedStyle); break;
        }
    }
}

// Gives the first three buttons the colour of the state they set, which doubles as a legend for
// the check boxes. The comparison ignores case, and the reset button keeps its look.
void lomChoice::styleToolStateButtons(const QString &kind)
{
    if (kind.toUpper() != QLatin1String("TOOL"))
        return;
    const QString styles[] = {QStringLiteral("background-color: rgb(255,200,200)"),
                              QStringLiteral("background-color: rgb(255,255,150)"),
                              QStringLiteral("background-color: rgb(180,255,180)")};
    for (int i = 0; i < 3 && i < buttonEntries.size(); ++i)
        buttonEntries[i].widget->setStyleSheet(styles[i]);
}

// Recognises the dialog by the argument of its reset button. Dialogs with neither argument, such
// as the cursor options, pass through runSettingsDialog unchanged.
void lomChoice::wireToolbarDialog()
{
    const auto hasReset = [this](const QString &argument) {
        for (const ChoiceEntry &entry : buttonEntries) {
            // The function name is compared in upper case, the argument exactly as written in the
            // descriptor.
            if (entry.functions[1] == QLatin1String("DORESET") && entry.arguments[1] == argument)
                return true;
        }
        return false;
    };
    if (hasReset(QStringLiteral("mainToolBar"))) {
        toolBarPreview = new QLabel(this);
        toolBarPreview->setObjectName(QStringLiteral("toolBarPreview"));
        toolBarPreview->setStyleSheet(PreviewStyle);
        // rowCount is the index of the first row after the existing ones, so the preview goes
        // below them across all columns.
        grid_->addWidget(toolBarPreview, grid_->rowCount(), 0, 1, std::max(grid_->columnCount(), 1));
        for (const ChoiceEntry &entry : checkEntries)
            connect(static_cast<QCheckBox *>(entry.widget), &QCheckBox::stateChanged, this,
                    &lomChoice::displayCheckedItems);
        for (const ChoiceEntry &entry : comboEntries)
            connect(static_cast<QComboBox *>(entry.widget), &QComboBox::currentTextChanged, this,
                    &lomChoice::displayCheckedItems);
        // Comes after the label and the connections, because displayCheckedItems returns at once
        // without a label.
        setMainToolBarChecks(false);
    } else if (hasReset(QStringLiteral("toolBars"))) {
        for (int i = 0; i < buttonEntries.size() && i < 8; ++i)
            connect(static_cast<QPushButton *>(buttonEntries[i].widget), &QPushButton::clicked, this,
                    i < 4 ? &lomChoice::tbStateAll : &lomChoice::tbPosAll);
        for (const ChoiceEntry &entry : checkEntries)
            connect(static_cast<QCheckBox *>(entry.widget), &QCheckBox::stateChanged, this,
                    &lomChoice::setChkColors);
        setToolChecks(false);
        setMenuPos(false);
        styleToolStateButtons(QStringLiteral("TOOL"));
        // Boxes that stayed unchecked while being filled sent no stateChanged, so they get their
        // colour here.
        setChkColors();
    }
}

// The stored text goes into the setChecks tag, and the checkString of an accepted dialog is stored
// in its place for the next call.
void lomChoice::ViewCursorDialog(lomSettings *settings_)
{
    if (!settings_)
        return;
    const QString descriptor =
        QStringLiteral("Cursor-Funktionen<setChecks ") + settings_->getValue(settings_->tbCursorOptions)
        + QStringLiteral(">;$---Check;;CR (ohne Ctrl): Neue Zeile danach;"
                         "Obere Randfelder links: auf - ab (markieren nur mit Alt)"
                         ";$---Button;;<doReset CursorOptions>Cursor-Optionen zurücksetzen");
    const auto dialog = runSettingsDialog(descriptor, settings_, this);
    if (acceptedBy(dialog))
        settings_->setValue(dialog->checkString, settings_->tbCursorOptions);
}

void lomChoice::resetEditorSettings()
{
    if (!settings)
        return;
    const QString descriptor = QStringLiteral(
        "Editor-Einstellungen zurücksetzen;$---Check;;<setChecked>Symbolleiste;<setChecked>Menübänder;"
        "<setChecked>Cursor-Funktionen;<setChecked>Schriftarten;<setChecked>Höhe und Breite");
    const auto dialog = runSettingsDialog(descriptor, settings, this);
    if (!acceptedBy(dialog))
        return;
    lomSettings &s = *settings;
    // Writes the default as the current value of the entry.
    const auto toDefault = [&s](SettingsEntry &entry) { s.setValue(s.getValue(entry, true), entry); };
    const QString &chosen = dialog->checkString;
    // A character missing from the result counts as not chosen.
    const auto on = [&chosen](int i) { return i < chosen.size() && chosen[i] != QLatin1Char('0'); };
    // The numbers follow the order of the check boxes in the descriptor: main toolbar, menu
    // toolbars, cursor functions, fonts, height and width. Moving a box there means renumbering
    // here.
    if (on(0)) {
        s.setValue(getAllToolbarFlags(s), s.tbMainToolBar);
        toDefault(s.tbMainIcoSize);
    }
    if (on(1)) {
        toDefault(s.tbMenuIcoSize);
        toDefault(s.tbMenuPos);
        toDefault(s.tbToolChecks);
    }
    if (on(2))
        toDefault(s.tbCursorOptions);
    if (on(3)) {
        toDefault(s.tbCellFont);
        toDefault(s.tbHeaderFont);
    }
    if (on(4)) {
        toDefault(s.tbCellDim);
        toDefault(s.tbHeaderDim);
    }
    // Refreshes the labels of this dialog, which may still show values from before the reset.
    for (int i = 0; i < butLabEntries.size(); ++i)
        setButLabValue(i, settingValue(butLabEntries[i].arguments[1], false));
}
