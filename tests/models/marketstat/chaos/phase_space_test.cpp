#include "core/base/empty_value.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "models/marketstat/chaos/phase_space.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace qv;

namespace {

TTempArray ArrayOf(const std::vector<double>& Values)
{
    TTempArray a(static_cast<int>(Values.size()));
    for (std::size_t i = 0; i < Values.size(); ++i)
        a[static_cast<int>(i) + 1] = Values[i];
    return a;
}

std::vector<double> Sequence(int N)
{
    std::vector<double> v(static_cast<std::size_t>(N));
    for (int i = 0; i < N; ++i)
        v[static_cast<std::size_t>(i)] = i + 1;
    return v;
}

PhaseSpaceResult Calc(const std::vector<double>& Closes, int Mode, double Delta, int XLag = 0)
{
    const TTempArray c = ArrayOf(Closes), x = ArrayOf(Sequence(static_cast<int>(Closes.size())));
    PhaseSpaceSettings s;
    s.XLag = XLag;
    s.YLag = 0;
    s.XMin = -1e6;
    s.XMax = 1e6;
    s.Mode = Mode;
    s.Delta = Delta;
    PhaseSpaceResult r;
    CalcPhaseSpace(x, x, c, static_cast<int>(Closes.size()), s, r);
    return r;
}

// The bars' x values (the bar numbers) with their colours.
std::vector<std::pair<int, int>> Coloured(const PhaseSpaceResult& R)
{
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < R.Points.Count(); ++i)
        v.emplace_back(static_cast<int>(R.Points.GetItem(i).X), R.Points.GetItem(i).Tag);
    return v;
}

PhaseSpaceResult Points(const std::vector<std::tuple<double, double, int>>& P)
{
    PhaseSpaceResult r;
    for (const auto& [x, y, tag] : P)
        r.Points.Add(x, y, tag);
    r.Points.MinMax(r.MinX, r.MaxX, r.MinY, r.MaxY);
    return r;
}

constexpr int Up = PhaseUpColour, Down = PhaseDownColour;

} // namespace

TEST(PhaseSpace, LagsPairEarlierXWithLaterYAndTheRangeFollowsThePoints)
{
    const TTempArray x = ArrayOf({10, 20, 30, 40}), y = ArrayOf({1, 2, 3, 4}), c = ArrayOf({1, 1, 1, 1});
    PhaseSpaceSettings s; // X lag 1, Y lag 0, XMin -100, XMax 100, "Phase"
    PhaseSpaceResult r;
    CalcPhaseSpace(x, y, c, 4, s, r);
    ASSERT_EQ(r.Points.Count(), 3); // bar 1 has no lagged x
    EXPECT_EQ(r.Points.GetItem(0).X, 10);
    EXPECT_EQ(r.Points.GetItem(0).Y, 2);
    EXPECT_EQ(r.Points.GetItem(0).Tag, 0);
    EXPECT_EQ(r.MinX, 10);
    EXPECT_EQ(r.MaxX, 30);
    EXPECT_EQ(r.MinY, 2);
    EXPECT_EQ(r.MaxY, 4);
    s.XMax = 25; // x outside [XMin, XMax] gives no point
    CalcPhaseSpace(x, y, c, 4, s, r);
    EXPECT_EQ(r.Points.Count(), 2);
    CalcPhaseSpace(x, y, c, 0, s, r);
    EXPECT_EQ(r.MinX, 1e26);
    EXPECT_EQ(r.MaxY, -1e26);
}

TEST(PhaseSpace, NextBarDirectionColoursAndListsEveryBarButTheLast)
{
    const PhaseSpaceResult r = Calc({100, 101, 101, 99}, PhaseNextBar, 1);
    EXPECT_EQ(Coloured(r), (std::vector<std::pair<int, int>>{{1, Up}, {3, Down}}));
    ASSERT_EQ(r.PointLines.size(), 3u);
    EXPECT_EQ(r.PointLines[0], "1.0  1.0");
    EXPECT_EQ(r.PointLines[1], "2.0  0.0"); // equal closes: listed, no point
    EXPECT_EQ(r.PointLines[2], "3.0  -1.0");
}

TEST(PhaseSpace, TheChannelIsLeftOnlyBeyondItsEdge)
{
    // Delta 1 on 200: the band is 198 .. 202.
    int steps = 0;
    const TTempArray inside = ArrayOf({200, 202, 199, 202});
    EXPECT_EQ(ChannelExits(inside, 4).Exit(1, 1, steps), 0);
    EXPECT_EQ(steps, -1);
    const TTempArray above = ArrayOf({200, 202, 202.01});
    EXPECT_EQ(ChannelExits(above, 3).Exit(1, 1, steps), 1);
    EXPECT_EQ(steps, 2);

    const PhaseSpaceResult up = Calc({200, 202, 202.01, 150}, PhaseChannel, 1);
    EXPECT_EQ(Coloured(up), (std::vector<std::pair<int, int>>{{1, Up}, {2, Down}, {3, Down}}));
    EXPECT_EQ(up.PointLines[0], "1.0  +1");
    EXPECT_EQ(up.PointLines[1], "2.0  -1");
}

TEST(PhaseSpace, TheChainModesColourOnlyTheFirstBarOfEachMove)
{
    // Moves of more than 1 %: 1 -> 3 up, 3 -> 5 down, 5 -> 6 up, then the series ends inside the band.
    const std::vector<double> closes = {100, 100.5, 102, 101.5, 100.9, 102.1, 102.2};
    EXPECT_EQ(Coloured(Calc(closes, PhaseChannelChain, 1)),
              (std::vector<std::pair<int, int>>{{1, Up}, {3, Down}, {5, Up}}));
    // v.3 starts the chain where the price first left half the band around bar 1 (bar 3 at 0.5 %).
    const std::vector<double> half = {100, 100.4, 100.6, 102, 103};
    EXPECT_EQ(Coloured(Calc(half, PhaseChannelHalf, 1)), (std::vector<std::pair<int, int>>{{3, Up}}));
    // Every bar in mode 2 for comparison.
    EXPECT_EQ(Calc(closes, PhaseChannel, 1).Points.Count(), 4);
}

