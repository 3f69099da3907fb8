// Criterion labels, nested criteria and the column index of a categorisation.
#include "categories.h"

#include "lombuf.h"
#include "memoryshortage.h"

#include <QMap>

// Character i of the criterion stands for header row i, so its position alone picks the label. A
// position beyond the last header row reads an empty label.
QString criterionLabel(const LomBuf &doc, const QString &criterion)
{
    const QStringList labels = doc.getRowLabels(QLatin1Char('k'));
    QString label;
    for (int i = 0; i < criterion.size(); ++i)
        if (criterion.at(i) != QLatin1Char('0'))
            label += QLatin1Char('_') + labels.value(i);
    // Every label was added with a leading '_', so the first character is dropped; an empty text
    // stays empty.
    return label.mid(1);
}

QStringList nestedCriteria(const QString &criterion)
{
    QStringList levels;
    QString level(criterion.size(), QLatin1Char('0'));
    for (int i = 0; i < criterion.size(); ++i) {
        if (criterion.at(i) != QLatin1Char('1'))
            continue;
        level[i] = QLatin1Char('1');
        // The list keeps its own copy, so later changes to level leave it alone: 0101 gives 0100,
        // then 0101.
        levels.append(level);
    }
    return levels;
}

QString shownCategoryLabel(QString key)
{
    return key.replace(QLatin1Char('\t'), QLatin1Char('_'));
}

CategoryIndex indexCategories(const QStringList &categories, const QStringList &itemLabels)
{
    CategoryIndex index;
    index.labels = categories;
    index.itemCount = int(itemLabels.size());
    fillOrThrow(index.sizes, 0, categories.size());
    // A map, not a hash: Qt's hash ends the program when memory runs out while it grows.
    QMap<QString, int> position;
    // Counting down lets the lowest position overwrite the later ones: for A, B, A the key A ends
    // at 0, and sizes[2] stays 0.
    for (int g = int(categories.size()) - 1; g >= 0; --g)
        position.insert(categories.at(g), g);
    index.columnCategory.reserve(itemLabels.size());
    for (const QString &key : itemLabels) {
        const int g = position.value(key, -1);
        index.columnCategory.append(g);
        if (g >= 0)
            ++index.sizes[g];
    }
    return index;
}
