#include "astro/chart/body_positions.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "core/binary/real48.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/settings/price_settings.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/trade_time.hpp"
#include "eventcalc/bartable/bar_table.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using gridtest::Grid;

constexpr double Hour = qv::OneDayJC / 24.0;

qv::ChartComputeOptions OptionsOf(evaltest::Ephemeris Path)
{
    qv::ChartComputeOptions o = qv::ProgramChartComputeOptions();
    const bool swiss = Path == evaltest::Ephemeris::SwissEphemeris;
    o.Chart.Use_Swiss_Ephem_Status = swiss ? 2 : 0;
    o.Chart.Swiss_Ephem_Loaded = swiss;
    return o;
}

// The Sun to Pluto and the North Node; optionally the eclipses.
qv::ChartFlagWords Bodies(bool Eclipses = false)
{
    qv::ChartFlagWords f{};
    for (int s = 0; s <= 9; ++s)
        f[static_cast<std::size_t>(s)] = 1;
    f[qv::SlotNorthNode] = 1;
    if (Eclipses) f[qv::SlotEclipse] = f[qv::SlotEclipseNext] = 1;
    return f;
}

// A grid of N bars Step apart from T1 at New York (the time set's place), zone 0.
void MakeGrid(Grid& g, double T1, double Step, int N, bool Eclipses = false)
{
    g->TMin = T1;
    g->TMax = T1 + (N - 1) * Step;
    g->TimeSet.BarPeriod = Step;
    g->Allocate(N, 0);
    g->BodyFlags = Bodies(Eclipses);
}

// The chart the table's bar should hold, computed on its own.
qv::TChartRecord ChartOfBar(const qv::TFindDynamic& s, int i, const qv::ChartComputeOptions& o)
{
    qv::TChartRecord c;
    c.T = s.TOfIndex(i);
    c.Latitude = s.TimeSet.Latitude;
    c.Longitude = s.TimeSet.Longitude;
    c.Zone = 0;
    c.BodyOn = s.BodyFlags;
    EXPECT_TRUE(qv::ChartCompute(c, 1, o).Ok);
    return c;
}

void ExpectSameRecord(const qv::TBarPositions& a, const qv::TBarPositions& b, int bar)
{
    EXPECT_EQ(a.T, b.T) << bar;
    EXPECT_EQ(a.Obliquity, b.Obliquity) << bar;
    EXPECT_EQ(a.Lon, b.Lon) << bar;
    EXPECT_EQ(a.Lon2, b.Lon2) << bar;
    EXPECT_EQ(a.Lat, b.Lat) << bar;
    EXPECT_EQ(a.Extra1, b.Extra1) << bar;
    EXPECT_EQ(a.Extra2, b.Extra2) << bar;
    EXPECT_EQ(a.Extra3, b.Extra3) << bar;
    EXPECT_EQ(a.Extra4, b.Extra4) << bar;
    EXPECT_EQ(a.HourRuler, b.HourRuler) << bar;
    EXPECT_EQ(a.HourBegin, b.HourBegin) << bar;
    EXPECT_EQ(a.LunarDay, b.LunarDay) << bar;
    EXPECT_EQ(a.LunarDayBegin, b.LunarDayBegin) << bar;
    EXPECT_EQ(a.NonTrading, b.NonTrading) << bar;
}

// Saturday or Sunday at universal moment T (Julian day 2415020.0 at T = 0).
bool IsWeekend(double T)
{
    const long long day = static_cast<long long>(std::floor(2415020.0 + T * 36525.0 + 1.5)) % 7; // 0 Sunday
    return day == 0 || day == 6;
}

double Lon(const qv::TBarPositions& r, int slot)
{
    return qv::Real48ToDouble(r.Lon[static_cast<std::size_t>(slot)]);
}

class BarTableTest : public ::testing::TestWithParam<evaltest::Ephemeris>
{
protected:
    qv::BarTableSettings Settings() const
    {
        qv::BarTableSettings s;
        s.Options = OptionsOf(GetParam());
        return s;
    }
    qv::TChartRecord work;
};

