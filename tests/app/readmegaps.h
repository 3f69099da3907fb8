// What the README's list of gaps is compared with: its own entries, the program's sources and
// the choice dialogs' entries that show "(noch nicht implementiert)" or are disabled.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "textcatalogue.h"

// The entries of the README's list of what the program does not do: the texts in double
// quotes of the section, but for file names (of the help files).
QSet<QString> readmeGaps();

// The text of every source file of the program.
QStringList programSources();

// The dialog texts of the text catalogue in these lines, of the first language, by key.
TextMap catalogueDialogs(const QStringList &catalogueLines);
// The same texts alone.
QStringList catalogueDescriptors(const QStringList &catalogueLines);

// The descriptors the sources write: every run of string literals joined where only a
// concatenation stands between them, that holds a group header.
QStringList sourceDescriptors(const QString &source);

// The dialogs a source fills with insert items that disable entries: an entry written in
// the catalogue as "<insert>text" becomes disabled when the program's item for its marker is
// "<disable>". Every run of literals of the source that holds an item of tags alone with
// "<disable>" is filled into every list of dialog keys the source names ("A,B,C") whose
// texts have exactly as many "<insert>" markers as the run has items.
QStringList insertedDescriptors(const QString &source, const TextMap &dialogTexts);

// The shown texts of a descriptor's entries that do nothing: buttons of a button-and-label
// group without their own function and label (the label shows "(noch nicht implementiert)"),
// and choices shown disabled, ticked or not. Line breaks are blanks.
QStringList descriptorGaps(const QString &descriptor);
