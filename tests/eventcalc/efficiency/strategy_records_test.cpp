// The optimisers' pair records: their list text on either side and their copies.
#include "eventcalc/efficiency/strategy_records.hpp"

#include <gtest/gtest.h>

namespace {

using qv::TSimpleStrategyInfo;

// The cases cover both directions and each offset wording: a negative offset reads "bef.", a
// positive one "aft.", and zero "Culm.".
TEST(SimpleStrategyInfo, TextNamesTheSideItsBalanceTakes)
{
    struct Case
    {
        int Buy, Sell, Wins, Losses;
        const char* Text;
    };
    // A balance of zero counts as Short and Down, so 2/2 reads 50.00% Down. For a Short the losses
    // are the favourable side and come first: 1 win and 2 losses read 66.67% Down (2/1). With no
    // counts the share is 0.00%.
    for (const Case& c : {Case{-2, 4, 3, 1, "Long  2 bef. -> 4 aft. 75.00% Up (3/1)"},
                          Case{0, 1, 1, 2, "Short  Culm. -> 1 aft. 66.67% Down (2/1)"},
                          Case{-5, -1, 2, 2, "Short  5 bef. -> 1 bef. 50.00% Down (2/2)"},
                          Case{3, 7, 0, 0, "Short  3 aft. -> 7 aft. 0.00% Down (0/0)"}}) {
        TSimpleStrategyInfo s;
        s.BuyOffset = c.Buy;
        s.SellOffset = c.Sell;
        s.Wins = c.Wins;
        s.Losses = c.Losses;
        s.Balance = c.Wins - c.Losses;
        EXPECT_EQ(s.Text(), c.Text);
    }
}

TEST(SimpleStrategyInfo, CopyKeepsOffsetsCountsAndTransactionLines)
{
    TSimpleStrategyInfo s;
    s.BuyOffset = -1;
    s.SellOffset = 3;
    s.Wins = 4;
    s.Losses = 1;
    s.Balance = 3;
    s.Transactions = {"All transactions:", "a   b"};
    const auto copy = s.CreateCopy();
    // Clearing the source after copying shows that the copy holds its own lines.
    s.Transactions.clear();
    EXPECT_EQ(copy->BuyOffset, -1);
    EXPECT_EQ(copy->SellOffset, 3);
    EXPECT_EQ(copy->Wins, 4);
    EXPECT_EQ(copy->Losses, 1);
    EXPECT_EQ(copy->Balance, 3);
    EXPECT_EQ(copy->Transactions, (std::vector<std::string>{"All transactions:", "a   b"}));
}

} // namespace
