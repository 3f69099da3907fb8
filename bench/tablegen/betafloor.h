// The floor of the beta diversity: its counting of shared species as a plain loop on one thread.
#pragma once

#include <vector>

// The sums over the pairs of relevés: species differing, and that number over the species
// of either relevé (1 - Jaccard) and over those plus the shared ones (1 - Soerensen).
struct BetaPairSums {
    double different = 0;
    double share = 0;
    double sorensen = 0;
    long long pairs = 0;
};

// The sums over every pair of the `columns` relevés, from each species row's relevés (its
// filled columns, ascending): each relevé's species counted against the later relevés
// through the rows' lists, as the program counts them.
BetaPairSums betaPairSums(const std::vector<std::vector<int>> &rows, int columns);
