/*
 * Chooses the weights and the selection of a composite's terms so that the composite follows its
 * target, or earns more in the trading simulation, over a range of bars. Run picks the method, and
 * the bars or drawn intervals become a ScoreRange that says which bars count and which must be
 * summed. The selection searches take a reference correlation from the Box, decode the curves into
 * the range and let Score form each trial sum apart from the Box. With TrialByTrial the Box itself
 * is recalculated for each trial instead. Weights have to be final before the curves are decoded,
 * and the Box is recalculated after a search.
 */
#include "models/composite/optimization/box_optimization.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/binary/real48.hpp"
#include "core/lists/pair_list_stats.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/random/random.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::composite {

void OptimizationIntervalBars(const TPredictorProfile* Profile, int Mode, int BarsBefore, int& First,
                              int& Last)
{
    // Without a profile, or with a mode outside 0 to 4 such as the drawn intervals' 5, both ends
    // stay 0.
    First = 0;
    Last = 0;
    if (!Profile || Mode < 0 || Mode > 4) return;
    if (Mode <= 3) {
        Profile->GetIntervalBars(Mode, 0, 0, 0, 0, First, Last, -1);
        return;
    }
    // The training interval, its last BarsBefore bars.
    Profile->GetIntervalBars(0, 0, 0, 0, 0, First, Last, -1);
    // Last 500 with BarsBefore 200 gives First 300; Last 150 gives 1 instead of -50, so the start
    // stays on the grid.
    First = std::max(1, Last - BarsBefore);
}

bool OptimizationIntervalUsable(int Mode, int First, int Last, const TOrvuDoubleAndDoubleList& Intervals)
{
    if (Mode == 5) return Intervals.Count() > 0;
    // The comparison is strict: a difference of exactly OptimizationMinBars is not enough. Drawn
    // intervals need no least length, just one entry.
    return Last - First > OptimizationMinBars;
}

int OptimizationIntervalLength(int Mode, int First, int Last, const TOrvuDoubleAndDoubleList& Intervals)
{
    if (Mode != 5) return Last - First;
    int n = 0;
    for (int i = 0; i < Intervals.Count(); ++i) {
        const auto& p = Intervals.GetItem(i);
        // Each interval is rounded on its own and its ends may come in either order: 10.2 to 15.8
        // and 15.8 to 10.2 both add 6. Bars shared by overlapping intervals are added once for
        // each of them.
        n += static_cast<int>(std::nearbyint(std::fabs(p.Y - p.X)));
    }
    return n;
}

// ---- the scored bars ----

struct TBoxOptimizer::ScoreRange
{
    // First 1 with Last 0 stands for an empty range: the loops over it do not run, and the
    // window's 1 and 0 give Size() 0.
    int First = 1, Last = 0;                             // the scored bars of a bar interval
    // Borrowed, not owned: the list must outlive the range. Null means that the range is a bar
    // interval, and BoxScore chooses its correlation by this.
    const TOrvuDoubleAndDoubleList* Intervals = nullptr; // or the drawn intervals
    int WindowFirst = 1, WindowLast = 0;                 // the bars the trial composite is formed over
    std::vector<std::uint8_t> Scored;                    // per window bar
    std::vector<std::vector<double>> Curves;             // per term, per window bar (decoded once)
    std::vector<double> Target;                          // per window bar
    std::vector<double> Weights;
    // The targets of the scored bars where it is defined, in order, prepared: a trial whose sum is
    // defined on all of them correlates with this series as it stands.
    std::vector<double> TargetPairs;
    // Counted from 0 at WindowFirst, rising, and parallel to TargetPairs. Score's walk through the
    // pairs relies on this order.
    std::vector<int> PairBars; // their window bars
    PearsonSeries TargetSeries;

    int Size() const { return WindowLast - WindowFirst + 1; }
};

TBoxOptimizer::TBoxOptimizer(TCompositeBox& Box, int Parts)
    : box_(Box), parts_(Parts > 0 ? Parts : ParallelPartsAvailable())
{
}

void TBoxOptimizer::Progress(int Position, int Max)
{
    if (Monitor.Progress) Monitor.Progress(Position, Max);
}

void TBoxOptimizer::Changed()
{
    if (Monitor.Changed) Monitor.Changed();
}

namespace {

void FillWindow(const TCompositeBox& Box, int Passes, int FirstScored, int LastScored, int& WindowFirst,
                int& WindowLast)
{
    const int n = Box.BarCount();
    WindowFirst = std::max(1, FirstScored - Passes);
    WindowLast = std::min(n, LastScored + Passes);
}

} // namespace

