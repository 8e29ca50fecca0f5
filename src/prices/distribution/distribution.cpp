/*
 * Gathers weighted values in 1501 fine bins over Low..High and condenses them into the coarser
 * Result curve, which the readers and painters use. Sum and Weight belong to the accumulation;
 * Result, ResultWeight and the scale belong to the last Rebin. Values added later therefore show
 * only after another Rebin, which also drops what EqualizeEnds and SetScaleLimits changed.
 * Spreading has two routes with one mapping and one kernel: point by point with cached tables, or
 * many points at once with the bins divided among parallel parts.
 */
#include "prices/distribution/distribution.hpp"

#include "core/lists/double_list.hpp"
#include "core/parallel/parallel_parts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv {

namespace {

// Marks a bin that received nothing, which keeps it distinct from a bin whose values add up to 0.
constexpr double E = EmptyValue;
// A bin with Wrap re-enters from the other end at most this many times.
constexpr int MaxWraps = 100;

bool Has(double v)
{
    return v != E;
}

// 1501 (X - Lo) / (Hi - Lo) towards zero, as a double (0 when Hi = Lo or the quotient is no number).
double SpreadBin(double X, double Lo, double Hi)
{
    if (Hi == Lo) return 0;
    // X = Hi gives 1501, one past the last bin: AddSmoothed drops that bin without Wrap and moves
    // it to bin 0 with Wrap. AddValue instead scales by 1500 and rounds, so there Hi falls in bin
    // 1500.
    const double q = std::trunc(TDistribution::BinCount * (X - Lo) / (Hi - Lo));
    return std::isfinite(q) ? q : 0;
}

} // namespace

TDistribution::TDistribution()
{
    Sum.fill(E);
    Result.fill(E);
}

void TDistribution::SetColors(std::int64_t C1, std::int64_t C2, std::int64_t C3, std::int64_t C4)
{
    if (C1 != -1) Color1 = static_cast<platform::TColor>(C1);
    if (C2 != -1) Color2 = static_cast<platform::TColor>(C2);
    if (C3 != -1) Color3 = static_cast<platform::TColor>(C3);
    if (C4 != -1) Color4 = static_cast<platform::TColor>(C4);
}

void TDistribution::SetLabel(std::string_view Text)
{
    Caption = std::string(Text.substr(0, 5));
}

// Result and the scale keep the former curve until the next Rebin.
void TDistribution::SetRange(double Lo, double Hi)
{
    Low = Lo;
    High = Hi;
    Sum.fill(E);
    Weight.fill(0);
}

bool TDistribution::AddValue(double X, double Value)
{
    double bin = 0;
    if (High != Low) {
        // With the range 0..360, X = 90 gives 1500 * 90 / 360 = bin 375. Because of the rounding,
        // an X less than half a bin outside the range still counts in the end bin.
        bin = std::nearbyint(LastBin * (X - Low) / (High - Low));
        if (!(bin >= 0 && bin <= LastBin)) return false; // also a quotient that is no number
    }
    const auto k = static_cast<std::size_t>(bin);
    // The empty mark is a large number, so it has to become 0 before the first addition.
    if (!Has(Sum[k])) Sum[k] = 0;
    Sum[k] += Value;
    Weight[k] += 1;
    return true;
}

void TDistribution::AddSmoothed(bool Wrap, double X, double Orb, double Value)
{
    const double a = SpreadBin(X - Orb, Low, High);
    const double b = SpreadBin(X + Orb, Low, High);
    const double c = SpreadBin(X, Low, High);
    // b = c would also make the kernel divide by a half-width of 0. With the range 0..360 one bin
    // is about 0.24 wide: X = 90 and Orb = 0.1 give 375.25 and 375.67, both bin 375, and nothing
    // is added.
    if (b < a || b == c) return;
    // Only bins that can land inside 0..1500 are visited: without Wrap those of 0..1500 themselves,
    // with it those within MaxWraps turns of either end. The weight stays that of the unwrapped bin.
    const double reach = Wrap ? static_cast<double>(MaxWraps) * BinCount : 0;
    const double from = std::max(a, -reach);
    const double to = std::min(b, LastBin + reach);
    const auto first = static_cast<std::int64_t>(from), last = static_cast<std::int64_t>(to);
    const auto centre = static_cast<std::int64_t>(c);
    const double* weights = KernelWeights(b - c, std::max(centre - first, last - centre));
    for (std::int64_t k = first; k <= last; ++k) {
        // For a half-width of 10 bins the centre weighs 1, distance 5 weighs exp(-1.35^2), about
        // 0.16, and distance 10 about 0.0007.
        const double w = weights[k >= centre ? k - centre : centre - k];
        std::int64_t bin = k;
        // Bin 1503 becomes 2 and bin -1 becomes 1500. An orb wider than the range brings several k
        // to one bin, where their weighted values add up.
        for (int turn = 0; turn < MaxWraps && (bin > LastBin || bin < 0); ++turn)
            bin += bin > LastBin ? -BinCount : BinCount;
        if (bin < 0 || bin > LastBin) continue;
        const auto i = static_cast<std::size_t>(bin);
        if (!Has(Sum[i])) Sum[i] = 0;
        Sum[i] += w * Value;
        Weight[i] += w;
    }
}

