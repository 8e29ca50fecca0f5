// Periods drawn from a spectrum in proportion to its power.
#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/random/random.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

// Appends to Periods without clearing it. Every early return comes before the first Add, so
// refused input leaves Periods as it was.
void TOrvuDoubleAndDoubleList::SamplePeriods(int N, TOrvuDoubleList& Periods) const
{
    constexpr int Draws = 100000;
    const int n = Count();
    if (n < 2 || N <= 0) return;
    std::vector<double> cumulative(n);
    double total = 0;
    for (int i = 0; i < n; ++i) {
        const TDoubleAndDouble& p = GetItem(i);
        if (IsEmptyValue(p.X) || p.X <= 0 || (i > 0 && p.X <= GetItem(i - 1).X)) return;
        if (!IsEmptyValue(p.Y) && p.Y > 0) total += p.Y;
        cumulative[i] = total;
    }
    if (total <= 0) return;
    std::vector<int> counts(n, 0);
    for (int d = 0; d < Draws; ++d) {
        const double r = Random() * total;
        // Finds the first running total above r, so a pair without power has a zero-width slot and
        // is not hit; the cap keeps the index in range.
        const auto it = std::upper_bound(cumulative.begin(), cumulative.end(), r);
        ++counts[std::min<std::ptrdiff_t>(it - cumulative.begin(), n - 1)];
    }
    for (int i = 0; i < n; ++i) {
        // Each share is rounded on its own, so the number of periods added can differ slightly
        // from N.
        const int share = static_cast<int>(std::lround(static_cast<double>(counts[i]) * N / Draws));
        if (share <= 0) continue;
        const double from = i + 1 < n ? GetItem(i).X : GetItem(i - 1).X;
        const double to = i + 1 < n ? GetItem(i + 1).X : GetItem(i).X;
        // Points sit at the middles of equal parts: 10 to 20 with share 2 gives 12.5 and 17.5.
        for (int j = 0; j < share; ++j)
            Periods.Add(from + (to - from) * (j + 0.5) / share);
    }
}

} // namespace qv
