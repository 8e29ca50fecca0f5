/*
 * Decides whether a bar meets a calendar condition, lies in or leads into a planetary hour or
 * lunar day, or yields a wave value from a pair of bodies. The two request functions copy the
 * definition's choices into the shared request and submit it, and the evaluations later read those
 * same fields back. Calendar tests work on local time, the bar's moment plus the zone offset, and
 * moments go out with the offset taken off again. Mode 0 asks about the state at the bar and mode
 * 1 about a beginning; the time wave does not look at the mode.
 */
#include "eventcalc/kinds/calendar_events.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/geometry/angle_helpers.hpp"
#include "events/evaluation/planetary_time_hook.hpp"

#include <cmath>

namespace qv {

namespace {

constexpr std::int32_t kMinutesPerDay = 1440;

// The lunar-day window of a moment-mode request, in bar steps.
constexpr double kLunarDayWindowSteps = 1.2;

// The century rule makes 1900 a common year and 2000 a leap year.
bool GregorianLeapYear(int Year)
{
    return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

// A new period (hour or lunar day) that C's record carries: of the wanted number, begun in
// [T, T + Window) days after the bar, and the bar's own record knowing its period's beginning.
bool PeriodBegins(std::uint8_t Wanted, std::uint8_t NextNumber, double CurBegin, double NextBegin, double T,
                  double WindowT)
{
    // The first test keeps a request holding the not-computed mark from matching a record that
    // holds the same mark.
    if (Wanted == BarValueNotComputed || NextNumber != Wanted) return false;
    if (IsEmptyValue(CurBegin) || IsEmptyValue(NextBegin)) return false;
    // The window is closed at the bar and open at its end, so with a window of one step a
    // beginning exactly on the next bar belongs to that bar alone.
    return T <= NextBegin && NextBegin < T + WindowT;
}

// The weekday as WeekdayNumber gives it for the moment's date (1 Monday .. 7 Sunday), from the
// moment's own (1 Sunday .. 7 Saturday) where it has one: one calendar conversion a test.
int MondayFirstWeekday(const CalendarMoment& Moment)
{
    if (Moment.Weekday == 0) return WeekdayNumber(Moment.Year, Moment.Month, Moment.Day);
    // Shifts the week's start from Sunday to Monday: Sunday 1 becomes 6 % 7 + 1 = 7, Monday 2
    // becomes 7 % 7 + 1 = 1, Saturday 7 becomes 12 % 7 + 1 = 6.
    return (Moment.Weekday + 5) % 7 + 1;
}

} // namespace

std::int32_t CalendarMinuteOfDay(double Hour)
{
    // Minutes are cut, not rounded: hour 9.99 is 599.4 and gives 599. An hour of 24 would give
    // 1440, which is held at 1439 so that it stays within the day.
    const auto minute = static_cast<std::int32_t>(std::trunc(Hour * 60));
    return minute >= kMinutesPerDay ? kMinutesPerDay - 1 : minute;
}

// L must already be local time; no zone is applied here.
bool CalendarConditionHolds(const TCalendarItem& Request, double L)
{
    const CalendarMoment moment = CalendarMomentOf(L);
    const int year = moment.Year, month = moment.Month, day = moment.Day;
    const double hour = moment.Hour;
    switch (Request.DAY1) {
    case 0:
        return MondayFirstWeekday(moment) == Request.DAY2;
    case 1:
        return day == Request.DAY3;
    case 2:
        return month == Request.DAY4;
    case 3: {
        const std::int32_t minute = CalendarMinuteOfDay(hour);
        // Both ends count: 540..600 holds from 9:00 until just before 10:01.
        return Request.DAY5 <= minute && minute <= Request.DAY6;
    }
    case 4:
        // The remainder keeps the sign of the year: years before year 0 match no digit but 0.
        return year % 10 == Request.DAY7;
    case 5:
        return GregorianLeapYear(year);
    default:
        return false;
    }
}

bool EvaluateCalendar(const EvaluationInputs& In, TSimpleEvent& Output, long double&, long double&)
{
    const TCalendarItem& p = In.Request.Calendar;
    if (!IsUsableValue(In.BarT)) return false;
    // TzOffset is in hours and OneDayT / 24 is one hour in the unit of BarT.
    const double zone = In.TzOffset * OneDayT / 24;
    const double L = In.BarT + zone;
    switch (In.Request.Mode) {
    case 0:
        return CalendarConditionHolds(p, L);
    case 1: {
        // Only weekday, day of the month and month have a beginning to report; the minute range,
        // year digit and leap year work in mode 0 alone.
        if (p.DAY1 > 2) return false;
        // The earlier moment is reckoned back from the bar by one step. Requiring the condition to
        // fail there keeps the event to the first bar of a run: with hourly bars a Monday is
        // reported once, not 24 times.
        const double previous = In.BarT - In.BarStepDays * OneDayT + zone;
        if (!CalendarConditionHolds(p, L) || CalendarConditionHolds(p, previous)) return false;
        int year, month, day;
        double hour, time;
        CalendarFromJulian(year, month, day, L, hour, time);
        // The value is local midnight of the bar's own date, brought back by the zone: at offset
        // +2 it lies at 22:00 of the day before. The hour and time from the conversion are not
        // needed.
        Output.Value = JulianCenturies1900(year, month, day, 0) - zone;
        return true;
    }
    default:
        return false;
    }
}

void CalendarRequests(DriverCall& Call)
{
    const TCalendarParams& d = Call.Definition.Calendar;
    TCalendarItem& r = Call.Request.Calendar;
    r.DAY1 = d.DAY1;
    switch (d.DAY1) {
    case 0:
        SubmitForEachMember(Call, d.DAY2, 1, 7, r.DAY2);
        break;
    case 1:
        SubmitForEachMember(Call, d.DAY3, 1, 31, r.DAY3);
        break;
    case 2:
        SubmitForEachMember(Call, d.DAY4, 1, 12, r.DAY4);
        break;
    // A minute range is one condition with two bounds, so it makes a single request, unlike the
    // sets around it.
    case 3:
        r.DAY5 = d.DAY5;
        r.DAY6 = d.DAY6;
        Call.Submit();
        break;
    case 4:
        SubmitForEachMember(Call, d.DAY7, 0, 9, r.DAY7);
        break;
    case 5:
        Call.Submit();
        break;
    default:
        break;
    }
}

bool EvaluatePlanetaryHour(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double&)
{
    const TPlanetaryHourItem& p = In.Request.PlanetaryHour;
    const TBarPositions& B = In.CurBar;
    const TBarPositions& C = In.NextBar;
    const double stepT = In.BarStepDays * OneDayT;
    bool holds = false;
    // Mode 0 compares the number in the bar's own record, while mode 1 looks for the wanted number
    // in the next record and reports the beginning stored there.
    switch (p.PL_HOURS2) {
    case 0:
        if (In.Request.Mode == 0) {
            holds = p.PL_HOURS1 != BarValueNotComputed && B.HourRuler == p.PL_HOURS1;
        } else if (In.Request.Mode == 1) {
            holds = PeriodBegins(p.PL_HOURS1, C.HourRuler, B.HourBegin, C.HourBegin, In.BarT, stepT);
            if (holds) Output.Value = C.HourBegin;
        }
        break;
    case 1:
        if (In.Request.Mode == 0) {
            holds = p.PL_HOURS3 != BarValueNotComputed && B.LunarDay == p.PL_HOURS3;
        } else if (In.Request.Mode == 1) {
            // The window reaches a fifth past the step: with one-day bars, a lunar day begun 1.1
            // days after the bar still counts.
            holds = PeriodBegins(p.PL_HOURS3, C.LunarDay, B.LunarDayBegin, C.LunarDayBegin, In.BarT,
                                 kLunarDayWindowSteps * stepT);
            if (holds) Output.Value = C.LunarDayBegin;
        }
        break;
    default:
        break;
    }
    // Aux1 is written only on success and otherwise keeps what the caller put there.
    if (holds) Aux1 = 1.0L;
    return holds;
}

void PlanetaryHourRequests(DriverCall& Call)
{
    const TPlanetaryHourParams& d = Call.Definition.PlanetaryHour;
    TPlanetaryHourItem& r = Call.Request.PlanetaryHour;
    r.PL_HOURS2 = d.PL_HOURS2;
    switch (d.PL_HOURS2) {
    case 0:
        SubmitForEachMember(Call, d.PL_HOURS1, 0, 9, r.PL_HOURS1);
        break;
    case 1:
        // The lunar day is one number in the definition, not a set, so one request covers it.
        r.PL_HOURS3 = d.PL_HOURS3;
        Call.Submit();
        break;
    default:
        break;
    }
}

bool EvaluateTimeWave(const EvaluationInputs& In, TSimpleEvent&, long double& Aux1, long double&)
{
    const PlanetaryTimeSource* planetaryTime = LoadedPlanetaryTime();
    if (planetaryTime == nullptr) return false;
    const TTimeWaveParams& p = In.Request.TimeWave;
    double v = planetaryTime->PairAngle(p.METR2, p.METR3, In.Longitude, In.Latitude, In.BarT, p.METR1);
    if (IsEmptyValue(v) || !std::isfinite(v)) return false;
    // Folding before the multiplication matters for fractional factors: 400 with factor 0.5 gives
    // 20 when folded to 40 first, else 200.
    if (p.METR5 == 1) v = AngleMod(360, v);
    const double scaled = v * p.METR4;
    // Two finite numbers can still overflow when multiplied, so the product is tested again before
    // it is reduced.
    if (!std::isfinite(scaled)) return false;
    const double x = AngleMod(360, scaled) * kRadiansPerDegree;
    switch (p.METR11) {
    case 0:
        Aux1 = SinReduced(x);
        break;
    case 1:
        Aux1 = CosReduced(x);
        break;
    default:
        // Any other choice gives the reduced angle itself, in radians: 90 degrees gives about
        // 1.5708.
        Aux1 = x;
        break;
    }
    // The request holds whenever an angle could be taken; the size of the wave plays no part.
    return true;
}

} // namespace qv
