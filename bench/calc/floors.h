// The floors of the statistics benchmark: plain single-threaded loops doing each job's work on data in memory.
#pragma once

#include <string>
#include <vector>

// Header rows as texts, one std::string per cell.
using TextRows = std::vector<std::vector<std::string>>;
// Species rows: per filled cell its column and the index of its code in the cover scale.
struct CodeCell {
    int col;
    int code;
};
using CodeRows = std::vector<std::vector<CodeCell>>;

// Each floor returns a count of what it wrote (values or texts), so that the caller can check
// the work was done and the compiler cannot drop it.

// Mean, median, standard deviation, minimum, maximum and count of each row, read from its texts,
// as one text line per row.
long long floorRowSummaries(const TextRows &rows);
// The same six statistics of each column over the rows, written as six rows of texts.
long long floorColumnStatistics(const TextRows &rows, int columns);
// Every filled cell's new text: the square root of its class mean as a number, or (recode) the
// class mean in percent; cells stay in their rows.
long long floorCoverTexts(const CodeRows &rows, const std::vector<double> &means, bool squareRoot);
// Shannon's index of each relevé from the class numbers, written as texts.
long long floorShannon(const CodeRows &rows, int columns);
// The number of entries and the cover total (class means) of each relevé, written as texts.
long long floorOccurrence(const CodeRows &rows, const std::vector<double> &means, int columns);
// Per species row the mean of every value row over the relevés where the species is present
// (class mean above 1e-10), the value rows read from their texts; one text per species, the
// value rows' names each followed by the mean, as the species rows' result cells hold them.
long long floorSpeciesScores(const CodeRows &rows, const std::vector<double> &means, const TextRows &values,
                             const std::vector<std::string> &names);
