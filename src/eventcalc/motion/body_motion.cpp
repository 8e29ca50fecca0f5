/*
 * Subtracts the records of neighbouring grid bars to get motions, and compares their angles to
 * find passes. SourceValue reduces a record to one number for a body; Change subtracts two of
 * them, BodyMotion combines the changes of one or two bodies and scales them to a day, and
 * BodyMotionRate subtracts two such motions. AnglePassed works on angles from PairAngleAt and
 * needs no time scale. EmptyValue stands for a missing operand throughout, so it is tested before
 * any arithmetic.
 */
#include "eventcalc/motion/body_motion.hpp"

#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/chart_record.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

bool InTable(const TFindDynamic& Self, int b)
{
    return b >= -BarsBeforeGrid && b <= Self.TableBars() + BarsAfterGrid;
}

// The source quantity of a body in a record; 1e10 when the record holds none.
double SourceValue(const TBarAstroRecord& Record, std::uint8_t Source, int Body)
{
    if (Body >= ChartSlotCount) return EmptyValue;
    const auto b = static_cast<std::size_t>(Body);
    // Slots from ChartBodyCount up pass the test above but have no Lon2, Lat or Extra3 value to
    // read.
    const bool single = Body < ChartBodyCount;
    switch (Source) {
    case 0:
        return Real48ToDouble(Record.Lon[b]);
    case 1:
        return ChartRightAscension(Record, Body);
    case 2:
        return single ? WidenSingle(Record.Lon2[b]) : EmptyValue;
    case 4:
        return single ? WidenSingle(Record.Lat[b]) : EmptyValue;
    case 5:
        return ChartDeclination(Record, Body);
    case 6:
        return single ? WidenSingle(Record.Extra3[b]) : EmptyValue;
    default:
        return EmptyValue;
    }
}

// The change of the body's quantity from bar Bar - 1 to bar Bar (both in the table).
double Change(const TFindDynamic& Self, int Bar, std::uint8_t Source, int Body)
{
    const double from = SourceValue(Self.Bar(Bar - 1), Source, Body);
    const double to = SourceValue(Self.Bar(Bar), Source, Body);
    if (!IsUsableValue(from) || !IsUsableValue(to)) return EmptyValue;
    // Angles must be subtracted across the 0/360 seam: from 359 to 1 the change is 2, not -358.
    return Source <= 2 ? SignedAngleDifference(from, to) : to - from;
}

// One day over the price history's bar period; 1e10 for a period of 0.
double PerDay(const TFindDynamic& Self)
{
    const double step = Self.TimeSet.BarPeriod;
    const double f = OneDayJC / step;
    // A tiny period can overflow the quotient, so it must be finite as well. With half-day bars
    // the factor is 2.
    return step != 0 && std::isfinite(f) ? f : EmptyValue;
}

// The angle of the pair at bar k for AnglePassed; 1e10 when a position is empty.
double PairAngleAt(const TFindDynamic& Self, int k, std::uint8_t Source, int BodyA, int BodyB)
{
    const TBarAstroRecord& r = Self.Bar(k);
    const double a = SourceValue(r, Source, BodyA);
    if (!IsUsableValue(a)) return EmptyValue;
    if (BodyA == BodyB) return a;
    const double b = SourceValue(r, Source, BodyB);
    // With A at 350 and B at 10, -340 folds to 20.
    return IsUsableValue(b) ? AngleMod(360, b - a) : EmptyValue;
}

} // namespace

double BodyMotion(const TFindDynamic& Self, int Bar, std::uint8_t Source, std::uint8_t BodyA,
                  std::uint8_t BodyB)
{
    // Change reads both bars without a check of its own, so both are tested here.
    if (Source == 3 || Source > 6 || !InTable(Self, Bar - 1) || !InTable(Self, Bar)) return EmptyValue;
    const double perDay = PerDay(Self);
    if (IsEmptyValue(perDay)) return EmptyValue;
    const double dA = Change(Self, Bar, Source, BodyA);
    if (IsEmptyValue(dA)) return EmptyValue;
    double motion = dA;
    if (BodyA != BodyB) {
        const double dB = Change(Self, Bar, Source, BodyB);
        if (IsEmptyValue(dB)) return EmptyValue;
        // Each change is already the shorter arc; the difference is not folded again.
        motion = dB - dA;
    }
    return motion * perDay;
}

double BodyMotionRate(const TFindDynamic& Self, int Bar, std::uint8_t Source, std::uint8_t BodyA,
                      std::uint8_t BodyB)
{
    const double now = BodyMotion(Self, Bar, Source, BodyA, BodyB);
    const double next = BodyMotion(Self, Bar + 1, Source, BodyA, BodyB);
    if (IsEmptyValue(now) || IsEmptyValue(next)) return EmptyValue;
    // PerDay cannot be empty here, since both motions needed it.
    return (next - now) * PerDay(Self);
}

bool AnglePassed(const TFindDynamic& Self, std::uint8_t BodyA, std::uint8_t BodyB, std::uint8_t Source,
                 double Angle1, double Angle2)
{
    if (Source != 0 && Source != 2) return false;
    // The scan reads up to bar n + 1, at most one past TableBars().
    const int n = std::min(Self.BarCount(), Self.TableBars());
    if (n < 0) return false;
    double a = PairAngleAt(Self, 0, Source, BodyA, BodyB);
    for (int k = 0; k <= n; ++k) {
        const double b = PairAngleAt(Self, k + 1, Source, BodyA, BodyB);
        if (!IsEmptyValue(a) && !IsEmptyValue(b) && (AngleInArc(a, Angle1, b) || AngleInArc(a, Angle2, b)))
            return true;
        // An empty angle is carried over too, so one empty bar drops the intervals on both sides
        // of it.
        a = b;
    }
    return false;
}

} // namespace qv
