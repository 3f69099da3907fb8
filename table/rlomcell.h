// The address of one table cell: area, row and column.
#pragma once

// The four cell areas. Areas 2 and 4 share the columns, one per relevé.
enum CellArea : int {
    KopfHeadArea = 1,   // header-row heads
    KopfDataArea = 2,   // header data
    ArtHeadArea = 3,    // species-row heads
    ArtDataArea = 4,    // species data
};

// -1 in every field means unset.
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

// Whether the number is one of the four areas.
inline bool isCellArea(int area)
{
    return area >= KopfHeadArea && area <= ArtDataArea;
}

// Areas 1 and 2 address the header rows, any other area the species rows.
inline bool isKopfArea(int area)
{
    return area == KopfHeadArea || area == KopfDataArea;
}

// Areas 3 and 4 address the species rows.
inline bool isArtArea(int area)
{
    return area == ArtHeadArea || area == ArtDataArea;
}

// Areas 1 and 3 hold the head cells (row type, label, result), 2 and 4 the data cells.
inline bool isHeadArea(int area)
{
    return area == KopfHeadArea || area == ArtHeadArea;
}
inline bool isDataArea(int area)
{
    return area == KopfDataArea || area == ArtDataArea;
}
