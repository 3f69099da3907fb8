// Criterion labels, nested criterion levels and the column index of a categorisation.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class LomBuf;

// The labels of the header rows whose criterion character is not '0', joined by '_'
// (criterion 0101 over Jahr, Ort, Typ, Hang gives "Ort_Hang"); "" when none is chosen.
QString criterionLabel(const LomBuf &doc, const QString &criterion);

// The nested criteria of a criterion: entry j has '1' at the first j + 1 positions of
// '1' in the criterion and '0' everywhere else, the length of the criterion.
QStringList nestedCriteria(const QString &criterion);

// A category key shown in a result: every TAB replaced by '_'.
QString shownCategoryLabel(QString key);

// One categorisation of the columns: its categories, each column's category and the
// size of each category, built once so that a species row is read in a single pass.
struct CategoryIndex {
    QStringList labels;            // the categories in the order given
    QVector<int> columnCategory;   // per item label: index into labels, -1 for none
    QVector<int> sizes;            // per category: item labels equal to it
    int itemCount = 0;             // number of item labels (relevés)
};

// The index of the categories over the item labels; a label listed twice counts
// under its first position.
CategoryIndex indexCategories(const QStringList &categories, const QStringList &itemLabels);
