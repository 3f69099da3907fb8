// Building and filling the result-table window: layout, menus, tool bar, sorting and sizes.
#include "lomtable.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "clipboarddata.h"
#include "icons.h"
#include "interaction.h"
#include "lomtablemodel.h"
#include "menutoolbars.h"
#include "memoryshortage.h"
#include "okcancelbox.h"
#include "typedorder.h"
#include "windowcommand.h"

namespace {

const QChar Tab = QLatin1Char('\t');

// Sorts the lines below the first: one column as plain text, ascending; more columns by
// the cells of columns 1 to the last in typed text order, ties kept in their order.
void sortLines(QStringList &lines, int columns, bool descending)
{
    if (lines.size() <= 1)
        return;
    const QString top = lines.takeFirst();
    if (columns <= 1) {
        std::stable_sort(lines.begin(), lines.end());
    } else {
        // Ordered as the padded rank keys of makeTypedSortKeys would order them (column 1
        // first, the line's place last), but column by column: a column's ranks are needed
        // only while lines agree in every column before it. (Keys built as text grow by a
        // rank per column: a list of thousands of columns took minutes.)
        const int n = int(lines.size());
        // Where each line's next cell starts; -1 past its last cell. The columns are read
        // in order, so no line is split further than the sort needs.
        std::vector<qsizetype> next(n);
        for (int i = 0; i < n; ++i) {
            const qsizetype tab = lines.at(i).indexOf(Tab);
            next[i] = tab < 0 ? -1 : tab + 1;
        }
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::vector<std::pair<int, int>> tied{{0, n}};   // ranges of order still to sort
        for (int c = 1; c < columns && !tied.empty(); ++c) {
            QStringList values;
            values.reserve(n);
            for (int i = 0; i < n; ++i) {
                if (next[i] < 0) {
                    values << QString();
                    continue;
                }
                const QString &line = lines.at(i);
                const qsizetype tab = line.indexOf(Tab, next[i]);
                values << line.mid(next[i], tab < 0 ? -1 : tab - next[i]);
                next[i] = tab < 0 ? -1 : tab + 1;
            }
            const QList<int> ranks = typedRanks(QLatin1Char('T'), values);
            std::vector<std::pair<int, int>> stillTied;
            for (const auto &[first, end] : tied) {
                std::sort(order.begin() + first, order.begin() + end, [&ranks](int a, int b) {
                    return ranks.at(a) != ranks.at(b) ? ranks.at(a) < ranks.at(b) : a < b;
                });
                for (int start = first, i = first + 1; i <= end; ++i) {
                    if (i < end && ranks.at(order[i]) == ranks.at(order[start]))
                        continue;
                    if (i - start > 1)
                        stillTied.emplace_back(start, i);
                    start = i;
                }
            }
            tied.swap(stillTied);
        }
        if (descending)
            std::reverse(order.begin(), order.end());
        QStringList sorted;
        sorted.reserve(n);
        for (int i : order)
            sorted << lines.at(i);
        lines = std::move(sorted);
    }
    lines.prepend(top);
}

}   // namespace

lomTable::lomTable(const TableRequest &request, QWidget *parent) : QDialog(parent)
{
    watchShownWindows();
    openFlag = request.openFlag;

    setWindowIcon(loadIcon(request.icon.isEmpty() ? QStringLiteral("Zazurududo") : request.icon));
    setMinimumSize(200, 200);
    resize(request.size);
    setWindowTitle(request.title);

    table_ = new QTableView;
    model_ = new lomTableModel(this);
    table_->setModel(model_);
    auto *grid = new QGridLayout;
    grid->addWidget(table_, 0, 0, 1, 4);
    grid->addWidget(buildStatusBox(), 1, 0, 1, 2);
    okButton_ = new QPushButton;
    okButton_->setObjectName(QStringLiteral("okButton"));
    cancelButton_ = new QPushButton;
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    grid->addWidget(createOkCancelBox(okButton_, cancelButton_, QString(), QString()), 1, 2, 1, 2);

    inner = new QMainWindow;
    auto *central = new QWidget;
    central->setLayout(grid);
    inner->setCentralWidget(central);
    auto *outer = new QHBoxLayout;
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(inner);
    setLayout(outer);
    buildMenus();

    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(table_->verticalHeader(), &QHeaderView::sectionResized, this, &lomTable::adjustRowHeight);
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, &lomTable::adjustColWidth);
    connect(okButton_, &QPushButton::clicked, this, &lomTable::onOkButtonClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &lomTable::onCancelButtonClicked);
    connect(table_, &QTableView::pressed, this,
            [this](const QModelIndex &index) { onCellPressed(index.row(), index.column()); });

    const QString headerStyle = QStringLiteral("QHeaderView::section { background-color: rgb(230,230,230); }");
    table_->horizontalHeader()->setStyleSheet(headerStyle);
    table_->verticalHeader()->setStyleSheet(headerStyle);
    table_->horizontalHeader()->setMinimumSectionSize(16);
    table_->verticalHeader()->setMinimumSectionSize(12);
    table_->setAlternatingRowColors(true);

    QStringList empty;
    fillTable(request.lines ? *request.lines : empty, request);
    // Only a window built whole counts as open: its owner would otherwise fill a window that
    // never came, or open it anew while it paints, outside the command that failed.
    if (openFlag)
        *openFlag = true;
}

