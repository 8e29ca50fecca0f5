/*
 * Draws number scales: DrawPriceScale along the left or right side of Rect, DrawValueScale along
 * the top or bottom. Both look for a multiplier F that makes 1 / F a suitable step, let TickRange
 * turn the value range into whole indices and refine F when there are too few, and then place a
 * tick at i / F for each index whose value lies in [VMin, VMax). The axis line is drawn before the
 * search, so a range without a usable step still shows a bare line, except that DrawPriceScale
 * draws nothing for an empty range. DrawValueScale can also report its tick positions and add
 * finer ticks.
 */
#include "core/drawing/price_scale.hpp"

#include "core/drawing/drawing_helpers.hpp"
#include "core/drawing/scale_numbers.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/pixel_mapping.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace qv {

using drawing_detail::TransparentTextOut;
using drawing_detail::TruncInt;

namespace {

constexpr std::size_t kLabelLength = 20;
// More ticks than this can only come from a range that the step search could not tame; such a
// scale draws no ticks instead of looping for ever.
constexpr std::int64_t kMaxTicks = 100000;

std::int64_t Trunc64(double x)
{
    // Handled apart because converting a value that is no number, or one beyond the 64-bit range,
    // is undefined; large values stop at 9.0e18 on either side.
    if (std::isnan(x)) return 0;
    if (x >= 9.0e18) return static_cast<std::int64_t>(9.0e18);
    if (x <= -9.0e18) return static_cast<std::int64_t>(-9.0e18);
    return static_cast<std::int64_t>(std::trunc(x));
}

std::string Label(std::string number, std::string_view suffix)
{
    number += suffix;
    // The cut counts number and suffix together, so an overlong label loses the end of its suffix
    // first.
    if (number.size() > kLabelLength) number.resize(kLabelLength);
    return number;
}

// One attempt of the step search; false when it ran out of passes.
bool StepAttempt(double D, double factor, double windowLow, double& F, bool& tooLarge)
{
    // D x F is the number of steps in the range. For D = 37, factor 10 settles at 3.7 steps, never
    // above a window of 5, and runs out of passes; factor 5 gives F = 0.2 and 7.4 steps, which
    // means a tick every 5 units.
    F = 1;
    int n = 0;
    do {
        if (D * F > factor) F = F / factor;
        if (D * F <= 1) F = F * factor;
        ++n;
    } while (!((D * F > windowLow && D * F <= 20) || n == 500 || F > 1e300));
    tooLarge = F >= 1e300;
    return n != 500;
}

// lo and hi of the tick indices; a span of 0, 1 or 2 steps gets a finer step.
void TickRange(double VMin, double VMax, double& F, std::int64_t& lo, std::int64_t& hi)
{
    // Truncation goes towards zero, so an index can fall just outside the range: VMin = 103 with F
    // = 0.2 gives 20, the value 100. The drawing loops drop such values. For 100 to 112 with F =
    // 0.1 the indices 10 and 11 span one step, so F becomes 0.2 and 20 to 22 give ticks at 100,
    // 105 and 110.
    lo = Trunc64(VMin * F);
    hi = Trunc64(VMax * F);
    if (hi - lo == 0)
        F *= 5;
    else if (hi - lo == 1 || hi - lo == 2)
        F *= 2;
    else
        return;
    lo = Trunc64(VMin * F);
    hi = Trunc64(VMax * F);
}

} // namespace

