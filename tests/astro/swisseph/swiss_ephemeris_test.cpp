// The Swiss Ephemeris binding against direct calls of Debian's libswe (data files of swe-basic-data).
#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "support/program_folders.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <swephexp.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kDataFolder = QUORVANE_SWE_DEFAULT_PATH;

double TOfJulianDay(double jd)
{
    return (jd - 2415020) / 36525;
}

class SwissBinding : public ::testing::Test
{
protected:
    // The library called directly the binding's way: universal JD from the calendar, the library's
    // Delta T, the folder given.
    static int Direct(double t, int body, int flags, double* x, const std::string& folder = kDataFolder)
    {
        int r = -1;
        qv::SwissEphemDirect([&] {
            swe_set_ephe_path(folder.c_str());
            char error[AS_MAXCH] = "";
            r = swe_calc(TEOf(t), body, flags, x, error);
        });
        return r;
    }

    static double TEOf(double t)
    {
        const qv::SwissCalendarDate c = qv::SwissCalendarFromT(t);
        const double jd = swe_julday(c.year, c.month, c.day, c.hour, SE_GREG_CAL);
        return jd + swe_deltat_ex(jd, SEFLG_SWIEPH, nullptr);
    }

    // An empty folder of the test's own, short whatever the checkout's depth: the library given a
    // folder name longer than it takes falls back to its default folder, which Direct would then use.
    std::string EmptyFolder(const char* name) const
    {
        const std::filesystem::path folder = scratch_ / name;
        std::filesystem::create_directories(folder);
        return folder.string();
    }

    qv::SwissEphemSettings settings;
    testsupport::ScratchFolder scratch_;
};

// ---------------------------------------------------------------------------------------------------

TEST(SwissCalendarFromT, ProlepticGregorianWithYearZero)
{
    struct Case
    {
        double jd;
        int year, month, day;
        double hour;
    };
    const Case cases[] = {
        {2451545.0, 2000, 1, 1, 12},                                 // T = 1
        {2415020.0, 1899, 12, 31, 12},                               // T = 0
        {2460000.25, 2023, 2, 24, 18}, {2299160.5, 1582, 10, 15, 0}, // first day of the Gregorian reform
        {2299150.5, 1582, 10, 5, 0},                                 // proleptic Gregorian before it, no gap
        {1721059.5, 0, 1, 1, 0}, // 1 BC is year 0 (a leap year: 1 Jan 1 AD is 1721425.5)
        {1721240.0, 0, 6, 29, 12},     {1721058.5, -1, 12, 31, 0}, // 2 BC is year -1
        {1000000.5, -1975, 10, 22, 0},
    };
    for (const auto& c : cases) {
        const qv::SwissCalendarDate d = qv::SwissCalendarFromT(TOfJulianDay(c.jd));
        int y, m, dd;
        double h;
        swe_revjul(c.jd, SE_GREG_CAL, &y, &m, &dd, &h);
        EXPECT_EQ(d.year, y) << c.jd;
        EXPECT_EQ(d.month, m) << c.jd;
        EXPECT_EQ(d.day, dd) << c.jd;
        EXPECT_NEAR(d.hour, h, 1e-6) << c.jd;
        EXPECT_EQ(d.year, c.year) << c.jd;
        EXPECT_EQ(d.month, c.month) << c.jd;
        EXPECT_EQ(d.day, c.day) << c.jd;
        EXPECT_NEAR(d.hour, c.hour, 1e-6) << c.jd;
        // Handed back to the library it gives the same day.
        EXPECT_NEAR(swe_julday(d.year, d.month, d.day, d.hour, SE_GREG_CAL), c.jd, 1e-7) << c.jd;
    }
    const qv::SwissCalendarDate d = qv::SwissCalendarFromT(TOfJulianDay(2460000.25 + 30.5 / 1440));
    EXPECT_NEAR(d.time, 18.3030, 1e-9); // 18:30:30 as H.MMSS
}

// ---------------------------------------------------------------------------------------------------