TBoxOptimizer::ScoreRange TBoxOptimizer::RangeOfBars(int First, int Last) const
{
    ScoreRange r;
    const int n = box_.BarCount();
    // The ends are pulled onto the grid first, so 0 becomes 1 and a Last past the end becomes n.
    // Reversed ends, such as 50 and 10, or a grid without bars give the empty range below.
    r.First = std::clamp(First, 1, std::max(n, 1));
    r.Last = std::clamp(Last, 1, std::max(n, 1));
    if (n < 1 || r.First > r.Last) {
        r.First = 1;
        r.Last = 0;
        r.WindowFirst = 1;
        r.WindowLast = 0;
    } else
        FillWindow(box_, box_.SmoothPasses, r.First, r.Last, r.WindowFirst, r.WindowLast);
    r.Scored.assign(static_cast<std::size_t>(std::max(r.Size(), 0)), 0);
    for (int i = r.First; i <= r.Last; ++i)
        r.Scored[static_cast<std::size_t>(i - r.WindowFirst)] = 1;
    return r;
}

TBoxOptimizer::ScoreRange TBoxOptimizer::RangeOfIntervals(const TOrvuDoubleAndDoubleList& Intervals) const
{
    ScoreRange r;
    r.Intervals = &Intervals;
    const int n = box_.BarCount();
    // Starting outside the grid on both sides makes hi < lo the sign that no bar lies in an
    // interval. Otherwise lo and hi become the outermost bars that do.
    int lo = n + 1, hi = 0;
    for (int i = 1; i <= n; ++i)
        if (Intervals.FindInterval(i) != -1) {
            lo = std::min(lo, i);
            hi = std::max(hi, i);
        }
    if (hi < lo) {
        r.WindowFirst = 1;
        r.WindowLast = 0;
    } else
        FillWindow(box_, box_.SmoothPasses, lo, hi, r.WindowFirst, r.WindowLast);
    r.Scored.assign(static_cast<std::size_t>(std::max(r.Size(), 0)), 0);
    // Bars in the gaps between intervals stay in the window with a 0: they are summed and take
    // part in the smoothing, but are left out of the correlation.
    for (int i = r.WindowFirst; i <= r.WindowLast; ++i)
        if (Intervals.FindInterval(i) != -1) r.Scored[static_cast<std::size_t>(i - r.WindowFirst)] = 1;
    return r;
}

// Copies the target, the weights and each term's curve over the window, so that trials read plain
// doubles and not the Box's curves. The weights are copies too: a change of a term's W after this
// call does not reach Score.
void TBoxOptimizer::DecodeCurves(ScoreRange& Range) const
{
    const auto size = static_cast<std::size_t>(std::max(Range.Size(), 0));
    Range.Target.resize(size);
    for (std::size_t i = 0; i < size; ++i)
        Range.Target[i] = box_.TargetCurve.GetValue(Range.WindowFirst + static_cast<int>(i));
    Range.Curves.assign(box_.Terms.size(), {});
    Range.Weights.clear();
    for (const auto& term : box_.Terms)
        Range.Weights.push_back(term->W);
    // Each term's window decoded on its own (the terms are parts).
    RunItemsInParts(static_cast<int>(box_.Terms.size()), parts_, [&](int k) {
        const TDArray& curve = box_.Terms[static_cast<std::size_t>(k)]->Curve;
        // Each part fills just its own element of Curves, which was given its full length above,
        // so the parts need no lock.
        std::vector<double>& values = Range.Curves[static_cast<std::size_t>(k)];
        values.resize(size);
        for (std::size_t i = 0; i < size; ++i)
            values[i] = curve.GetValue(Range.WindowFirst + static_cast<int>(i));
    });
    Range.TargetPairs.clear();
    Range.PairBars.clear();
    // Bars without a target can never form a pair, so they are dropped here once and not in each
    // trial.
    for (std::size_t i = 0; i < size; ++i)
        if (Range.Scored[i] && !IsEmptyValue(Range.Target[i])) {
            Range.TargetPairs.push_back(Range.Target[i]);
            Range.PairBars.push_back(static_cast<int>(i));
        }
    Range.TargetSeries = PreparePearsonSeries(Range.TargetPairs);
}

// ---- scores ----

