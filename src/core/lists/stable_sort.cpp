/*
 * Sorts the vector in place with std::stable_sort, using one comparator per direction, both
 * ranking NaN last.
 */
#include "core/lists/stable_sort.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

void StableSortDoubles(std::vector<double>& Values, bool Ascending)
{
    if (Ascending)
        std::stable_sort(Values.begin(), Values.end(), [](double a, double b) {
            // Two NaNs compare as equivalent, which keeps the strict weak ordering
            // std::stable_sort requires.
            if (std::isnan(a)) return false;
            return std::isnan(b) || a < b;
        });
    else
        std::stable_sort(Values.begin(), Values.end(), [](double a, double b) {
            if (std::isnan(a)) return false;
            return std::isnan(b) || a > b;
        });
}

} // namespace qv
