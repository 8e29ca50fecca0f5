// Step scoring by criterion kind: the stored pairs, the trade marks, the windows after the LBC and
// the validation of the lines before it, and the headline text.
#include "../backtest/backtest_fixture.hpp"
#include "core/base/empty_value.hpp"
#include "models/neural/backtestrun/backtest_step_scoring.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace qv;

namespace {

constexpr double E = EmptyValue;

// A scenario with the given criteria over two outputs, its results allocated, and step data of
// A positions (all price bars) with closes 100 + i, lines and targets as given per test.
struct Step
{
    bttest::History history;
    TBack_Testing_Info info;
    TBackTestStepData data;
    TBackTestStepScore score;
    explicit Step(std::vector<TBT_Test_Info> Criteria, int A = 20, int Lbc = 0)
    {
        info.Models = {bttest::Model("m")};
        history.AddOutput(info, "out0");
        history.AddOutput(info, "out1");
        info.Criteria = std::move(Criteria);
        info.IncrementLBCTimes = 2;
        info.AllocateResults();
        data.LBCIndex = Lbc;
        data.AxisCount = A;
        for (int i = 0; i < A; ++i) {
            data.Close.push_back(100 + i);
            data.Open.push_back(100 + i);
            data.High.push_back(101 + i);
            data.Low.push_back(99 + i);
        }
        data.Outputs.resize(2);
        for (auto& o : data.Outputs) {
            o.Target.assign(static_cast<std::size_t>(A), E);
            o.Line[0].assign(static_cast<std::size_t>(A), E);
            o.Line[1].assign(static_cast<std::size_t>(A), E);
        }
        data.Outputs[0].Name = "out0";
        data.Outputs[1].Name = "out1";
    }
    void Run() { ScoreBackTestStep(data, info, 0, 1, score); }
    TBTOutcome V(int O, int K, int C) const { return info.Values(0, O, K, 1, C); }
};

TBT_Test_Info Crit(int Kind, int Horizon)
{
    return bttest::Criterion(Kind, Horizon);
}

} // namespace

TEST(BackTestStepScoring, TwoTradesMarksTheFirstOutputsNetworkOnly)
{
    TBT_Test_Info two = Crit(8, 0);
    two.Window = 6;
    Step s({two});
    // Window [1, 7]: the network's forecast low at 2, high at 5; closes 100 at 2 and 110 at 5.
    s.data.Close[2] = 100;
    s.data.Close[5] = 110;
    const std::vector<double> f = {E, 0.5, 0.1, 0.4, 0.6, 0.9, 0.3, 0.5};
    for (int o = 0; o < 2; ++o)
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 8; ++i)
                s.data.Outputs[o].Line[k][i] = f[i];
    s.data.Outputs[1].Line[1].assign(20, 0.5); // flat: no distinct extremes
    s.Run();
    EXPECT_EQ(s.V(0, 0, 0), TBTOutcome(100, 100));
    EXPECT_EQ(s.info.SpareValues(0, 0, 0, 1, 0), TBTOutcome(100, 100));
    EXPECT_EQ(s.V(1, 0, 0), TBTOutcome(100, 100));
    EXPECT_EQ(s.V(1, 1, 0).first, E);
    ASSERT_EQ(s.score.TradeMarks.Count(), 2);
    EXPECT_EQ(s.score.TradeMarks.GetItem(0).X, 1);
    EXPECT_EQ(s.score.TradeMarks.GetItem(0).Y, 1);
    EXPECT_EQ(s.score.TradeMarks.GetItem(0).Tag, 2);
    EXPECT_EQ(s.score.TradeMarks.GetItem(1).X, -1);
    EXPECT_EQ(s.score.TradeMarks.GetItem(1).Tag, 5);
    EXPECT_NE(s.score.Text.find("<b>NN Model: 2 trades 6 bars after LBC)</b> = 100.00% win<br>"
                                "<b>Linear Model: 2 trades 6 bars after LBC)</b> = 100.00% win"),
              std::string::npos);
}

