// The choice dialog: an option dialog built at run time from a one-line descriptor.
#pragma once

#include <array>
#include <memory>

#include <QColor>
#include <QDialog>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>

#include "choicerequest.h"
#include "choicedescriptor.h"
#include "textbytes_codec.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QShowEvent;
struct ChoicePlan;
struct EntrySpec;
struct GroupSpec;
class lomSettings;
class LomBuf;
class lomArtDbModel;
class lomArtDbIn;

// The property of a ButLab value label that holds its answer where the label shows the
// value otherwise than it is answered (a long path in several lines).
inline constexpr char ButLabAnswerProperty[] = "butLabAnswer";

// One built widget of the dialog with the tags of its entry in their fixed slots.
struct ChoiceEntry {
    QWidget *widget = nullptr;
    QWidget *companion = nullptr;   // Combo caption label, ButLab value label
    std::array<QString, 8> functions;
    std::array<QString, 8> arguments;
    QList<int> idRows;         // List: rows with the id mark, in the order added
    int selectionStart = -1;   // Line 0: selection at the last cursor move; -1 none
    int selectionEnd = 0;
};

// One row of ButArray buttons and the texts they hand to the line editing.
struct ButArrayEntry {
    QList<QPushButton *> buttons;
    QWidget *box = nullptr;
    QStringList functions;
};

// Builds the dialog from the request (see openChoice). Once it has closed, the inherited
// ChoiceResult fields hold the answers; the object stays alive until its parent goes or
// the caller deletes it.
class lomChoice : public QDialog, public ChoiceResult {
    Q_OBJECT
public:
    lomChoice(const ChoiceRequest &request, lomSettings *settings, LomBuf *document,
              lomArtDbModel *database, lomArtDbIn *builder, QWidget *parent);
    // Hides the dialog and lets go of its gestures first, where a failure is caught
    // (readyForDeletion); a dialog released as it closed (releaseWindowParts) asks for nothing.
    ~lomChoice() override;

    // The built entries of one kind in building order (Check and Tristate share a list).
    const QList<ChoiceEntry> &entries(ChoiceKind kind) const;
    const QList<ButArrayEntry> &butArrays() const { return butArrayEntries; }
    QPushButton *okButton() const { return okButton_; }
    QPushButton *cancelButton() const { return cancelButton_; }
    QGridLayout *grid() const { return grid_; }
    // The largest size a dialog takes: it fits a screen of 1366 x 768 with its frame,
    // title bar and a task bar.
    static QSize largestSize();
    // A dialog larger than largestSize shows its groups in a scroll area, with OK and
    // Cancel below it; a smaller one takes the size its groups ask for. Runs again when the
    // dialog is shown.
    void fitIntoScreen();
    bool scrolls() const { return scrollArea_ != nullptr; }

