// The 'Events Information' evaluation over a daily history: the trades of a pair of offsets on
// either side, their counts, largest trades, equity and the summary lines.
#include "core/settings/trader_settings.hpp"
#include "eventcalc/efficiency/strategy_evaluation.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "support/setting_guard.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using gridtest::Day;
using gridtest::T0;

class StrategyEvaluation : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::int32_t> begin{InvolvedPrices().TBeg};
    testsupport::SettingGuard<std::int32_t> end{InvolvedPrices().TEnd};
    testsupport::SettingGuard<std::int32_t> beginKind{InvolvedPrices().TBegIndex};
    testsupport::SettingGuard<std::int32_t> endKind{InvolvedPrices().TEndIndex};
    void SetUp() override
    {
        InvolvedPrices().TBeg = InvolvedPrices().TEnd = -1;
        InvolvedPrices().TBegIndex = InvolvedPrices().TEndIndex = 0; // the Close
        // Bar 10: 100, bar 13: 110; bar 20: 100, bar 23: 95; the rest 50 + b.
        std::vector<double> closes;
        for (int b = 1; b <= 40; ++b)
            closes.push_back(50 + b);
        closes[9] = 100;
        closes[12] = 110;
        closes[19] = 100;
        closes[22] = 95;
        grid.DailyHistory(closes);
    }
    static double TOfBar(int b) { return T0 + (b - 1) * Day; }
    TradeEvaluationInput Input(TradeDirection D) const
    {
        TradeEvaluationInput in;
        in.Direction = D;
        in.BuyOffset = 5; // swapped to 3 and 5
        in.SellOffset = 3;
        in.PeriodFrom = in.HoldFrom = TOfBar(1);
        in.PeriodTo = in.HoldTo = TOfBar(40);
        in.Rules = CurrentInvolvedPriceRules();
        return in;
    }
    gridtest::Grid grid;
};

TEST_F(StrategyEvaluation, LongTradesCountWinsLossesAndEquity)
{
    // Occurrences at bars 7 and 17 with the offsets 6 and 3 (taken as 3..6): bought at bars 10 and
    // 20, sold at 13 and 23, 100 -> 110 and 100 -> 95; the one at bar 39 sells past the period.
    std::vector<TPointInfo> points = {{TOfBar(7)}, {TOfBar(17)}, {TOfBar(39)}};
    TradeEvaluationInput in = Input(TradeDirection::Long);
    in.BuyOffset = 6;
    in.SellOffset = 3;
    const TradeEvaluation r = EvaluateTrades(*grid, points, in);
    EXPECT_EQ(in.BuyOffset, 3);
    EXPECT_EQ(in.SellOffset, 6);
    EXPECT_EQ(points[0].Status, 0);
    EXPECT_EQ(points[0].BuyPrice, 100);
    EXPECT_EQ(points[0].SellPrice, 110);
    EXPECT_EQ(points[2].Status, 2); // sold past the period
    EXPECT_EQ(r.Wins, 1);
    EXPECT_EQ(r.Losses, 1);
    EXPECT_NEAR(r.Equity, 1.045, 1e-12);
    EXPECT_EQ(LargestWinText(r), "10.00000$( 10.00%)");
    EXPECT_EQ(LargestLossText(r), "5.00000$(  5.00%)");
    const std::vector<std::string> summary = SummaryLines(r);
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(summary[0],
              "If you invest $1000 , your profit will be $   45.00 or  4.50% for 2 action   2.25%/action");
    EXPECT_EQ(summary[2].substr(0, 22), "Buy and Hold strategy=");

    // Short: the fall wins.
    TradeEvaluationInput shortIn = Input(TradeDirection::Short);
    shortIn.BuyOffset = 3;
    shortIn.SellOffset = 6;
    const TradeEvaluation s = EvaluateTrades(*grid, points, shortIn);
    EXPECT_EQ(s.Wins, 1);
    EXPECT_EQ(s.Losses, 1);
    EXPECT_NEAR(s.Equity, 100.0 / 110 * 100.0 / 95, 1e-12);
    EXPECT_EQ(LargestWinText(s), "5.00000$(  5.26%)");
}

