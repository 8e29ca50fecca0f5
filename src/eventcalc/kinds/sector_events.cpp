/*
 * Tests one requested configuration at a time: an angle in a table sector belonging to a planet,
 * two bodies in given divisions together, or the size of a body's parallax. The request functions
 * expand the definition's sets into single items, which the evaluators read from In.Request. Mode
 * 0 checks the current moment alone; in mode 1 the sign rulership looks back to the previous
 * sample, while the double position looks ahead to the next bar. If refining the moment fails, the
 * hit still stands and Output.Value is left unchanged.
 */
#include "eventcalc/kinds/sector_events.hpp"

#include "astro/dignity/dignity_sectors.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_record.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/kinds/body_moments.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace qv {

namespace {

// Bodies of the parallax: the per-bar arrays carry slots 0..14, the kind takes the Sun .. Pluto.
constexpr int kParallaxBodies = 10;
// Division numbers of kind 51 requests.
constexpr int kLastDivisionNumber = 50;

bool SectorCoordinate(std::uint8_t Code)
{
    return Code == 0 || Code == 2 || Code == 8;
}

// Kind 42's angle at B (Current) or A: the body's value, or body 1 minus body 2, each sample taken
// as AngleMod(H x). False when a value it needs is empty or the product is not a number.
bool SectorAngleAt(const EvaluationInputs& In, const TSignRulershipItem& p, bool Current, double& Angle)
{
    const bool natal = p.U_R_1 == 0;
    const int b1 = p.U_R_2, b2 = p.U_R_3;
    // v2 stays empty when both body numbers are equal: that equality marks a single position, so
    // v2 is then neither read nor checked.
    double v1, v2 = EmptyValue;
    if (natal) {
        const TChartRecord& c = Current ? In.ChartCur : In.ChartPrev;
        v1 = NatalCoordinateValue(c, p.U_R_6, b1, In.ChartT);
        if (b1 != b2) v2 = NatalCoordinateValue(c, p.U_R_6, b2, In.ChartT);
    } else {
        const TBarPositions& b = Current ? In.CurBar : In.PrevBar;
        v1 = TransitCoordinateValue(b, p.U_R_6, b1, In.BarT);
        if (b1 != b2) v2 = TransitCoordinateValue(b, p.U_R_6, b2, In.BarT);
    }
    if (!IsUsableValue(v1) || (b1 != b2 && !IsUsableValue(v2))) return false;
    const double H = p.U_R_7;
    const double h1 = H * v1, h2 = b1 != b2 ? H * v2 : 0.0;
    if (!std::isfinite(h1) || !std::isfinite(h2)) return false;
    // Each product is reduced before the subtraction, and the difference once more because it may
    // be negative: with H = 2, values 200 and 350 give 400 and 700, reduced 40 and 340, and the
    // difference -300 becomes 60.
    Angle = b1 == b2 ? AngleMod(360, h1) : AngleMod(360, AngleMod(360, h1) - AngleMod(360, h2));
    return true;
}

// The value of a kind 51 body in the coordinate 0..2, or empty.
double DoublePositionValue(const TBarPositions& Bar, std::int32_t Coordinate, std::int32_t Slot, double T)
{
    static constexpr std::uint8_t kCodes[3] = {0, 2, 8};
    if (Coordinate < 0 || Coordinate > 2) return EmptyValue;
    return TransitCoordinateValue(Bar, kCodes[Coordinate], Slot, T);
}

int DivisionOf(std::int32_t Kind, double X)
{
    // Longitude 95 is sign 4 under kind 0 and decanate 10 under any other kind.
    return Kind == 0 ? ZodiacSignOf(X) : DecanateOf(X);
}

// The moment at which the body moving from X1 (at T1) to X2 (at T2) reached the boundary B; False when
// the two positions give no direction of motion.
bool CrossingMoment(double T1, double T2, double X1, double X2, double B, double& Moment)
{
    // Equal positions leave the interpolation no arc to divide by. Callers read Moment only after
    // a true result.
    if (SignedAngleDifference(X1, X2) == 0) return false;
    Moment = static_cast<double>(InterpolateByAngle(T1, T2, X1, X2, B));
    return std::isfinite(Moment);
}

} // namespace

bool EvaluateSignRulership(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                           long double& Aux2)
{
    const TSignRulershipItem& p = In.Request.SignRulership;
    if (p.U_R_1 > 1 || !SectorCoordinate(p.U_R_6)) return false;
    const int table = p.U_R_4, planet = p.U_R_5;
    double alpha;
    if (!SectorAngleAt(In, p, true, alpha)) return false;
    if (AngleSectorIndex(table, alpha) != planet) return false;
    switch (In.Request.Mode) {
    case 0:
        break;
    case 1: {
        double previous;
        if (!SectorAngleAt(In, p, false, previous)) return false;
        // The owner is compared, not the sector: passing from one sector to another of the same
        // planet is no hit.
        if (AngleSectorIndex(table, previous) == planet) return false;
        if (In.RefineMoment) {
            const double boundary = SectorBoundaryCrossed(table, previous, alpha);
            const bool natal = p.U_R_1 == 0;
            // A natal angle moves with the chart step and a transit angle with the bar step, so
            // the sample at A lies S days before T on the matching clock.
            const double T = natal ? In.ChartT : In.BarT;
            const double S = natal ? In.ChartStepDays : In.BarStepDays;
            double moment;
            if (!IsEmptyValue(boundary) &&
                CrossingMoment(T - S * OneDayT, T, previous, alpha, boundary, moment))
                Output.Value = moment;
        }
        break;
    }
    default:
        return false;
    }
    Aux1 = Aux2 = 1.0L;
    return true;
}

