#include "app/view/viewed_interval.hpp"
#include "core/settings/view_settings.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qv;
using gridtest::Day;
using gridtest::Grid;
using gridtest::T0;

// A daily history of Bars bars on a grid of N bars one day apart; the bar-time list ends at the
// grid's last moment, so it holds the bars and the forecast slots up to bar N.
struct ViewFixture
{
    explicit ViewFixture(int Bars, int N) : weekends(Exclude_Weekends_In_NN)
    {
        Exclude_Weekends_In_NN = 0;
        grid.DailyHistory(std::vector<double>(static_cast<std::size_t>(Bars), 100.0), N);
        grid->TimeSet.BuildTimeList(grid->TMax);
        MaximiseView(view, *grid, history);
        history.Clear();
    }
    void Indices(int First, int Last) { SetTimeAxisView(view, *grid, First, Last); }
    std::pair<int, int> Idx() const { return {view.ViewFirstIdx, view.ViewLastIdx}; }
    std::pair<int, int> Bars() const { return {view.ViewFirstBar, view.ViewLastBar}; }

    testsupport::SettingGuard<std::uint8_t> weekends; // forecast slots on every day
    Grid grid;
    TViewedInterval view;
    TIntervalsStack history;
};

TEST(IntervalsStack, KeepsTheNewestFifteenAndAnEqualPairOnce)
{
    TIntervalsStack s;
    s.Push(3, 9);
    s.Push(3, 9);
    std::int32_t f = 0, l = 0;
    ASSERT_TRUE(s.Pop(f, l));
    EXPECT_EQ(f, 3);
    EXPECT_EQ(l, 9);
    EXPECT_FALSE(s.Pop(f, l));
    // Only an equal newest pair is skipped: a pair seen earlier is stored again.
    s.Push(1, 2);
    s.Push(3, 4);
    s.Push(1, 2);
    EXPECT_EQ(s.Count(), 3);
}

TEST(ViewedInterval, SixteenZoomsAndSixteenUndosBringBackTheLastFifteenViews)
{
    ViewFixture v(500, 1000);
    std::vector<std::pair<int, int>> before;
    for (int k = 0; k < 16; ++k) {
        before.push_back(v.Idx());
        ASSERT_TRUE(NarrowView(v.view, *v.grid, v.history, false));
    }
    for (int k = 15; k >= 1; --k) {
        ASSERT_TRUE(UndoView(v.view, *v.grid, v.history));
        EXPECT_EQ(v.Idx(), before[static_cast<std::size_t>(k)]) << "undo back to view " << k;
    }
    const auto oldest = v.Idx();
    EXPECT_FALSE(UndoView(v.view, *v.grid, v.history));
    EXPECT_EQ(v.Idx(), oldest);
}

TEST(ViewedInterval, NarrowTakesRoundedShareOffEachEnd)
{
    struct Case
    {
        int First, Last, WantFirst, WantLast;
        bool Pushed;
    };
    // round(0.5 x 0.09 x 10) = round(0.45) = 0: pushed, unchanged; 110 wide: 4.95 rounds to 5 a side;
    // 4 wide would fall below 5 indices: nothing.
    const Case cases[] = {
        {100, 110, 100, 110, true}, {100, 210, 105, 205, true}, {100, 104, 100, 104, false}};
    for (const Case& c : cases) {
        ViewFixture v(500, 1000);
        v.Indices(c.First, c.Last);
        EXPECT_EQ(NarrowView(v.view, *v.grid, v.history, false), c.Pushed);
        EXPECT_EQ(v.Idx(), std::make_pair(c.WantFirst, c.WantLast)) << c.First << ".." << c.Last;
        EXPECT_EQ(v.history.Count(), c.Pushed ? 1 : 0);
        EXPECT_DOUBLE_EQ(v.view.ViewTMin, v.grid->TOfIndex(c.WantFirst));
        EXPECT_DOUBLE_EQ(v.view.ViewTMax, v.grid->TOfIndex(c.WantLast));
    }
}

