#pragma once
// Private stand-ins for the angle reduction, the full-circle arctangent and the calendar split of
// the core library, used by this folder until the core's time and geometry units are linked.
#include <cmath>
#include <cstdint>

namespace qv::basics_internal {

// Integer below and fraction above: a negative whole number gives X - 1 and 1.
inline void FloorFrac(double x, double& floorPart, double& fracPart) {
  double i = std::trunc(x);
  double f = x - i;
  if (x < 0) {
    i -= 1.0;
    f += 1.0;
  }
  floorPart = i;
  fracPart = f;
}

// X reduced into [0, M); a negative whole multiple of M gives M.
inline double AngleMod(std::uint16_t m, double x) {
  double fl, fr;
  FloorFrac(x, fl, fr);
  double r = std::fmod(fl, static_cast<double>(m));
  if (x >= 0) return r + fr;
  if (r == 0) return fr + r;
  return fr + r + m;
}

// Polar angle of (X, Y) in radians, [0, 2 pi); (0, 0) gives pi / 2.
inline double ArcTan2Full(double y, double x) {
  const double pi = 3.14159265358979323846;
  double a = (x == 0) ? pi / 2 : std::fabs(std::atan(y / x));
  if (x > 0 && y >= 0) return a;
  if (x <= 0 && y >= 0) return pi - a;
  if (x < 0 && y < 0) return pi + a;
  if (x == 0 && y < 0) return 3 * pi / 2;
  return 2 * pi - a;
}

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