void SignRulershipRequests(DriverCall& Call)
{
    const TSignRulershipParams& d = Call.Definition.SignRulership;
    TSignRulershipItem& r = Call.Request.SignRulership;
    r.U_R_1 = d.U_R_1;
    r.U_R_2 = d.U_R_2;
    r.U_R_3 = d.U_R_3;
    r.U_R_4 = d.U_R_4;
    r.U_R_6 = d.U_R_6;
    r.U_R_7 = d.U_R_7;
    // The shared fields are filled before this call, so that they are in place for each
    // submission; only U_R_5 varies between them.
    SubmitForEachMember(Call, d.U_R_5, 0, ChartSlotCount - 1, r.U_R_5);
}

bool EvaluateParallax(const EvaluationInputs& In, TSimpleEvent&, long double& Aux1, long double&)
{
    const TParallaxParams& p = In.Request.Parallax;
    if (p.PAR_1 < 0 || p.PAR_1 >= kParallaxBodies) return false;
    const double parallax = BarParallaxInLongitude(In, p.PAR_1);
    if (!IsUsableValue(parallax)) return false;
    double v = parallax * 60;
    // A parallax of 0.95 degrees gives 57 minutes, or 3420 seconds when PAR_2 is 1; any other
    // PAR_2 leaves minutes.
    if (p.PAR_2 == 1) v *= 60;
    Aux1 = v;
    return true;
}

int DecanateOf(double X)
{
    const int d = static_cast<int>(std::trunc(X / 10)) + 1;
    return d == 37 ? 1 : d;
}

bool EvaluateDoublePosition(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double&)
{
    const TDoublePositionItem& p = In.Request.DoublePosition;
    const double x1 = DoublePositionValue(In.CurBar, p.DZ_5, p.DZ_1, In.BarT);
    const double x2 = DoublePositionValue(In.CurBar, p.DZ_5, p.DZ_2, In.BarT);
    if (!IsUsableValue(x1) || !IsUsableValue(x2)) return false;
    const bool in1 = DivisionOf(p.DZ_3, x1) == p.DZ_6;
    const bool in2 = DivisionOf(p.DZ_4, x2) == p.DZ_7;
    switch (In.Request.Mode) {
    case 0:
        if (!in1 || !in2) return false;
        break;
    case 1: {
        // Body 2 is tested at the current bar only. Where body 1 stands then (in1) does not matter
        // here, since the crossing may be an entry or an exit.
        if (!in2) return false;
        const double y = DoublePositionValue(In.NextBar, p.DZ_5, p.DZ_1, In.BarT + In.BarStepDays * OneDayT);
        if (!IsUsableValue(y)) return false;
        const double width = p.DZ_3 == 0 ? 30.0 : 10.0;
        // Sign 4 spans 90 to 120, decanate 4 spans 30 to 40.
        const double lo = (p.DZ_6 - 1) * width, hi = p.DZ_6 * width;
        double boundary;
        // The lower end is tried first, so a step that passes both ends reports lo.
        if (AngleInArc(x1, lo, y))
            boundary = lo;
        else if (AngleInArc(x1, hi, y))
            boundary = hi;
        else
            return false;
        if (In.RefineMoment) {
            const double T = In.BarT, Tn = In.BarT + In.BarStepDays * OneDayT;
            double moment;
            if (CrossingMoment(T, Tn, x1, y, boundary, moment)) Output.Value = moment;
        }
        break;
    }
    default:
        return false;
    }
    Aux1 = 1.0L;
    return true;
}

void DoublePositionRequests(DriverCall& Call)
{
    const TDoublePositionParams& d = Call.Definition.DoublePosition;
    TDoublePositionItem& r = Call.Request.DoublePosition;
    r.DZ_3 = d.DZ_3;
    r.DZ_4 = d.DZ_4;
    r.DZ_5 = d.DZ_5;
    // The sets multiply: 2 first bodies, 1 second body, 3 first and 2 second divisions make 12
    // submissions. Each level sets its own field before the inner loops run, and pairs of equal
    // bodies are not skipped.
    ForEachSetMember(d.DZ_1, 0, ChartSlotCount - 1, [&](int b1) {
        r.DZ_1 = b1;
        ForEachSetMember(d.DZ_2, 0, ChartSlotCount - 1, [&](int b2) {
            r.DZ_2 = b2;
            ForEachSetMember(d.DZ_6, 1, kLastDivisionNumber, [&](int n1) {
                r.DZ_6 = n1;
                SubmitForEachMember(Call, d.DZ_7, 1, kLastDivisionNumber, r.DZ_7);
            });
        });
    });
}

} // namespace qv
