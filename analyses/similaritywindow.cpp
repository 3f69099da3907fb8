// The modeless result window of the similarity matrix.
#include "similaritywindow.h"

#include "messages.h"

#include <QDialog>
#include <QTableWidget>
#include <QVBoxLayout>

// Splits the lines at their tabs first and fills the table afterwards, because the column count
// must cover the widest line.
QDialog *openSimilarityWindow(const QStringList &lines, QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    // The returned pointer dangles once the window is closed, so a caller that keeps it needs a
    // QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Ähnlichkeiten"));
    dialog->setWindowIcon(loadIcon(QStringLiteral("Aehnlichkeiten")));
    dialog->resize(700, 500);
    auto *table = new QTableWidget(dialog);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(table);
    // With no lines, value(0) gives an empty text, which splits into one blank heading: one
    // column, no rows.
    const QStringList heads = lines.value(0).split(QLatin1Char('\t'));
    int columns = int(heads.size());
    QList<QStringList> rows;
    for (int i = 1; i < lines.size(); ++i) {
        rows.append(lines.at(i).split(QLatin1Char('\t')));
        // With 3 headings and a row of 5 fields, columns becomes 5.
        columns = std::max(columns, int(rows.last().size()));
    }
    table->setColumnCount(columns);
    table->setRowCount(int(rows.size()));
    table->setHorizontalHeaderLabels(heads);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dialog->show();
    return dialog;
}
