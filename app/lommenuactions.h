// lomMenuActions: the option dialogs of the menu commands, each turned into a request for the main window.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "choicerequest.h"
#include "commandrecords.h"
#include "covertransform.h"

class LomBuf;
class LomBufInterface;
class lomArtDbModel;
struct ArtDbRequest;
struct BaseDataCode;
class QWidget;
class lomChoice;
class lomSettings;
struct ChoiceRequest;

// A cover transformation in the form of the choices of its dialogs: the index of the chosen
// method and rank mode (-1 none), the input and output cover-code kind, and a text part.
struct CoverTransformChoice {
    int methodIndex = -1;
    int rankModeIndex = -1;
    int inKind = 0;
    int outKind = 0;
    QString text;
};

// Stateless: every method runs one modal choice dialog and answers what its command needs;
// a cancelled dialog, or one whose catalogue keys are missing, gives the no-action result.
class lomMenuActions : public QObject {
public:
    // Reopen: the chosen entry of the file history is read into the command layer's
    // table; true when an entry was chosen and handed to the reader. *memoryTold (as for
    // the other file commands): whether the reader or writer ran out of memory and has told
    // the user so, the table as it was.
    bool dlgDateiWiederOeffnen(LomBufInterface *buf, lomSettings *settings, QWidget *parent, bool *memoryTold = nullptr);

