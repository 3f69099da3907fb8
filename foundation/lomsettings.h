// The settings object: the 53 settings, file history, import presets, program paths and
// the run-time state shared by the windows (text catalogue, toolbars, selections).
#pragma once

#include <array>

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include "cellstyles.h"
#include "lomsettings_types.h"
#include "numbertext.h"
#include "sharedconstants_settings.h"

class QAction;
class QToolBar;

class lomSettings : public QObject {
    Q_OBJECT

public:
    // All settings unset (readers get the defaults), lists and maps empty.
    explicit lomSettings(QObject *parent = nullptr);

    // ---- Settings (lomsettings.cpp) ----

    // The entry's value, or its default while unset or when forceDefault is true.
    QString getValue(const SettingsEntry &entry, bool forceDefault = false) const;
    // Stores the text unaltered as the entry's own value (state SetWhileRunning).
    void setValue(const QString &text, SettingsEntry &entry);
    // Stores the three menu-toolbar settings; does nothing when checks is empty.
    void storeToolbarSettings(const QString &checks, const QString &iconSize,
                              const QString &positions);
    // Every array except scores becomes one clear bit; scores keeps its bits.
    static void resetAttrSelection(AttrSelection &selection);

    // ---- Program file paths (lomsettings_paths.cpp) ----

    // appDir + "/" + the file's fixed name.
    QString getSettingsPath() const;
    QString getDialogTextPath() const;
    QString getPalettesPath() const;
    QString getClipPath() const;
    QString getTemplatePath() const;
    QString getExternPath() const;
    // The German help file when Language is exactly "D", else the English one.
    QString getHelpPath() const;
    // The file named by the setting when it exists, else appDir/DB/ + the default name.
    QString getSpecListPath() const;
    QString getZwListPath() const;
    QString getRedListPath() const;
    QString getLocalListPath() const;
    QString getDistribListPath() const;
    // Puts the five list settings into the map under their keys (defaults when forced).
    void getDbFiles(QMap<QString, QString> &files, bool forceDefaults) const;
    // Stores the map's values of the five list settings; other keys are ignored.
    void setDbFiles(const QMap<QString, QString> &files);

    // ---- Settings file (lomsettings_file.cpp) ----

    // Reads the settings file; a missing or unreadable file leaves everything as it is.
    void load();
    // Takes the settings from the lines of a settings file, their numbers within range
    // (boundFileValues; what was out of range in `outOfRange`).
    void loadLines(const QStringList &lines);
    // Writes the settings file whole or not at all; says so once when it cannot be
    // written and returns false then.
    bool save();
    // What save writes.
    QString fileText() const;
    // The entry's line: key padded to keyWidth, value, "\n"; empty while unset.
    QString formatEntryLine(const SettingsEntry &entry) const;
    // The lines of "FileHistory" or "ImportWahlen" (key = name + index); empty otherwise.
    QString formatHistoryLines(const QString &listName) const;
    // Appends the items name0..name63 found in the map to that list; an import-preset
    // list still empty afterwards gets the built-in preset.
    void readHistory(const QString &listName, const QMap<QString, QString> &fileValues);
    // Takes the entry's value from the map (state ReadFromFile) when the map holds its key.
    void loadEntry(SettingsEntry &entry, const QMap<QString, QString> &fileValues);

    // ---- Value ranges (lomsettings_ranges.cpp) ----

    // Brings the numbers of the entry's value into the range their use can take (decimals
    // 0 to 17, sizes, fonts, window places, the cover-code kind): a number outside becomes
    // the nearer bound, a code outside its kinds the default. "key: old → new" when it
    // changed the value, else "".
    QString boundValue(SettingsEntry &entry);
    // boundValue of every setting read from the file; the changes, one line each.
    QStringList boundFileValues();
    // What the user is told of the changes that bounding the values of the file made;
    // empty when there are none.
    static QString outOfRangeNotice(const QString &path, const QStringList &changes);

    // ---- File history and import presets (lomsettings_history.cpp) ----

