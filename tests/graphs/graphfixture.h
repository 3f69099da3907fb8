// A small table with marked header rows and a graph window drawn from it, offscreen.
#pragma once

#include "../table/tablefixture.h"
#include "lombuf.h"
#include "lomgraph.h"
#include "lomsel.h"
#include "lomsettings.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>

#include <memory>

struct GraphFixture {
    explicit GraphFixture(const QStringList &kopf, const QStringList &art = {})
    {
        fillTable(doc, kopf, art);
        settings.setValue(QStringLiteral("100,100,700,500,660,400"), settings.graphMainGeoSetting);
        settings.setValue(QStringLiteral("0001110"), settings.graphLaySettings);
    }
    void mark(const QList<int> &rows)
    {
        for (int r : rows)
            doc.markLine('k', r);
    }
    std::unique_ptr<lomGraph> open(int type)
    {
        return std::make_unique<lomGraph>(type, &settings, &doc, nullptr, nullptr);
    }
    lomSettings settings;
    LomBuf doc{&settings, nullptr};
};

// The scene's items of one kind, in the order they were added.
template <typename Item>
QList<Item *> itemsOf(QGraphicsScene *scene)
{
    QList<Item *> found;
    for (QGraphicsItem *item : scene->items(Qt::AscendingOrder)) {
        if (auto *typed = dynamic_cast<Item *>(item))
            found.append(typed);
    }
    return found;
}

// The plain texts of the scene's text items, in the order they were added.
inline QStringList sceneTexts(QGraphicsScene *scene)
{
    QStringList texts;
    for (QGraphicsTextItem *item : itemsOf<QGraphicsTextItem>(scene))
        texts.append(item->toPlainText());
    return texts;
}
