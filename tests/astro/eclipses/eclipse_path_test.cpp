// The eclipse and occultation search with the chart computation: the coverage, the kind texts and
// captions, the found events of known years, the pre-test and the parallel grid against the plain
// computation, and the time grid.
#include "astro/eclipses/eclipse_path.hpp"
#include "astro/eclipses/eclipse_search.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/settings_records.hpp"
#include "core/time/julian_time.hpp"
#include "support/setting_guard.hpp"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <swephexp.h>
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

double JulianDayOf(double T)
{
    return JulianDay1900 + T * 36525.0;
}
double TOfJulianDay(double Jd)
{
    return (Jd - JulianDay1900) / 36525.0;
}

// An eclipse as the library's searches find it: the moment of its greatest phase, its kind and its
// magnitude (solar: at the place of the greatest phase; lunar: penumbral).
struct LibraryEclipse
{
    double T = 0;
    std::string Kind; // "Total", "Annual", "Hybrid", "Partial"; lunar "Total", "Partial", "Penumbral"
    double Magnitude = 0;
};

// The library's eclipses of the kind with their greatest phase in [From, To).
std::vector<LibraryEclipse> LibraryEclipses(int Kind, double From, double To)
{
    std::vector<LibraryEclipse> found;
    SwissEphemDirect([&] {
        swe_set_ephe_path(const_cast<char*>(QUORVANE_SWE_DEFAULT_PATH));
        char error[AS_MAXCH] = "";
        double jd = JulianDayOf(From);
        for (;;) {
            double tret[10] = {}, attr[20] = {}, geo[10] = {};
            const int flags = Kind == SearchSolar
                                  ? swe_sol_eclipse_when_glob(jd, SEFLG_SWIEPH, 0, tret, 0, error)
                                  : swe_lun_eclipse_when(jd, SEFLG_SWIEPH, 0, tret, 0, error);
            if (flags <= 0 || TOfJulianDay(tret[0]) >= To) break;
            LibraryEclipse e;
            e.T = TOfJulianDay(tret[0]);
            if (Kind == SearchSolar) {
                swe_sol_eclipse_where(tret[0], SEFLG_SWIEPH, geo, attr, error);
                e.Magnitude = attr[0];
                e.Kind = flags & SE_ECL_TOTAL           ? "Total"
                         : flags & SE_ECL_ANNULAR       ? "Annual"
                         : flags & SE_ECL_ANNULAR_TOTAL ? "Hybrid"
                                                        : "Partial";
            } else {
                swe_lun_eclipse_how(tret[0], SEFLG_SWIEPH, nullptr, attr, error);
                e.Magnitude = attr[1];
                e.Kind = flags & SE_ECL_TOTAL ? "Total" : flags & SE_ECL_PARTIAL ? "Partial" : "Penumbral";
            }
            found.push_back(e);
            jd = tret[0] + 20;
        }
    });
    return found;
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
    // The kind at the greatest phase: the discs seen from the place nearest the shadow's axis.
    struct Case
    {
        double Separation, Sun, Moon;
        bool AnnularAtAnEnd;
        const char* Text;
    };
    for (const Case& c : {Case{0, 0.26, 0.27, false, "Total"}, Case{0.009, 0.26, 0.27, false, "Total"},
                          Case{0.011, 0.26, 0.27, false, "Partial"}, Case{0, 0.27, 0.26, false, "Annual"},
                          Case{0.011, 0.27, 0.26, false, "Partial"}, Case{0, 0.2660, 0.2675, true, "Hybrid"},
                          Case{0.5, 0.26, 0.27, false, "Partial"}}) {
        SolarEclipseMaximum m;
        m.Ok = true;
        m.Separation = c.Separation;
        m.SunSD = c.Sun;
        m.MoonSD = c.Moon;
        m.AnnularAtAnEnd = c.AnnularAtAnEnd;
        EXPECT_EQ(SolarKindText(m), c.Text) << c.Separation << " " << c.Sun << " " << c.Moon;
    }
    EXPECT_EQ(SolarKindText(SolarEclipseMaximum{}), "Partial"); // no positions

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

TEST(EclipseSearch, ACenturyOfEclipsesAsTheSwissEphemerisFindsThem)
{
    // 1950-2049 at the least coverage of 5 %: every listed event is one of the library's eclipses, each
    // solar one of its kind (the grid's 5-degree cells and 15 moments had named 12 of them wrongly, the
    // total eclipse of 2027-08-02 "94% [Partial]"), and no full moon outside the penumbra is listed (72
    // were, the Moon 1.66 degrees from the shadow's axis on 2027-01-22).
    testsupport::SettingGuard<std::uint8_t> order{TextOptions().DateOrder};
    TextOptions().DateOrder = 0;
    EclipseSearchSettings s;
    s.FromYear = 1950;
    s.SpanYears = 100;
    s.SolarMinCoverage = s.LunarMinCoverage = 5;
    const double from = JulianCenturies1900(1950, 1, 1, 0), to = SearchSpanEnd(1950, 100);
    TChartRecord chart;
    for (const int kind : {SearchSolar, SearchLunar}) {
        const std::vector<TEclipseInfo> listed = SearchEvents(kind, 0, s, chart, Options());
        const std::vector<LibraryEclipse> library = LibraryEclipses(kind, from, to);
        std::vector<bool> matched(library.size(), false);
        for (const TEclipseInfo& e : listed) {
            std::size_t k = 0;
            while (k < library.size() && std::fabs(library[k].T - e.Moment) > OneDayT)
                ++k;
            if (k == library.size()) {
                ADD_FAILURE() << "not an eclipse: " << e.Text;
                continue;
            }
            matched[k] = true;
            if (kind == SearchSolar)
                EXPECT_NE(e.Text.find("[" + library[k].Kind + "]"), std::string::npos)
                    << e.Text << " is " << library[k].Kind << " " << library[k].Magnitude;
        }
        // Unlisted: only the slightest partial eclipses, whose cover stays below the least 5 %.
        for (std::size_t k = 0; k < library.size(); ++k)
            EXPECT_TRUE(matched[k] || (library[k].Kind == "Partial" && library[k].Magnitude < 0.1))
                << "missed " << DayOf(library[k].T) << " " << library[k].Kind << " " << library[k].Magnitude;
        EXPECT_GT(library.size(), 220u);
    }
}

TEST(EclipsePath, TheGreatestPhaseIsTheLibrarysAndTheMoonOfJanuary2027MissesThePenumbra)
{
    // 2026-2028: the moment of the greatest phase, solar and lunar, and the penumbral magnitude (the
    // library's shadow follows Danjon's rule too).
    const double from = JulianCenturies1900(2026, 1, 1, 0), to = JulianCenturies1900(2029, 1, 1, 0);
    const TChartRecord chart;
    for (const LibraryEclipse& e : LibraryEclipses(SearchSolar, from, to)) {
        const SolarEclipseMaximum m = GreatestSolarEclipse(chart, e.T + 0.5 / 24 * OneDayT, Options());
        ASSERT_TRUE(m.Ok) << DayOf(e.T);
        EXPECT_NEAR(m.T, e.T, 2.0 / 1440 * OneDayT) << DayOf(e.T);
        EXPECT_EQ(SolarKindText(m), e.Kind) << DayOf(e.T);
    }
    for (const LibraryEclipse& e : LibraryEclipses(SearchLunar, from, to)) {
        const LunarEclipseMaximum m = GreatestLunarEclipse(chart, e.T - 0.5 / 24 * OneDayT, Options());
        ASSERT_TRUE(m.Ok) << DayOf(e.T);
        EXPECT_NEAR(m.T, e.T, 2.0 / 1440 * OneDayT) << DayOf(e.T);
        EXPECT_NEAR(m.PenumbralMagnitude, e.Magnitude, 0.003) << DayOf(e.T);
    }
    // The full moon of 2027-01-22 passes 1.66 degrees from the axis, its limb 0.07 degrees outside the
    // penumbra.
    const LunarEclipseMaximum january =
        GreatestLunarEclipse(chart, JulianCenturies1900(2027, 1, 22, 12.3), Options());
    ASSERT_TRUE(january.Ok);
    EXPECT_NEAR(january.AxisDistance, 1.66, 0.02);
    EXPECT_NEAR(january.PenumbralMagnitude, -0.12, 0.02);
    TEclipsePath path(JulianCenturies1900(2027, 1, 22, 12.3), 5, 7, 0, LunarEclipse);
    path.Compute();
    EXPECT_GE(path.MaxCoverage, 30); // the grid's measure alone would list it
}

TEST(EclipseSearch, SolarEclipsesOfTwoYearsEachOnce)
{
    testsupport::SettingGuard<std::uint8_t> order{TextOptions().DateOrder};
    TextOptions().DateOrder = 0; // day first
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