TEST_F(SwissBinding, EqualsSwissCalcForTheFlagsOfTheOptions)
{
    const int bodies[] = {SE_SUN,       SE_MOON,   SE_MERCURY, SE_VENUS,  SE_MARS,      SE_JUPITER,
                          SE_SATURN,    SE_URANUS, SE_NEPTUNE, SE_PLUTO,  SE_MEAN_NODE, SE_TRUE_NODE,
                          SE_MEAN_APOG, SE_CHIRON, SE_CERES,   SE_PALLAS, SE_JUNO,      SE_VESTA};
    // 1850, 1 Jan 2000, 2024-04-08 18h, 2150 and a moment in 1 BC (the library's Moshier fallback for the
    // planets).
    const double moments[] = {-0.5, 1.0, TOfJulianDay(2460409.25), 2.5, TOfJulianDay(1721240.3)};
    int compared = 0;
    for (bool aberration : {true, false}) {
        settings.Aberration = aberration;
        const int flags = aberration ? 0 : SEFLG_TRUEPOS;
        for (double t : moments) {
            for (int body : bodies) {
                double geo[6], helio[6];
                const bool libraryOk =
                    Direct(t, body, flags, geo) != -1 && Direct(t, body, flags | SEFLG_HELCTR, helio) != -1;
                qv::SwissResults r;
                const bool ok = qv::SwissEphemCalc(body, t, r, settings);
                ASSERT_EQ(ok, libraryOk)
                    << "body " << body << " T " << t << ": " << qv::SwissEphemLastError();
                if (!ok) continue;
                ++compared;
                SCOPED_TRACE(testing::Message()
                             << "body " << body << " T " << t << " aberration " << aberration);
                auto orEmpty = [](double v) { return v == 0 ? qv::EmptyValue : v; };
                EXPECT_EQ(r[qv::SwissGeoLongitude], orEmpty(geo[0]));
                EXPECT_EQ(r[qv::SwissGeoLatitude], geo[1]);
                EXPECT_EQ(r[qv::SwissGeoDistance], orEmpty(geo[2]));
                double ra, dec;
                qv::EclipticToEquatorial(geo[0], geo[1], t, ra, dec);
                EXPECT_EQ(r[qv::SwissRightAscension], ra);
                EXPECT_EQ(r[qv::SwissDeclination], dec);
                EXPECT_EQ(r[qv::SwissHelioLongitude], orEmpty(helio[0]));
                EXPECT_EQ(r[qv::SwissHelioLatitude], helio[1]);
                EXPECT_EQ(r[qv::SwissHelioDistance], orEmpty(helio[2]));
            }
        }
    }
    // Only the minor bodies lack files in 1 BC; everything else was compared.
    EXPECT_EQ(compared, 2 * (5 * 18 - 5));
}

TEST_F(SwissBinding, TheSunHasNoHeliocentricPlace)
{
    qv::SwissResults r;
    ASSERT_TRUE(qv::SwissEphemCalc(SE_SUN, 1.2, r, settings));
    EXPECT_FALSE(qv::IsEmptyValue(r[qv::SwissGeoLongitude]));
    EXPECT_TRUE(qv::IsEmptyValue(r[qv::SwissHelioLongitude]));
    EXPECT_TRUE(qv::IsEmptyValue(r[qv::SwissHelioDistance]));
}

TEST_F(SwissBinding, SwitchedOffOrNoUsableMomentGivesNothing)
{
    qv::SwissResults r;
    settings.Loaded = false;
    EXPECT_FALSE(qv::SwissEphemCalc(SE_MARS, 1.0, r, settings));
    for (double v : r)
        EXPECT_TRUE(qv::IsEmptyValue(v));
    EXPECT_TRUE(qv::SwissEphemFoldersTried().empty());
    qv::SwissStarResults s;
    EXPECT_FALSE(qv::SwissFixStar("Aldebaran", false, 1.0, s, settings));
    EXPECT_FALSE(qv::SwissNodesApsides(SE_MARS, 0, 1.0, r, settings));

    settings.Loaded = true;
    for (double t : {qv::EmptyValue, std::nan(""), -1e6, 1e300}) {
        EXPECT_FALSE(qv::SwissEphemCalc(SE_MARS, t, r, settings)) << t;
        for (double v : r)
            EXPECT_TRUE(qv::IsEmptyValue(v));
    }
    // An unknown body number is the library's error, passed on as a failure; -1 is the library's
    // nutation and obliquity, no body, and is refused before the library is asked (it used to
    // report success with the nutation in the longitude fields).
    for (int body : {-77, -1, SE_ECL_NUT}) {
        EXPECT_FALSE(qv::SwissEphemCalc(body, 1.0, r, settings)) << body;
        for (double v : r)
            EXPECT_TRUE(qv::IsEmptyValue(v)) << body;
        EXPECT_FALSE(qv::SwissEphemLastError().empty()) << body;
        EXPECT_FALSE(qv::SwissNodesApsides(body, 0, 1.0, r, settings)) << body;
    }
}

