// Item delegate of a pane: draws the cells and passes the open editor's special keys on to the window.
#pragma once

#include <QStyledItemDelegate>

class LomDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit LomDelegate(QObject *parent = nullptr);

    // Watches the open editor: Ctrl+V/A/B/Z and the grid keys become signals; other keys
    // note that something was typed and go on to the editor.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void sigHandleDelegateKey(int key);
    void sigHandleDelegatePaste(bool fromMenu);
    void sigHandleDelegateSelAllRows();
    void sigHandleDelegateSelAllCols();
    void sigHandleDelegateUndo();
};
