#pragma once
// Private stand-in for the calendar split of the core's time unit, used by this folder until that
// unit is linked.
#include <cmath>
#include <cstdint>

namespace qv::basics_internal {

// Calendar date and decimal hour of the moment T (centuries from 1900.0); astronomical year
// numbering turned into the program's (a negative year is decreased by one).
inline void CalendarSplit(double t, int& year, int& month, int& day, double& hour) {
  double jd = 36525.0 * t + 2415020.0 + 0.5;
  double i = std::trunc(jd);
  double f = jd - i;
  double b = i;
  if (i >= 2299161) {
    double a = std::trunc((i - 1867216.25) / 36524.25);
    b = i + 1 + a - std::trunc(a / 4);
  }
  double c = b + 1524;
  double d = std::trunc((c - 122.1) / 365.25);
  double e = std::trunc(365.25 * d);
  double g = std::trunc((c - e) / 30.6001);
  double dayFrac = c - e + f - std::trunc(30.6001 * g);
  month = static_cast<int>(g < 13.5 ? g - 1 : g - 13);
  year = static_cast<int>(month > 2.5 ? d - 4716 : d - 4715);
  day = static_cast<int>(std::trunc(dayFrac));
  hour = (dayFrac - day) * 24.0;
  if (year < 0) year -= 1;
}

} // namespace qv::basics_internal
