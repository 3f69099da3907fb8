// The find and replace dialogs: layout from the "fnd" catalogue texts, step codes, reading the request and the status line.
#include "lomfindreplace.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "findreplacerequest.h"
#include "icons.h"
#include "lomsettings.h"
#include "memoryshortage.h"
#include "messages.h"
#include "textcatalogue.h"
#include "windowcommand.h"

namespace {

// A widget that carries its catalogue key as object name.
template <typename W>
W *named(W *widget, const char *key)
{
    // The key doubles as object name, so findChild can reach a widget by a fixed name while its
    // visible text comes from the catalogue.
    widget->setObjectName(QString::fromLatin1(key));
    return widget;
}

// Where a step searched, for its answer: "gesucht nur in den Kopfdaten, abwärts ab Zeile 3,
// Spalte 2", rows and columns counted from 1 as the panes' heads count them. A step walks one
// area only, so the answer names it: a text that stands in another area is not found from
// here. Empty when the step searched nothing.
QString searchedPlace(const FindReplaceRequest &r)
{
    // Rows and columns are stored counting from 0 and get 1 added for the text. An upward step
    // from row 4 in the ArtHeadArea gives "gesucht nur in den Artnamen, aufwärts ab Zeile 5".
    const RlomCell &from = r.searchedFrom;
    QString area;
    switch (from.area) {
    case KopfHeadArea: area = QStringLiteral("den Namen der Kopfzeilen"); break;
    case KopfDataArea: area = QStringLiteral("den Kopfdaten"); break;
    case ArtHeadArea: area = QStringLiteral("den Artnamen"); break;
    case ArtDataArea: area = QStringLiteral("den Deckungen der Arten"); break;
    // Any other area yields an empty string, which withLine turns into a text without a second
    // line.
    default: return QString();
    }
    QString place = QStringLiteral("gesucht nur in ") + area;
    // A search over the whole area has no start worth naming, so this returns before direction,
    // row and column are added.
    if (r.searchedWholeArea)
        return place + QStringLiteral(" (alle Felder)");
    place += (r.direction == FindUp ? QStringLiteral(", aufwärts ab Zeile ") : QStringLiteral(", abwärts ab Zeile "))
             + QString::number(from.row + 1);
    if (!isHeadArea(from.area))
        place += QStringLiteral(", Spalte ") + QString::number(from.col + 1);
    if (r.searchedMarkedOnly)
        place += QStringLiteral(", in den markierten Zeilen und Spalten");
    return place;
}

// The text with a second line, when there is one.
QString withLine(const QString &text, const QString &line)
{
    return line.isEmpty() ? text : text + QLatin1Char('\n') + line;
}

}   // namespace

// Any variant other than ReplaceDialog becomes a FindDialog, so kind has just two values. The
// choices pointer may be null; otherwise it is kept and written through at each hide, so what it
// points to must live until then or until the destructor clears it.
lomFindReplace::lomFindReplace(int variant, lomSettings *settings_, QWidget *parent, FindReplaceChoices *choices_)
    : QDialog(parent), kind(variant == ReplaceDialog ? ReplaceDialog : FindDialog), choices(choices_), settings(settings_)
{
    const bool replace = kind == ReplaceDialog;
    setModal(false);
    setWindowTitle(text(replace ? "fndFindReplace" : "fndFind"));
    setWindowIcon(loadIcon(replace ? QStringLiteral("Ersetzen") : QStringLiteral("Suchen")));

    auto *grid = new QGridLayout(this);
    grid->addWidget(makeSearchGroup(replace), 0, 0, 1, 4);
    grid->addWidget(makeStatusGroup(), 1, 0, 1, 4);
    // The find dialog puts its options in row 2 because addMarkGroups fills row 3. The replace
    // dialog has no mark groups and puts its options in row 3, beside the editor group.
    const int optionRow = replace ? 3 : 2;
    grid->addWidget(makeModeGroup(), optionRow, 0, 1, 2);
    grid->addWidget(makeDirectionGroup(), optionRow, 2, 1, 2);
    grid->addWidget(makeButtonGroup(replace), 0, 4, 3, 1);

    auto *editorGroup = new QGroupBox(QStringLiteral(" "));
    auto *editorBox = new QVBoxLayout(editorGroup);
    fromEditorButton = named(new QPushButton(text("fndFromEditor")), "fndFromEditor");
    editorBox->addWidget(fromEditorButton);
    grid->addWidget(editorGroup, 3, 4, 1, 1);

    if (!replace)
        addMarkGroups(grid);

    connect(fromEditorButton, &QPushButton::clicked, this, &lomFindReplace::onUebernehmenClicked);
    connect(continueButton, &QPushButton::clicked, this, &lomFindReplace::onWeiterClicked);
    connect(finishButton, &QPushButton::clicked, this, &lomFindReplace::onBeendenClicked);
    // This comes last because applyChoices writes to the fields without creating them: the make
    // functions and addMarkGroups must have run.
    if (choices)
        applyChoices(*choices);
}

