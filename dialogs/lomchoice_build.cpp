// Building a choice dialog: group boxes, one widget per entry, grid placement and wiring.
#include "icons.h"
#include "lomchoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "choiceplan.h"
#include "interaction.h"
#include "memoryshortage.h"
#include "okcancelbox.h"
#include "radiofilter.h"
#include "windowcommand.h"

namespace {

// Sets the weight explicitly even when it is normal, since Qt hands a group box's font down to its
// children and a bold box would otherwise make them bold too.
void setWeight(QWidget *widget, bool bold)
{
    QFont font = widget->font();
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    widget->setFont(font);
}

// Background of a ButArray button by its colour letter; empty for none.
QString butArrayStyle(QChar letter)
{
    // The letters are matched in lower case. The empty result tells buildButArrayEntry to set no
    // style sheet at all.
    switch (letter.toLatin1()) {
    case 'y': return QStringLiteral("background-color: rgb(255,255,220)");
    case 'r': return QStringLiteral("background-color: rgb(255,240,240)");
    case 'o': return QStringLiteral("background-color: rgb(250,240,220)");
    case 'g': return QStringLiteral("background-color: rgb(240,255,220)");
    case 'b': return QStringLiteral("background-color: rgb(230,245,255)");
    default: return QString();
    }
}

// Fills what each kind has in common; a companion label, id rows or a stored selection are added
// later by the code that needs them.
ChoiceEntry entryFor(QWidget *widget, const EntrySpec &spec)
{
    ChoiceEntry entry;
    entry.widget = widget;
    entry.functions = spec.functions;
    entry.arguments = spec.arguments;
    return entry;
}

}   // namespace

// The steps build on each other: placeGroups creates the grid and the entry lists, fillLists needs
// the list widgets, and the enable rules and presets need all entries to exist. Fitting to the
// screen comes last, when the contents that decide the size are in place.
lomChoice::lomChoice(const ChoiceRequest &request, lomSettings *settings_, LomBuf *document_,
                     lomArtDbModel *database_, lomArtDbIn *builder_, QWidget *parent)
    : QDialog(parent), settings(settings_), document(document_), database(database_),
      builder(builder_)
{
    // Read before any widget is built, because buildCheckableEntry uses the three flags. The
    // comparison is exact, so Shift and Ctrl held together set none of them.
    const Qt::KeyboardModifiers modifiers = interaction().keyboardModifiers();
    shiftHeld = modifiers == Qt::ShiftModifier;
    ctrlHeld = modifiers == Qt::ControlModifier;
    altHeld = modifiers == Qt::AltModifier;
    // Cancelled is the result from the start, so it stands until something else sets it.
    resultFlag = ChoiceCancelled;
    setMinimumWidth(400);

    const ChoicePlan plan = planChoice(request.descriptor);
    placeGroups(plan);
    fillLists(request);
    // Wired only after the lists are filled: otherwise each row selected by a preselection would
    // make UpdateListSelection recolour every list.
    connectFirstListAndLine();

    // These flags cover every check box and so replace the states given by tags or by a held
    // modifier key.
    if (plan.title.hasChecks)
        setChecks(plan.title.checks);
    presetRadio = plan.title.presetRadio;
    comboPresets = plan.title.comboPresets;

    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    okBox_ = createOkCancelBox(okButton_, cancelButton_, plan.title.okText, plan.title.cancelText);
    grid_->addWidget(okBox_, plan.okRow, plan.okColumn, 1, plan.okSpan);
    setLayout(grid_);

    setWindowIcon(loadIcon(plan.title.icon.isEmpty() ? QStringLiteral("Zazurududo")
                                                     : plan.title.icon));
    setWindowTitle(plan.title.title);

    connectEntries();
    // The check box rules run first and the radio rules follow through refreshRadioChoice, so
    // where both name the same line or list the radios decide. The starting radio is the first
    // enabled one, and checkRadio then puts a valid preset in its place.
    applyEnableTags(QLatin1Char('C'));
    refreshRadioChoice(QLatin1Char('i'));
    if (presetRadio >= 0 && presetRadio < radioEntries.size())
        checkRadio(presetRadio);

    loadValueMap(request.valueMap);
    refreshButLabs();
    applyComboPresets();
    fitIntoScreen();
}