    // The list of that name ("FileHistory" or "ImportWahlen"); empty for other names.
    QStringList getHistoryList(const QString &listName) const;
    // Item index of that list; empty when there is no such list or item.
    QString getHistoryItem(const QString &listName, int index) const;
    // Puts the item in front of that list (64 items at most); other names do nothing.
    void addToHistory(const QString &listName, const QString &item);

    // ---- Number format, cover-code kind, result picks (lomsettings_format.cpp) ----

    // The number format that FormatSettings describes.
    NumberFormat getNumberFormat() const;
    // Stores DeckSetting and sets deckCode to its integer (0 when it is none).
    void setDeckSetting(const QString &text);
    // Area becomes 'a'; for an index 0 to 5 that item's bit is set as well.
    static void setResultPick(int itemIndex, ResultPick &pick);

    // ---- Text catalogue (lomsettings_texts.cpp) ----

    // Empties the three catalogue maps and reads the catalogue file for the language letter
    // of Language, each text missing in that language taken from the catalogue's first
    // one. A file without texts gives the program's built-in German catalogue, and a
    // Language that names no language of the catalogue is set to its first one. Returns
    // what was replaced, for the user (empty when nothing was).
    QString loadTexts();
    // The lines of the catalogue file, or of the built-in catalogue when the file holds no
    // text (then `builtIn` is set).
    QStringList catalogueLines(bool *builtIn = nullptr) const;
    // The text of `keys` of kind TextDialog, TextMenu or TextMessage (textcatalogue.h) with
    // "<br>", "<insert>" and "<replace>" filled; dialog keys are comma-separated and a
    // missing one is reported and gives an empty text.
    QString lookupText(int kind, const QString &keys, const QString &insertItems = QString(),
                       const QString &replaceItems = QString()) const;
    // Fills `marker` in `text` with the ';'-separated items (see textcatalogue.h).
    static void replaceMarkers(const QString &marker, const QString &items, QString &text,
                               bool stepping);
    // The catalogue's name of a cover-code kind (0 to 5; others as 0).
    QString getCoverCodeName(int kind) const;
    // The message texts "ArtAttr" and "ArtLay", in this order.
    QStringList getAttrLayTexts() const;

    // ---- Cell styles (lomsettings_styles.cpp; a table item takes its class's look through
    // styleItem of widgets/itemstyles.h) ----

    // The panes' style sheet: header colour and the focused item (variant 1 marked area,
    // 2 single-marked, other plain).
    QString getTableStyleSheet(int variant) const;
    // The corner buttons' style sheet by marking state ('r', 'c', 'l', 'f'; others plain).
    QString getButtonStyleSheet(QChar letter) const;
    // What the row and column headers show, from edBorderSettings.
    BorderFlags getBorderFlags() const;

    // ---- Members ----

    QString appDir;   // the program folder, without a trailing "/"