lomFindReplace::~lomFindReplace()
{
    // Deleted while shown (the main window going), the dialog is hidden here: the choices, the
    // main window's, may be gone already.
    choices = nullptr;
    // With choices null, a hideEvent arriving from here on skips keepChoices and only passes the
    // event on.
    readyForDeletion(this);
}

void lomFindReplace::applyChoices(const FindReplaceChoices &from)
{
    searchField->setText(from.searchText);
    if (replaceField)
        replaceField->setText(from.replaceText);
    wholeCellBox->setChecked(from.wholeCell);
    ignoreCaseBox->setChecked(from.ignoreCase);
    (from.up ? upButton : downButton)->setChecked(true);
    if (kind == FindDialog) {
        // setChecked emits toggled but not clicked, so the handlers that clear rival boxes stay
        // silent and the stored combination is restored as it was kept.
        selectCellsBox->setChecked(from.selectCells);
        selectRowsBox->setChecked(from.selectRows);
        selectColumnsBox->setChecked(from.selectColumns);
        flagRowsBox->setChecked(from.flagRows);
        flagColumnsBox->setChecked(from.flagColumns);
    }
    // A default QSize is invalid, so until a size has been kept the dialog opens at the size its
    // layout gives it.
    if (from.size.isValid())
        resize(from.size);
}

void lomFindReplace::keepChoices(FindReplaceChoices &into) const
{
    // Copies only: the texts are shared, not duplicated, so that a close short of memory
    // keeps them too.
    into.searchText = searchField->text();
    // A find dialog has no replace field and leaves the stored replacement text as it is, so the
    // text outlasts a find in between if both dialogs share the choices.
    if (replaceField)
        into.replaceText = replaceField->text();
    into.wholeCell = wholeCellBox->isChecked();
    into.ignoreCase = ignoreCaseBox->isChecked();
    into.up = upButton->isChecked();
    // The mark boxes exist in the find dialog only. The replace dialog must skip them here, and by
    // that leaves their stored values alone.
    if (kind == FindDialog) {
        into.selectCells = selectCellsBox->isChecked();
        into.selectRows = selectRowsBox->isChecked();
        into.selectColumns = selectColumnsBox->isChecked();
        into.flagRows = flagRowsBox->isChecked();
        into.flagColumns = flagColumnsBox->isChecked();
    }
    into.size = size();
}

void lomFindReplace::hideEvent(QHideEvent *event)
{
    // Storing at the hide covers reject, which hides the dialog through QDialog, as well as a
    // plain hide or close.
    if (choices)
        keepChoices(*choices);
    QDialog::hideEvent(event);
}

QGroupBox *lomFindReplace::makeSearchGroup(bool replace)
{
    auto *searchGroup = named(new QGroupBox(text("fndSearchText")), "fndSearchText");
    auto *searchGrid = new QGridLayout(searchGroup);
    searchField = named(new QLineEdit, "searchField");
    searchGrid->addWidget(named(new QLabel(text("fndSearchFor")), "fndSearchFor"), 0, 0);
    searchGrid->addWidget(searchField, 0, 1, 1, 3);
    // Only the replace dialog creates replaceField. Other methods test the pointer rather than
    // kind, so it has to stay null in the find dialog.
    if (replace) {
        replaceField = named(new QLineEdit, "replaceField");
        searchGrid->addWidget(named(new QLabel(text("fndReplace")), "fndReplace"), 1, 0);
        searchGrid->addWidget(replaceField, 1, 1, 1, 3);
    }
    return searchGroup;
}

