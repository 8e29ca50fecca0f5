/*
 * Checks how hypotheses are picked by ratio and number of occurrences, and the figures shown
 * beside that choice: a histogram of ratios, a summary text and a starting value for the least
 * occurrences. ComputeSortSelection returns the chosen indexes and also writes the SortSelected
 * flag of the items. The other figures are worked out from the list without changing it.
 */
#include "events/hypotheses/hypothesis_sort.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qv;

// Events keep their defaults, since ratio and total are the only inputs these tests vary.
THypothesisList ListOf(const std::vector<std::pair<double, int>>& RatioAndTotal)
{
    THypothesisList list;
    for (const auto& [ratio, total] : RatioAndTotal) {
        THypothesisItem item;
        item.Ratio = ratio;
        item.Total = total;
        list.Add(item);
    }
    return list;
}

TEST(HypothesisSort, SelectsRatiosAtOrBeyondTheLevelsThatOccurredOftenEnough)
{
    const THypothesisSortSettings standard; // 1.3, 1/1.3, 1
    // A lower level of -0.01 switches the low side off, as even a ratio of 0 lies above it.
    THypothesisSortSettings noLow = standard;
    noLow.DownLevel = -1 / 100.0; // TrackBar2 at -1
    THypothesisSortSettings least5 = standard;
    least5.LeastOccurrences = 5;
    const struct
    {
        // A reference, so the settings objects above must outlive the table.
        const THypothesisSortSettings& settings;
        double ratio;
        int total;
        bool selected;
    } cases[] = {
        {standard, 1.3, 1, true},   {standard, 1.29, 1, false}, {standard, 1 / 1.3, 1, true},
        {standard, 0.77, 1, false}, {standard, 0.0, 1, true},   {standard, 2.0, 0, false},
        {noLow, 0.0, 9, false},     {noLow, 0.5, 9, false},     {noLow, 1.5, 9, true},
        {least5, 2.0, 4, false},    {least5, 2.0, 5, true},
    };
    for (const auto& c : cases) {
        THypothesisItem item;
        item.Ratio = c.ratio;
        item.Total = c.total;
        EXPECT_EQ(HypothesisSortPredicate(item, c.settings), c.selected)
            << c.ratio << " " << c.total << " down " << c.settings.DownLevel;
    }

    THypothesisList list = ListOf({{2, 3}, {1, 3}, {0.5, 3}, {1.4, 0}, {0.1, 3}});
    // An old flag on an item that does not qualify must be cleared, not only new ones set.
    list.Item(1).SortSelected = 1;
    EXPECT_EQ(ComputeSortSelection(list, standard), (std::vector<int>{0, 2, 4}));
    const int flags[] = {1, 0, 1, 0, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.Item(i).SortSelected, flags[i]) << i;
}

TEST(HypothesisSort, HistogramBinsOfATenthUpToBin20)
{
    const THypothesisList list =
        ListOf({{2.05, 1}, {2.1, 1}, {3.0, 1}, {0.0, 1}, {0.99, 1}, {1.0, 1}, {1.05, 1}, {-0.5, 1}});
    const TRatioHistogram h = RatioHistogramOf(list);
    std::array<std::int32_t, RatioHistogramBins> expected{};
    // The bin is the ratio times ten, cut to a whole number: 2.05 gives 20, and 2.1 would give 21,
    // past the last bin.
    expected[20] = 1; // 2.05; 2.1 and 3.0 fall in none, nor does a negative ratio
    expected[0] = 1;
    expected[9] = 1;
    // 1.0 and 1.05 share bin 10, which makes 2 the largest count.
    expected[10] = 2;
    EXPECT_EQ(h.Counts, expected);
    EXPECT_EQ(h.Largest, 2);
    EXPECT_EQ(RatioHistogramOf(THypothesisList{}).Largest, 0);
}

TEST(HypothesisSort, SummaryAndLeastOccurrenceRange)
{
    EXPECT_EQ(SortSummaryText(3, 12), "use 25.00% hypothesis (3 from 12)");
    EXPECT_EQ(SortSummaryText(1, 3), "use 33.33% hypothesis (1 from 3)");
    // Nothing out of nothing reads as 0% and is not divided.
    EXPECT_EQ(SortSummaryText(0, 0), "use 0.00% hypothesis (0 from 0)");

    const struct
    {
        std::vector<std::pair<double, int>> items;
        // The largest total never goes below 1. The least value is a quarter of the whole-number
        // mean: 7 gives 7 div 4 = 1, and two zeros give 0.
        int largest, least;
    } cases[] = {
        {{{1, 10}, {1, 20}, {1, 31}}, 31, 5}, // 61 div 3 = 20, div 4 = 5
        {{{1, 0}, {1, 0}}, 1, 0},
        {{{1, 7}}, 7, 1},
        {{}, 1, 1}, // an empty list starts at 1
    };
    for (const auto& c : cases) {
        const THypothesisList list = ListOf(c.items);
        EXPECT_EQ(LargestHypothesisTotal(list), c.largest) << c.items.size();
        EXPECT_EQ(DefaultLeastOccurrences(list), c.least) << c.items.size();
    }
}

} // namespace
