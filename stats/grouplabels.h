// Columns of groups of relevés looked up once for many labels, and copying a group's columns.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "lomdataframe.h"
#include "lommatrix.h"

// The texts of the column from the first row down, joined by TAB.
QString columnLabel(const lomDataframe &table, int column);
// Per label, the columns (ascending) whose label equals it: exactly, or in upper case with
// ignoreCase. The table's labels are formed once, however many labels are asked for.
QList<QList<int>> columnsOfLabels(const lomDataframe &table, const QStringList &labels,
                                  bool ignoreCase);
// The target becomes the source's values at the columns, row by row with tags and names.
void copyColumns(const lomMatrix &source, const QList<int> &columns, lomMatrix &target);
