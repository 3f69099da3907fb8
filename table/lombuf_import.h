// Line imports fed one line at a time, so that a large file is never held twice in memory.
#pragma once

#include "hashtables.h"
#include "lombuf.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

struct FileRequest;

// The catalogue keys of the column-choice dialog of one-entry-per-line files.
inline const QString ImportColumnsDialogKeys = QStringLiteral(
    "DateiInEinzelnTit,DateiInEinzelnKopf,DateiInEinzelnArten,DateiInEinzelnAuswahl,"
    "DateiInEinzelnTreat,DateiInEinzelnZus,DateiInEinzelnDeck,DateiInEinzelnLabel");
// Its lists, each offering the file's headings: key, species name, name addition, value.
constexpr int ImportColumnLists = 4;

// Transposed lines: collects column j of every line (an empty text where a line is
// shorter) and hands each column, in order, to LomBuf::importLines.
class TransposedLines {
public:
    // `expectedLines`: the number of lines to come, so that each column is allocated once.
    explicit TransposedLines(qsizetype expectedLines = 0) : expected(expectedLines) {}
    // Takes the line's cells (moved out of the list).
    void addLine(QStringList &cells);
    // Imports the collected columns into the document and forgets them.
    void finish(LomBuf &buf, FileRequest *req);

private:
    // Lines are moved into the columns in blocks, which keeps the copying cache-friendly.
    static constexpr qsizetype BlockLines = 32;
    void flush();

    QList<QStringList> columns;
    QList<QStringList> pending;   // lines not yet moved into the columns
    qsizetype lines = 0;          // lines moved into the columns
    qsizetype expected = 0;
};

// The table of a one-entry-per-line file, built from the heading line and the entry lines
// as they come: relevé keys and species names are found through hashes.
class WideTableBuilder {
public:
    // The column choice as LomBuf::chooseImportColumns answers it.
    explicit WideTableBuilder(const QString &choice);
    // The first line added is the heading line, every further one an entry.
    void addLine(const QStringList &cells);
    // Replaces the document's rows by the table; answers the number of relevé columns.
    int finish(LomBuf &buf);

private:
    struct Cell {
        int releve;
        int species;
        int value;   // in valueTexts
    };
    // The cells whose relevé and species came once before (the second of each pair only),
    // as flags in file order.
    std::vector<bool> secondEntries() const;

    QStringList choice;
    bool headingSeen = false;
    QStringList keyNames;
    HashMap<QStringList, int> releveIndex;   // by the key cells of a relevé
    QList<QStringList> releveParts;          // the key cells of each relevé, one per key column
    HashMap<QString, int> speciesIndex;
    QStringList speciesNames;   // in order of first appearance
    // The distinct values, each kept once: a file of a million entries names a few dozen
    // cover codes.
    HashMap<QString, int> valueIndex;
    QStringList valueTexts;
    std::vector<Cell, LargePageAllocator<Cell>> cells;   // every entry in file order
};