double TBoxOptimizer::CorrelationOnBars(int First, int Last, bool WithDirection)
{
    const int n = box_.BarCount();
    const int a = std::clamp(First, 1, std::max(n, 1)), b = std::clamp(Last, 1, std::max(n, 1));
    std::vector<double> x, y;
    // The second test matters for an empty grid, where the clamps give 1..1 although there is no
    // bar 1.
    for (int i = a; i <= b && i <= n; ++i) {
        const double c = box_.CompositeCurve.GetValue(i), t = box_.TargetCurve.GetValue(i);
        if (IsEmptyValue(c) || IsEmptyValue(t)) continue;
        x.push_back(c);
        y.push_back(t);
    }
    // The results are also left in the Box, and OptimizeGenetic reads its reference from
    // CorrelationValue after this call.
    box_.CorrelationPairs = static_cast<std::int32_t>(x.size());
    box_.CorrelationValue = PearsonCorrelation(x, y);
    if (WithDirection) {
        // The first-to-last agreement of the pairs (composite, nearest bar's Close) needs only the
        // first and the last defined pair.
        TOrvuDoubleAndDoubleList closes;
        if (box_.FindDynamic && box_.FindDynamic->TimeSet.Count() > 0) {
            const TTime_Set& ps = box_.FindDynamic->TimeSet;
            const auto pairAt = [&](int i, double& Close) {
                const double c = box_.CompositeCurve.GetValue(i);
                if (IsEmptyValue(c)) return false;
                // Curve bars and price bars are numbered apart, so the price bar is looked up by
                // the time of the curve bar. A bar not found or without a Close makes no pair.
                const TSingle_Time_Set* bar = ps.Bar(ps.IndexOfTime(0, box_.FindDynamic->TOfIndex(i)));
                if (!bar || IsEmptyValue(bar->Values[3])) return false;
                Close = bar->Values[3];
                return true;
            };
            const int last = std::min(b, n);
            int first = a;
            double close = 0;
            for (; first <= last; ++first)
                if (pairAt(first, close)) {
                    closes.Add(box_.CompositeCurve.GetValue(first), close, 0);
                    break;
                }
            // Searches back from the end and stops before first, so a lone defined pair is not
            // added twice. If the forward search found nothing, first is already past last and
            // this loop does not run.
            for (int i = last; i > first; --i)
                if (pairAt(i, close)) {
                    closes.Add(box_.CompositeCurve.GetValue(i), close, 0);
                    break;
                }
        }
        box_.DirectionAgreement = closes.Correlation(10);
    }
    return box_.CorrelationValue;
}

// Works like CorrelationOnBars, but takes a bar when an interval holds it, and leaves
// DirectionAgreement as it was.
double TBoxOptimizer::CorrelationOnIntervals(const TOrvuDoubleAndDoubleList& Intervals)
{
    const int n = box_.BarCount();
    std::vector<double> x, y;
    for (int i = 1; i <= n; ++i) {
        if (Intervals.FindInterval(i) == -1) continue;
        const double c = box_.CompositeCurve.GetValue(i), t = box_.TargetCurve.GetValue(i);
        if (IsEmptyValue(c) || IsEmptyValue(t)) continue;
        x.push_back(c);
        y.push_back(t);
    }
    box_.CorrelationPairs = static_cast<std::int32_t>(x.size());
    box_.CorrelationValue = PearsonCorrelation(x, y);
    return box_.CorrelationValue;
}

// Scores the Box as it stands, through its own sum. It counts its trial itself, which is why the
// searches add to Trials only when TrialByTrial is off.
double TBoxOptimizer::BoxScore(const ScoreRange& Range)
{
    ++Trials;
    box_.RecalculateSum(parts_);
    return Range.Intervals ? CorrelationOnIntervals(*Range.Intervals)
                           : CorrelationOnBars(Range.First, Range.Last, false);
}

