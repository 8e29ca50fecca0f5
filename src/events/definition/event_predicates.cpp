/*
 * Each question is answered by switching on the event's kind byte `_T`, often together with `_CM`,
 * where 0 is a state and 1 an instant. A case reads the parameter block of its own kind, so `_T`
 * must be right before any call. MakeEventInstant is the one function here that changes the
 * record; the others only look at it. EventOrbExceeded takes its limit from EventOrb, and the
 * answers for wavelets also depend on a global option.
 */
#include "events/definition/event_predicates.hpp"

#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/settings/event_options.hpp"

#include <cmath>

namespace qv {

namespace {

bool OneMember(const TByteSet& s)
{
    return s.count() == 1;
}

bool InRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

} // namespace

// Works in two passes: the first finds the kinds that are graded while `_CM` is 0, the second lets
// some kinds replace that answer by a rule of their own.
bool EventHasContinuousValue(const TEventDef& d)
{
    bool result = false;
    switch (d._T) {
    case 2:
    case 3:
    case 8:
    case 10:
    case 16:
    case 22:
    case 26:
    case 30:
    case 31:
    case 33:
    case 43:
    case 44:
    case 48:
    case 50:
        result = d._CM == 0;
        break;
    default:
        break;
    }
    switch (d._T) {
    case EventKind::AngleSeries: {
        int f = d.AngleSeries.NUMANGL6;
        return InRange(f, 3, 5) || InRange(f, 17, 23);
    }
    case EventKind::PriceMove:
    case EventKind::Wave:
    case EventKind::TowardsFrom:
        return true;
    case EventKind::Wavelet:
        return ZUR_SupOptimiztion_For_Wavelets;
    case EventKind::NumericSeries:
        // NEV1 from 1 to 20 is never graded here, whatever `_CM` says. NEV1 0 or 25 keeps the
        // first pass's answer, so 25 with `_CM` 0 gives true.
        return InRange(d.NumericSeries.NEV1, 1, 20) ? false : result;
    default:
        return result;
    }
}

bool EventIsNumericSeries(const TEventDef& d)
{
    switch (d._T) {
    case EventKind::AngleSeries: {
        int f = d.AngleSeries.NUMANGL6;
        return InRange(f, 0, 2) || InRange(f, 9, 13) || InRange(f, 17, 20) || f == 23;
    }
    case EventKind::PriceMove:
        return d.PriceMove.PRICE3.Mode == ChangeValueItself;
    case 30:
    case 33:
    case 43:
    case 44:
    case 48:
    case 50:
    case EventKind::Wave:
    case EventKind::TowardsFrom:
        return true;
    default:
        return false;
    }
}

bool IsPlainNumericEvent(const TEventDef& d)
{
    return d._T == EventKind::NumericSeries && d.NumericSeries.NEV1 == 0;
}

// An instant has no orb. For a state, sets with several members or none give false, as no single
// pair of bodies then exists to measure.
bool EventHasOrb(const TEventDef& d)
{
    if (d._CM != 0) return false;
    switch (d._T) {
    case EventKind::Aspect:
        return OneMember(d.Aspect.A1) && OneMember(d.Aspect.A4);
    case EventKind::Midpoint:
        return OneMember(d.Midpoint.M1) && OneMember(d.Midpoint.M2) && OneMember(d.Midpoint.M5);
    case EventKind::Angle:
        return OneMember(d.Angle.AN2) && OneMember(d.Angle.AN4);
    case EventKind::PictureAspect:
        return true;
    // Zeros are unused slots of the list. One number entered twice counts as two and gives false.
    case EventKind::AsteroidAspect: {
        int n = 0;
        for (std::int32_t a : d.AsteroidAspect.ATA2)
            n += a != 0;
        return n == 1;
    }
    case EventKind::Wavelet:
        return ZUR_SupOptimiztion_For_Wavelets;
    default:
        return false;
    }
}

double EventOrb(const TEventDef& d)
{
    switch (d._T) {
    case EventKind::Aspect:
        return d.Aspect.A6;
    case EventKind::Midpoint:
        return d.Midpoint.M6;
    case EventKind::Angle:
        return d.Angle.AN6;
    case EventKind::PictureAspect:
        return d.PictureAspect.PT10;
    case EventKind::AsteroidAspect:
        return d.AsteroidAspect.ATA6;
    case EventKind::Wavelet:
        return d.Wavelet.INTERACT_3;
    default:
        return EmptyValue;
    }
}

// With an own orb of 2, orb 1.5 and shift -0.75 give 2.25 and true; a sum of exactly 2 gives
// false. Kinds without an orb are compared with 1e10, so ordinary values give false.
bool EventOrbExceeded(const TEventDef& d, double orb, double orbShift)
{
    if (IsEmptyValue(orb) || IsEmptyValue(orbShift)) return false;
    return std::fabs(orbShift) + orb > EventOrb(d);
}

std::uint8_t EventOrbFigure(const TEventDef& d)
{
    if (d._T == EventKind::Wavelet) {
        if (d.Wavelet.INTERACT_4 == 0) return 1;
        if (d.Wavelet.INTERACT_4 == 1) return 4;
    }
    return OrbFigureKind;
}

bool EventIsPriceRangeKind(const TEventDef& d)
{
    switch (d._T) {
    case EventKind::PriceMove:
        return d.PriceMove.PRICE3.Mode == ChangeFuzzyGrade;
    case EventKind::PriceBarShape:
        return d.PriceBarShape.PRICE3.Mode == ChangeFuzzyGrade ||
               d.PriceBarShape.PRICE5.Mode == ChangeFuzzyGrade ||
               d.PriceBarShape.PRICE7.Mode == ChangeFuzzyGrade;
    default:
        return false;
    }
}

// Cases that break have their tolerance zeroed or their range closed onto its lower end, and then
// share the tail that sets `_CM`. Cases that return leave the record untouched.
bool MakeEventInstant(TEventDef& d)
{
    switch (d._T) {
    case EventKind::ZodiacPosition:
        d.ZodiacPosition.P6 = 0;
        break;
    case EventKind::Motion:
    case EventKind::Aspect:
    case EventKind::Midpoint:
    case EventKind::Calendar:
    case EventKind::PlanetaryHour:
    case EventKind::PriceMove:
    case EventKind::PriceBarShape:
    case EventKind::SignRulership:
    case EventKind::DoublePosition:
        break;
    case EventKind::PositionRange:
        d.PositionRange.C5 = d.PositionRange.C4;
        break;
    case EventKind::SpeedRange:
        d.SpeedRange.V5 = d.SpeedRange.V4;
        break;
    case EventKind::SpeedDifference:
        d.SpeedDifference.D6 = d.SpeedDifference.D5;
        break;
    case EventKind::Angle:
        d.Angle.AN6 = 0;
        break;
    case EventKind::OrbitPoint:
        d.OrbitPoint.O4 = 0;
        break;
    case EventKind::PictureAspect:
        d.PictureAspect.PT10 = 0;
        break;
    case EventKind::Term:
        d.Term.MM4 = 0;
        break;
    case EventKind::AsteroidAspect:
        d.AsteroidAspect.ATA6 = 0;
        break;
    // The function number decides here: these functions already name moments such as a maximum or
    // a sign change, so `_CM` stays as it is.
    case EventKind::AngleSeries: {
        int f = d.AngleSeries.NUMANGL6;
        return InRange(f, 3, 8) || InRange(f, 14, 16) || f == 21 || f == 22;
    }
    case 7:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 23:
    case 24:
    case 25:
    case 27:
    case 29:
    case 30:
    case 33:
    case 41:
    case 43:
    case 44:
    case 50:
        return false;
    default: // 28, 36 to 40, 45 to 49 and kinds above 51: already instantaneous
        return true;
    }
    d._CM = 1;
    return true;
}

// The upper limit is tested first and belongs to the faster class. For body 0 the limits are about
// 0.983 and 1: 0.95 gives 0, 0.99 gives 1 and 1.0 gives 2.
std::uint8_t BodySpeedClass(std::uint8_t chart, std::uint8_t body, double speed)
{
    struct Limits
    {
        double lower, upper;
    };
    static constexpr Limits limits[15] = {{59.0 / 60, 1},     {12, 13.5},
                                          {1.0 / 12, 1.5},    {1.0 / 12, 2.0 / 3},
                                          {1.0 / 15, 0.5},    {1.0 / 30, 7.0 / 60},
                                          {0.025, 0.05},      {1.0 / 180, 1.0 / 30},
                                          {1.0 / 180, 0.025}, {1.0 / 180, 1.0 / 60},
                                          {1.0 / 60, 0.05},   {1.0 / 15, 0.2},
                                          {1.0 / 15, 0.2},    {1.0 / 15, 0.2},
                                          {1.0 / 15, 0.2}};
    // Keeps the index inside the 15 rows of the table.
    if (body > 14) return 2;
    // Zero limits make every speed from 0 up count as fast for charts above 1.
    Limits l = chart <= 1 ? limits[body] : Limits{0, 0};
    if (speed >= l.upper) return 2;
    return speed < l.lower ? 0 : 1;
}

// Example: "xxAxxC" gives the set {0, 2}. One or two characters left over at the end are ignored.
TByteSet BodySetFromLetters(std::string_view text)
{
    text = text.substr(0, ShortStringCapacity);
    TByteSet s;
    for (std::size_t p = 3; p <= text.size(); p += 3) {
        // The unsigned cast keeps codes above 127 positive; characters below "A" come out negative
        // and are skipped.
        int m = static_cast<unsigned char>(text[p - 1]) - 'A';
        if (m >= 0) s.set(static_cast<std::size_t>(m));
    }
    return s;
}

} // namespace qv