// Chiron needs the asteroid file seas_18.se1 of the data folder; the library has no fallback for it.
TEST_F(SwissBinding, TheSecondFolderIsTriedOnceAfterAFailure)
{
    const std::string empty1 = EmptyFolder("ephe_empty_1");
    const std::string empty2 = EmptyFolder("ephe_empty_2");
    double reference[6];
    ASSERT_NE(Direct(1.2, SE_CHIRON, 0, reference), -1);
    double none[6];
    ASSERT_EQ(Direct(1.2, SE_CHIRON, 0, none, empty1), -1) << "the empty folder must not give Chiron";

    struct Case
    {
        std::string main, second;
        bool ok;
        std::vector<std::string> tried;
    };
    const Case cases[] = {
        {empty1, "", false, {empty1}},                      // ends at once
        {empty1, kDataFolder, true, {empty1, kDataFolder}}, // second folder once, and it works
        {empty1, empty2, false, {empty1, empty2}},          // second folder once, then the end
        {kDataFolder, empty2, true, {kDataFolder}},         // the main folder is enough
    };
    for (const auto& c : cases) {
        settings.MainFolder = c.main;
        settings.SecondFolder = c.second;
        qv::SwissResults r;
        EXPECT_EQ(qv::SwissEphemCalc(SE_CHIRON, 1.2, r, settings), c.ok) << c.main << " / " << c.second;
        EXPECT_EQ(qv::SwissEphemFoldersTried(), c.tried) << c.main << " / " << c.second;
        if (c.ok) {
            EXPECT_EQ(r[qv::SwissGeoLongitude], reference[0]);
            EXPECT_TRUE(qv::SwissEphemLastError().empty());
        } else {
            for (double v : r)
                EXPECT_TRUE(qv::IsEmptyValue(v));
            EXPECT_FALSE(qv::SwissEphemLastError().empty());
        }
    }
}

TEST_F(SwissBinding, NodesAndApsidesOfEachPoint)
{
    const double t = 1.15;
    const double te = TEOf(t);
    double geo[4][6], helio[4][6];
    char error[AS_MAXCH];
    qv::SwissEphemDirect([&] {
        swe_set_ephe_path(kDataFolder.c_str());
        ASSERT_NE(swe_nod_aps(te, SE_MARS, 0, SE_NODBIT_MEAN, geo[0], geo[1], geo[2], geo[3], error), -1);
        ASSERT_NE(swe_nod_aps(te, SE_MARS, SEFLG_HELCTR, SE_NODBIT_MEAN, helio[0], helio[1], helio[2],
                              helio[3], error),
                  -1);
    });
    for (int point = 0; point < 4; ++point) {
        qv::SwissResults r;
        ASSERT_TRUE(qv::SwissNodesApsides(SE_MARS, point, t, r, settings)) << point;
        EXPECT_EQ(r[qv::SwissGeoLongitude], geo[point][0]) << point;
        EXPECT_EQ(r[qv::SwissGeoLatitude], geo[point][1]) << point;
        EXPECT_EQ(r[qv::SwissGeoDistance], geo[point][2]) << point;
        EXPECT_EQ(r[qv::SwissHelioLongitude], helio[point][0]) << point;
        EXPECT_EQ(r[qv::SwissHelioLatitude], helio[point][1]) << point;
        EXPECT_EQ(r[qv::SwissHelioDistance], helio[point][2]) << point;
        double ra, dec;
        qv::EclipticToEquatorial(geo[point][0], geo[point][1], t, ra, dec);
        EXPECT_EQ(r[qv::SwissRightAscension], ra) << point;
    }
    for (int point : {-1, 4}) {
        qv::SwissResults r;
        EXPECT_FALSE(qv::SwissNodesApsides(SE_MARS, point, t, r, settings)) << point;
        for (double v : r)
            EXPECT_TRUE(qv::IsEmptyValue(v));
    }
}