// Builds the plan's groups in order and places them in a new grid.
void lomChoice::placeGroups(const ChoicePlan &plan)
{
    // The grid has no parent yet; the constructor hands it to the dialog with setLayout. Groups
    // are built in plan order, which fixes the entry indexes that flags, presets and the code
    // elsewhere count by.
    grid_ = new QGridLayout();
    for (const GroupSpec &group : plan.groups) {
        // The count before building is the index of the group's first new bar: with 2 bars
        // present, that one becomes entry 2. If the count does not grow, the group added no bar.
        const int toolBarsBefore = int(toolBarEntries.size());
        QGroupBox *box = buildGroup(group);
        if (group.kind == ToolKind) {
            // The group's first tool bar stands on its own in the grid's next free cell;
            // the box stays hidden.
            box->hide();
            // buildGroup made the bar a child of the hidden box. Once the dialog takes over the
            // grid the bar becomes the dialog's own child and no longer shares the box's hidden
            // state.
            if (toolBarEntries.size() > toolBarsBefore)
                grid_->addWidget(toolBarEntries[toolBarsBefore].widget);
        } else {
            grid_->addWidget(box, group.row, group.column, 1, group.span);
        }
    }
}

// Wires the filled lists (the first one's double click by its kind) and the first line,
// whose whole text starts selected.
void lomChoice::connectFirstListAndLine()
{
    if (!listEntries.isEmpty()) {
        const ChoiceEntry &first = listEntries.first();
        auto *firstList = static_cast<QListWidget *>(first.widget);
        if (first.functions[1] == QLatin1String("DOSETCOLORS")) {
            // A palette list: a double click recolours a slot, dropped rows move their slots.
            connect(firstList, &QListWidget::itemDoubleClicked, this, &lomChoice::listSetColor);
            connect(firstList->model(), &QAbstractItemModel::rowsMoved, this,
                    &lomChoice::refreshColorList);
        } else if (firstList->selectionMode() == QAbstractItemView::SingleSelection) {
            // Lists that allow several selected rows, or none, get no double click connection
            // here.
            connect(firstList, &QListWidget::itemDoubleClicked, this, &lomChoice::listSelectQuit);
        }
        for (const ChoiceEntry &entry : listEntries)
            connect(static_cast<QListWidget *>(entry.widget), &QListWidget::itemSelectionChanged,
                    this, &lomChoice::UpdateListSelection);
    }
    if (!lineEntries.isEmpty()) {
        auto *line = static_cast<QLineEdit *>(lineEntries.first().widget);
        connect(line, &QLineEdit::cursorPositionChanged, this, &lomChoice::updateLineSelection);
        // buildEntry selected the text before the signal was connected, so updateLineSelection
        // never saw it and the range is stored by hand.
        lineEntries.first().selectionStart = 0;
        lineEntries.first().selectionEnd = int(line->text().size());
    }
}

// Picks each combo box's preset item from the title's comma-separated numbers; a number
// past the items leaves the box as it stands.
void lomChoice::applyComboPresets()
{
    if (comboPresets.isEmpty())
        return;
    const QStringList parts = comboPresets.split(QLatin1Char(','));
    // Boxes and numbers are paired by position, and extras on either side are ignored. Every box
    // counts singly, even when one entry produced several: "2,,1" picks items 2, 0 and 1 in the
    // first three.
    for (int i = 0; i < comboEntries.size() && i < parts.size(); ++i) {
        auto *combo = static_cast<QComboBox *>(comboEntries[i].widget);
        const int index = parts[i].toInt();   // no number: the first item
        // Setting the index from code does not raise activated, so updateComboChange does not
        // react to a preset.
        if (index >= 0 && index < combo->count())
            combo->setCurrentIndex(index);
    }
}

lomChoice::~lomChoice()
{
    readyForDeletion(this);
}

QSize lomChoice::largestSize()
{
    return {1346, 680};
}