lomTable::~lomTable()
{
    // Hidden on its way out, it leaves the flag alone: when the main window is torn down, the
    // flag's owner may be gone before its child windows.
    openFlag = nullptr;
    readyForDeletion(this);
}

QWidget *lomTable::buildStatusBox()
{
    auto *box = new QGroupBox;
    status = new QLabel;
    auto *layout = new QVBoxLayout;
    layout->addWidget(status);
    box->setLayout(layout);
    return box;
}

void lomTable::buildMenus()
{
    actListeKopieren = new QAction(loadIcon(QStringLiteral("ListeKopieren")),
                                   QStringLiteral("Liste kopieren"), this);
    actListeSpeichern = new QAction(loadIcon(QStringLiteral("SpeichernUnter")),
                                    QStringLiteral("Liste speichern"), this);
    actLomarixSpeichern = new QAction(loadIcon(QStringLiteral("SpeichernVorlage")),
                                      QStringLiteral("als LOMARIX-Tabelle speichern"), this);
    actBearbEinAus = new QAction(loadIcon(QStringLiteral("BearbAus")),
                                 QStringLiteral("Bearbeiten (ein / aus)"), this);
    connect(actListeKopieren, &QAction::triggered, this, &lomTable::on_actListeKopieren);
    connect(actListeSpeichern, &QAction::triggered, this, &lomTable::on_actListeSpeichern);
    connect(actLomarixSpeichern, &QAction::triggered, this, &lomTable::on_actLomarixSpeichern);
    connect(actBearbEinAus, &QAction::triggered, this, &lomTable::on_actBearbEinAus);
    actListeKopieren->setObjectName(QStringLiteral("actListeKopieren"));
    actListeSpeichern->setObjectName(QStringLiteral("actListeSpeichern"));
    actLomarixSpeichern->setObjectName(QStringLiteral("actLomarixSpeichern"));
    actBearbEinAus->setObjectName(QStringLiteral("actBearbEinAus"));

    QMenu *file = addBarMenu(inner, QStringLiteral("Datei"));
    file->addAction(actListeKopieren);
    file->addAction(actListeSpeichern);
    file->addAction(actLomarixSpeichern);
    QMenu *edit = addBarMenu(inner, QStringLiteral("Bearbeiten"));
    edit->addAction(actBearbEinAus);

    toolBar_ = inner->addToolBar(QString());
    toolBar_->setIconSize(QSize(24, 24));
    toolBar_->addAction(actListeKopieren);
    toolBar_->addAction(actListeSpeichern);
    toolBar_->addAction(actLomarixSpeichern);
    toolBar_->addSeparator();
    toolBar_->addSeparator();
    toolBar_->addAction(actBearbEinAus);
}

void lomTable::fillTable(QStringList &lines, const TableRequest &request)
{
    // A window refilled for another table saves beside that table.
    if (!request.folder.isEmpty())
        saveFolder = request.folder;
    if (lines.isEmpty())
        lines << QString();
    const int lineCount = int(lines.size());
    const bool titled = request.headerLine >= 0 && request.headerLine < lineCount;
    const QString &titleLine = lines.at(titled ? request.headerLine : 0);
    const int columns = int(titleLine.count(Tab)) + 1;
    QStringList titles;
    if (titled) {
        titles = titleLine.split(Tab);
    } else {
        for (int j = 1; j <= columns; ++j)
            titles << QString::number(j);
    }

    if (request.sortRows && lineCount > 1)
        sortLines(lines, columns, request.sortDescending);

    model_->setLines(lines, columns, titles, request.rowLabelColumn);
    table_->horizontalHeader()->setStretchLastSection(columns <= 2);
    status->setText(QString::number(lineCount) + QStringLiteral(" Zeilen  ")
                    + QString::number(columns) + QStringLiteral(" Spalten"));
}

