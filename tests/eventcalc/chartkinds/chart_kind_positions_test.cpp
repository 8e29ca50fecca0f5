// The positions a chart kind computes: progressions, directions by degrees a year and by a body's arc,
// moving points, the natal clock-time chart, directed cusps, the in-mundo positions, the Parts and the
// next positions and speeds of the motion form. On the program's own theories.
#include "astro/basics/house_positions.hpp"
#include "astro/bodyvalues/body_values.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/chart/chart_houses.hpp"
#include "core/chart/chart_place.hpp"
#include "core/geometry/angles.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/chartkinds/chart_kind.hpp"
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "support/setting_guard.hpp"
#include "support/source_dir.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace qv;

constexpr double Year = TropicalYearDays * OneDayT;
const evaltest::Place NewYork;

class ChartKindPositions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ChartOptions.Use_Swiss_Ephem_Status = 0;
        ChartOptions.Swiss_Ephem_Loaded = false;
        natal_ = evaltest::CastChart(JulianCenturies1900(1984, 7, 3, 16.25), NewYork,
                                     evaltest::Ephemeris::OwnTheories);
        place_ = ChartPlaceRecord(natal_);
    }

    TScan Kind(const std::string& Keys) const
    {
        TScan scan(1);
        const TSpecIniFile ini(platform::IniFile::InMemory{}, "[K]\nName=K\n" + Keys);
        EXPECT_TRUE(scan.LoadFromIni(ini, "K")) << Keys;
        return scan;
    }

    testsupport::SettingGuard<TChartOptions> options_{ChartOptions};
    TChartRecord natal_;
    DateTimePlaceRecord place_;
};

// A Scan_Maska key with the slots given on, every other of the 40 off.
std::string MaskKey(std::initializer_list<int> Slots)
{
    std::string words[ChartSlotCount];
    for (std::string& w : words)
        w = "0";
    for (int s : Slots)
        words[s] = "1";
    std::string text = "Scan_Maska=";
    for (const std::string& w : words)
        text += w + ",";
    return text + "\n";
}

const std::string Progression = "Kind=0\nTimeConv=SIMPLE_RATIO\nAdditionalR=365.24219879\nAdditionalI=0\n";

TEST_F(ChartKindPositions, DegreesAYearMoveEveryMaskBodyFromItsNatalPlace)
{
    const double years = 23.5;
    TScan scan = Kind("Kind=1\nDegrPerYear=1\nRefProection=0\n");
    scan.ComputePositions(natal_, place_, natal_.T + years * Year, 0);
    for (int s = 0; s < ChartSlotCount; ++s) {
        const std::size_t i = static_cast<std::size_t>(s);
        if (scan.Mask()[i] != 0)
            EXPECT_NEAR(SignedAngleDifference(AngleMod(360, natal_.Lon[i] + years), scan.Positions.Lon[i]), 0,
                        1e-9)
                << "slot " << s;
        else
            EXPECT_EQ(scan.Positions.Lon[i], EmptyValue) << "slot " << s;
    }
    EXPECT_EQ(scan.Positions.Lat[0], EmptyValue);
    EXPECT_EQ(scan.NextPositions.Lon[0], EmptyValue);

    // In right ascension: the arc is added to each body's right ascension.
    TScan ra = Kind("Kind=1\nDegrPerYear=1\nRefProection=1\n");
    ra.ComputePositions(natal_, place_, natal_.T + years * Year, 0);
    for (int s : {SlotSun, SlotMoon, SlotMars, SlotMC}) {
        const std::size_t i = static_cast<std::size_t>(s);
        EXPECT_NEAR(
            SignedAngleDifference(EclipticToRAFixed(natal_.Lon[i]), EclipticToRAFixed(ra.Positions.Lon[i])),
            years, 1e-9)
            << "slot " << s;
    }
    TScan none = Kind("Kind=1\nDegrPerYear=1\nRefProection=2\n");
    none.ComputePositions(natal_, place_, natal_.T + years * Year, 0);
    EXPECT_EQ(none.Positions.Lon[SlotSun], EmptyValue);
}