    // The settings, one member per key. The graph settings (from graphMainGeoSetting
    // on) belong to the graph windows, which define the inner form of their texts.
    SettingsEntry SpecList = unset(QStringLiteral("SpecList"), QStringLiteral("SpeciesListCH.txt"));
    SettingsEntry ZwList = unset(QStringLiteral("ZwList"), QStringLiteral("IndicatorValuesCH.txt"));
    SettingsEntry RedList = unset(QStringLiteral("RedList"), QStringLiteral("RedListCH.txt"));
    SettingsEntry LocalList = unset(QStringLiteral("LocalList"),
                                    QStringLiteral("LocalNamesCH.txt"));
    SettingsEntry DistribList = unset(QStringLiteral("DistribList"),
                                      QStringLiteral("DistribListCH.txt"));
    SettingsEntry Language = unset(QStringLiteral("Language"), QStringLiteral("D"));
    SettingsEntry MainGeometry = unset(QStringLiteral("MainGeometry"),
                                       QStringLiteral("100,100,750,500"));
    SettingsEntry MainSplitters = unset(QStringLiteral("MainSplitters"),
                                        QStringLiteral("350,350,200,200"));
    SettingsEntry tbCellFont = unset(QStringLiteral("tbCellFont"),
                                     SharedConstants::DefaultCellFont);
    SettingsEntry tbHeaderFont = unset(QStringLiteral("tbHeaderFont"),
                                       SharedConstants::DefaultHeaderFont);
    SettingsEntry tbCellDim = unset(QStringLiteral("tbCellDim"), SharedConstants::DefaultCellDim);
    SettingsEntry tbHeaderDim = unset(QStringLiteral("tbHeaderDim"),
                                      SharedConstants::DefaultHeaderDim);
    SettingsEntry tbCellColor = unset(QStringLiteral("tbCellColor"), SharedConstants::CellBack0);
    SettingsEntry tbHeaderColor = unset(QStringLiteral("tbHeaderColor"),
                                        SharedConstants::CellBack8);
    SettingsEntry tbCursorOptions = unset(QStringLiteral("tbCursorOptions"),
                                          SharedConstants::DefaultCursorOptions);
    SettingsEntry tbMainToolBar = unset(QStringLiteral("tbMainToolBar"), QStringLiteral("0"));
    SettingsEntry tbMainIcoSize = unset(QStringLiteral("tbMainIcoSize"), QStringLiteral("28"));
    SettingsEntry tbToolChecks = unset(QStringLiteral("tbToolChecks"),
                                       QStringLiteral("11111111111"));
    SettingsEntry tbMenuIcoSize = unset(QStringLiteral("tbMenuIcoSize"), QStringLiteral("24"));
    SettingsEntry tbMenuPos = unset(QStringLiteral("tbMenuPos"), QStringLiteral("00000000000"));
    SettingsEntry edBorderSettings = unset(QStringLiteral("edBorderSettings"),
                                           QStringLiteral("1100110000101"));
    SettingsEntry edResultSettings = unset(QStringLiteral("edResultSettings"),
                                           QStringLiteral("111111111"));
    SettingsEntry DeckSetting = unset(QStringLiteral("DeckSetting"), QStringLiteral("0"));
    SettingsEntry PrfSettings = unset(QStringLiteral("PrfSettings"),
                                      QStringLiteral("000001001010000"));
    SettingsEntry DetCodeSettings = unset(QStringLiteral("DetCodeSettings"),
                                          QStringLiteral("0,3,3,3,0,2,2,0,1,2,4,8,10"));
    SettingsEntry FormatSettings = unset(QStringLiteral("FormatSettings"),
                                         QStringLiteral("5,4,001000"));
    SettingsEntry graphMainGeoSetting = unset(QStringLiteral("graphMainGeoSetting"),
                                              QStringLiteral("400,200,700,500,660,400"));
    SettingsEntry graphSepGeoSetting = unset(QStringLiteral("graphSepGeoSetting"),
                                             QStringLiteral("700,300,300,450"));
    SettingsEntry graphLaySettings = unset(QStringLiteral("graphLaySettings"),
                                           QStringLiteral("1101111"));
    SettingsEntry graphOfsLegend = unset(QStringLiteral("graphOfsLegend"), QStringLiteral("0;0"));
    SettingsEntry graphOfsAxesX = unset(QStringLiteral("graphOfsAxesX"), QStringLiteral("0;0"));
    SettingsEntry graphOfsAxesY = unset(QStringLiteral("graphOfsAxesY"), QStringLiteral("0;0"));
    SettingsEntry graphOfsScaleX = unset(QStringLiteral("graphOfsScaleX"), QStringLiteral("0;0"));
    SettingsEntry graphOfsScaleY = unset(QStringLiteral("graphOfsScaleY"), QStringLiteral("0;0"));
    SettingsEntry graphTxtAxes = unset(QStringLiteral("graphTxtAxes"), QString());
    SettingsEntry SymbolVarSetting = unset(QStringLiteral("SymbolVarSetting"),
                                           symbolDefault(0, QStringLiteral("rgb(0,0,255)")));
    SettingsEntry SymbolSpecSetting = unset(QStringLiteral("SymbolSpecSetting"),
                                            symbolDefault(3, QStringLiteral("rgb(200,0,0)")));
    SettingsEntry SymbolFactSetting = unset(QStringLiteral("SymbolFactSetting"),
                                            symbolDefault(1, QStringLiteral("rgb(0,150,0)")));
    SettingsEntry LabVarSetting = unset(QStringLiteral("LabVarSetting"), QStringLiteral("3,3"));
    SettingsEntry LabSpecSetting = unset(QStringLiteral("LabSpecSetting"), QStringLiteral("3,3"));
    SettingsEntry LabFacSetting = unset(QStringLiteral("LabFacSetting"), QStringLiteral("3,3"));
    SettingsEntry PrecVarSetting = unset(QStringLiteral("PrecVarSetting"), QStringLiteral("00"));
    SettingsEntry PrecSpecSetting = unset(QStringLiteral("PrecSpecSetting"), QStringLiteral("00"));
    SettingsEntry PrecFactSetting = unset(QStringLiteral("PrecFactSetting"), QStringLiteral("00"));
    SettingsEntry NumVarSetting = unset(QStringLiteral("NumVarSetting"), numericDefault());
    SettingsEntry NumSpecSetting = unset(QStringLiteral("NumSpecSetting"), numericDefault());
    SettingsEntry NumFactSetting = unset(
        QStringLiteral("NumFactSetting"),
        QStringLiteral("Mod1 100,Mod2 010,Mod3 001$Scale1,Scale2,Scale3$Leg1,Leg2,Leg3$"
                       "PalCol Mixed,PalSh shapeMixed,palPen Down"));
    SettingsEntry CatVarSetting = unset(QStringLiteral("CatVarSetting"),
                                        categoricalDefault(SharedConstants::PaletteMixedV, false));
    SettingsEntry CatSpecSetting = unset(QStringLiteral("CatSpecSetting"),
                                         categoricalDefault(SharedConstants::PaletteMixedS, true));
    SettingsEntry CatFactSetting = unset(QStringLiteral("CatFactSetting"),
                                         categoricalDefault(SharedConstants::PaletteMixedF, true));
    SettingsEntry LineVarSetting = unset(QStringLiteral("LineVarSetting"),
                                         lineDefault(SharedConstants::PaletteMixedV));
    SettingsEntry LineSpecSetting = unset(QStringLiteral("LineSpecSetting"),
                                          lineDefault(SharedConstants::PaletteMixedS));
    SettingsEntry LineFactSetting = unset(QStringLiteral("LineFactSetting"),
                                          lineDefault(SharedConstants::PaletteMixedF));

