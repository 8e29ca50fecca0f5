#pragma once
// The predictable-zone distributions of a composite term: the training bars cut into n consecutive
// intervals, one distribution per interval filled from the same points as the term distribution, and
// the test whether the intervals agree with each other (no negative correlation between any two).
#include "prices/distribution/distribution.hpp"

#include <memory>
#include <vector>

namespace qv {

inline constexpr int MaxZoneDistributions = 300;

// 1.0 when the body and coordinate lists show their first items, else 1.2.
double ZoneCycleFactor(bool FirstItemsChosen);
// n: Split limited to 1..300; when the cycles are known and Factor n exceeds them, Trunc(Cycles /
// Factor) limited to 2..300.
int ZoneCount(int Split, double Cycles, double Factor);
// Zones need 2 Factor cycles before the LBC (a term without a period always has them).
bool ZonesPossible(double Cycles, double Factor);

// The bar range cut into intervals in mode "Depending on Period".
struct ZoneSplit
{
    int First = 1;
    int Last = 1;
};
// W = LBC - F, first = LBC - (n + 1) W: with first below 0 by more than 0.2 LBC, 1..LBC; else first
// (limited to 1..LBC) .. F.
ZoneSplit SplitZones(int LBC, int MemoryFirst, int n);
// The interval 1..n of training bar i: mode 0 over 1..LBC in n equal parts (the rest to the last);
// mode 1 over the split range (bars outside it: 0); 0 for a zero width or another mode.
int ZoneOfBar(int Mode, int i, int LBC, int n, const ZoneSplit& Split);

// One interval's distribution and the first and last moments of the bars added to it.
struct ZoneDistribution
{
    TDistribution Distribution;
    double MinT = 1e19;
    double MaxT = -1e19;
};
using ZoneDistributionList = std::vector<std::unique_ptr<ZoneDistribution>>;

// Whether, for every pair a < b of intervals 1..n, the Pearson correlation of their result bins
// From..To (where both are non-empty) is not negative, and at least one pair gives a correlation.
bool ZonesAgree(const ZoneDistributionList& Zones, int n, int From, int To);
// The three tests: all result bins, or the lower half, or the upper half.
bool TestZoneStability(const ZoneDistributionList& Zones, int n, int ResultCount);

} // namespace qv
