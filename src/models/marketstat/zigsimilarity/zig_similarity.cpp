/*
 * Finds past stretches of turning points spaced like the latest ones and shifts the price history
 * around a chosen stretch onto the present. Calculate reads the bars once, builds the basis zigzag
 * and its variants in parallel, scores the variants' stretches with StretchDistance, then merges
 * the candidates serially into one ranked list. ListLines and ComputeZigOverlay look the results
 * up by variant and point index, so they depend on the zigzags and Settings that the same
 * Calculate call left in the search object.
 */
#include "models/marketstat/zigsimilarity/zig_similarity.hpp"

#include "core/base/empty_value.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

// At most this many candidates survive a variant; a variant's own best 103 are all that can reach
// the first 99 after the merge, and keeping 103 keeps the cut happening where it would.
constexpr int HeldCandidates = 102;
// The cut runs only above 102 entries and then goes down to 99, so a finished list can hold 100 to
// 102 entries when the last merges stay under the limit.
constexpr int KeptAfterCut = 99;

// Strips spaces only. A blank string is answered separately because substr would throw with npos
// as its start.
std::string Trimmed(std::string s)
{
    const auto b = s.find_first_not_of(' ');
    const auto e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

} // namespace

int VariantCount(int DetailItem)
{
    switch (DetailItem) {
    case 0:
        return 5;
    case 1:
        return 9;
    case 2:
        return 17;
    case 3:
        return 39;
    default:
        return 9;
    }
}

// With T = 3 the weight is 3 at X = 0, 2 at X = 0.25, 1 at X = 0.5 and 3 again at X = 1.
double NeighbourhoodWeight(double T, double X)
{
    return 1 + (T - 1) * std::fabs(0.5 - X) / 0.5;
}

// For P = 5, R = 70 and N = 9 the heights run from 1.5 to 8.5 in steps of 0.875, and I = 4 gives 5
// again. VariantCount returns odd numbers only, so the middle variant has the basis height. N = 1
// would divide by zero, hence the fallback to P.
double VariantSwingHeight(double P, int R, int N, int I)
{
    const double lo = P * (100 - R) / 100, hi = P * (100 + R) / 100;
    return N > 1 ? lo + (hi - lo) * I / (N - 1) : P;
}

void BuildSimilarityZigzag(TTurnPoint_Info_List& List, const TZigzagInputs& Inputs, bool Force,
                           double SwingHeight)
{
    List.BuildFromZigzag(Inputs, -1, nullptr, Force, 70, 1, SwingHeight);
}

double ZigCoordinate(const TTurnPoint_Info& P, int AxisMode)
{
    return AxisMode == 1 ? static_cast<double>(P.BarIndex) : P.Time;
}

// Pairs the points from the newest back: with L = 4, J0 = 20 and N = 9 it compares 20 with 9, 19
// with 8, 18 with 7 and 17 with 6. The caller must ensure L >= 2, J0 >= L - 1 and at least L
// points in B, as nothing is checked here. After a false return D holds only a partial sum.
bool TZigSimilaritySearch::StretchDistance(const TTurnPoint_Info_List& V, int J0,
                                           const TTurnPoint_Info_List& B, int L, double T, int AxisMode,
                                           double& D)
{
    const int N = B.Count() - 1;
    const int m = J0 - L + 1;
    const TTurnPoint_Info& last = *V.Items[static_cast<std::size_t>(J0)];
    const TTurnPoint_Info& basisLast = *B.Items[static_cast<std::size_t>(N)];
    const double cv0 = ZigCoordinate(last, AxisMode), cb0 = ZigCoordinate(basisLast, AxisMode);
    D = 0;
    for (int k = L; k >= 1; --k) {
        const TTurnPoint_Info& v = *V.Items[static_cast<std::size_t>(m + k - 1)];
        const TTurnPoint_Info& b = *B.Items[static_cast<std::size_t>(N - L + k)];
        if (v.TopBottom != b.TopBottom) return false;
        // x is 0 at the newest point and 1 at the oldest. The newest pair adds nothing to D, since
        // both its distances are 0, but its kind is still compared.
        const double x = static_cast<double>(L - k) / (L - 1);
        const double a = std::fabs(ZigCoordinate(v, AxisMode) - cv0);
        const double bb = std::fabs(ZigCoordinate(b, AxisMode) - cb0);
        D += NeighbourhoodWeight(T, x) * std::fabs(a - bb);
    }
    return true;
}