TEST(PhaseSpace, BlockSearchFindsTheSameExitsAsTheWalk)
{
    testsupport::SettingGuard<std::int32_t> capacity(qv::BarCapacity);
    for (const double step : {0.0, 0.002, 0.03}) {
        std::mt19937_64 random(17);
        std::normal_distribution<double> normal(0, step);
        std::uniform_int_distribution<int> missing(0, 40);
        auto series = std::make_unique<TTime_Set>(qv::MaxBarCapacity, OneDayJC);
        std::vector<double> closes;
        double level = 100, t = 1;
        for (int i = 0; i < 30000; ++i) {
            TSingle_Time_Set* bar = series->NewBar();
            bar->Values.fill(EmptyValue);
            bar->Time = t += OneDayJC;
            level *= 1 + normal(random);
            const double c = step > 0 && missing(random) == 0 ? EmptyValue : level;
            bar->Values[3] = c;
            closes.push_back(c);
        }
        const TTempArray c = ArrayOf(closes);
        const ChannelExits exits(c, static_cast<int>(closes.size()));
        for (const double delta : {0.1, 1.0, 5.0})
            for (int i = 1; i <= series->Count(); i += (step == 0 ? 997 : 7)) {
                int walkSteps = 0, steps = 0;
                const int walk = series->Bar(i)->FirstBreakout(delta, walkSteps);
                ASSERT_EQ(exits.Exit(i, delta, steps), walk) << step << " " << delta << " " << i;
                ASSERT_EQ(steps, walkSteps) << step << " " << delta << " " << i;
            }
    }
}

TEST(PhaseZone, TextsOfTheZoneAndTheirColours)
{
    const PhaseSpaceResult r = Points({{1, 1, Up}, {2, 2, Up}, {3, 3, Up}, {4, 4, Down}, {10, 10, Up}});
    PhaseZone all{0, 0, 20, 20};
    PhaseZoneInfo info = ZoneInfo(r, all, "RPO", 1, "Close", 0);
    ASSERT_EQ(info.Lines.size(), 3u);
    EXPECT_EQ(info.Lines[0], "RPO Lag=1 in [0.0  20.0]   Close Lag=0 in [0.0  20.0]   ");
    EXPECT_EQ(info.Lines[1].rfind("Av. X=4.0 var. X=", 0), 0u);
    EXPECT_EQ(info.Lines[2], "100.00% active  (5 from 5)  4 plus/ 1 minus  % plus=80.00%");
    EXPECT_EQ(info.Colour, 255u);

    info = ZoneInfo(r, PhaseZone{4.5, 0, 0.5, 4.5}, "X", 0, "Y", 0); // corners in any order
    EXPECT_EQ(info.Lines[2], "80.00% active  (4 from 5)  3 plus/ 1 minus  % plus=75.00%");

    const PhaseSpaceResult down = Points({{1, 1, Down}, {2, 2, Down}, {3, 3, Down}, {4, 4, Up}});
    info = ZoneInfo(down, all, "X", 0, "Y", 0);
    EXPECT_EQ(info.Lines[2], "100.00% active  (4 from 4)  1 plus/ 3 minus % minus=75.00%");
    EXPECT_EQ(info.Colour, 16711680u);

    const PhaseSpaceResult even = Points({{1, 1, Up}, {2, 2, Down}, {3, 3, 0}});
    info = ZoneInfo(even, all, "X", 0, "Y", 0);
    EXPECT_EQ(info.Lines[2], "100.00% active  (3 from 3)  1 plus/ 1 minus");
    EXPECT_EQ(info.Colour, 0u);
    info = ZoneInfo(Points({{1, 1, 0}}), all, "X", 0, "Y", 0);
    EXPECT_EQ(info.Lines[2], "100.00% active  (1 from 1)  ");

    info = ZoneInfo(r, PhaseZone{50, 50, 60, 60}, "X", 0, "Y", 0);
    EXPECT_EQ(info.Lines, std::vector<std::string>{"Non Active"});
}

TEST(PhaseDistributionTable, BinsCountUpAndDownPointsAlongX)
{
    // Bin 0 of [0, 10) in five: four red and one blue; the point at MaxX falls into the last bin.
    const PhaseSpaceResult r = Points(
        {{0, 0, Up}, {0.5, 0, Up}, {1, 0, Up}, {1.5, 0, Up}, {1.9, 0, Down}, {10, 0, Down}, {5, 0, 0}});
    const PhaseDistribution d = DistributionByX(r, 5);
    EXPECT_EQ(d.Plus[0], 4);
    EXPECT_EQ(d.Minus[0], 1);
    EXPECT_EQ(d.Minus[4], 1);
    EXPECT_EQ(d.MaxCount, 4);
    ASSERT_EQ(d.Lines.size(), 3u);
    EXPECT_EQ(d.Lines[0], "XMin  XMax  Plus  Minus  %Plus");
    EXPECT_EQ(d.Lines[1], "0.0  2.0  4  1  80.0%");
    EXPECT_EQ(d.Lines[2], "8.0  10.0  0  1  0.0%");

    // Many more bins than the points need.
    const PhaseDistribution wide = DistributionByX(r, 5000);
    EXPECT_EQ(wide.Plus.size(), 5000u);
    EXPECT_EQ(wide.Minus[4999], 1);
}
