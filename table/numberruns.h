// Numbers made ready for a row of a table part before they are written into it.
#pragma once

#include <vector>

// Numbers for consecutive cells of one row, made ready apart from any table (on any thread)
// and handed to it whole by CellRows::appendNumbers: value i goes to the row's column
// first + i, a value below `least` leaves its cell empty.
class NumberRun {
public:
    NumberRun() = default;
    NumberRun(std::vector<double> values, double least);
    int size() const { return int(numbers.size()); }
    // The numbers kept, the empty cells not counted.
    int filled() const { return filledCount; }

private:
    friend class CellRows;
    std::vector<double> numbers;   // empty cells as CellRows::runGap
    int filledCount = 0;
};
