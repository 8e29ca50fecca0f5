/*
 * Sums, bounds, orders and exchanges values through the caller's references and pointers, keeping
 * no state between calls.
 */
#include "core/text/numbers.hpp"

#include "core/base/empty_value.hpp"

#include <cstring>
#include <vector>

namespace qv {

double AddSkippingEmpty(double& accumulator, double value)
{
    if (IsEmptyValue(value)) return accumulator;
    // An accumulator started as the empty value stays empty until a real value arrives: adding
    // 1e10, 3, 1e10 and 4 gives 7.
    if (IsEmptyValue(accumulator))
        accumulator = value;
    else
        accumulator += value;
    return accumulator;
}

int ClampInt(int lo, int hi, int v)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

// A NaN fails both comparisons and is returned unchanged.
double ClampDouble(double lo, double hi, double v)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

void OrderDoubles(double& a, double& b)
{
    if (a > b) {
        double t = a;
        a = b;
        b = t;
    }
}

void SwapMem(void* a, void* b, std::uint16_t count)
{
    if (count == 0 || a == b) return;
    std::vector<unsigned char> temp(count);
    std::memcpy(temp.data(), a, count);
    std::memmove(a, b, count);
    std::memmove(b, temp.data(), count);
}

} // namespace qv
