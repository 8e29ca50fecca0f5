/*
 * Finds close-to-close jumps, steps through the large ones and removes one by scaling the earlier
 * prices. FindGaps fills a list owned by the caller, and the index of an item in it is the gap
 * number K that the texts and RemoveSplit take. RemoveSplit changes the bars but not that list, so
 * FindGaps has to run again before the jumps are used further.
 */
#include "pricefiles/entry/split_gaps.hpp"

#include "core/base/empty_value.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Gap K needs bars K + 1 and K + 2: with 5 bars, K runs from 0 to 3.
bool GapExists(const TTime_Set& Series, int K)
{
    return K >= 0 && K + 2 <= Series.Count();
}

std::string MomentText(const TTime_Set& Series, int ZoneChoice, double T)
{
    return Series.DateTimeTextFull(ZoneChoice, false, false, true, false, T);
}

} // namespace

void FindGaps(const TTime_Set& Series, TOrvuDoubleList& Gaps)
{
    Gaps.Clear();
    // The jump from bar i to bar i + 1 lands at index i - 1. With no bars the limit is -1 and the
    // loop does not run.
    for (int i = 1; i <= Series.Count() - 1; ++i)
        Gaps.Add(CloseJumpPercent(Series.Bar(i)->Close(), Series.Bar(i + 1)->Close()));
}

bool IsLargeGap(double Jump, double MinGap)
{
    return std::fabs(Jump) >= MinGap;
}

int CountGapsAbove(const TOrvuDoubleList& Gaps, double MinGap)
{
    int n = 0;
    for (double jump : Gaps.Items())
        if (std::fabs(jump) > MinGap) ++n;
    return n;
}

std::string GapCountText(int Count)
{
    return Count != 0 ? "There are " + std::to_string(Count) + " gaps" : "No gaps";
}

int FirstLargeGap(const TOrvuDoubleList& Gaps, double MinGap, int From)
{
    const std::vector<double>& items = Gaps.Items();
    for (int k = std::max(From, 0); k < Gaps.Count(); ++k)
        if (IsLargeGap(items[static_cast<std::size_t>(k)], MinGap)) return k;
    return -1;
}

int NextLargeGap(const TOrvuDoubleList& Gaps, double MinGap, int Selected)
{
    // With large gaps at 2 and 7 and 7 selected, the search from 8 finds none and the second one,
    // from 0, gives 2.
    int k = FirstLargeGap(Gaps, MinGap, Selected + 1);
    if (k < 0) k = FirstLargeGap(Gaps, MinGap, 0);
    return k < 0 ? Selected : k;
}

std::string GapCloseFormat(const TTime_Set& Series)
{
    return Series.SlotFormat(3);
}

std::string GapLineText(const TTime_Set& Series, const std::string& CloseFormat, int K)
{
    if (!GapExists(Series, K)) return {};
    const TSingle_Time_Set& yesterday = *Series.Bar(K + 1);
    const TSingle_Time_Set& today = *Series.Bar(K + 2);
    return MomentText(Series, 0, today.Time) +
           "    Yesterday=" + FormatFloatText(CloseFormat, yesterday.Close()) +
           "  Today=" + FormatFloatText(CloseFormat, today.Close());
}

TGapReadouts GapReadouts(const TTime_Set& Series, const std::string& CloseFormat, int K, double Ratio)
{
    if (!GapExists(Series, K)) return {};
    const double close = Series.Bar(K + 1)->Close();
    TGapReadouts r;
    r.Yesterday = "$" + RemoveBlanks(FormatFloatText(CloseFormat, close));
    // A close of 100 with one share yesterday and two today (ratio 0.5) is shown as 50.
    r.Adjusted = "~ $" + RemoveBlanks(FormatFloatText(CloseFormat, close * Ratio));
    r.From = "from " + MomentText(Series, 1, Series.Bar(K + 2)->Time);
    return r;
}

void RemoveSplit(TTime_Set& Series, int K, double Ratio)
{
    if (!GapExists(Series, K)) return;
    for (int i = 1; i <= K + 1; ++i) {
        TSingle_Time_Set& bar = *Series.Bar(i);
        // Scaling an empty slot would turn 1e10 into, say, 5e9, which no longer counts as empty.
        for (std::size_t slot : {std::size_t{3}, std::size_t{0}, std::size_t{2}, std::size_t{1}})
            if (bar.Values[slot] != EmptyValue) bar.Values[slot] *= Ratio;
    }
}

} // namespace qv
