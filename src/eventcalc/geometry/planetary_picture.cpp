/*
 * Computes a weighted sum of four body coordinates at one moment. The request's source picks the
 * bar or chart records, Moment indexes the four of them, and each value passes through its factor
 * into the sum. A missing value or unknown factor code ends the sum with the empty value.
 */
#include "eventcalc/geometry/planetary_picture.hpp"

#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/chart_values.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"

#include <array>

namespace qv {

namespace {

constexpr std::array<double, 7> kPictureCoefficients = {1, -1, 0, 0.5, -0.5, 1.0 / 3, -1.0 / 3};

// ChartValue kinds of the coordinates 0..5 (3 has none).
constexpr std::array<int, 6> kChartKinds = {0, 2, 4, -1, 1, 3};

double SingleOf(const Singles15& values, int slot)
{
    // The bound keeps a higher body slot from reading past the array.
    return slot < ChartBodyCount ? static_cast<double>(values[slot]) : EmptyValue;
}

double BarValue(const TBarPositions& bar, std::uint8_t coord, int slot)
{
    switch (coord) {
    case 0:
        return slot < ChartSlotCount ? Real48ToDouble(bar.Lon[slot]) : EmptyValue;
    case 1:
        return ChartRightAscension(bar, slot);
    case 2:
        return SingleOf(bar.Lon2, slot);
    case 4:
        return SingleOf(bar.Lat, slot);
    // Coordinate 3 and those above 5 never get here, because PlanetaryPictureValue rejects them
    // first.
    default: // 5
        return ChartDeclination(bar, slot);
    }
}

} // namespace

double PictureCoefficient(std::uint8_t Code)
{
    return Code < kPictureCoefficients.size() ? kPictureCoefficients[Code] : EmptyValue;
}

double PlanetaryPictureValue(const EvaluationInputs& In, std::uint8_t Moment)
{
    const TPictureAspectItem& p = In.Request.PictureAspect;
    const std::uint8_t coord = p.PT12;
    // This test must come before the lookups: it keeps Moment - 1 within 0..3 and coord within
    // kChartKinds, away from its -1 entry.
    if (coord > 5 || coord == 3 || Moment < 1 || Moment > 4) return EmptyValue;
    const bool fromBars = p.PT9 == 0 || p.PT9 == 2;
    const std::array<const TBarPositions*, 4> bars = {&In.PrevBar, &In.CurBar, &In.NextBar, &In.NextBar2};
    const std::array<const TChartRecord*, 4> charts = {&In.ChartPrev, &In.ChartCur, &In.ChartNext,
                                                       &In.ChartNext2};
    const TBarPositions& bar = *bars[Moment - 1];
    const TChartRecord& chart = *charts[Moment - 1];

    const std::array<std::uint8_t, 4> bodies = {p.PT1, p.PT2, p.PT3, p.PT35};
    const std::array<std::uint8_t, 4> codes = {p.PT4, p.PT5, p.PT6, p.PT65};
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        const double f = PictureCoefficient(codes[i]);
        if (IsEmptyValue(f)) return EmptyValue;
        // Skipping before the lookup lets an unused body have an empty value without emptying the
        // picture.
        if (f == 0) continue;
        const double v =
            fromBars ? BarValue(bar, coord, bodies[i]) : ChartValue(chart, kChartKinds[coord], bodies[i]);
        if (IsEmptyValue(v)) return EmptyValue;
        sum += f * v;
    }
    sum += p.PT100;
    // Longitudes 350, 40 and 20 with factors 1, 1, -1, a fourth factor of 0 and constant 0 sum to
    // 370, giving 10.
    return coord <= 2 ? AngleMod(360, sum) : sum;
}

} // namespace qv