// Astronomical Algorithms, Ex. 47.a: the Moon at 133.167265 deg on 1992-04-12 0h TD (the Swiss
// Ephemeris gives 133.1764 at 0h UT); Ex. 22.a: the true obliquity 23 deg 26' 36.850" on 1987-04-10.
TEST_P(BarTableTest, HoldsTheMoonAndTheObliquityOfPublishedExamples)
{
    Grid april(30);
    MakeGrid(april, qv::JulianCenturies1900(1992, 4, 1, 0), qv::OneDayJC, 30);
    ASSERT_TRUE(qv::ComputeBarTable(*april, false, false, work, Settings()));
    const qv::TBarAstroRecord& r = april->Bar(12);
    EXPECT_NEAR(r.T, qv::JulianCenturies1900(1992, 4, 12, 0), 1e-12);
    EXPECT_NEAR(Lon(r, qv::SlotMoon), 133.167, 0.02);
    EXPECT_NEAR(r.Obliquity, 23.44, 0.01);

    Grid y1987(5);
    MakeGrid(y1987, qv::JulianCenturies1900(1987, 4, 8, 0), qv::OneDayJC, 5);
    ASSERT_TRUE(qv::ComputeBarTable(*y1987, false, false, work, Settings()));
    // The record's obliquity takes the nutation's main term only, 0.44" from the full value.
    EXPECT_NEAR(y1987->Bar(3).Obliquity, 23 + 26 / 60.0 + 36.850 / 3600, 0.5 / 3600);
}

TEST_P(BarTableTest, EveryRecordIsTheChartAtItsMomentAndTheWorkChartKeepsTheLast)
{
    Grid g(30);
    MakeGrid(g, qv::JulianCenturies1900(1992, 4, 1, 0), qv::OneDayJC, 30);
    work.BodyOn.fill(1); // the table sets the flags from the series
    ASSERT_TRUE(qv::ComputeBarTable(*g, false, false, work, Settings()));
    EXPECT_TRUE(g->TableComputed);
    const qv::ChartComputeOptions o = OptionsOf(GetParam());
    for (int i : {-100, -1, 0, 1, 4, 5, 6, 12, 30, 31, 132}) {
        const qv::TChartRecord c = ChartOfBar(*g, i, o);
        qv::TBarPositions expected = evaltest::BarFromChart(c, {false, false, false});
        const qv::TBarAstroRecord& r = g->Bar(i);
        expected.NonTrading = IsWeekend(r.T); // 1992-04-04, a Saturday, is bar 4
        if (i == 4) {
            EXPECT_TRUE(r.NonTrading);
        }
        ExpectSameRecord(r, expected, i);
        // The singles mean what the evaluators read them as.
        EXPECT_EQ(r.Extra1[qv::SlotMoon], static_cast<float>(c.Dist[qv::SlotMoon])) << i;
        EXPECT_EQ(r.Extra2[qv::SlotMars], static_cast<float>(c.Radius[qv::SlotMars])) << i;
        EXPECT_EQ(r.Extra3[qv::SlotMars], static_cast<float>(c.HelioLat[qv::SlotMars])) << i;
        EXPECT_EQ(r.Lon2[qv::SlotMars], static_cast<float>(c.HelioLon[qv::SlotMars])) << i;
        EXPECT_EQ(r.HourRuler, qv::BarValueNotComputed);
        EXPECT_EQ(r.LunarDay, qv::BarValueNotComputed);
        // Bodies switched off stay empty.
        EXPECT_EQ(Lon(r, qv::SlotChiron), qv::EmptyValue) << i;
    }
    EXPECT_EQ(work.T, g->TOfIndex(30 + qv::BarsAfterGrid));
    EXPECT_EQ(work.Latitude, g->TimeSet.Latitude);
    EXPECT_EQ(work.BodyOn, Bodies());
}

