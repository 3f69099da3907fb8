// Scripted answer to the selection tree of the external statistics functions.
#pragma once

#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "lomtree.h"
#include "scriptedinteraction.h"

// Picks the tree entry whose function name ends with `function` and presses OK.
inline ScriptedInteraction::DialogHandler pickFunction(const QString &function)
{
    return [function](QDialog &d) {
        auto &tree = static_cast<lomTree &>(d);
        for (QTreeWidgetItemIterator it(tree.tree()); *it; ++it)
            if ((*it)->text(1).endsWith(QStringLiteral("   ") + function))
                tree.tree()->setCurrentItem(*it);
        tree.onOkButtonClicked();
        return tree.result();
    };
}