    // Every check box in order: checked when the text has a character other than "0" at
    // its position, otherwise unchecked.
    void setChecks(const QString &flags);
    // Fills the result fields from the widgets, as OK does.
    void collectResults();
    // Enables and disables entries by the enable tags of the radios ('R') or checks ('C').
    void applyEnableTags(QChar sources);
    // Whether entry `index` of the kind letter (A ButLab, B Button, C Check, L Line,
    // M Combo, S List) has a doRespond word among `words`.
    bool respondsTo(QChar kind, const QString &words, int index) const;
    // What colourListItem does to the item besides repainting it.
    enum ItemMode : int {
        ItemRepaint = -1,
        ItemDeselect = 0,
        ItemSelect = 1,
        ItemSelectAsId = 2
    };
    // Sets item `row` of list `list` by the ItemMode and repaints it. A negative row
    // counts from the end.
    void colourListItem(int row, int mode, int list);
    // Selects the rows of list `list` that the preselection marks.
    void applyListSelection(const LomSel *preselection, bool selectAllIfEmpty, int list);
    // Puts the request's item lists, ids and preselections into the lists.
    void fillLists(const ChoiceRequest &request);
    // Shows the item count of list 0 in every `count` label.
    void updateLineCounter();
    // The value of `key` in the value map; "0" when there is no map or no such key.
    QString keyValue(const QString &key) const;
    // Puts the first two ","-parts of `value` into lines 0 and 1.
    void setTwoLines(const QString &value);
    // Checks radio i and unchecks the others.
    void checkRadio(int i);
    // Index of the entry whose widget has keyboard focus; -1 when none. For Buttons and
    // ButLabs the one whose click is being handled comes first.
    int focusedButton() const;
    int focusedButLab() const;
    // ButArray row and button index of the focused ButArray button; {-1, -1} when none.
    std::pair<int, int> focusedButArrayButton() const;
    // Takes a copy of the map as the dialog's value map and the edited value from it;
    // none: nothing happens.
    void loadValueMap(const QMap<QString, QString> *map);
    // Writes the request's chosen names into the ButLab labels.
    void applyRequestLists(const ChoiceRequest &request);
    // Shows the current value of every ButLab.
    void refreshButLabs();
    // Empties the combo box and fills it with the palettes of that kind.
    void fillPaletteCombo(const QString &kind, QComboBox *combo);

    // ---- Value and action buttons ----

    // Formats the value for ButLab `index`'s function and shows it in its label; an empty
    // value only restyles the button.
    void setButLabValue(int index, const QString &value);
    // The value text of a setting key (the default with `useDefault`); empty for keys
    // that are no setting the dialogs show.
    QString settingValue(const QString &key, bool useDefault) const;
    // Shows `editValue` as a format setting: ButLab labels 0 and 1, checks from field 2.
    void applyFormatSettings();
    // Paints the plot symbol into the value label of ButLab `index`; below 0 into the
    // first Label.
    void drawSymbolLabel(int index, const QString &symbol);
    // Index of the last ButLab whose key is exactly `key`; -1 when none.
    int butLabIndexOfKey(const QString &key) const;
    // `editValue` := `editDefault`, then refreshButLabs.
    void resetEditedValue();
    // Every value whose key has a default (the key followed by "D") gets that default.
    void resetValuesToDefaults();
    // Checks from "graphLaySettingsD", then resetValuesToDefaults.
    void resetLaySettings();
    // Checks from "VarSettingsD", then resetValuesToDefaults.
    void resetVarSettings();

    // ---- General value sub-dialogs (each takes the ButLab index) ----

    // Font dialog; stores "tbCellFont"/"tbHeaderFont".
    void doFont(int index);
    // Pair of numbers (DOSIZE, DORANGE); stores "tbCellDim"/"tbHeaderDim".
    void doSize(int index);
    // Further strings for the species-list builder and the name list.
    void doLineDlg(int index);
    // Multi-selection of trait-table columns of the species database.
    void doListDlg(int index, lomArtDbModel *model);
    // Check list of display items.
    void doCheckDlg(int index);
    // Combos and checks of the data-check settings from the default of "PrfSettings".
    void resetCheckSettings();

    // ---- Editor settings dialogs (lomchoice_editorsettings.cpp) ----

    // The check items of one toolbar for the main toolbar dialog: one icon item per
    // non-separator action, then switched-off fillers up to 20 items.
    QString addToDlgMainToolbar(lomSettings *settings, const QString &icons, const QString &tips,
                                int toolbar);
    // Check boxes and icon size of the main toolbar dialog from the settings (or defaults).
    void setMainToolBarChecks(bool useDefaults);
    // Tristate boxes of the menu-band dialog from tbToolChecks (or its default).
    void setToolChecks(bool useDefaults);
    // Position combos of the menu-band dialog from tbMenuPos (or its default).
    void setMenuPos(bool useDefaults);
    // Red, yellow and green styles for the first three buttons when `kind` is "TOOL".
    void styleToolStateButtons(const QString &kind);
    // The reset dialog of the editor settings; on OK writes the chosen defaults and shows
    // the settings again in this dialog's value buttons.
    void resetEditorSettings();
    // Wires the main toolbar or menu-band dialog when this dialog is one (recognised by
    // its reset button); other dialogs are left alone.
    void wireToolbarDialog();
    QLabel *toolBarPreviewLabel() const { return toolBarPreview; }

