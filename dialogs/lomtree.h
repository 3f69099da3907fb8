// The function selection tree: a catalogue of position-coded rows shown as a tree to pick from.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QCloseEvent;
class QMainWindow;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// One catalogue row as the tree reads it: the position code (its row label; the level is
// the index of its first "0") and the row's data cells (group captions, the entry's caption
// and name; captions begin with two characters that are not shown).
struct TreeCatalogueRow {
    QString code;
    QStringList cells;
};

// How the tree was left (TreeRequest::state).
enum TreeState : int {
    TreeChosen = 0,
    TreeOpenOrCancelled = 1
};

// What the caller hands to `openTree` and reads back afterwards.
struct TreeRequest {
    QString icon;                                         // empty: the program's icon
    QString text;                                         // not read by the tree
    int state = TreeOpenOrCancelled;                      // a TreeState
    QString chosenName;                                   // in: entry to make current; out: chosen
    const QList<TreeCatalogueRow> *catalogue = nullptr;   // not owned
};

class lomTree : public QDialog {
    Q_OBJECT
public:
    // Builds the window and fills the tree from the request's catalogue.
    lomTree(TreeRequest *request, QWidget *parent);
    // Hides the window and lets go of its gestures first, where a failure is caught
    // (readyForDeletion); a window released as it closed (releaseWindowParts) asks for nothing.
    ~lomTree() override;

    // Rebuilds the tree from the rows and makes the entry named `select` current.
    void fill(const QList<TreeCatalogueRow> *catalogue, const QString &select);

    QTreeWidget *tree() const { return tree_; }
    QPushButton *okButton() const { return okButton_; }
    QPushButton *cancelButton() const { return cancelButton_; }

public slots:
    void onOkButtonClicked();
    void onCancelButtonClicked();
    void onDoubleClick();

protected:
    // A close request is simply accepted.
    void closeEvent(QCloseEvent *event) override;

private:
    TreeRequest *request = nullptr;
    QStringList texts;
    QPushButton *okButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QTreeWidget *tree_ = nullptr;
    QMainWindow *inner = nullptr;
};

// Creates the tree window (kept on top, titled "LOMARIX"); with `modal` runs it through the
// interaction seam before returning. The caller reads the request afterwards and may delete
// the window (its parent deletes it otherwise).
lomTree *openTree(TreeRequest *request, QWidget *parent, bool modal);
