#pragma once
// Rising and setting of the Sun and the Moon, solar noon and midnight, and the planetary hours of a
// day. Moments are T (Julian centuries from 1900.0, universal time); place longitude east positive,
// latitude north positive, decimal degrees. Every search is bounded; a body that does not rise in the
// day before the moment (polar day or night) gives the empty value 1e10, and so does a setting that
// does not come within a day of the rising.
#include "core/lists/pair_lists.hpp"
#include "core/settings/program_settings.hpp"

#include <array>
#include <cstdint>

namespace qv {

// The options read here, Rising_Algorithm_Kind, Rising_Algorithm_Use_Refraction and
// PlanetaryHoursDivision, are program-wide settings (core/base/program_settings.hpp); the parallax
// option is the chart options' Paralaks_Detect.

struct RiseSetResult
{
    double Rise = 1e10; // the last rising at or before T (within about a day before it)
    double Set = 1e10;  // the first setting after that rising (within a day of it)
};

// Body 0 the Sun, 1 the Moon; any other body gives two empty values. With the upper limb or refraction
// (Rising_Algorithm_Kind, Rising_Algorithm_Use_Refraction) the events are the moments at which the
// centre reaches the altitude of that definition (-0.26666 for the limb, -0.58333 for refraction,
// +0.96666 for the geocentric Moon's parallax).
RiseSetResult RiseSet(int Body, double Longitude, double Latitude, double T);

// Mode 0: the moment of the Sun's upper culmination near T0; mode 1: its lower culmination.
double SolarNoon(int Mode, double Longitude, double T0);

struct PlanetaryHour
{
    std::uint8_t Ruler = 0; // body slot 0..6
    double Start = 1e10;
};

struct PlanetaryHoursResult
{
    std::array<PlanetaryHour, 24> Hours{};
    int Current = 0;           // 1..24, the hour that holds T; 0 when none does
    double NextSunrise = 1e10; // the end of hour 24
    bool Ok = false;           // false when the Sun does not rise or set on the day
};

// Weekday rulers from Sunday = 0 and the Chaldean order of the hours.
inline constexpr std::array<std::uint8_t, 7> WeekdayRulers = {0, 1, 4, 2, 5, 3, 6};
inline constexpr std::array<std::uint8_t, 7> ChaldeanOrder = {0, 3, 2, 1, 6, 5, 4};

// The 24 planetary hours of the day (sunrise to next sunrise) that holds T.
PlanetaryHoursResult ComputePlanetaryHours(double Longitude, double Latitude, double T);

// Clears List and adds (start moment, ruler, 0) for every division of every day from T1 - 1 day while
// the running moment is before T2: N = 24 the day's planetary hours; any other N > 0, N divisions,
// the first N / 2 splitting sunrise..sunset, the rest sunset..next sunrise, ruled in Chaldean order
// from the day's ruler. N <= 0, or an end outside the years -9999..9999 (or not a number), adds
// nothing. Days without sunrise are passed over.
void PlanetaryHoursSeries(TOrvuDoubleAndIntList& List, int N, double Longitude, double Latitude, double T1,
                          double T2);

} // namespace qv
