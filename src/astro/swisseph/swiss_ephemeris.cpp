#include "astro/swisseph/swiss_ephemeris.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <swephexp.h>
#include <unistd.h>

namespace qv {

namespace {

// Beyond 100,000 years from 1900 no ephemeris has anything; such a T (the empty value among them)
// is refused before it reaches the calendar.
constexpr double kLargestUsableT = 1000.0;

// The longest folder text the library takes as it is (it silently puts its own default folder in
// place of a longer one, and splits a text at ':' and ';').
constexpr std::size_t kLibraryFolderLength = 200;

// What the calling thread's last computation did.
struct CallReport
{
    std::vector<std::string> folders;
    std::string error;
};

CallReport& Report()
{
    thread_local CallReport report;
    return report;
}

// Whether the library keeps its state (open files, folder, caches) per thread, as Debian's build
// does: the build checks that its state block links as thread-local data.
#if QUORVANE_SWE_STATE_PER_THREAD
constexpr bool kStatePerThread = true;
#else
constexpr bool kStatePerThread = false;
#endif

// The library's side: the folder it was last given (known only after a success with it), a count of
// the times it took another folder or was told to forget it, and the directory kept open for a folder
// the library cannot take as text. With the library's state per thread this is the calling thread's
// too and no lock is taken; otherwise it is the program's, guarded by Lock(), and a thread hands the
// folder over again unless it gave the library this folder itself since the count last moved.
struct LibraryState
{
    bool folderKnown = false;
    std::uint64_t generation = 0;
    std::string folder;
    std::string alias; // the text handed to the library in place of folder, when not folder itself
    int aliasFd = -1;
};

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

// Held over every call into the library whose state all threads share; nothing to hold where each
// thread has its own.
class LibraryGuard
{
public:
    LibraryGuard()
    {
        if (!kStatePerThread) Lock().lock();
    }
    ~LibraryGuard()
    {
        if (!kStatePerThread) Lock().unlock();
    }
    LibraryGuard(const LibraryGuard&) = delete;
    LibraryGuard& operator=(const LibraryGuard&) = delete;
};

LibraryState& Library()
{
    if constexpr (kStatePerThread) {
        thread_local LibraryState state;
        return state;
    } else {
        static LibraryState state;
        return state;
    }
}

void DropAlias(LibraryState& lib)
{
    if (lib.aliasFd >= 0) ::close(lib.aliasFd);
    lib.aliasFd = -1;
    lib.alias.clear();
}

// A thread that used the library closes it when it ends: a build of the library with thread-local
// state keeps the thread's files and buffers otherwise (and the thread its folder's directory). In a
// build without it the close is the program-wide one, so the folder then counts as held by nobody.
struct ThreadCloser
{
    ~ThreadCloser()
    {
        LibraryGuard guard;
        swe_close();
        Library().folderKnown = false;
        if (kStatePerThread) DropAlias(Library());
    }
};

void CloseAtThreadEnd()
{
    (void)Library(); // made first, so that it outlives the closer
    thread_local ThreadCloser closer;
    (void)closer;
}

// The folder the calling thread last handed to the library, and the library's count then.
struct ThreadFolder
{
    std::string folder;
    std::uint64_t generation = 0;
    bool set = false;
};
ThreadFolder& ThisThreadFolder()
{
    thread_local ThreadFolder mine;
    return mine;
}

// Hands the folder to the library unless it holds it already for this thread. A folder the library
// cannot take as text is opened and named through the process's descriptor table (one name for every
// thread while the folder stays); one that cannot be opened is named by a path that holds no files,
// as a folder that does not exist behaves.
void SetFolder(const std::string& folder)
{
    Report().folders.push_back(folder);
    LibraryState& lib = Library();
    ThreadFolder& mine = ThisThreadFolder();
    const bool held = lib.folderKnown && lib.folder == folder;
    if (held && mine.set && mine.folder == folder && mine.generation == lib.generation) return;
    if (!held) {
        DropAlias(lib);
        if (folder.size() > kLibraryFolderLength || folder.find_first_of(":;") != std::string::npos) {
            lib.aliasFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            lib.alias = lib.aliasFd >= 0 ? "/proc/self/fd/" + std::to_string(lib.aliasFd) : "/dev/null";
        }
        lib.folder = folder;
        lib.folderKnown = true;
        ++lib.generation;
    }
    swe_set_ephe_path((lib.alias.empty() ? folder : lib.alias).c_str());
    mine.folder = folder;
    mine.generation = lib.generation;
    mine.set = true;
}

// The library's message with the folder's own name in place of its alias.
std::string LibraryMessage(const char* message)
{
    std::string m = message;
    const LibraryState& lib = Library();
    if (!lib.alias.empty())
        for (std::size_t at = m.find(lib.alias); at != std::string::npos; at = m.find(lib.alias, at + 1))
            m.replace(at, lib.alias.size(), lib.folder);
    return m;
}

// One computation: the main folder first; when an attempt fails and the second folder is not empty,
// the whole attempt once more with the second folder. Attempt(te, message) fills the results and
// gives false when a library call failed; Reset empties them.
template <class Attempt, class Reset>
bool RunWithFolders(double t, const SwissEphemSettings& settings, Attempt&& attempt, Reset&& reset)
{
    CallReport& report = Report();
    report.folders.clear();
    report.error.clear();
    reset();
    if (!settings.Loaded) {
        report.error = "The Swiss Ephemeris is switched off";
        return false;
    }
    if (!std::isfinite(t) || std::fabs(t) > kLargestUsableT) {
        report.error = "No usable moment for the Swiss Ephemeris";
        return false;
    }
    SwissEphemLoad();
    const SwissCalendarDate c = SwissCalendarFromT(t);
    CloseAtThreadEnd();
    LibraryGuard guard;
    SetFolder(settings.MainFolder);
    bool secondTried = false;
    for (;;) {
        reset();
        const double jd = swe_julday(c.year, c.month, c.day, c.hour, SE_GREG_CAL);
        // swe_deltat takes the tidal acceleration of the ephemeris the library used last (its analytic
        // one after a file was missing), so its value would depend on the calls before; asked for
        // the data files' ephemeris it is the same every time, and what swe_deltat gives after them.
        const double te = jd + swe_deltat_ex(jd, SEFLG_SWIEPH, nullptr);
        char message[AS_MAXCH] = "";
        if (attempt(te, message)) {
            report.error.clear();
            return true;
        }
        report.error = LibraryMessage(message);
        // After a failure the folder is handed to the library again next time.
        Library().folderKnown = false;
        if (secondTried || settings.SecondFolder.empty()) {
            reset();
            return false;
        }
        SetFolder(settings.SecondFolder);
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

// Reports a body number that names no body: no folder was tried.
bool NoSuchBody()
{
    Report().folders.clear();
    Report().error = "No such body";
    return false;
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

bool SwissEphemCalc(int body, double t, SwissResults& results, const SwissEphemSettings& settings)
{
    if (body < 0) {
        results.fill(EmptyValue);
        return NoSuchBody();
    }
    const int truePos = settings.Aberration ? 0 : SEFLG_TRUEPOS;
    return RunWithFolders(
        t, settings,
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

bool SwissEphemLongitude(int body, double t, double& longitude, const SwissEphemSettings& settings)
{
    if (body < 0) {
        longitude = EmptyValue;
        return NoSuchBody();
    }
    const int truePos = settings.Aberration ? 0 : SEFLG_TRUEPOS;
    return RunWithFolders(
        t, settings,
        [&](double te, char* message) {
            double x[6] = {};
            if (swe_calc(te, body, truePos, x, message) == -1) return false;
            const double lon = x[0];
            // The heliocentric call fails on its own at the edges of the data files.
            if (swe_calc(te, body, SEFLG_HELCTR | truePos, x, message) == -1) return false;
            if (lon != 0) longitude = lon; // as TakeGeocentric takes it
            return true;
        },
        [&] { longitude = EmptyValue; });
}

std::string SwissBodyName(int body, const SwissEphemSettings& settings)
{
    if (!settings.Loaded) return {};
    SwissEphemLoad();
    CloseAtThreadEnd();
    LibraryGuard guard;
    SetFolder(settings.MainFolder);
    char name[AS_MAXCH] = "";
    swe_get_planet_name(body, name);
    return name;
}

bool SwissNodesApsides(int body, int point, double t, SwissResults& results,
                       const SwissEphemSettings& settings)
{
    if (point < 0 || point > 3 || body < 0) {
        results.fill(EmptyValue);
        Report().folders.clear();
        Report().error = "No such node or apsis";
        return false;
    }
    return RunWithFolders(
        t, settings,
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

bool SwissFixStar(std::string_view starName, bool truePosition, double t, SwissStarResults& results,
                  const SwissEphemSettings& settings)
{
    const int truePos = truePosition ? SEFLG_TRUEPOS : 0;
    // The library reads the name from a buffer it may write the catalogue's full name into.
    const std::string name = CutToCapacity(starName, ShortStringCapacity);
    return RunWithFolders(
        t, settings,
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
    return Report().folders;
}

const std::string& SwissEphemLastError()
{
    return Report().error;
}

void SwissEphemDirect(const std::function<void()>& f)
{
    LibraryGuard guard;
    Library().folderKnown = false;
    if (f) f();
}

} // namespace qv
