/*
 * Checks the scoring, sorting, filtering and text forms of back test results. Result makes a
 * TBT_Info from four counts, A for testing and B for validate, and UpdateStats derives the figures
 * that sorting and filtering use. Lists of these go through the sorter, out to text and back, and
 * into statistic lines.
 */
#include "core/text/char_set.hpp"
#include "core/text/words.hpp"
#include "models/spectrum/turbomodel/turbo_results.hpp"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// The counts have to be in place before UpdateStats: 60 plus and 40 minus give 60 percent. Cycles
// also serves as a tag that tells results apart after sorting.
std::unique_ptr<TBT_Info> Result(int PlusA, int MinusA, int PlusB, int MinusB, int Cycles = 1)
{
    auto r = std::make_unique<TBT_Info>();
    r->PlusA = PlusA;
    r->MinusA = MinusA;
    r->PlusB = PlusB;
    r->MinusB = MinusB;
    r->Model.Cycles = Cycles;
    r->Model.Target1 = "6CD";
    r->UpdateStats();
    return r;
}

} // namespace

TEST(TurboResults, TheValueOfTestingAndValidatePercents)
{
    EXPECT_NEAR(Result(60, 40, 70, 30)->Score, 7.6344, 1e-4);
    EXPECT_NEAR(Result(40, 60, 55, 45)->Score, -0.9262, 1e-4);
}

TEST(TurboResults, SevenResultsInReverseOrderEndFullySortedAndNullsKeepTheirPlaces)
{
    for (int key : {SortByTesting, SortByTestingValidate, SortByIntervals}) {
        TTurboResults r;
        // Testing percents rise from 10 / 60 = 16.7 to 70 / 120 = 58.3, the reverse of the order
        // wanted.
        for (int i = 0; i < 7; ++i)
            r.push_back(Result(10 + 10 * i, 50, 20 + 5 * i, 40, i));
        for (int g = 0; g < 7; ++g)
            r[static_cast<std::size_t>(g)]->GroupPercent[static_cast<std::size_t>(g % 16)] = 60;
        // In reverse order the last result walks six places to the front: six passes.
        const int passes = SortTurboResults(r, key, false);
        if (key == SortByTesting) EXPECT_EQ(passes, 6);
        for (std::size_t i = 1; i < r.size(); ++i)
            EXPECT_GE(key == SortByTesting           ? r[i - 1]->PercentA
                      : key == SortByTestingValidate ? r[i - 1]->Score
                                                     : r[i - 1]->GroupBalance,
                      key == SortByTesting           ? r[i]->PercentA
                      : key == SortByTestingValidate ? r[i]->Score
                                                     : r[i]->GroupBalance)
                << key << " " << i;
    }
    // The testing percents are 10, 50, none, 20 and 90. The pass swaps 10 with 50 and 20 with 90,
    // but nothing moves across the empty result, so 90 stays behind it although it is the highest.
    TTurboResults r;
    r.push_back(Result(1, 9, 0, 0, 1));
    r.push_back(Result(5, 5, 0, 0, 2));
    r.push_back(Result(0, 0, 0, 0, 3)); // "NULL"
    r.push_back(Result(2, 8, 0, 0, 4));
    r.push_back(Result(9, 1, 0, 0, 5));
    // Results 2 and 5 move one place forward each: one pass of an exchange sort.
    EXPECT_EQ(SortTurboResults(r, SortByTesting, false), 1);
    std::vector<int> order;
    for (const auto& x : r)
        order.push_back(x->Model.Cycles);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 5, 4}));
}

TEST(TurboResults, TheFileReadsBackAndStopsAtADamagedLine)
{
    TTurboResults r;
    r.push_back(Result(6, 4, 7, 3, 1));
    r.push_back(Result(4, 6, 5, 5, 2));
    const std::string text = TurboResultsText(r);
    TTurboResults back;
    std::string error;
    ASSERT_TRUE(ReadTurboResults(text, nullptr, back, error)) << error;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->Caption(), r[0]->Caption());
    EXPECT_EQ(back[1]->Caption(), r[1]->Caption());
    // A count field "1.5" stops the reading with a message; the earlier results stay.
    std::string second = r[1]->ToText();
    const std::size_t x = second.find("XXXX");
    ASSERT_NE(x, std::string::npos);
    // Three separators past the marker, p stands on the first count and q on the separator that
    // ends it.
    std::size_t p = x;
    for (int k = 0; k < 3; ++k)
        p = second.find('\x02', p) + 1; // "XXXX", testing percent, validate percent
    const std::size_t q = second.find('\x02', p);
    second.replace(p, q - p, "1.5");
    // The good line comes first, so one result is already read when the second line fails.
    TTurboResults partial;
    EXPECT_FALSE(ReadTurboResults(r[0]->ToText() + "\r\n" + second + "\r\n", nullptr, partial, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(partial.size(), 1u);
}

TEST(TurboResults, TheFilterStatisticAndLibraryLine)
{
    const auto r = Result(70, 30, 80, 20, 3);
    // The text search minds case: "Cycles" fails even with a minimum of 0. A minimum of 75 refuses
    // 70 percent testing with 80 validate.
    EXPECT_TRUE(TurboResultPasses(*r, "Past:(6;6) cycles", "cycles", 60));
    EXPECT_FALSE(TurboResultPasses(*r, "Past:(6;6) cycles", "Cycles", 0));
    EXPECT_FALSE(TurboResultPasses(*r, "x", "", 75));
    TTurboResults all;
    all.push_back(Result(70, 30, 80, 20, 3));
    all.push_back(Result(60, 40, 60, 40, 3));
    all.push_back(Result(40, 60, 40, 60, 5)); // effect 40: left out
    // The target matches whatever its case. An effect is the mean of the two percents, here 75 and
    // 60, and their average is 67.5; 40 is under the limit of 51.
    const std::vector<std::string> lines = TurboStatisticLines(all, "6cd", 51);
    const auto cycles = std::find(lines.begin(), lines.end(), "Cycles");
    ASSERT_NE(cycles, lines.end());
    EXPECT_EQ(*(cycles + 1), "Value=3.0  Av. Effect=67.5  N=2");
    EXPECT_EQ(*(cycles + 2), "");
    // A "|" inside a field would shift the fields after it, so it is written as a space.
    const std::string line = TurboLibraryLine("S&P500", "", "6|hours", *r);
    static const CharSet bar = MakeCharSet("|");
    EXPECT_EQ(ExtractWordAnsi(1, line, bar), "S&P500");
    EXPECT_EQ(ExtractWordAnsi(2, line, bar), " ");
    EXPECT_EQ(ExtractWordAnsi(3, line, bar), "6 hours");
    EXPECT_EQ(ExtractWordAnsi(4, line, bar), r->ToText());
}