    // ---- Cover-code determination settings (lomchoice_detcodes.cpp) ----

    // The "Codes", "Points" or "Reset" sub-dialog of a DODETCODES value button.
    void doDetCodes(int index);
    // Label text of a DODETCODES value button for its key.
    QString detCodeSummary(const QString &key) const;
    // Check box and lines of the "Points" dialog from the setting (or its default).
    void resetPointSettings(bool useDefault);

    // ---- Import selections and text-file options (lomchoice_import.cpp) ----

    // DOIMPORTAUSWAHL: "default", "import" or "export"; other arguments do nothing.
    void doImportSelection(const QString &argument);
    // Stores the lists' current selection under a name the user gives.
    void storeImportSelection();
    // Applies a stored selection entry (name, blank, bit texts) to the lists.
    void applyImportSelection(const QString &entry);
    // With `ask` runs the source-file options dialog of the species-list builder and
    // stores its answers there; returns the summary of the builder's source options.
    QString importSourceOptions(bool ask);
    // DOFILEOPEN: lets the user pick a file and shows it in ButLab `index`.
    void doFileOpen(int index);

    // ---- Species-database option dialogs (lomchoice_speciesdb.cpp) ----

    // DODBSETUP: picks a species list or trait table file.
    void doDbSetup(int index);
    // DOARTDBDLG: source file, its coding, or a group dialog of the species-list builder.
    void doArtDbDlg(int index);
    // Runs the group dialog of a builder key; returns the key's choice text.
    QString openBuilderGroupDialog(const QString &key, lomSettings *settings, lomArtDbIn *builder);
    // Re-shows the value buttons that depend on the group just edited.
    void refreshBuilderLabels(const QString &key);
    // DODBLISTDLG: the column choice of one builder key.
    void doDbListDlg(int index);
    // The column-choice list dialog; returns the chosen bit text, empty when cancelled.
    QString chooseDbFields(int index, bool multi, const QString &title, const QStringList &names,
                           QStringList &selections, QList<int> *ids);

    // ---- Graph sub-dialogs (lomchoice_graph*.cpp) ----
    // The value buttons of the graph settings dialogs (DOCOLOR, DOSELECT, DONUM, DOSCALE,
    // DOTRANS, DOGRAPHSETTING, DOSYMBOL, DOLAB, DOGRADIENT, DOPREC, DOVAR, DOPALETTE) and
    // the palette buttons (DOGRAPHPALETTE) run members of this section, which doButLabFunc
    // and doButtonFunc call directly. They sit in dialogs/, below the graph windows that
    // open the settings dialogs, and reach what they need downwards: palettes and plot
    // symbols in foundation/, the table document and the species database by the dialog's
    // pointers. The graph windows hand their settings in and read them back through the
    // request's value map (graphs/graphsettings.h).

