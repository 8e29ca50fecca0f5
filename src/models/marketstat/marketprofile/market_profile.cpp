/*
 * Turns the latest closes of a history into a price-sorted list of weights, adds to each inner
 * close the weights near it, and records the price and weight ranges. RecalculateProfile runs the
 * chain: ProfileWorkList collects and sorts, then ProfileBandSums adds the neighbours.
 * ProfileBandWalk is the direct form of the same sum and isn't part of that chain. Both band
 * functions need the descending order.
 */
#include "models/marketstat/marketprofile/market_profile.hpp"

#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int VolumeSlot = 4;

// The walk's test: neighbour k lies within the band of pair j.
bool InBand(double Pj, double Pk, double Band)
{
    // The distance is relative to Pj, so the test isn't symmetric: with Band 0.1, 110.5 is outside
    // the band of 100 (0.105), yet 100 is inside that of 110.5 (0.095). Pj must not be 0.
    return std::abs(Pj - Pk) / Pj <= Band;
}

} // namespace

std::vector<TProfilePair> ProfileWorkList(const TTime_Set& History, int N, TProfileWeight Weight)
{
    std::vector<TProfilePair> work;
    const int count = History.Count();
    if (count == 0) return work;
    // Both ends are included: 500 bars and N = 100 take bars 400 to 500, which is 101 entries. An
    // N of 500 or more starts at bar 1.
    const int first = std::clamp(count - N, 1, count);
    work.reserve(static_cast<std::size_t>(count - first + 1));
    for (int i = first; i <= count; ++i) {
        const TSingle_Time_Set* bar = History.Bar(i);
        double w = 1;
        if (Weight == TProfileWeight::Volume) w = bar->Values[VolumeSlot];
        if (Weight == TProfileWeight::TrueRange) w = bar->TrueRange(false, false);
        if (IsEmptyValue(w)) continue;
        work.push_back({bar->Close(), w});
    }
    std::stable_sort(work.begin(), work.end(),
                     [](const TProfilePair& a, const TProfilePair& b) { return a.Price > b.Price; });
    return work;
}

std::vector<TProfilePair> ProfileBandWalk(const std::vector<TProfilePair>& Sorted, double Band)
{
    std::vector<TProfilePair> out = Sorted;
    const int n = static_cast<int>(Sorted.size());
    for (int j = 1; j + 1 < n; ++j) {
        const double pj = Sorted[static_cast<std::size_t>(j)].Price;
        if (pj == 0) continue; // every division fails: nothing added
        double add = 0;
        // Weights come from Sorted, not from out; otherwise the sum already added to pair j - 1
        // would be counted again for pair j.
        for (int k = j - 1; k >= 0 && InBand(pj, Sorted[static_cast<std::size_t>(k)].Price, Band); --k)
            add += Sorted[static_cast<std::size_t>(k)].Weight;
        for (int k = j + 1; k < n && InBand(pj, Sorted[static_cast<std::size_t>(k)].Price, Band); ++k)
            add += Sorted[static_cast<std::size_t>(k)].Weight;
        out[static_cast<std::size_t>(j)].Weight += add;
    }
    return out;
}

std::vector<TProfilePair> ProfileBandSums(const std::vector<TProfilePair>& Sorted, double Band)
{
    std::vector<TProfilePair> out = Sorted;
    const int n = static_cast<int>(Sorted.size());
    if (n < 3) return out;
    const auto price = [&](int k) { return Sorted[static_cast<std::size_t>(k)].Price; };
    // prefix[k]: the weights of pairs 0..k-1, summed in extended precision.
    std::vector<long double> prefix(static_cast<std::size_t>(n) + 1, 0.0L);
    for (int k = 0; k < n; ++k)
        prefix[static_cast<std::size_t>(k) + 1] =
            prefix[static_cast<std::size_t>(k)] + Sorted[static_cast<std::size_t>(k)].Weight;
    // The range is half open: sum(2, 5) is prefix[5] - prefix[2], the weights of pairs 2, 3 and 4.
    const auto sum = [&](int From, int To) { // pairs From..To - 1
        return From < To ? prefix[static_cast<std::size_t>(To)] - prefix[static_cast<std::size_t>(From)]
                         : 0.0L;
    };
    // For a fixed j the test is monotone in k on either side (the prices are sorted), so each edge is
    // where the test turns; both edges start where they were for the previous pair and move to it.
    int lo = 0, hi = 1; // the walk reaches lo..j-1 and j+1..hi-1
    for (int j = 1; j + 1 < n; ++j) {
        const double pj = price(j);
        if (pj == 0) continue;
        lo = std::min(lo, j - 1);
        // This loop drops pairs that have left the band, and the next takes back those that have
        // entered it. With prices 110, 105, 100, 99 and Band 0.06, lo moves from 0 to 1 when j
        // reaches the 100.
        while (lo < j && !InBand(pj, price(lo), Band))
            ++lo;
        while (lo > 0 && InBand(pj, price(lo - 1), Band))
            --lo;
        // Pair j is never its own neighbour, so the right side starts no earlier than j + 1.
        hi = std::max(hi, j + 1);
        while (hi < n && InBand(pj, price(hi), Band))
            ++hi;
        while (hi > j + 1 && !InBand(pj, price(hi - 1), Band))
            --hi;
        // The pair's own weight is already in out. In the example with weights of 1, the 100 gains
        // 105 and 99 and ends at 3.
        out[static_cast<std::size_t>(j)].Weight += static_cast<double>(sum(lo, j) + sum(j + 1, hi));
    }
    return out;
}

void RecalculateProfile(const TTime_Set& History, int N, double BinPercent, TProfileWeight Weight,
                        TMarketProfile& Out)
{
    // Resetting first means that an empty work list leaves ProfileNoPrice in MinPrice rather than
    // the previous result.
    Out = TMarketProfile{};
    Out.ProfileBins = ProfileBandSums(ProfileWorkList(History, N, Weight), BinPercent / 100);
    if (Out.ProfileBins.empty()) return;
    // The ranges start from a real entry because the defaults would distort them: a MinWeight of 0
    // would survive any set of positive weights.
    Out.MinPrice = Out.MaxPrice = Out.ProfileBins.front().Price;
    Out.MinWeight = Out.MaxWeight = Out.ProfileBins.front().Weight;
    for (const TProfilePair& p : Out.ProfileBins) {
        Out.MinPrice = std::min(Out.MinPrice, p.Price);
        Out.MaxPrice = std::max(Out.MaxPrice, p.Price);
        Out.MinWeight = std::min(Out.MinWeight, p.Weight);
        Out.MaxWeight = std::max(Out.MaxWeight, p.Weight);
    }
}

} // namespace qv