namespace {

// The room of a trial, kept on its thread from one trial to the next.
struct TrialRoom
{
    std::vector<double> Sum;  // per window bar: the value the composite stores
    std::vector<double> X, Y; // the scored pairs (Y only once a target bar lacks its sum)
    std::optional<TDArray> Smoothed;
};

TrialRoom& ThreadRoom()
{
    // One room per thread lets candidates be scored side by side without sharing buffers, and
    // spares allocating them anew for each trial.
    thread_local TrialRoom room;
    return room;
}

// Bars are summed a block at a time over the selected terms, so the block's sums stay in the cache.
constexpr int SumBlock = 512;

// Sum[i] plus W x V[i] for N bars, an empty value passed over and an empty sum begun anew. Two bars
// at a time where SSE2 is there: the same double operations on each bar, so the same bits.
void AddTerm(double* Sum, const double* V, double W, int N)
{
    // A bar that starts empty and meets W 2 with value 3 becomes 6, not the empty marker plus 6; a
    // next term of W 0.5 with value 4 makes it 8.
    int i = 0;
#if defined(__SSE2__)
    const __m128d empty = _mm_set1_pd(EmptyValue), w = _mm_set1_pd(W);
    for (; i + 2 <= N; i += 2) {
        const __m128d v = _mm_loadu_pd(V + i), acc = _mm_loadu_pd(Sum + i);
        const __m128d product = _mm_mul_pd(w, v), added = _mm_add_pd(acc, product);
        // The comparisons give masks of all ones or all zeros per bar, and the and/andnot pairs
        // below use them to choose a result without a branch.
        const __m128d fresh = _mm_cmpeq_pd(acc, empty), missing = _mm_cmpeq_pd(v, empty);
        const __m128d next = _mm_or_pd(_mm_and_pd(fresh, product), _mm_andnot_pd(fresh, added));
        // The missing mask is applied last, so a bar without a value keeps its sum, even when that
        // sum is still empty.
        _mm_storeu_pd(Sum + i, _mm_or_pd(_mm_and_pd(missing, acc), _mm_andnot_pd(missing, next)));
    }
#endif
    // Takes the odd last bar, or all the bars where SSE2 is not there.
    for (; i < N; ++i) {
        const double v = V[i], acc = Sum[i];
        if (!IsEmptyValue(v)) Sum[i] = IsEmptyValue(acc) ? W * v : acc + W * v;
    }
}

void KeepOne(double& Sum, double Offset)
{
    // The sum is rounded before the offset and again after it, as the composite stores it in two
    // steps; a single rounding of the total could differ in the last bit. An empty sum gets no
    // offset.
    const double kept = Real48Kept(Sum);
    Sum = !IsEmptyValue(Sum) && Offset != 0 ? Real48Kept(kept + Offset) : kept;
}

// Each sum as the composite stores it (Real48Kept), then the offset onto the stored value of a
// defined sum. Two bars at a time where both lie well inside the stored range, where keeping is
// rounding the 13 low bits of the double away.
void KeepStored(double* Sum, int N, double Offset)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128d low = _mm_set1_pd(0x1p-127), high = _mm_set1_pd(0x1p126), sign = _mm_set1_pd(-0.0);
    const __m128d empty = _mm_set1_pd(EmptyValue), offset = _mm_set1_pd(Offset);
    // Adding half of the 13-bit unit and clearing those bits rounds to nearest. Low bits worth
    // 5000 become 9096, past 8192, and carry upwards; 4000 become 8096 and are cut off. A carry
    // into the exponent is right as well, as it gives the next power of two.
    const __m128i half = _mm_set1_epi64x(std::int64_t{1} << 12),
                  keep = _mm_set1_epi64x(~((std::int64_t{1} << 13) - 1));
    const auto inside = [&](__m128d v) {
        // Clearing the sign bit leaves the magnitude, and 3 means that both bars pass. Zeros and
        // NaNs fail the test and go to KeepOne.
        const __m128d a = _mm_andnot_pd(sign, v);
        return _mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(a, low), _mm_cmplt_pd(a, high))) == 3;
    };
    const auto rounded = [&](__m128d v) {
        return _mm_castsi128_pd(_mm_and_si128(_mm_add_epi64(_mm_castpd_si128(v), half), keep));
    };
    for (; i + 2 <= N; i += 2) {
        const __m128d v = _mm_loadu_pd(Sum + i);
        if (inside(v)) {
            __m128d kept = rounded(v);
            if (Offset == 0) {
                _mm_storeu_pd(Sum + i, kept);
                continue;
            }
            const __m128d moved = _mm_add_pd(kept, offset);
            // The offset can take a sum out of the range, as 5 with offset -5 gives 0, so the
            // moved values are tested again.
            if (inside(moved)) {
                const __m128d defined = _mm_cmpneq_pd(v, empty);
                // Defined bars take the moved value; empty ones keep the value without the offset.
                kept = _mm_or_pd(_mm_and_pd(defined, rounded(moved)), _mm_andnot_pd(defined, kept));
                _mm_storeu_pd(Sum + i, kept);
                continue;
            }
        }
        // Nothing has been stored for this pair yet, so KeepOne starts from the raw sums. One bar
        // outside the range sends both this way.
        KeepOne(Sum[i], Offset);
        KeepOne(Sum[i + 1], Offset);
    }
#endif
    for (; i < N; ++i)
        KeepOne(Sum[i], Offset);
}

} // namespace