TEST(ViewedInterval, ZoomSplitMovesTheNarrowingToOneEnd)
{
    testsupport::SettingGuard<std::int32_t> split(ZoomSplitPercent);
    ZoomSplitPercent = 100;
    ViewFixture v(500, 1000);
    v.Indices(100, 210); // 0.09 x 110 = 9.9: all of it at the left end
    ASSERT_TRUE(NarrowView(v.view, *v.grid, v.history, false));
    EXPECT_EQ(v.Idx(), std::make_pair(110, 210));
}

TEST(ViewedInterval, BarAxisStepsMoveTheBarsAndAreNotUndone)
{
    ViewFixture v(500, 1000);
    SetBarAxisView(v.view, *v.grid, 100, 210);
    ASSERT_TRUE(NarrowView(v.view, *v.grid, v.history, true));
    EXPECT_EQ(v.Bars(), std::make_pair(105, 205));
    ASSERT_TRUE(ShiftViewLeft(v.view, *v.grid, v.history, true)); // round(4.5) = 4
    EXPECT_EQ(v.Bars(), std::make_pair(101, 201));
    EXPECT_EQ(v.history.Count(), 0);
    EXPECT_FALSE(UndoView(v.view, *v.grid, v.history));
    // The grid ends follow the bars' moments (bar b lies at grid index b on this grid).
    EXPECT_EQ(v.Idx(), std::make_pair(101, 201));
    EXPECT_DOUBLE_EQ(v.view.ViewTMin, v.grid->TOfIndex(101));
}

TEST(ViewedInterval, ShiftLeft)
{
    ViewFixture v(500, 1000);
    v.Indices(1, 50);
    EXPECT_FALSE(ShiftViewLeft(v.view, *v.grid, v.history, false));
    EXPECT_EQ(v.Idx(), std::make_pair(1, 50));
    EXPECT_EQ(v.history.Count(), 0);
    // A step that rounds to 0 (0.45) becomes 1.
    v.Indices(20, 30);
    ASSERT_TRUE(ShiftViewLeft(v.view, *v.grid, v.history, false));
    EXPECT_EQ(v.Idx(), std::make_pair(19, 29));
    // 0.045 x 200 = 9.
    v.Indices(300, 500);
    ASSERT_TRUE(ShiftViewLeft(v.view, *v.grid, v.history, false));
    EXPECT_EQ(v.Idx(), std::make_pair(291, 491));
    EXPECT_EQ(v.history.Count(), 2);
}

TEST(ViewedInterval, ShiftRightMovesByTheRoundedHalfStepAndStopsAtTheGridsEnd)
{
    ViewFixture v(500, 1000);
    // 0.5 x 0.09 x 10 = 0.45 rounds to 0: one index; 0.5 x 0.09 x 110 = 4.95 rounds to 5.
    const struct
    {
        int First, Last, NewFirst, NewLast;
    } cases[] = {{20, 30, 21, 31}, {100, 210, 105, 215}, {1, 100, 5, 104}};
    for (const auto& c : cases) {
        v.Indices(c.First, c.Last);
        ASSERT_TRUE(ShiftViewRight(v.view, *v.grid, v.history, false)) << c.First;
        EXPECT_EQ(v.Idx(), std::make_pair(c.NewFirst, c.NewLast)) << c.First;
        // One undo brings back the view before the shift.
        ASSERT_TRUE(UndoView(v.view, *v.grid, v.history));
        EXPECT_EQ(v.Idx(), std::make_pair(c.First, c.Last)) << c.First;
    }
    v.Indices(900, 1000); // ViewLastIdx = N
    EXPECT_FALSE(ShiftViewRight(v.view, *v.grid, v.history, false));
    EXPECT_EQ(v.Idx(), std::make_pair(900, 1000));
    EXPECT_EQ(v.history.Count(), 0);
    // Bar axis: round(0.045 x 110) = 5 bars on, not undone; the last end stays at the last bar.
    SetBarAxisView(v.view, *v.grid, 100, 210);
    ASSERT_TRUE(ShiftViewRight(v.view, *v.grid, v.history, true));
    EXPECT_EQ(v.Bars(), std::make_pair(105, 215));
    EXPECT_EQ(v.history.Count(), 0);
    const int lastBar = LastViewBar(v.grid->TimeSet);
    SetBarAxisView(v.view, *v.grid, lastBar - 110, lastBar);
    ASSERT_TRUE(ShiftViewRight(v.view, *v.grid, v.history, true));
    EXPECT_EQ(v.Bars(), std::make_pair(lastBar - 105, lastBar));
}

