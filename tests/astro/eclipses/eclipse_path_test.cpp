// The eclipse and occultation search with the chart computation: the coverage, the kind texts and
// captions, the found events of known years, the pre-test and the parallel grid against the plain
// computation, and the time grid.
#include "astro/eclipses/eclipse_path.hpp"
#include "astro/eclipses/eclipse_search.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/text_settings.hpp"
#include "core/time/julian_time.hpp"
#include "support/setting_guard.hpp"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;

ChartComputeOptions Options()
{
    ChartComputeOptions o = ProgramChartComputeOptions();
    return o;
}

// Year, month and day of a moment (universal time).
std::string DayOf(double T)
{
    int y = 0, m = 0, d = 0;
    double h = 0, time = 0;
    CalendarFromJulian(y, m, d, T, h, time);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

std::vector<std::string> Days(const std::vector<TEclipseInfo>& Events)
{
    std::vector<std::string> days;
    for (const TEclipseInfo& e : Events)
        days.push_back(DayOf(e.Moment));
    return days;
}

TEST(EclipsePath, CoverageKindTextsAndCaptions)
{
    const double sd = 0.2667;
    EXPECT_EQ(SolarCoverage(sd, 0), 250);
    EXPECT_EQ(SolarCoverage(sd, sd), 98);
    struct Case
    {
        int Coverage;
        double Sun, Moon;
        const char* Text;
    };
    for (const Case& c :
         {Case{94, 0.26, 0.27, "Partial"}, Case{95, 0.26, 0.27, "Total"}, Case{100, 0.27, 0.26, "Annual"},
          Case{96, 0.2660, 0.2675, "Hybrid"}, Case{96, 0.2675, 0.2660, "Hybrid"}})
        EXPECT_EQ(SolarKindText(c.Coverage, c.Sun, c.Moon), c.Text) << c.Coverage << " " << c.Sun;

    TEclipsePath solar(0, 5, 7, 0, SolarEclipse);
    solar.MaxCoverage = 98;
    solar.KindText = "Total";
    EXPECT_EQ(solar.Caption(), "Solar Eclipse 98%  [Total]");
    TEclipsePath lunar(0, 5, 7, 0, LunarEclipse);
    lunar.MaxCoverage = 74;
    EXPECT_EQ(lunar.Caption(), "Lunar Eclipse 74%  ");
    TEclipsePath occultation(0, 5, 7, SlotMars, SolarEclipse);
    EXPECT_EQ(occultation.Caption(), "Moon covers Mars");
    EXPECT_EQ(solar.LonCells, 72);
    EXPECT_EQ(solar.LatCells, 36);
    EXPECT_EQ(TEclipsePath(0, 1.5, 21, 0, 0).LonCells, 240);
}

TEST(EclipseSearch, SolarEclipsesOfTwoYearsEachOnce)
{
    testsupport::SettingGuard<std::uint8_t> order{DateOrderSetting};
    DateOrderSetting = 0; // day first
    EclipseSearchSettings s;
    s.FromYear = 2017;
    s.SpanYears = 2;
    TChartRecord chart;
    int candidates = 0;
    const auto events = SearchEvents(SearchSolar, 0, s, chart, Options(), [&](double) {
        ++candidates;
        return true;
    });
    const auto days = Days(events);
    EXPECT_EQ(std::count(days.begin(), days.end(), "2017-02-26"), 1) << testing::PrintToString(days);
    ASSERT_EQ(std::count(days.begin(), days.end(), "2017-08-21"), 1);
    const auto total = std::find(days.begin(), days.end(), "2017-08-21") - days.begin();
    EXPECT_NE(events[static_cast<std::size_t>(total)].Text.find("[Total]"), std::string::npos)
        << events[static_cast<std::size_t>(total)].Text;
    EXPECT_NE(events[static_cast<std::size_t>(total)].Text.find("  21 Aug. 2017"), std::string::npos)
        << events[static_cast<std::size_t>(total)].Text;
    for (const TEclipseInfo& e : events) {
        EXPECT_GE(e.Moment, JulianCenturies1900(2017, 1, 1, 0));
        EXPECT_EQ(e.Body, 0);
        EXPECT_EQ(e.Kind, 0);
    }
    EXPECT_GT(candidates, 20); // every new moon of the span was looked at, the repeated ones once
}

TEST(EclipseSearch, ThePreTestAndTheParallelColumnsChangeNoList)
{
    EclipseSearchSettings fast;
    fast.FromYear = 2000;
    fast.SpanYears = 30;
    EclipseSearchSettings plain = fast;
    plain.PreTest = false;
    plain.Parallel = false;
    TChartRecord chart;
    const auto events = SearchEvents(SearchSolar, 0, fast, chart, Options());
    EXPECT_GT(events.size(), 60u);
    EXPECT_EQ(SearchEvents(SearchSolar, 0, plain, chart, Options()), events);
    plain.SpanYears = fast.SpanYears = 3;
    EXPECT_EQ(SearchEvents(SearchLunar, 0, plain, chart, Options()),
              SearchEvents(SearchLunar, 0, fast, chart, Options()));
}

TEST(EclipseSearch, LunarEclipsesAndAnOccultationOfMars)
{
    EclipseSearchSettings s;
    s.FromYear = 2018;
    s.SpanYears = 1;
    TChartRecord chart;
    const auto lunar = Days(SearchEvents(SearchLunar, 0, s, chart, Options()));
    EXPECT_EQ(std::count(lunar.begin(), lunar.end(), "2018-01-31"), 1) << testing::PrintToString(lunar);
    EXPECT_EQ(std::count(lunar.begin(), lunar.end(), "2018-07-27"), 1);

    s.FromYear = 2022;
    const auto mars = SearchEvents(SearchOccultation, SlotMars, s, chart, Options());
    const auto days = Days(mars);
    EXPECT_EQ(std::count(days.begin(), days.end(), "2022-12-08"), 1) << testing::PrintToString(days);
    for (const TEclipseInfo& e : mars)
        EXPECT_EQ(e.Text.substr(0, 16), "Moon covers Mars");
}

TEST(EclipseSearch, EveryKindListsExactlyTheEventsInsideItsSpan)
{
    // The events of the span's years, also those of their last weeks, and none of the next January
    // (NASA eclipse and lunar occultation tables).
    struct Case
    {
        const char* What;
        int Kind, Body, FromYear, Years;
        std::vector<std::string> Listed, NotListed;
    };
    const std::vector<Case> cases = {
        {"solar", SearchSolar, 0, 2019, 1, {"2019-01-06", "2019-07-02", "2019-12-26"}, {}},
        {"lunar", SearchLunar, 0, 2019, 1, {"2019-01-21", "2019-07-16"}, {"2020-01-10"}},
        {"lunar, two years", SearchLunar, 0, 2018, 2, {"2018-01-31", "2019-07-16"}, {"2020-01-10"}},
        {"Mars", SearchOccultation, SlotMars, 2024, 1, {}, {"2025-01-14"}},
    };
    TChartRecord chart;
    for (const Case& c : cases) {
        EclipseSearchSettings s;
        s.FromYear = c.FromYear;
        s.SpanYears = c.Years;
        const auto events = SearchEvents(c.Kind, c.Body, s, chart, Options());
        const auto days = Days(events);
        for (const std::string& d : c.Listed)
            EXPECT_EQ(std::count(days.begin(), days.end(), d), 1)
                << c.What << " " << testing::PrintToString(days);
        for (const std::string& d : c.NotListed)
            EXPECT_EQ(std::count(days.begin(), days.end(), d), 0)
                << c.What << " " << testing::PrintToString(days);
        for (const TEclipseInfo& e : events) {
            EXPECT_GE(e.Moment, JulianCenturies1900(c.FromYear, 1, 1, 0)) << c.What;
            EXPECT_LT(e.Moment, SearchSpanEnd(c.FromYear, c.Years)) << c.What << " " << DayOf(e.Moment);
        }
        if (c.Kind == SearchSolar) {
            EXPECT_EQ(days, c.Listed);
            if (!events.empty())
                EXPECT_NE(events.back().Text.find("[Annual]"), std::string::npos) << events.back().Text;
        }
    }
    EXPECT_EQ(SearchSpanEnd(2019, 1), JulianCenturies1900(2020, 1, 1, 0));
    EXPECT_EQ(SearchSpanEnd(2990, 50), JulianCenturies1900(3000, 1, 1, 0));
}

TEST(EclipseSearch, AnEmptyTargetEndsItsScanAndTheSearchGoesOn)
{
    TChartRecord chart;
    // Chiron has no place in the year 500.
    EXPECT_EQ(FindSyzygy(chart, JulianCenturies1900(500, 1, 1, 0), SlotChiron, false, Options()), EmptyValue);
    EXPECT_EQ(FindSyzygy(chart, EmptyValue, SlotMars, false, Options()), EmptyValue);
    std::atomic<bool> stop{true};
    EXPECT_EQ(FindSyzygy(chart, JulianCenturies1900(2020, 1, 1, 0), SlotMars, false, Options(), &stop),
              EmptyValue);
    EclipseSearchSettings s;
    s.FromYear = 500;
    s.SpanYears = 1;
    int candidates = 0;
    EXPECT_TRUE(SearchEvents(SearchOccultation, SlotChiron, s, chart, Options(), [&](double) {
                    ++candidates;
                    return true;
                }).empty());
    EXPECT_EQ(candidates, 0);
}

TEST(EclipseSearch, NothingBeforeTheStartNorAfter3000AndTheEventsMergedByMoment)
{
    EclipseSearchSettings s;
    s.FromYear = 2999;
    s.SpanYears = 5;
    TChartRecord chart;
    const double end = JulianCenturies1900(3000, 1, 1, 0);
    std::vector<double> seen;
    const auto events = SearchEvents(SearchSolar, 0, s, chart, Options(), [&](double c) {
        seen.push_back(c);
        return true;
    });
    ASSERT_FALSE(seen.empty());
    EXPECT_LT(seen.back(), end + 30 * OneDayT); // the stepping ends at 1 January 3000
    for (const TEclipseInfo& e : events) {
        EXPECT_GE(e.Moment, JulianCenturies1900(2999, 1, 1, 0));
        EXPECT_LE(e.Moment, end);
    }

    std::vector<TEclipseInfo> all{
        {3, 0, 0, "a"}, {1, 0, 1, "b"}, {3, 2, 0, "c"}, {2, 0, 0, "d"}, {1, 5, 0, "e"}};
    SortEventsByMoment(all);
    std::string order;
    for (const TEclipseInfo& e : all)
        order += e.Text;
    EXPECT_EQ(order, "bedac");
}

TEST(EclipsePath, ThePreTestAndTheParallelGridKeepEveryCell)
{
    // The total eclipse of 2017-08-21 and a new moon without an eclipse.
    for (const double moment :
         {JulianCenturies1900(2017, 8, 21, 18.4), JulianCenturies1900(2017, 5, 25, 19.7)}) {
        TEclipsePath fast(moment, 3, 7, 0, SolarEclipse);
        fast.Compute();
        TEclipsePath plain(moment, 3, 7, 0, SolarEclipse);
        plain.PreTest = false;
        plain.Parallel = false;
        plain.Compute();
        EXPECT_EQ(fast.MaxGrid, plain.MaxGrid);
        EXPECT_EQ(fast.CentralGrid, plain.CentralGrid);
        EXPECT_EQ(fast.TimeGrid, plain.TimeGrid);
        EXPECT_EQ(fast.MaxCoverage, plain.MaxCoverage);
        EXPECT_EQ(fast.KindText, plain.KindText);
        EXPECT_EQ(fast.Caption(), plain.Caption());
    }
}

TEST(EclipsePath, TheTimeGridHoldsTheMomentOfGreatestPhase)
{
    TEclipsePath path(JulianCenturies1900(2018, 7, 27, 20.4), 5, 7, 0, LunarEclipse);
    path.Compute();
    ASSERT_GT(path.MaxCoverage, 50);
    int checked = 0;
    for (int k = 0; k < path.LonCells; ++k)
        for (int m = 0; m < path.LatCells; ++m) {
            if (path.MaxAt(k, m) == 0) continue;
            // The stored moment is one of the window's and the central grid never exceeds the maximum.
            EXPECT_NE(path.TimeGridAt(k, m), EmptyValue);
            EXPECT_LE(path.CentralAt(k, m), path.MaxAt(k, m));
            ++checked;
        }
    EXPECT_GT(checked, 0);
    // At the first and last longitude cells the stored moment, without interpolation.
    for (int m = 0; m < path.LatCells; ++m) {
        EXPECT_EQ(path.TimeAt(path.CellLatitude(m), -180), path.TimeGridAt(0, m));
        EXPECT_EQ(path.TimeAt(path.CellLatitude(m), 180), path.TimeGridAt(path.LonCells - 1, m));
    }
    EXPECT_EQ(path.TimeAt(95, 0), EmptyValue);
}

} // namespace