void DrawPriceScale(platform::Canvas& Canvas, const TRect& Rect, int Side, double VMin, double VMax,
                    std::string_view Suffix)
{
    std::string suffix(Suffix);
    // Large values are shortened only when the caller brings no suffix: VMax = 2500000 becomes 2.5
    // with " M". Both ends are divided alike, so the ticks keep their places on the axis.
    if (suffix.empty()) {
        if (VMax > 500000000.0) {
            VMin /= 1e9;
            VMax /= 1e9;
            suffix = " B";
        } else if (VMax > 500000.0) {
            VMin /= 1e6;
            VMax /= 1e6;
            suffix = " M";
        } else if (VMax > 50000.0) {
            VMin /= 1e3;
            VMax /= 1e3;
            suffix = " K";
        }
    }
    int h = (Rect.Bottom - Rect.Top) / 15;
    const double D = VMax - VMin;
    if (D == 0) return;

    if (Side == 0) {
        Canvas.MoveTo(Rect.Left + 1, Rect.Bottom);
        Canvas.LineTo(Rect.Left + 1, Rect.Top);
    } else if (Side == 1) {
        Canvas.MoveTo(Rect.Right - 1, Rect.Bottom);
        Canvas.LineTo(Rect.Right - 1, Rect.Top);
    } else {
        return;
    }

    struct Attempt
    {
        double factor, windowLow;
    };
    // Tried in this order, so a scale with more steps wins. D = 15 fails the first two pairs and
    // gets 3 steps of 5 units from the third.
    static constexpr Attempt attempts[] = {{10, 5}, {5, 5}, {5, 2}, {2, 1}};
    double F = 1;
    bool found = false, tooLarge = false;
    if (D == 10) {
        F = 1;
        found = true;
    } else {
        for (const Attempt& a : attempts) {
            if (StepAttempt(D, a.factor, a.windowLow, F, tooLarge)) {
                found = true;
                break;
            }
        }
    }
    // A range with VMax below VMin ends here: D x F never exceeds 1, so F is multiplied until it
    // passes the limit.
    if (!found || tooLarge) return;

    std::int64_t lo = 0, hi = 0;
    TickRange(VMin, VMax, F, lo, hi);
    if (hi - lo > kMaxTicks) return;

    const int width = Rect.Right - Rect.Left;
    // A narrow Rect shrinks the text: h = 20 asks for a width of 75, so with a width of 60 h
    // becomes 60 x 4 / 3 / 5 = 16.
    if (width < TruncInt(h * 0.75 * 5)) h = TruncInt(width * 4.0 / 3.0 / 5.0);
    Canvas.font.SetHeight(h);
    // These two limits change the font alone; h still sets the tick length and the label offsets.
    if (h < 9 && std::abs(Rect.Bottom - Rect.Top) > 45) Canvas.font.SetHeight(9);
    if (std::abs(Canvas.font.Size()) > 10) Canvas.font.SetSize(10);

    // The labels read across, whatever turn the caller's font had, and a label that would run into
    // the one below it is left out (its tick stays): the values climb, so each label stands above
    // the last one written.
    Canvas.font.Escapement = 0;
    int freeBelow = std::numeric_limits<int>::max(); // the top of the last label written
    for (std::int64_t i = lo; i <= hi; ++i) {
        // Each value comes from its index instead of from adding steps, so rounding errors do not
        // build up along the scale.
        const double v = static_cast<double>(i) / F;
        if (!(VMin <= v && v < VMax)) continue;
        const int y = ValueToPixel(Rect.Bottom, Rect.Top, VMin, VMax, v);
        const std::string label = Label(GeneralNumberText(v), suffix);
        const int top = y - h / 2;
        // The first label always passes, as freeBelow starts at the largest int. After a label
        // with its top at 110, one with top 100 and height 12 would reach 112 and is left out.
        const bool written = top + Canvas.TextHeight(label) <= freeBelow;
        if (written) freeBelow = top;
        if (Side == 0) {
            if (written) TransparentTextOut(Canvas, Rect.Left + h + 1, top, label);
            Canvas.MoveTo(Rect.Left + 1, y);
            Canvas.LineTo(Rect.Left + 1 + (3 * h) / 4, y);
        } else {
            if (written) TransparentTextOut(Canvas, Rect.Right - Canvas.TextWidth(label) - h - 1, top, label);
            Canvas.MoveTo(Rect.Right - 1, y);
            Canvas.LineTo(Rect.Right - 1 - (3 * h) / 4, y);
        }
    }
}

