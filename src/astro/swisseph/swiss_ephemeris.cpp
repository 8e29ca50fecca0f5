#include "astro/swisseph/swiss_ephemeris.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <swephexp.h>

namespace qv {

namespace {

// Beyond 100,000 years from 1900 no ephemeris has anything; such a T (the empty value among them)
// is refused before it reaches the calendar.
constexpr double kLargestUsableT = 1000.0;

struct BindingState
{
    std::vector<std::string> folders;
    std::string error;
};

BindingState& State()
{
    static BindingState state;
    return state;
}

void SetFolder(const std::string& folder)
{
    State().folders.push_back(folder);
    swe_set_ephe_path(folder.c_str());
}

int TruePositionFlag()
{
    return ChartOptions.Use_V_Light ? 0 : SEFLG_TRUEPOS;
}

// One computation: the main folder first; when an attempt fails and the second folder is not empty,
// the whole attempt once more with the second folder. Attempt(te, message) fills the results and
// gives false when a library call failed; Reset empties them.
template <class Attempt, class Reset> bool RunWithFolders(double t, Attempt&& attempt, Reset&& reset)
{
    BindingState& state = State();
    state.folders.clear();
    state.error.clear();
    reset();
    if (!SwissEphemLoaded()) {
        state.error = "The Swiss Ephemeris is switched off";
        return false;
    }
    if (!std::isfinite(t) || std::fabs(t) > kLargestUsableT) {
        state.error = "No usable moment for the Swiss Ephemeris";
        return false;
    }
    SwissEphemLoad();
    SetFolder(CutToCapacity(ChartOptions.Swess_Path, SwessPathCapacity));
    bool secondTried = false;
    for (;;) {
        reset();
        const SwissCalendarDate c = SwissCalendarFromT(t);
        const double jd = swe_julday(c.year, c.month, c.day, c.hour, SE_GREG_CAL);
        // Dynamical time by the program's own Delta T, as everywhere else in the program.
        const double te = jd + (ApplyDeltaT(t) - t) * 36525.0;
        char message[AS_MAXCH] = "";
        if (attempt(te, message)) {
            state.error.clear();
            return true;
        }
        state.error = message;
        const std::string second = CutToCapacity(ChartOptions.Swess_Path_Add, SwessPathCapacity);
        if (secondTried || second.empty()) {
            reset();
            return false;
        }
        SetFolder(second);
        secondTried = true;
    }
}

// The geocentric values of a result array of the library: longitude unless 0, latitude, distance
// unless 0, and the equatorial place of longitude and latitude at T.
void TakeGeocentric(const double* x, double t, SwissResults& r)
{
    if (x[0] != 0) r[SwissGeoLongitude] = x[0];
    r[SwissGeoLatitude] = x[1];
    if (x[2] != 0) r[SwissGeoDistance] = x[2];
    if (x[0] != 0)
        EclipticToEquatorial(r[SwissGeoLongitude], r[SwissGeoLatitude], t, r[SwissRightAscension],
                             r[SwissDeclination]);
}

void TakeHeliocentric(const double* x, SwissResults& r)
{
    if (x[0] != 0) r[SwissHelioLongitude] = x[0];
    r[SwissHelioLatitude] = x[1];
    if (x[2] != 0) r[SwissHelioDistance] = x[2];
}

} // namespace

void SwissEphemLoad()
{
    static const bool registered = [] {
        std::atexit([] { swe_close(); });
        return true;
    }();
    (void)registered;
}

bool SwissEphemLoaded()
{
    return ChartOptions.Swiss_Ephem_Loaded;
}

SwissCalendarDate SwissCalendarFromT(double t)
{
    const double jd = t * 36525 + 2415020 + 0.5;
    const double z = std::floor(jd);
    const double f = jd - z;
    const double alpha = std::floor((z - 1867216.25) / 36524.25);
    const double a = z + 1 + alpha - std::floor(alpha / 4);
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    const double dayWithFraction = b - d - std::floor(30.6001 * e) + f;
    SwissCalendarDate out;
    out.month = static_cast<int>(e < 13.5 ? e - 1 : e - 13);
    out.year = static_cast<int>(out.month > 2.5 ? c - 4716 : c - 4715);
    const double day = std::floor(dayWithFraction);
    out.day = static_cast<int>(day);
    out.hour = (dayWithFraction - day) * 24;
    out.time = DecimalToDms(out.hour);
    return out;
}

bool SwissEphemCalc(int body, double t, SwissResults& results)
{
    const int truePos = TruePositionFlag();
    return RunWithFolders(
        t,
        [&](double te, char* message) {
            double x[6] = {};
            if (swe_calc(te, body, truePos, x, message) == -1) return false;
            TakeGeocentric(x, t, results);
            if (swe_calc(te, body, SEFLG_HELCTR | truePos, x, message) == -1) return false;
            TakeHeliocentric(x, results);
            return true;
        },
        [&] { results.fill(EmptyValue); });
}

bool SwissNodesApsides(int body, int point, double t, SwissResults& results)
{
    if (point < 0 || point > 3) {
        results.fill(EmptyValue);
        State().folders.clear();
        State().error = "No such node or apsis";
        return false;
    }
    return RunWithFolders(
        t,
        [&](double te, char* message) {
            double points[4][6] = {};
            if (swe_nod_aps(te, body, 0, SE_NODBIT_MEAN, points[0], points[1], points[2], points[3],
                            message) == -1)
                return false;
            TakeGeocentric(points[point], t, results);
            if (swe_nod_aps(te, body, SEFLG_HELCTR, SE_NODBIT_MEAN, points[0], points[1], points[2],
                            points[3], message) == -1)
                return false;
            TakeHeliocentric(points[point], results);
            return true;
        },
        [&] { results.fill(EmptyValue); });
}

bool SwissFixStar(std::string_view starName, bool truePosition, double t, SwissStarResults& results)
{
    const int truePos = truePosition ? SEFLG_TRUEPOS : 0;
    // The library reads the name from a buffer it may write the catalogue's full name into.
    const std::string name = CutToCapacity(starName, ShortStringCapacity);
    return RunWithFolders(
        t,
        [&](double te, char* message) {
            char star[AS_MAXCH + SE_MAX_STNAME] = {};
            std::memcpy(star, name.data(), name.size());
            double x[6] = {};
            if (swe_fixstar(star, te, truePos, x, message) == -1) return false;
            if (x[0] != 0) {
                results[SwissStarLongitude] = x[0];
                results[SwissStarLatitude] = x[1];
                EclipticToEquatorial(x[0], x[1], t, results[SwissStarRightAscension],
                                     results[SwissStarDeclination]);
            } else {
                results[SwissStarLatitude] = x[1];
            }
            std::memset(star, 0, sizeof star);
            std::memcpy(star, name.data(), name.size());
            if (swe_fixstar(star, te, SEFLG_HELCTR | truePos, x, message) == -1) return false;
            if (x[0] != 0) results[SwissStarHelioLongitude] = x[0];
            results[SwissStarHelioLatitude] = x[1];
            return true;
        },
        [&] { results.fill(EmptyValue); });
}

const std::vector<std::string>& SwissEphemFoldersTried()
{
    return State().folders;
}

const std::string& SwissEphemLastError()
{
    return State().error;
}

} // namespace qv