// Eclipses are searched only where the Moon is within E of the Sun, and the results carried over the
// other bars are those a search at every bar finds.
TEST_P(BarTableTest, SkippedEclipseSearchesGiveTheResultsOfSearchingEveryBar)
{
    const qv::ChartComputeOptions o = OptionsOf(GetParam());
    struct Case
    {
        int year, month, day; // the eclipse's day
        double hourUT;
    };
    for (const Case c : {Case{2017, 8, 21, 18 + 26 / 60.0}, Case{2024, 4, 8, 18 + 17 / 60.0}}) {
        const int N = 20;
        Grid g(N);
        MakeGrid(g, qv::JulianCenturies1900(c.year, c.month, c.day, 0) - 10 * qv::OneDayJC, qv::OneDayJC, N,
                 true);
        qv::BarTableStatistics stats;
        qv::BarTableSettings settings = Settings();
        ASSERT_TRUE(qv::ComputeBarTable(*g, false, false, work, settings, nullptr, &stats));
        EXPECT_GT(stats.EclipseSkips, stats.EclipseSearches) << c.year;
        EXPECT_EQ(stats.EclipseSkips + stats.EclipseSearches, stats.Bars);
        // Bars around the eclipse and a sample of the others (every search is a full chart).
        for (int i = -100; i <= N + qv::BarsAfterGrid; i += (i >= 5 && i < 16) ? 1 : 7) {
            const qv::TChartRecord full = ChartOfBar(*g, i, o);
            EXPECT_NEAR(Lon(g->Bar(i), qv::SlotEclipse), Lon(evaltest::BarFromChart(full), qv::SlotEclipse),
                        1e-9)
                << i;
            EXPECT_NEAR(Lon(g->Bar(i), qv::SlotEclipseNext),
                        Lon(evaltest::BarFromChart(full), qv::SlotEclipseNext), 1e-9)
                << i;
            if (i == 11 || i == 12) {
                const double eclipse = qv::JulianCenturies1900(c.year, c.month, c.day, c.hourUT);
                // Bar 11 (0h of the day) lies before the eclipse, bar 12 after it.
                const double t = i == 11 ? full.EclipseNextT : full.EclipsePrevT;
                EXPECT_NEAR(t, eclipse, 10 * Hour / 60) << c.year;
                const double sun = qv::LuminaryLongitudeAt(false, eclipse, o.Chart);
                EXPECT_NEAR(Lon(g->Bar(i), i == 11 ? qv::SlotEclipseNext : qv::SlotEclipse), sun, 0.05)
                    << c.year;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, BarTableTest,
                         ::testing::Values(evaltest::Ephemeris::OwnTheories,
                                           evaltest::Ephemeris::SwissEphemeris));

TEST(BarTableThresholds, SeventeenDegreesTimesTheBarLength)
{
    Grid daily(36526); // 100 years of daily bars
    daily->TMin = qv::JulianCenturies1900(1950, 1, 1, 0);
    daily->TMax = daily->TMin + 36526 * qv::OneDayJC;
    EXPECT_NEAR(qv::EclipseSkipThreshold(qv::BarLengthDays(*daily)), 17.0, 1e-9);
    EXPECT_NEAR(qv::EclipseSkipThreshold(1.0 / 24.0), 0.70833, 1e-5);
    Grid none(0);
    EXPECT_EQ(qv::BarLengthDays(*none), 0.0);
}

// An hourly grid around the end of a lunar month: the carried lunar days and the planetary hours are
// those searched at every bar.
TEST(BarTableLunarDays, CarriedDaysAreTheDaysSearchedAtEveryBar)
{
    Grid g(24);
    // New moon 1992-05-02 17:44 UT: the table's 226 hours run from lunar day 27 into day 3.
    MakeGrid(g, qv::JulianCenturies1900(1992, 5, 2, 0), Hour, 24);
    qv::TChartRecord work;
    qv::BarTableSettings settings;
    settings.Options = OptionsOf(evaltest::Ephemeris::OwnTheories);
    qv::BarTableStatistics stats;
    ASSERT_TRUE(qv::ComputeBarTable(*g, true, true, work, settings, nullptr, &stats));
    EXPECT_LT(stats.LunarDaySearches, stats.Bars);
    int lateDays = 0;
    for (int i = -100; i <= 24 + qv::BarsAfterGrid; ++i) {
        const qv::TChartRecord c = ChartOfBar(*g, i, settings.Options);
        qv::TBarPositions expected = evaltest::BarFromChart(c, {true, true, false});
        expected.NonTrading = g->Bar(i).NonTrading;
        ExpectSameRecord(g->Bar(i), expected, i);
        const int day = g->Bar(i).LunarDay;
        lateDays += day == 1 || day >= 26 ? 1 : 0;
    }
    EXPECT_GT(lateDays, 24);
}

// New York's zone history of 2002-2003 as its file holds it (offsets west positive, the local hour
// at which each begins): summer time from 6 Apr 2003 3:00 EDT (7:00 UT) to 26 Oct 2003 1:00 EST.
void NewYorkZone(qv::TTime_Set& s)
{
    s.OwnTimeZone.LoadFromLines({"Place=New York", "5.0,10,27,2002,1", "4.0,4,6,2003,3", "5.0,10,26,2003,1"});
    s.DefaultOffset = -5;
}

double UT(int Year, int Month, int Day, double Hours)
{
    return qv::JulianCenturies1900(Year, Month, Day, Hours);
}

// A daily grid of 2003 from the first bar at 9:30 EST: every bar's sky is computed at 9:30 on New
// York's clock, 14:30 UT in winter and 13:30 UT in summer, and the moments map back to their bars.
TEST(BarTableExchangeClock, DailyBarsKeepTheirLocalHourThroughSummerTime)
{
    Grid g(364);
    NewYorkZone(g->TimeSet);
    MakeGrid(g, UT(2003, 1, 2, 14.5), qv::OneDayJC, 364); // to 31 Dec 2003 14:30 UT
    qv::TChartRecord work;
    qv::BarTableSettings settings;
    settings.Options = OptionsOf(evaltest::Ephemeris::OwnTheories);
    ASSERT_TRUE(qv::ComputeBarTable(*g, false, false, work, settings));
    const double second = qv::OneDayJC / 86400;
    const struct
    {
        int Bar, Month, Day;
        double HourUT;
    } cases[] = {
        {14, 1, 15, 14.5},   // winter
        {94, 4, 5, 14.5},    // the Saturday before summer time
        {95, 4, 6, 13.5},    // its first day
        {253, 9, 11, 13.5},  // summer
        {298, 10, 26, 14.5}, // winter again
        {364, 12, 31, 14.5}, // the last bar
    };
    for (const auto& c : cases) {
        const double t = UT(2003, c.Month, c.Day, c.HourUT);
        EXPECT_NEAR(g->TOfIndex(c.Bar), t, second) << c.Month << "/" << c.Day;
        EXPECT_EQ(g->ScaleIndexOfT(t), c.Bar) << c.Month << "/" << c.Day;
        if (c.Bar < 364) EXPECT_EQ(g->IndexOfT(t + second), c.Bar) << c.Month << "/" << c.Day;
        qv::TChartRecord sky;
        sky.T = t;
        sky.BodyOn = g->BodyFlags;
        ASSERT_TRUE(qv::ChartCompute(sky, 1, settings.Options).Ok);
        // The Moon moves half a degree an hour.
        EXPECT_NEAR(Lon(g->Bar(c.Bar), qv::SlotMoon), sky.Lon[qv::SlotMoon], 1e-6) << c.Month << "/" << c.Day;
    }
    for (int i = -100; i <= 364 + qv::BarsAfterGrid; ++i)
        ASSERT_EQ(g->ScaleIndexOfT(g->TOfIndex(i)), i >= 1 && i <= 364 ? i : -1) << i;
    EXPECT_EQ(g->TOfIndex(1), g->TMin);
    EXPECT_EQ(g->TOfIndex(364), g->TMax);

    // With the fixed offset of time-zone mode 1 the grid is evenly spaced in universal time.
    {
        testsupport::SettingGuard<std::uint8_t> mode(qv::TimeZoneMode);
        qv::TimeZoneMode = 1;
        EXPECT_NEAR(g->TOfIndex(253), UT(2003, 9, 11, 14.5), second);
    }

    // A grid that begins in summer keeps 9:30 EDT into the winter; without a zone history it is evenly
    // spaced in universal time.
    Grid summer(100);
    NewYorkZone(summer->TimeSet);
    MakeGrid(summer, UT(2003, 9, 1, 13.5), qv::OneDayJC, 100);
    summer->TMax += Hour; // 9 Dec 2003 14:30 UT
    EXPECT_NEAR(summer->TOfIndex(50), UT(2003, 10, 20, 13.5), second);
    EXPECT_NEAR(summer->TOfIndex(60), UT(2003, 10, 30, 14.5), second);
    summer->TimeSet.OwnTimeZone.Clear();
    EXPECT_NEAR(summer->TOfIndex(50), UT(2003, 10, 20, 13.5 + 49 / 99.0), second);
}

// An hourly grid over the night summer time begins, with a night session from 17:30 to 5:30 New York
// time every day: the grid holds every hour of universal time, and each bar is judged at its hour on
// the exchange's clock (after the change 5:00 EDT is 9:00 UT, and 6:00 EDT = 10:00 UT is closed).
TEST(BarTableExchangeClock, AnHourlyNightSessionOverTheChangeIsJudgedOnTheExchangesClock)
{
    Grid g(15);
    NewYorkZone(g->TimeSet);
    qv::TTradeTime& session = g->TimeSet.TradeTime;
    session.Kind = 1;
    session.NoWeekends = 0;
    session.OpenHour = 17.5;
    session.CloseHour = 5.5;
    MakeGrid(g, UT(2003, 4, 5, 23), Hour, 15); // 18:00 EST on Saturday to 9:00 EDT on Sunday (13:00 UT)
    qv::TChartRecord work;
    qv::BarTableSettings settings;
    settings.Options = OptionsOf(evaltest::Ephemeris::OwnTheories);
    ASSERT_TRUE(qv::ComputeBarTable(*g, false, false, work, settings));
    for (int i = 1; i <= 15; ++i) {
        const double t = UT(2003, 4, 5, 23 + (i - 1));
        EXPECT_NEAR(g->TOfIndex(i), t, 1e-12) << i;
        EXPECT_EQ(g->Bar(i).T, g->TOfIndex(i)) << i;
        const int localHour = (23 + (i - 1) - (t < UT(2003, 4, 6, 7) ? 5 : 4)) % 24;
        EXPECT_EQ(g->Bar(i).NonTrading != 0, localHour > 5 && localHour < 18)
            << "bar " << i << " at " << localHour;
    }
    EXPECT_FALSE(g->Bar(11).NonTrading); // 9:00 UT: 5:00 EDT
    EXPECT_TRUE(g->Bar(12).NonTrading);  // 10:00 UT: 6:00 EDT
}

// The own theories' fast ephemeris of 1991 to 1993, built in a scratch folder and loaded.
class BarTableFastEphemeris : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qv::BuildFastEphemeris(base, 1991, 1993, 12, o, qv::WorkMonitor{}));
        ASSERT_TRUE(ephem.LoadFiles(base, o.Chart.Use_V_Light ? 1 : 0));
    }
    testsupport::OwnProgramFolder home;
    testsupport::ScratchFolder folder;
    const std::filesystem::path base = folder.path() / qv::FastEphemerisBaseFileName;
    const qv::ChartComputeOptions o = OptionsOf(evaltest::Ephemeris::OwnTheories);
    qv::TCompactEphem ephem;
};

