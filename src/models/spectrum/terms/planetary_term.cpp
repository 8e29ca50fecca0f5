/*
 * Turns the body positions stored at a bar into one angle and evaluates the harmonic curve fitted
 * over such angles. TermAngle yields degrees or the empty value, TTerm::Value sums the harmonics
 * at an angle, and CalcMinMax and Draw sample that sum over one cycle. The bounded flag has to be
 * the same in the angle and in the term, since both decide by it whether to reduce modulo 360.
 */
#include "models/spectrum/terms/planetary_term.hpp"

#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/lists/double_list.hpp"
#include "events/evaluation/bar_positions.hpp"
#include "platform/canvas/canvas.hpp"

#include <algorithm>

namespace qv {

namespace {

double Position(const TBarPositions& Bar, int Body, int Kind)
{
    if (Body < 0 || Body >= ChartSlotCount) return EmptyValue;
    const auto b = static_cast<std::size_t>(Body);
    switch (Kind) {
    case 0:
        return Real48ToDouble(Bar.Lon[b]);
    case 2:
        // Slots from ChartBodyCount up have a geocentric longitude but no heliocentric one here,
        // so they come back empty.
        return Body < ChartBodyCount ? WidenSingle(Bar.Lon2[b]) : EmptyValue;
    case 7:
        return ChartAngleFromSun(Bar, Body);
    default:
        return EmptyValue;
    }
}

} // namespace

double TermAngle(const TBarPositions& Bar, int Body1, int Body2, int Kind, bool Bounded)
{
    const double a = Position(Bar, Body1, Kind);
    if (!IsUsableValue(a)) return EmptyValue;
    double theta = a;
    if (Body1 != Body2) {
        const double b = Position(Bar, Body2, Kind);
        if (!IsUsableValue(b)) return EmptyValue;
        theta = a - b;
    }
    // An unbounded difference of 10 - 350 = -340 becomes 20.
    return Bounded ? theta : AngleMod(360, theta);
}

double TTerm::Value(double X) const
{
    double v = 0;
    // Keeps h inside the coefficient arrays, whose last index is MaxTermOvertones; with no
    // overtones the value is 0.
    const int n = std::clamp(Overtones, 0, MaxTermOvertones);
    for (int h = 1; h <= n; ++h) {
        const double a = Bounded ? h * X : AngleMod(360, h * X);
        v += SinDeg(a) * SinCoef[static_cast<std::size_t>(h)] +
             CosDeg(a) * CosCoef[static_cast<std::size_t>(h)];
    }
    return v;
}

void TTerm::CalcMinMax()
{
    CurveMin = 1e15;
    CurveMax = -1e15;
    for (int n = 0; n <= 500; ++n) {
        // Steps of 0.72 degrees, both ends included; harmonic 36 repeats every 10 degrees and so
        // still gets about 14 samples per cycle.
        const double v = Value(n * 360.0 / 500);
        CurveMin = std::min(CurveMin, v);
        CurveMax = std::max(CurveMax, v);
    }
}

void TTerm::Draw(platform::Canvas& Canvas, const TRect& Rect) const
{
    const int width = Rect.Right - Rect.Left;
    if (width <= 0) return;
    TOrvuDoubleList values;
    for (int x = 0; x <= width; ++x)
        values.Add(Value(360.0 * x / width));
    DrawBars(values, Canvas, Rect, 0, values.Count() - 1, 0x00FFFF, 0xFF0000, 0x0000FF);
}

bool TTerm::SameAs(const TTerm& Other) const
{
    return Body1 == Other.Body1 && Body2 == Other.Body2 && CoordKind == Other.CoordKind;
}

TTerm TTerm::CreateCopy() const
{
    // Overtones is left at 0 too, so the copy's Value is 0 until it is fitted again.
    TTerm t;
    t.Body1 = Body1;
    t.Body2 = Body2;
    t.CoordKind = CoordKind;
    t.PeriodDays = PeriodDays;
    t.Correlation = Correlation;
    t.Bounded = Bounded;
    return t;
}

} // namespace qv
