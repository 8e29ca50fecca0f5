/*
 * Moves each table star by precession from the table's epoch to T and reports the first one in
 * conjunction with the given longitude.
 */
#include "astro/aspects/aspect_tests.hpp"
#include "astro/bodyvalues/fixed_stars.hpp"
#include "core/aspects/aspects.hpp"

namespace qv {

double PrecessionShift(double T, double T0)
{
    return (T - T0) * 1.3972222;
}

FixedStarContactResult FixedStarContact(double T, double Longitude)
{
    FixedStarContactResult result;
    const double shift = PrecessionShift(T, FixedStarEpoch);
    for (int k = 0; k < FixedStarCount; ++k) {
        const double star = FixedStarTable[k].Longitude + shift;
        // Orb is in hundredths, so 150 means 1.5 degrees. Table order decides: a closer star
        // further down is not looked for.
        if (AspectHolds(star, Longitude, FixedStarTable[k].Orb / 100.0, 0)) {
            result.Row = k + 1;
            result.Deviation = AspectOrbSigned(AspectConjunction, star, Longitude);
            return result;
        }
    }
    return result;
}

} // namespace qv
