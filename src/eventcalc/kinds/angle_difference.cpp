/*
 * Evaluates one request by sampling one or two bodies at neighbouring moments and passing the
 * samples through the chosen function. EvaluateAngleSeries checks the source and the code, builds
 * a Series, and lets the requested form fill it. The form method reads its moments first, then
 * leaves the number in Value and sets Holds when an event or condition is met. Its return value
 * says only whether the samples could be read; whether the request holds is decided at the end
 * from the function number and Holds.
 */
#include "eventcalc/kinds/angle_difference.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/waves.hpp"
#include "core/base/astro_math.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/geometry/angle_helpers.hpp"
#include "eventcalc/geometry/sampled_curves.hpp"
#include "eventcalc/kinds/body_moments.hpp"

#include <cmath>

namespace qv {

namespace {

// The functions by number.
enum Function : std::uint8_t {
    // These numbers are compared directly with NUMANGL6 of the request, so they must not be
    // renumbered.
    ValueItself = 0,
    Sine = 1,
    Cosine = 2,
    Maximum = 3,
    Minimum = 4,
    Extremum = 5,
    Zero = 6,
    ZeroSouthToNorth = 7,
    ZeroNorthToSouth = 8,
    North = 9,
    South = 10,
    OutOfBound = 11,
    OutOfBoundNorth = 12,
    OutOfBoundSouth = 13,
    OutOfBoundMaxNorth = 14,
    OutOfBoundMaxSouth = 15,
    OutOfBoundExtremum = 16,
    Separation360 = 17,
    SineTriangle = 18,
    CosineTriangle = 19,
    Separation180 = 20,
    ReachesMaxNorth = 21,
    ReachesMaxSouth = 22,
    Parallax = 23
};

// Compared with NUMANGL5 of the request; a number outside these three is refused.
enum Form : std::uint8_t { Position = 0, Speed = 1, Acceleration = 2 };

// Decides whether differences are folded across the 0/360 seam. A code in neither this list nor
// IsLinearCode is refused before anything is sampled.
bool IsAngularCode(std::uint8_t Code)
{
    return Code == 0 || Code == 1 || Code == 2 || Code == 7 || Code == 8;
}
bool IsLinearCode(std::uint8_t Code)
{
    return Code == 4 || Code == 5 || Code == 6 || Code == 11 || Code == 12;
}
// The functions that hold whenever they are evaluated.
bool IsValueFunction(std::uint8_t F)
{
    return F == ValueItself || F == Sine || F == Cosine || F == SineTriangle || F == CosineTriangle;
}

// Mean geocentric and heliocentric distances (AU) of slots 0 Sun .. 9 Pluto, which the distance codes
// 11 and 12 subtract.
constexpr double kMeanGeocentricDistance[10] = {1.0,          0.0025734376282, 1.0386393513, 1.1360825725,
                                                1.6982135436, 5.2610076088,    9.5662159522, 19.223346544,
                                                30.146151729, 37.935927474};
// Both tables are indexed by body slot, so their order must stay that of the slots.
constexpr double kMeanHeliocentricDistance[10] = {1.0, 1.0,  0.39,  0.723262, 1.52,
                                                  5.2, 9.54, 19.18, 30.06,    39.53};

// A body's value in Code at moment 0..3 of the natal or the transit side: the distances (11, 12) less
// the body's mean distance for bodies 0..9, the phase (7) for bodies 1..9, the other codes as every
// two-body kind reads them.
double SampleValue(const EvaluationInputs& In, bool Natal, int Moment, std::uint8_t Code, int Body)
{
    if (Code == 11 || Code == 12) {
        // The range test must come before the cast and the table lookups, which have ten entries.
        if (Body < 0 || Body > 9) return EmptyValue;
        const auto b = static_cast<std::size_t>(Body);
        const bool geocentric = Code == 11;
        double d = EmptyValue;
        if (Natal) {
            const TChartRecord& c = ChartOfMoment(In, Moment);
            d = geocentric ? c.Dist[b] : c.Radius[b];
        } else {
            const TBarPositions& r = BarOfMoment(In, Moment);
            d = WidenSingle(geocentric ? r.Extra1[b] : r.Extra2[b]);
        }
        // The empty mark has to be tested before the subtraction, which would turn it into an
        // ordinary looking number.
        if (IsEmptyValue(d)) return EmptyValue;
        // The result is signed: slot 5 at heliocentric distance 5.0 gives 5.0 - 5.2 = -0.2, nearer
        // than its mean. In a pair each body loses its own mean before the two are compared.
        return d - (geocentric ? kMeanGeocentricDistance[b] : kMeanHeliocentricDistance[b]);
    }
    if (Code == 7 && (Body < 1 || Body > 9)) return EmptyValue;
    return Natal ? NatalCoordinateValue(ChartOfMoment(In, Moment), Code, Body, In.ChartT)
                 : TransitCoordinateValue(BarOfMoment(In, Moment), Code, Body, In.BarT);
}

// Brings a difference to the short way round: 350 becomes -10, and a move from 358 to 3, raw -355,
// becomes 5.
double Fold(double X)
{
    return SignedAngleDifference(0, X);
}

// One evaluation's request, time base and samples: X1, X2 the two bodies' values at the moments A..D
// (X2 = X1 for a single body), each read only where the form uses it.
struct Series
{
    // The references are not copies, so the inputs and the output must outlive the Series.
    const EvaluationInputs& In;
    TSimpleEvent& Output;
    const TAngleSeriesParams& P;
    // A request names a single body by giving the same number twice.
    bool Natal, Single;
    // Members are initialised in the order they are declared: Natal must come before T and S, and
    // both of those before Tp and Tn, which lie one step before and after T.
    double T, S, Tp, Tn;
    double X1[4] = {EmptyValue, EmptyValue, EmptyValue, EmptyValue};
    double X2[4] = {EmptyValue, EmptyValue, EmptyValue, EmptyValue};
    double Value = 0; // Aux1
    bool Holds = false;