bool TZigSimilaritySearch::Calculate(const TTime_Set& History, const TZigSimilaritySettings& S, int Parts,
                                     const std::function<void(int, int)>& Progress)
{
    ClearResults();
    // The pointer refers to a point owned by BasisZigzag, which the rebuild below destroys;
    // clearing it first keeps a failed search from leaving it dangling.
    LastBasisPoint = nullptr;
    // The lower bound of 2 keeps L - 1, the divisor in StretchDistance, above zero.
    const int L = std::clamp(S.PatternLength, 2, 100);
    const int n = VariantCount(S.DetailItem);
    const double T = S.EndWeightPosition / 100.0;

    // The basis and the variants are drawn at once from one read of the bars (item n is the basis).
    const TZigzagInputs inputs(History, Parts);
    // There are n + 1 items with the basis, so the count is capped at n to keep Done from passing
    // Of.
    std::function<void(int)> progress;
    if (Progress) progress = [&](int done) { Progress(std::min(done, n), n); };
    RunItemsInParts(
        n + 1, Parts,
        [&](int i) {
            if (i == n)
                BuildSimilarityZigzag(BasisZigzag, inputs, S.Force, S.SwingHeight);
            else
                BuildSimilarityZigzag(VariantZigzags[static_cast<std::size_t>(i)], inputs, S.Force,
                                      VariantSwingHeight(S.SwingHeight, S.RangeToVary, n, i));
        },
        progress);
    // Settings and CalcViewMode still describe the earlier search on this return, although the
    // zigzags have already been rebuilt.
    if (BasisZigzag.Count() < 7 || BasisZigzag.Count() < L) return false;
    Settings = S;
    LastBasisPoint = BasisZigzag.Items.back().get();

    std::vector<std::vector<TDoubleAndInt>> candidates(static_cast<std::size_t>(n));
    auto score = [&](int i) {
        const TTurnPoint_Info_List& V = VariantZigzags[static_cast<std::size_t>(i)];
        std::vector<TDoubleAndInt>& own = candidates[static_cast<std::size_t>(i)];
        const int C = V.Count();
        // The last stretch tried leaves L + 3 points after it, so it cannot overlap the variant's
        // own latest L points. With C = 30 and L = 4, m stops at 19 and j0 at 22, leaving points
        // 23 to 29. Fewer than 2L + 3 points give no candidates.
        for (int m = 0; m <= C - 2 * L - 3; ++m) {
            const int j0 = m + L - 1;
            double D = 0;
            if (StretchDistance(V, j0, BasisZigzag, L, T, S.AxisMode, D))
                own.push_back(TDoubleAndInt{D, j0, i});
        }
        // Stable: equal distances keep the stretch order.
        std::stable_sort(own.begin(), own.end(),
                         [](const TDoubleAndInt& a, const TDoubleAndInt& b) { return a.Value < b.Value; });
        if (own.size() > HeldCandidates + 1) own.resize(HeldCandidates + 1);
    };
    RunItemsInParts(n, Parts, score);

    // Merging in variant order on one thread, after all scoring is done, keeps the result
    // independent of which part finished first.
    for (int i = 0; i < n; ++i) {
        for (const TDoubleAndInt& c : candidates[static_cast<std::size_t>(i)])
            SimilarityResults.Add(c.Value, c.Int1, c.Int2);
        SimilarityResults.Sort(-1, false);
        // With 99 entries held and 103 added, the sorted list has 202, and indices 99 to 201 are
        // dropped.
        if (SimilarityResults.Count() > HeldCandidates) {
            std::vector<std::int32_t> cut;
            for (int k = KeptAfterCut; k < SimilarityResults.Count(); ++k)
                cut.push_back(k);
            SimilarityResults.DeleteIndices(cut);
        }
    }
    CalcViewMode = S.AxisMode;
    return true;
}

