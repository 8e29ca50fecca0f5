/*
 * Fetches a body's coordinate from a natal chart record or a per-bar record and hands it on as a
 * double, with the empty value standing for whatever cannot be read. BodyValueAt and
 * BodyValuesAtThreeMoments choose the record by chart kind and moment, then go through
 * NatalCoordinateValue or TransitCoordinateValue, which turn a coordinate code into a field or a
 * computation. The phase and parallax functions gather several such values of one record for a
 * single calculation. Nothing is stored between calls, so they need no order.
 */
#include "eventcalc/kinds/body_moments.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/chart/chart_compute.hpp"
#include "core/ayanamsa/ayanamsa.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/chart_values.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"

namespace qv {

namespace {

// The chart quantity (ChartValue kind) of each code; -1 where the code has no natal value.
constexpr std::array<int, 14> kNatalKinds = {0, 2, 4, 0, 1, 3, 10, 9, 7, -1, 0, -1, -1, 8};

// The single-precision tables serve only the slots below ChartBodyCount; a higher slot gives the
// empty value instead of a read past the table.
double Single(const Singles15& Values, int Body)
{
    return Body >= 0 && Body < ChartBodyCount ? WidenSingle(Values[static_cast<std::size_t>(Body)])
                                              : EmptyValue;
}

// Longitudes are tested against ChartSlotCount, not ChartBodyCount, so a slot may have a longitude
// here and still be empty in the codes read through Single.
double Longitude(const TBarPositions& Bar, int Body)
{
    return Body >= 0 && Body < ChartSlotCount ? Real48ToDouble(Bar.Lon[static_cast<std::size_t>(Body)])
                                              : EmptyValue;
}

double MinusAyanamsa(double Lon, double T)
{
    // Both terms are tested before the subtraction, since 1e10 less a shift would no longer be the
    // empty value. The difference may be negative: longitude 10 with a shift of 24 gives -14.
    if (IsEmptyValue(Lon)) return EmptyValue;
    const double shift = AyanamsaAt(T);
    return IsEmptyValue(shift) ? EmptyValue : Lon - shift;
}

// The record of moment 0..3; any other moment reads D.
template <class Record>
const Record& OfMoment(int Moment, const Record& A, const Record& B, const Record& C, const Record& D)
{
    // The result refers to one of the arguments, so it lives only as long as the inputs it was
    // picked from.
    switch (Moment) {
    case 0:
        return A;
    case 1:
        return B;
    case 2:
        return C;
    default:
        return D;
    }
}

// The phase angle of PlanetPhase; 1e10 where it finds none.
double PhaseAngle(int Body, double T, double Lon, double HelioLon, double HelioLat, double HelioDist,
                  double SunLon, double EarthHelioLon, double EarthDist)
{
    const PhaseResult p =
        PlanetPhase(Body, T, Lon, HelioLon, HelioLat, HelioDist, SunLon, EarthHelioLon, EarthDist);
    return p.Number == -1 ? EmptyValue : p.Angle;
}

} // namespace

double NatalCoordinateValue(const TChartRecord& Chart, std::uint8_t Code, int Body, double T)
{
    // The size test comes first because it guards the table lookup after it; codes 9, 11 and 12
    // are stopped by their -1.
    if (Code >= kNatalKinds.size() || kNatalKinds[Code] < 0) return EmptyValue;
    // Codes 0, 3 and 10 all read quantity 0, and only code 10 goes on to use T.
    const double v = ChartValue(Chart, kNatalKinds[Code], Body);
    return Code == 10 ? MinusAyanamsa(v, T) : v;
}

double TransitCoordinateValue(const TBarPositions& Bar, std::uint8_t Code, int Body, double T)
{
    // T matters to codes 10 and 13 alone. Code 13 is worked out from declination and longitude at
    // each call, while the natal side reads a chart quantity for it.
    switch (Code) {
    case 0:
    case 3:
        return Longitude(Bar, Body);
    case 1:
        return ChartRightAscension(Bar, Body);
    case 2:
        return Single(Bar.Lon2, Body);
    case 4:
        return Single(Bar.Lat, Body);
    case 5:
        return ChartDeclination(Bar, Body);
    case 6:
        return Single(Bar.Extra3, Body);
    case 7:
        return ChartAngleFromSun(Bar, Body);
    case 8:
        return Single(Bar.Extra4, Body);
    case 10:
        return MinusAyanamsa(Longitude(Bar, Body), T);
    case 13:
        return DeclinationLongitude(ChartDeclination(Bar, Body), Longitude(Bar, Body), T);
    default:
        return EmptyValue;
    }
}

bool NatalSideMoves(const EvaluationInputs& In, std::uint8_t ChartKind1, std::uint8_t ChartKind2)
{
    // A natal body set against a transit one therefore stands still unless NatalMotion is set.
    return (ChartKind1 == 0 && ChartKind2 == 0) || In.NatalMotion;
}

double BodyValueAt(const EvaluationInputs& In, std::uint8_t ChartKind, int Body, std::uint8_t Code,
                   bool NatalMoves, int Moment)
{
    // Without this test a moment such as 7 would quietly read D, the default of OfMoment.
    if (Moment < 0 || Moment > 3) return EmptyValue;
    // The bar changes with the moment but T stays BarT. Sidereal values at A, B and C thus lose
    // the same ayanamsa, and their differences are those of the longitudes alone.
    if (ChartKind != 0) return TransitCoordinateValue(BarOfMoment(In, Moment), Code, Body, In.BarT);
    return NatalCoordinateValue(NatalMoves ? ChartOfMoment(In, Moment) : In.ChartCur, Code, Body, In.ChartT);
}

const TBarPositions& BarOfMoment(const EvaluationInputs& In, int Moment)
{
    return OfMoment(Moment, In.PrevBar, In.CurBar, In.NextBar, In.NextBar2);
}

const TChartRecord& ChartOfMoment(const EvaluationInputs& In, int Moment)
{
    return OfMoment(Moment, In.ChartPrev, In.ChartCur, In.ChartNext, In.ChartNext2);
}

double StepDaysOf(const EvaluationInputs& In, bool Natal)
{
    return Natal ? In.ChartStepDays : In.BarStepDays;
}

ThreeMoments BodyValuesAtThreeMoments(const EvaluationInputs& In, std::uint8_t ChartKind, int Body,
                                      std::uint8_t Code, bool NatalMoves)
{
    // A standing natal body has the same value at every moment, so one read of ChartCur replaces
    // three.
    if (ChartKind == 0 && !NatalMoves) {
        const double v = NatalCoordinateValue(In.ChartCur, Code, Body, In.ChartT);
        return {v, v, v};
    }
    return {BodyValueAt(In, ChartKind, Body, Code, NatalMoves, 0),
            BodyValueAt(In, ChartKind, Body, Code, NatalMoves, 1),
            BodyValueAt(In, ChartKind, Body, Code, NatalMoves, 2)};
}

void StepMoments(const EvaluationInputs& In, bool BothNatal, double& T, double& TNext)
{
    // T counts in Julian centuries and the steps in days, hence the factor OneDayT. A natal and
    // transit pair takes the transit branch.
    if (BothNatal) {
        T = In.ChartT;
        TNext = In.ChartT + In.ChartStepDays * OneDayT;
    } else {
        T = In.BarT;
        TNext = In.BarT + In.BarStepDays * OneDayT;
    }
}

double NatalPhaseAngle(const TChartRecord& Chart, int Body)
{
    // The range is tested before the cast, which would turn -1 into a huge index.
    if (Body < 0 || Body >= ChartBodyCount) return EmptyValue;
    const auto b = static_cast<std::size_t>(Body);
    return PhaseAngle(Body, Chart.T, Chart.Lon[b], Chart.HelioLon[b], Chart.HelioLat[b], Chart.Radius[b],
                      Chart.Lon[SlotSun], Chart.HelioLon[SlotSun], Chart.Radius[SlotSun]);
}

double TransitPhaseAngle(const TBarPositions& Bar, int Body)
{
    if (Body < 0 || Body >= ChartBodyCount) return EmptyValue;
    // The codes asked for below, 0, 2 and 6, do not use T, so Bar.T only fills the parameter. The
    // distances in Extra2 have no coordinate code and are read directly.
    auto value = [&](std::uint8_t Code, int Slot) { return TransitCoordinateValue(Bar, Code, Slot, Bar.T); };
    return PhaseAngle(Body, Bar.T, value(0, Body), value(2, Body), value(6, Body),
                      WidenSingle(Bar.Extra2[static_cast<std::size_t>(Body)]), value(0, SlotSun),
                      value(2, SlotSun), WidenSingle(Bar.Extra2[SlotSun]));
}

double BarParallaxInLongitude(const EvaluationInputs& In, int Body)
{
    if (Body < 0 || Body >= ChartBodyCount) return EmptyValue;
    const double lambda = TransitCoordinateValue(In.CurBar, 0, Body, In.BarT);
    const double beta = TransitCoordinateValue(In.CurBar, 4, Body, In.BarT);
    const double delta = WidenSingle(In.CurBar.Extra1[static_cast<std::size_t>(Body)]);
    // Writing the test as !(delta > 0) turns away a NaN distance as well as zero and negative
    // ones.
    if (IsEmptyValue(lambda) || IsEmptyValue(beta) || IsEmptyValue(delta) || !(delta > 0)) return EmptyValue;
    double lambdaTopo = 0, betaTopo = 0;
    TopocentricParallax(lambda, beta, In.Latitude, In.Longitude, In.BarT, delta, lambdaTopo, betaTopo);
    // The signed difference copes with the step over 0 degrees: geocentric 359.9 and topocentric
    // 0.1 give 0.2, not -359.8.
    return SignedAngleDifference(lambda, lambdaTopo);
}

} // namespace qv