    // DOPREC: the precision dialog of "precX" or "precY"; stores its digit in "PrecVar".
    void doPrec(int index);
    // DOSCALE: the scale-range dialog of S1, S2 or S3; nothing of it is kept.
    void doScale(int index);
    // DONUM: one whole number of the edited value (format places, label lengths, symbol
    // rotation, pen, aspect or size), asked within its range; Cancel keeps it.
    void doNum(int index);
    // DOGRAPHSETTING: the axis titles (graphTxtAxes) or an offset pair as two lines; on OK
    // stored as "first;second" under the entry's key.
    void doGraphSetting(int index);
    // The descriptor of that dialog for the kind "txt" or "ofs" and the current value.
    static QString graphSettingDescriptor(const QString &kind, const QString &value);
    // DOLAB: the two label lengths of "LabVar".
    void doLab(int index);
    // DOSELECT: the numeric or categorical species attributes (attrNum, attrCat) or the
    // factor scores (facScores) of the graphs, stored in the settings object at once.
    void doSelect(int index);
    // The factor-scores dialog over the header rows of the dialog's table: the combine box
    // and one '0'/'1' per header row; empty after Cancel.
    QString askFactorScores();
    // {key: value, key + "D": default}.
    static QMap<QString, QString> keyDefaultMap(const QString &key, const QString &value,
                                                const QString &defaultValue);
    // The sections of a variable display value and its default as "modus", "legend",
    // "color", "shape" with their "D" twins.
    static QMap<QString, QString> catVarValueMap(const QString &value, const QString &defaultValue);

    // ---- Palettes (lomchoice_graphpalette.cpp) ----
    // DOPALETTE: the palette dialog for the entry's key ("color" or "shape"); after OK its
    // slots are stored under the key as a palette named "Current".
    void doPalette(int index);
    // Loads the slots from "PaletteDialog" (with `reload`) and repaints the rows of list 0;
    // nothing in a dialog whose list 0 is no palette list.
    void showPaletteList(bool reload);
    // DOGRAPHPALETTE: save, manage, or up, down, invert, dup, del, color on the selected slots.
    void doGraphPalette(const QString &word);
    // DOCOLOR: a colour for the entry's key (the edited symbol's colour for "symbColor").
    void doColor(int index);
    // The palette texts of a source ("colorSystem", "shapeSystem", "colorSammlung",
    // "shapeSammlung"); the collection is read anew each time.
    QStringList listPalettes(const QString &source) const;
    // The preview of the palette that is the value of ButLab `index`, in its value label.
    void drawPaletteLabel(int index);
    // The collection dialog: delete lines of the palette file; refills combo box 1 with the
    // collection of 'c' colours or 's' shapes.
    void managePaletteCollection(QChar kindLetter);
    QList<QColor> paletteColors;   // the 32 colour slots of an open palette dialog
    QStringList paletteShapes;     // the 32 shape slots
    QStringList paletteRowTexts;   // the plain texts of the rows of list 0

    // ---- Variable display (lomchoice_graphvars.cpp) ----
    // DOVAR: the numeric ("NumVar"), categorical ("CatVar") or line ("CatLine") display.
    void doVar(int index);
    // The preview picture of a DOVAR value in the entry's value label.
    void drawVarLabel(int index);
    // DOGRADIENT: the colour, size or rotation gradient dialog; its answers are not kept.
    void doGradient(int index);
    // DOTRANS: the transformation dialog of a gradient; its answer is not kept.
    void doTrans(int index);
    // DOSYMBOL: the symbol dialog of the catalogue on the entry's plot symbol.
    void doSymbol(int index);

    const QMap<QString, QString> &values() const { return valueMap; }
    bool hasValueMap() const { return valueMapGiven; }
    bool inSymbolMode() const { return symbolMode; }

public slots:
    void onOkButtonClicked();
    void onCancelButtonClicked();
    void on_actKopieren();
    void on_actSpeichern();
    void on_actLoeschen();
    void doButtonFunc();
    void doButLabFunc();
    void listSelectQuit();
    void refreshRadioChoice(QChar mode);
    void updateRadioChange();
    void updateCheckChange();
    void updateComboChange();
    void UpdateListSelection();
    void updateLineSelection();
    void doFuncToLine();

