// The floors of the statistics benchmark: plain single-threaded loops doing each job's work on data in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Rows as the table keeps them: per filled cell its column and the number of its text
// in the pool of the part's distinct texts.
struct PooledCell {
    int col;
    std::uint32_t id;
};
struct PooledRows {
    std::vector<std::string> pool;   // by number; texts no cell holds are empty
    std::vector<std::vector<PooledCell>> rows;
};
// A cover scale: its codes, lowest class first, and their class means in percent.
struct CoverScale {
    std::vector<std::string> codes;
    std::vector<double> means;
};

// Each floor returns a count of what it wrote (values or texts), so that the caller can check
// the work was done and the compiler cannot drop it. Covers are read as the program reads
// them: each distinct text of the pool once, then every cell by its pool number.

// Mean, median, standard deviation, minimum, maximum and count of each row, as one text line per
// row. The numbers are read as the program reads them: each distinct text of the pool once, when a
// cell first holds it. The median is selected from the two middle values, not sorted.
long long floorRowSummaries(const PooledRows &rows);
// The same six statistics of each column over the rows, written as six rows of texts.
long long floorColumnStatistics(const PooledRows &rows, int columns);
// The cover transformation: the new text of each distinct code once (the square root of its
// class mean as a number, or the class mean in percent), then every filled cell's number
// rewritten in place to its new text's number, each row's former cells first copied into
// `former` (what undo keeps), as the command rewrites the rows.
long long floorCoverRecode(PooledRows &rows, const CoverScale &scale, bool squareRoot,
                           std::vector<std::vector<PooledCell>> &former);
// Shannon's index of each relevé from the class numbers, written as texts.
long long floorShannon(const PooledRows &rows, const CoverScale &scale, int columns);
// The number of entries and the cover total (class means) of each relevé, written as texts.
long long floorOccurrence(const PooledRows &rows, const CoverScale &scale, int columns);
// Per species row the mean of every value row over the relevés where the species is present
// (class mean above 1e-10), the value rows' numbers read once per distinct text into a row of
// `columns` (NaN where empty); one text per species, the value rows' names each followed by the
// mean, as the species rows' result cells hold them.
long long floorSpeciesScores(const PooledRows &rows, const CoverScale &scale, const PooledRows &values, int columns,
                             const std::vector<std::string> &names);
// The linear regression of the value row `response` on the rows `explanatory` with an intercept,
// over the relevés where all of them hold a number: the numbers read once per distinct text,
// the design's columns divided by their largest value and their length and reduced to a
// triangle by Householder reflections (a column the kept ones explain left out), the
// coefficients by back substitution, their standard errors from the triangle's inverse, the
// fitted values, residuals and the shares, and Student's and the F test's p-values; the report's
// figures written as texts.
long long floorRegression(const PooledRows &values, int columns, int response, const std::vector<int> &explanatory);
// Fisher's discriminant analysis of the value rows `variables` grouped by the texts of the row
// `groups` (each distinct text a group), over the relevés where every row holds a number: the
// numbers read once per distinct text, each row centred and divided by its spread, the library's
// basis, each axis turned back into the rows' units, and the scores on the first `axes` axes
// written as texts.
long long floorDiscriminant(const PooledRows &values, const PooledRows &groups, int columns,
                            const std::vector<int> &variables, int axes);