// An evaluation and an offset search price by the rules handed to them as they start: the trader
// options changed afterwards (here to the bars after) apply from the next one.
TEST_F(StrategyEvaluation, TheRulesHandedAtTheStartPriceTheTrades)
{
    std::vector<TPointInfo> points = {{TOfBar(7)}, {TOfBar(17)}};
    TradeEvaluationInput closes = Input(TradeDirection::Long);
    closes.BuyOffset = 3; // bought at bars 10 and 20, sold at 13 and 23
    closes.SellOffset = 6;
    const auto optimize = [&](const TradeEvaluationInput& In) {
        const OptimizeResult r = OptimizeOffsets(*grid, points, In, -4, 6, OptimizeGoal::Risk, {}, {}, 1);
        std::vector<std::string> lines;
        for (const auto& s : r.Strategies)
            lines.push_back(s->Text());
        return lines;
    };
    const std::vector<std::string> search = optimize(closes);
    InvolvedPrices().TBeg = InvolvedPrices().TEnd = 1;
    TradeEvaluationInput in = closes;
    EvaluateTrades(*grid, points, in);
    EXPECT_EQ(points[0].BuyPrice, 100);
    EXPECT_EQ(points[0].SellPrice, 110);
    EXPECT_EQ(optimize(closes), search);
    TradeEvaluationInput after = Input(TradeDirection::Long);
    after.BuyOffset = 3;
    after.SellOffset = 6;
    EXPECT_NE(optimize(after), search) << "the next search takes the bars after";
    EvaluateTrades(*grid, points, after);
    EXPECT_NE(points[0].SellPrice, 110) << "the next evaluation takes the bars after";
}

TEST_F(StrategyEvaluation, NoTradeGivesNoSummaryAndEmptyLargestTrades)
{
    std::vector<TPointInfo> points = {{TOfBar(39)}};
    TradeEvaluationInput in = Input(TradeDirection::Long);
    const TradeEvaluation r = EvaluateTrades(*grid, points, in);
    EXPECT_EQ(r.Wins + r.Losses, 0);
    EXPECT_TRUE(SummaryLines(r).empty());
    EXPECT_TRUE(LargestWinText(r).empty());
    EXPECT_TRUE(LargestLossText(r).empty());
}

TEST_F(StrategyEvaluation, OptimisersTryEveryPairInSearchOrderAndSortByBalance)
{
    std::vector<TPointInfo> points = {{TOfBar(7)}, {TOfBar(17)}, {TOfBar(25)}, {TOfBar(30)}};
    const std::vector<TPointInfo> before = points;
    for (OptimizeGoal goal : {OptimizeGoal::Profit, OptimizeGoal::Risk}) {
        const OptimizeResult r = OptimizeOffsets(*grid, points, Input(TradeDirection::Long), -4, 6, goal);
        ASSERT_EQ(r.Strategies.size(), 55u); // 10 + 9 + ... + 1 pairs
        EXPECT_FALSE(r.Broken);
        // The same search one pair after another: the first of the best scores wins.
        double best = -1e16;
        int buy = 0, sell = 0;
        std::vector<TSimpleStrategyInfo> order;
        for (int b = -4; b <= 6; ++b)
            for (int s = b + 1; s <= 6; ++s) {
                std::vector<TPointInfo> p = before;
                TradeEvaluationInput in = Input(TradeDirection::Long);
                in.BuyOffset = b;
                in.SellOffset = s;
                const TradeEvaluation e = EvaluateTrades(*grid, p, in);
                const double score = goal == OptimizeGoal::Profit ? e.Equity : e.Wins;
                if (score > best) {
                    best = score;
                    buy = b;
                    sell = s;
                }
                order.push_back({b, s, e.Wins, e.Losses, static_cast<double>(e.Wins - e.Losses), {}});
            }
        EXPECT_EQ(r.BuyOffset, buy);
        EXPECT_EQ(r.SellOffset, sell);
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return std::fabs(a.Balance) > std::fabs(b.Balance);
        });
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(r.Strategies[i]->BuyOffset, order[i].BuyOffset) << i;
            EXPECT_EQ(r.Strategies[i]->SellOffset, order[i].SellOffset) << i;
            EXPECT_EQ(r.Strategies[i]->Wins, order[i].Wins) << i;
            EXPECT_EQ(r.Strategies[i]->Losses, order[i].Losses) << i;
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i].Status, before[i].Status);

    // A break stops the search; what was tried is kept in search order.
    std::atomic<int> asked{0}; // asked from any part
    const OptimizeResult broken = OptimizeOffsets(*grid, points, Input(TradeDirection::Long), -4, 6,
                                                  OptimizeGoal::Risk, [&] { return ++asked > 1000; });
    EXPECT_FALSE(broken.Broken);
    const OptimizeResult stopped = OptimizeOffsets(*grid, points, Input(TradeDirection::Long), -4, 6,
                                                   OptimizeGoal::Risk, [] { return true; });
    EXPECT_TRUE(stopped.Broken);
    EXPECT_TRUE(stopped.Strategies.empty());
}