    // Editor settings dialogs: each opens a nested choice dialog on the settings.
    void MainToolBarDialog(lomSettings *settings);
    void ToolBarsDialog(lomSettings *settings);
    void ViewCursorDialog(lomSettings *settings);
    // Redraws the preview of the main toolbar dialog.
    void displayCheckedItems();
    // "All" buttons of the menu-band dialog (display modes and reset; positions).
    void tbStateAll();
    void tbPosAll();
    // Colours every check box of the menu-band dialog by its state.
    void setChkColors();
    // Palette dialog: a double click recolours one slot; dropped rows take their slots along.
    void listSetColor(QListWidgetItem *item);
    void refreshColorList();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Resets one group of values (Button function DORESET).
    void resetGroup(const QString &group);
    // Deletes the selected items of list 0 (Button function DODELETE).
    void deleteSelectedItems();
    // Checks and writes the builder's list; shows its errors (DOADBIMPORT "check").
    void checkBuilderList();
    void storeValue(const QString &key, const QString &value);
    QLabel *butLabLabel(int index) const;

    // The steps of the constructor: the groups in the grid, the wiring of the first list
    // and line, the combo presets of the title.
    void placeGroups(const ChoicePlan &plan);
    void connectFirstListAndLine();
    void applyComboPresets();
    QGroupBox *buildGroup(const GroupSpec &group);
    void buildEntry(int kind, const EntrySpec &entry, QList<QWidget *> &widgets);
    // The steps of buildEntry for the entry kinds with more than a widget and its weight.
    void buildCheckableEntry(int kind, const EntrySpec &spec, QList<QWidget *> &widgets);
    void buildListEntry(const EntrySpec &spec, QList<QWidget *> &widgets);
    void buildLabelEntry(const EntrySpec &spec, QList<QWidget *> &widgets);
    void buildToolEntry(const EntrySpec &spec, QList<QWidget *> &widgets);
    void buildComboEntries(const EntrySpec &spec, QList<QWidget *> &widgets);
    void buildPushEntry(int kind, const EntrySpec &spec, QList<QWidget *> &widgets);
    void buildButArrayEntry(const EntrySpec &spec, QList<QWidget *> &widgets);
    void connectEntries();
    QList<ChoiceEntry> &entryList(int kind);
    QListWidget *list(int i) const;

    lomSettings *settings = nullptr;
    LomBuf *document = nullptr;
    lomArtDbModel *database = nullptr;
    lomArtDbIn *builder = nullptr;
    QMap<QString, QString> valueMap;
    bool valueMapGiven = false;
    bool allItems = false;
    QStringList *names = nullptr;
    QStringList ownNames;   // the name list when the request gave none
    QStringList *nameSelections = nullptr;
    QList<int> *usedNameIndexes = nullptr;
    QString comboPresets;
    int presetRadio = -1;
    bool shiftHeld = false;
    bool ctrlHeld = false;
    bool altHeld = false;
    bool symbolMode = false;

    QList<ChoiceEntry> toolBarEntries;
    QList<ChoiceEntry> radioEntries;
    QList<ChoiceEntry> listEntries;
    QList<ChoiceEntry> checkEntries;
    QList<ChoiceEntry> comboEntries;
    QList<ChoiceEntry> labelEntries;
    QList<ChoiceEntry> lineEntries;
    QList<ChoiceEntry> buttonEntries;
    QList<ChoiceEntry> butLabEntries;
    QList<ButArrayEntry> butArrayEntries;
    QList<ChoiceEntry> noEntries;

    QLabel *toolBarPreview = nullptr;   // preview of the main toolbar dialog

    QPushButton *okButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QGridLayout *grid_ = nullptr;
    QGroupBox *okBox_ = nullptr;
    QScrollArea *scrollArea_ = nullptr;
};

// The names at the positions where selection string i holds "1", joined by line breaks;
// empty without names or past the last string.
QString butLabTextFromBits(int i, const QStringList *names, const QStringList *selections);

// ---- Option sub-dialogs that need no dialog of their own to call them ----