TEST_F(ChartKindPositions, ASimpleRatioOfATropicalYearGivesOneDayPerYear)
{
    TScan scan = Kind(Progression + "TransitCoordFrom=0\nCuspFromObj=-1\nScan_Maska=1,1,1,1,1,1,1,1,1,1\n");
    const double T = natal_.T + 20 * Year;
    scan.ComputePositions(natal_, place_, T, 2);
    EXPECT_NEAR(scan.Converted.T, natal_.T + 20 * OneDayT, 1e-12);
    const TChartRecord later =
        evaltest::CastChart(natal_.T + 20 * OneDayT, NewYork, evaltest::Ephemeris::OwnTheories);
    for (int s = SlotSun; s <= SlotPluto; ++s)
        EXPECT_NEAR(scan.Positions.Lon[static_cast<std::size_t>(s)], later.Lon[static_cast<std::size_t>(s)],
                    1e-7)
            << "slot " << s;
    EXPECT_NEAR(scan.Positions.Lat[SlotMoon], later.Lat[SlotMoon], 1e-7); // every quantity of the chart
}

TEST_F(ChartKindPositions, CuspsAreDirectedFromTheSupportMidheaven)
{
    const double years = 10.25, T = natal_.T + years * Year;
    TScan degree = Kind(Progression + "TransitCoordFrom=0\nCuspFromObj=1000000\n");
    degree.ComputePositions(natal_, place_, T, 2);
    EXPECT_NEAR(SignedAngleDifference(natal_.Lon[SlotMC], degree.Positions.Lon[SlotMC]), years, 1e-9);
    EXPECT_NE(degree.Positions.Lon[SlotMC], degree.Converted.Lon[SlotMC]);

    // By the progressed Sun: the MC moves as far as the Sun has moved.
    TScan solar = Kind(Progression + "TransitCoordFrom=0\nCuspFromObj=0\n");
    solar.ComputePositions(natal_, place_, T, 2);
    const double sunArc = SignedAngleDifference(natal_.Lon[SlotSun], solar.Converted.Lon[SlotSun]);
    EXPECT_GT(sunArc, 9);
    EXPECT_LT(sunArc, 11);
    EXPECT_NEAR(SignedAngleDifference(natal_.Lon[SlotMC], solar.Positions.Lon[SlotMC]), sunArc, 1e-9);
    EXPECT_NE(solar.Positions.Lon[SlotAsc], EmptyValue);
}

TEST_F(ChartKindPositions, InMundoPositionsFollowTheHouseMode)
{
    // At the natal moment a progression is the natal chart: house mode 0 gives the natal positions;
    // house mode 1 (local place, converted moment) those of the chart cast there.
    const DateTimePlaceRecord london = [&] {
        DateTimePlaceRecord p = place_;
        p.latitude = DecimalToDms(51.5);
        p.longitude = DecimalToDms(-0.12);
        return p;
    }();
    TScan scan = Kind(Progression + "TransitCoordFrom=1\nCuspFromObj=-1\nScan_Maska=1,1\n");
    scan.ComputePositions(natal_, london, natal_.T + 5 * Year, 0);
    const TChartRecord& c = scan.Converted;
    EXPECT_EQ(c.Latitude, london.latitude); // the converted chart is cast at the local place
    const BodyHousePositionArray atBirth = BodyHousePositions(
        ChartPlaceRecord(natal_), std::span<const double>(c.RA), std::span<const double>(c.Dec.data(), 15));
    EXPECT_NEAR(scan.Positions.MundanePos[SlotSun], atBirth[SlotSun], 1e-9);
    EXPECT_NE(scan.Positions.MundanePos[SlotSun], c.MundanePos[SlotSun]);
    scan.ComputePositions(natal_, london, natal_.T + 5 * Year, 1);
    EXPECT_NEAR(scan.Positions.MundanePos[SlotSun], scan.Converted.MundanePos[SlotSun], 1e-6);
    EXPECT_NEAR(scan.Positions.MundanePos[SlotMoon], scan.Converted.MundanePos[SlotMoon], 1e-6);
}

TEST_F(ChartKindPositions, PartOfFortuneByTheDayOrNightOption)
{
    // Born at 16:15 UT in New York (midday, Sun above the horizon) and at 04:00 UT (night).
    struct Case
    {
        double hour;
        bool useDayNight;
        bool dayFormula;
    };
    for (const Case& c : {Case{16.25, false, true}, Case{16.25, true, true}, Case{4.0, false, true},
                          Case{4.0, true, false}}) {
        ChartOptions.Pars_UseDayNight = c.useDayNight;
        const TChartRecord natal = evaltest::CastChart(JulianCenturies1900(1984, 7, 3, c.hour), NewYork,
                                                       evaltest::Ephemeris::OwnTheories);
        TScan scan = Kind(Progression + "TransitCoordFrom=0\nCuspFromObj=-1\n" +
                          MaskKey({SlotSun, SlotMoon, SlotAsc, SlotFortune}));
        scan.ComputePositions(natal, ChartPlaceRecord(natal), natal.T + 0.01 * Year, 2);
        const PositionsRecord& p = scan.Positions;
        const int sunHouse = HouseOfLongitudeInPositions(p.Lon, p.Lon[SlotSun]);
        EXPECT_EQ(sunHouse >= 7, c.hour > 12) << c.hour; // the houses above the horizon
        const double asc = p.Lon[SlotAsc], moon = p.Lon[SlotMoon], sun = p.Lon[SlotSun];
        const double expected = AngleMod(360, c.dayFormula ? asc + moon - sun : asc - moon + sun);
        EXPECT_NEAR(p.Lon[SlotFortune], expected, 1e-9) << c.hour << " " << c.useDayNight;
    }
}