TEST_F(SwissBinding, FixedStarsByName)
{
    const double t = 1.2;
    const double te = TEOf(t);
    for (bool truePosition : {false, true}) {
        const int flags = truePosition ? SEFLG_TRUEPOS : 0;
        char star[AS_MAXCH] = "Aldebaran";
        double geo[6], helio[6];
        char error[AS_MAXCH];
        qv::SwissEphemDirect([&] {
            swe_set_ephe_path(kDataFolder.c_str());
            ASSERT_NE(swe_fixstar(star, te, flags, geo, error), -1) << error;
            std::snprintf(star, sizeof star, "Aldebaran");
            ASSERT_NE(swe_fixstar(star, te, flags | SEFLG_HELCTR, helio, error), -1) << error;
        });

        qv::SwissStarResults r;
        ASSERT_TRUE(qv::SwissFixStar("Aldebaran", truePosition, t, r, settings)) << qv::SwissEphemLastError();
        EXPECT_EQ(r[qv::SwissStarLongitude], geo[0]);
        EXPECT_EQ(r[qv::SwissStarLatitude], geo[1]);
        double ra, dec;
        qv::EclipticToEquatorial(geo[0], geo[1], t, ra, dec);
        EXPECT_EQ(r[qv::SwissStarRightAscension], ra);
        EXPECT_EQ(r[qv::SwissStarDeclination], dec);
        EXPECT_EQ(r[qv::SwissStarHelioLongitude], helio[0]);
        EXPECT_EQ(r[qv::SwissStarHelioLatitude], helio[1]);
        // Aldebaran at 9 47' Gemini in 2000 (69.79), 0.28 further by precession in 2020.
        EXPECT_NEAR(r[qv::SwissStarLongitude], 70.07, 0.02);
    }
    qv::SwissStarResults r;
    EXPECT_FALSE(qv::SwissFixStar("No such star anywhere", false, t, r, settings));
    for (double v : r)
        EXPECT_TRUE(qv::IsEmptyValue(v));
    EXPECT_FALSE(qv::SwissFixStar("", false, t, r, settings));
}

// A new folder whose name is the given number of characters long, inside the scratch home.
// A folder whose name is `length` characters long: inside the test's program folder, or inside
// `shallow` when the program folder alone is too deep for that length (a deep checkout).
std::string LongFolder(const std::string& leaf, std::size_t length, const fs::path& shallow)
{
    const char* home = std::getenv("QUORVANE_HOME");
    fs::path base = fs::path(home ? home : fs::temp_directory_path().string()) / leaf;
    if (base.string().size() + 2 > length) base = shallow / leaf;
    fs::remove_all(base);
    std::string p = base.string();
    while (p.size() < length) {
        const std::size_t room = length - p.size();
        if (room == 1) { // no room for another folder: the last name grows by one
            p += 'x';
            break;
        }
        p += "/" + std::string(std::min<std::size_t>(40, room - 1), 'x');
    }
    fs::create_directories(p);
    return p;
}

// The same holding links to the data files.
std::string LongDataFolder(const std::string& leaf, std::size_t length, const fs::path& shallow)
{
    const std::string p = LongFolder(leaf, length, shallow);
    for (const auto& f : fs::directory_iterator(kDataFolder))
        fs::create_symlink(f.path(), fs::path(p) / f.path().filename());
    return p;
}