// The files given are used when they are of the options' aberration variant (the program's own are
// neither read nor built then). With the eclipses wanted the fast bars hold the eclipses of the whole
// charts' searches, to the bit, over a grid that has a solar eclipse (1992-06-30) and bars that skip
// their search.
TEST_F(BarTableFastEphemeris, ServesTheBarsWithTheWholeChartsEclipses)
{

    qv::BarTableSettings settings;
    settings.Options = o;
    settings.UseFastEphemeris = true;
    settings.FastEphemeris = &ephem;
    qv::TChartRecord work;
    for (const bool eclipses : {false, true}) {
        Grid g(30);
        MakeGrid(g, qv::JulianCenturies1900(1992, 4, 1, 0), qv::OneDayJC, 30, eclipses);
        qv::BarTableStatistics stats;
        ASSERT_TRUE(qv::ComputeBarTable(*g, false, false, work, settings, nullptr, &stats));
        EXPECT_EQ(stats.FastBars, stats.Bars);
        if (eclipses) {
            qv::BarTableSettings full = settings;
            full.UseFastEphemeris = false;
            Grid f(30);
            MakeGrid(f, qv::JulianCenturies1900(1992, 4, 1, 0), qv::OneDayJC, 30, true);
            qv::BarTableStatistics fullStats;
            qv::TChartRecord fullWork;
            ASSERT_TRUE(qv::ComputeBarTable(*f, false, false, fullWork, full, nullptr, &fullStats));
            EXPECT_EQ(stats.EclipseSearches, fullStats.EclipseSearches);
            EXPECT_GT(stats.EclipseSkips, 0);
            int found = 0;
            for (int i = -qv::BarsBeforeGrid; i <= 30 + qv::BarsAfterGrid; ++i)
                for (int slot : {qv::SlotEclipse, qv::SlotEclipseNext}) {
                    const auto k = static_cast<std::size_t>(slot);
                    EXPECT_EQ(g->Bar(i).Lon[k], f->Bar(i).Lon[k]) << i << " " << slot;
                    found += qv::IsEmptyValue(Lon(g->Bar(i), slot)) ? 0 : 1;
                }
            EXPECT_GT(found, 0);
            EXPECT_EQ(work.EclipseNextT, fullWork.EclipseNextT);
        }
        const qv::TChartRecord c = ChartOfBar(*g, 12, o);
        EXPECT_NEAR(Lon(g->Bar(12), qv::SlotMoon), c.Lon[qv::SlotMoon], 0.01);
        // The bodies the chart leaves empty are empty in the fast bars too.
        for (int s = 0; s < qv::FastEphemBodyCount; ++s)
            EXPECT_EQ(qv::IsEmptyValue(Lon(g->Bar(12), s)),
                      qv::IsEmptyValue(c.Lon[static_cast<std::size_t>(s)]))
                << s;
        EXPECT_EQ(work.Year, 1992); // the work chart's date follows the bars on either path
        EXPECT_EQ(work.Month, 8);
    }
    EXPECT_FALSE(std::filesystem::exists(home.Folder() / "fast_eph_14.ep2"));
    // Without the option the files are not asked.
    settings.UseFastEphemeris = false;
    Grid g(30);
    MakeGrid(g, qv::JulianCenturies1900(1992, 4, 1, 0), qv::OneDayJC, 30);
    qv::BarTableStatistics stats;
    ASSERT_TRUE(qv::ComputeBarTable(*g, false, false, work, settings, nullptr, &stats));
    EXPECT_EQ(stats.FastBars, 0);
}