double TBoxOptimizer::Score(const ScoreRange& Range, const std::vector<std::uint8_t>& Selection, int Parts)
{
    if (TrialByTrial) {
        // The Box keeps this trial's selection afterwards, so a caller that rejects the trial has
        // to put the old one back.
        ApplySelection(Selection);
        return BoxScore(Range);
    }
    // An empty window has nothing to correlate, so the score is undefined and the searches pass it
    // over.
    const int size = Range.Size();
    if (size <= 0) return EmptyValue;
    std::vector<int> selected;
    for (std::size_t k = 0; k < Range.Curves.size(); ++k)
        if (Selection[k]) selected.push_back(static_cast<int>(k));
    const double offset = box_.CompositeOffset;
    const bool smoothed = box_.SmoothPasses > 0;
    const bool inverse = box_.Inverse;
    // The sum as RecalculateSum stores it: each bar over the selected terms in list order, rounded
    // into the stored form, then the offset onto the stored value.
    const auto sumBars = [&](int From, int To, double* Out) {
        std::fill(Out, Out + (To - From), EmptyValue);
        for (const int k : selected)
            AddTerm(Out, Range.Curves[static_cast<std::size_t>(k)].data() + From,
                    Range.Weights[static_cast<std::size_t>(k)], To - From);
        KeepStored(Out, To - From, offset);
    };
    // The scored pairs of the window bars before To not yet taken, in order, their composite values
    // given by ValueAt; Y gets the targets only once a target bar lacks its sum (until then they are
    // the range's own target pairs).
    TrialRoom& room = ThreadRoom();
    std::vector<double>& x = room.X;
    std::vector<double>& y = room.Y;
    x.clear();
    y.clear();
    bool allPairs = true;
    std::size_t pair = 0;
    const std::size_t pairs = Range.PairBars.size();
    const auto takePairs = [&](int To, const auto& ValueAt) {
        // The position in the pairs is kept between calls, so each block goes on where the last
        // one stopped. Blocks must therefore come in rising order.
        for (; pair < pairs && Range.PairBars[pair] < To; ++pair) {
            double c = ValueAt(Range.PairBars[pair]);
            if (IsEmptyValue(c)) {
                // Until the first missing sum each pair was taken, so the targets used so far are
                // the first x.size() of TargetPairs. If the fourth pair is the first without a
                // sum, y receives three targets and then grows along with x.
                if (allPairs) y.assign(Range.TargetPairs.begin(), Range.TargetPairs.begin() + x.size());
                allPairs = false;
                continue;
            }
            // The sign is turned after the summing and smoothing, and after the test for empty, so
            // the empty marker is never negated.
            if (inverse) c = -c;
            x.push_back(c);
            if (!allPairs) y.push_back(Range.TargetPairs[pair]);
        }
    };
    x.reserve(pairs);
    const int parts = std::clamp(Parts, 1, size);
    // Smoothing needs the sums of the whole window at once, so this way through small blocks is
    // for unsmoothed trials.
    if (parts == 1 && !smoothed) {
        // One trial on this thread: each block summed and its pairs taken while it is in the cache.
        double block[SumBlock];
        for (int from = 0; from < size; from += SumBlock) {
            const int to = std::min(size, from + SumBlock);
            sumBars(from, to, block);
            takePairs(to, [&](int i) { return block[i - from]; });
        }
    } else {
        // The room is taken once on the calling thread and the parts write into it through this
        // reference. A part calling ThreadRoom itself could get another thread's buffer.
        std::vector<double>& sum = room.Sum;
        sum.resize(static_cast<std::size_t>(size));
        const auto part = [&](int p) {
            // The product is formed in 64 bits so that it cannot overflow. A size of 1000 in 3
            // parts gives 0..333, 333..666 and 666..1000, each end being the next start, so no bar
            // is left out or summed twice.
            const int from = static_cast<int>(static_cast<long long>(size) * p / parts);
            const int to = static_cast<int>(static_cast<long long>(size) * (p + 1) / parts);
            for (int b = from; b < to; b += SumBlock)
                sumBars(b, std::min(to, b + SumBlock), sum.data() + b);
        };
        if (parts == 1)
            part(0);
        else
            RunParts(parts, part);
        if (!smoothed)
            takePairs(size, [&](int i) { return sum[static_cast<std::size_t>(i)]; });
        else {
            // The curve is kept while the window's bounds stay the same. Its old values do not
            // matter, since each bar is set again before the smoothing.
            if (!room.Smoothed || room.Smoothed->Lo != Range.WindowFirst ||
                room.Smoothed->Hi != Range.WindowLast)
                room.Smoothed.emplace(Range.WindowFirst, Range.WindowLast);
            TDArray& curve = *room.Smoothed;
            for (int i = 0; i < size; ++i)
                curve.SetValue(Range.WindowFirst + i, sum[static_cast<std::size_t>(i)]);
            curve.Smooth(box_.SmoothPasses, 3);
            takePairs(size, [&](int i) { return curve.GetValue(Range.WindowFirst + i); });
        }
    }
    // With no sum missing, x matches TargetPairs one to one and the prepared series saves working
    // out the target's side again.
    if (allPairs) return PearsonCorrelation(std::span<const double>(x), Range.TargetSeries);
    return PearsonCorrelation(x, y);
}

std::vector<std::uint8_t> TBoxOptimizer::Selection() const
{
    std::vector<std::uint8_t> s;
    for (const auto& t : box_.Terms)
        s.push_back(t->Selected ? 1 : 0);
    return s;
}

void TBoxOptimizer::ApplySelection(const std::vector<std::uint8_t>& Selection)
{
    // Terms beyond the end of Selection keep their state, whereas SetSelectedBySet deselects those
    // beyond its set.
    for (std::size_t k = 0; k < box_.Terms.size() && k < Selection.size(); ++k)
        box_.Terms[k]->Selected = Selection[k] != 0;
}

void TBoxOptimizer::SetAllSelected(bool Flag)
{
    for (auto& t : box_.Terms)
        t->Selected = Flag;
}

void TBoxOptimizer::SetSelectedBySet(const SelectionSet& Set)
{
    for (std::size_t k = 0; k < box_.Terms.size(); ++k)
        box_.Terms[k]->Selected = k < Set.size() && Set[k];
}

// ---- weights ----