// Folders are used whole: the library would put its own default folder in place of a text longer
// than about 240 characters and splits a text at ':', so the binding names such folders its own way.
// A checkout 150 characters deep gives data folders of that length and more.
TEST_F(SwissBinding, FoldersOfAnyLengthAreUsedWhole)
{
    double reference[6];
    ASSERT_NE(Direct(1.2, SE_CHIRON, 0, reference), -1);
    const testsupport::ScratchFolder shallow;
    for (std::size_t length : {150, 260, 400}) {
        const std::string data =
            LongDataFolder("ephe_long_" + std::to_string(length), length, shallow.path());
        ASSERT_EQ(data.size(), length);
        // A long empty folder must not find Chiron (the library's default folder would).
        const std::string longEmpty =
            LongFolder("ephe_long_empty_" + std::to_string(length), length, shallow.path());
        ASSERT_EQ(longEmpty.size(), length);
        const struct
        {
            std::string main, second;
            bool ok;
        } cases[] = {{data, "", true}, {longEmpty, "", false}, {longEmpty, data, true}};
        for (const auto& c : cases) {
            settings.MainFolder = c.main;
            settings.SecondFolder = c.second;
            qv::SwissResults r;
            EXPECT_EQ(qv::SwissEphemCalc(SE_CHIRON, 1.2, r, settings), c.ok)
                << c.main.size() << " " << c.second.size();
            if (c.ok) {
                EXPECT_EQ(r[qv::SwissGeoLongitude], reference[0]);
            }
            if (!c.ok) {
                EXPECT_NE(qv::SwissEphemLastError().find(longEmpty), std::string::npos)
                    << qv::SwissEphemLastError();
            }
        }
    }
    const std::string colon = EmptyFolder("ephe:colon");
    for (const auto& f : fs::directory_iterator(kDataFolder))
        fs::create_symlink(f.path(), fs::path(colon) / f.path().filename());
    settings.MainFolder = colon;
    settings.SecondFolder.clear();
    qv::SwissResults r;
    EXPECT_TRUE(qv::SwissEphemCalc(SE_CHIRON, 1.2, r, settings)) << qv::SwissEphemLastError();
}

// The folder is handed to the library only when it changes: the results are the same to the bit as
// when it is set again before every call, over moments spread across 1900..2100 and both folders.
TEST_F(SwissBinding, KeepingTheFolderGivesTheSameResults)
{
    const std::string empty = EmptyFolder("ephe_empty_cache");
    std::uint64_t state = 12345;
    auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    const int bodies[] = {SE_SUN, SE_MOON, SE_MARS, SE_JUPITER, SE_PLUTO, SE_TRUE_NODE, SE_CHIRON, SE_CERES};
    for (int i = 0; i < 300; ++i) {
        const double t = 2 * next();
        const int body = bodies[i % 8];
        // Every fifth call goes through the second folder (the main one lacks the files).
        settings.MainFolder = i % 5 == 0 ? empty : kDataFolder;
        settings.SecondFolder = kDataFolder;
        qv::SwissResults kept, fresh;
        const bool a = qv::SwissEphemCalc(body, t, kept, settings);
        qv::SwissEphemDirect(nullptr); // the folder is set again for the next call
        const bool b = qv::SwissEphemCalc(body, t, fresh, settings);
        ASSERT_EQ(a, b) << i;
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(std::memcmp(&kept[k], &fresh[k], sizeof(double)), 0) << "call " << i << " value " << k;
    }
}

// Ephemeris time is jd + swe_deltat_ex(jd, SEFLG_SWIEPH, nullptr): the Sun's ingress into Aries and the new
// moons of 2024 found on the binding's places fall within seconds of the library's own searches (with the
// program's own Delta T they came a minute early).
TEST_F(SwissBinding, IngressAndNewMoonsAgreeWithTheLibrarysSearches)
{
    auto place = [&](int body, double t) {
        qv::SwissResults r;
        EXPECT_TRUE(qv::SwissEphemCalc(body, t, r, settings));
        return r[qv::SwissGeoLongitude];
    };
    // The moment within [a, b] where f changes sign, by bisection to a hundredth of a second.
    auto root = [](double a, double b, const std::function<double(double)>& f) {
        double fa = f(a);
        for (int i = 0; i < 60 && b - a > 0.01 / 86400 / 36525; ++i) {
            const double m = (a + b) / 2, fm = f(m);
            if ((fm < 0) == (fa < 0)) {
                a = m;
                fa = fm;
            } else {
                b = m;
            }
        }
        return (a + b) / 2;
    };
    const double second = 1.0 / 86400 / 36525;
    char error[AS_MAXCH];
    // March equinox 2024.
    const double jd0 = swe_julday(2024, 3, 18, 0, SE_GREG_CAL);
    double libraryIngress = 0;
    qv::SwissEphemDirect([&] { libraryIngress = swe_solcross_ut(0, jd0, 0, error); });
    ASSERT_GT(libraryIngress, jd0) << error;
    const double t0 = TOfJulianDay(jd0);
    const double ingress =
        root(t0, t0 + 5.0 / 36525, [&](double t) { return qv::SignedAngleDifference(0, place(SE_SUN, t)); });
    EXPECT_NEAR(ingress, TOfJulianDay(libraryIngress), 3 * second);
    // New moons of January, April (the eclipse) and October 2024.
    for (double start : {swe_julday(2024, 1, 9, 0, SE_GREG_CAL), swe_julday(2024, 4, 6, 0, SE_GREG_CAL),
                         swe_julday(2024, 10, 1, 0, SE_GREG_CAL)}) {
        double jd = start, previous = 0;
        qv::SwissEphemDirect([&] {
            // The Moon reaches the Sun's longitude: a few rounds of the library's Moon crossing.
            for (int i = 0; i < 6 && std::fabs(jd - previous) > 1e-9; ++i) {
                double x[6];
                swe_calc_ut(jd, SE_SUN, 0, x, error);
                previous = jd;
                jd = swe_mooncross_ut(x[0], start, 0, error);
            }
        });
        const double t = TOfJulianDay(start);
        const double newMoon = root(t, t + 3.0 / 36525, [&](double x) {
            return qv::SignedAngleDifference(place(SE_SUN, x), place(SE_MOON, x));
        });
        EXPECT_NEAR(newMoon, TOfJulianDay(jd), 3 * second) << start;
    }
}

