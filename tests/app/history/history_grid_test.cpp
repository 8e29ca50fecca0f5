// Sizing the bar grid to a new history, the worksheet grid's end, the allocation with its fallback,
// the default indicator profile and the window caption.
#include "app/history/history_grid.hpp"
#include "app/worksheet/worksheet_file.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/programpaths/options_files.hpp"
#include "core/programpaths/read_only_file.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/intervals/shared_routines.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/trade_time_guess.hpp"
#include "prices/worksheet/task_file.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr double Day = qv::OneDayJC;
constexpr double E = qv::EmptyValue;

TEST(HistoryGridTest, GridSizes)
{
    const double step = Day;
    struct Case
    {
        const char* What;
        double Span, Step;
        int Bars;
        int N;
        double NewStep;
    };
    const Case cases[] = {
        {"span of exactly 9,999,999 steps", 9'999'999 * step, step, 0, 10'000'000, step},
        {"one step more clamps", 10'000'000 * step, step, 0, 10'000'000, 10'000'000 * step / 9'999'999},
        {"500 bars over 400 points take the finer step", 399 * step, step, 500, 799, step / 2},
        {"enough points keep the step", 399 * step, step, 400, 400, step},
        {"no refinement asked", 399 * step, step, 0, 400, step},
        {"span spread over the points", 10.4 * step, step, 0, 11, 1.04 * step},
        // A history of one bar without horizon: one point, no division.
        {"no span", 0, step, 1, 1, step},
        {"no step", 10 * step, 0, 1, 2, 10 * step},
    };
    for (const Case& c : cases) {
        const qv::TGridSize g = qv::SizeBarGrid(1.0, 1.0 + c.Span, c.Step, c.Bars);
        EXPECT_EQ(g.N, c.N) << c.What;
        EXPECT_NEAR(g.Step, c.NewStep, 1e-15) << c.What;
    }
    // At most two refinements: 1 day -> 12 h -> 6 h, then the grid takes what it has.
    const qv::TGridSize g = qv::SizeBarGrid(1.0, 1.0 + 100 * step, step, 100'000);
    EXPECT_EQ(g.N, 401);
}

// Daily bars at 16:00 (zone offset 0) on weekdays up to Friday 2023-12-29.
std::unique_ptr<qv::TFindDynamic> WeekdayHistory()
{
    auto f = std::make_unique<qv::TFindDynamic>();
    auto& s = f->TimeSet;
    s.OwnTimeZone.Periods.clear();
    s.DefaultOffset = 0;
    s.BarPeriod = Day;
    s.TradeTime = qv::TTradeTime{};
    const double last = qv::JulianCenturies1900(2023, 12, 29, 16);
    std::vector<double> moments;
    for (double t = last; moments.size() < 40; t -= Day) {
        if (s.IsTradingMoment(t)) moments.insert(moments.begin(), t);
    }
    for (double t : moments) {
        auto* b = s.NewBar();
        b->Time = t;
        b->Values.fill(100);
    }
    s.CalcTimeBounds();
    return f;
}

TEST(HistoryGridTest, WorksheetGridEndCountsTradingSteps)
{
    testsupport::SettingGuard<std::int32_t> bars(qv::GlobalBarCount);
    auto f = WeekdayHistory();
    auto& s = f->TimeSet;
    const double last = s.Bar(s.Count())->Time;
    int y = 0, m = 0, d = 0;
    double h = 0, p = 0;
    qv::CalendarFromJulian(y, m, d, qv::WorksheetGridEnd(s, Day, 1000), h, p);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20271029);
    EXPECT_NEAR(h, 16, 1e-6);

    // A trade time that does not match the bars: plain steps.
    s.TradeTime.Kind = 1;
    EXPECT_NEAR(qv::WorksheetGridEnd(s, Day, 1000), last + 1000 * Day, 1e-12);
    EXPECT_EQ(qv::WorksheetGridEnd(qv::TFindDynamic().TimeSet, Day, 1000), E);
}

