// Separators and file-dialog filters: the smallest of the program's constant sets.
#pragma once

#include <QString>
#include <QStringList>

// Every constant is an inline variable: one copy in the program, built before any
// static object of a file that includes this header is built.
namespace SharedConstants {

// Separators.
inline const QString TabSeparator = QStringLiteral("\t");

// File-dialog filters.
inline const QString FileFilterTables =
    QStringLiteral("LOMARIX-Tabellen (*.tab);;alle Dateien (*.*)");
inline const QString FileFilterTablesBackups =
    QStringLiteral("LOMARIX-Tabellen (*.tab);;Sicherungskopien (*.~ta);;alle Dateien (*.*)");
inline const QString FileFilterText = QStringLiteral("Text-Dateien (*.txt);;alle Dateien (*.*)");
inline const QString FileFilterTextCsv =
    QStringLiteral("Text- und CSV-Dateien (*.txt *.csv);;alle Dateien (*.*)");
inline const QString FileFilterAsciiGrid = QStringLiteral("ESRI ASCII (*.asc);;alle Dateien (*.*)");

}   // namespace SharedConstants