TEST_F(ChartKindPositions, AMovingPointRunsFromItsBeginning)
{
    TScan point = Kind("Kind=3\nMPKind=0\nMPBeginPoint=350\nMPDegrPerYear=30\n");
    point.ComputePositions(natal_, place_, natal_.T + Year, 0);
    EXPECT_NEAR(point.Positions.Lon[SlotSun], 20, 1e-9);
    for (int s = 1; s < ChartSlotCount; ++s)
        EXPECT_EQ(point.Positions.Lon[static_cast<std::size_t>(s)], EmptyValue) << "slot " << s;

    // From the tenth house at the support moment: on the MC; a year of 30 degrees later on cusp 11.
    TScan house = Kind("Kind=3\nMPKind=1\nMPBeginPoint=0\nMPBeginHouse=10\nMPDegrPerYear=30\n");
    house.ComputePositions(natal_, place_, natal_.T, 0);
    EXPECT_NEAR(house.Positions.Lon[SlotSun], natal_.Lon[SlotMC], 1e-9);
    house.ComputePositions(natal_, place_, natal_.T + Year, 0);
    EXPECT_NEAR(house.Positions.Lon[SlotSun], natal_.Lon[CuspSlot(11)], 1e-9);
}

TEST_F(ChartKindPositions, TheNatalClockTimeChartIsCastOnTheDayOfTheMoment)
{
    TChartRecord natal =
        evaltest::CastChart(JulianCenturies1900(1990, 3, 10, 6), NewYork, evaltest::Ephemeris::OwnTheories);
    TScan scan = Kind("SupportChart=16\nKind=1\nDegrPerYear=0\nRefProection=0\n");
    scan.ComputePositions(natal, ChartPlaceRecord(natal), JulianCenturies1900(2001, 7, 4, 15), 0);
    EXPECT_NEAR(scan.Support.T, JulianCenturies1900(2001, 7, 4, 6), OneDayT / 86400);
    // No degrees a year on a support chart: the support chart itself.
    EXPECT_EQ(scan.Positions.Lon[SlotMoon], scan.Support.Lon[SlotMoon]);
    EXPECT_EQ(scan.Positions.Lat[SlotMoon], scan.Support.Lat[SlotMoon]);
}

TEST_F(ChartKindPositions, WithMotionTheNextPositionsAreOneStepLater)
{
    const double T = natal_.T + 30 * Year, step = 1;
    TScan arc =
        Kind("Kind=2\nTimeConv=SIMPLE_RATIO\nAdditionalR=365.24219879\nAdditionalI=0\nPlanetsArc=0\n");
    arc.ComputePositionsWithMotion(natal_, place_, T, step, 0);
    TScan later =
        Kind("Kind=2\nTimeConv=SIMPLE_RATIO\nAdditionalR=365.24219879\nAdditionalI=0\nPlanetsArc=0\n");
    later.ComputePositions(natal_, place_, T + step * OneDayT, 0);
    for (int s = SlotSun; s <= SlotPluto; ++s) {
        const std::size_t i = static_cast<std::size_t>(s);
        EXPECT_EQ(arc.NextPositions.Lon[i], later.Positions.Lon[i]) << "slot " << s;
        EXPECT_NE(arc.NextPositions.Lon[i], arc.Positions.Lon[i]) << "slot " << s;
    }
    for (double v : arc.Speeds)
        EXPECT_EQ(v, EmptyValue);

    // A progression has speeds: the progressed Sun goes about a degree a year.
    TScan progressed = Kind(Progression + "TransitCoordFrom=0\nCuspFromObj=-1\nScan_Maska=1\n");
    progressed.ComputePositionsWithMotion(natal_, place_, T, step, 2);
    EXPECT_NEAR(progressed.Speeds[SlotSun] * TropicalYearDays, 1.0, 0.06);
    EXPECT_EQ(progressed.Speeds[SlotMercury], EmptyValue); // not computed
    EXPECT_EQ(progressed.Speeds[SlotChiron], EmptyValue);
    EXPECT_NE(progressed.NextPositions.Lon[SlotSun], progressed.Positions.Lon[SlotSun]);
}