// Three New York sessions of five-minute bars, 09:30..16:00 local time (offset -5, no zone history)
// on 2024-01-02..04, the trade time guessed from them, each bar's moment given by Moment from its
// exact one (the moment a price text reads back).
template <class Nudge> void FillSessions(qv::TTime_Set& s, int Horizon, Nudge Moment)
{
    s.OwnTimeZone.Periods.clear();
    s.DefaultOffset = -5;
    s.BarPeriod = 5 * Day / 1440;
    s.Horizon = Horizon;
    for (int day = 2; day <= 4; ++day)
        for (int k = 0; k <= 78; ++k) {
            auto* b = s.NewBar();
            b->Time = Moment(qv::JulianCenturies1900(2024, 1, day, 14.5 + k * 5 / 60.0));
            b->Values.fill(qv::EmptyValue);
            for (std::size_t v = 0; v < 4; ++v)
                b->Values[v] = 100 + k + static_cast<double>(v);
        }
    s.CalcTimeBounds();
    ASSERT_TRUE(qv::GuessTradeTime(s, s.TradeTime, s.BarPeriod));
    ASSERT_EQ(s.TradeTime.Kind, 1);
}

TEST(HistoryGridTest, WorksheetGridRangeIgnoresTheLastDigitsOfTheBars)
{
    // The last bar closes Thursday's session at 16:00, so the horizon's steps run from Friday's
    // opening at 09:30: the opening and closing steps are trading time, and a history whose moments
    // are a hair early or late gets the same range to the last digit.
    testsupport::SettingGuard<std::int32_t> capacity(qv::BarCapacity);
    constexpr double Ms = Day / 86'400'000;
    struct Horizon
    {
        int Steps;
        int Day;         // of January 2024
        double LocalEnd; // decimal hours
    };
    // Into Friday's session, to its close, and over the weekend into Tuesday's.
    const Horizon horizons[] = {{30, 5, 11 + 55 / 60.0}, {79, 5, 16}, {200, 9, 12 + 55 / 60.0}};
    struct Nudge
    {
        const char* What;
        double Shift; // added to every moment
        int Ulps;     // then taken this many representable steps up (or down)
    };
    const Nudge nudges[] = {
        {"one digit up", 0, 1},       {"one digit down", 0, -1},      {"a few digits down", 0, -8},
        {"0.3 ms late", 0.3 * Ms, 0}, {"0.3 ms early", -0.3 * Ms, 0}, {"0.49 s early", -490 * Ms, 0},
    };
    for (const Horizon& h : horizons) {
        qv::TTime_Set exact(1000, Day);
        FillSessions(exact, h.Steps, [](double t) { return t; });
        const qv::TGridRange want = qv::WorksheetGridRange(exact);
        EXPECT_NEAR(want.Last, qv::JulianCenturies1900(2024, 1, h.Day, h.LocalEnd + 5), 1e-15) << h.Steps;
        const qv::TGridSize wantGrid = qv::SizeBarGrid(want.First, want.Last, exact.BarPeriod, exact.Count());
        for (const Nudge& c : nudges) {
            qv::TTime_Set off(1000, Day);
            FillSessions(off, h.Steps, [&](double t) {
                t += c.Shift;
                for (int u = 0; u < std::abs(c.Ulps); ++u)
                    t = std::nextafter(t, c.Ulps > 0 ? 1e300 : -1e300);
                return t;
            });
            const qv::TGridRange got = qv::WorksheetGridRange(off);
            EXPECT_EQ(got.First, want.First) << c.What << ", horizon " << h.Steps;
            EXPECT_EQ(got.Last, want.Last) << c.What << ", horizon " << h.Steps;
            const qv::TGridSize grid = qv::SizeBarGrid(got.First, got.Last, off.BarPeriod, off.Count());
            EXPECT_EQ(grid.N, wantGrid.N) << c.What << ", horizon " << h.Steps;
            EXPECT_EQ(grid.Step, wantGrid.Step) << c.What << ", horizon " << h.Steps;
        }
    }
}

