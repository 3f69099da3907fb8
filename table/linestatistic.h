// The kinds of statistics of one line of the table (a row or a column).
#pragma once

// The statistics of one line that the sort keys and the row and column heads show:
// LomBuf::calcGroupStatistic and its row and column passes take the species-row and
// column kinds, getKopfRowTotal the header-row kinds. "Cover" is read in the table's
// cover scale, "percent" as cover percentages.
enum LineStatistic : int {
    RowPresenceCount = 0,      // species row: the columns where the species is present
    RowFrequency = 1,          // species row: that count over the row's columns
    ColumnPresenceCount = 2,   // column: the species present
    KopfRowSum = 3,            // header row: the sum of its numbers
    KopfRowCount = 4,          // header row: its filled cells
    RowCoverSum = 5,
    RowMeanCover = 6,
    ColumnCoverSum = 7,
    ColumnMeanCover = 8,
    RowPercentSum = 9,
    RowMeanPercent = 10,
    ColumnPercentSum = 11,
    ColumnMeanPercent = 12,
};
