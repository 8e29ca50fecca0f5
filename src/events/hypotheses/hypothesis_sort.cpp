/*
 * Picks out the tested hypotheses whose ratio lies far enough from 1 and that occurred often
 * enough, and derives the figures that go with that choice. Each function works on the list or
 * numbers handed to it and keeps nothing between calls. ComputeSortSelection alone changes the
 * items: it rewrites SortSelected, the mark WritePredictionFile goes by, so it has to run before
 * that file is written.
 */
#include "events/hypotheses/hypothesis_sort.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

bool HypothesisSortPredicate(const THypothesisItem& Item, const THypothesisSortSettings& Settings)
{
    return (Item.Ratio <= Settings.DownLevel || Item.Ratio >= Settings.UpLevel) &&
           Item.Total >= Settings.LeastOccurrences;
}

std::vector<int> ComputeSortSelection(THypothesisList& List, const THypothesisSortSettings& Settings)
{
    std::vector<int> selected;
    for (int i = 0; i < List.Count(); ++i) {
        THypothesisItem& item = List.Item(i);
        item.SortSelected = HypothesisSortPredicate(item, Settings) ? 1 : 0;
        if (item.SortSelected) selected.push_back(i);
    }
    return selected;
}

TRatioHistogram RatioHistogramOf(const THypothesisList& List)
{
    TRatioHistogram h;
    for (int i = 0; i < List.Count(); ++i) {
        // A ratio of 1.37 gives bin 13. The range is tested while the bin is still a double,
        // because converting NaN or a huge value to an integer is undefined.
        const double bin = std::trunc(List.Item(i).Ratio * 10);
        // Not finite or negative ratios fall into no bin.
        if (!(bin >= 0 && bin < RatioHistogramBins)) continue;
        const auto j = static_cast<std::size_t>(bin);
        h.Counts[j] += 1;
        h.Largest = std::max(h.Largest, h.Counts[j]);
    }
    return h;
}

std::string SortSummaryText(int Selected, int Count)
{
    // An empty list has no share: it reads "use 0.00% hypothesis (0 from 0)".
    if (Count <= 0) return "use 0.00% hypothesis (0 from 0)";
    const double share = Selected * 100.0 / Count;
    char text[96];
    std::snprintf(text, sizeof text, "use %5.2f%% hypothesis (%d from %d)", share, Selected, Count);
    return text;
}

int LargestHypothesisTotal(const THypothesisList& List)
{
    int largest = 0;
    for (int i = 0; i < List.Count(); ++i)
        largest = std::max(largest, static_cast<int>(List.Item(i).Total));
    return largest == 0 ? 1 : largest;
}

int DefaultLeastOccurrences(const THypothesisList& List)
{
    if (List.Count() == 0) return 1;
    long long sum = 0;
    for (int i = 0; i < List.Count(); ++i)
        sum += List.Item(i).Total;
    // Both divisions drop the remainder: totals 10, 20 and 33 give 63 / 3 / 4 = 5, and an average
    // below 4 gives 0.
    return static_cast<int>(sum / List.Count() / 4);
}

} // namespace qv