void TBoxOptimizer::WeightsOn(const ScoreRange& Range)
{
    box_.EnsureSizes();
    // The weights are found for the plain sum of all terms, so an earlier offset and selection are
    // dropped here.
    box_.CompositeOffset = 0;
    SetAllSelected(true);
    const int count = static_cast<int>(box_.Terms.size());
    Progress(0, std::max(count - 1, 0));
    // Each weight is the population covariance of the target with the term over the scored bars; the
    // terms are independent, so they are parts.
    std::vector<double> weights(static_cast<std::size_t>(count), 0);
    RunItemsInParts(count, parts_, [&](int k) {
        const TCompTerm& term = *box_.Terms[static_cast<std::size_t>(k)];
        TOrvuDoubleAndDoubleList pairs;
        for (int i = Range.WindowFirst; i <= Range.WindowLast; ++i) {
            if (!Range.Scored[static_cast<std::size_t>(i - Range.WindowFirst)]) continue;
            const double t = box_.TargetCurve.GetValue(i), v = term.Curve.GetValue(i);
            if (IsEmptyValue(t) || IsEmptyValue(v)) continue;
            pairs.Add(t, v, 0);
        }
        // Targets 1 and 3 with term values 2 and 6 have means 2 and 4, so the covariance is (2 +
        // 2) / 2 = 2. A term that moves against the target gets a negative weight and so enters
        // the sum turned over.
        const double c = pairs.Correlation(1);
        // A term without a defined covariance gets weight 0 and adds nothing to the sum.
        weights[static_cast<std::size_t>(k)] = IsEmptyValue(c) ? 0 : c;
    });
    // The weights are stored after all parts have ended, on this thread, and the sum is then
    // formed from the new ones.
    for (int k = 0; k < count; ++k)
        box_.Terms[static_cast<std::size_t>(k)]->W = weights[static_cast<std::size_t>(k)];
    Progress(std::max(count - 1, 0), std::max(count - 1, 0));
    box_.RecalculateSum(parts_);
    // A maximum of -1 is sent once the work is done, here and at the end of the other runs.
    Progress(0, -1);
    Changed();
}

void TBoxOptimizer::OptimizeWeights(int First, int Last)
{
    WeightsOn(RangeOfBars(First, Last));
}

void TBoxOptimizer::OptimizeWeightsOnIntervals(const TOrvuDoubleAndDoubleList& Intervals)
{
    WeightsOn(RangeOfIntervals(Intervals));
}

// ---- selection ----

void TBoxOptimizer::Genetic1D(const ScoreRange& Range, double Reference)
{
    double reference = Reference;
    // The search starts from all terms, while Reference was scored on the selection before this
    // line. The starting state's own score is therefore not known yet.
    SetAllSelected(true);
    const int count = static_cast<int>(box_.Terms.size());
    const int total = 5 * count;
    std::vector<std::uint8_t> selection = Selection();
    // The score of the selection in force, once known (a score depends on the selection alone).
    double stateScore = EmptyValue;
    bool stateKnown = false;
    Progress(0, total);
    int trial = 0;
    for (int pass = 0; pass < 5; ++pass)
        for (int t = 0; t < count; ++t) {
            // Terms are drawn with repetition: in the 5 x count trials one term may be flipped
            // several times and another not at all.
            const int k = Random(count);
            selection[static_cast<std::size_t>(k)] ^= 1;
            double s = Score(Range, selection, parts_);
            if (!TrialByTrial) ++Trials;
            // The score of the flip is recorded before the decision, so rejected trials appear in
            // TrialScores too.
            TrialScores.push_back(s);
            if (!IsEmptyValue(s)) {
                // A flip that scores the same as the reference stays; a lower one is taken back.
                if (s < reference) {
                    selection[static_cast<std::size_t>(k)] ^= 1;
                    // After taking the flip back the selection is the one before it, so its known
                    // score is used again. On the first trial it is not known and has to be worked
                    // out.
                    if (stateKnown && !TrialByTrial)
                        s = stateScore;
                    else {
                        s = Score(Range, selection, parts_);
                        if (!TrialByTrial) ++Trials;
                    }
                }
                // The reference follows the selection in force and can fall. With Reference 0.60,
                // a first flip scoring 0.50 is undone, and if all terms together score 0.30, the
                // next flip has to reach just 0.30.
                reference = s;
            }
            stateScore = s;
            stateKnown = true;
            ++trial;
            Progress(trial, total);
            // Shows the selection in force to the listener; with TrialByTrial, Score has already
            // applied it to the Box.
            if (!TrialByTrial) {
                ApplySelection(selection);
                Changed();
            }
        }
    ApplySelection(selection);
}

