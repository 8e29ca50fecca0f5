#pragma once
// The packed sexagesimal value D.MMSS used for times of day, time zones and geographic coordinates:
// the integer part is whole degrees (or hours), the first two decimals minutes, the next two seconds
// (12.3045 is 12 degrees 30 minutes 45 seconds); the sign of the whole value is the sign of the angle.
// Only four decimals are significant: every conversion first rounds the value to four decimals
// (halves to even).

namespace qv {

// Decimal degrees (hours) of a D.MMSS value; minutes and seconds above 59 are accepted
// (12.3075 reads as 12 degrees 30 minutes 75 seconds).
double DmsToDecimal(double dms);

// D.MMSS value of a decimal value. Seconds that round to 60 are not carried (12.9999 gives 12.5960).
double DecimalToDms(double value);

// D.MMSS value with the seconds rounded; 60 seconds are carried into the minutes and 60 minutes into
// the degrees.
double DecimalToDmsRounded(double value);

// D.MM value rounded to whole minutes (30 seconds and more round up; minute 59 goes to the next degree).
double DmsRoundToMinutes(double dms);

// Degrees, minutes and seconds of a D.MMSS value; the sign travels with D only.
void SplitDms(int& d, int& m, int& s, double dms);

// Inverse of SplitDms: |D| + M/100 + S/10000, negative when D is negative.
double DmsFromParts(int d, int m, int s);

// Degrees (negative for a negative value), minutes, seconds and hundredths of a second of a decimal
// value, all truncated.
void SplitDegMinSec(int& d, int& m, int& s, int& h, double value);

} // namespace qv