    // The window's menu toolbars, which the widget library sets up and shows from these
    // settings (widgets/menutoolbars.h); the toolbars are not owned.
    std::array<ToolbarInfo, 11> toolbarInfos;   // one per menu toolbar, in menu order
    QList<QToolBar *> toolbars;                 // the menu toolbars in menu order
    QToolBar *mainToolbar = nullptr;            // the main toolbar
    QStringList fileHistory;                    // recent table files, newest first
    QStringList importPresets;                  // named import presets
    // The text catalogue: key to text, one map per kind.
    QMap<QString, QString> dialogTexts;
    QMap<QString, QString> menuTexts;
    QMap<QString, QString> messageTexts;
    int keyWidth = 24;                // key column of a settings-file line
    AttrSelection displaySelection;   // what the species listing shows
    AttrSelection numSelection;       // numeric items of a graph layer
    AttrSelection catSelection;       // categorical items of a graph layer
    QString chosenFactor;             // the factor of a graph's factor layer
    int deckCode = 0;                 // DeckSetting as a number (CoverCodeKind)
    QStringList outOfRange;           // what boundFileValues changed when the file was read
    QAction *checkAction = nullptr;   // the interactive data check (not owned)
    QString checkIconName;            // its icon name

private:
    // An entry with its key and default, not set.
    static SettingsEntry unset(const QString &key, const QString &defaultValue);
    // Default texts of the graph settings, built from the palette constants.
    static QString symbolDefault(int shape, const QString &color);
    static QString numericDefault();
    static QString categoricalDefault(const QString &palette, bool extraDollar);
    static QString lineDefault(const QString &palette);
    // deckCode becomes the integer of DeckSetting, 0 when it is none.
    void updateDeckCode();
    // The path of a species-list or trait file (see getSpecListPath).
    QString listPath(const SettingsEntry &entry) const;
    // The history list of that name, or nullptr.
    QStringList *historyList(const QString &listName);
    const QStringList *historyList(const QString &listName) const;
};