TEST(HistoryGridTest, ASavedWorksheetReopensWithTheSameGridAndPriceTable)
{
    // Bars whose moments carry a sub-second rest (summed steps, a feed's milliseconds) are written
    // to the second; the reopened history's grid and its price lines are the saved one's.
    testsupport::SettingGuard<std::int32_t> capacity(qv::BarCapacity);
    testsupport::SettingGuard<double> exchange(qv::DefaultExchangeOffset);
    qv::DefaultExchangeOffset = -5; // the exchange's zone, which the bar texts are read in
    const auto folder = testsupport::FreshFolder("worksheet_grid");
    qv::TTime_Set saved(1000, Day);
    FillSessions(saved, 100, [](double t) { return t + 0.4 * Day / 86'400 - 3e-16; });
    qv::WorksheetSaveRequest request;
    request.Series = &saved;
    request.FileName = (folder / "grid.wqv").string();
    ASSERT_EQ(qv::WriteWorksheet(request), "");
    qv::TMultiFile container;
    ASSERT_EQ(qv::CheckWorksheet(request.FileName, container), "");
    qv::TTime_Set opened(1000, Day);
    ASSERT_EQ(qv::LoadTaskFile(opened, container, request.FileName, nullptr, false, nullptr),
              qv::TaskFileLoaded);
    ASSERT_EQ(opened.Count(), saved.Count());

    const qv::TGridRange a = qv::WorksheetGridRange(saved), b = qv::WorksheetGridRange(opened);
    EXPECT_EQ(b.First, a.First);
    EXPECT_EQ(b.Last, a.Last);
    const qv::TGridSize ga = qv::SizeBarGrid(a.First, a.Last, saved.BarPeriod, saved.Count());
    const qv::TGridSize gb = qv::SizeBarGrid(b.First, b.Last, opened.BarPeriod, opened.Count());
    EXPECT_EQ(gb.N, ga.N);
    EXPECT_EQ(gb.Step, ga.Step);
    const qv::TTextLines want = qv::PriceFileLines(saved, 0, false, true);
    const qv::TTextLines got = qv::PriceFileLines(opened, 0, false, true);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << "line " << i;
}

TEST(HistoryGridTest, FailedAllocationKeepsTheGrid)
{
    testsupport::SettingGuard<std::int32_t> bars(qv::GlobalBarCount);
    qv::TFindDynamic f;
    ASSERT_TRUE(qv::AllocateBarGrid(f, 1.0, 2.0, 11));
    EXPECT_EQ(qv::GlobalBarCount, 11);
    f.TableComputed = true;
    // Memory for the small table, none for the large one.
    qv::SetBarTableMemorySource([](std::size_t Bytes) -> void* {
        return Bytes > 400 * sizeof(qv::TBarAstroRecord) ? nullptr : std::malloc(Bytes);
    });
    const bool taken = qv::AllocateBarGrid(f, 1.0, 3.0, 500);
    qv::SetBarTableMemorySource(nullptr);
    EXPECT_FALSE(taken);
    EXPECT_EQ(qv::GlobalBarCount, 11);
    EXPECT_EQ(f.TableBars(), 11);
    EXPECT_EQ(f.TMax, 2.0);
    EXPECT_FALSE(f.TableComputed);
}

TEST(HistoryGridTest, CaptionNamesTheNearestPeriod)
{
    EXPECT_EQ(qv::HistoryCaption("IBM", Day), "Quorvane Patern Recognition:  IBM  daily");
    EXPECT_EQ(qv::HistoryCaption("IBM", 1.1 * Day), "Quorvane Patern Recognition:  IBM  daily");
    EXPECT_EQ(qv::HistoryCaption("ES", Day / 24), "Quorvane Patern Recognition:  ES  1 h");
    EXPECT_EQ(qv::HistoryCaption("ES", 7 * Day), "Quorvane Patern Recognition:  ES  7 d");
}

class IndicatorProfileTest : public ::testing::Test
{
protected:
    std::unique_ptr<qv::TFindDynamic> History(double Shift)
    {
        auto f = std::make_unique<qv::TFindDynamic>();
        auto& s = f->TimeSet;
        s.BarPeriod = Day;
        for (int k = 0; k < 60; ++k) {
            auto* b = s.NewBar();
            b->Time = qv::JulianCenturies1900(2020, 1, 1, 16) + k * Day;
            b->Values.fill(E);
            const double c = 100 + Shift + 10 * std::sin(k / 4.0);
            b->Values[0] = c - 0.5;
            b->Values[1] = c + 1;
            b->Values[2] = c - 1;
            b->Values[3] = c;
            b->Values[4] = 1000;
        }
        s.CheckPriceHistory();
        s.Loaded = 1;
        return f;
    }
    static qv::TIndicatorDescriptor Rsi(int Period)
    {
        qv::TIndicatorDescriptor d;
        d.Kind = 8;
        d.RsiPeriod = Period;
        return d;
    }

    testsupport::OwnProgramFolder home_;
};

TEST_F(IndicatorProfileTest, SlotsSevenAndNineComeBackWithTheirLook)
{
    auto first = History(0);
    auto& s = first->TimeSet;
    qv::LoadDefaultIndicators(s); // no profile: slot 6 alone
    EXPECT_EQ(s.SlotNames[6], "RSI(14)");
    EXPECT_TRUE(s.SlotNames[7].empty());

    ASSERT_EQ(qv::CalcIndicator(s, Rsi(5)), 7);
    ASSERT_EQ(qv::CalcIndicator(s, Rsi(6)), 8);
    ASSERT_EQ(qv::CalcIndicator(s, Rsi(9)), 9);
    s.EmptySlot(8);
    s.SlotColor[7] = 0x123456;
    s.SlotColor2[9] = 0x654321;
    s.SlotWidth[9] = 3;
    s.SlotStyle[7] = 4;
    std::string message;
    ASSERT_TRUE(qv::SaveDefaultIndicators(s, message)) << message;

    auto second = History(50);
    auto& t = second->TimeSet;
    qv::LoadDefaultIndicators(t);
    EXPECT_EQ(t.Indicators[7].RsiPeriod, 5);
    EXPECT_TRUE(t.SlotNames[8].empty());
    EXPECT_EQ(t.Indicators[9].RsiPeriod, 9);
    EXPECT_FALSE(t.SlotNames[9].empty());
    EXPECT_EQ(t.SlotColor[7], 0x123456);
    EXPECT_EQ(t.SlotColor2[9], 0x654321);
    EXPECT_EQ(t.SlotWidth[9], 3);
    EXPECT_EQ(t.SlotStyle[7], 4);
    EXPECT_NE(t.Bar(40)->Values[9], E);
}

TEST_F(IndicatorProfileTest, ReadOnlyTargetBlocksAndAStaleProgramFolderCopyDoesNot)
{
    namespace fs = std::filesystem;
    auto f = History(0);
    auto& s = f->TimeSet;
    ASSERT_EQ(qv::CalcIndicator(s, Rsi(5)), 7);
    const fs::path target = qv::TSpecIniFile::ResolveFileName(qv::DefaultIndicatorProfileFile());
    const fs::path stale = testsupport::TestHome() / qv::StockIndexIniFileName();
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

    // A read-only copy in the program folder itself no longer blocks the save.
    testsupport::WriteBytes(stale, "[stale]\n");
    fs::permissions(stale, readOnly);
    std::string message;
    EXPECT_TRUE(qv::SaveDefaultIndicators(s, message)) << message;
    EXPECT_NE(testsupport::ReadBytes(target).find("[INDEX7]"), std::string::npos);

    // The file written is read-only: the message, and the file as it was.
    testsupport::WriteBytes(target, "[keep]\nA=1\n");
    fs::permissions(target, readOnly);
    EXPECT_FALSE(qv::SaveDefaultIndicators(s, message));
    EXPECT_EQ(message, qv::ReadOnlyFileMessage(qv::DefaultIndicatorProfileFile()));
    EXPECT_EQ(testsupport::ReadBytes(target), "[keep]\nA=1\n");
    fs::permissions(target, fs::perms::owner_all);
    fs::permissions(stale, fs::perms::owner_all);
}

// A data-feed refresh: the indicators saved before the new bars come are recomputed over them.
TEST_F(IndicatorProfileTest, FeedRefreshRecomputesTheIndicatorsOverTheNewBars)
{
    auto f = History(0);
    auto& s = f->TimeSet;
    ASSERT_EQ(qv::CalcIndicator(s, Rsi(5)), 7);
    s.SlotColor[7] = 0x112233;
    qv::PrepareHistoryForFeed(s);
    for (int k = 0; k < 5; ++k) {
        auto* b = s.NewBar();
        b->Time = s.Bar(s.Count() - 1)->Time + Day;
        b->Values.fill(E);
        for (int slot = 0; slot < 4; ++slot)
            b->Values[static_cast<std::size_t>(slot)] = 100.0 + (k % 2 == 0 ? 3 : -3);
    }
    s.SlotColor[7] = 0; // a refresh that disturbed the look
    const double end = s.Bar(s.Count())->Time + 10 * Day;
    qv::RefreshHistoryAfterFeed(s, end);
    EXPECT_EQ(s.SlotColor[7], 0x112233);
    EXPECT_EQ(s.Indicators[7].RsiPeriod, 5);
    EXPECT_NE(s.Bar(s.Count())->Values[7], E);
    EXPECT_EQ(s.LastTime, s.Bar(s.Count())->Time);
    EXPECT_GT(s.BarTimes.Count(), s.Count() + 1); // the forecast entries up to the end
}

} // namespace
