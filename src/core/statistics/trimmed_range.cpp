#include "core/statistics/trimmed_range.hpp"

#include <algorithm>

namespace qv {

void TrimmedExtremes(std::vector<double>& Sample, std::int64_t Target, std::int64_t MaxRemoved, double& Min,
                     double& Max)
{
    Min = 1e300;
    Max = -1e300;
    const std::int64_t m = static_cast<std::int64_t>(Sample.size());
    if (m == 0) return;

    // Passes made: the first after which 2 * passes reaches the smaller limit, and at least one.
    const std::int64_t limit = std::min(Target, MaxRemoved);
    const std::int64_t passes = std::max<std::int64_t>(1, limit <= 0 ? 1 : (limit + 1) / 2);

    std::sort(Sample.begin(), Sample.end());
    // While the remaining run sorted[lo..hi] holds two different values a pass drops both ends.
    // t = the first pass count at which sorted[t] == sorted[m - 1 - t] (all remaining equal).
    std::int64_t lo, hi;
    const std::int64_t half = (m - 1) / 2; // t never exceeds this: then a single value remains at most
    std::int64_t t = 0;
    {
        // sorted[t] rises and sorted[m-1-t] falls with t, so the first equal pair is found by bisection.
        std::int64_t a = 0, b = half;
        while (a < b) {
            const std::int64_t mid = (a + b) / 2;
            if (Sample[mid] == Sample[m - 1 - mid])
                b = mid;
            else
                a = mid + 1;
        }
        t = a;
        if (Sample[t] != Sample[m - 1 - t]) t = half + 1; // never all equal with two or more left
    }
    if (passes <= t) {
        lo = passes;
        hi = m - 1 - passes;
    } else {
        // t passes drop both ends, the rest drop one equal value each.
        lo = passes;
        hi = m - 1 - t;
    }
    if (lo > hi) return;
    Min = Sample[lo];
    Max = Sample[hi];
}

} // namespace qv