std::vector<std::string> TZigSimilaritySearch::ListLines(const TTime_Set& History) const
{
    std::vector<std::string> lines;
    const int n = VariantCount(Settings.DetailItem);
    for (int k = 0; k < SimilarityResults.Count(); ++k) {
        const TDoubleAndInt& e = SimilarityResults.GetItem(k);
        char height[64];
        std::snprintf(height, sizeof height, "%5.1f",
                      VariantSwingHeight(Settings.SwingHeight, Settings.RangeToVary, n, e.Int2));
        const TTurnPoint_Info& p = VariantZigzags[static_cast<std::size_t>(e.Int2)].GetItem(e.Int1);
        lines.push_back("Zig=" + Trimmed(height) + "%    " +
                        History.DateTimeText(0, false, p.Time, false, false, 0));
    }
    return lines;
}

TZigOverlay ComputeZigOverlay(const TZigSimilaritySearch& Search, const TTime_Set& History, int Selected,
                              int AxisMode, double Left, double Right)
{
    TZigOverlay o;
    // A shift in bars means nothing on a time axis and the reverse, so the overlay is refused
    // until the search is repeated in the current mode.
    if (Selected < 0 || Selected >= Search.SimilarityResults.Count() || !Search.LastBasisPoint ||
        AxisMode != Search.CalcViewMode)
        return o;
    const TDoubleAndInt& e = Search.SimilarityResults.GetItem(Selected);
    const TTurnPoint_Info_List& V = Search.VariantZigzags[static_cast<std::size_t>(e.Int2)];
    if (e.Int1 < 0 || e.Int1 >= V.Count()) return o;
    const TTurnPoint_Info& E = V.GetItem(e.Int1);
    const TTurnPoint_Info& B = *Search.LastBasisPoint;
    o.Valid = true;
    o.Variant = e.Int2;
    o.J0 = e.Int1;
    if (AxisMode == 1) {
        // If today's last point is bar 1000 and the stretch ends at bar 400, the shift is 600 and
        // bar 450 is drawn at 1050, 50 bars past the anchor.
        o.Shift = B.BarIndex - E.BarIndex;
    } else {
        const TSingle_Time_Set* bb = History.Bar(B.BarIndex);
        const TSingle_Time_Set* eb = History.Bar(E.BarIndex);
        // Both moments come from the history's bars, the same source as the coordinates shifted
        // below; a point's own time serves only when its bar is not found.
        o.Shift = (bb ? bb->Time : B.Time) - (eb ? eb->Time : E.Time);
    }
    bool any = false;
    double lo = EmptyValue, hi = -EmptyValue;
    for (int i = 1; i <= History.Count(); ++i) {
        const TSingle_Time_Set* bar = History.Bar(i);
        const double h = (AxisMode == 1 ? static_cast<double>(i) : bar->Time) + o.Shift;
        if (!InVisibleRange(h, Left, Right)) continue;
        const double c = bar->Close();
        o.H.push_back(h);
        // Empty closes are stored too, so that H and Closes stay index for index; they are only
        // kept out of the price scale.
        o.Closes.push_back(c);
        if (!any) {
            o.MinH = o.MaxH = h;
            any = true;
        }
        o.MinH = std::min(o.MinH, h);
        o.MaxH = std::max(o.MaxH, h);
        if (c != EmptyValue) {
            lo = std::min(lo, c);
            hi = std::max(hi, c);
        }
    }
    // Turning points can lie beyond the closes, so they widen the scale. When nothing is visible,
    // Low and High keep their starting EmptyValue and -EmptyValue.
    for (const auto& p : V.Items) {
        if (!InVisibleRange(ZigCoordinate(*p, AxisMode) + o.Shift, Left, Right)) continue;
        lo = std::min(lo, p->Price);
        hi = std::max(hi, p->Price);
    }
    o.Low = lo;
    o.High = hi;
    return o;
}

} // namespace qv
