// Buy and sell signals of a projection line, their confirmation, the simulated trades with their
// statistics, and the report's texts.
#include "models/neural/signals/bss.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/time_set.hpp"

#include <gtest/gtest.h>

using namespace seriestest;

namespace {

// Expected in statistics that were not set and in oscillator positions without a value. The tests
// mostly compare it with EXPECT_EQ, so it has to match exactly.
constexpr double E = 1e10;

qv::TOrvuDoubleList List(const std::vector<double>& Values)
{
    qv::TOrvuDoubleList list;
    for (double v : Values)
        list.Add(v);
    return list;
}

// Runs the generator over the whole line, both end indexes included, and copies the marks to a
// plain vector. Comparing whole vectors also checks that there is one mark for each point of the
// line.
std::vector<int> Marks(const qv::TBSSAlgorithm& A, const std::vector<double>& Line,
                       const std::vector<double>& Filter)
{
    qv::TOrvuIntegerList marks;
    qv::GenerateBuySellSignals(A, List(Line), List(Filter), 0, static_cast<int>(Line.size()) - 1, marks);
    std::vector<int> out;
    for (int i = 0; i < marks.Count(); ++i)
        out.push_back(marks.GetItem(i));
    return out;
}

TEST(BuySellSignals, TurnsAndTheirConfirmation)
{
    // The swings are 0.2 or more, while the case before this line is used rises only 0.07 from its
    // low of 0.45 and gets no mark. The end points stay 0 even where they are extreme, such as the
    // 0.9.
    const std::vector<double> waves = {0.9, 0.5, 0.7, 0.4, 0.8, 0.3, 0.6};
    // Oversold at or below 40, overbought at or above 60 (the limits themselves confirm).
    const std::vector<double> oscillator = {50, 50, 70, 40, 50, 60, 20};
    struct Case
    {
        const char* what;
        std::vector<double> line;
        int confirmKind;
        std::vector<int> marks;
    };
    // In the confirmed case the turns are at 1 to 5. The 70 at 2 comes before any oversold turn
    // and is dropped, 40 at 3 gives the buy, 50 at 4 confirms nothing, and 60 at 5 gives a sell
    // although the line has a low there. The 20 at 6 is no turn.
    const Case cases[] = {
        {"a falling line", {1.0, 0.9, 0.8, 0.7}, 0, {0, 0, 0, 0}},
        {"no rise of the wing after the low", {0.5, 0.45, 0.5, 0.52}, 0, {0, 0, 0, 0}},
        {"a peak first: the first mark is a buy", waves, 0, {0, -1, 1, -1, 1, -1, 0}},
        // Turns before the first oversold one are dropped; then overbought and oversold alternate
        // whatever the turn's own direction.
        {"confirmed", waves, 2, {0, 0, 0, -1, 0, 1, 0}},
        {"nothing confirmed where the oscillator is empty", waves, 1, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        qv::TBSSAlgorithm a;
        a.ConfirmKind = c.confirmKind;
        // Kind 1 gets a filter without values, so no turn can be confirmed. Kind 0 gets the
        // oscillator too, and its marks show that it is ignored.
        const std::vector<double> filter = c.confirmKind == 1 ? std::vector<double>(7, E) : oscillator;
        EXPECT_EQ(Marks(a, c.line, filter), c.marks) << c.what;
    }

    qv::TBSSAlgorithm a;
    a.ConfirmPeriod = 14;
    EXPECT_EQ(qv::ConfirmFormula(a), "");
    a.ConfirmKind = 1;
    EXPECT_EQ(qv::ConfirmFormula(a), "DSLOW:14:3");
    // The period fills only the first number of the formula; the 3 stays whatever the period is.
    a.ConfirmKind = 2;
    EXPECT_EQ(qv::ConfirmFormula(a), "RSI:14");
    EXPECT_EQ(qv::ConfirmSignalTest(a, 40.0), -1);
    EXPECT_EQ(qv::ConfirmSignalTest(a, 60.0), 1);
    EXPECT_EQ(qv::ConfirmSignalTest(a, 50.0), 0);
    // An empty value must not count as overbought, though as a number it is far above the upper
    // limit.
    EXPECT_EQ(qv::ConfirmSignalTest(a, E), 0);
    a.ConfirmKind = 0;
    // Without a confirmation kind the limits are not applied: 10 would be oversold under kind 2.
    EXPECT_EQ(qv::ConfirmSignalTest(a, 10.0), 0);
}

// Each test calls Prices first, which builds the series, the axis and a new simulation, and then
// Trade. The settings in algorithm_ outlast a second Prices call, but the values calculated by the
// replaced simulation do not, so the filter has to be calculated again.
class TradesTest : public ::testing::Test
{
protected:
    // Daily bars of these closes; the time axis has Extra moments beyond the last bar.
    void Prices(const std::vector<double>& Closes, int Extra = 0)
    {
        history_ = Series(Day);
        for (std::size_t i = 0; i < Closes.size(); ++i)
            AddBar(*history_, At(2020, 1, 1) + static_cast<double>(i) * Day, Closes[i], Closes[i] + 1,
                   Closes[i] - 1, Closes[i]);
        // The axis uses the same start and step as the bars, so index i means bar i up to the last
        // bar, and later indexes have no price.
        qv::TOrvuDoubleList axis;
        for (std::size_t i = 0; i < Closes.size() + static_cast<std::size_t>(Extra); ++i)
            axis.Add(At(2020, 1, 1) + static_cast<double>(i) * Day);
        bss_ = std::make_unique<qv::TBSS>(*history_, axis);
    }
    // Returns the fixture's own object, not a copy: a later Trade changes what an earlier
    // reference shows, and a later Prices call leaves that reference dangling.
    qv::TBSS& Trade(const std::vector<double>& Line)
    {
        bss_->SimulateLine(List(Line), algorithm_, 0, static_cast<int>(Line.size()) - 1);
        return *bss_;
    }
    std::vector<std::string> Texts(const qv::TReportPane& Pane)
    {
        std::vector<std::string> out;
        for (const auto& l : Pane)
            out.push_back(l.Text);
        return out;
    }

    std::unique_ptr<qv::TTime_Set> history_;
    std::unique_ptr<qv::TBSS> bss_;
    qv::TBSSAlgorithm algorithm_;
};

TEST_F(TradesTest, TwoTransactionsSetOnlyTheTotalsAndTheCounts)
{
    Prices({10, 12, 11});
    const qv::TBSS& b = Trade({0.2, 0.8, 0.5});
    ASSERT_EQ(b.Transactions.size(), 2u);
    EXPECT_EQ(b.Transactions[0]->Signal, -1);
    EXPECT_EQ(b.Transactions[1]->Signal, 1);
    EXPECT_EQ(b.Transactions[1]->Previous, b.Transactions[0].get());
    // The initial 100 buys 10 units at 10, which are worth 120 at the sell price of 12. Holding
    // from the first close to the last, 10 to 11, gives the 10 of BuyHold.
    EXPECT_DOUBLE_EQ(b.Transactions[1]->Capital, 120);
    EXPECT_DOUBLE_EQ(b.TotalProfit, 20);
    EXPECT_DOUBLE_EQ(b.ProfitRatio, 0.2);
    EXPECT_NEAR(b.BuyHold, 10, 1e-9);
    EXPECT_EQ(b.Winners, 1);
    EXPECT_EQ(b.Losers, 0);
    for (double v : {b.PricedSpan, b.AvLength, b.MinLength, b.MaxLength, b.GrossProfit, b.GrossLoss,
                     b.AverageWin, b.AverageLoss, b.LargestWin, b.LargestLoss, b.GrossRatio})
        EXPECT_EQ(v, E);
    // Bar indexes use -1 for "none", unlike the amounts and lengths above.
    EXPECT_EQ(b.LastPricedIndex, -1);
    EXPECT_EQ(b.LargestWinBar, -1);
    EXPECT_EQ(b.LargestLossBar, -1);
}

TEST_F(TradesTest, SixTransactionsGiveEveryStatistic)
{
    // Buy 10, sell 12 (win, +20), buy 12 (equal: a loss), sell 12 (a loss of profit 0), buy 11 (win),
    // sell 9 (loss).
    Prices({10, 12, 12, 12, 11, 9, 10});
    // Buys are judged as well, against the sell before them: buying back lower wins. The first buy
    // has nothing before it, so six transactions give five outcomes, two wins and three losses.
    const qv::TBSS& b = Trade({0.2, 0.8, 0.2, 0.8, 0.2, 0.8, 0.5});
    ASSERT_EQ(b.Transactions.size(), 6u);
    EXPECT_EQ(b.Transactions[3]->Outcome(), -1);
    EXPECT_EQ(b.Transactions[3]->Profit(), 0);
    // Only a sell realises a profit, so a buy has an outcome but an empty profit.
    EXPECT_EQ(b.Transactions[2]->Profit(), E);
    // The 120 held after the second sell buys 120 / 11 units, and these are sold at 9: about
    // 98.18.
    const double lastCapital = 120.0 / 11 * 9;
    EXPECT_DOUBLE_EQ(b.TotalProfit, lastCapital - 100);
    EXPECT_DOUBLE_EQ(b.GrossProfit, 20);
    EXPECT_DOUBLE_EQ(b.AverageWin, 20);
    EXPECT_DOUBLE_EQ(b.GrossLoss, lastCapital - 120);
    // Equal to the gross loss, so the sell with profit 0 is left out of the divisor although it
    // counts among the losers. In the same way the average win is 20 with two winners, as one of
    // them is a buy.
    EXPECT_DOUBLE_EQ(b.AverageLoss, lastCapital - 120);
    EXPECT_DOUBLE_EQ(b.LargestLoss, lastCapital - 120);
    EXPECT_EQ(b.LargestLossBar, 5);
    EXPECT_DOUBLE_EQ(b.LargestWin, 20);
    EXPECT_EQ(b.LargestWinBar, 1);
    EXPECT_DOUBLE_EQ(b.GrossRatio, 20 / (lastCapital - 120));
    EXPECT_EQ(b.Winners, 2);
    EXPECT_EQ(b.Losers, 3);
    EXPECT_EQ(b.MaxConsecWinners, 1);
    EXPECT_EQ(b.MaxConsecLosers, 2);
    EXPECT_NEAR(b.AvLength, 1, 1e-6);
    EXPECT_NEAR(b.MinLength, 1, 1e-6);
    EXPECT_NEAR(b.MaxLength, 1, 1e-6);
    // Runs from the first transaction at bar 0 to the last at bar 5; the bar after it adds
    // nothing.
    EXPECT_NEAR(b.PricedSpan, 5, 1e-6);
    EXPECT_EQ(b.LastPricedIndex, 5);
    EXPECT_DOUBLE_EQ(b.BuyHold, 0);
    EXPECT_EQ(b.SummaryText(),
              "Profit=-$1.82 (B/H=$0.00)   %Win trades=40.0% (+2/-3)  Max cons. win=1  Max cons. loss=2");

    qv::TReportPane summary, past, future;
    b.ReportText(&summary, &past, &future);
    EXPECT_EQ(past.size(), 6u);
    EXPECT_TRUE(future.empty());
    // The colour follows the kind of signal and not its success: the sell below is a win and still
    // red.
    EXPECT_EQ(past[0].Colour, qv::ReportGreen);
    EXPECT_EQ(past[1].Colour, qv::ReportRed);
    // Only the start and the end of the text are compared, which leaves out the date between them.
    EXPECT_EQ(past[1].Text.rfind("Sell (win) ", 0), 0u) << past[1].Text;
    EXPECT_TRUE(past[1].Text.ends_with(" price $12.00")) << past[1].Text;
    const std::vector<std::string> lines = Texts(summary);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], " Profit Profile (initial $100.00):");
    EXPECT_EQ(lines[1].rfind("Total Loss=-$1.82 ; in ", 0), 0u) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(" ; 6 trades")) << lines[1];
    // Losses print without their sign here, and the two spaces at the end belong to the text.
    EXPECT_EQ(lines[2], "Gross Prof=$20.00  Gross Loss=$21.82  ");
    EXPECT_EQ(lines[3], "Buy Hold (Loss)=$0.00");
    // 20 / 21.82 without the sign, while GrossRatio itself is negative. The profit factor below
    // keeps its sign: -1.82 / 100.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Avg win/avg loss ratio=0.917"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Profit factor (Loss)=-0.0182"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Transaction Info:"), lines.end());
    for (const auto& l : summary)
        EXPECT_TRUE(l.Bold) << l.Text;
    EXPECT_EQ(summary[0].Colour, qv::ReportBlack);
    EXPECT_EQ(summary[1].Colour, qv::ReportRed);
}

