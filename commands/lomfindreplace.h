// The find dialog and the replace dialog: a non-modal window that sends step codes and shows the outcome of each step.
#pragma once

#include <QDialog>
#include <QString>

#include "findreplacerequest.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPoint;
class QPushButton;
class QRadioButton;
class lomSettings;

// Each button press sends one FindReplaceCode through sigFindReplace; the main window
// runs the step and lets the dialog fill the request and show the status. Every caption
// is a catalogue message whose key begins with "fnd"; the widgets carry their key as
// object name.
class lomFindReplace : public QDialog {
    Q_OBJECT
public:
    // The find dialog (with the marking options) or the replace dialog.
    enum Variant : int {
        FindDialog = 0,
        ReplaceDialog = 1
    };

    // Starts from `choices` (may be null) and writes the user's choices back to them each time
    // it is hidden, closed or not.
    lomFindReplace(int variant, lomSettings *settings, QWidget *parent = nullptr, FindReplaceChoices *choices = nullptr);
    ~lomFindReplace() override;

    // Puts the text into the search field, selected, and gives the field the focus.
    void setSearchText(const QString &text);
    // Shows the dialog on top of the other windows at the screen position, status "ready".
    void showAt(lomSettings *settings, const QPoint &position);
    // Fills the request's search texts, direction, match mode and marking options; the
    // status becomes "searching" and is shown at once.
    void getRequest(FindReplaceRequest *request);
    // Writes the status line of the request's status; no match also gets a message box.
    void showStatus(const FindReplaceRequest *request);

    int variant() const { return kind; }
    // Whether the dialog was closed: it goes once the event loop runs again (when made to
    // delete itself on close) and is not shown again.
    bool isClosed() const { return closed; }

    // Escape, the title bar's close button and "Beenden": sends the finish code, then closes.
    void reject() override;

protected:
    void hideEvent(QHideEvent *event) override;

signals:
    void sigFindReplace(int code);

public slots:
    void onUebernehmenClicked();
    void onWeiterClicked();
    void onErsetzenClicked();
    void onAlleClicked();
    void onBeendenClicked();
    void onMarkFieldsClicked();
    void onMarkRowsClicked();
    void onMarkColumnsClicked();

private:
    // The catalogue message of the key; "" without settings.
    QString text(const char *key) const;
    void setStatusText(const QString &status);
    // The constructor's steps: each group of the layout with its widgets; the marking
    // groups of the find dialog go straight into the grid.
    QGroupBox *makeSearchGroup(bool replace);
    QGroupBox *makeStatusGroup();
    QGroupBox *makeModeGroup();
    QGroupBox *makeDirectionGroup();
    QGroupBox *makeButtonGroup(bool replace);
    void addMarkGroups(QGridLayout *grid);
    // Sets the widgets from the choices, and the choices from the widgets.
    void applyChoices(const FindReplaceChoices &from);
    void keepChoices(FindReplaceChoices &into) const;

    int kind = 0;
    bool closed = false;
    FindReplaceChoices *choices = nullptr;
    lomSettings *settings = nullptr;
    QLineEdit *searchField = nullptr;
    QLineEdit *replaceField = nullptr;
    QLabel *statusLabel = nullptr;
    QPushButton *fromEditorButton = nullptr;
    QPushButton *continueButton = nullptr;
    QPushButton *replaceButton = nullptr;
    QPushButton *replaceAllButton = nullptr;
    QPushButton *finishButton = nullptr;
    QCheckBox *wholeCellBox = nullptr;
    QCheckBox *ignoreCaseBox = nullptr;
    QCheckBox *selectCellsBox = nullptr;
    QCheckBox *selectRowsBox = nullptr;
    QCheckBox *selectColumnsBox = nullptr;
    QCheckBox *flagRowsBox = nullptr;
    QCheckBox *flagColumnsBox = nullptr;
    QRadioButton *upButton = nullptr;
    QRadioButton *downButton = nullptr;
};