// Handles three cases: a dialog that already scrolls is resized, one that fits gets its preferred
// size, and one that is too large has its groups moved into a scroll area. The move happens once,
// since scrollArea_ is set from then on.
void lomChoice::fitIntoScreen()
{
    const QSize largest = largestSize();
    if (scrollArea_) {
        // Already scrolling: only the window's size follows the content.
        const QSize content = scrollArea_->widget()->sizeHint();
        // Room for the vertical bar is always included, so the bar does not cover the content when
        // it appears.
        const int bar = scrollArea_->verticalScrollBar()->sizeHint().width();
        const int okHeight = okBox_->sizeHint().height();
        const int width = content.width() + bar + 4;
        // Only a dialog wider than the screen scrolls sideways.
        scrollArea_->setHorizontalScrollBarPolicy(width <= largest.width() - 24 ? Qt::ScrollBarAlwaysOff
                                                                                : Qt::ScrollBarAsNeeded);
        // With 1346 by 680 as the limit, the width stops at 1322. A content width of 1300 and a
        // bar of 16 give 1320 and no horizontal bar, while 1400 gives 1322 and one when needed.
        // With an OK box 30 high the height stops at 610, so a content of 900 scrolls and one of
        // 300 gets 302.
        scrollArea_->setMinimumSize(std::min(width, largest.width() - 24),
                                    std::min(content.height() + 2, largest.height() - okHeight - 40));
        resize(sizeHint().expandedTo(minimumSizeHint()).boundedTo(largest));
        return;
    }
    const QSize hint = sizeHint().expandedTo(minimumSizeHint());
    if (hint.width() <= largest.width() && hint.height() <= largest.height()) {
        // Given its size before it is shown: left to the toolkit, a window is cut to two thirds
        // of the screen, and the minimum width of 400 lets the layout squeeze its groups below
        // their own widths, cutting labels and laying value labels over their buttons.
        resize(hint);
        return;
    }
    // The groups move, at their grid positions, into a widget that the scroll area shows;
    // OK and Cancel stay in view below it.
    auto *content = new QWidget();
    content->setObjectName(QStringLiteral("choiceContent"));
    auto *moved = new QGridLayout(content);
    // Item 0 is taken each time because takeAt moves the remaining ones up. The position has to be
    // read before the item leaves the grid.
    while (grid_->count() > 0) {
        int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
        grid_->getItemPosition(0, &row, &column, &rowSpan, &columnSpan);
        QLayoutItem *item = grid_->takeAt(0);
        QWidget *widget = item->widget();
        if (widget == okBox_) {
            // Deleting the layout item does not delete its widget: the box stays a child of the
            // dialog and joins the outer layout below.
            delete item;
            continue;
        }
        if (widget) {
            // addWidget makes a new layout item, so the old one is deleted. An item without a
            // widget is passed on whole in the other branch, and the new grid then owns it.
            moved->addWidget(widget, row, column, rowSpan, columnSpan);
            delete item;
        } else {
            moved->addItem(item, row, column, rowSpan, columnSpan);
        }
    }
    // The old grid must go before the outer layout is created, because Qt does not install a
    // second layout on a widget that already has one. It is empty by now, so no group is lost with
    // it.
    delete grid_;
    // grid_ keeps pointing at the grid that holds the groups, now inside the scroll area.
    grid_ = moved;
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("choiceScrollArea"));
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the content widget, which was created without a parent.
    scrollArea_->setWidget(content);
    auto *outer = new QVBoxLayout(this);
    // The stretch of 1 gives spare height to the scroll area and leaves the OK box at its own
    // height.
    outer->addWidget(scrollArea_, 1);
    outer->addWidget(okBox_);
    // This second call goes no deeper: scrollArea_ is set now, so it takes the first branch, which
    // only sizes the window.
    fitIntoScreen();
}

// Fits again just before the dialog appears, which takes in contents that changed size after
// construction.
void lomChoice::showEvent(QShowEvent *event)
{
    fitIntoScreen();
    QDialog::showEvent(event);
}

