#pragma once
// Automation dates, the date-time values of desktop automation servers: a double counting days from
// day 0 = 1899-12-30 0:00 in the proleptic Gregorian calendar, the fraction being the time of day. Before
// day 0 the whole part counts days back and the fraction still counts forward from that day's
// midnight (-1.25 is 1899-12-29 6:00).
namespace qv {

struct AutomationDateParts
{
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

// The calendar date and the time of day to the nearest second (a time that rounds up to 24:00 is 0:00
// of the next day). False, with Parts untouched, for a value that is not finite or lies beyond the
// years 1..9999.
bool AutomationDateToParts(double Value, AutomationDateParts& Parts);

// The automation date of a calendar date and time of day (month, day and time are not checked: they
// count on arithmetically).
double AutomationDateFromParts(const AutomationDateParts& Parts);

} // namespace qv