TEST(ViewedInterval, ExpandWidensAroundTheAnchorAndPushesEvenAtTheGridsEnds)
{
    ViewFixture v(500, 1000);
    // 0.5 x 0.09 x 100 = 4.5 on each side rounds to 4.
    v.Indices(300, 400);
    ASSERT_TRUE(ExpandView(v.view, *v.grid, v.history, false));
    EXPECT_EQ(v.Idx(), std::make_pair(296, 404));
    EXPECT_DOUBLE_EQ(v.view.ViewTMin, v.grid->TOfIndex(296));
    EXPECT_EQ(v.history.Count(), 1);
    // A narrow view moves by one index at least on each side.
    v.Indices(300, 305);
    ASSERT_TRUE(ExpandView(v.view, *v.grid, v.history, false));
    EXPECT_EQ(v.Idx(), std::make_pair(299, 306));
    // The anchor at 100 puts the whole widening on the left (and one index on the right).
    {
        testsupport::SettingGuard<std::int32_t> anchor(ZoomSplitPercent);
        ZoomSplitPercent = 100;
        v.Indices(300, 400);
        ASSERT_TRUE(ExpandView(v.view, *v.grid, v.history, false));
        EXPECT_EQ(v.Idx(), std::make_pair(291, 401));
    }
    // The whole grid keeps its ends, and the pair is still pushed.
    v.history.Clear();
    v.Indices(1, 1000);
    ASSERT_TRUE(ExpandView(v.view, *v.grid, v.history, false));
    EXPECT_EQ(v.Idx(), std::make_pair(1, 1000));
    EXPECT_EQ(v.history.Count(), 1);
    // Bar axis: the bars widen, limited to the bar-time list, without the history.
    v.history.Clear();
    SetBarAxisView(v.view, *v.grid, 100, 200);
    ASSERT_TRUE(ExpandView(v.view, *v.grid, v.history, true));
    EXPECT_EQ(v.Bars(), std::make_pair(96, 204));
    EXPECT_EQ(v.history.Count(), 0);
}

TEST(ViewedInterval, EnsureMinimumBarSpan)
{
    struct Case
    {
        int First, Last, WantFirst, WantLast;
    };
    // 100 bar-time entries: 1..99 may be shown.
    const Case cases[] = {
        {10, 11, 10, 15}, {97, 99, 93, 99}, {1, 2, 1, 6}, {10, 14, 10, 14}, {98, 98, 94, 99}};
    ViewFixture v(99, 99);
    ASSERT_EQ(v.grid->TimeSet.BarTimes.Count(), 100);
    for (const Case& c : cases) {
        v.view.ViewFirstBar = c.First;
        v.view.ViewLastBar = c.Last;
        EnsureMinimumBarSpan(v.view, v.grid->TimeSet);
        EXPECT_EQ(v.Bars(), std::make_pair(c.WantFirst, c.WantLast)) << c.First << ".." << c.Last;
    }
}

TEST(ViewedInterval, TimeAxisFormTakesTheNearestBarsAndTheSpanRule)
{
    // 50 bars, a grid of 100 days: the forecast slots continue the bar-time list to the grid's end.
    ViewFixture v(50, 100);
    v.Indices(20, 21);
    EXPECT_EQ(v.Idx(), std::make_pair(20, 21));
    EXPECT_DOUBLE_EQ(v.view.ViewTMin, T0 + 19 * Day);
    EXPECT_EQ(v.Bars(), std::make_pair(20, 25));
    v.Indices(60, 90);
    EXPECT_EQ(v.Bars(), std::make_pair(60, 90));
}

TEST(ViewedInterval, BarAxisFormAtTheGridsLastMomentGivesN)
{
    // The last bar lies at the grid's last moment, which the grid's own index search puts outside.
    ViewFixture v(100, 100);
    const int last = LastViewBar(v.grid->TimeSet);
    ASSERT_EQ(v.grid->TimeSet.BarTimes.GetItem(last), v.grid->TMax);
    ASSERT_EQ(v.grid->IndexOfT(v.grid->TMax), -1);
    SetBarAxisView(v.view, *v.grid, 80, last);
    EXPECT_EQ(v.Idx(), std::make_pair(80, 100));
    EXPECT_DOUBLE_EQ(v.view.ViewTMax, v.grid->TMax);
}

