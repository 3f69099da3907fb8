// The species-list builder: source settings, field and code choices, checks, compiling and writing.
#pragma once

#include <functional>

#include <QChar>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include "artrecord.h"
#include "hashtables.h"
#include "textbytes_codec.h"

class RecordIds;

// How one field is read from the builder's source list (readSourceColumn). The lists are
// the caller's; reading only appends to them and only adds to the counts.
struct SourceColumnRequest {
    QString fileName;                              // path of the source list
    QString delimiter = QStringLiteral("\t");      // field separator
    QString textQualifier;                         // carried, not applied
    TextEncoding encoding = TextEncoding::Utf8;    // of the source list
    QString joinSeparator = QStringLiteral(",");   // between the values of several columns
    QString heading;                               // first line of the field's error report
    QString fieldMask;                             // per column: any character but '0' chooses it
    QChar typeLetter = QLatin1Char('T');           // 'T' text, 'I' whole number
    int emptyCount = 0;                            // empty entries met (distinct reading)
    int badNumberCount = 0;                        // entries of type 'I' that are no number
    const QStringList *wordList = nullptr;         // words searched in each value
    QStringList *values = nullptr;                 // receives the values read
    QStringList *duplicates = nullptr;             // values met more than once, each once
    QStringList *badNumbers = nullptr;             // entries that are no whole number
    bool multi = false;                            // a value holds entries separated by ','
    bool notNull = false;                          // empty entries are errors
    bool unique = false;                           // repeated entries are errors
};

// The user's field and code choices. A mask holds '1' for each chosen entry of its key's
// name list; each key's mask is also kept at the key's position in its group's value list.
struct BuilderChoices {
    int listLength = 12;
    // Group value lists, listLength entries each.
    QStringList fieldValues;        // "ArtDbFields"
    QStringList higherTaxaValues;   // "dbUeberTxt"
    QStringList taxWordValues;      // "ArtDbTax"
    QStringList statusValues;       // "ArtDbStatus"
    QStringList rankValues;         // "ArtDbRank"
    QStringList layerValues;        // "ArtDbLayers"
    // Name lists, entries joined with ','.
    QString columnNames;       // column titles of the source list
    QString taxWordNames;      // taxonomy words found in the taxon names
    QString statusCodeNames;   // distinct values of the status columns
    QString rankCodeNames;     // distinct values of the rank columns
    QString layerCodeNames;    // distinct values of the layer columns
    // One mask per choice key.
    QString taxName, taxStatus, taxRank, taxLayers, synTxt, partTxt;
    QString dbGenTxt, dbFamTxt, dbOrdTxt, dbClaTxt, dbPhyTxt, dbRegTxt;
    QString statAcc, statSyn, statUn, statNil;
    QString layTree, layShrub, layHerb, layMoss, layLichen, layUndef;
    QString rankFrm, rankVar, rankSubsp, rankSpec, rankAggr, rankSect;
    QString rankGen, rankFam, rankOrd, rankCla, rankPhy, rankReg;
    QString bezFrm, bezVar, bezSubsp, bezSpec, bezAggr, bezSect, bezNoParam, bezParam, bezSpecial;
};

// Receives each new status text of a check-and-write run (shown to the user at once).
using BuilderStatus = std::function<void(const QString &)>;

// The species-list builder: compiles a species list from a user's delimited text table.
class lomArtDbIn : public QObject {
public:
    lomArtDbIn();
    ~lomArtDbIn() override;

    // ---- Choices (lomartdbin_choices.cpp) ----

    // Each group value list becomes listLength empty masks.
    void initValueLists();
    // Fresh choices (empty name lists and masks); with `resetSource` also the default
    // source settings. The records and work lists of the last run stay.
    void resetChoices(bool resetSource);
    // Whether several entries may be chosen for the key.
    static bool isMultiChoiceKey(const QString &key);
    // For a group key the number of chosen entries ("ArtDbFields" with "dbUeberTxt");
    // -1 for any other key.
    int choiceCount(const QString &key) const;
    // The text shown beside a key's button: the chosen names one a line, a count for a
    // group key, " " when nothing is chosen.
    QString choiceText(const QString &key) const;
    // Stores the mask for the key; a changed name, status, rank or layer column derives
    // that code group anew. Returns the key's choiceText.
    QString setChoice(const QString &key, const QString &mask);
    // The group dialog's descriptor; `names` gets the names offered to its keys and
    // `values` the group's masks. An unknown group gives "" and two empty lists.
    QString makeDialogDescriptor(const QString &group, QStringList &names, QStringList &values);

    // ---- Source list (lomartdbin_source.cpp) ----

    // A request with the builder's source settings and nothing chosen.
    SourceColumnRequest sourceRequest() const;
    // Reads the chosen columns of every data line: one value per line, or with `distinct`
    // the sorted distinct entries (counting empty and invalid ones). A file that cannot be
    // opened adds nothing.
    static void readSourceColumn(SourceColumnRequest &request, bool distinct);
    // The same over the data lines of the source list read before (readSourceLines).
    static void readSourceColumn(SourceColumnRequest &request, bool distinct,
                                 const QStringList &dataLines);
    // The lines after the title line of the request's file; false when it cannot be opened.
    static bool readSourceLines(const SourceColumnRequest &request, QStringList &lines);
    // Derives the name list of "ArtDbTax", "ArtDbStatus", "ArtDbRank" or "ArtDbLayers" from
    // the chosen columns and pre-assigns all masks of the group; other keys do nothing.
    void assignDefaultCodes(const QString &group);