void lomTable::resizeAllSections(bool rows, int size)
{
    // Setting the other sections reports their resizes too; they must not start over.
    if (resizing)
        return;
    resizing = true;
    QHeaderView *header = rows ? table_->verticalHeader() : table_->horizontalHeader();
    for (int i = 0; i < header->count(); ++i)
        header->resizeSection(i, size);
    resizing = false;
}

void lomTable::adjustRowHeight(int, int, int newSize)
{
    if (interaction().keyboardModifiers() == Qt::ShiftModifier)
        runWindowCommand(this, QStringLiteral("Zeilenhöhe"), [&] { resizeAllSections(true, newSize); });
}

void lomTable::adjustColWidth(int, int, int newSize)
{
    if (interaction().keyboardModifiers() == Qt::ShiftModifier)
        runWindowCommand(this, QStringLiteral("Spaltenbreite"), [&] { resizeAllSections(false, newSize); });
}

void lomTable::onCellPressed(int, int)
{
    if (interaction().mouseButtons() != Qt::RightButton)
        return;
    runWindowCommand(this, QStringLiteral("Kontextmenü"), [this] {
        // The menu is a window of its own.
        requireRoom();
        QMenu menu(this);
        fillCellMenu(menu);
        menu.exec(QCursor::pos());
    });
}

void lomTable::fillCellMenu(QMenu &menu)
{
    menu.addAction(QStringLiteral("Copy cell"), this, &lomTable::on_actFeldKopieren);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Copy whole list"), this, &lomTable::on_actListeKopieren);
    menu.addAction(QStringLiteral("Save list"), this, &lomTable::on_actListeSpeichern);
}

void lomTable::on_actFeldKopieren()
{
    runWindowCommand(this, QStringLiteral("Feld kopieren"), [this] {
        const QModelIndex current = table_->currentIndex();
        if (current.isValid())
            putTextOnClipboard(model_->cellText(current.row(), current.column()));
    });
}

void lomTable::on_actListeKopieren()
{
    runWindowCommand(this, actListeKopieren->text(), [this] { exportList(ListToClipboard); });
}

void lomTable::on_actListeSpeichern()
{
    runWindowCommand(this, actListeSpeichern->text(), [this] { exportList(ListToTextFile); });
}

void lomTable::on_actLomarixSpeichern()
{
    runWindowCommand(this, actLomarixSpeichern->text(), [this] { exportList(ListToTableFile); });
}

void lomTable::on_actBearbEinAus()
{
    runWindowCommand(this, actBearbEinAus->text(), [this] { switchEditing(); });
}

void lomTable::switchEditing()
{
    if (editing) {
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        actBearbEinAus->setIcon(loadIcon(QStringLiteral("BearbAus")));
        editing = false;
    } else {
        table_->setEditTriggers(QAbstractItemView::AllEditTriggers);
        actBearbEinAus->setIcon(loadIcon(QStringLiteral("BearbEin")));
        editing = true;
        listChanged = true;
    }
}

lomTable *openTableWindow(TableRequest &request, QWidget *parent, bool modal, const QString &name)
{
    // Out of memory, the window fails before its first widget, not inside one.
    auto *window = openWindow<lomTable>(WindowRun::Built, QString(), request, parent);
    // Closed, a window shown beside its parent is never shown again: it goes, and what it
    // holds (its lines, the platform's picture of it) with it. A modal run is given back by
    // the caller of the run, after it (execOrDrop).
    if (!modal)
        window->setAttribute(Qt::WA_DeleteOnClose);
    try {
        runWindow(window, modal ? WindowRun::Modal : WindowRun::Shown, name.isEmpty() ? request.title : name);
        if (modal)
            request.tableResult = window->tableResult();
    } catch (...) {
        // The window that could not be shown is gone.
        if (request.openFlag)
            *request.openFlag = false;
        throw;
    }
    return window;
}
