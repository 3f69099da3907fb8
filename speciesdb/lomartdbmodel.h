// The species database: the species list, the four trait tables, look-ups, reports and name lists.
#pragma once

#include <array>

#include <QList>
#include <QMultiMap>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include "artdbrequest.h"
#include "artrecord.h"
#include "hashtables.h"
#include "lomartdbin.h"
#include "lookuprequest.h"
#include "speciesindex.h"

class QWidget;
class lomSettings;
struct AttrSelection;

// One entry of a part-of listing: a record at its depth; position -1 separates two trees.
// A record reached again under another aggregate is listed there once more as a reference
// to its entry above (`seeAbove`), without its parts.
struct TreeEntry {
    int position = -1;
    int depth = -1;
    bool seeAbove = false;

    bool operator==(const TreeEntry &other) const
    {
        return position == other.position && depth == other.depth && seeAbove == other.seeAbove;
    }
    bool operator!=(const TreeEntry &other) const { return !(*this == other); }
};
// Parent taxon ID -> positions of the records that list it in their partof.
using PartOfChildren = QMultiMap<int, int>;
// What one part-of listing has shown so far: the records listed, and the taxon IDs whose
// parts are listed (records sharing an ID list those parts under the first of them only).
struct ListedRecords {
    HashSet<int> records;
    HashSet<int> expandedIds;
};

class lomArtDbModel : public QSortFilterProxyModel {
public:
    // The trait tables by kind letter: 'Z' indicator values, 'R' red list, 'L' local
    // names, 'D' distribution; the position in traitHeaders, traitKeys and traitRows.
    static int traitIndex(QChar kind);

    // An empty database; nothing is read.
    explicit lomArtDbModel(QObject *parent = nullptr);
    // Reads the species list and the four trait tables (see load).
    lomArtDbModel(const QString &specListPath, const QString &zwPath, const QString &redPath,
                  const QString &localPath, const QString &distribPath, const QStringList &texts,
                  QObject *parent = nullptr);

    // ---- Loading (lomartdbmodel_load.cpp) ----

    // Empties the tables, reads the species list, the trait tables 'Z', 'R', 'L', 'D' and
    // takes the attribute and layer names from `texts` ("ArtAttr", "ArtLay"). A missing
    // trait file is reported and its table stays empty; so is a species list that is
    // missing, empty or no species list, naming the file.
    void load(const QString &specListPath, const QString &zwPath, const QString &redPath,
              const QString &localPath, const QString &distribPath, const QStringList &texts);
    // Reads a compiled species list; false when it cannot be opened (nothing changed) or the
    // reader refuses it (after telling the user why).
    // A record line of other than nine fields empties the list, with a message.
    bool readSpeciesList(const QString &path);
    // Reads one trait table into the kind's headers, rows and keys; false with a message
    // when the file cannot be opened. Another kind letter reads into no table.
    bool readTraitTable(QChar kind, const QString &path);
    // Replaces the species list (and its index) by the records.
    void setSpeciesList(const QList<ArtRecord> &records);

    // ---- Name lists (lomartdbmodel_names.cpp) ----

    // attrNameList and layerNameList from the two texts, each split at ';'.
    void setAttrLayTexts(const QStringList &texts);
    // Empties the species list, the trait tables and higherTaxaTitles; keeps the rest.
    void clearAll();
    // TAB + item for every chosen item, in the order attributes, higher taxa, local names,
    // distribution, indicator values, red list, extra names (`extra` split at ';').
    QString attrNames(const AttrSelection &selection, const QString &extra) const;
    // The items a display selection offers for its key: "Attr" the attribute names, "ZW",
    // "RL", "Local", "Distrib" the column titles of that trait table; none for other keys.
    QStringList selectionItems(const QString &key) const;

    // ---- Choices (lomartdbmodel_choosers.cpp), asked through the interaction seam ----

    // The growth-form dialog: its check states ("0"/"1" per box), empty when cancelled.
    QString chooseWuchsform(QWidget *parent, lomSettings *settings);
    // The local-names column dialog: the chosen column (1-based), 0 when the table has
    // no column, -1 when cancelled.
    int chooseLokalnamen(QWidget *parent);

    // ---- Search (lomartdbmodel_search.cpp) ----