// Connects the slots that react to the user. Most use signals that code does not raise by setting
// a state, so presets and enable rules can change widgets without starting these slots.
void lomChoice::connectEntries()
{
    connect(okButton_, &QPushButton::clicked, this, &lomChoice::onOkButtonClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &lomChoice::onCancelButtonClicked);
    // The filter serves every dialog; each acts only on releases on its own radios.
    connect(&radioFilter(), &RadioFilter::sigRefreshRad, this, [this](QChar mode) {
        // The filter is shared and remembers the radio that was released last; looking it up among
        // this dialog's entries keeps other open dialogs from reacting. With `this` as context the
        // connection ends with the dialog, although the filter lives on.
        QObject *radio = radioFilter().source();
        for (const ChoiceEntry &entry : radioEntries) {
            if (entry.widget == radio) {
                refreshRadioChoice(mode);
                return;
            }
        }
    });
    for (const ChoiceEntry &entry : radioEntries) {
        connect(static_cast<QRadioButton *>(entry.widget), &QRadioButton::clicked, this,
                &lomChoice::updateRadioChange);
        // Without the filter, radios in different group boxes could be checked side by side, as
        // the toolkit clears only those with the same parent.
        entry.widget->installEventFilter(&radioFilter());
    }
    for (const ChoiceEntry &entry : checkEntries)
        connect(static_cast<QCheckBox *>(entry.widget), &QCheckBox::clicked, this,
                &lomChoice::updateCheckChange);
    // activated is raised by the user's choice alone, also when the same item is picked again. The
    // overload is named because some Qt versions have a second one that passes the text.
    for (const ChoiceEntry &entry : comboEntries)
        connect(static_cast<QComboBox *>(entry.widget), qOverload<int>(&QComboBox::activated),
                this, &lomChoice::updateComboChange);
    // One slot serves all push buttons, and it can tell them apart through focusedButton, which
    // looks up the sender.
    for (const ChoiceEntry &entry : buttonEntries)
        connect(static_cast<QPushButton *>(entry.widget), &QPushButton::clicked, this,
                &lomChoice::doButtonFunc);
    for (const ChoiceEntry &entry : butLabEntries)
        connect(static_cast<QPushButton *>(entry.widget), &QPushButton::clicked, this,
                &lomChoice::doButLabFunc);
}

// Builds the entries first and then lays out the collected widgets by kind. They are created
// without a parent and become children of the box when it receives the layout at the end.
QGroupBox *lomChoice::buildGroup(const GroupSpec &group)
{
    auto *box = new QGroupBox(group.title, this);
    if (group.bold)
        setWeight(box, true);
    QList<QWidget *> widgets;
    for (const EntrySpec &entry : group.entries)
        buildEntry(group.kind, entry, widgets);

    auto *layout = new QVBoxLayout();
    layout->setContentsMargins(15, 12, 10, 10);
    // Only meaningful for ButLab groups, where each entry adds exactly one widget and one list
    // entry. With 5 entries recorded and 3 widgets in this group, its first entry is number 2.
    const int firstButLab = int(butLabEntries.size()) - int(widgets.size());
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget *widget = widgets[i];
        switch (group.kind) {
        case ToolKind:
            // Tool bars get the box as parent but no place in its layout; placeGroups moves the
            // first one into the grid.
            widget->setParent(box);
            break;
        case TristateKind:
            // Equal stretch divides the height evenly among the boxes, and each one sits at the
            // top of its share.
            layout->addWidget(widget, 1, Qt::AlignTop);
            break;
        case ButLabKind: {
            QWidget *label = butLabEntries[firstButLab + i].companion;
            QBoxLayout *pair;
            QWidget *holder;
            // In a vertical group the label stands below its button in a plain holder; otherwise
            // it stands beside it in a flat frame.
            if (group.vertical) {
                holder = new QWidget();
                holder->setMinimumWidth(100);
                pair = new QVBoxLayout();
                static_cast<QLabel *>(label)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            } else {
                auto *frame = new QGroupBox();
                frame->setFlat(true);
                frame->setMinimumWidth(200);
                holder = frame;
                pair = new QHBoxLayout();
                static_cast<QLabel *>(label)->setAlignment(Qt::AlignCenter);
            }
            pair->addWidget(widget);
            pair->addWidget(label);
            holder->setLayout(pair);
            layout->addWidget(holder);
            break;
        }
        default:
            layout->addWidget(widget);
        }
    }
    box->setLayout(layout);
    return box;
}