    Series(const EvaluationInputs& In, TSimpleEvent& Output)
        : In(In), Output(Output), P(In.Request.AngleSeries), Natal(P.NUMANGL1 == 0),
          Single(P.NUMANGL2 == P.NUMANGL3), T(Natal ? In.ChartT : In.BarT), S(StepDaysOf(In, Natal)),
          Tp(T - S * OneDayT), Tn(T + S * OneDayT)
    {
    }

    // Reads the moments First..Last of both bodies; false when any value is empty.
    bool Read(int First, int Last)
    {
        // Stops at the first empty value, leaving later entries empty, so a caller must give up on
        // false.
        for (int m = First; m <= Last; ++m) {
            X1[m] = SampleValue(In, Natal, m, P.NUMANGL4, P.NUMANGL2);
            // For a single body the copy saves a second sampling, but it also makes X1 - X2 zero,
            // so the forms test Single before they subtract.
            X2[m] = Single ? X1[m] : SampleValue(In, Natal, m, P.NUMANGL4, P.NUMANGL3);
            if (IsEmptyValue(X1[m]) || IsEmptyValue(X2[m])) return false;
        }
        return true;
    }

    // A moment found: value 1.0 and, refined, the moment.
    void Found(double Moment)
    {
        // The event holds whether or not a refined moment is wanted; without refinement
        // Output.Value stays as it was.
        Holds = true;
        Value = 1;
        if (In.RefineMoment) Output.Value = Moment;
    }

    // The multiple is brought back into one circle before any pair difference is taken: harmonic 5
    // at 100 degrees gives 500, which becomes 140.
    double Harmonic(double X) const { return AngleMod(360, P.NUMANGL7 * X); }