QGroupBox *lomFindReplace::makeStatusGroup()
{
    auto *statusGroup = new QGroupBox(QString());
    auto *statusRow = new QGridLayout(statusGroup);
    statusLabel = named(new QLabel, "statusLabel");
    statusLabel->setStyleSheet(QStringLiteral("border: 1px solid red; background-color: rgb(255,250,250)"));
    statusRow->addWidget(named(new QLabel(text("fndStatus")), "fndStatus"), 0, 0);
    statusRow->addWidget(statusLabel, 0, 1);
    return statusGroup;
}

QGroupBox *lomFindReplace::makeModeGroup()
{
    auto *modeGroup = named(new QGroupBox(text("fndSearchmodus")), "fndSearchmodus");
    auto *modeBox = new QVBoxLayout(modeGroup);
    wholeCellBox = named(new QCheckBox(text("fndWholeWord")), "fndWholeWord");
    ignoreCaseBox = named(new QCheckBox(text("fndIgnoreCase")), "fndIgnoreCase");
    // Preset for a dialog without stored choices; applyChoices overwrites it when there are some.
    ignoreCaseBox->setChecked(true);
    modeBox->addWidget(wholeCellBox);
    modeBox->addWidget(ignoreCaseBox);
    return modeGroup;
}

QGroupBox *lomFindReplace::makeDirectionGroup()
{
    auto *directionGroup = named(new QGroupBox(text("fndDirection")), "fndDirection");
    auto *directionBox = new QVBoxLayout(directionGroup);
    upButton = named(new QRadioButton(text("fndUp")), "fndUp");
    downButton = named(new QRadioButton(text("fndDown")), "fndDown");
    // Radio buttons with the same parent exclude each other, so one of the two is checked from
    // here on and getRequest needs to ask upButton alone.
    downButton->setChecked(true);
    directionBox->addWidget(upButton);
    directionBox->addWidget(downButton);
    return directionGroup;
}

QGroupBox *lomFindReplace::makeButtonGroup(bool replace)
{
    auto *buttonGroup = new QGroupBox(QStringLiteral(" "));
    auto *buttonBox = new QVBoxLayout(buttonGroup);
    continueButton = named(new QPushButton(text("fndContinue")), "fndContinue");
    buttonBox->addWidget(continueButton);
    // These two buttons are connected here because they exist in the replace dialog only. The
    // constructor connects the buttons that both variants have.
    if (replace) {
        replaceButton = named(new QPushButton(text("fndReplAndForward")), "fndReplAndForward");
        replaceAllButton = named(new QPushButton(text("fndReplaceAll")), "fndReplaceAll");
        buttonBox->addWidget(replaceButton);
        buttonBox->addWidget(replaceAllButton);
        connect(replaceButton, &QPushButton::clicked, this, &lomFindReplace::onErsetzenClicked);
        connect(replaceAllButton, &QPushButton::clicked, this, &lomFindReplace::onAlleClicked);
    }
    finishButton = named(new QPushButton(text("fndFinish")), "fndFinish");
    buttonBox->addWidget(finishButton);
    return buttonGroup;
}

void lomFindReplace::addMarkGroups(QGridLayout *grid)
{
    auto *markGroup = named(new QGroupBox(text("fndWholeTable")), "fndWholeTable");
    auto *markBox = new QVBoxLayout(markGroup);
    selectCellsBox = named(new QCheckBox(text("fndSelectCells")), "fndSelectCells");
    selectRowsBox = named(new QCheckBox(text("fndSelectRows")), "fndSelectRows");
    selectColumnsBox = named(new QCheckBox(text("fndSelectColumns")), "fndSelectColumns");
    markBox->addWidget(selectCellsBox);
    markBox->addWidget(selectRowsBox);
    markBox->addWidget(selectColumnsBox);
    grid->addWidget(markGroup, 3, 0, 1, 2);

    auto *flagGroup = named(new QGroupBox(text("fndFlagCells")), "fndFlagCells");
    auto *flagBox = new QVBoxLayout(flagGroup);
    flagRowsBox = named(new QCheckBox(text("fndFlagRows")), "fndFlagRows");
    flagColumnsBox = named(new QCheckBox(text("fndFlagColumns")), "fndFlagColumns");
    flagBox->addWidget(flagRowsBox);
    flagBox->addWidget(flagColumnsBox);
    grid->addWidget(flagGroup, 3, 2, 1, 2);

    // The handlers hang on clicked, not toggled, so a box cleared by one handler does not set off
    // another.
    connect(selectRowsBox, &QCheckBox::clicked, this, &lomFindReplace::onMarkRowsClicked);
    connect(selectColumnsBox, &QCheckBox::clicked, this, &lomFindReplace::onMarkColumnsClicked);
    connect(selectCellsBox, &QCheckBox::clicked, this, &lomFindReplace::onMarkFieldsClicked);
}

