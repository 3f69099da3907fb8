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

    // What a cell shows, as the base class has it, except that a number wider than its cell
    // is rounded to the decimals that fit (fitNumberText), not cut to "1…"; the cell keeps
    // its text, which the editor shows whole.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // How the cell with the cursor shows the marks it lies in: 0 none, 1 in a marked area,
    // 2 marked itself (its background; a red frame and black text in each case). Drawn here
    // rather than by a style sheet, so that a change of the marks polishes no widget anew.
    // Says whether it changed.
    bool setFocusVariant(int variant);

signals:
    void sigHandleDelegateKey(int key);
    void sigHandleDelegatePaste(bool fromMenu);
    void sigHandleDelegateSelAllRows();
    void sigHandleDelegateSelAllCols();
    void sigHandleDelegateUndo();

private:
    int focusVariant = 0;
};
