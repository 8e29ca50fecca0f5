/*
 * Scans the entries once, gathering each unbroken run of non-empty values into one rectangle that
 * is clipped to the strip, so a run costs a single fill however many entries it holds.
 */
#include "core/drawing/zone_band.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/lists/double_list.hpp"

#include <algorithm>

namespace qv {

void DrawZoneBand(platform::Canvas& Canvas, const TRect& Strip, const TOrvuDoubleList& Moments,
                  const TOrvuDoubleList& Values, double T1, double T2, platform::TColor Colour)
{
    const int n = Values.Count();
    if (T1 == T2 || Moments.Count() != n) return;
    const int left = std::min(Strip.Left, Strip.Right), right = std::max(Strip.Left, Strip.Right);
    const int top = std::min(Strip.Top, Strip.Bottom), bottom = std::max(Strip.Top, Strip.Bottom);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = Colour;
    auto xOf = [&](int i) { return ValueToPixel(Strip.Left, Strip.Right, T1, T2, Moments.GetItem(i)); };
    int i = 0;
    while (i < n) {
        if (IsEmptyValue(Values.GetItem(i))) {
            ++i;
            continue;
        }
        const int first = i;
        while (i < n && !IsEmptyValue(Values.GetItem(i)))
            ++i;
        // A run of entries first .. i - 1: from the first one's moment to the moment after the last.
        const int x1 = xOf(first);
        // With values 5, 7, empty at moments 10, 20, 30 the run is painted from 10 to 30.
        const int x2 = i < n ? xOf(i) : xOf(i - 1) + 1;
        // Later moments may map further left, so the ends are ordered before clipping; a run
        // outside the strip gives a >= b.
        const int a = std::max(std::min(x1, x2), left), b = std::min(std::max(x1, x2), right);
        if (a < b) Canvas.FillRect(a, top, b, bottom);
    }
}

} // namespace qv
