#pragma once
// "Market Profile": the closes of the last N bars, each with a weight (1, the bar's volume or its true
// range), sorted by price from highest to lowest; every close but the first and the last then
// collects the weights of the neighbouring closes within plus or minus "Bin=" per cent of it.
//
// The band is summed from prefix sums over the sorted weights between two edges that move with the
// close, instead of walking outward from every close: the same sums (exactly for weight 1), at the
// cost of the sort, however many closes a band holds.
#include "core/base/empty_value.hpp"

#include <vector>

namespace qv {

class TTime_Set;

inline constexpr int ProfileMinBars = 10;
inline constexpr int ProfileMaxBars = 100'000'000;
inline constexpr int ProfileDefaultBars = 1000;
// Up to these bars a change recomputes at once; above, "Caluclate" waits to be pressed.
inline constexpr int ProfileImmediateBars = 1500;
inline constexpr double ProfileDefaultBinPercent = 0.3;
inline constexpr double ProfileMaxBinPercent = 50;
// No profile computed: MinPrice holds this.
inline constexpr double ProfileNoPrice = 1e10;

enum class TProfileWeight { None = 0, Volume = 1, TrueRange = 2 };

struct TProfilePair
{
    double Price = 0;
    double Weight = 0;
};

struct TMarketProfile
{
    std::vector<TProfilePair> ProfileBins; // highest price first
    double MinPrice = ProfileNoPrice, MaxPrice = 0;
    double MinWeight = 0, MaxWeight = 0;
};

// The bars from Count - N (limited to 1..Count) to Count with their weights; bars without a volume or
// a true range are left out when weighted by it. Sorted by price, highest first, stably.
std::vector<TProfilePair> ProfileWorkList(const TTime_Set& History, int N, TProfileWeight Weight);
// The band sums over a sorted work list (Band = "Bin=" / 100): each pair but the first and the last
// adds the weights of the neighbours k for which |p(j) - p(k)| / p(j) is at most Band, walking
// outward from j and stopping in each direction at the first beyond it; a pair priced 0 adds
// nothing.
std::vector<TProfilePair> ProfileBandSums(const std::vector<TProfilePair>& Sorted, double Band);
// The same by the outward walk itself (the reference; quadratic on a narrow price range).
std::vector<TProfilePair> ProfileBandWalk(const std::vector<TProfilePair>& Sorted, double Band);

void RecalculateProfile(const TTime_Set& History, int N, double BinPercent, TProfileWeight Weight,
                        TMarketProfile& Out);

} // namespace qv
