#include "eventcalc/kinds/phase_orbit.hpp"

#include "astro/chart/body_positions.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/frame/event_settings.hpp"
#include "eventcalc/geometry/sampled_curves.hpp"
#include "eventcalc/kinds/body_moments.hpp"

#include <cmath>

namespace qv {

namespace {

// Mean orbital elements at 1950.0: longitude of the perihelion and of the ascending node, degrees, and
// their rates in arc seconds per Julian century.
struct OrbitalElements
{
    double Perihelion, PerihelionRate, Node, NodeRate;
};

constexpr OrbitalElements kElements[8] = {
    {76.67, 575.17, 47.74, -452.13},   // Mercury
    {130.86, 29.45, 76.23, -1001.59},  // Venus
    {335.13, 1594.75, 49.16, -1062.1}, // Mars
    {13.3, -28.95, 99.78, 6.61},       // Jupiter
    {91.53, 94.29, 113.48, 6.2},       // Saturn
    {172.06, -357.23, 73.7, 132.62},   // Uranus
    {38.31, -37373.57, 131.23, 9.214}, // Neptune
    {222.91, -3769.07, 109.63, 2.12},  // Pluto
};

constexpr int kPerihelion = 0, kAphelion = 1, kAscendingNode = 2, kDescendingNode = 3, kPerigee = 4,
              kApogee = 5;

// The steps (days) at which a lunar perigee or apogee is refined on the lunar theory, and the
// half-widths of the five refinements. The bounds are inclusive; the tolerance lets a step computed
// from bar moments (an hour is not exact in binary) count as the hour or the two days it is.
constexpr double kRefineStepFrom = 1.0 / 24, kRefineStepTo = 2.0, kStepTolerance = 1e-9;
constexpr double kRefineHalfWidths[5] = {1.0, 0.5, 0.25, 0.125, 0.0625};

double MomentOf(const EvaluationInputs& In, bool Natal)
{
    return Natal ? In.ChartT : In.BarT;
}

double HelioLongitudeAt(const EvaluationInputs& In, bool Natal, int Moment, int Body)
{
    return Natal ? NatalCoordinateValue(ChartOfMoment(In, Moment), 2, Body, In.ChartT)
                 : TransitCoordinateValue(BarOfMoment(In, Moment), 2, Body, In.BarT);
}

double GeocentricDistanceAt(const EvaluationInputs& In, bool Natal, int Moment, int Body)
{
    if (Body < 0 || Body >= ChartBodyCount) return EmptyValue;
    const auto b = static_cast<std::size_t>(Body);
    return Natal ? ChartOfMoment(In, Moment).Dist[b] : WidenSingle(BarOfMoment(In, Moment).Extra1[b]);
}

// The extremum moment V of the Moon's distance moved to the vertex of the parabola through the lunar
// theory's distances at V - h, V, V + h, for five narrowing half-widths h. A refinement the theory
// cannot give (an empty distance, samples on a line) keeps the moment found so far.
double RefineLunarExtremum(const TChartOptions& Options, double V)
{
    for (double days : kRefineHalfWidths) {
        const double h = days * OneDayT;
        const double r1 = LuminaryDistanceAt(true, V - h, Options);
        const double r2 = LuminaryDistanceAt(true, V, Options);
        const double r3 = LuminaryDistanceAt(true, V + h, Options);
        if (IsEmptyValue(r1) || IsEmptyValue(r2) || IsEmptyValue(r3)) break;
        const double next = ParabolaVertexTime(V - h, r1, V, r2, V + h, r3);
        if (IsEmptyValue(next)) break;
        V = next;
    }
    return V;
}

bool PassesPoint(const EvaluationInputs& In, TSimpleEvent& Output, bool Natal, int Body, int Point,
                 double Orb)
{
    const double T = MomentOf(In, Natal);
    const double p = OrbitPointLongitude(Body, Point, T);
    const double hB = HelioLongitudeAt(In, Natal, 1, Body);
    if (IsEmptyValue(p) || IsEmptyValue(hB)) return false;
    if (Orb != 0) return AngleDistance(hB - p) < Orb;
    const double hC = HelioLongitudeAt(In, Natal, 2, Body);
    if (IsEmptyValue(hC) || !AngleInArc(hB, p, hC)) return false;
    if (In.RefineMoment) Output.Value = CrossingTime(T, hB, T + StepDaysOf(In, Natal) * OneDayT, hC, p);
    return true;
}

bool DistanceExtremum(const EvaluationInputs& In, TSimpleEvent& Output, bool Natal, int Body, int Point)
{
    if (Body < 1 || Body > 9) return false;
    const double dA = GeocentricDistanceAt(In, Natal, 0, Body);
    const double dB = GeocentricDistanceAt(In, Natal, 1, Body);
    const double dC = GeocentricDistanceAt(In, Natal, 2, Body);
    if (IsEmptyValue(dA) || IsEmptyValue(dB) || IsEmptyValue(dC)) return false;
    if (!((dB - dA) * (dB - dC) > 0)) return false;
    if (Point == kPerigee ? !(dB < dC) : !(dB > dC)) return false;
    if (In.RefineMoment) {
        const double T = MomentOf(In, Natal), S = StepDaysOf(In, Natal);
        double v = ParabolaVertexTime(T - S * OneDayT, dA, T, dB, T + S * OneDayT, dC);
        if (Body == SlotMoon && !IsEmptyValue(v) && S >= kRefineStepFrom - kStepTolerance &&
            S <= kRefineStepTo + kStepTolerance)
            v = RefineLunarExtremum(SettingsOf(In).Chart, v);
        Output.Value = v;
    }
    return true;
}

} // namespace

double OrbitPointLongitude(int Body, int Point, double T)
{
    if (Body < SlotMercury || Body > SlotPluto || Point < kPerihelion || Point > kDescendingNode)
        return EmptyValue;
    const OrbitalElements& e = kElements[Body - SlotMercury];
    const double centuries = T - 0.5; // from 1950.0
    double perihelion = e.Perihelion + e.PerihelionRate / 3600 * centuries;
    if (Body == SlotNeptune) perihelion = AngleMod(360, perihelion);
    const double node = e.Node + e.NodeRate / 3600 * centuries;
    switch (Point) {
    case kPerihelion:
        return perihelion;
    case kAphelion:
        return AngleMod(360, perihelion + 180);
    case kAscendingNode:
        return node;
    default:
        return AngleMod(360, node + 180);
    }
}

bool EvaluatePlanetaryPhase(const EvaluationInputs& In, TSimpleEvent& /*Output*/, long double& Aux1,
                            long double& /*Aux2*/)
{
    const TPlanetaryPhaseItem& r = In.Request.PlanetaryPhase;
    const double phase = r.F1 == 0 ? NatalPhaseAngle(In.ChartCur, r.F0) : TransitPhaseAngle(In.CurBar, r.F0);
    if (IsEmptyValue(phase)) return false;
    const int number = static_cast<int>(phase / 45) + 1;
    const int third = static_cast<int>(phase / 15) % 3 + 1;
    if (number != r.F2 || !r.F3.test(static_cast<std::size_t>(third))) return false;
    Aux1 = 1;
    return true;
}

void PlanetaryPhaseRequests(DriverCall& Call)
{
    const TPlanetaryPhaseParams& d = Call.Definition.PlanetaryPhase;
    TPlanetaryPhaseItem& r = Call.Request.PlanetaryPhase;
    r.F0 = d.F0;
    r.F1 = d.F1;
    r.F3 = d.F3;
    SubmitForEachMember(Call, d.F2, 1, 8, r.F2);
}

bool EvaluateOrbitPoint(const EvaluationInputs& In, TSimpleEvent& Output, long double& /*Aux1*/,
                        long double& /*Aux2*/)
{
    const TOrbitPointItem& r = In.Request.OrbitPoint;
    const bool natal = r.O1 == 0;
    switch (r.O3) {
    case kPerihelion:
    case kAphelion:
    case kAscendingNode:
    case kDescendingNode:
        return PassesPoint(In, Output, natal, r.O2, r.O3, r.O4);
    case kPerigee:
    case kApogee:
        return DistanceExtremum(In, Output, natal, r.O2, r.O3);
    default:
        return false;
    }
}

void OrbitPointRequests(DriverCall& Call)
{
    const TOrbitPointParams& d = Call.Definition.OrbitPoint;
    TOrbitPointItem& r = Call.Request.OrbitPoint;
    r.O1 = d.O1;
    r.O4 = d.O4;
    ForEachSetMember(d.O3, 0, 7, [&](int Point) {
        r.O3 = static_cast<std::uint8_t>(Point);
        SubmitForEachBody(Call, d.O2, r.O2);
    });
}

} // namespace qv
