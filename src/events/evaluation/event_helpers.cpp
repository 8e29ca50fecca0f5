/*
 * Reads simple facts out of an event definition without changing it. The largest part finds the
 * natural period: EventCyclePeriod picks the fields by kind, TransitPairOfEvent reduces the two
 * sides to a body pair, and the pair's synodic period is taken in the event's coordinate. Kinds
 * that carry a period of their own bypass the pair.
 */
#include "events/evaluation/event_helpers.hpp"

#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>

namespace qv {

namespace {

// The synodic period of the event's pair in the coordinate, 1e10 when the pair is rejected.
double PairPeriod(std::uint8_t chart1, const TByteSet& set1, std::uint8_t chart2, const TByteSet& set2,
                  int coord)
{
    int b1 = -1, b2 = -1;
    if (!TransitPairOfEvent(chart1, set1, chart2, set2, b1, b2)) return EmptyValue;
    return SynodicPeriod(b1, b2, coord);
}

// A period given in days when above 0, otherwise minus a number of bars.
void DaysOrBars(double period, double& PeriodT, double& PeriodBars)
{
    // A period of -20 gives 20 bars, one of 365.25 days gives 0.01 centuries. Zero falls on the
    // bar side and gives 0 bars, not 1e10.
    if (period <= 0)
        PeriodBars = std::fabs(period);
    else
        PeriodT = period * OneDayJC;
}

bool IsOnly(const TByteSet& s, int member)
{
    return s.count() == 1 && s.test(static_cast<std::size_t>(member));
}

// A group of one body that makes a conjunction adverse: Saturn, Uranus, Pluto or the South Node.
bool LoneMalefic(const TByteSet& group)
{
    return group.count() == 1 && (group.test(6) || group.test(7) || group.test(9) || group.test(31));
}

} // namespace

int EventPriceValueKind(const TEventDef& d)
{
    return d._T == EventKind::PriceMove ? d.PriceMove.PRICE5 : -1;
}

bool CycleTermHasMemory(const TEventDef& d)
{
    return d._T == EventKind::CycleTerm && d.CycleTerm.W_6 != 0;
}

bool TransitPairOfEvent(std::uint8_t Chart1, const TByteSet& Set1, std::uint8_t Chart2, const TByteSet& Set2,
                        int& Body1, int& Body2)
{
    // Both sides follow the same rule; -1 marks a side that names no body of its own.
    auto side = [](std::uint8_t chart, const TByteSet& set, int& body) {
        if (chart == 1) {
            if (set.count() != 1) return false;
            body = FirstSetMember(set);
        } else if (chart == 0) {
            body = -1;
        } else {
            body = FirstSetMember(set);
        }
        return true;
    };
    if (!side(Chart1, Set1, Body1) || !side(Chart2, Set2, Body2)) return false;
    // A side without a body borrows from the other, so transit {6} against natal gives the pair 6,
    // 6. When both are natal, both stay -1 and the result is false.
    if (Body1 == -1) Body1 = Body2;
    if (Body2 == -1) Body2 = Body1;
    return Body1 != -1;
}

void EventCyclePeriod(const TEventDef& d, double& PeriodT, double& PeriodBars)
{
    PeriodT = EmptyValue;
    PeriodBars = EmptyValue;
    switch (d._T) {
    case EventKind::Aspect: {
        const TAspectParams& a = d.Aspect;
        const double p = PairPeriod(a.A0, a.A1, a.A3, a.A4, a.V7);
        // The empty value has to be tested before the division: 1e10 / 2 would be 5e9, which no
        // longer reads as empty.
        if (!IsEmptyValue(p) && a.A9 != 0) PeriodT = p / a.A9;
        break;
    }
    case EventKind::PositionRange: {
        const TPositionRangeParams& c = d.PositionRange;
        // These ranges have one side only, passed twice, so both bodies of the pair come out the
        // same.
        PeriodT = PairPeriod(c.C0, c.C1, c.C0, c.C1, c.C3);
        break;
    }
    case EventKind::SpeedRange: {
        const TSpeedRangeParams& v = d.SpeedRange;
        PeriodT = PairPeriod(v.V1, v.V2, v.V1, v.V2, v.V3);
        break;
    }
    case EventKind::Angle: {
        const TAngleParams& an = d.Angle;
        PeriodT = PairPeriod(an.AN1, an.AN2, an.AN3, an.AN4, an.AN7);
        break;
    }
    case EventKind::FrontBack: {
        const TFrontBackParams& lr = d.FrontBack;
        // The single body is wrapped in a one-member set, which meets the demand of a transit side
        // for exactly one body.
        PeriodT = PairPeriod(lr.LR1, lr.LR2, lr.LR3, MakeByteSet({lr.LR4}), 0);
        break;
    }
    case EventKind::TowardsFrom: {
        const TTowardsFromParams& ct = d.TowardsFrom;
        // Indexed by CT0: 0 geocentric longitude, 1 heliocentric longitude, 2 phase. The test
        // below keeps larger values away from the array.
        static constexpr int CoordOfCT0[] = {0, 2, 7};
        if (ct.CT0 <= 2)
            PeriodT = PairPeriod(ct.CT1, ct.CT2, ct.CT3, MakeByteSet({ct.CT4}), CoordOfCT0[ct.CT0]);
        break;
    }
    case EventKind::NumericSeries:
        if (d.NumericSeries.NEV1 == 4 || d.NumericSeries.NEV1 == 25)
            DaysOrBars(d.NumericSeries.NEV3, PeriodT, PeriodBars);
        break;
    case EventKind::Wavelet:
        DaysOrBars(d.Wavelet.INTERACT_1, PeriodT, PeriodBars);
        break;
    case EventKind::CycleTerm:
        // W_2 selects the unit, 0 for days and 1 for bars; with any other value both results stay
        // 1e10.
        if (d.CycleTerm.W_2 == 0)
            PeriodT = std::fabs(d.CycleTerm.W_3 * OneDayJC);
        else if (d.CycleTerm.W_2 == 1)
            PeriodBars = std::fabs(d.CycleTerm.W_3);
        break;
    default:
        break;
    }
}

double BradleyEventWeight(const TEventDef& d)
{
    if (d._T != EventKind::Aspect) return 1.0;
    const TAspectParams& a = d.Aspect;
    // The match is exact, so an aspect set such as {1, 5} counts as neither and keeps the weight
    // 1.
    const bool conjunction = IsOnly(a.A2, 1), opposition = IsOnly(a.A2, 5);
    double w = 1.0;
    if (conjunction)
        w = (LoneMalefic(a.A1) || LoneMalefic(a.A4)) ? -1.0 : 1.0;
    else if (IsOnly(a.A2, 3) || opposition)
        w = -1.0;
    // Doubling comes after the sign: Saturn alone in a conjunction gives -2, any opposition -2, a
    // square only -1.
    if (conjunction || opposition) w *= 2;
    return w;
}

} // namespace qv
