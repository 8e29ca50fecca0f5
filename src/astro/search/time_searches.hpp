#pragma once
// Moments of astrological quantities: when an angle that moves with time reaches a target, the
// progressed moment of an event under a progression key, the mundane position of a point, fixed stars
// the user adds to the body list, and the lunar day that holds a moment. Moments are T (Julian
// centuries from 1900.0, universal time); angles degrees; place longitudes east positive. Every search
// is bounded and ends with the empty value 1e10 when it does not converge.
#include "astro/bodyvalues/rise_set.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/time/date_time_place.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace qv {

// Days per year of the progression key: the setting ProgressionDaysPerYear (core/base/
// program_settings.hpp); the sidereal key uses SiderealDaysPerYear.
inline constexpr double SiderealDaysPerYear = 366.2422;

// Passes a search makes at most before it gives up with the empty value.
inline constexpr int SearchPassLimit = 100;

// The empty slot of the mundane solver (1e9, not 1e10).
inline constexpr double MundaneEmptySlot = 1e9;

using AngleOfTime = std::function<double(double T)>;

// The moment near T0 at which F equals Target modulo 360, to 0.00025 degree. Step is the moment
// difference of the first rate estimate. 1e10 when F gives no finite value, does not move, or the
// tolerance is not reached within SearchPassLimit passes.
double AngleTargetTime(const AngleOfTime& F, double Step, double T0, double Target);

// Up to four roots (degrees) of the mundane equation of a point at declination Dec and right
// ascension RA for geographic latitude Phi and RAMC; empty slots hold 1e9.
std::array<double, 4> MundaneRoots(double Phi, double Dec, double RA, double RAMC);

// The mundane position of the ecliptic point (Lon, Lat) at T for a place: the first root of
// MundaneRoots reduced to 0..360, or 1e9 when there is none (an empty moment or point, a moment
// beyond the accepted years, and a place beyond the poles or not a number have none).
double MundaneAngle(double PlaceLongitude, double PlaceLatitude, double T, double Lon, double Lat);
// The same for the Sun's place at T (the program's own Sun theory).
double SunMundaneAngle(double PlaceLongitude, double PlaceLatitude, double T);

// 15 (6.6460659 + 2400.051262 T + 0.00002581 T^2) + Longitude, not reduced.
double SiderealAngle(double Longitude, double T);

// RA(A) - RA(B) + RA(MC at T) - RA(Sun at T), reduced to 0..360.
double RightAscensionArc(double A, double B, double T, double PlaceLongitude);

// The progressed moment of the event T1 for the base moment T2 (birth): mode 0 one day per year;
// mode 1 the solar arc in right ascension of the MC, mode 2 in mundo, mode 3 in sidereal time. A mode
// outside 0..3, an empty moment (1e10), or a search that does not converge, gives 1e10.
double ProgressedMoment(int Mode, double PlaceLongitude, double PlaceLatitude, double T1, double T2);
// ProgressedMoment applied to its own result (the same base).
double ProgressedMomentTwice(int Mode, double PlaceLongitude, double PlaceLatitude, double T1, double T2);

// A fixed star the user adds to the body list: the library is asked for "Second,First".
struct TAddedObject
{
    std::string First; // at most 20 characters
    std::string Second;
};
inline constexpr std::size_t AddedObjectFirstCapacity = 20;

// The library's results for the star "Second,First" (trailing blanks of First removed); false when
// the library call fails.
bool AddedStarCalc(const TAddedObject& Object, bool TruePosition, double T, SwissStarResults& Results);
// "Second,First" with every blank removed.
std::string AddedStarName(const TAddedObject& Object);

// Marker of the day that holds the moment in the lunar-day list: the Moon's character of the symbol
// font.
inline char LunarDayMarker = '?';

struct LunarDayResult
{
    int Number = 0;      // 1..30, 0 when no lunar day was found
    double Start = 1e10; // its start moment
    char Marker = ' ';
};

// The lunar day (from one new moon, days starting at moonrise) that holds the record's moment; none
// (number 0) for a moment beyond the accepted years or a place beyond the poles or not a number. With
// Lines given, one line per day of the lunation: the day number padded to 2 characters, two blanks,
// the start's local date and time in the record's zone and the marker. Monitor, when given, hears
// of every day found (the window lets pending messages run there).
LunarDayResult LunarDays(const DateTimePlaceRecord& Record, std::vector<std::string>* Lines = nullptr,
                         const WorkMonitor* Monitor = nullptr);
// The same with the caller's query context and rising settings for the moonrise searches, for
// computations that run side by side (the form above uses the program-wide scratch chart).
LunarDayResult LunarDays(BodyQueryContext& Context, const RiseSetSettings& Settings,
                         const DateTimePlaceRecord& Record, std::vector<std::string>* Lines = nullptr,
                         const WorkMonitor* Monitor = nullptr);

} // namespace qv
