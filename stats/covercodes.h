// Cover-code kinds and the conversions between a cover code, its percentage and its class number.
#pragma once

#include <QString>
#include <QStringView>

// The kinds in which cover entries are written (a plain int, as kept in the settings).
struct CoverCodeKind {
    static constexpr int BrBl = 0;      // "r", "+", "1" … "5"
    static constexpr int BrBlExt = 1;   // "r", "+", "1", "2m", "2a", "2b", "3", "4", "5"
    static constexpr int Percent = 2;   // a number, the cover in percent
    static constexpr int Log1234 = 3;   // "1" … "4"
    static constexpr int Num = 4;       // a plain number
    static constexpr int Text = 5;      // any text; a non-empty entry means present
};

// The code of the class holding the percentage; empty when it is not above 1e-10 or below
// the first class. Non-coded kinds give the number as text.
QString percentToCoverCode(double percent, int kind);

// The class mean of the code (any letter case), or the number for non-coded kinds. A cell
// without a cover (holdsCover) gives 0; "NA" gives 0.01 when allowed. An invalid code gives
// 0 and clears ok.
double coverCodeToPercent(const QString &code, int kind, bool naAllowed, bool *ok = nullptr);

// The class number (1-based) of the code, or the square root of the number for
// non-coded kinds; a cell without a cover and "NA" as in coverCodeToPercent.
double coverCodeToOrdinal(const QString &code, int kind, bool naAllowed, bool *ok = nullptr);

// holdsCover for a cell that its first character does not settle.
bool holdsCoverByNumber(QStringView cell);

// True when a species cell holds a cover entry, valid or not. Absent are the empty cell,
// blanks only, and a number equal to 0 ("0", "0.0", " 0 ", "-0", "0e2"): tables written by
// R or a spreadsheet mark a species missing from a relevé with 0. Every question whether a
// species occurs in a relevé asks this.
inline bool holdsCover(QStringView cell)
{
    // Codes and numbers other than 0 begin with a letter or a digit from 1: settled at once.
    if (cell.isEmpty())
        return false;
    const char16_t first = cell.front().unicode();
    if (first != u' ' && first != u'0' && first != u'+' && first != u'-' && first != u'.')
        return true;
    return holdsCoverByNumber(cell);
}
