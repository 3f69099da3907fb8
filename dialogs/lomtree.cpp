// Building, filling and answering the function selection tree.
#include "lomtree.h"

#include <array>

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>

#include "icons.h"
#include "interaction.h"
#include "memoryshortage.h"
#include "okcancelbox.h"
#include "textfunctions.h"
#include "windowcommand.h"

namespace {

// Levels of the tree; codes reaching deeper have no parent to go under.
constexpr int MaxTreeLevels = 20;

// The level is the count of characters before the first "0", so "1200" has level 2, and a code
// without a "0" has its full length as level.
int levelOf(const QString &code)
{
    const int zero = int(code.indexOf(QLatin1Char('0')));
    return zero < 0 ? int(code.size()) : zero;
}

// With no parent item the new one becomes a top-level item; either way the tree ends up owning it.
QTreeWidgetItem *makeItem(QTreeWidget *tree, QTreeWidgetItem *parent, const QStringList &columns)
{
    return parent ? new QTreeWidgetItem(parent, columns) : new QTreeWidgetItem(tree, columns);
}

}   // namespace

// The request must not be null and must outlive the window, since the pointer is kept and the
// handlers write the answer into it.
lomTree::lomTree(TreeRequest *request_, QWidget *parent) : QDialog(parent), request(request_)
{
    // Set first, so that every way out except OK leaves the request reading as cancelled.
    request->state = TreeOpenOrCancelled;
    setWindowIcon(loadIcon(request->icon.isEmpty() ? QStringLiteral("Zazurududo") : request->icon));
    setMinimumSize(150, 150);
    setGeometry(400, 200, 600, 400);

    tree_ = new QTreeWidget;
    okButton_ = new QPushButton;
    okButton_->setObjectName(QStringLiteral("okButton"));
    cancelButton_ = new QPushButton;
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    auto *grid = new QGridLayout;
    grid->addWidget(tree_, 0, 0, 1, 3);
    grid->addWidget(createOkCancelBox(okButton_, cancelButton_, QString(), QString()), 1, 1);
    auto *central = new QWidget;
    central->setLayout(grid);
    inner = new QMainWindow;
    inner->setCentralWidget(central);
    auto *outer = new QHBoxLayout;
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(inner);
    setLayout(outer);
    tree_->header()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(220,220,220); }"));

    connect(okButton_, &QPushButton::clicked, this, &lomTree::onOkButtonClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &lomTree::onCancelButtonClicked);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, &lomTree::onDoubleClick);
    fill(request->catalogue, request->chosenName);
}

lomTree::~lomTree()
{
    readyForDeletion(this);
}

// Rows are taken in catalogue order and each is compared only with the last one accepted, so rows
// of one group must follow each other. A null catalogue gives an empty tree.
void lomTree::fill(const QList<TreeCatalogueRow> *catalogue, const QString &select)
{
    tree_->clear();
    tree_->setColumnCount(2);
    tree_->setHeaderLabels(QStringLiteral("Aufgabe,Name der Funktion").split(QLatin1Char(',')));
    tree_->setColumnWidth(0, 350);

    QString previous = padRight(QString(), MaxTreeLevels, QStringLiteral("0"));
    // stack[j] is the group last opened at depth j, and index is the depth that entries are
    // currently added under.
    std::array<QTreeWidgetItem *, MaxTreeLevels> stack{};
    int index = 0;
    QString pendingCaption, pendingName;
    bool pending = false;

    // An entry goes under the group of its level; an entry of level 0 has none.
    const auto addEntry = [&](const QString &caption, const QString &name) {
        makeItem(tree_, stack[index], {caption.mid(2), name});
    };
    // The row that opened a group shows its entry before the group is left, so that a
    // function alone under its code, or the last one of the catalogue, can be chosen too.
    const auto addPending = [&]() {
        if (pending)
            addEntry(pendingCaption, pendingName);
        pending = false;
    };

    const int rows = catalogue ? int(catalogue->size()) : 0;
    for (int i = 0; i < rows; ++i) {
        const TreeCatalogueRow &row = catalogue->at(i);
        if (row.code.isEmpty())
            continue;
        // Characters after the first "0" don't count for grouping: "1201" and "1202" both have
        // level 2 and the prefix "12", so they share a group.
        const int l = levelOf(previous);
        const int m = levelOf(row.code);
        // A higher level would write past the end of stack. Skipping here also leaves `previous`
        // at the last accepted row.
        if (m > MaxTreeLevels)
            continue;   // deeper than the tree goes: the row is left out
        // The number is the row's position in the catalogue, skipped rows included, and becomes
        // part of the name shown and later returned.
        const QString number = QString::number(i) + QStringLiteral("   ");
        if (l == m && previous.left(l) == row.code.left(l)) {
            addPending();
            addEntry(row.cells.value(index + 1), number + row.cells.value(index + 2));
        } else {
            // Must run before the loop below changes index and stack, which place the waiting
            // entry.
            addPending();
            int j = 0;
            // Counts the open groups both codes share. From "1200" to "1310" j stops at 1, so new
            // groups are made at depths 1 and 2 under stack[0], and the entry waits with cells 3
            // and 4.
            while (j < m && j < previous.size() && previous[j] == row.code[j])
                ++j;
            for (; j < m; ++j) {
                // A group gets no text in column 1, which is how the handlers tell it from a
                // function.
                QTreeWidgetItem *item = makeItem(tree_, j == 0 ? nullptr : stack[j - 1],
                                                 {row.cells.value(j).mid(2)});
                stack[j] = item;
                index = j;
                pendingCaption = row.cells.value(j + 1);
                pendingName = number + row.cells.value(j + 2);
                pending = true;
            }
        }
        previous = row.code;
    }
    addPending();

    if (!select.isEmpty()) {
        // The whole text of column 1 must match, ignoring case, so an earlier choice is found
        // again only while its row keeps its number.
        const QList<QTreeWidgetItem *> found =
            tree_->findItems(select, Qt::MatchFixedString | Qt::MatchRecursive, 1);
        if (!found.isEmpty())
            tree_->setCurrentItem(found.first());
    }
}

void lomTree::onOkButtonClicked()
{
    QTreeWidgetItem *item = tree_->currentItem();
    if (!item)
        return;   // nothing to choose yet: the tree stays open
    const QString name = item->text(1);
    if (name.isEmpty()) {
        item->setExpanded(true);
        return;
    }
    // The answer is written before done(), because that ends a modal loop and the caller may read
    // the request right after.
    request->chosenName = name;
    request->state = TreeChosen;
    done(QDialog::Accepted);
}

// A double click on a group is left to the tree's own expanding and collapsing.
void lomTree::onDoubleClick()
{
    QTreeWidgetItem *item = tree_->currentItem();
    if (item && !item->text(1).isEmpty())
        onOkButtonClicked();
}

void lomTree::onCancelButtonClicked()
{
    request->state = TreeOpenOrCancelled;
    done(QDialog::Rejected);
}

// Writes no state, so closing without OK counts as cancelling.
void lomTree::closeEvent(QCloseEvent *event)
{
    event->accept();
}

lomTree *openTree(TreeRequest *request, QWidget *parent, bool modal)
{
    // Out of memory, the window fails before its first widget, not inside one.
    auto *tree = openWindow<lomTree>(WindowRun::Built, QString(), request, parent);
    // Set before the window is run, since changing a flag hides a window already shown.
    tree->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    tree->setWindowTitle(QStringLiteral("LOMARIX"));
    runWindow(tree, modal ? WindowRun::Modal : WindowRun::Shown, QStringLiteral("LOMARIX"));
    return tree;
}