// Builds the widgets of one entry, records them in their kind's list and hands the
// widgets that go into the group's layout (in order) back through `widgets`.
void lomChoice::buildEntry(int kind, const EntrySpec &spec, QList<QWidget *> &widgets)
{
    // An unknown kind falls through to the default and adds neither a widget nor an entry.
    switch (kind) {
    case ToolKind:
        buildToolEntry(spec, widgets);
        return;
    case RadioKind:
    case CheckKind:
    case TristateKind:
        buildCheckableEntry(kind, spec, widgets);
        return;
    case ListKind:
        buildListEntry(spec, widgets);
        return;
    case ComboKind:
        buildComboEntries(spec, widgets);
        return;
    case LabelKind:
        buildLabelEntry(spec, widgets);
        return;
    case LineKind: {
        auto *line = new QLineEdit(spec.text);
        // The normal weight is set outright, so a line inside a bold group does not turn bold.
        setWeight(line, false);
        line->selectAll();
        lineEntries << entryFor(line, spec);
        widgets << line;
        return;
    }
    case ButtonKind:
    case ButLabKind:
        buildPushEntry(kind, spec, widgets);
        return;
    case ButArrayKind:
        buildButArrayEntry(spec, widgets);
        return;
    default:
        return;
    }
}

// A radio button, a check box or a tristate one; a check box starts checked by its tag
// or by the modifier held when the dialog opened.
void lomChoice::buildCheckableEntry(int kind, const EntrySpec &spec, QList<QWidget *> &widgets)
{
    QAbstractButton *button;
    if (kind == RadioKind) {
        button = new QRadioButton(spec.text);
    } else {
        auto *check = new QCheckBox(spec.text);
        // A tristate box is otherwise an ordinary check box: it is recorded in checkEntries too,
        // so the title's flags and the enable rules count it among them. It starts either checked
        // or unchecked, not in between.
        check->setTristate(kind == TristateKind);
        check->setChecked((spec.onShift && shiftHeld) || (spec.onCtrl && ctrlHeld)
                          || (spec.onAlt && altHeld) || spec.setChecked);
        button = check;
    }
    if (!spec.icon.isEmpty())
        button->setIcon(loadIcon(spec.icon));
    if (!spec.tip.isEmpty())
        button->setToolTip(spec.tip);
    setWeight(button, spec.bold);
    // Only the starting state: an enable rule that names this widget can change it later.
    button->setEnabled(!spec.disabled);
    (kind == RadioKind ? radioEntries : checkEntries) << entryFor(button, spec);
    widgets << button;
}

void lomChoice::buildListEntry(const EntrySpec &spec, QList<QWidget *> &widgets)
{
    auto *list = new QListWidget();
    list->setSelectionMode(spec.selection == EntrySpec::MultiSelection
                               ? QAbstractItemView::ExtendedSelection
                           : spec.selection == EntrySpec::SingleSelection
                               ? QAbstractItemView::SingleSelection
                               : QAbstractItemView::NoSelection);
    // Any function in slot 1 lets the user reorder the rows by dragging within the list. Palette
    // lists, marked there with DOSETCOLORS, get it this way.
    if (!spec.functions[1].isEmpty())
        list->setDragDropMode(QAbstractItemView::InternalMove);
    setWeight(list, spec.bold);
    listEntries << entryFor(list, spec);
    widgets << list;
}

// A label, with its icon in front of the text when it has one.
void lomChoice::buildLabelEntry(const EntrySpec &spec, QList<QWidget *> &widgets)
{
    auto *label = new QLabel();
    label->setAlignment(spec.alignLeft ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    if (!spec.icon.isEmpty()) {
        // Rich text is needed for the image tag, and it also means that the entry's own text is
        // read as markup here.
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<img src=") + iconPath(spec.icon)
                       + QStringLiteral(">   ") + spec.text);
    } else {
        // Plain text is set explicitly, because a label's default is to guess the format and a
        // text with angle brackets might be taken for markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(spec.text);
    }
    setWeight(label, spec.bold);
    labelEntries << entryFor(label, spec);
    widgets << label;
}