// Five-minute bars over two days, the houses and mundane positions too: the fast charts' searches start
// from the roots of the bars before in their run, and the table is the same to the byte in any number
// of parts; every bar is the fast chart of its moment computed on its own, to the searches' tolerance
// (the mundane positions are single reals: one unit in the last place at most), with the trade days
// of its own date.
TEST_F(BarTableFastEphemeris, IntradayBarsAreTheSameInAnyPartsAndTheirChartsOnTheirOwn)
{
    constexpr int N = 600;
    auto compute = [&](int Parts) {
        auto g = std::make_unique<Grid>(N);
        MakeGrid(*g, qv::JulianCenturies1900(1992, 6, 20, 3.3), Hour / 12, N);
        qv::BarTableSettings settings;
        settings.Options = o;
        settings.UseFastEphemeris = true;
        settings.FastEphemeris = &ephem;
        settings.Parts = Parts;
        qv::TChartRecord work;
        qv::BarTableStatistics stats;
        EXPECT_TRUE(qv::ComputeBarTable(**g, false, false, work, settings, nullptr, &stats));
        EXPECT_EQ(stats.FastBars, stats.Bars);
        return g;
    };
    const auto one = compute(1);
    for (const int parts : {2, 7}) {
        SCOPED_TRACE(testing::Message() << parts << " parts");
        const auto other = compute(parts);
        for (int i = -qv::BarsBeforeGrid; i <= N + qv::BarsAfterGrid; ++i)
            ExpectSameRecord((*other)->Bar(i), (*one)->Bar(i), i);
    }
    const qv::TFindDynamic& s = **one;
    const double lat = qv::DmsToDecimal(s.TimeSet.Latitude), lon = qv::DmsToDecimal(s.TimeSet.Longitude);
    const qv::FastChartBodies bodies = qv::FastChartBodiesOf(s.BodyFlags, o);
    int mundane = 0, weekdays = 0;
    for (int i = 0; i < N; ++i) {
        qv::TCompactChart alone;
        ASSERT_TRUE(
            ephem.FastChartAt(true, o.Chart.Paralaks_Detect, lon, lat, s.TOfIndex(i), alone, o, bodies));
        const qv::TBarPositions& r = s.Bar(i);
        for (int slot = 0; slot < 40; ++slot)
            EXPECT_NEAR(Lon(r, slot), qv::Real48ToDouble(alone.Lon[static_cast<std::size_t>(slot)]), 1e-8)
                << i << " " << slot;
        for (std::size_t b = 0; b < 15; ++b) {
            const float a = alone.Extra4[b];
            EXPECT_TRUE(r.Extra4[b] == a || r.Extra4[b] == std::nextafter(a, 0.0f) ||
                        r.Extra4[b] == std::nextafter(a, 1e30f))
                << i << " " << b;
            mundane += a != static_cast<float>(qv::EmptyValue) ? 1 : 0;
        }
        EXPECT_EQ(r.Lat, alone.Lat);
        EXPECT_EQ(r.Extra1, alone.Extra1);
        // The local date the run keeps over the bars of a day: from Saturday to Monday morning.
        EXPECT_EQ(r.NonTrading, IsWeekend(s.TOfIndex(i))) << i;
        weekdays += r.NonTrading ? 0 : 1;
    }
    EXPECT_GT(weekdays, 50);
    EXPECT_GT(mundane, 9 * N); // the bodies' mundane positions are there
}

