/*
 * Decides into how many intervals the training bars are cut, which bars each interval covers, and
 * whether the distributions filled from those intervals support one another. ZoneCount fixes n,
 * SplitZones turns it into a bar range, and ZoneOfBar needs that same n and range to place a bar.
 * The functions keep no state, so the caller carries these values from step to step and fills the
 * distributions before ZonesAgree reads them.
 */
#include "models/composite/zone_distributions.hpp"

#include "core/base/empty_value.hpp"
#include "core/lists/pair_list_stats.hpp"
#include "core/parallel/parallel_parts.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

double ZoneCycleFactor(bool FirstItemsChosen)
{
    return FirstItemsChosen ? 1.0 : 1.2;
}

// The lower limit of 2 holds even when the cycles do not suffice, so ZonesPossible has to be asked
// separately. Split 10 with 5.5 cycles and factor 1.2 needs 12 cycles, so n becomes Trunc(4.58) =
// 4.
int ZoneCount(int Split, double Cycles, double Factor)
{
    int n = std::clamp(Split, 1, MaxZoneDistributions);
    if (!IsEmptyValue(Cycles) && Factor * n > Cycles) {
        const double q = std::trunc(Cycles / Factor);
        n = std::isfinite(q) ? static_cast<int>(std::clamp(q, 2.0, static_cast<double>(MaxZoneDistributions)))
                             : 2;
    }
    return n;
}

bool ZonesPossible(double Cycles, double Factor)
{
    return IsEmptyValue(Cycles) || 2 * Factor <= Cycles;
}

ZoneSplit SplitZones(int LBC, int MemoryFirst, int n)
{
    // The range is n windows of width w that end one window before LBC. LBC 1000, F 800 and n 3
    // give w 200 and the range 200..800; n 6 would start at -400, beyond the tolerance of 200, and
    // falls back to 1..1000.
    const long long w = static_cast<long long>(LBC) - MemoryFirst;
    const long long first = LBC - (static_cast<long long>(n) + 1) * w;
    if (first < 0 && static_cast<double>(-first) > 0.2 * LBC) return {1, LBC};
    return {static_cast<int>(std::clamp<long long>(first, 1, std::max(LBC, 1))), MemoryFirst};
}

int ZoneOfBar(int Mode, int i, int LBC, int n, const ZoneSplit& Split)
{
    if (n <= 0) return 0;
    if (Mode == 0) {
        const int w = LBC / n;
        if (w <= 0) return 0;
        // The integer width leaves a remainder: 100 bars in 3 parts have width 33, and bar 100
        // would compute as 4 without the limit.
        return std::min((i - 1) / w + 1, n);
    }
    if (Mode == 1) {
        const int w = (Split.Last - Split.First) / n;
        if (w <= 0 || i < Split.First) return 0;
        const int k = (i - Split.First) / w + 1;
        // Here the remainder is dropped instead of joined to the last interval, and bar Split.Last
        // itself falls outside.
        return k > n ? 0 : k;
    }
    return 0;
}

bool ZonesAgree(const ZoneDistributionList& Zones, int n, int From, int To)
{
    const int have = std::min(n, static_cast<int>(Zones.size()));
    if (have < 2) return false;
    From = std::max(From, 0);
    To = std::min(To, TDistribution::LastBin);
    // The pairs (a, b) with one first interval a form a part; each part counts its defined and
    // negative correlations, which are summed afterwards.
    std::vector<int> defined(static_cast<std::size_t>(have), 0), negative(static_cast<std::size_t>(have), 0);
    // Each part writes only its own two counters and keeps its own x and y, so the parts need no
    // lock.
    RunParts(have - 1, [&](int part) {
        const int a = part + 1;
        const TDistribution& da = Zones[static_cast<std::size_t>(a - 1)]->Distribution;
        std::vector<double> x, y;
        x.reserve(TDistribution::BinCount);
        y.reserve(TDistribution::BinCount);
        for (int b = a + 1; b <= have; ++b) {
            const TDistribution& db = Zones[static_cast<std::size_t>(b - 1)]->Distribution;
            x.clear();
            y.clear();
            for (int k = From; k <= To; ++k) {
                const double xb = db.Result[static_cast<std::size_t>(k)];
                const double ya = da.Result[static_cast<std::size_t>(k)];
                if (IsEmptyValue(xb) || IsEmptyValue(ya)) continue;
                x.push_back(xb);
                y.push_back(ya);
            }
            const double r = PearsonCorrelation(x, y);
            if (IsEmptyValue(r)) continue;
            ++defined[static_cast<std::size_t>(part)];
            if (r < 0) ++negative[static_cast<std::size_t>(part)];
        }
    });
    int anyDefined = 0, anyNegative = 0;
    for (std::size_t k = 0; k < defined.size(); ++k) {
        anyDefined += defined[k];
        anyNegative += negative[k];
    }
    return anyNegative == 0 && anyDefined > 0;
}

bool TestZoneStability(const ZoneDistributionList& Zones, int n, int ResultCount)
{
    // The halves share their middle bin: 360 results give 0..179 and 179..359. One agreeing range
    // is enough, and the halves are tried only when the whole range fails.
    const int last = ResultCount - 1;
    return ZonesAgree(Zones, n, 0, last) || ZonesAgree(Zones, n, 0, last / 2) ||
           ZonesAgree(Zones, n, last / 2, last);
}

} // namespace qv
