// The result-table window: TAB-separated result lines in a table with copy, save and editing.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "tablerequest.h"

class QAction;
class QCloseEvent;
class QLabel;
class QMainWindow;
class QMenu;
class QPushButton;
class QTableView;
class QToolBar;
class lomTableModel;

// The rows of a result list turned into the rows of a program table: the first block of
// rows gives a title row and one number row per value cell, every further block (after a
// row with an empty first cell) adds a column; ends with one empty species row.
QString resultListToProgramTable(const QList<QStringList> &rows);

// Every command of the window (its actions by object name "actListeKopieren",
// "actListeSpeichern", "actLomarixSpeichern", "actBearbEinAus", the cell menu, closing)
// passes the boundary of runWindowCommand: one that runs out of memory is a message.
class lomTable : public QDialog {
    Q_OBJECT
public:
    // Builds and fills the window (not shown); sets the request's open flag.
    lomTable(const TableRequest &request, QWidget *parent);
    // Hides the window and lets go of its gestures first, where a failure is caught
    // (readyForDeletion); a window released as it closed (releaseWindowParts) asks for nothing.
    ~lomTable() override;

    // Fills or refills the table from the lines (an empty list gets one empty line) with
    // the request's row label column, header line and sorting. Sorting reorders `lines`.
    void fillTable(QStringList &lines, const TableRequest &request);
    // Where exportList puts the list.
    enum ListExport : int {
        ListToClipboard = 0,
        ListToTextFile = 1,
        ListToTableFile = 2
    };
    // Puts the list on the clipboard or saves it as a text file or a program table by
    // the ListExport; false when the user cancelled the file dialog.
    bool exportList(int mode);
    // Whether the window may close: asks to save a changed list.
    bool askSaveList();

    // 0 after OK, 1 otherwise.
    int tableResult() const { return result; }
    bool isListChanged() const { return listChanged; }
    // The view and the model of the lines it shows.
    QTableView *table() const { return table_; }
    const lomTableModel *model() const { return model_; }
    QLabel *statusLabel() const { return status; }
    QPushButton *okButton() const { return okButton_; }
    QPushButton *cancelButton() const { return cancelButton_; }
    QToolBar *toolBar() const { return toolBar_; }
    QMainWindow *innerWindow() const { return inner; }
    // The display texts of all cells, TAB between cells, line breaks between rows.
    QString listText() const;
    // The actions of the menu a right press on a cell opens: copy the cell, copy the list,
    // save the list.
    void fillCellMenu(QMenu &menu);

public slots:
    void adjustRowHeight(int index, int oldSize, int newSize);
    void adjustColWidth(int index, int oldSize, int newSize);
    void on_actFeldKopieren();
    void on_actListeKopieren();
    void on_actListeSpeichern();
    void on_actLomarixSpeichern();
    void on_actBearbEinAus();
    void onCellPressed(int row, int column);
    void onOkButtonClicked();
    void onCancelButtonClicked();
    // Escape closes through closeEvent like the window's close button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Hidden by the program, not by the system, the window counts as closed.
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildStatusBox();
    void buildMenus();
    void resizeAllSections(bool rows, int size);
    // Turns editing on or off (the command "Bearbeiten (ein / aus)").
    void switchEditing();

    bool *openFlag = nullptr;
    QString saveFolder;   // where the dialogs that save the list start
    int result = 1;
    bool editing = false;
    bool listChanged = false;
    bool resizing = false;

    QPushButton *okButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QLabel *status = nullptr;
    QTableView *table_ = nullptr;
    lomTableModel *model_ = nullptr;
    QMainWindow *inner = nullptr;
    QToolBar *toolBar_ = nullptr;
    QAction *actListeKopieren = nullptr;
    QAction *actListeSpeichern = nullptr;
    QAction *actLomarixSpeichern = nullptr;
    QAction *actBearbEinAus = nullptr;
};

// Creates the window from the request. Modal: runs it through the interaction seam and
// returns once it has closed (its tableResult tells OK); the request's `tableResult` gets
// it too. Otherwise shows it and returns at once; closed, that window deletes itself (hold it
// in a QPointer). The parent owns the window.
// `name` identifies a modal window to the interaction seam (default: the title). Throws
// std::bad_alloc, with nothing built, when the memory for its widgets is not there.
lomTable *openTableWindow(TableRequest &request, QWidget *parent, bool modal,
                          const QString &name = QString());
