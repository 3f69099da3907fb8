// The address of one table cell: area, row and column.
#pragma once

// Areas: 1 header-row heads, 2 header data, 3 species-row heads, 4 species data.
// Areas 2 and 4 share the columns, one per relevé; -1 in every field means unset.
struct RlomCell {
    int area = -1;
    int row = -1;
    int col = -1;

    friend bool operator==(const RlomCell &a, const RlomCell &b)
    {
        return a.area == b.area && a.row == b.row && a.col == b.col;
    }
    friend bool operator!=(const RlomCell &a, const RlomCell &b) { return !(a == b); }
};

// Areas 1 and 2 address the header rows, any other area the species rows.
inline bool isKopfArea(int area)
{
    return area == 1 || area == 2;
}

// Areas 1 and 3 hold the head cells (row type, label, result), 2 and 4 the data cells.
inline bool isHeadArea(int area)
{
    return area == 1 || area == 3;
}
inline bool isDataArea(int area)
{
    return area == 2 || area == 4;
}