// The chart kinds a new program folder starts with: the plain sky first, then each kind computes the
// chart it names from the natal chart.
TEST_F(ChartKindPositions, TheShippedChartKindsEachComputeTheChartTheyName)
{
    TScanList list;
    list.LoadFromFile(std::filesystem::path(QUORVANE_SOURCE_DIR) / "resources" / ChartKindsFileName);
    const std::vector<std::string> names = {"Transit",   "Progressed", "Directed",     "One Degree",
                                            "Solar Arc", "Profection", "Solar Return", "Lunar Return"};
    ASSERT_EQ(list.ShortNames(), names);
    const auto kind = [&](const char* Short) -> TScan& {
        const auto at = std::find(names.begin(), names.end(), Short) - names.begin();
        return list.GetItem(static_cast<int>(at));
    };
    const double years = 33.25, T = natal_.T + years * Year;
    list.ComputeAll(natal_, place_, T);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_NE(list.GetItem(i).Positions.Lon[SlotSun], EmptyValue) << list.GetItem(i).Name;
    const auto near = [](double A, double B, double Tolerance, const char* What) {
        EXPECT_NEAR(SignedAngleDifference(A, B), 0, Tolerance) << What;
    };

    // The sky of the moment itself.
    const TChartRecord sky = evaltest::CastChart(T, NewYork, evaltest::Ephemeris::OwnTheories);
    for (int s : {SlotSun, SlotMoon, SlotMars, SlotPluto})
        near(kind("Transit").Positions.Lon[static_cast<std::size_t>(s)], sky.Lon[static_cast<std::size_t>(s)],
             1e-9, "transit");
    EXPECT_FALSE(kind("Transit").ScanTest());

    // A day for a year: the sky some 33 days after birth.
    const TChartRecord progressed =
        evaltest::CastChart(natal_.T + years * OneDayT, NewYork, evaltest::Ephemeris::OwnTheories);
    near(kind("Progressed").Positions.Lon[SlotSun], progressed.Lon[SlotSun], 1e-6, "progressed Sun");
    near(kind("Progressed").Positions.Lon[SlotMoon], progressed.Lon[SlotMoon], 1e-4, "progressed Moon");
    // Taken twice: a couple of hours after birth.
    const TChartRecord directed = evaltest::CastChart(natal_.T + years / TropicalYearDays * OneDayT, NewYork,
                                                      evaltest::Ephemeris::OwnTheories);
    near(kind("Directed").Positions.Lon[SlotMoon], directed.Lon[SlotMoon], 1e-4, "directed Moon");

    // A degree for a year, and the progressed Sun's arc for every body.
    near(kind("One Degree").Positions.Lon[SlotVenus], AngleMod(360, natal_.Lon[SlotVenus] + years), 1e-9,
         "one degree");
    const double arc = SignedAngleDifference(natal_.Lon[SlotSun], progressed.Lon[SlotSun]);
    for (int s : {SlotMoon, SlotSaturn, SlotMC})
        near(kind("Solar Arc").Positions.Lon[static_cast<std::size_t>(s)],
             AngleMod(360, natal_.Lon[static_cast<std::size_t>(s)] + arc), 1e-6, "solar arc");

    // The profected Ascendant goes round the houses in twelve years.
    TScan& profection = kind("Profection");
    profection.ComputePositions(natal_, place_, natal_.T + 24 * Year, 0);
    near(profection.Positions.Lon[0], natal_.Lon[SlotAsc], 1e-6, "profection after 24 years");
    EXPECT_EQ(profection.Positions.Lon[SlotMoon], EmptyValue);

    // The returns: the Sun (the Moon) back at its natal place, before the moment.
    TScan& solar = kind("Solar Return");
    near(solar.Positions.Lon[SlotSun], natal_.Lon[SlotSun], 1e-4, "solar return");
    EXPECT_LT(solar.Support.T, T);
    EXPECT_GT(solar.Support.T, T - Year);
    TScan& lunar = kind("Lunar Return");
    near(lunar.Positions.Lon[SlotMoon], natal_.Lon[SlotMoon], 1e-3, "lunar return");
    EXPECT_GT(lunar.Support.T, T - 28 * OneDayT);
}

} // namespace
