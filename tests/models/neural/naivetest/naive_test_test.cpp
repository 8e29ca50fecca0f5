// The naive forecast test: the orders tested, the sample size near the end of the history, the same
// counts on a second run and for any number of parts, a flat series, clamped orders.
#include "../backtest/backtest_fixture.hpp"
#include "core/random/random.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/naivetest/naive_test.hpp"
#include "prices/series/series_fixture.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// The input holds pointers to series and scenario, and its lambdas capture this, so an instance
// must stay at the address where it was built for as long as Run is called.
struct Naive
{
    std::unique_ptr<TTime_Set> series = seriestest::Series(seriestest::Day);
    TBack_Testing_Info scenario;
    TNaiveTestInput in;
    // Both Uniform functions draw from this one state and nothing here sets it back, so a second
    // Run starts from wherever the first left it.
    std::uint32_t state = 5;
    explicit Naive(int Bars, bool Flat = false, int Lbc = 100)
    {
        // One close a day. The sines have unrelated periods, so the prices are the same on every
        // build without repeating in a simple cycle. Flat gives 50 throughout, hence no movement
        // at all.
        for (int i = 0; i < Bars; ++i)
            seriestest::AddClose(*series, seriestest::At(2020, 1, 1) + i * seriestest::Day,
                                 Flat ? 50.0
                                      : 100 + 10 * std::sin(i / 6.0) + 4 * std::sin(i * 1.7) +
                                            2 * std::sin(i * i * 0.37));
        scenario.NormalizeLBC = 0;
        scenario.IncrementShift = 1;
        in.History = series.get();
        in.Scenario = &scenario;
        in.LBCBar = Lbc + 1;
        in.Placement.BaseIndex = Lbc;
        // The axis reaches 20 positions past the last bar: with 500 bars the last one is index 499
        // and AxisCount is 520.
        in.Placement.AxisCount = Bars + 20;
        in.Placement.LastBarIndex = Bars - 1;
        in.Placement.Moment = [](int P) { return P * 1.0; };
        in.Placement.LocalHour = [](int) { return 12.0; };
        // Moment returns the position itself, so this single interval lets through every position
        // of the axis.
        in.Placement.FilterIntervals = {{0.0, 1e9}};
        in.Placement.Uniform = [this] { return RandomFrom(state); };
        in.Uniform = [this] { return RandomFrom(state); };
    }
    std::vector<std::string> Run(const TNaiveTestOptions& O) { return NaiveForecastTest(O, in); }
};

// rfind with position 0 matches only at the start of a line, so a Head further inside a line is
// not counted.
int Lines(const std::vector<std::string>& R, const std::string& Head)
{
    return static_cast<int>(
        std::count_if(R.begin(), R.end(), [&](const std::string& l) { return l.rfind(Head, 0) == 0; }));
}

// Gathers the lines right after the heading From while they begin with "Order=", each cut at its
// first blank. The first other line ends the list, which keeps the orders of the next model out of
// it.
std::vector<std::string> Between(const std::vector<std::string>& R, const std::string& From)
{
    std::vector<std::string> out;
    auto it = std::find(R.begin(), R.end(), From);
    for (++it; it < R.end() && it->rfind("Order=", 0) == 0; ++it)
        out.push_back(it->substr(0, it->find(' ')));
    return out;
}

} // namespace

TEST(NaiveForecastTest, OrdersOfTheModels)
{
    Naive n(500);
    TNaiveTestOptions o;
    o.SampleSize = 200;
    const auto r = n.Run(o);
    EXPECT_EQ(r.front(), "Sample Size: 200");
    EXPECT_EQ(Between(r, "Model: Linear Regression:"),
              (std::vector<std::string>{"Order=2", "Order=3", "Order=4", "Order=5", "Order=6", "Order=7",
                                        "Order=8", "Order=9", "Order=10"}));
    EXPECT_EQ(Between(r, "Model: Linear AutoRegression (AR):"),
              (std::vector<std::string>{"Order=1", "Order=2", "Order=3", "Order=4", "Order=5"}));
    // A maximum of 200 is asked for, yet the autoregression is expected to stop at order 50.
    o.MaxOrder = 200;
    o.LinearRegression = false;
    const auto wide = n.Run(o);
    const auto ar = Between(wide, "Model: Linear AutoRegression (AR):");
    // Guards the back() below, which must not be called on an empty vector.
    ASSERT_FALSE(ar.empty());
    EXPECT_EQ(ar.back(), "Order=50");
    // An order far beyond the tallies is limited to them.
    o.MaxOrder = 100000;
    // With the minimum as high as the maximum there is no small order left to test, so the report
    // has to come out without a single order line.
    o.MinOrder = 100000;
    o.Autoregression = false;
    o.LinearRegression = true;
    const auto clamped = n.Run(o);
    EXPECT_EQ(ClampNaiveTestOptions(o).MaxOrder, NaiveTestMaxOrder);
    EXPECT_EQ(Lines(clamped, "Order="), 0);
}

TEST(NaiveForecastTest, SampleSizeNearTheEndAndAFlatSeries)
{
    {
        Naive n(100, false, 98); // 100 bars - LBC bar 99 - 1 - horizon 1
        TNaiveTestOptions o;
        o.ConstantTrend = true;
        const auto r = n.Run(o);
        // 100 - 99 - 1 - 1 = -1: the negative size is reported as it stands, and no order or
        // comparison may follow it.
        EXPECT_EQ(r.front(), "Sample Size: -1");
        EXPECT_EQ(Lines(r, "Order="), 0);
        EXPECT_EQ(std::find(r.begin(), r.end(), "Compare price now and 1 trades ago"), r.end());
    }
    {
        Naive n(300, true);
        TNaiveTestOptions o;
        o.SampleSize = 50;
        o.ConstantTrend = true;
        const auto r = n.Run(o);
        // Comparing the whole report means that one additional line fails the case: without price
        // changes the three headings stand alone.
        EXPECT_EQ(r,
                  (std::vector<std::string>{"Sample Size: 50", "Model: Linear Regression:",
                                            "Model: Linear AutoRegression (AR):", "Model: Constant Trend:"}));
    }
}

TEST(NaiveForecastTest, SameCountsOnASecondRunAndForAnyNumberOfParts)
{
    Naive n(600);
    TNaiveTestOptions o;
    o.SampleSize = 300;
    o.MaxOrder = 30;
    o.Horizon = 3;
    o.ConstantTrend = true;
    o.MeanChange = true;
    o.SquareRegression = true;
    o.Parts = 1;
    const auto one = n.Run(o);
    // The generator state has moved on if the first run drew from it, so equality also shows that
    // these counts don't hang on the draws.
    EXPECT_EQ(n.Run(o), one);
    // Eight parts must give the same lines in the same order as the single part, not just the same
    // totals.
    o.Parts = 8;
    EXPECT_EQ(n.Run(o), one);
    EXPECT_EQ(Lines(one, "3 bar var="), 2);
    EXPECT_NE(std::find(one.begin(), one.end(), std::string(NaiveMeanChangeText) + " Order=5"), one.end());
    // The random curve: one line per bar of the horizon and the average movement.
    o.RandomCurve = true;
    // The models switched on above stay on, so the counts below are over the whole report and not
    // over the random curve alone.
    const auto random = n.Run(o);
    EXPECT_NE(std::find(random.begin(), random.end(), std::string(NaiveRandomCurveText)), random.end());
    EXPECT_EQ(Lines(random, "Average 1 bar movement="), 1);
    EXPECT_EQ(Lines(random, "1 bar var="), 3);
}
