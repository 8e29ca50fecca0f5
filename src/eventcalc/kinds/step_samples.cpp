/*
 * Decides how finely a step between two bars is sampled and interpolates angles and plain values
 * at each sample.
 */
#include "eventcalc/kinds/step_samples.hpp"

#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/geometry/interpolation.hpp"

#include <cmath>

namespace qv {

int SubSampleCount(double PerOrb, double T, double TNext, double Period, double Orb)
{
    const double q = std::fabs(PerOrb * (TNext - T) * 360 / (Period * Orb));
    // The negated test sends a NaN quotient to 5, and the cap at 500 comes before the cast so the
    // value fits an int.
    if (!(q >= 5)) return 5;
    if (q >= 500) return 500;
    return static_cast<int>(q); // Trunc
}

double ShortestOwnPeriod(const int* Slots, int Count, int Kind)
{
    double shortest = EmptyValue;
    for (int i = 0; i < Count; ++i) {
        const double p = SynodicPeriod(Slots[i], Slots[i], Kind);
        // The first period found replaces the empty value, later ones only when shorter.
        if (!IsEmptyValue(p) && (IsEmptyValue(shortest) || p < shortest)) shortest = p;
    }
    return shortest;
}

double SampleAngle(double Current, double Next, int S, int N)
{
    return static_cast<double>(InterpolateAngle(Current, Next, 1, S, N));
}

double SampleValue(double Current, double Next, int S, int N)
{
    return static_cast<double>(LinearInterp(Current, Next, 1, S, N));
}

} // namespace qv