void TBoxOptimizer::GeneticRanked(const ScoreRange& Range, int Variant, int BestTerms)
{
    const int count = static_cast<int>(box_.Terms.size());
    Progress(0, count);
    // Candidates scored side by side (each on its own sum), ranked in term order.
    const auto scoreAll = [&](const std::vector<int>& Candidates, const auto& SelectionOf) {
        std::vector<double> scores(Candidates.size(), EmptyValue);
        if (TrialByTrial) {
            for (std::size_t j = 0; j < Candidates.size(); ++j) {
                scores[j] = Score(Range, SelectionOf(Candidates[j]), parts_);
                Progress(static_cast<int>(j), static_cast<int>(Candidates.size()));
            }
        } else {
            // Counted before the parts start, so the threads do not share the counter. Each
            // candidate is scored with one part, because the candidates themselves are spread over
            // the threads.
            Trials += static_cast<long long>(Candidates.size());
            RunItemsInParts(static_cast<int>(Candidates.size()), parts_, [&](int j) {
                scores[static_cast<std::size_t>(j)] =
                    Score(Range, SelectionOf(Candidates[static_cast<std::size_t>(j)]), 1);
            });
        }
        // The scores are added in candidate order, whichever thread finished first.
        TrialScores.insert(TrialScores.end(), scores.begin(), scores.end());
        TOrvuDoubleAndIntList ranking;
        // Candidates without a defined score are left out, so the ranking may be shorter than the
        // candidate list, or empty.
        for (std::size_t j = 0; j < Candidates.size(); ++j)
            if (!IsEmptyValue(scores[j])) ranking.Add(scores[j], Candidates[j], 0);
        ranking.Sort(1, false);
        return ranking;
    };
    std::vector<int> all;
    for (int k = 0; k < count; ++k)
        all.push_back(k);
    // Scores each term alone; both variants build on this ranking.
    const TOrvuDoubleAndIntList single = scoreAll(all, [&](int k) {
        std::vector<std::uint8_t> s(static_cast<std::size_t>(count), 0);
        s[static_cast<std::size_t>(k)] = 1;
        return s;
    });
    Progress(count, count);
    if (Variant == 1) {
        SetAllSelected(false);
        // Variant 1 takes the best single terms without scoring them together, and fewer than
        // BestTerms when not enough have a score.
        const int take = std::min(BestTerms, single.Count());
        for (int j = 0; j < take; ++j)
            box_.Terms[static_cast<std::size_t>(single.GetItem(j).Int1)]->Selected = true;
        return;
    }
    // No single term has a defined score: nothing to start from, the selection stays.
    if (single.Count() == 0) return;
    SelectionSet chosen(static_cast<std::size_t>(count), false);
    chosen[static_cast<std::size_t>(single.GetItem(0).Int1)] = true;
    double current = single.GetItem(0).Value;
    const auto selectionOf = [&](const SelectionSet& Set) {
        std::vector<std::uint8_t> s(static_cast<std::size_t>(count), 0);
        for (int k = 0; k < count; ++k)
            s[static_cast<std::size_t>(k)] = Set[static_cast<std::size_t>(k)] ? 1 : 0;
        return s;
    };
    // Each round tries the chosen set with one more term and keeps the best addition. With 4 terms
    // that is at most 4 single trials, then 3, 2 and 1. The set grows each round, so the loop ends
    // at the latest when no candidate remains.
    for (;;) {
        if (TrialByTrial) {
            // Scoring candidates on the Box left the last one selected there, so the chosen set is
            // put back and scored anew.
            SetSelectedBySet(chosen);
            current = BoxScore(Range);
        }
        std::vector<int> candidates;
        for (int k = 0; k < count; ++k)
            if (!chosen[static_cast<std::size_t>(k)]) candidates.push_back(k);
        const TOrvuDoubleAndIntList ranking = scoreAll(candidates, [&](int k) {
            SelectionSet s = chosen;
            s[static_cast<std::size_t>(k)] = true;
            return selectionOf(s);
        });
        // An equal score still adds the term: with 0.62 in force a best candidate of 0.62 goes in,
        // while 0.61 ends the search.
        if (ranking.Count() == 0 || ranking.GetItem(0).Value < current) break;
        chosen[static_cast<std::size_t>(ranking.GetItem(0).Int1)] = true;
        // The chosen set's score is the best candidate's (the same sum).
        current = ranking.GetItem(0).Value;
        SetSelectedBySet(chosen);
        Changed();
    }
    // Needed when the first round already stops, as the chosen set has not reached the Box by
    // then, and after trials run on the Box itself.
    SetSelectedBySet(chosen);
}

void TBoxOptimizer::OptimizeGenetic(int First, int Last, int Variant, int BestTerms)
{
    box_.EnsureSizes();
    ScoreRange range = RangeOfBars(First, Last);
    // The reference: the selection as it is.
    box_.RecalculateSum(parts_);
    // The sum has to be fresh before it is correlated. Without a defined reference there is
    // nothing to compare with, so the run ends with the selection unchanged.
    if (IsEmptyValue(CorrelationOnBars(range.First, range.Last, false))) return;
    const double reference = box_.CorrelationValue;
    // Trials on the Box read its curves directly and need no decoded copies.
    if (!TrialByTrial) DecodeCurves(range);
    if (Variant == 1 || Variant == 2)
        GeneticRanked(range, Variant, BestTerms);
    else
        Genetic1D(range, reference);
    // Trials scored apart from the Box left its sum as it was, so sum and correlation are brought
    // in line with the final selection. The direction agreement is worked out here, once, and not
    // for each trial.
    box_.RecalculateSum(parts_);
    CorrelationOnBars(range.First, range.Last, true);
    Progress(0, -1);
    Changed();
}

