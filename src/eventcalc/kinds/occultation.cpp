/*
 * Finds when two bodies stand within an orb of each other on the sky, measuring longitude and
 * latitude together on sub-samples of the step to the next bar. OccultationRequests expands a
 * definition into one request per admitted pair, and EvaluateOccultation hands a request's bodies
 * and orb to OccultationStrength with the three bar records. The scan there keeps each separation
 * with its moment, so that moment mode can fit a parabola around the closest sample afterwards. A
 * failure comes back as the empty value, which the evaluator turns into false.
 */
#include "eventcalc/kinds/occultation.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/geometry/sampled_curves.hpp"
#include "eventcalc/kinds/body_moments.hpp"
#include "eventcalc/kinds/step_samples.hpp"
#include "events/evaluation/orb_kernels.hpp"

#include <array>

namespace qv {

namespace {

constexpr std::uint8_t kLongitude = 0, kLatitude = 4; // event coordinate codes
// The scan indexes its two arrays by n up to S without a bounds test, so S must not exceed 500.
constexpr int kMaxSamples = 501;                      // samples 0..500

struct Place
{
    double Lon = EmptyValue, Lat = EmptyValue;
    bool Known() const { return !IsEmptyValue(Lon) && !IsEmptyValue(Lat); }
};

Place PlaceOf(const TBarPositions& Bar, int Body)
{
    return {TransitCoordinateValue(Bar, kLongitude, Body, Bar.T),
            TransitCoordinateValue(Bar, kLatitude, Body, Bar.T)};
}

} // namespace

double OccultationStrength(int A, int B, const TBarPositions& Prev, double Orb, const TBarPositions& Cur,
                           const TBarPositions& Next, std::uint8_t Mode, double T, double TNext,
                           double& Value, const EventSettings& Settings)
{
    if (Mode > 1 || !(Orb > 0)) return EmptyValue;
    // Prev is only tested for being complete; its places do not enter the separations below.
    if (!PlaceOf(Prev, A).Known() || !PlaceOf(Prev, B).Known()) return EmptyValue;
    const Place a1 = PlaceOf(Cur, A), b1 = PlaceOf(Cur, B), a2 = PlaceOf(Next, A), b2 = PlaceOf(Next, B);
    if (!a1.Known() || !b1.Known() || !a2.Known() || !b2.Known()) return EmptyValue;
    if (AngleDistance(b1.Lon - a1.Lon) > 30) return EmptyValue;

    const int bodies[2] = {A, B};
    const int S = SubSampleCount(5, T, TNext, ShortestOwnPeriod(bodies, 2, 0), Orb);
    // Moment mode adds sample 0 so that a minimum at n = 1 still has a left neighbour for the
    // parabola; state mode needs no neighbours.
    const int first = Mode == 1 ? 0 : 1;
    std::array<double, kMaxSamples> separation{}, moment{};
    int closest = -1;
    double least = 1e7;
    for (int n = first; n <= S; ++n) {
        const double dLon = SampleAngle(a1.Lon, a2.Lon, S, n) - SampleAngle(b1.Lon, b2.Lon, S, n);
        const double dLat = SampleValue(a1.Lat, a2.Lat, S, n) - SampleValue(b1.Lat, b2.Lat, S, n);
        const double d = std::fabs(AngularSeparation(dLon, dLat));
        separation[static_cast<std::size_t>(n)] = d;
        moment[static_cast<std::size_t>(n)] = SampleValue(T, TNext, S, n);
        // The strict test keeps the first of equal minima and never accepts a NaN, so closest
        // stays -1 when no sample gives a number.
        if (d < least) {
            least = d;
            closest = n;
        }
    }
    if (closest < 0 || least > Orb) return EmptyValue;
    // The parabola reads the samples on both sides: with S = 5 a minimum at 1..4 is accepted,
    // while one at 0 or 5 would lack a neighbour.
    if (Mode == 1 && (closest == first || closest == S)) return EmptyValue;
    bool failed = false;
    const double strength =
        OrbInfluence(Settings.OrbFigureKind, Orb, EmptyValue, Settings.OrbFigureCoef, least, failed);
    if (failed) return EmptyValue;
    if (Mode == 1) {
        const auto i = static_cast<std::size_t>(closest);
        Value = ParabolaVertexTime(moment[i - 1], separation[i - 1], moment[i], separation[i], moment[i + 1],
                                   separation[i + 1]);
    }
    return strength;
}

bool EvaluateOccultation(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double&)
{
    const TOccultationItem& o = In.Request.Occultation;
    const double result =
        OccultationStrength(o.U_1, o.U_2, In.PrevBar, o.U_3, In.CurBar, In.NextBar, In.Request.Mode, In.BarT,
                            In.BarT + In.BarStepDays * OneDayT, Output.Value, SettingsOf(In));
    // Aux1 is left as it was when the request does not hold.
    if (IsEmptyValue(result)) return false;
    Aux1 = result;
    return true;
}

void OccultationRequests(DriverCall& Call)
{
    const TOccultationParams& d = Call.Definition.Occultation;
    TOccultationItem& r = Call.Request.Occultation;
    r.U_3 = d.U_3;
    ForEachSetMember(d.U_1, 0, ChartSlotCount - 1, [&](int A) {
        ForEachSetMember(d.U_2, 0, ChartSlotCount - 1, [&](int B) {
            if (!BodyPairSelected(A, d.U_1, B, d.U_2, 0)) return;
            r.U_1 = static_cast<std::uint8_t>(A);
            r.U_2 = static_cast<std::uint8_t>(B);
            Call.Submit();
        });
    });
}

} // namespace qv