TEST(BarTableBreak, ABrokenTableStaysNotComputed)
{
    Grid g(300);
    MakeGrid(g, qv::JulianCenturies1900(1992, 4, 1, 0), qv::OneDayJC, 300);
    qv::TChartRecord work;
    qv::BarTableSettings settings;
    settings.Options = OptionsOf(evaltest::Ephemeris::OwnTheories);
    int polls = 0;
    std::vector<double> progress;
    qv::WorkMonitor monitor;
    monitor.onProgress = [&](double f) { progress.push_back(f); };
    monitor.shouldBreak = [&] { return ++polls == 3; };
    g->TableComputed = true;
    EXPECT_FALSE(qv::ComputeBarTable(*g, false, false, work, settings, &monitor));
    EXPECT_FALSE(g->TableComputed);
    ASSERT_EQ(progress.size(), 3u); // every 70 bars: bars -80, -10 and 60
    EXPECT_NEAR(progress[0], 20.0 / 502.0, 1e-12);
    EXPECT_EQ(qv::Real48ToDouble(g->Bar(200).Lon[0]), qv::EmptyValue); // not reached
    monitor.shouldBreak = nullptr;
    EXPECT_TRUE(qv::ComputeBarTable(*g, false, false, work, settings, &monitor));
    EXPECT_TRUE(g->TableComputed);
}

} // namespace