// Computations on several threads at once, each thread with folders of its own that change from call
// to call (the data folder; an empty main folder with the data folder second; an empty folder alone,
// where the planets come from the library's analytic theory and Chiron fails): every result, success
// and message is the one a single thread gets with the same folders, to the bit.
TEST_F(SwissBinding, ThreadsComputeSideBySideWithTheResultsOfOne)
{
    const std::string empty = EmptyFolder("ephe_empty_threads");
    std::vector<double> moments;
    std::uint64_t state = 777;
    for (int i = 0; i < 240; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        moments.push_back(2 * static_cast<double>(state >> 11) / 9007199254740992.0);
    }
    const int bodies[] = {SE_SUN, SE_MOON, SE_MERCURY, SE_MARS, SE_PLUTO, SE_CHIRON};
    auto bodyOf = [&](std::size_t i) { return bodies[i % 6]; };
    constexpr int Kinds = 3;
    auto settingsOf = [&](int kind) {
        qv::SwissEphemSettings s;
        s.MainFolder = kind == 0 ? kDataFolder : empty;
        s.SecondFolder = kind == 1 ? kDataFolder : "";
        return s;
    };
    struct Result
    {
        bool Ok = false;
        qv::SwissResults Values{};
        std::string Error;
        bool operator==(const Result& o) const
        {
            return Ok == o.Ok && std::memcmp(Values.data(), o.Values.data(), sizeof Values) == 0 &&
                   Error == o.Error;
        }
    };
    auto compute = [&](int kind, std::size_t i) {
        Result r;
        r.Ok = qv::SwissEphemCalc(bodyOf(i), moments[i], r.Values, settingsOf(kind));
        r.Error = qv::SwissEphemLastError();
        return r;
    };
    std::vector<Result> reference[Kinds];
    for (int kind = 0; kind < Kinds; ++kind)
        for (std::size_t i = 0; i < moments.size(); ++i)
            reference[kind].push_back(compute(kind, i));
    EXPECT_TRUE(reference[0][5].Ok);
    EXPECT_FALSE(reference[2][5].Ok); // Chiron without its file

    constexpr int Threads = 6;
    std::vector<int> mismatches(Threads, 0);
    std::vector<std::thread> threads;
    for (int w = 0; w < Threads; ++w)
        threads.emplace_back([&, w] {
            for (std::size_t i = 0; i < moments.size(); ++i) {
                const int kind = (w + static_cast<int>(i)) % Kinds;
                if (!(compute(kind, i) == reference[kind][i])) ++mismatches[static_cast<std::size_t>(w)];
            }
        });
    for (std::thread& t : threads)
        t.join();
    for (int w = 0; w < Threads; ++w)
        EXPECT_EQ(mismatches[static_cast<std::size_t>(w)], 0) << "thread " << w;
}

} // namespace