void lomChoice::buildToolEntry(const EntrySpec &spec, QList<QWidget *> &widgets)
{
    auto *bar = new QToolBar();
    bar->setIconSize(QSize(24, 24));
    for (const ToolActionSpec &action : spec.actions) {
        // Indexed by the action's enumeration value, so the names must keep the order of
        // ToolActionSpec, and a new action needs an icon here as well as a branch below.
        static const char *const icons[] = {"Kopieren", "SpeichernUnter", "Loeschen"};
        QAction *act = bar->addAction(loadIcon(QLatin1String(icons[action.action])), action.text);
        if (action.action == ToolActionSpec::Copy)
            connect(act, &QAction::triggered, this, &lomChoice::on_actKopieren);
        else if (action.action == ToolActionSpec::Save)
            connect(act, &QAction::triggered, this, &lomChoice::on_actSpeichern);
        else
            connect(act, &QAction::triggered, this, &lomChoice::on_actLoeschen);
    }
    toolBarEntries << entryFor(bar, spec);
    widgets << bar;
}

void lomChoice::buildComboEntries(const EntrySpec &spec, QList<QWidget *> &widgets)
{
    // Each box becomes a combo entry of its own, and all of them carry the functions and arguments
    // of the same spec. updateComboChange tells them apart by their index.
    for (const ComboBoxSpec &boxSpec : spec.comboBoxes) {
        ChoiceEntry entry = entryFor(nullptr, spec);
        if (boxSpec.hasCaption) {
            auto *caption = new QLabel(boxSpec.caption);
            setWeight(caption, false);
            // The caption goes into the layout above its box but is no entry itself, so this kind
            // can return more widgets than entries.
            entry.companion = caption;
            widgets << caption;
        }
        auto *combo = new QComboBox();
        combo->setEditable(spec.editable);
        setWeight(combo, spec.bold);
        if (!boxSpec.palette.isEmpty()) {
            fillPaletteCombo(boxSpec.palette, combo);
        } else {
            for (int i = 0; i < spec.comboItems.size(); ++i) {
                combo->addItem(spec.comboItems[i]);
                // comboItemBold runs parallel to comboItems and must be just as long.
                if (spec.comboItemBold[i]) {
                    QFont font = combo->font();
                    font.setWeight(QFont::Bold);
                    combo->setItemData(i, font, Qt::FontRole);
                }
            }
        }
        // The first item is the fallback. In a box that cannot be edited, setCurrentText changes
        // the choice only if an item has that text; an editable box takes the text as typed.
        combo->setCurrentIndex(0);
        if (spec.hasDefault)
            combo->setCurrentText(spec.defaultText);
        entry.widget = combo;
        comboEntries << entry;
        widgets << combo;
    }
}

void lomChoice::buildPushEntry(int kind, const EntrySpec &spec, QList<QWidget *> &widgets)
{
    auto *button = new QPushButton(spec.text);
    if (spec.alignLeft)
        button->setStyleSheet(QStringLiteral("Text-align:left"));
    if (!spec.icon.isEmpty())
        button->setIcon(loadIcon(spec.icon));
    setWeight(button, spec.bold);
    ChoiceEntry entry = entryFor(button, spec);
    if (kind == ButtonKind) {
        button->setAutoRepeat(spec.autoRepeat);
        buttonEntries << entry;
    } else {
        button->setEnabled(!spec.disabled);
        // An entry without a label text shows a notice that it is not implemented yet, in a
        // shorter form when the narrow layout is used.
        auto *label = new QLabel(spec.hasLabel ? spec.label
                                 : spec.small  ? QStringLiteral("nicht impl.")
                                               : QStringLiteral("(noch nicht implementiert)"));
        setWeight(label, spec.bold);
        // Small entries have fixed widths, 100 for button and label alike, so they line up; others
        // may grow beyond their minimum.
        if (spec.small) {
            button->setFixedWidth(100);
            label->setFixedWidth(100);
        } else {
            button->setMinimumWidth(200);
            label->setMinimumWidth(150);
        }
        // The label is reachable only through the entry, not through `widgets`. buildGroup fetches
        // it from there and counts on one returned widget per entry to find the right one.
        entry.companion = label;
        butLabEntries << entry;
    }
    widgets << button;
}

