#pragma once
// The thin layer between the program's quantities (T, degrees, the chart tables' eight values) and
// the Swiss Ephemeris. The library is Debian's libswe, linked with the program (not loaded at run
// time); whether the program uses it is a setting of the caller (the chart option Swiss_Ephem_Loaded,
// on by default), so that tests and the options can run the own theories alone.
//
// Every call takes the settings it needs: whether the library is used, the aberration option and the
// data folders (the chart options Swess_Path, by default the folder of the system's data package
// QUORVANE_SWE_DEFAULT_PATH, and Swess_Path_Add, a second folder, empty by default). The folder is
// handed to the library only when it differs from the one the library holds for the calling thread,
// or after a failure; when a call fails and the second folder is not empty, the computation is
// repeated once with the second folder. Folders are used whole, whatever their length.
//
// The library keeps its own state (open files, the folder, its caches). Debian's build keeps one set
// per thread (the build checks it): each thread then hands the library its folder before its first
// call and computes side by side with the others, without a lock. A build of the library with one
// set for all is called under one lock of this binding. Either way computations may run on several
// threads at once and give the results of one thread.
//
// Flags passed to the library: heliocentric 8; true positions 16 whenever the aberration option is
// off; the mean method for nodes and apsides. Ephemeris time is jd + swe_deltat(jd), the library's
// Delta T of its data files' ephemeris (swe_deltat_ex with SEFLG_SWIEPH).
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The eight results of one body, in the order the callers receive them. Each is 1e10 where the
// library gave nothing; a longitude or distance of exactly 0 counts as nothing.
enum SwissResultIndex : int {
    SwissGeoLongitude = 0,
    SwissGeoLatitude = 1,
    SwissHelioLongitude = 2,
    SwissHelioLatitude = 3,
    SwissRightAscension = 4,
    SwissDeclination = 5,
    SwissHelioDistance = 6,
    SwissGeoDistance = 7,
};
using SwissResults = std::array<double, 8>;

// Added to a minor planet's catalogue number to form the library's body number (Ceres, number 1, is
// body 10001).
inline constexpr int AsteroidBodyOffset = 10000;

// The results of a fixed star: geocentric longitude, latitude, right ascension, declination,
// heliocentric longitude and latitude.
enum SwissStarIndex : int {
    SwissStarLongitude = 0,
    SwissStarLatitude = 1,
    SwissStarRightAscension = 2,
    SwissStarDeclination = 3,
    SwissStarHelioLongitude = 4,
    SwissStarHelioLatitude = 5,
};
using SwissStarResults = std::array<double, 6>;

// The calendar of T as the library's swe_julday takes it: proleptic Gregorian calendar for every date,
// astronomical year numbering (year 0 is 1 BC), the time of day as H.MMSS and as decimal hours.
struct SwissCalendarDate
{
    int year = 0;
    int month = 0;
    int day = 0;
    double time = 0; // H.MMSS
    double hour = 0; // decimal hours, [0, 24)
};

// What a computation of the binding needs to know.
struct SwissEphemSettings
{
    // Whether the program uses the library (the chart option Swiss_Ephem_Loaded).
    bool Loaded = true;
    // "Take aberration into account" (the chart option Use_V_Light); off asks for true positions.
    bool Aberration = true;
    // Main and second data folder.
    std::string MainFolder = QUORVANE_SWE_DEFAULT_PATH;
    std::string SecondFolder;
};

// Prepares the library once (closing it at program exit with swe_close). Every computation calls it
// first; calling it again does nothing.
void SwissEphemLoad();

SwissCalendarDate SwissCalendarFromT(double t);

// Body (the library's number, 0 or more) at universal T: the eight results and success. A failure on
// both folders, the library switched off, a negative body number (the library's -1 is the nutation,
// no body), or a T that is not a usable moment gives false with every result 1e10.
bool SwissEphemCalc(int body, double t, SwissResults& results, const SwissEphemSettings& settings);

// SwissEphemCalc's geocentric longitude alone: the same library calls (the heliocentric one fails on
// its own at the edges of the data files), the same longitude (1e10 where SwissEphemCalc's is) and
// success, without the equatorial place.
bool SwissEphemLongitude(int body, double t, double& longitude, const SwissEphemSettings& settings);

// The library's name of a body (for asteroids, 10000 + the number, from the data folder's files);
// "" with the library switched off.
std::string SwissBodyName(int body, const SwissEphemSettings& settings);

// The ascending node (point 0), descending node (1), perihelion (2) or aphelion (3) of a body, with
// the same results. Another point value is refused (false, results 1e10) without calling the library.
bool SwissNodesApsides(int body, int point, double t, SwissResults& results,
                       const SwissEphemSettings& settings);

// A fixed star of the library's catalogue by name ("Aldebaran", ",alTau"), geocentric and heliocentric,
// with true positions when the flag is set (the aberration setting is not read).
bool SwissFixStar(std::string_view starName, bool truePosition, double t, SwissStarResults& results,
                  const SwissEphemSettings& settings);

// The folders the calling thread's last computation used, in order (the main folder, then the second
// one when it was tried), and the library's message of its last failure (empty after a success).
const std::vector<std::string>& SwissEphemFoldersTried();
const std::string& SwissEphemLastError();

// For code that calls the library directly (tests, tools): runs f (under the binding's lock where the
// library's state is shared), and forgets the folder the binding handed to the library for this
// thread, so that its next computation sets its own.
void SwissEphemDirect(const std::function<void()>& f);

} // namespace qv
