// The beta diversity's pairs counted by a plain loop over the species rows' lists of relevés.
#include "betafloor.h"

#include <algorithm>
#include <cstddef>

// Sums three differences over all pairs of relevés by counting shared species. For each relevé it
// walks the lists of its species from the first later relevé on, so a pair comes up in one turn
// only; pairs that share nothing are added in bulk. Each list must be ascending, without
// duplicates and below `columns`.
BetaPairSums betaPairSums(const std::vector<std::vector<int>> &rows, int columns)
{
    std::vector<std::vector<int>> rowsOf(static_cast<size_t>(columns));   // per relevé: its species rows
    std::vector<int> filled(static_cast<size_t>(columns), 0);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c : rows[r]) {
            rowsOf[size_t(c)].push_back(int(r));
            ++filled[size_t(c)];
        }
    BetaPairSums sums;
    std::vector<int> shared(static_cast<size_t>(columns), 0);
    std::vector<int> touched;
    long long laterFilled = 0;
    for (int f : filled)
        laterFilled += f;
    for (int p = 0; p < columns; ++p) {
        laterFilled -= filled[size_t(p)];
        touched.clear();
        for (int r : rowsOf[size_t(p)]) {
            const std::vector<int> &list = rows[size_t(r)];
            for (auto it = std::upper_bound(list.begin(), list.end(), p); it != list.end(); ++it)
                if (shared[size_t(*it)]++ == 0)
                    touched.push_back(*it);
        }
        const double a = filled[size_t(p)];
        long long touchedFilled = 0;
        for (int q : touched) {
            // With a = 5, b = 4 and s = 3, d is 3 and u is 6, so share grows by 3/6 and sorensen
            // by 3/9.
            const double s = shared[size_t(q)];
            const double b = filled[size_t(q)];
            const double d = a + b - 2 * s;
            const double u = a + b - s;
            sums.different += d;
            sums.share += d / u;
            sums.sorensen += d / (u + s);
            ++sums.pairs;
            touchedFilled += filled[size_t(q)];
            // Back to zero for the next relevé, touching just the used entries.
            shared[size_t(q)] = 0;
        }
        const long long disjoint = (columns - p - 1) - (long long)touched.size();
        // These pairs differ in all a + b species; the bracketed difference is the sum of their b.
        sums.different += a * double(disjoint) + double(laterFilled - touchedFilled);
        sums.share += double(disjoint);
        sums.sorensen += double(disjoint);
        sums.pairs += disjoint;
    }
    return sums;
}