TEST_F(StrategyEvaluation, OptimiserKeepsThePriceRulesItStartedWith)
{
    // Plateaus of closes, so that pairs walk back over bars of one price, and opens that differ
    // from the closes, so that the price kinds and the bar modes change what a pair wins.
    auto& bars = grid->TimeSet;
    for (int b = 1; b <= bars.Count(); ++b) {
        TSingle_Time_Set& bar = *bars.Bar(b);
        bar.Values[3] = 60 + (b / 4) % 3;       // the Close
        bar.Values[0] = 60 + (b * 7) % 5 - 0.5; // the Open
    }
    const std::vector<TPointInfo> points = {{TOfBar(6)}, {TOfBar(11)}, {TOfBar(19)}, {TOfBar(27)}};
    const auto run = [&](const std::function<void(int, int)>& Progress) {
        std::vector<std::pair<int, int>> counts;
        const OptimizeResult r = OptimizeOffsets(*grid, points, Input(TradeDirection::Long), -4, 6,
                                                 OptimizeGoal::Profit, {}, Progress, 1);
        for (const auto& s : r.Strategies)
            counts.emplace_back(s->BuyOffset * 100 + s->SellOffset, s->Wins * 100 + s->Losses);
        return counts;
    };
    const auto otherRules = [] {
        InvolvedPrices().TBeg = 1;
        InvolvedPrices().TEnd = 0;
        InvolvedPrices().TBegIndex = 1; // the Open
        InvolvedPrices().TEndIndex = 3; // the Low
    };
    const auto closeRules = [] {
        InvolvedPrices().TBeg = InvolvedPrices().TEnd = -1;
        InvolvedPrices().TBegIndex = InvolvedPrices().TEndIndex = 0;
    };
    const auto closes = run({});
    otherRules();
    const auto others = run({});
    ASSERT_NE(closes, others); // the rules matter to this history
    // The Options dialog changing the rules while the search runs changes nothing of it.
    closeRules();
    EXPECT_EQ(run([&](int, int) { otherRules(); }), closes);
    otherRules();
    EXPECT_EQ(run([&](int, int) { closeRules(); }), others);
}

TEST_F(StrategyEvaluation, TradeListsKeepTheOccurrencesOrderOrPutLargerMovesFirst)
{
    // Rises of 10 %, 2 % and 10 %, a fall of 5 %, an unchanged trade and one not evaluated.
    std::vector<TPointInfo> points = {{TOfBar(1), 100, 110, 0}, {TOfBar(2), 100, 102, 0},
                                      {TOfBar(3), 100, 110, 0}, {TOfBar(4), 100, 95, 0},
                                      {TOfBar(5), 100, 100, 0}, {TOfBar(6), 100, 150, 2}};
    const TradeLists data = BuildTradeLists(*grid, points, TradeDirection::Long, false);
    ASSERT_EQ(data.UpBreaks.size(), 3u);
    EXPECT_EQ(data.UpBreaks[1].Moment, TOfBar(2));
    ASSERT_EQ(data.DownBreaks.size(), 1u);
    EXPECT_TRUE(data.Winning[0].starts_with("10.00%up  "));
    EXPECT_TRUE(data.Losing[0].starts_with(" 5.00%down  "));
    const TradeLists byChange = BuildTradeLists(*grid, points, TradeDirection::Long, true);
    ASSERT_EQ(byChange.UpBreaks.size(), 3u);
    EXPECT_EQ(byChange.UpBreaks[0].Moment, TOfBar(1)); // equal moves keep their order
    EXPECT_EQ(byChange.UpBreaks[1].Moment, TOfBar(3));
    EXPECT_EQ(byChange.UpBreaks[2].Moment, TOfBar(2));
    const TradeLists shorts = BuildTradeLists(*grid, points, TradeDirection::Short, true);
    EXPECT_EQ(shorts.Winning, byChange.Losing);
    EXPECT_EQ(shorts.Losing, byChange.Winning);
}

} // namespace