TEST(ViewedInterval, MaximiseShowsEverythingAndIsUndone)
{
    ViewFixture v(50, 100);
    v.Indices(30, 40);
    MaximiseView(v.view, *v.grid, v.history);
    EXPECT_EQ(v.Idx(), std::make_pair(1, 100));
    EXPECT_EQ(v.Bars(), std::make_pair(1, 100));
    EXPECT_DOUBLE_EQ(v.view.ViewTMin, v.grid->TMin);
    EXPECT_DOUBLE_EQ(v.view.ViewTMax, v.grid->TMax);
    ASSERT_TRUE(UndoView(v.view, *v.grid, v.history));
    EXPECT_EQ(v.Idx(), std::make_pair(30, 40));
}

// N = 1000 with active runs 100..105 and 300..320 on the total curve.
struct RunsFixture : ViewFixture
{
    RunsFixture() : ViewFixture(1000, 1000)
    {
        TEventsWeightArray& c = grid->Curves[FormulaResultCurve];
        c.SetSize(1000);
        for (int i = 100; i <= 105; ++i)
            c.Values[static_cast<std::size_t>(i)] = 1.0f;
        for (int i = 300; i <= 320; ++i)
            c.Values[static_cast<std::size_t>(i)] = -2.0f;
        c.Values[200] = static_cast<float>(EmptyValue); // empty is not active
        grid->Curves[7].SetSize(1000);
    }
};

TEST(ActiveIntervals, NextJumpsToTheFirstRunThenStepsToTheNext)
{
    RunsFixture v;
    const int total = CurveOfEventsItem(0);
    ASSERT_TRUE(NextActiveInterval(v.view, *v.grid, v.history, total));
    EXPECT_EQ(v.Idx(), std::make_pair(96, 110)); // margin (2 x 6) div 3 = 4
    EXPECT_EQ(v.history.Count(), 0);
    ASSERT_TRUE(NextActiveInterval(v.view, *v.grid, v.history, total));
    // s = max(4, 10): the run at 300 with 10 indices before it, to 10 after its end at 321.
    EXPECT_EQ(v.Idx(), std::make_pair(290, 331));
    EXPECT_EQ(v.history.Count(), 1);
    EXPECT_FALSE(NextActiveInterval(v.view, *v.grid, v.history, total)); // no third run
    EXPECT_EQ(v.Idx(), std::make_pair(290, 331));
    ASSERT_TRUE(UndoView(v.view, *v.grid, v.history));
    EXPECT_EQ(v.Idx(), std::make_pair(96, 110));
}

TEST(ActiveIntervals, PreviousMirrorsNext)
{
    RunsFixture v;
    ASSERT_TRUE(PreviousActiveInterval(v.view, *v.grid, v.history, FormulaResultCurve));
    // The last run 300..320, from the index before it (299) and its last index, margin (2 x 21) div 3.
    EXPECT_EQ(v.Idx(), std::make_pair(285, 334));
    ASSERT_TRUE(PreviousActiveInterval(v.view, *v.grid, v.history, FormulaResultCurve));
    EXPECT_EQ(v.Idx(), std::make_pair(89, 119)); // 10 before the run's index before 100, 14 after 105
    EXPECT_FALSE(PreviousActiveInterval(v.view, *v.grid, v.history, FormulaResultCurve));
}

TEST(ActiveIntervals, NothingWithoutActiveIndices)
{
    RunsFixture v;
    EXPECT_EQ(CurveOfEventsItem(8), 7);
    EXPECT_EQ(CurveOfEventsItem(-1), FormulaResultCurve);
    EXPECT_FALSE(NextActiveInterval(v.view, *v.grid, v.history, CurveOfEventsItem(8)));
    EXPECT_FALSE(PreviousActiveInterval(v.view, *v.grid, v.history, CurveOfEventsItem(8)));
    EXPECT_FALSE(NextActiveInterval(v.view, *v.grid, v.history, 0)); // a curve never sized
    EXPECT_EQ(v.Idx(), std::make_pair(1, 1000));
    EXPECT_EQ(v.history.Count(), 0);
}

} // namespace