    // ---- Checks (lomartdbin_checks.cpp) ----

    // Checks taxon name, status, rank and layer columns; false after appending errors.
    bool checkDataFormats(QStringList &errors) const;
    // Sets type, notNull, unique and multi of the request from a four-letter code.
    static void applyFormatCode(const QString &code, SourceColumnRequest &request);
    // Checks the field the request's mask chooses; clears `ok` on errors. Reads the source
    // list, or the data lines given.
    static void checkSourceField(const QString &label, SourceColumnRequest &request,
                                 const QStringList &titles, QStringList &errors, bool &ok,
                                 const QStringList *dataLines = nullptr);
    // Appends the field's error lines; true when there were errors.
    static bool reportColumnErrors(const SourceColumnRequest &request, QStringList &errors);
    // Checks the synonym and part-of references of `records`; false after appending errors.
    bool checkReferences(QStringList &errors) const;
    // Follows a part-of text from a record of rank `rank`: -1 sound, -2 a missing target,
    // -3 a synonym or excluded target, -4 a lower rank, -5 too deep, else the ID a cycle
    // came back to. `start` is -1 for the first call; `counter` counts the references followed.
    int followPartOf(const QString &partOf, int rank, int start, int &counter,
                     const RecordIds &ids) const;
    // "ersetze <accepted's higher taxon> mit <synonym's>" for every synonym whose higher
    // taxon differs from that of the record it names.
    QStringList higherTaxaMismatches() const;

    // ---- Compiling (lomartdbin_compile.cpp, lomartdbin_highertaxa.cpp) ----

    // The parser's reserved words: the fixed rank and marker words and the chosen words.
    QStringList reservedWordList() const;
    // Source code -> standard code for kind 'B' (rank words in names), 'S' status,
    // 'R' rank, 'L' layer; an empty map for any other kind.
    QMap<QString, QString> codeMap(QChar kind) const;
    // The text in standard codes, by the map's keys (ascending) and values.
    static QString convertCode(QChar kind, const QString &text, const QStringList &keys,
                               const QStringList &values);
    // Compiles the source list into the work lists and, without errors, into `records`.
    // False after appending errors; `status` shows the progress.
    bool compileRecords(QStringList &errors, const BuilderStatus &status);
    // Appends a record for each new higher-taxon name of the level (7 genus .. 12 kingdom)
    // and makes it the higher taxon of the records that name it.
    void addHigherTaxa(int level);
    // Links the higher-taxon records still without parent to the level's taxon (8 .. 12).
    void linkHigherTaxa(int level);

    // ---- Writing and the check-and-write run (lomartdbin_run.cpp) ----

    // The compiled species list file of `reservedWords` and `records`.
    QString speciesListText() const;
    // Checks, compiles, compares and asks where to write the list. True when `errors`
    // holds errors to show; false when written or when the user cancelled the file dialog.
    bool checkAndWrite(const BuilderStatus &status, QStringList &errors);
    // Shows each higher-taxon mismatch in a message box; always true.
    bool compareHigherTaxa(QStringList &errors) const;

    // ---- Data ----
    QString sourceFile;                           // path of the source list
    QString separator = QStringLiteral("\t");     // its field separator
    QString textQualifier;                        // shown, not applied when reading
    TextEncoding encoding = TextEncoding::Utf8;   // its encoding
    BuilderChoices choices;
    QList<ArtRecord> records;    // the records of the last compile
    QStringList reservedWords;   // the reserved words of the last compile
    // Work lists of the last compile, one entry per record.
    QStringList names, plainNames, higherTaxa, statuses, partOf, taxonIds, ranks, layers,
        synonymOf, genera, families, orders, classes, phyla, kingdoms;
    QStringList layerKeys;   // "undef", "tree", ... by layer code

private:
    struct CodeLists;
    struct SourceLines;

    // Empties the 15 work lists.
    void clearWorkLists();
    // The steps of compileRecords, in their order.
    // Reads the names (rank words in standard form), their IDs and plain names.
    void readNames(SourceLines &source, const CodeLists &nameCodes);
    // Reads the status, rank and layer codes in standard form.
    void readCodeColumns(SourceLines &source);
    // Turns the synonym references into record IDs; the detail lines of unknown names.
    QStringList resolveSynonyms(SourceLines &source, const CodeLists &nameCodes,
                                const HashMap<QString, int> &nameIndex);
    // Reads the genus .. kingdom columns; a genus not chosen comes from the names.
    void readHigherColumns(SourceLines &source);
    // Turns the part-of references into record IDs; the detail lines of unknown names.
    QStringList resolvePartOf(SourceLines &source, const CodeLists &nameCodes,
                              const HashMap<QString, int> &nameIndex);
    // Adds and links the higher-taxon records of genus .. kingdom.
    void buildHigherTaxa(const BuilderStatus &status);
    // Appends the duplicate plain names as errors; false when there are any.
    bool duplicateErrors(QStringList &errors) const;
    // Builds `records` from the work lists.
    void fillRecords();
    // The level's list of higher-taxon names: genera (7) .. kingdoms (12); nullptr else.
    QStringList *levelList(int level);
};

// The position of the first record with each taxon ID.
class RecordIds {
public:
    explicit RecordIds(const QList<ArtRecord> &records);
    // The first record whose taxon ID equals the text exactly; nullptr when none.
    const ArtRecord *find(const QString &id) const;

private:
    const QList<ArtRecord> &list;
    HashMap<QString, int> first;
};