void lomChoice::buildButArrayEntry(const EntrySpec &spec, QList<QWidget *> &widgets)
{
    ButArrayEntry row;
    row.box = new QWidget();
    auto *layout = new QHBoxLayout();
    for (const ButArrayButtonSpec &spec_ : spec.buttons) {
        auto *button = new QPushButton(spec_.caption);
        setWeight(button, false);
        // Small rows use buttons 40 wide and rows of up to 8 buttons 60; from the ninth button on
        // each keeps its natural width.
        if (spec.small)
            button->setFixedWidth(40);
        else if (spec.buttons.size() <= 8)
            button->setFixedWidth(60);
        if (!spec_.tip.isEmpty())
            button->setToolTip(spec_.tip);
        const QString style = butArrayStyle(spec_.color);
        if (!style.isEmpty())
            button->setStyleSheet(style);
        connect(button, &QPushButton::clicked, this, &lomChoice::doFuncToLine);
        layout->addWidget(button);
        // Buttons and functions must grow together, because doFuncToLine uses the button's
        // position to look up its function.
        row.buttons << button;
        row.functions << spec_.function;
    }
    row.box->setLayout(layout);
    // The whole row is one entry, and its position here is the first number that
    // focusedButArrayButton returns.
    butArrayEntries << row;
    widgets << row.box;
}

// Gives the list that entries of a kind are recorded in; tristate boxes share the one for check
// boxes. A kind without such a list, like the button arrays with their own record type, gets the
// noEntries member, so the returned reference stays valid and callers need no special case.
QList<ChoiceEntry> &lomChoice::entryList(int kind)
{
    switch (kind) {
    case RadioKind: return radioEntries;
    case CheckKind:
    case TristateKind: return checkEntries;
    case ComboKind: return comboEntries;
    case LabelKind: return labelEntries;
    case ListKind: return listEntries;
    case LineKind: return lineEntries;
    case ButtonKind: return buttonEntries;
    case ButLabKind: return butLabEntries;
    case ToolKind: return toolBarEntries;
    default: return noEntries;
    }
}

const QList<ChoiceEntry> &lomChoice::entries(ChoiceKind kind) const
{
    // The cast only reuses the selection in entryList, which changes nothing itself, and the
    // caller receives a const reference.
    return const_cast<lomChoice *>(this)->entryList(kind);
}

// Every character but '0' checks its box, and boxes beyond the string are cleared: "101" with four
// boxes checks the first and third. No clicked signal results, so the enable rules have to be
// applied afterwards, as the constructor does.
void lomChoice::setChecks(const QString &flags)
{
    for (int i = 0; i < checkEntries.size(); ++i)
        static_cast<QCheckBox *>(checkEntries[i].widget)
            ->setChecked(i < flags.size() && flags[i] != QLatin1Char('0'));
}

lomChoice *openChoice(const ChoiceRequest &request, lomSettings *settings, LomBuf *document,
                      lomArtDbModel *database, lomArtDbIn *builder, QWidget *parent,
                      bool runModally)
{
    // Without a descriptor there is nothing to build, so callers must be prepared for a null
    // result.
    if (request.descriptor.isEmpty())
        return nullptr;
    // Out of memory, the dialog fails before its first widget, not inside one.
    return openWindow<lomChoice>(runModally ? WindowRun::Modal : WindowRun::Built, request.descriptor, request,
                                 settings, document, database, builder, parent);
}

// Runs the dialog modally and hands it to the caller, who can still read its results until the
// pointer is released. Document, database and builder are passed as null, and an empty descriptor
// gives an empty pointer.
std::unique_ptr<lomChoice> runNestedChoice(const ChoiceRequest &request, lomSettings *settings,
                                           QWidget *parent)
{
    return std::unique_ptr<lomChoice>(
        openChoice(request, settings, nullptr, nullptr, nullptr, parent, true));
}
