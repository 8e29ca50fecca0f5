/*
 * Draws vertical lines at the ticked features of a repeating wave, deriving from the view which
 * periods can show.
 */
#include "models/marketstat/ui/easycycle/cycle_marks.hpp"

#include "core/geometry/pixel_mapping.hpp"
#include "models/marketstat/easycycle/easy_cycle_model.hpp"
#include "platform/canvas/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

void DrawFeatureMarks(platform::Canvas& Canvas, int Left, int Right, int Top, int Bottom, double L, double R,
                      double A, double D, const std::array<bool, 4>& Ticked)
{
    static constexpr platform::TColor colours[] = {
        platform::RGBColor(255, 0, 0), platform::RGBColor(0, 0, 255), platform::RGBColor(0, 255, 0),
        platform::RGBColor(0, 128, 128)};
    static constexpr platform::PenStyle styles[] = {platform::PenStyle::Solid, platform::PenStyle::Solid,
                                                    platform::PenStyle::DashDot, platform::PenStyle::DashDot};
    // A zero period would divide by zero below; the negated test also rejects NaN limits.
    if (D == 0 || !(R > L)) return;
    for (int f = 0; f < 4; ++f) {
        if (!Ticked[static_cast<std::size_t>(f)]) continue;
        Canvas.pen.Color = colours[f];
        Canvas.pen.Style = styles[f];
        const double offset = FeatureOffset(f) * D;
        // Only the periods whose feature falls in the view: the same lines as walking k over -2000..2000.
        double k0 = std::ceil((L - A - offset) / D), k1 = std::floor((R - A - offset) / D);
        // A negative period reverses the two bounds.
        if (k0 > k1) std::swap(k0, k1);
        // One period more on each side makes up for rounding; the test on p drops those outside
        // the view.
        for (double k = std::max(k0 - 1, -2000.0); k <= std::min(k1 + 1, 2000.0); ++k) {
            const double p = A + k * D + offset;
            if (p < L || p > R) continue;
            const int x = ValueToPixel(Left, Right, L, R, p);
            Canvas.MoveTo(x, Bottom);
            Canvas.LineTo(x, Top);
        }
    }
    Canvas.pen.Style = platform::PenStyle::Solid;
}

} // namespace qv
