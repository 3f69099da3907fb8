// Numbers made ready for a row of a table part before they are written into it.
#pragma once

#include <vector>

#include "bigblock.h"

// Numbers for consecutive cells of one row, made ready apart from any table (on any thread)
// and handed to it whole by CellRows::appendNumbers: value i goes to the row's column
// first + i, a value below `least` leaves its cell empty.
class NumberRun {
public:
    NumberRun() = default;
    NumberRun(BigArray<double> values, double least);
    // As above from a vector of the heap, whose values are copied into a block of their own.
    NumberRun(const std::vector<double> &values, double least);
    int size() const { return int(numbers.size()); }
    // The numbers kept, the empty cells not counted.
    int filled() const { return filledCount; }

private:
    friend class CellRows;
    BigArray<double> numbers;   // empty cells as CellRows::runGap
    int filledCount = 0;
};