TEST_F(TradesTest, TransactionsBeyondTheLastBarAreNotTraded)
{
    Prices({10, 11, 12}, 7);
    const qv::TBSS& b = Trade({0.5, 0.5, 0.5, 0.5, 0.2, 0.8, 0.2, 0.8, 0.2, 0.8});
    // The turns at 4 to 8 become transactions and the last point does not. The last bar has index
    // 2, so none of them has a price, and the totals are 0 rather than empty.
    ASSERT_EQ(b.Transactions.size(), 5u);
    EXPECT_EQ(b.TotalProfit, 0);
    EXPECT_EQ(b.Winners, 0);
    EXPECT_EQ(b.Losers, 0);
    qv::TReportPane summary, past, future;
    b.ReportText(&summary, &past, &future);
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].Text, "No trades");
    EXPECT_EQ(summary[0].Colour, qv::ReportRed);
    EXPECT_TRUE(summary[0].Bold);
    EXPECT_TRUE(past.empty());
    EXPECT_TRUE(future.empty());
    // Without a summary pane the recommendations are written.
    b.ReportText(nullptr, &past, &future);
    EXPECT_EQ(future.size(), 5u);

    // Confirmed signals need the oscillator, which ends with the bars.
    algorithm_.ConfirmKind = 2;
    algorithm_.ConfirmPeriod = 2;
    bss_->CalcFilterIndicator(algorithm_);
    for (int i = 3; i < bss_->FilterValues.Count(); ++i)
        EXPECT_EQ(bss_->FilterValues.GetItem(i), E) << i;
    // Every turn of this line lies at index 4 or later, where the filter is empty, so none is
    // confirmed.
    EXPECT_TRUE(Trade({0.5, 0.5, 0.5, 0.5, 0.2, 0.8, 0.2, 0.8, 0.2, 0.8}).Transactions.empty());
}