TEST(BackTestStepScoring, WindowsAfterTheLBC)
{
    // h = 0: one position, no correlation; a singular shift of 3 moves every window.
    {
        Step s({Crit(0, 0), Crit(2, 4)}, 20, 2);
        // The target rises; the line rises up to 6 and falls after it.
        for (int i = 0; i < 20; ++i) {
            s.data.Outputs[0].Target[i] = i;
            s.data.Outputs[0].Line[0][i] = i <= 6 ? i : 12 - i;
        }
        s.Run();
        EXPECT_EQ(s.V(0, 0, 0).first, E);
        EXPECT_DOUBLE_EQ(s.V(0, 0, 1).first, 100.0); // 2..6
        s.info.SingularShift = 3;                    // 5..9: one step of four agrees
        s.Run();
        EXPECT_DOUBLE_EQ(s.V(0, 0, 1).first, 25.0);
        EXPECT_EQ(s.score.Text, "<b>NN Model: Coincidence NN Target (4bars after LBC)</b> =  25.0%");
    }
    // The LBC at the last entry: the next-bar kinds are skipped and stay empty.
    {
        Step s({Crit(1, 1), Crit(3, 1), Crit(5, 1)}, 10, 9);
        for (int i = 0; i < 10; ++i)
            s.data.Outputs[0].Line[0][i] = s.data.Outputs[0].Target[i] = i;
        s.Run();
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(s.V(0, 0, c).first, E);
        s.data.LBCIndex = 4; // now kind 1 and 3: both rose = 100; kind 5 has no price hook
        s.Run();
        EXPECT_EQ(s.V(0, 0, 0).first, 100);
        EXPECT_EQ(s.V(0, 0, 1).first, 100);
        EXPECT_EQ(s.V(0, 0, 2).first, E);
        EXPECT_EQ(s.V(0, 0, 0).second, E); // only the first value is written
    }
}

TEST(BackTestStepScoring, TradesNeedNTurns)
{
    TBT_Test_Info trades = Crit(7, 0);
    trades.Signals = 2;
    trades.Swing = 1;
    Step s({trades}, 30, 10);
    s.data.TradeBars = 100;
    // One turn only: a rise to 20 then a fall.
    for (int i = 0; i < 30; ++i)
        s.data.Outputs[0].Line[0][i] = i <= 20 ? i : 40 - i;
    s.Run();
    EXPECT_EQ(s.V(0, 0, 0).first, E);
    // Two turns: a low at 25 too; the short from 20 to 25 wins (closes rise all along: it loses).
    for (int i = 25; i < 30; ++i)
        s.data.Outputs[0].Line[0][i] = i - 10;
    s.Run();
    EXPECT_EQ(s.V(0, 0, 0).first, 50.0);
}

TEST(BackTestStepScoring, ValidationEmptiesAPoorFit)
{
    Step s({Crit(0, 5), Crit(9, 5)}, 40, 20);
    s.data.ValidateBars = 20;
    s.data.MinR = 0.3;
    // Before the LBC the network's line is a weak copy of the target (r about 0.25), the linear
    // model's a good one.
    for (int i = 0; i < 40; ++i) {
        const double t = std::sin(i * 1.3), noise = std::cos(i * 2.9 + 1);
        s.data.Outputs[0].Target[i] = t;
        s.data.Outputs[0].Line[1][i] = t;
        s.data.Outputs[0].Line[0][i] = t + 3.6 * noise;
    }
    s.Run();
    ASSERT_EQ(s.score.Log.size(), 4u);
    const std::string& nn = s.score.Log[0];
    EXPECT_EQ(nn.substr(0, 10), "out0 NN r=");
    EXPECT_EQ(nn.substr(nn.size() - 3), "NOT");
    const double r = std::stod(nn.substr(10, 5));
    EXPECT_LT(r, 0.3);
    EXPECT_EQ(s.score.Log[1], "out0 LIN r=1.000 OK");
    EXPECT_EQ(s.V(0, 0, 0).first, E);
    EXPECT_NE(s.V(0, 0, 0).second, E);
    EXPECT_EQ(s.V(0, 0, 1).first, E);
    EXPECT_DOUBLE_EQ(s.V(0, 1, 0).first, 1.0);
}

TEST(BackTestStepScoring, DirectionsByMethod)
{
    // Closes rise; the forecast falls over the window: every method but "IAD" disagrees.
    for (int method = 0; method <= 5; ++method) {
        SCOPED_TRACE(method);
        TBT_Test_Info d = Crit(6, 6);
        d.Method = method;
        Step s({d}, 20, 3);
        for (int i = 0; i < 20; ++i)
            s.data.Outputs[0].Line[0][i] = 10.0 - i;
        s.Run();
        if (method == 2) {
            EXPECT_EQ(s.V(0, 0, 0).first, E);
            continue;
        }
        EXPECT_EQ(s.V(0, 0, 0), TBTOutcome(-1, -1));
        EXPECT_EQ(s.info.SpareValues(0, 0, 0, 1, 0), TBTOutcome(-1, -1));
        EXPECT_NE(s.score.Text.find("(6 bars after LBC)</b> negative"), std::string::npos);
    }
}
