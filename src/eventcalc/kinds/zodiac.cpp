#include "eventcalc/kinds/zodiac.hpp"

#include "core/base/empty_value.hpp"
#include "core/chart/chart_houses.hpp"
#include "core/geometry/angles.hpp"
#include "core/lists/byte_set.hpp"
#include "eventcalc/geometry/sampled_curves.hpp"
#include "eventcalc/kinds/body_moments.hpp"

#include <cmath>

namespace qv {

namespace {

// A natal body of these kinds is read from the chart record of each moment.
constexpr bool NatalMoves = true;
constexpr std::uint8_t SiderealCode = 10;
constexpr std::uint8_t NatalHouses = 0, TransitHouses = 1;

// The body's value at a moment (X) and the tropical longitude its house is found from (Y): the value
// itself for codes 0, 1, 2 and 8; for the sidereal code the ecliptic longitude less the ayanamsa of the
// current moment, reduced to 0..360, and the ecliptic longitude. False when a value is missing.
bool ReadValue(const EvaluationInputs& In, std::uint8_t Chart, int Moment, std::uint8_t Code, int Body,
               double& X, double& Y)
{
    X = BodyValueAt(In, Chart, Body, Code, NatalMoves, Moment);
    if (Code == SiderealCode) {
        Y = BodyValueAt(In, Chart, Body, 0, NatalMoves, Moment);
        if (IsUsableValue(X)) X = AngleMod(360, X);
    } else {
        Y = X;
    }
    return IsUsableValue(X) && IsUsableValue(Y);
}

TByteSet Only(int Member)
{
    TByteSet s;
    if (Member >= 0 && Member < 256) s.set(static_cast<std::size_t>(Member));
    return s;
}

bool Has(const TByteSet& Set, int Member)
{
    return Member > 0 && Member < 256 && Set.test(static_cast<std::size_t>(Member));
}

// The combination of the sign and house selections: with neither given the body's presence holds,
// otherwise a sign or a house found within the request's sets.
bool Combined(bool SignsGiven, bool HousesGiven, const TByteSet& SignsFound, const TByteSet& HousesFound)
{
    if (!SignsGiven && !HousesGiven) return true;
    return SignsFound.any() || HousesFound.any();
}

// +1 when the step from unit a to unit b (signs or houses, 30 degrees each) runs forward, else -1.
int Direction(int A, int B)
{
    return SignedAngleDifference(30.0 * A, 30.0 * B) >= 0 ? 1 : -1;
}

// House 1..12 of a longitude among the bar's cusps; 0 when a cusp is missing.
int BarHouse(const TBarPositions& Bar, double Longitude)
{
    return HouseOfLongitudeReal48(Bar.Lon, Longitude);
}

bool PositionIn(const EvaluationInputs& In, const TZodiacPositionItem& r, TZodiacPositionItem& o,
                long double& Aux1, long double& Aux2)
{
    double x1, y1;
    if (!ReadValue(In, r.P0, 1, r.P4, r.P1, x1, y1)) return false;
    const bool signsGiven = r.P3.any();
    const bool housesGiven = r.P2.any() && (r.P4 == 0 || r.P4 == SiderealCode);
    const int sign = signsGiven ? ZodiacSignOf(x1) : 0;
    int house = 0;
    if (housesGiven) {
        if (r.P5 == NatalHouses)
            house = HouseOfLongitude(In.ChartCur, y1);
        else if (HouseCuspsCompleteReal48(In.CurBar.Lon))
            house = BarHouse(In.CurBar, y1);
    }
    Aux1 = x1;
    Aux2 = house;
    o.P3 = Has(r.P3, sign) ? Only(sign) : TByteSet();
    o.P2 = housesGiven && Has(r.P2, house) ? Only(house) : TByteSet();
    return Combined(signsGiven, housesGiven, o.P3, o.P2);
}

bool IngressIn(const EvaluationInputs& In, const TZodiacPositionItem& r, TZodiacPositionItem& o,
               TSimpleEvent& Output)
{
    double x1, y1, x2, y2;
    if (!ReadValue(In, r.P0, 1, r.P4, r.P1, x1, y1) || !ReadValue(In, r.P0, 2, r.P4, r.P1, x2, y2))
        return false;
    const bool signsGiven = r.P3.any();
    const bool housesGiven = r.P2.any() && (r.P4 == 0 || r.P4 == 8 || r.P4 == SiderealCode);
    double T1, T2;
    StepMoments(In, r.P0 == 0, T1, T2);
    int direction = 0; // none found
    o.P3.reset();
    o.P2.reset();

    const int s1 = ZodiacSignOf(x1), s2 = ZodiacSignOf(x2);
    if (s1 != s2 && Has(r.P3, s2)) {
        direction = Direction(s1, s2);
        o.P3 = Only(s2);
        if (In.RefineMoment) {
            // Entered forward across the sign's beginning, backward across its end.
            const double level = direction > 0 ? 30.0 * (s2 - 1) : 30.0 * s2;
            Output.Value = CrossingTime(T1, x1, T2, x2, level);
        }
    }

    if (housesGiven) {
        int h1 = 0, h2 = 0;
        if (r.P5 == NatalHouses) {
            h1 = HouseOfLongitude(In.ChartCur, y1);
            h2 = HouseOfLongitude(In.ChartCur, y2);
        } else if (HouseCuspsCompleteReal48(In.CurBar.Lon)) {
            h1 = BarHouse(In.CurBar, y1);
            h2 = BarHouse(In.NextBar, y2);
        }
        if (h1 != 0 && h1 != h2 && Has(r.P2, h2)) {
            // A house ingress decides the direction over a sign ingress of the same step.
            direction = Direction(h1, h2);
            o.P2 = Only(h2);
            if (In.RefineMoment) {
                const int cusp = CuspSlot(direction > 0 ? h2 : h1);
                if (r.P5 == NatalHouses) {
                    Output.Value =
                        CrossingTime(T1, y1, T2, y2, In.ChartCur.Lon[static_cast<std::size_t>(cusp)]);
                } else {
                    // The body meets the cusp as it moves from one bar's place to the next.
                    const double c1 = TransitCoordinateValue(In.CurBar, 0, cusp, In.BarT);
                    const double c2 = TransitCoordinateValue(In.NextBar, 0, cusp, In.BarT);
                    Output.Value = CrossingTime(T1, AngleMod(360, y1 - c1), T2, AngleMod(360, y2 - c2), 0);
                }
            }
        }
    }

    if (!Combined(signsGiven, housesGiven, o.P3, o.P2)) return false;
    switch (r.P6) {
    case 0:
        return true;
    case 1: // entered across its first degree
        return direction == 1;
    case 2: // entered across its last degree
        return direction == -1;
    default:
        return false;
    }
}

} // namespace

bool EvaluateZodiacPosition(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                            long double& Aux2)
{
    const TZodiacPositionItem& r = In.Request.ZodiacPosition;
    switch (r.P4) {
    case 0:
    case 1:
    case 2:
    case 8:
    case SiderealCode:
        break;
    default:
        return false; // no value read in this coordinate
    }
    if (r.P5 != NatalHouses && r.P5 != TransitHouses) return false;
    TZodiacPositionItem& o = Output.ZodiacPosition;
    switch (In.Request.Mode) {
    case 0:
        return PositionIn(In, r, o, Aux1, Aux2);
    case 1:
        return IngressIn(In, r, o, Output);
    default:
        return false;
    }
}

void ZodiacPositionRequests(DriverCall& Call)
{
    const TZodiacPositionParams& d = Call.Definition.ZodiacPosition;
    TZodiacPositionItem& r = Call.Request.ZodiacPosition;
    r.P0 = d.P0;
    r.P2 = d.P2;
    r.P3 = d.P3;
    r.P4 = d.P4;
    r.P5 = d.P5;
    r.P6 = d.P6;
    SubmitForEachBody(Call, d.P1, r.P1);
}

} // namespace qv
