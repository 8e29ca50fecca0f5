#include "models/marketstat/correlation/event_correlation.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(EventCorrelation, TheTLineNeedsAThousandPairsAndAPositiveT)
{
    EXPECT_EQ(CorrelationTLine(999, 0.1), "");
    EXPECT_EQ(CorrelationTLine(1000, 0.1), "t=3.18 prob=90.15%");
    EXPECT_EQ(CorrelationTLine(1000, -0.1), "");
    EXPECT_EQ(CorrelationTLine(1000, 1e10), "");
    EXPECT_EQ(CorrelationTLine(1000, 1.0), "");
}

// N bars: the event 1 on every third bar, else 0; the indicator follows it with a little noise.
EventCorrelation Linked(int N, double Sign, const EventCorrelationSettings& S = {})
{
    std::vector<double> e(static_cast<std::size_t>(N) + 1, 1e10), a(e.size(), 1e10);
    std::uint32_t state = 99;
    for (int j = 1; j <= N; ++j) {
        state = state * 1103515245u + 12345u;
        e[static_cast<std::size_t>(j)] = j % 3 == 0 ? 1.0 : 0.0;
        a[static_cast<std::size_t>(j)] =
            Sign * e[static_cast<std::size_t>(j)] + static_cast<double>((state >> 8) % 1000) / 250.0;
    }
    return CorrelateEventWithIndicator(e, a, S);
}

TEST(EventCorrelation, PanelsOfAPositiveANegativeAndAnUndefinedCorrelation)
{
    const EventCorrelation up = Linked(1200, 1);
    ASSERT_LT(up.R, 1e10);
    EXPECT_GT(up.R, 0);
    EXPECT_EQ(up.CorrelationText.rfind("Correlation=", 0), 0u);
    EXPECT_EQ(up.TText.rfind("t=", 0), 0u);
    const EventCorrelation down = Linked(1200, -1);
    EXPECT_LT(down.R, 0);
    EXPECT_NE(down.CorrelationText.find("Correlation=-"), std::string::npos);
    EXPECT_EQ(down.TText, "");
    // An event that is 0 everywhere: no correlation, but the ranges and the grid are still formed.
    std::vector<double> e(101, 0.0), a(101);
    for (int j = 0; j <= 100; ++j)
        a[static_cast<std::size_t>(j)] = j;
    e[0] = a[0] = 1e10;
    const EventCorrelation flat = CorrelateEventWithIndicator(e, a, {});
    EXPECT_EQ(flat.CorrelationText, "****");
    EXPECT_EQ(flat.TText, "");
    EXPECT_EQ(flat.Pairs.Count(), 100);
}

TEST(EventCorrelation, CellsMarkAboveAndBelowTheirExpectedCounts)
{
    EventCorrelationSettings s;
    s.Bins = 2;
    s.Critical = 1;
    s.MinSample = 5;
    s.DetrendedZigzag = true; // the Y range of every pair
    // Event 0 or 1; indicator high where the event is 1 and low where it is 0, with a few exceptions.
    std::vector<double> e{1e10}, a{1e10};
    for (int j = 0; j < 200; ++j) {
        const bool on = j % 2 == 0;
        e.push_back(on ? 1.0 : 0.0);
        const bool high = (j % 10 == 1) ? true : on;
        a.push_back(high ? 10.0 + j % 3 : 0.0 + j % 3);
    }
    const EventCorrelation c = CorrelateEventWithIndicator(e, a, s);
    // Column 1 (event 1), row 1 (high): more than expected, red; column 0 row 1: fewer, blue; column 1
    // row 0 holds no point, which the minimum keeps unmarked.
    EXPECT_GT(c.Cells[1][1].Chi, 0);
    EXPECT_LT(c.Cells[0][1].Chi, 0);
    EXPECT_EQ(c.Cells[1][0].Chi, 0);
    int i = 0, k = 0;
    ASSERT_TRUE(c.CellOf(1.0, 11.0, i, k));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(k, 1);
    for (int p = 0; p < c.Pairs.Count(); ++p) {
        const TDoubleAndDouble& q = c.Pairs.GetItem(p);
        ASSERT_TRUE(c.CellOf(q.X, q.Y, i, k));
        const double chi = c.Cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)].Chi;
        EXPECT_EQ(q.Tag, chi > 0 ? CorrelationRed : chi < 0 ? CorrelationBlue : CorrelationGrey);
    }
    // A joint count equal to the minimum is not marked.
    s.MinSample = c.Cells[1][1].JointCount;
    EXPECT_EQ(CorrelateEventWithIndicator(e, a, s).Cells[1][1].Chi, 0);
    // Nor is a term equal to the critical value.
    s.MinSample = 5;
    s.Critical = std::fabs(c.Cells[1][1].Chi);
    EXPECT_EQ(CorrelateEventWithIndicator(e, a, s).Cells[1][1].Chi, 0);
}

TEST(EventCorrelation, RangesExcludeExtremesOfTheActiveBarsAndRowsTruncate)
{
    // Y 0..99 at the active bars, 1000 at an inactive one.
    std::vector<double> e{1e10}, a{1e10};
    for (int j = 0; j < 100; ++j) {
        e.push_back(1.0);
        a.push_back(j);
    }
    e.push_back(0.0);
    a.push_back(1000.0);
    EventCorrelationSettings s;
    s.ExcludePercent = 0;
    EventCorrelation c = CorrelateEventWithIndicator(e, a, s);
    EXPECT_EQ(c.MinY, 0);
    EXPECT_EQ(c.MaxY, 99);
    EXPECT_EQ(c.InsideText, "99.0%");
    EXPECT_TRUE(c.ExcludeEnabled);
    // A detrended zigzag takes the Y range of all pairs.
    s.DetrendedZigzag = true;
    c = CorrelateEventWithIndicator(e, a, s);
    EXPECT_FALSE(c.ExcludeEnabled);
    EXPECT_EQ(c.MaxY, 1000);
    EXPECT_EQ(c.InsideText, "100.0%");
    // Below YLo by less than one row: row 0; further below: outside.
    int i = 0, k = 0;
    const double row = (c.YHi - c.YLo) / c.Bins;
    EXPECT_TRUE(c.CellOf(1.0, c.YLo - row * 0.5, i, k));
    EXPECT_EQ(k, 0);
    EXPECT_FALSE(c.CellOf(1.0, c.YLo - row * 1.5, i, k));
}

} // namespace