void TDistribution::AddSmoothedPoints(bool Wrap, double Orb, std::span<const SmoothedPoint> Points, int Parts)
{
    // Each point's bins a..b around c, as AddSmoothed finds them, and the weight table of each
    // half-width b - c that occurs (a few: the truncations give at most two for one orb).
    struct Span
    {
        // To below From marks a point that adds nothing; points skipped in the loop below keep
        // this state and fill passes over them.
        std::int64_t From = 0, To = -1, Centre = 0;
        std::size_t Table = 0;
    };
    std::vector<Span> spans(Points.size());
    std::vector<double> widths;
    std::vector<std::int64_t> reach;
    const double wrapReach = Wrap ? static_cast<double>(MaxWraps) * BinCount : 0;
    for (std::size_t p = 0; p < Points.size(); ++p) {
        const double a = SpreadBin(Points[p].X - Orb, Low, High);
        const double b = SpreadBin(Points[p].X + Orb, Low, High);
        const double c = SpreadBin(Points[p].X, Low, High);
        if (b < a || b == c || Points[p].Times <= 0) continue;
        Span& s = spans[p];
        s.From = static_cast<std::int64_t>(std::max(a, -wrapReach));
        s.To = static_cast<std::int64_t>(std::min(b, LastBin + wrapReach));
        s.Centre = static_cast<std::int64_t>(c);
        const double h = b - c;
        // Exact comparison is enough, as the half-widths are differences of whole numbers.
        const auto found = std::find(widths.begin(), widths.end(), h);
        s.Table = static_cast<std::size_t>(found - widths.begin());
        if (found == widths.end()) {
            widths.push_back(h);
            reach.push_back(0);
        }
        // The greatest distance of all points sharing this half-width, so that each lookup in fill
        // stays inside the table.
        reach[s.Table] = std::max({reach[s.Table], s.Centre - s.From, s.To - s.Centre});
    }
    std::vector<std::vector<double>> tables(widths.size());
    for (std::size_t t = 0; t < widths.size(); ++t)
        for (std::int64_t m = 0; m <= reach[t]; ++m) {
            const double x = static_cast<double>(m) * 2.7 / widths[t];
            tables[t].push_back(std::exp(-x * x));
        }
    const int parts = std::clamp(Parts, 1, BinCount);
    // Parts write to separate bins and only read the spans and tables, so they need no lock.
    const auto fill = [&](int Part) {
        // With 4 parts the ranges are 0..374, 375..749, 750..1124 and 1125..1500: each begins
        // right after the one before.
        const std::int64_t lo = static_cast<std::int64_t>(BinCount) * Part / parts;
        const std::int64_t hi = static_cast<std::int64_t>(BinCount) * (Part + 1) / parts - 1;
        for (std::size_t p = 0; p < Points.size(); ++p) {
            const Span& s = spans[p];
            if (s.To < s.From) continue;
            const double* w = tables[s.Table].data();
            const double v = Points[p].Value;
            // Turn t holds the unwrapped bins k with k - t 1501 in 0..1500.
            const auto turnOf = [](std::int64_t k) {
                // Division rounding down, also for negative k, where plain integer division would
                // round towards 0: -1 and -1501 give turn -1, -1502 gives turn -2.
                return k >= 0 ? k / BinCount : -((-k + LastBin) / BinCount);
            };
            // Repeated additions instead of one multiplied by Times, which could round differently
            // from separate calls.
            for (int r = 0; r < Points[p].Times; ++r)
                for (std::int64_t t = turnOf(s.From); t <= turnOf(s.To); ++t) {
                    const std::int64_t base = t * BinCount;
                    // The point's bins that fall in this part during turn t. Turns and k both
                    // rise, so a bin receives its additions in the order of AddSmoothed.
                    const std::int64_t k0 = std::max(s.From, base + lo), k1 = std::min(s.To, base + hi);
                    for (std::int64_t k = k0; k <= k1; ++k) {
                        const double weight = w[k >= s.Centre ? k - s.Centre : s.Centre - k];
                        const auto i = static_cast<std::size_t>(k - base);
                        if (!Has(Sum[i])) Sum[i] = 0;
                        Sum[i] += weight * v;
                        Weight[i] += weight;
                    }
                }
        }
    };
    if (parts == 1)
        fill(0);
    else
        RunParts(parts, fill);
}

// The returned pointer holds until the next call, which may move or clear the table. The starting
// half-width -1 matches no positive one.
const double* TDistribution::KernelWeights(double HalfWidth, std::int64_t Distance)
{
    // The truncations give one orb two neighbouring half-widths: two tables are kept, the older one
    // making room for a third.
    std::size_t t = kernelHalfWidth_[0] == HalfWidth ? 0 : kernelHalfWidth_[1] == HalfWidth ? 1 : 2;
    if (t == 2) {
        t = kernelNext_;
        kernelNext_ = 1 - kernelNext_;
        kernelHalfWidth_[t] = HalfWidth;
        kernel_[t].clear();
    }
    // A table grows as needed: asked for distance 10 and later 12, it gains only the entries 11
    // and 12.
    std::vector<double>& table = kernel_[t];
    // exp(-t t) of t = d 2.7 / h is the same for -d and d, bit for bit.
    for (auto m = static_cast<std::int64_t>(table.size()); m <= Distance; ++m) {
        const double x = static_cast<double>(m) * 2.7 / HalfWidth;
        table.push_back(std::exp(-x * x));
    }
    return table.data();
}

