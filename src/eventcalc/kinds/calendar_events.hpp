#pragma once
// Events of the clock: the local calendar date and time of day (kind 14 "Calendar"), the planetary
// hour and the lunar day (kind 32 "Pl. Hours/Lunar D.") and a wave of a pair angle in planetary time
// (kind 33 "Experement."). Their evaluations and the driver cases of the kinds with several requests.
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

#include <cstdint>

namespace qv {

// Minute of the day of a decimal hour, Trunc(Hour * 60); minute 1440 (an hour of 24, or one that
// rounds up to it) is taken as 1439.
std::int32_t CalendarMinuteOfDay(double Hour);

// Whether the calendar condition of the request (page DAY1 with its weekday, day, month, minute
// window or year digit) holds at the local moment L (T units).
bool CalendarConditionHolds(const TCalendarItem& Request, double L);

// Kind 14 on the local moment BarT + TzOffset hours. State (mode 0): the condition holds there.
// Moment (mode 1, pages 0..2 only): it holds there and not one bar earlier; Value is the local midnight
// that begins the day, written whether or not moments are refined. Aux1 and Aux2 stay 0.
bool EvaluateCalendar(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2);
// One request per weekday (page 0), day of the month (1), month (2) or year digit (4) of the
// definition's sets; one request for the time window (3) and for leap years (5).
void CalendarRequests(DriverCall& Call);

// Kind 32. Planetary hours (PL_HOURS2 0): state while the bar's hour is ruled by PL_HOURS1; moment when
// an hour of that ruler begins in [BarT, BarT + one step), Value its beginning. Lunar days (1): the
// same with the lunar day PL_HOURS3 and a window of 1.2 steps. Aux1 is 1 on a hit.
bool EvaluatePlanetaryHour(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                           long double& Aux2);
// Planetary hours: one request per ruler 0..9 of PL_HOURS1; lunar days: one request.
void PlanetaryHourRequests(DriverCall& Call);

// Kind 33: the pair angle of METR2 and METR3 at BarT from the loaded planetary-time object in the
// coordinate kind METR1, reduced to one turn first when METR5 is 1, times METR4; Aux1 its sine
// (METR11 0), cosine (1) or the reduced angle in radians (otherwise). Without a loaded object, or
// without an angle, it does not hold.
bool EvaluateTimeWave(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2);

} // namespace qv