void TBoxOptimizer::OptimizeGeneticOnIntervals(const TOrvuDoubleAndDoubleList& Intervals)
{
    box_.EnsureSizes();
    ScoreRange range = RangeOfIntervals(Intervals);
    box_.RecalculateSum(parts_);
    if (IsEmptyValue(CorrelationOnIntervals(Intervals))) return;
    const double reference = box_.CorrelationValue;
    if (!TrialByTrial) DecodeCurves(range);
    // Drawn intervals use the random flips whatever variant is chosen; the ranked search is for
    // bar ranges.
    Genetic1D(range, reference);
    // The Box as the last trial left it.
    box_.RecalculateSum(parts_);
    CorrelationOnIntervals(Intervals);
    Progress(0, -1);
    Changed();
}

void TBoxOptimizer::OptimizeWeightsAndGenetic(int First, int Last, int Variant, int BestTerms)
{
    SetAllSelected(true);
    // The weights come first, because the selection search copies them when it decodes the curves.
    // All terms are selected afterwards, so the search's reference is the score of the full
    // composite.
    OptimizeWeights(First, Last);
    OptimizeGenetic(First, Last, Variant, BestTerms);
}

void TBoxOptimizer::OptimizeWeightsAndGeneticOnIntervals(const TOrvuDoubleAndDoubleList& Intervals)
{
    SetAllSelected(true);
    OptimizeWeightsOnIntervals(Intervals);
    OptimizeGeneticOnIntervals(Intervals);
}

// ---- profit ----

void TBoxOptimizer::OptimizeProfit(int First, int Last)
{
    box_.EnsureSizes();
    // The Box's own trading interval and choice are kept here and put back at the end, since the
    // simulation reads its settings from the Box.
    const int firstBar = box_.TradeFirstBar, lastBar = box_.TradeLastBar;
    const bool points = box_.BuySellPoints;
    box_.TradeFirstBar = First;
    box_.TradeLastBar = Last;
    box_.BuySellPoints = true;
    box_.RunTradingSimulation();
    // A profit of exactly 0 at the start ends the search before a term is tried; a loss does not.
    if (box_.TradeProfit != 0) {
        double best = box_.TradeProfit;
        const int count = static_cast<int>(box_.Terms.size());
        Progress(0, count);
        // One pass in list order flips each term once, and each decision builds on those before
        // it.
        for (int i = 0; i < count; ++i) {
            TCompTerm& term = *box_.Terms[static_cast<std::size_t>(i)];
            term.Selected = !term.Selected;
            ++Trials;
            box_.RecalculateSum(parts_); // runs the buy/sell simulation on the new sum
            // With a best of 120, a flip that gives 100 is taken back and the sum formed again,
            // which also renews TradeProfit; a flip that gives 120 or more stays.
            if (box_.TradeProfit < best) {
                term.Selected = !term.Selected;
                box_.RecalculateSum(parts_);
            }
            best = box_.TradeProfit;
            Progress(i + 1, count);
            Changed();
        }
    }
    // The settings are put back before the last recalculation, which would otherwise show the
    // trading of the optimized interval.
    box_.BuySellPoints = points;
    box_.TradeFirstBar = firstBar;
    box_.TradeLastBar = lastBar;
    // The sum and its trading shown again for the Box's own interval and choice.
    box_.RecalculateSum(parts_);
    Progress(0, -1);
    Changed();
}

void TBoxOptimizer::OptimizeProfitOnIntervals(const TOrvuDoubleAndDoubleList& Intervals)
{
    if (Intervals.Count() == 0) return;
    const auto& first = Intervals.GetItem(0);
    // Just the first interval is used, with its ends cut to whole bars: 10.7 to 50.9 becomes 10 to
    // 50.
    OptimizeProfit(static_cast<int>(std::trunc(first.X)), static_cast<int>(std::trunc(first.Y)));
}

// ---- the dispatch ----

void TBoxOptimizer::Run(const OptimizationChoice& Choice, int First, int Last,
                        const TOrvuDoubleAndDoubleList& Intervals)
{
    // With fewer than two terms nothing is changed and neither Progress nor Changed is called.
    if (box_.Terms.size() < 2) return;
    // Mode 5 works on the drawn intervals and leaves First, Last, Variant and BestTerms unused;
    // the other modes do not look at Intervals.
    if (Choice.Mode == 5) {
        switch (Choice.Method) {
        case 0:
            OptimizeWeightsOnIntervals(Intervals);
            break;
        case 1:
            OptimizeGeneticOnIntervals(Intervals);
            break;
        case 2:
            OptimizeWeightsAndGeneticOnIntervals(Intervals);
            break;
        case 3:
            OptimizeProfitOnIntervals(Intervals);
            break;
        default:
            break;
        }
        return;
    }
    switch (Choice.Method) {
    case 0:
        OptimizeWeights(First, Last);
        break;
    case 1:
        OptimizeGenetic(First, Last, Choice.Variant, Choice.BestTerms);
        break;
    case 2:
        OptimizeWeightsAndGenetic(First, Last, Choice.Variant, Choice.BestTerms);
        break;
    case 3:
        OptimizeProfit(First, Last);
        break;
    default:
        break;
    }
}

} // namespace qv::composite