TEST_F(TradesTest, TheRsiFilterIsOfSimpleSums)
{
    Prices({10, 11, 10, 11, 10, 11, 10, 11, 10});
    algorithm_.ConfirmKind = 2;
    algorithm_.ConfirmPeriod = 4;
    bss_->CalcFilterIndicator(algorithm_);
    // Any four successive changes hold two rises and two falls of 1, so plain sums give exactly 50
    // at each bar; a smoothed average would swing around it. The first four bars have too few
    // changes.
    for (int i = 4; i < 9; ++i)
        EXPECT_DOUBLE_EQ(bss_->FilterValues.GetItem(i), 50) << i;
    Prices({10, 11, 12, 13, 14, 15, 16});
    bss_->CalcFilterIndicator(algorithm_);
    // With no fall in the window there is nothing to divide by, and the value stays empty instead
    // of becoming 100.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(bss_->FilterValues.GetItem(i), E) << i;
}

TEST_F(TradesTest, ReportTexts)
{
    EXPECT_EQ(qv::MoneyText("-12.50"), "-$12.50");
    EXPECT_EQ(qv::MoneyText("   -12.50"), "   -$12.50");
    // Padding is dropped before a positive amount but kept before a negative one.
    EXPECT_EQ(qv::MoneyText("   7.50"), "$7.50");
    EXPECT_EQ(qv::SignalKindText(-1), "Buy");
    EXPECT_EQ(qv::SignalKindText(1), "Sell");
    EXPECT_EQ(qv::SignalKindText(0), "");

    Prices({10, 10, 11});
    qv::TTransaction t;
    t.Signal = -1;
    t.BarIndex = 1;
    t.Close = 4.25;
    // A price of 4.25 prints with four decimals, while 12 and 1234.5 print with two.
    EXPECT_TRUE(bss_->TransactionText(t).ends_with(" price $4.2500")) << bss_->TransactionText(t);
    t.Close = 1234.5;
    EXPECT_TRUE(bss_->TransactionText(t).ends_with(" price $1234.50"));
    EXPECT_EQ(bss_->TransactionText(t).rfind("Buy ", 0), 0u);

    // A sell at its buy's close: a total of 0 is a loss; two trades print no gross and no averages.
    const qv::TBSS& b = Trade({0.2, 0.8, 0.5});
    EXPECT_EQ(b.TotalProfit, 0);
    EXPECT_EQ(b.Losers, 1);
    qv::TReportPane summary;
    b.ReportText(&summary, nullptr, nullptr);
    const std::vector<std::string> lines = Texts(summary);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Total Loss=$0.00");
    EXPECT_EQ(summary[1].Colour, qv::ReportRed);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "0 winning / 1  losing"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "%Win trades=  0.0%"), lines.end());
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find("Gross Prof="), std::string::npos) << l;
        EXPECT_EQ(l.find("Average"), std::string::npos) << l;
    }

    // The largest loss with the date of its trade.
    bss_->AverageLoss = -2;
    // The report prints the stored statistics without simulating again, so values set by hand
    // appear in it. Bar 1 is the second daily bar, whose date is expected in the text.
    bss_->LargestLoss = -3.5;
    bss_->LargestLossBar = 1;
    bss_->ReportText(&summary, nullptr, nullptr);
    const std::vector<std::string> withLoss = Texts(summary);
    const std::string largest = "Largest losing=$3.50  (" +
                                history_->DateTimeTextFull(0, true, false, false, false, At(2020, 1, 2)) +
                                ")";
    EXPECT_NE(std::find(withLoss.begin(), withLoss.end(), largest), withLoss.end());
    EXPECT_NE(std::find(withLoss.begin(), withLoss.end(), "Average losing=$2.00"), withLoss.end());
}

} // namespace
