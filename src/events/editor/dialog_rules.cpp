/*
 * Holds calculations behind the editor's dialogs: converting time intervals, choosing and sampling
 * the orb preview curves, and placing the price points on bars.
 */
#include "events/editor/dialog_rules.hpp"

#include "core/time/julian_time.hpp"
#include "events/evaluation/orb_kernels.hpp"

namespace qv {

TimeUnit TimeIntervalOpeningUnit(double Days, double& Shown)
{
    // The small tolerance keeps an interval of 1.5 years in years despite rounding; 400 days stay
    // days.
    if (Days >= 1.5 * TropicalYearDays - 1e-9) {
        Shown = Days / TropicalYearDays;
        return TimeUnit::Years;
    }
    Shown = Days;
    return TimeUnit::Days;
}

double TimeIntervalDays(double Value, TimeUnit Unit)
{
    switch (Unit) {
    case TimeUnit::Days:
        return Value;
    case TimeUnit::Years:
        return Value * TropicalYearDays;
    case TimeUnit::Weeks:
        return Value * 7;
    case TimeUnit::Hours:
        return Value / 24;
    case TimeUnit::Minutes:
        return Value / 1440;
    case TimeUnit::Bars:
        // Bars have no fixed length in days, so the negative sign marks a bar count: 5 bars give
        // -5.
        return -Value;
    }
    return Value;
}

std::array<std::uint8_t, 5> OrbPreviewKinds(int Chosen)
{
    const std::uint8_t first = ClampOrbFigureKind(Chosen);
    std::array<std::uint8_t, 5> kinds{first};
    std::size_t n = 1;
    // The chosen kind leads and the others follow in ascending order: 3 gives 3, 0, 1, 2, 4. The
    // test on n prevents writing past the array.
    for (std::uint8_t k = 0; k <= 4 && n < kinds.size(); ++k)
        if (k != first) kinds[n++] = k;
    return kinds;
}

std::vector<double> OrbPreviewCurve(std::uint8_t Kind, double Coefficient)
{
    std::vector<double> curve(OrbPreviewPoints);
    // Each position is computed from i, so rounding does not add up; point 100 lies at the centre,
    // 0.
    for (int i = 0; i < OrbPreviewPoints; ++i)
        curve[static_cast<std::size_t>(i)] =
            OrbInfluence(Kind, OrbPreviewOrb, 0.0, Coefficient, -10.0 + 0.1 * i);
    return curve;
}

bool OrbFigureUsesCoefficient(int Kind)
{
    return Kind == 2 || Kind == 4;
}

int LeftPricePointBar(int Rule)
{
    return Rule == -1 ? 1 : 2;
}

int RightPricePointBar(int Rule)
{
    return Rule == 1 ? 5 : 4;
}

} // namespace qv