QString lomFindReplace::text(const char *key) const
{
    // Without settings each text is empty, and the dialog still builds and works, only without its
    // labels.
    return settings ? settings->lookupText(TextMessage, QString::fromLatin1(key)) : QString();
}

void lomFindReplace::setStatusText(const QString &status)
{
    statusLabel->setText(status);
    // repaint draws at once instead of waiting for the event loop, so "fndSearching" is visible
    // even when a long search follows in the same call.
    statusLabel->repaint();
}

void lomFindReplace::setSearchText(const QString &text)
{
    searchField->setText(text);
    // With the whole text selected, the next typing replaces it.
    searchField->selectAll();
    searchField->setFocus();
}

void lomFindReplace::showAt(lomSettings *settings_, const QPoint &position)
{
    // Shown for the first time, the dialog builds its window: its room is made sure of first.
    requireRoom();
    // New settings serve the texts looked up from now on, such as the status line. Labels and
    // buttons keep the texts the constructor gave them.
    if (settings_)
        settings = settings_;
    // Changing a window flag makes Qt hide the widget, so this must stand before show().
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    move(position);
    setStatusText(text("fndReady"));
    // A show that memory cut short inside Qt's layout of the dialog leaves it neither shown
    // nor hidden, and Qt takes every later show for one already done: it is hidden first.
    if (!isVisible())
        hide();
    show();
    // Shown, the dialog knows its size: one reaching past the screen's right or lower edge
    // moves in, so that its buttons can be pressed.
    if (const QScreen *shown = screen()) {
        const QRect room = shown->availableGeometry();
        const QRect frame = frameGeometry();
        // QRect::right() is left + width - 1, hence the + 1. On a screen from 0 to 1919, a frame
        // 400 wide at 1700 gets min(1700, 1520) = 1520. One 2000 wide gets max(0, -80) = 0: when
        // the frame does not fit, the left edge wins. The next line does the same for top and
        // height.
        const int left = std::max(room.left(), std::min(frame.left(), room.right() - frame.width() + 1));
        const int top = std::max(room.top(), std::min(frame.top(), room.bottom() - frame.height() + 1));
        if (left != frame.left() || top != frame.top())
            move(pos() + QPoint(left - frame.left(), top - frame.top()));
    }
    // Typing goes into the search field, not into the table's cell.
    raise();
    activateWindow();
}

void lomFindReplace::getRequest(FindReplaceRequest *request)
{
    request->testStartCell = false;
    request->status = FindSearching;
    // Shows the searching text before the caller starts its work.
    showStatus(request);
    request->searchText = searchField->text();
    // The caller must have set code before this call; it is read here, not filled in.
    request->replaceAll = request->code == FindReplaceAll;
    if (replaceField)
        request->replaceText = replaceField->text();
    request->direction = upButton->isChecked() ? FindUp : FindDown;
    // The two boxes give four modes: both ticked is MatchEqualIgnoringCase, both clear is
    // MatchContains.
    const bool withCase = !ignoreCaseBox->isChecked();
    if (wholeCellBox->isChecked())
        request->matchMode = withCase ? MatchEqual : MatchEqualIgnoringCase;
    else
        request->matchMode = withCase ? MatchContains : MatchContainsIgnoringCase;
    // In the replace dialog find is false and the && stops before the mark boxes, which were not
    // created there. All five flags, and with them markAll, are then false.
    const bool find = kind == FindDialog;
    request->selectCells = find && selectCellsBox->isChecked();
    request->selectRows = find && selectRowsBox->isChecked();
    request->selectColumns = find && selectColumnsBox->isChecked();
    request->flagRows = find && flagRowsBox->isChecked();
    request->flagColumns = find && flagColumnsBox->isChecked();
    request->markAll = request->selectCells || request->selectRows || request->selectColumns
                       || request->flagRows || request->flagColumns;
}

