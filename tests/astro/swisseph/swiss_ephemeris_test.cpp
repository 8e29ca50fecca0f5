// The Swiss Ephemeris binding against direct calls of Debian's libswe (data files of swe-basic-data).
#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/chart/chart_options.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "support/program_folders.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <swephexp.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kDataFolder = QUORVANE_SWE_DEFAULT_PATH;

double TOfJulianDay(double jd)
{
    return (jd - 2415020) / 36525;
}

// An empty folder inside the test's scratch home.
std::string EmptyFolder(const char* name)
{
    return testsupport::FreshFolder(name).string();
}

class SwissBinding : public ::testing::Test
{
protected:
    void SetUp() override { saved_ = qv::ChartOptions; }
    void TearDown() override
    {
        qv::ChartOptions = saved_;
        swe_set_ephe_path(kDataFolder.c_str());
    }

    // The library called directly the binding's way: universal JD from the calendar, the program's
    // own Delta T, the folder given.
    static int Direct(double t, int body, int flags, double* x, const std::string& folder = kDataFolder)
    {
        swe_set_ephe_path(folder.c_str());
        const qv::SwissCalendarDate c = qv::SwissCalendarFromT(t);
        const double jd = swe_julday(c.year, c.month, c.day, c.hour, SE_GREG_CAL);
        char error[AS_MAXCH] = "";
        return swe_calc(jd + (qv::ApplyDeltaT(t) - t) * 36525.0, body, flags, x, error);
    }

    static double TEOf(double t)
    {
        const qv::SwissCalendarDate c = qv::SwissCalendarFromT(t);
        const double jd = swe_julday(c.year, c.month, c.day, c.hour, SE_GREG_CAL);
        return jd + (qv::ApplyDeltaT(t) - t) * 36525.0;
    }

    qv::TChartOptions saved_;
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
        qv::ChartOptions.Use_V_Light = aberration;
        const int flags = aberration ? 0 : SEFLG_TRUEPOS;
        for (double t : moments) {
            for (int body : bodies) {
                double geo[6], helio[6];
                const bool libraryOk =
                    Direct(t, body, flags, geo) != -1 && Direct(t, body, flags | SEFLG_HELCTR, helio) != -1;
                qv::SwissResults r;
                const bool ok = qv::SwissEphemCalc(body, t, r);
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
    ASSERT_TRUE(qv::SwissEphemCalc(SE_SUN, 1.2, r));
    EXPECT_FALSE(qv::IsEmptyValue(r[qv::SwissGeoLongitude]));
    EXPECT_TRUE(qv::IsEmptyValue(r[qv::SwissHelioLongitude]));
    EXPECT_TRUE(qv::IsEmptyValue(r[qv::SwissHelioDistance]));
}

TEST_F(SwissBinding, SwitchedOffOrNoUsableMomentGivesNothing)
{
    qv::SwissResults r;
    qv::ChartOptions.Swiss_Ephem_Loaded = false;
    EXPECT_FALSE(qv::SwissEphemLoaded());
    EXPECT_FALSE(qv::SwissEphemCalc(SE_MARS, 1.0, r));
    for (double v : r)
        EXPECT_TRUE(qv::IsEmptyValue(v));
    EXPECT_TRUE(qv::SwissEphemFoldersTried().empty());
    qv::SwissStarResults s;
    EXPECT_FALSE(qv::SwissFixStar("Aldebaran", false, 1.0, s));
    EXPECT_FALSE(qv::SwissNodesApsides(SE_MARS, 0, 1.0, r));

    qv::ChartOptions.Swiss_Ephem_Loaded = true;
    for (double t : {qv::EmptyValue, std::nan(""), -1e6, 1e300}) {
        EXPECT_FALSE(qv::SwissEphemCalc(SE_MARS, t, r)) << t;
        for (double v : r)
            EXPECT_TRUE(qv::IsEmptyValue(v));
    }
    // An unknown body number is the library's error, passed on as a failure.
    EXPECT_FALSE(qv::SwissEphemCalc(-77, 1.0, r));
    EXPECT_FALSE(qv::SwissEphemLastError().empty());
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
        qv::ChartOptions.Swess_Path = c.main;
        qv::ChartOptions.Swess_Path_Add = c.second;
        qv::SwissResults r;
        EXPECT_EQ(qv::SwissEphemCalc(SE_CHIRON, 1.2, r), c.ok) << c.main << " / " << c.second;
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
    swe_set_ephe_path(kDataFolder.c_str());
    ASSERT_NE(swe_nod_aps(te, SE_MARS, 0, SE_NODBIT_MEAN, geo[0], geo[1], geo[2], geo[3], error), -1);
    ASSERT_NE(
        swe_nod_aps(te, SE_MARS, SEFLG_HELCTR, SE_NODBIT_MEAN, helio[0], helio[1], helio[2], helio[3], error),
        -1);
    for (int point = 0; point < 4; ++point) {
        qv::SwissResults r;
        ASSERT_TRUE(qv::SwissNodesApsides(SE_MARS, point, t, r)) << point;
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
        EXPECT_FALSE(qv::SwissNodesApsides(SE_MARS, point, t, r)) << point;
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
        swe_set_ephe_path(kDataFolder.c_str());
        ASSERT_NE(swe_fixstar(star, te, flags, geo, error), -1) << error;
        std::snprintf(star, sizeof star, "Aldebaran");
        ASSERT_NE(swe_fixstar(star, te, flags | SEFLG_HELCTR, helio, error), -1) << error;

        qv::SwissStarResults r;
        ASSERT_TRUE(qv::SwissFixStar("Aldebaran", truePosition, t, r)) << qv::SwissEphemLastError();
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
    EXPECT_FALSE(qv::SwissFixStar("No such star anywhere", false, t, r));
    for (double v : r)
        EXPECT_TRUE(qv::IsEmptyValue(v));
    EXPECT_FALSE(qv::SwissFixStar("", false, t, r));
}

} // namespace