    bool AngularPosition();
    bool LinearPosition();
    bool SpeedForm(bool Angular);
    bool AccelerationForm();
};

bool Series::AngularPosition()
{
    // All three moments are needed even for functions that use only the middle one, so an empty
    // neighbour also makes the request fail.
    if (!Read(0, 2)) return false;
    // V is the number the functions work on, folded to a signed difference for a pair. W keeps the
    // same samples on the 0..360 circle, the form in which the zero test looks for a passage over
    // 0.
    double V[3], W[3];
    for (int m = 0; m < 3; ++m) {
        const double h1 = Harmonic(X1[m]), h2 = Harmonic(X2[m]);
        V[m] = Single ? h1 : SignedAngleDifference(h1, h2);
        W[m] = Single ? h1 : AngleMod(360, h1 - h2);
    }
    const double V1 = V[0], V2 = V[1], V3 = V[2];
    if (V2 == 0) return true; // no function is evaluated
    // A phase in degrees, added after the harmonic: a single body at 100 with harmonic 2 and 30
    // added gives the sine of 230 degrees, about -0.766.
    const double added = P.NUMANGL9;
    switch (P.NUMANGL6) {
    case ValueItself:
        Value = V2;
        break;
    case Sine:
        Value = SinReduced((V2 + added) * kRadiansPerDegree);
        break;
    case Cosine:
        Value = CosReduced((V2 + added) * kRadiansPerDegree);
        break;
    case Maximum:
    case Minimum:
    case Extremum: {
        // The 120 degree limits reject a step across the 0/360 or +-180 seam.
        const bool turn = std::fabs(V1 - V2) < 120 && std::fabs(V2 - V3) < 120 && (V2 - V1) * (V2 - V3) > 0;
        // Comparing with V3 alone is enough, because a turn already puts V1 on the same side of
        // V2.
        const bool side = P.NUMANGL6 == Maximum ? V2 > V3 : P.NUMANGL6 == Minimum ? V2 < V3 : true;
        // The moment is the vertex of the parabola through the three samples: 10, 12, 11 puts it
        // one sixth of a step after T.
        if (turn && side) Found(ParabolaVertexTime(Tp, V1, T, V2, Tn, V3));
        break;
    }
    case Zero:
        // The limit on the step rejects jumps over the far side of the circle. A move from 358 to
        // 3 is a step of 5 whose arc contains 0, and the passage lies 2/5 of the way from T to Tn.
        if (std::fabs(Fold(W[2] - W[1])) < 120 && AngleInArc(W[1], 0, W[2]))
            Found(static_cast<double>(InterpolateByAngle(T, Tn, W[1], W[2], 0)));
        break;
    case Separation360:
        // Bodies at 10 and 350 give 340 here, where Separation180 gives -10.
        Value = AngleMod(360, Harmonic(X2[1]) - Harmonic(X1[1]));
        Holds = true;
        break;
    case SineTriangle:
        Value = TriangleWave(V2 + added, P.NUMANGL8);
        break;
    case CosineTriangle:
        // The added 90 degrees turn the sine shaped wave into the cosine shaped one.
        Value = TriangleWave(V2 + added + 90, P.NUMANGL8);
        break;
    case Separation180:
        Value = SignedAngleDifference(Harmonic(X1[1]), Harmonic(X2[1]));
        Holds = true;
        break;
    case Parallax: { // the parallax of body 2 at the current bar, whatever the source
        const double parallax = BarParallaxInLongitude(In, P.NUMANGL3);
        // Returning false here ends the request without writing Aux1, just as an empty sample
        // does.
        if (IsEmptyValue(parallax)) return false;
        Value = parallax;
        Holds = true;
        break;
    }
    default:
        break;
    }
    return true;
}

bool Series::LinearPosition()
{
    if (!Read(0, 2)) return false;
    double V[3];
    // Linear values are only multiplied by NUMANGL7 and never wrapped to a circle.
    for (int m = 0; m < 3; ++m)
        V[m] = (Single ? X1[m] : X2[m] - X1[m]) * P.NUMANGL7;
    const double V1 = V[0], V2 = V[1], V3 = V[2];
    const std::uint8_t code = P.NUMANGL4;
    const double obliquity = TrueObliquity(T);
    const bool turn = (V2 - V1) * (V2 - V3) > 0;
    const bool beyond = std::fabs(V2) >= obliquity;
    switch (P.NUMANGL6) {
    case ValueItself:
    // A linear value is not an angle to take a sine of, so these two functions give the plain
    // number.
    case Sine:
    case Cosine:
        Value = V2;
        break;
    case Maximum:
    case OutOfBoundMaxNorth:
    case ReachesMaxNorth: {
        // Maximum accepts a peak anywhere, ReachesMaxNorth only one above zero: a peak at -3
        // satisfies the first and not the second.
        const bool gate = P.NUMANGL6 == Maximum || (P.NUMANGL6 == OutOfBoundMaxNorth ? beyond : V2 > 0);
        if (gate && turn && V2 > V3) Found(ParabolaVertexTime(Tp, V1, T, V2, Tn, V3));
        break;
    }
    case Minimum:
    case OutOfBoundMaxSouth:
    case ReachesMaxSouth: {
        const bool gate = P.NUMANGL6 == Minimum || (P.NUMANGL6 == OutOfBoundMaxSouth ? beyond : V2 < 0);
        if (gate && turn && V2 < V3) Found(ParabolaVertexTime(Tp, V1, T, V2, Tn, V3));
        break;
    }
    case Extremum:
    case OutOfBoundExtremum:
        if ((P.NUMANGL6 == Extremum || beyond) && turn) Found(ParabolaVertexTime(Tp, V1, T, V2, Tn, V3));
        break;
    case Zero:
    case ZeroSouthToNorth:
    case ZeroNorthToSouth: {
        // V3 tells the direction because the test below demands opposite signs. Going from -0.2 to
        // 0.3 is south to north, with the passage 0.2 / 0.5 = 0.4 of a step after T.
        const bool side = P.NUMANGL6 == Zero ? true : P.NUMANGL6 == ZeroSouthToNorth ? V3 > 0 : V3 < 0;
        if (V2 * V3 < 0 && side) Found(static_cast<double>(LinearInterp(T, Tn, V2, V3, 0)));
        break;
    }
    case North:
    case South:
        // Only codes 4, 5 and 6 have a north and a south here; the value is the size without its
        // sign, so -3 under South gives 3.
        if ((code == 4 || code == 5 || code == 6) && (P.NUMANGL6 == North ? V2 > 0 : V2 < 0)) {
            Value = std::fabs(V2);
            Holds = true;
        }
        break;
    case OutOfBound:
    case OutOfBoundNorth:
    case OutOfBoundSouth: {
        // The limit is the obliquity, which only code 5 is measured against; with another code
        // these functions do not hold.
        if (code != 5) break;
        // With obliquity 23.4 and a value of -25 the excess is 1.6 for OutOfBound and
        // OutOfBoundSouth, but -48.4 for OutOfBoundNorth, which then does not hold.
        const double excess = P.NUMANGL6 == OutOfBound        ? std::fabs(V2) - obliquity
                              : P.NUMANGL6 == OutOfBoundNorth ? V2 - obliquity
                                                              : -V2 - obliquity;
        if (excess >= 0) {
            Value = std::fabs(V2) - obliquity;
            // Only OutOfBound serves both sides, so it alone needs the sign to tell them apart:
            // -25 gives -1.6 there and 1.6 under OutOfBoundSouth.
            if (P.NUMANGL6 == OutOfBound && V2 < 0) Value = -Value;
            Holds = true;
        }
        break;
    }
    case Separation360: // the first body less the second
        Value = P.NUMANGL7 * X1[1] - P.NUMANGL7 * X2[1];
        Holds = true;
        break;
    default:
        break;
    }
    return true;
}

bool Series::SpeedForm(bool Angular)
{
    if (S == 0) return false; // no step to measure a speed over
    const std::uint8_t f = P.NUMANGL6;
    // These functions look for a moment and compare three successive changes, which takes four
    // samples; the others need one change and two samples.
    const bool turns = f == Maximum || f == Minimum || f == Extremum || f == ReachesMaxNorth ||
                       f == ReachesMaxSouth || f == Zero || f == ZeroSouthToNorth || f == ZeroNorthToSouth;
    // The speed reads B and C of a single body, A and B of a pair; the turns A to D.
    if (turns ? !Read(0, 3) : Single ? !Read(1, 2) : !Read(0, 1)) return false;
    // Folding keeps a step across 0 small: 358 to 3 over half a day gives 5 / 0.5 = 10 degrees a
    // day. A turn function leaves this speed in Value unless Found replaces it with 1.
    if (Angular)
        Value = Single ? Fold(X1[2] - X1[1]) / S
                       : Fold(AngleMod(360, X1[0] - X2[0]) - AngleMod(360, X1[1] - X2[1])) / S;
    else
        Value = Single ? (X1[2] - X1[1]) / S : ((X1[1] - X2[1]) - (X1[0] - X2[0])) / S;
    if (!turns) return true;

    // Three successive changes, signed angular differences for every code.
    double s[3];
    // The changes run A to B, B to C and C to D. They are not divided by S, since a common factor
    // shifts neither a turn nor a zero.
    for (int m = 0; m < 3; ++m)
        s[m] = Single ? Fold(X1[m + 1] - X1[m])
                      : Fold(AngleMod(360, X1[m + 1] - X2[m + 1]) - AngleMod(360, X1[m] - X2[m]));
    const double s1 = s[0], s2 = s[1], s3 = s[2];
    switch (f) {
    case Maximum:
    case Minimum:
    case Extremum:
    case ReachesMaxNorth:
    case ReachesMaxSouth: {
        // The middle change must lie strictly beyond both others: 1.0, 1.2, 1.1 gives -0.2 x -0.1
        // > 0, a maximum because s2 exceeds s1.
        if (!((s1 - s2) * (s3 - s2) > 0)) break;
        const bool holds = f == Maximum           ? s2 > s1
                           : f == Minimum         ? s2 < s1
                           : f == ReachesMaxNorth ? s2 > s1 && s2 > 0
                           : f == ReachesMaxSouth ? s2 < s1 && s2 < 0
                                                  : true;
        if (holds) Found(ParabolaVertexTime(Tp, s1, T, s2, Tn, s3));
        break;
    }
    default: { // the passages through zero
        if (!(s2 * s3 < 0)) break;
        // The signs already differ, so a larger s3 means the speed goes from negative to positive.
        // From 0.02 to -0.03 it falls, which only Zero and ZeroNorthToSouth accept.
        const bool holds = f == Zero ? true : f == ZeroSouthToNorth ? s3 > s2 : s3 < s2;
        if (holds) Found(static_cast<double>(LinearInterp(T, Tn, s2, s3, 0)));
        break;
    }
    }
    return true;
}

bool Series::AccelerationForm()
{
    const std::uint8_t code = P.NUMANGL4;
    // This comes before any reading, so an empty sample cannot make code 8 fail here.
    if (code == 8) return true; // the in-mundo position has no acceleration: value 0
    const bool angular = IsAngularCode(code);
    auto move = [angular](double From, double To) { return angular ? Fold(To - From) : To - From; };
    if (Single) {
        if (!Read(0, 2)) return false;
        // The later move less the earlier one: 10, 11, 12.5 gives 1.5 - 1 = 0.5, a change per step
        // and not divided by its length.
        Value = move(X1[1], X1[2]) - move(X1[0], X1[1]);
    } else {
        if (!Read(1, 2)) return false;
        Value = move(X2[1], X2[2]) - move(X1[1], X1[2]);
    }
    return true;
}

} // namespace

bool EvaluateAngleSeries(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                         long double& /*Aux2*/)
{
    const TAngleSeriesParams& p = In.Request.AngleSeries;
    const std::uint8_t code = p.NUMANGL4;
    const bool angular = IsAngularCode(code);
    // The source must be checked before the Series is built, because its constructor takes every
    // source other than 0 as the bars.
    if (p.NUMANGL1 > 1 || (!angular && !IsLinearCode(code))) return false;
    Series s(In, Output);
    bool read = false;
    switch (p.NUMANGL5) {
    case Position:
        read = angular ? s.AngularPosition() : s.LinearPosition();
        break;
    case Speed:
        read = s.SpeedForm(angular);
        break;
    case Acceleration:
        read = s.AccelerationForm();
        break;
    default:
        return false;
    }
    if (!read) return false;
    // Aux1 is written even when the result below is false, so a caller must go by the return value
    // and not by Aux1.
    Aux1 = s.Value;
    // Value functions hold once their samples are read, in each form. The others depend on Holds,
    // which the acceleration form does not set and the speed form sets only for its turns and zero
    // passages.
    return IsValueFunction(p.NUMANGL6) || s.Holds;
}

} // namespace qv
