// Modal result table of the species analyses, run through the interaction seam.
#include "analysisresultwindow.h"

#include "interaction.h"

#include <QDialog>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

void showAnalysisResult(const QStringList &lines, int rowLabelColumn, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.resize(700, 500);
    auto *table = new QTableWidget(&dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(table);

    const int skip = rowLabelColumn == 0 ? 1 : 0;
    QStringList heads = lines.value(0).split(QLatin1Char('\t'));
    heads = heads.mid(skip);
    int columns = int(heads.size());
    QList<QStringList> rows;
    for (int i = 1; i < lines.size(); ++i) {
        rows.append(lines.at(i).split(QLatin1Char('\t')));
        columns = std::max(columns, int(rows.last().size()) - skip);
    }
    table->setColumnCount(columns);
    table->setRowCount(int(rows.size()));
    table->setHorizontalHeaderLabels(heads);
    QStringList rowLabels;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &fields = rows.at(r);
        rowLabels.append(skip ? fields.value(0) : QString::number(r + 1));
        for (int c = skip; c < fields.size(); ++c)
            table->setItem(r, c - skip, new QTableWidgetItem(fields.at(c)));
    }
    table->setVerticalHeaderLabels(rowLabels);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    interaction().execDialog(dialog, AnalysisResultDialogName);
}