    // Edit dialogs: the request for the edit dispatcher; cancelled: op 0, what 6, mode 24.
    EditRequest dlgBearbLoeschenMenu(lomSettings *settings, QWidget *parent);
    EditRequest dlgBearbEinfuegenMenu(LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    EditRequest dlgBearbFeldinhalte(lomSettings *settings, QWidget *parent);
    EditRequest dlgBearbFelderHinzu(lomSettings *settings, QWidget *parent);
    EditRequest dlgBearbFelderEntf(lomSettings *settings, QWidget *parent);
    EditRequest dlgZlHinzuWeg(lomSettings *settings, QWidget *parent);
    EditRequest dlgSpHinzuWeg(lomSettings *settings, QWidget *parent);

    // ---- Import, export, append, link, split, file editing and geometric data (lommenuactions_fileio*.cpp) ----
    // Append: kind 1 as columns, 2 as rows; the boxes start from a new table, note the
    // sources, match rows by label only. Cancelled: kind 0.
    struct AppendRequest dlgDateiAnfuegen(lomSettings *settings, QWidget *parent);
    // Shows the file-editing dialog; its answer is not used.
    void dlgDateienBearb(lomSettings *settings, QWidget *parent);
    // Import: asks the text options and reads the file into the command layer's table.
    // The command's result (false when cancelled, when no file was chosen or when no parent
    // window is given); *loadedForm gets the form the file was read in (FileOpenMode
    // OpenLineByLine .. ImportLongList) when the reader loaded it, else 0.
    bool dlgDateiImport(LomBufInterface *buf, lomSettings *settings, QWidget *parent, int *loadedForm = nullptr,
                        bool *memoryTold = nullptr);
    // Export: tells first when only the marked part is written, asks the text options and
    // writes; true when written.
    bool dlgDateiExport(LomBufInterface *buf, lomSettings *settings, QWidget *parent, bool *memoryTold = nullptr);
    // Link: the key fields of the table (list 0) and of the reference (list 1), paired in
    // order and shown for confirmation when there are several; fills `request` after OK
    // with equally many fields on both sides, else leaves it unchanged.
    void dlgDateiVerknuepfen(struct LinkRequest &request, const QStringList &tableLabels,
                             const QStringList &fileLabels, lomSettings *settings, QWidget *parent);
    // The lines of the pair list: a header line, then per pair each field's index (five
    // digits), two blanks and its label, table and file separated by TAB.
    static QStringList linkPairLines(const QString &tableSelection, const QString &fileSelection,
                                     const QStringList &tableLabels, const QStringList &fileLabels);
    // Split: by the chosen header rows, into a number of files or into blocks of columns.
    // Cancelled: code 0 and both numbers -1.
    struct SplitRequest dlgDateiAufteilen(LomBufInterface *buf, lomSettings *settings, QWidget *parent);

    // Dialogs of a fixed text. The geometric-data choice answers its radio index (0 to 11),
    // -1 when cancelled; the others are shown and their answer is not used.
    int dlgGeometrischeDaten(lomSettings *settings, QWidget *parent);
    void dlgZeigerwertDateien(lomSettings *settings, QWidget *parent);
    void dlgDatenbankAngaben(lomSettings *settings, QWidget *parent);
    void dlgExterneDatenbank(lomSettings *settings, QWidget *parent);
    void dlgEingabehilfen(lomSettings *settings, QWidget *parent);
    // Commands that are offered but not available: they say so and do nothing (the two
    // marking ones give a request that marks nothing).
    void dlgArtenNachDatei(QWidget *parent);
    void dlgKSBzyklisch(QWidget *parent);
    void dlgCfZyklisch(QWidget *parent);
    void dlgReferenzen(QWidget *parent);
    void dlgShortcuts(QWidget *parent);
    void dlgReservierteZusaetze(QWidget *parent);
    struct MarkRequest dlgMarkZw(QWidget *parent);
    struct MarkRequest dlgMarkRl(QWidget *parent);


    // ---- Marking, sorting, filling, numbering, row types, merging, navigation, find and replace (lommenuactions_rowscols*.cpp) ----
    // Marking dialogs: the request for the marking dispatcher, its cell left at -1 unless
    // said; cancelled: action 0. The invert dialog offers converting lines to cells only
    // with rows and columns marked, and cells to lines only with cells marked.
    struct MarkRequest dlgBearbMarkInvert(bool lineMarks, bool cellMarks, lomSettings *settings, QWidget *parent);
    // Rows by a criterion of the table, from the cell; its text is the proposed search text.
    struct MarkRequest dlgZlMark(const RlomCell &cell, const QString &cellText, lomSettings *settings, QWidget *parent);
    // Columns by a criterion; after OK the header rows chosen in its list replace the
    // table's header-row marks (Cancel leaves them).
    struct MarkRequest dlgSpMark(const RlomCell &cell, LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    // Species rows through the species database.
    struct MarkRequest dlgArtMark(lomSettings *settings, QWidget *parent);
    // Merge dialogs; cancelled: kind 0. Rows of the cell's area's part; the second choice
    // (lines with equal keys) is proposed when no row, or when header rows, are marked.
    struct MergeRequest dlgZlMerge(int area, bool rowsMarked, lomSettings *settings, QWidget *parent);
    struct MergeRequest dlgSpMerge(bool kopfMarked, lomSettings *settings, QWidget *parent);
    // Splitting header data into new header rows: kind 4, the mode, the chosen header rows
    // and the separator; cancelled: kind 0.
    struct MergeRequest dlgZlSplitKopf(LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    // Where to move the cursor: direction 1 to 6 and the stop rule (7 when anything is
    // marked: the walk then stops at marks); cancelled: direction 0.
    NavigateRequest dlgBearbNavigieren(bool anyMarked, lomSettings *settings, QWidget *parent);
    // Sort dialogs: rows of the cell's part, or columns; cancelled: what 0.
    struct SortRequest dlgZlSort(const RlomCell &cell, lomSettings *settings, QWidget *parent);
    struct SortRequest dlgSpSort(lomSettings *settings, QWidget *parent);
    // The new row type of the area's part, '0' for no change. The dialog offers the row's own
    // type `current` (none when it is not one of the part's types).
    QChar dlgZlTyp(int area, QChar current, lomSettings *settings, QWidget *parent);
    // The numbering code (FillCode) of rows or columns; 0 when cancelled.
    int dlgZlNr(lomSettings *settings, QWidget *parent);
    int dlgSpNr(lomSettings *settings, QWidget *parent);
    // The check boxes of "mnuSortOpt", which the sort dialogs and the summary dialog share.
    enum SortOptionCheck : int {
        SortDescendingCheck = 0,
        SortIgnoreCaseCheck = 1,
    };
    // Shared steps: the two option boxes of the sort dialogs (descending, ignore case);
    // the merge codes from the area letter ('k', 'a', 'c'), radio and two combo answers.
    static void readSortOptions(const QString &checkString, struct SortRequest &request);
    static void setMergeCodes(QChar letter, int radio, int combo0, int combo1, struct MergeRequest &request);

    // ---- Calculations, transformations, scores, indicator values and the result window (lommenuactions_calc*.cpp) ----
    // The statistics dialogs. Each fills the request from its answers after OK and keeps
    // its lists' choices in the role mark sets of the command layer's table; Cancel leaves
    // the request as it came (the scores dialog sets category 0).
    void dlgBereSum(struct CalcRequest &request, LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    void dlgBereTest(struct CalcRequest &request, LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    void dlgBereRegr(struct CalcRequest &request, LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    // Shows the analysis-of-variance dialog; its answers have no calculation behind them.
    void dlgBereAnova(struct CalcRequest &request, LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    void dlgBereMulv(struct CalcRequest &request, LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    // Factor scores, species scores or affinities by the operation the slot preset.
    void dlgBereScores(struct CalcRequest &request, LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    void dlgBereCross(struct CalcRequest &request, LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    void dlgArtDeckTrans(struct CalcRequest &request, LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    // Indicator values of relevés; fieldNames are the species database's indicator fields.
    void dlgZwBere(struct CalcRequest &request, LomBufInterface *buf, const QStringList &fieldNames,
                   lomSettings *settings, QWidget *parent);
    // The number formats: after OK the edited value with the six flags is stored in
    // FormatSettings; Cancel stores nothing.
    void dlgZahlenformate(lomSettings *settings, QWidget *parent);
    // The result-window dialog: "S" show the row-result window (the chosen contents stored
    // in edResultSettings), "D " and the check string to clear those contents, "N" nothing.
    QString dlgResultatfensterMenu(lomSettings *settings, QWidget *parent);
    // The result-window dialog's descriptor, its check boxes preset from edResultSettings.
    static QString dlgResultatfenster(lomSettings *settings);

    // The cover transformation as dialog choices and back: method and rank mode as the
    // indexes of their combo boxes (-1 none chosen), the kinds 0 to 5 (anything else 0).
    static CoverTransformChoice fromCoverTransform(const CoverTransform &transform);
    static CoverTransform toCoverTransform(const CoverTransformChoice &choice);

    // ---- Species-table analyses, summaries of categories, similarities and determination (lommenuactions_analyses*.cpp) ----
    // Species occurrence: kind 5, the chosen species into role set 4; kind 0 when cancelled.
    struct AnalysisOptions dlgArtVor(LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    // Diversity: kind 1 (alpha) or 2 (beta) with the chosen indices or scopes and the
    // criterion rows; kind 0 when cancelled.
    struct AnalysisOptions dlgArtDiv(LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    // Turnover: kind 3 or 4 with the chosen rows; kind 0 when cancelled.
    struct AnalysisOptions dlgArtTurn(LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    // Diagnostic species: kind 7, 8 or 9 with the measure and synoptic value; kind 0 when
    // cancelled.
    struct AnalysisOptions dlgArtKenn(LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    // Similarities between rows or columns: the mode by the radio (3 to 6 inside the table,
    // 2 assign, 1 determine), the reference file chosen; the lists into role sets 2 and 4.
    struct SimilarityRequest dlgAehnlichkeiten(LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    // Similarity matrix: mode 3, the rows into role set 2, the pair statistic and the
    // transformation; mode 0 when cancelled.
    struct SimilarityRequest dlgBereSimCor(LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    // Determination against a reference with these header-row labels: mode 1 with the
    // indices, ranks, summaries and limits; writes its three name options into
    // DetCodeSettings. Cancel: mode 0, the setting unchanged.
    struct SimilarityRequest dlgBereDet(const QStringList &referenceLabels, lomSettings *settings, QWidget *parent);
    // Column summary menu: kind 25, 23, 24 or 26 with the sort options; kind 20 when cancelled.
    struct ZusammenzugRequest dlgBereZusMenu(lomSettings *settings, QWidget *parent);


    // ---- Species look-up, data checks, species lists, base data and the species database (lommenuactions_species*.cpp) ----
    // Data-check options: the three choice positions and the check states go to
    // PrfSettings; true when stored.
    bool dlgPrf(lomSettings *settings, QWidget *parent);
    // What the species listing shows: the settings' display selection, replaced after OK.
    void dlgArtDisplay(lomSettings *settings, LomBuf *document, lomArtDbModel *database,
                       QWidget *parent);
    // Clean-up: the check or the clean-up kind; cancelled {-1, -1}.
    BaseDataCode dlgBasBerein(lomSettings *settings, QWidget *parent);
    // Show base data: {CheckModeShowData, field code}; cancelled {-1, -1}.
    BaseDataCode dlgBasAnzeigen(lomSettings *settings, QWidget *parent);
    // Additions: shown, the answer is not used.
    void dlgArtZusatz(lomSettings *settings, QWidget *parent);
    // The species-database menu: a report, the list builder, or the default request
    // (after the environment dialog or a notice, and when cancelled).
    ArtDbRequest dlgModArtDb(lomSettings *settings, QWidget *parent);
    // The species database's files: true when the five files were stored.
    bool dlgEinstUmg(lomSettings *settings, QWidget *parent);
    // The report dialog's fixed descriptor.
    static QString synonymDescriptor();
    // The pure mappings from a radio answer (-2 cancelled) to a code.
    static BaseDataCode cleanUpCode(int radio);
    static BaseDataCode baseDataCode(int radio);
    static int synonymReportKind(int radio);

    // ---- Settings, view, layout, help, reset and the external statistics exchange (lommenuactions_settings*.cpp) ----
    // Editor settings: its buttons open the toolbar, menu-band, cursor and reset dialogs and
    // its value buttons the fonts and cell sizes; each stores its own settings.
    void dlgEinstEditor(lomSettings *settings, QWidget *parent);
    // Interface language: true when Language was set (D, E, F, I or L by the radio, which
    // starts on the language in use). A language the catalogue has no texts for is
    // refused with a message, so that the menus and dialogs keep their texts.
    bool dlgEinstSprache(lomSettings *settings, QWidget *parent);
    // The cover-code kind of the table: stores DeckSetting after OK.
    void dlgDeckCode(lomSettings *settings, QWidget *parent);
    // What the row and column heads show: true when edBorderSettings was stored.
    bool dlgEinstRand(lomSettings *settings, QWidget *parent);
    // The external-statistics choice: ExternalStatsCode 1 to 6, ExternalNothing when cancelled.
    int dlgModExt(lomSettings *settings, QWidget *parent);

    // ---- Graphs (lommenuactions_graphs*.cpp) ----

    // The pure mappings from a radio answer to a request, used by the dialogs above.
    static EditRequest deleteMenuRequest(int radio);
    static EditRequest pasteMenuRequest(int clipKind, int radio);
    static EditRequest rowColumnRequest(bool columns, int radio);

private:
    // The radio and ticks of the last diversity dialog closed with OK, as title tags
    // ("<setRadio r><setChecks …>"): the dialog opens again as the user left it.
    QString diversityPresets;
    // The answers of the last multivariate dialog that ticked no result, which the command
    // refuses ("Kein Ergebnis gewählt"): the next opening shows them again, so that only a
    // result is to be ticked. Otherwise not closed with OK.
    ChoiceResult multivariateRefused;
};