// Names of the cover scales (0 "auto" .. 5 "txt") and transformations (0 "none" .. 3
// "full"); empty for other numbers.
QString scaleName(int scale);
QString transformName(int transform);
// The four numbers in decimal joined by ",".
QString pointsText(int a, int b, int c, int d);
// The determination parameters of DetCodeSettings (its default when asked or unset).
struct DetCodeParams;
DetCodeParams readDetCodeSettings(const lomSettings *settings, bool useDefault);

// The answers of a text import or export options dialog: encoding, delimiter and
// qualifier combos, an optional radio group and check group. Fields the answers do not
// set keep these start values.
struct TextFileOptions {
    QString fileName;
    QString delimiter = QStringLiteral("\t");
    QString qualifier;
    TextEncoding encoding = TextEncoding::Utf8;
    int mode = 3;   // the FileRequest mode: 3 table, 8 to 11 by the form chosen
    bool viaClipboard = false;
    bool extraOption = false;
    bool severalFiles = false;
    bool trimToUsed = false;
};
TextFileOptions readTextFileOptions(const ChoiceResult &answers);

// Stored import selections: the list dialog's descriptor and the user's pick (empty when
// cancelled or nothing is current).
QString importSelectionDescriptor();
QString chooseImportSelection(lomSettings *settings);

// Positions of '1' in each text, each position once, in the order first met.
QList<int> onesPositions(const QStringList &texts);
// The species-database import dialog of the species-list builder.
void showArtDbImportDialog(lomSettings *settings, lomArtDbIn *builder, QWidget *parent);
// The species display dialog on `selection`; true (and the selection changed) after OK.
struct AttrSelection;
bool editArtDisplay(const QString &mode, AttrSelection &selection, lomSettings *settings,
                    LomBuf *document, lomArtDbModel *database, QWidget *parent);

// Builds the choice dialog of the request. Empty descriptor: no dialog, nullptr (treat as
// Cancel). With `runModally` the dialog is run through the interaction seam before it is
// returned; the caller reads its answers and may delete it (a parent also deletes it).
lomChoice *openChoice(const ChoiceRequest &request, lomSettings *settings = nullptr,
                      LomBuf *document = nullptr, lomArtDbModel *database = nullptr,
                      lomArtDbIn *builder = nullptr, QWidget *parent = nullptr,
                      bool runModally = true);
// A nested choice dialog run modally with only the settings (and a parent); null when its
// descriptor is empty (treat as Cancel). The caller owns the closed dialog.
std::unique_ptr<lomChoice> runNestedChoice(const ChoiceRequest &request, lomSettings *settings,
                                           QWidget *parent = nullptr);

// ---- Graph display texts (lomchoice_graph*.cpp) ----
// The palette dialog's descriptor for the key "color" or "shape".
QString paletteDialogDescriptor(const QString &key);
// The DOVAR dialog's descriptor for "NumVar", "CatVar" or "CatLine" with its check flags;
// empty for other keys.
QString varDialogDescriptor(const QString &key, const QString &checks);
// The three gradient dialogs of the numeric display.
QString colorGradientDescriptor();
QString sizeGradientDescriptor();
QString rotationGradientDescriptor();
class QPainter;
struct PlotSymbol;
// The small pictures of the display preview: two pictures of the symbol, the second
// coloured red, smaller, turned or triangular, drawn into 30 x 30 targets at (x, y) and
// shifted; each changes the symbol it is given.
void drawColorVariation(int x, int y, PlotSymbol &symbol, int alpha, QPainter &painter,
                        const QRectF &source);
void drawSizeVariation(int x, int y, PlotSymbol &symbol, int alpha, QPainter &painter,
                       const QRectF &source);
void drawRotationVariation(int x, int y, PlotSymbol &symbol, int alpha, QPainter &painter,
                           const QRectF &source);
void drawShapeVariation(int x, int y, PlotSymbol &symbol, int alpha, QPainter &painter,
                        const QRectF &source);