void TDistribution::Rebin(bool Average, double Accuracy)
{
    // An accuracy below 0.05 would give no accumulation bins per result bin; one is the least.
    const double rounded = std::nearbyint(Accuracy * 10);
    const int s = rounded >= 1 ? (rounded <= BinCount ? static_cast<int>(rounded) : BinCount) : 1;
    // Accuracy 1 gives s = 10 and ResultCount = 150, hence 151 result bins, the last holding bin
    // 1500 alone. Sum and Weight stay as they are, which is why Rebin can be repeated.
    ResultCount = LastBin / s;
    Result.fill(E);
    ResultWeight.fill(0);
    for (int k = 0; k <= LastBin; ++k) {
        const double v = Sum[static_cast<std::size_t>(k)];
        if (!Has(v)) continue;
        const auto r = static_cast<std::size_t>(k / s);
        if (!Has(Result[r])) Result[r] = 0;
        Result[r] += v;
        ResultWeight[r] += Weight[static_cast<std::size_t>(k)];
    }
    if (Average)
        for (int r = 0; r <= ResultCount; ++r) {
            const auto i = static_cast<std::size_t>(r);
            if (Has(Result[i]) && ResultWeight[i] != 0) Result[i] /= ResultWeight[i];
        }
    MeasureScale();
}

void TDistribution::MeasureScale()
{
    ScaleMax = -1e20;
    ScaleMin = 1e20;
    for (int r = 0; r <= ResultCount; ++r) {
        const double v = Result[static_cast<std::size_t>(r)];
        if (!Has(v)) continue;
        if (v > ScaleMax) ScaleMax = v;
        if (v < ScaleMin) ScaleMin = v;
    }
    // A curve flat at 5 gets the scale 0..5. One flat at 0 or below keeps equal limits, and the
    // painters then draw nothing.
    if (ScaleMin == ScaleMax && ScaleMin > 0) ScaleMin = 0;
}

double TDistribution::ValueAt(const TOrvuDoubleList* Mask, double X) const
{
    int r = 0;
    if (High != Low) {
        // With ResultCount = 150 and the range 0..360, X = 90 gives trunc(37.75) = 37, while X =
        // 360 gives 151, limited to 150. Positions outside the range read the nearest end bin.
        const double q = std::trunc((ResultCount + 1.0) * (X - Low) / (High - Low));
        r = std::isnan(q) ? 0 : static_cast<int>(std::clamp(q, 0.0, static_cast<double>(ResultCount)));
    }
    // The mask is indexed by result bin, so it has to match the present accuracy; bins past its
    // end count as unmasked.
    if (Mask && r < Mask->Count() && !Has(Mask->GetItem(r))) return E;
    return Result[static_cast<std::size_t>(r)];
}

// Has to follow Rebin and EqualizeEnds, since both measure the scale anew.
void TDistribution::SetScaleLimits(double Min, double Max)
{
    if (Has(Min)) ScaleMin = Min;
    if (Has(Max)) ScaleMax = Max;
}

void TDistribution::EqualizeEnds()
{
    int first = -1, last = -1;
    for (int r = 0; r <= ResultCount; ++r)
        if (Has(Result[static_cast<std::size_t>(r)])) {
            if (first < 0) first = r;
            last = r;
        }
    if (first >= 0) {
        // Copied before the loop, which overwrites both bins. With F = 2 in bin 0 and L = 6 in the
        // last bin, the ends become 2 + 6 + 0 = 8 and 6 + 6 - 4 = 8.
        const double F = Result[static_cast<std::size_t>(first)];
        const double L = Result[static_cast<std::size_t>(last)];
        for (int r = 0; r <= ResultCount; ++r) {
            double& v = Result[static_cast<std::size_t>(r)];
            // A single result bin has no ramp: it gets L (= F).
            if (Has(v)) v += L + (ResultCount > 0 ? (F - L) * r / ResultCount : 0.0);
        }
    }
    MeasureScale();
}

bool TDistribution::AnyAbsAtLeast(double Threshold) const
{
    for (int r = 0; r <= ResultCount; ++r) {
        const double v = Result[static_cast<std::size_t>(r)];
        if (Has(v) && std::fabs(v) >= Threshold) return true;
    }
    return false;
}

double TDistribution::BinStatistic() const
{
    TOrvuDoubleList values;
    for (int r = 0; r <= ResultCount; ++r) {
        const double v = Result[static_cast<std::size_t>(r)];
        if (Has(v)) values.Add(v);
    }
    // The choice rests on the present scale, so limits set by SetScaleLimits can change it.
    return values.Entropy(ScaleMax >= 0 && ScaleMin >= 0 ? 0 : 1);
}

} // namespace qv
