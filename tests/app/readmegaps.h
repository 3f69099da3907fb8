// What the README's list of gaps is compared with: its own entries, the program's sources and
// the choice dialogs' entries that show "(noch nicht implementiert)" or are disabled.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The entries of the README's list of what the program does not do: the texts in double
// quotes of the section, but for file names (of the help files).
QSet<QString> readmeGaps();

// The text of every source file of the program.
QStringList programSources();

// The dialog texts of the text catalogue in these lines, of the first language.
QStringList catalogueDescriptors(const QStringList &catalogueLines);

// The descriptors the sources write: every run of string literals joined where only a
// concatenation stands between them, that holds a group header.
QStringList sourceDescriptors(const QString &source);

// The shown texts of a descriptor's entries that do nothing: buttons of a button-and-label
// group without their own function and label (the label shows "(noch nicht implementiert)"),
// and choices shown disabled and unticked. Line breaks are blanks.
QStringList descriptorGaps(const QString &descriptor);