    // The first record at or after `from` matching the probe; a negative `from` counts
    // from the end; -1 when none. Name, ID, synonym and part-of probes use the index.
    int findRecord(const ArtRecord &probe, int from) const;
    // As findRecord with a probe of the mode and text, without building one for any mode
    // but the word pattern; name and ID searches neither allocate nor copy.
    int findRecord(int mode, QStringView text, int from) const;
    // Appends the record at its depth, then the subtrees of its children (depth + 1), so
    // that every record is listed once per listing, whatever the number of paths to it: a
    // child listed before gets a see-above entry, a child on the path above (a circle of
    // part-of references) none. `listed` carries what was shown from tree to tree.
    void collectSubtree(int position, int depth, const PartOfChildren &children,
                        QList<TreeEntry> &out, ListedRecords &listed) const;

    // ---- Reports (lomartdbmodel_reports.cpp) ----

    // The text of one field by output code; 5 the complete record display.
    QString formatField(const ArtRecord &record, int code) const;
    // The first name word of the nearest higher taxon of that rank code; "" when none.
    QString ancestorOfRank(const ArtRecord &record, int rank) const;
    // Adds to `hits` every record matching (text, mode); empty text adds nothing.
    void collectMatches(const QString &text, int mode, bool clear);
    // `hits` becomes the record at `start` and every record linked to it through the
    // two field codes, in both directions, transitively.
    void collectRelated(int start, int firstCode, int secondCode);
    // The plain name's words, at least three; with `stem` the second without its ending.
    QStringList nameWords(int position, bool stem) const;
    // The rank indexes (ArtRecord::rank) the marking commands choose taxa of.
    enum RankIndex : int {
        RankGenus = 7,
        RankFamily = 8
    };
    // The first plain word of every record of that rank, sorted, duplicates kept.
    QStringList taxaOfRank(int rank) const;
    // The doubtful entries of the report kind: record position -> related position
    // (-1 where no record exists).
    QMultiMap<int, int> findSuspiciousEntries(const ArtDbRequest &request) const;
    // The records of `hits` ordered into part-of trees, each record listed once (see
    // collectSubtree); a message and nothing when the group has no top-level record.
    QList<TreeEntry> arrangeAggregates() const;

    // ---- Look-up (lomartdbmodel_lookup.cpp) ----

    // The text the request asks for about the taxon the table name stands for, with the
    // user's choice when several fit. "" when nothing fits, when several fit and none may
    // be chosen, or when the choice is cancelled; with a no-dialog request and several
    // names, the parsed name. `answer`: AnswerNo, AnswerYes (chosen, or several names
    // without dialog) or AnswerCancel. Replaces foundNames and hits.
    QString lookup(QString name, const LookupRequest &request, int &answer);
    // `hits` becomes the records a parsed name stands for: exactly first (when `spec`
    // says so), then by word pattern with rank words completed or inserted. `rest` holds
    // the name's unplaced words and may be rewritten.
    void collectHits(const QString &name, QString &rest, const LookupSpec &spec);
    // Every record matching the probe, in list order.
    QList<int> findAllRecords(const ArtRecord &probe) const;
    // The accepted plain name of an exactly matching record, "" when there is none.
    QString acceptedName(const QString &name, bool restore);
    // Whether the growth layer of the name's taxon is on in the six marks (tree, shrub,
    // herb, moss, lichen, undefined; '0' off). A name without layer tests "undefined".
    bool layerIsMarked(const QString &name, const QString &marks);
    // Whether the name belongs to one of the genera (level 7) or families (other levels)
    // of the list.
    bool isInHigherTaxa(int level, const QString &name, const QStringList &list);

    // ---- Look-up outputs (lomartdbmodel_outputs.cpp) ----

    // The output of `spec` for the record a chosen name stands for; "" when none.
    QString chosenOutput(const QString &name, const LookupSpec &spec);
    // One output of the record at the position: a field, the accepted name, synonyms,
    // synonym or aggregate blocks, a trait row and so on; "" outside the list.
    QString recordOutput(int position, int code, bool fullNames);
    // The species' row of the trait table 'Z', 'R', 'L' or 'D', one entry per column
    // title; with `retry`, the accepted name's row when the name has none.
    TraitValues traitRow(QChar kind, const QString &name, bool retry);
    // One TAB-led column per chosen item of the selection (attributes, higher taxa,
    // local names, distribution, indicator values, red list), then `extra`.
    QString attrValues(const QString &name, const QString &extra,
                       const AttrSelection &selection, bool fullNames);