namespace {

// Half-hour bars over the eclipse of 2024-04-08 with the eclipses: 1642 records, more than the ring of
// runs of one or two parts holds (so that the parts compute runs into slots the pass in order has just
// emptied, and a break comes while they are ahead of it) and less than that of seven; a shorter table
// with the planetary hours and the lunar days as well (their rising and setting searches take most of
// its time).
class BarTableParts : public ::testing::Test
{
protected:
    struct Run
    {
        int N = 0;
        std::unique_ptr<Grid> Table;
        qv::TChartRecord Work;
        qv::BarTableStatistics Stats;
        std::vector<double> Progress;
        bool Computed = false;
    };
    static Run Compute(int Parts, bool RiseSet, int BreakAtPoll = 0)
    {
        Run r;
        r.N = RiseSet ? 120 : 1440;
        r.Table = std::make_unique<Grid>(r.N);
        MakeGrid(*r.Table, qv::JulianCenturies1900(2024, 4, RiseSet ? 6 : 1, RiseSet ? 12 : 0), Hour / 2, r.N,
                 true);
        qv::BarTableSettings settings;
        settings.Options = OptionsOf(evaltest::Ephemeris::OwnTheories);
        settings.Parts = Parts;
        int polls = 0;
        qv::WorkMonitor monitor;
        monitor.onProgress = [&](double f) { r.Progress.push_back(f); };
        monitor.shouldBreak = [&] { return ++polls == BreakAtPoll; };
        r.Computed = qv::ComputeBarTable(**r.Table, RiseSet, RiseSet, r.Work, settings, &monitor, &r.Stats);
        return r;
    }
    static void ExpectSameRuns(const Run& a, const Run& b, int Parts)
    {
        SCOPED_TRACE(testing::Message() << Parts << " parts");
        EXPECT_EQ(a.Computed, b.Computed);
        EXPECT_EQ(a.Progress, b.Progress);
        EXPECT_EQ(a.Stats.Bars, b.Stats.Bars);
        EXPECT_EQ(a.Stats.EclipseSearches, b.Stats.EclipseSearches);
        EXPECT_EQ(a.Stats.EclipseSkips, b.Stats.EclipseSkips);
        EXPECT_EQ(a.Stats.LunarDaySearches, b.Stats.LunarDaySearches);
        for (int i = -qv::BarsBeforeGrid; i <= a.N + qv::BarsAfterGrid; ++i)
            ExpectSameRecord((*b.Table)->Bar(i), (*a.Table)->Bar(i), i);
        auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
        EXPECT_TRUE(same(a.Work.Lon, b.Work.Lon));
        EXPECT_TRUE(same(a.Work.EclipsePrevT, b.Work.EclipsePrevT));
        EXPECT_TRUE(same(a.Work.EclipseNextT, b.Work.EclipseNextT));
        EXPECT_EQ(a.Work.T, b.Work.T);
        EXPECT_EQ(a.Work.BodyOn, b.Work.BodyOn);
    }
};

TEST_F(BarTableParts, TwoAndSevenPartsGiveTheOnePartTable)
{
    const double eclipse = qv::JulianCenturies1900(2024, 4, 8, 18 + 17 / 60.0);
    const double sun =
        qv::LuminaryLongitudeAt(false, eclipse, OptionsOf(evaltest::Ephemeris::OwnTheories).Chart);
    for (const bool riseSet : {false, true}) {
        SCOPED_TRACE(riseSet ? "hours and lunar days" : "eclipses only");
        const Run one = Compute(1, riseSet);
        ASSERT_TRUE(one.Computed);
        // The fixture holds what the pass in order carries: skipped and searched eclipses, the
        // eclipse itself in the slots, carried and searched lunar days, the planetary hours.
        EXPECT_GT(one.Stats.EclipseSkips, 0);
        EXPECT_GT(one.Stats.EclipseSearches, 1);
        const qv::TBarAstroRecord& after = (*one.Table)->Bar(one.N);
        EXPECT_NEAR(Lon(after, qv::SlotEclipse), sun, 0.05);
        if (riseSet) {
            EXPECT_GT(one.Stats.LunarDaySearches, 0);
            EXPECT_LT(one.Stats.LunarDaySearches, one.Stats.Bars);
            EXPECT_NE(after.HourRuler, qv::BarValueNotComputed);
            EXPECT_NE(after.LunarDay, qv::BarValueNotComputed);
        }
        for (const int parts : {2, 7})
            ExpectSameRuns(one, Compute(parts, riseSet), parts);
    }
}

// A break leaves the bars up to the one it came at, the progress heard and the statistics as one part
// leaves them, and the later bars as they were.
TEST_F(BarTableParts, ABreakLeavesTheOnePartState)
{
    const Run one = Compute(1, false, 12); // at bar 690 (polls at -80, -10, 60, ...)
    ASSERT_FALSE(one.Computed);
    EXPECT_FALSE((*one.Table)->TableComputed);
    EXPECT_EQ(one.Stats.Bars, 791);
    EXPECT_NE(Lon((*one.Table)->Bar(690), qv::SlotSun), qv::EmptyValue);
    EXPECT_EQ(Lon((*one.Table)->Bar(691), qv::SlotSun), qv::EmptyValue);
    EXPECT_EQ(one.Work.T, (*one.Table)->TOfIndex(690));
    for (const int parts : {2, 7})
        ExpectSameRuns(one, Compute(parts, false, 12), parts);
    // With the hours and lunar days, whose searches the parts made for bars the break leaves as
    // they were: at bar 60.
    const Run riseSet = Compute(1, true, 3);
    ASSERT_FALSE(riseSet.Computed);
    EXPECT_NE((*riseSet.Table)->Bar(60).LunarDay, qv::BarValueNotComputed);
    EXPECT_EQ(Lon((*riseSet.Table)->Bar(61), qv::SlotSun), qv::EmptyValue);
    for (const int parts : {2, 7})
        ExpectSameRuns(riseSet, Compute(parts, true, 3), parts);
}

} // namespace
