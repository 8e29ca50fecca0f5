#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "eventcalc/kinds/body_moments.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The path of the coordinate Code of body A (A = B), or of the angle from B to A, over the grid
// bars: Visit(Low, High) hears every bar with the value, first as the point Low = High in [0, 360),
// then, after a bar with the value, the short way from the previous value, Low..High in
// [-180, 540). A true answer of Visit ends the walk; the walk's answer is whether one did.
template <class Visit> bool WalkPath(const TFindDynamic& Series, int A, int B, int Code, Visit visit)
{
    if (Code != 0 && Code != 2) return false;
    if (A < 0 || A >= ChartSlotCount || B < 0 || B >= ChartSlotCount) return false;
    const auto code = static_cast<std::uint8_t>(Code);
    auto value = [&](int b) {
        const TBarPositions& bar = Series.Bar(b);
        const double a = TransitCoordinateValue(bar, code, A, bar.T);
        if (IsEmptyValue(a) || B == A) return IsEmptyValue(a) ? EmptyValue : AngleMod(360, a);
        const double other = TransitCoordinateValue(bar, code, B, bar.T);
        return IsEmptyValue(other) ? EmptyValue : AngleMod(360, a - other);
    };
    double previous = EmptyValue;
    for (int b = 1; b <= Series.TableBars(); ++b) {
        const double x = value(b);
        if (IsEmptyValue(x)) {
            previous = EmptyValue;
            continue;
        }
        if (visit(x, x)) return true;
        if (!IsEmptyValue(previous)) {
            const double end = previous + SignedAngleDifference(previous, x);
            if (visit(std::min(previous, end), std::max(previous, end))) return true;
        }
        previous = x;
    }
    return false;
}

} // namespace

bool TFindDynamic::ArcReached(int A, int B, int Code, double Arc1, double Arc2) const
{
    const double start = AngleMod(360, Arc1);
    const double width = AngleMod(360, Arc2 - Arc1);
    return WalkPath(*this, A, B, Code, [&](double Low, double High) {
        for (double s : {start - 360.0, start, start + 360.0})
            if (Low <= s + width && High >= s) return true;
        return false;
    });
}

std::vector<bool> TFindDynamic::SlicesReached(int A, int B, int Code, int N) const
{
    if (N < 1) return {};
    std::vector<bool> reached(static_cast<std::size_t>(N), false);
    const double width = 360.0 / N;
    int left = N;
    WalkPath(*this, A, B, Code, [&](double Low, double High) {
        // The slices j whose closed range j w .. (j + 1) w meets Low..High.
        const long first = static_cast<long>(std::ceil(Low / width)) - 1;
        const long last = static_cast<long>(std::floor(High / width));
        for (long j = first; j <= last; ++j) {
            if (j * width > High || (j + 1) * width < Low) continue;
            const auto i = static_cast<std::size_t>(((j % N) + N) % N);
            if (!reached[i]) {
                reached[i] = true;
                --left;
            }
        }
        return left == 0;
    });
    return reached;
}

} // namespace qv