    // ---- Data ----
    QStringList columnTitles;                  // the nine column titles, file column order
    QStringList rankCodes;                     // "count rankword" entries of "lstaggrsub"
    QStringList foundNames;                    // names listed for the last look-up's hits
    QStringList layerKeys;                     // "undef", "tree", ... by layer code
    QStringList layerNameList;                 // layer names by layer code ("ArtLay")
    QStringList attrNameList;                  // attribute names ("ArtAttr")
    std::array<QStringList, 4> traitHeaders;   // column titles of 'Z', 'R', 'L', 'D'
    std::array<QStringList, 4> traitKeys;      // first field of each row, same order
    QStringList higherTaxaTitles;              // "Genus", "Familia" once a list has hitax

    // ---- Species-list builder ----
    lomArtDbIn builder;   // compiles a species list from a user's table

    const QList<ArtRecord> &speciesList;           // the records in file order (read-only)
    QList<int> hits;                               // positions of the last search or closure
    std::array<QList<QStringList>, 4> traitRows;   // rows of 'Z', 'R', 'L', 'D', key first

private:
    // The steps of recordOutput: a record's name as output, the synonym-group outputs
    // (codes 6, 15, 29), and from the aggregate group in `hits` its name (code 14) or its
    // tree, with the synonyms under each entry or without (codes 8 and 7).
    QString recordName(int at, bool fullNames) const;
    QString synonymGroupOutput(int position, int code, bool fullNames);
    QString aggregateName(bool fullNames) const;
    QString aggregateTree(bool withSynonyms, bool fullNames);
    // The tree's lines after `header`, up to the listing's bounds; throws std::bad_alloc
    // when memory runs out, which aggregateTree tells in the listing.
    QString aggregateTreeLines(const QString &header, bool withSynonyms, bool fullNames);
    // The steps of aggregateTreeLines: the synonyms listed under the record at `position`,
    // its synonym group collected once (into `hits`) for all its records; and the text of
    // an entry with those synonyms, each line begun by '\n'.
    struct TreeSynonyms;
    const QList<int> &treeSynonymsOf(int position, TreeSynonyms &synonyms);
    void treeEntryText(const TreeEntry &entry, const QList<int> &synonyms, bool fullNames, QString &text) const;
    // As the public reader; `told` whether the user was told why the list is not read or
    // is empty: the reader refused the file (no text, too large, no memory for it), or it
    // held lines other than records.
    bool readSpeciesList(const QString &path, bool &told);
    // The steps of readSpeciesList over the file's lines: the column titles and rank codes
    // of the header block ('$' lines; lines before it are skipped, a file without one
    // leaves its last line), answering the first line after it; then the records of the
    // lines from `from` on (a line of one blank is skipped), false when a line is no record
    // of nine fields.
    int readListTitles(const QStringList &lines);
    bool readListRecords(const QStringList &lines, int from);
    // The position of the first record whose taxnr equals the text; -1 when none.
    int findTaxon(const QString &taxnr) const;
    // The record at the position; nullptr outside the list.
    const ArtRecord *recordAt(int position) const;
    // The ','-separated IDs that name a record, each as "ID (plain)  ".
    QString referencedNames(const QString &ids) const;
    // Appends to `hits` every record matching (text, mode) that `present` does not hold yet,
    // and adds it there.
    void appendMatches(const QString &text, int mode, HashSet<int> &present);
    // What the user is told about records that refer to themselves, directly or in a
    // circle, through part-of, synonym or higher-taxon references; "" when none do
    // (lomartdbmodel_cycles.cpp).
    QString circularReferencesReport() const;

    QList<ArtRecord> records;
    SpeciesIndex index;

    // ---- Trait-key index (lomartdbmodel_outputs.cpp) ----

    // The first row of the trait table `k` whose key is `key`; -1 when none.
    int traitRowOf(int k, const QString &key) const;
    // First row of every key of one trait table, kept with a shared copy of the key list
    // it was made from: any change of the public key list detaches it from the copy.
    struct TraitKeyIndex {
        QStringList keys;
        HashMap<QString, int> firstRow;
    };
    mutable std::array<TraitKeyIndex, 4> traitKeyIndex;
};

// Lets the user pick one of the found names (lomartdbmodel_choosers.cpp). `answer` becomes
// AnswerYes with a name, AnswerCancel without one.
QString chooseFoundTaxon(int &answer, const QStringList &names);