void DrawValueScale(platform::Canvas& Canvas, const TRect& Rect, std::string_view Suffix, double VMin,
                    double VMax, int Side, std::vector<int>* Ticks)
{
    // Cleared before anything can fail, so a scale without ticks leaves an empty list and not the
    // positions of an earlier call.
    if (Ticks) Ticks->clear();
    // Values of 500 and more get a smaller t, which leaves more of the height for their longer
    // labels.
    const int k = std::max(std::abs(VMin), std::abs(VMax)) < 500 ? 3 : 5;
    int t = std::min((Rect.Right - Rect.Left) / 12, (Rect.Bottom - Rect.Top) / k);
    const double D = VMax - VMin;
    double F = 1;
    Canvas.font.Color = platform::clBlack;
    Canvas.pen.Color = platform::clBlack;

    if (Side == 0) {
        Canvas.MoveTo(Rect.Left, Rect.Top);
        Canvas.LineTo(Rect.Right, Rect.Top);
    } else if (Side == 1) {
        Canvas.MoveTo(Rect.Left, Rect.Bottom);
        Canvas.LineTo(Rect.Right, Rect.Bottom);
    }

    bool failed = false;
    if (D != 10) {
        int n = 0;
        do {
            if (D * F > 10) F = F / 10;
            if (D * F <= 1) F = F * 10;
            ++n;
        } while (!((1 < D * F && D * F <= 10) || n == 500 || F > 1e300));
        // An empty or reversed range lands here, because D x F stays at or below 1 while F grows
        // past the limit.
        failed = n == 500 || F > 1e300;
    }
    std::int64_t lo = Trunc64(VMin * F), hi = Trunc64(VMax * F);
    if (!failed) TickRange(VMin, VMax, F, lo, hi);
    if (hi - lo > kMaxTicks) failed = true;

    const int height = Rect.Bottom - Rect.Top;
    // Fits the nearly upright labels into the height: t = 20 asks for 82 pixels, so a height of 60
    // reduces t to 18.
    if (height < TruncInt(t * 0.75 * 5.5)) t = TruncInt(height * 1.3 * 4.0 / 3.0 / 5.5);

    const platform::Font previous = Canvas.font;
    // The logical font of the labels: height t, average character width (2 t) div 4.
    Canvas.font = RotatedFont(previous, "Arial", t, 895);
    const int charWidth = std::max(1, (2 * t) / 4);

    if (!failed && (Side == 0 || Side == 1)) {
        for (std::int64_t i = lo; i <= hi; ++i) {
            const double v = static_cast<double>(i) / F;
            if (!(VMin <= v && v < VMax)) continue;
            const int x = ValueToPixel(Rect.Left, Rect.Right, VMin, VMax, v);
            // Main ticks are reported even where their label is long; the finer ticks further down
            // are not.
            if (Ticks) Ticks->push_back(x);
            const std::string label =
                Label(std::abs(v) > 100000 ? ScientificOneDigitText(v) : GeneralNumberText(v), Suffix);
            const int w = platform::TextWidthWithCharWidth(Canvas, label, charWidth);
            if (Side == 0) {
                // The turned text runs upward from its origin, so below the top edge the origin is
                // moved down by the text's width w. At the bottom edge the text can start right
                // above the tick.
                drawing_detail::TransparentTextOutWidth(Canvas, x - t / 2, Rect.Top + w + (3 * t) / 4, label,
                                                        charWidth);
                Canvas.MoveTo(x, Rect.Top);
                Canvas.LineTo(x, Rect.Top + (3 * t) / 4);
            } else {
                drawing_detail::TransparentTextOutWidth(Canvas, x - t / 2, Rect.Bottom - (3 * t) / 4, label,
                                                        charWidth);
                Canvas.MoveTo(x, Rect.Bottom);
                Canvas.LineTo(x, Rect.Bottom - (3 * t) / 4);
            }
        }

        // Finer ticks need room: the width must exceed 5 t for each main step.
        if (std::abs(Rect.Right - Rect.Left) > 5.0 * t * static_cast<double>(hi - lo)) {
            double F2 = 1;
            if (D != 10) {
                int n = 0;
                do {
                    if (D * F2 > 100) F2 = F2 / 10;
                    if (D * F2 < 10) F2 = F2 * 10;
                    ++n;
                } while (!((10 < D * F2 && D * F2 < 100) || n == 500));
            }
            const std::int64_t lo2 = Trunc64(VMin * F2), hi2 = Trunc64(VMax * F2);
            if (hi2 - lo2 < 50) {
                for (std::int64_t i = lo2; i <= hi2; ++i) {
                    const double v = static_cast<double>(i) / F2;
                    if (!(VMin <= v && v < VMax)) continue;
                    const int x = ValueToPixel(Rect.Left, Rect.Right, VMin, VMax, v);
                    if (Side == 0) {
                        Canvas.MoveTo(x, Rect.Top);
                        Canvas.LineTo(x, Rect.Top + t / 3);
                    } else {
                        Canvas.MoveTo(x, Rect.Bottom);
                        Canvas.LineTo(x, Rect.Bottom - t / 3);
                    }
                }
            }
        }
    }

    Canvas.font = previous;
    Canvas.font.Color = platform::clBlack;
}

} // namespace qv