void lomFindReplace::showStatus(const FindReplaceRequest *request)
{
    // A status without a case of its own leaves the line as it stands.
    switch (request->status) {
    case FindSearching:
        setStatusText(text("fndSearching"));
        break;
    case FindFound:
        setStatusText(text("fndFound"));
        break;
    case FindNoMatch: {
        const QString place = searchedPlace(*request);
        setStatusText(withLine(text("fndNoMatch"), place));
        // The status line shows the place in lower case as a second line; the message needs a
        // sentence, such as "Gesucht nur in den Kopfdaten (alle Felder)." The check for empty
        // guards at(0), which needs at least one character.
        QString sentence = place;
        if (!sentence.isEmpty())
            sentence = sentence.at(0).toUpper() + sentence.mid(1) + QLatin1Char('.');
        showMessage(withLine(text("fndNotFound"), sentence), QString(), this);
        break;
    }
    case FindMarked: {
        // With 5 hits, 3 marked rows and no marked columns the line reads "5", the fndHits text,
        // then "(3", the fndRows text and ")". Counts of zero are left out.
        QString line = QString::number(request->hitCount) + QLatin1Char(' ') + text("fndHits");
        if (request->markedRows > 0)
            line += QStringLiteral(" (") + QString::number(request->markedRows) + QLatin1Char(' ')
                    + text("fndRows") + QLatin1Char(')');
        if (request->markedColumns > 0)
            line += QStringLiteral(" (") + QString::number(request->markedColumns) + QLatin1Char(' ')
                    + text("fndColumns") + QLatin1Char(')');
        setStatusText(line);
        break;
    }
    case FindReplacedOne:
        setStatusText(text("fndReplacedS"));
        break;
    case FindReplacedAll:
        // A cancelled run shows no count, since none of its replacements remain.
        if (request->cancelled)
            setStatusText(QStringLiteral("Alle ersetzen abgebrochen: jede Ersetzung ist zurückgenommen."));
        else
            setStatusText(withLine(QString::number(request->replacedCount) + QLatin1Char(' ') + text("fndReplacedM"),
                                   searchedPlace(*request)));
        break;
    default:
        break;
    }
}

void lomFindReplace::reject()
{
    // Escape, the window's close button and the finish button all end here. The signal goes out
    // before the dialog hides, and members are still used after it, so a directly connected
    // receiver must not delete the dialog.
    emit sigFindReplace(FindFinish);
    QDialog::reject();
    closed = true;
}

void lomFindReplace::onUebernehmenClicked()
{
    // Only the step code is sent; the contents of the fields are read separately through
    // getRequest.
    emit sigFindReplace(kind == ReplaceDialog ? FindTakeTextReplace : FindTakeTextFind);
}

void lomFindReplace::onWeiterClicked()
{
    emit sigFindReplace(kind == ReplaceDialog ? FindNextReplace : FindNextFind);
}

void lomFindReplace::onErsetzenClicked()
{
    emit sigFindReplace(FindReplaceForward);
}

void lomFindReplace::onAlleClicked()
{
    emit sigFindReplace(FindReplaceAll);
}

void lomFindReplace::onBeendenClicked() { reject(); }

void lomFindReplace::onMarkFieldsClicked()
{
    // Marking cells excludes marking rows or columns, while rows and columns may be ticked
    // together. Unticking a box changes no other.
    if (!selectCellsBox->isChecked())
        return;
    selectRowsBox->setChecked(false);
    selectColumnsBox->setChecked(false);
}

void lomFindReplace::onMarkRowsClicked()
{
    if (selectRowsBox->isChecked())
        selectCellsBox->setChecked(false);
}

void lomFindReplace::onMarkColumnsClicked()
{
    // As with rows, only the cell box is cleared; a ticked row box stays.
    if (selectColumnsBox->isChecked())
        selectCellsBox->setChecked(false);
}
