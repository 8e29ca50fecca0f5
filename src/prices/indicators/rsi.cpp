#include "prices/indicators/rsi.hpp"

#include "core/base/empty_value.hpp"
#include "core/base/running_sum.hpp"

namespace qv {

void RsiOfCloses(const std::vector<double>& Closes, int N, std::vector<double>& Out)
{
    constexpr double E = EmptyValue;
    const int n = static_cast<int>(Closes.size()) - 1;
    Out.assign(Closes.size(), E);
    if (n < 1 || N <= 0) return; // no window: nothing counts
    auto has = [](double v) { return v != E; };
    // The difference of bar j (2..n), or empty.
    auto diff = [&](int j) {
        const double c = Closes[static_cast<std::size_t>(j)], p = Closes[static_cast<std::size_t>(j - 1)];
        return has(c) && has(p) ? c - p : E;
    };
    // The window j = i - N + 1 .. i: its counts decide exactly whether U and D are 0, the sums carry
    // the amounts.
    RunningSum up, down;
    int counted = 0, rises = 0, falls = 0;
    auto enter = [&](double d, int sign) {
        if (!has(d)) return;
        counted += sign;
        if (d > 0) {
            rises += sign;
            up.Add(sign * d);
            if (rises == 0) up.Reset();
        } else if (d < 0) {
            falls += sign;
            down.Add(-sign * d);
            if (falls == 0) down.Reset();
        }
    };
    for (int i = 1; i <= n; ++i) {
        if (i >= 2) enter(diff(i), 1);
        const long long leaving = static_cast<long long>(i) - N;
        if (leaving >= 2) enter(diff(static_cast<int>(leaving)), -1);
        if (!has(Closes[static_cast<std::size_t>(i)])) continue;
        if (counted > N / 2 && falls > 0) {
            const double D = down.Value();
            Out[static_cast<std::size_t>(i)] = 100.0 - 100.0 / (up.Value() / D + 1.0);
        }
    }
}

} // namespace qv
