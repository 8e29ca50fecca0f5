/*
 * Decides whether two angles form an aspect by reducing the cases to one routine, Holds, which
 * measures round the circle for exact angles, mirrors one point for the antiscion codes and
 * compares declinations directly for the parallel codes. The public functions differ in the orb
 * they give the mirror codes and in whether they test one row, search for the lowest one or just
 * report that some row holds. No state is kept, but the rows in use and the declination orb are
 * read at each call.
 */
#include "astro/aspects/aspect_tests.hpp"

#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/settings/aspect_settings.hpp"

#include <cmath>

namespace qv {

namespace {

// The reduction of a turn works on the whole part of a value as a 64-bit integer; beyond it, or for a
// value that is not a number, the test fails instead.
bool Reducible(double X)
{
    // The limit lies just under 2^63, about 9.223e18, so the whole part fits a signed 64-bit
    // integer.
    return std::isfinite(X) && std::fabs(X) < 9.2e18;
}

bool Holds(double First, double Second, double Orb, double Aspect, double MirrorOrb)
{
    // The empty value 1e10 is finite and small enough to pass Reducible, so it has to be turned
    // away here.
    if (IsEmptyValue(First) || IsEmptyValue(Second)) return false;
    if (std::isnan(First) || std::isnan(Second) || std::isnan(Orb) || std::isnan(Aspect)) return false;
    if (Aspect < 500) {
        if (!Reducible(Second - First)) return false;
        const double e = AngleMod(360, Second - First);
        const double d1 = std::fabs(e - Aspect);
        // Measures the same aspect the other way round. For angles 10 and 252 with aspect 120, e
        // is 242, d1 is 122 and d2 is 2, so it holds for an orb of 3 but not of 2. For aspect 0
        // this also catches e = 359 as 1 degree apart.
        const double d2 = std::fabs(e - 360 + Aspect);
        const double d = d1 < d2 ? d1 : d2;
        return d < Orb;
    }
    if (Aspect == AntiscionCode) {
        if (!Reducible(Second)) return false;
        // Becomes a conjunction with the mirrored point, one call deep because the aspect passed
        // is 0. Second = 80 mirrors to 100, so First = 100.5 is half a degree off.
        return Holds(First, AngleMod(360, 180 - Second), MirrorOrb, 0, MirrorOrb);
    }
    if (Aspect == ContraAntiscionCode) {
        if (!Reducible(Second)) return false;
        return Holds(First, AngleMod(360, -Second), MirrorOrb, 0, MirrorOrb);
    }
    if (Aspect == ParallelCode) return std::fabs(Second - First) < DeclinationOrb;
    if (Aspect == ContraparallelCode) return std::fabs(Second + First) < DeclinationOrb;
    return false;
}

bool InSelection(const AspectSelection& Selection, int k)
{
    return k >= 0 && k < 256 && Selection.test(k);
}

// Row k (in use, not a parallel) holding for the two angles.
template <bool WithOrb> bool KindHolds(int k, double First, double Second, double Orb, int rows)
{
    // Rows are checked before AspectOfKind is asked for them. Both parallel rows are refused
    // because they would compare the two values as declinations.
    if (k < 1 || k > rows || k == AspectParallel || k == AspectContraparallel) return false;
    const double angle = AspectOfKind(k).Angle;
    return WithOrb ? AspectHoldsOrb(First, Second, Orb, angle) : AspectHolds(First, Second, Orb, angle);
}

template <bool WithOrb> int Find(const AspectSelection& Selection, double First, double Second, double Orb)
{
    const int rows = AspectKindsInUse();
    // Goes upwards and stops at the first hit: if rows 3 and 5 both hold, the answer is 3 even
    // when 5 is closer. Zero can mean none because rows start at 1.
    for (int k = 1; k <= rows; ++k)
        if (InSelection(Selection, k) && KindHolds<WithOrb>(k, First, Second, Orb, rows)) return k;
    return 0;
}

} // namespace

bool AspectHolds(double First, double Second, double Orb, double Aspect)
{
    return Holds(First, Second, Orb, Aspect, 1.0);
}

bool AspectHoldsOrb(double First, double Second, double Orb, double Aspect)
{
    return Holds(First, Second, Orb, Aspect, Orb);
}

bool AnyAspectHolds(const AspectSelection& Selection, double First, double Second, double Orb)
{
    const int rows = AspectKindsInUse();
    // Doesn't go through KindHolds, so a selected parallel row can make this true where FindAspect
    // returns 0 for the same arguments.
    for (int k = 1; k <= rows; ++k)
        if (InSelection(Selection, k) && AspectHolds(First, Second, Orb, AspectOfKind(k).Angle)) return true;
    return false;
}

int FindAspect(const AspectSelection& Selection, double First, double Second, double Orb)
{
    return Find<false>(Selection, First, Second, Orb);
}

int FindAspectOrb(const AspectSelection& Selection, double First, double Second, double Orb)
{
    return Find<true>(Selection, First, Second, Orb);
}

int FindAspectOfKind(int Kind, double First, double Second, double Orb)
{
    return KindHolds<false>(Kind, First, Second, Orb, AspectKindsInUse()) ? Kind : 0;
}

int FindAspectOrbOfKind(int Kind, double First, double Second, double Orb)
{
    return KindHolds<true>(Kind, First, Second, Orb, AspectKindsInUse()) ? Kind : 0;
}

} // namespace qv
