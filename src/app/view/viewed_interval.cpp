/*
 * Computes the moves of the viewed interval. A command derives new ends from the current ones,
 * refuses them by returning false before anything is changed, and otherwise hands them to
 * SetTimeAxisView or SetBarAxisView, which bring the other two forms into line. The history stores
 * grid pairs only, so a command pushes the old pair before it sets the new view. The grid's length
 * comes from the global GlobalBarCount, while the moments and bars come from the series passed in,
 * so the two have to belong together.
 */
#include "app/view/viewed_interval.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/bar_count.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>

namespace qv {

namespace {

// Takes 64 bits so that a sum made by the caller cannot overflow before it is limited. Should hi
// be below lo, lo wins.
int Limited(std::int64_t v, int lo, int hi)
{
    return static_cast<int>(std::max<std::int64_t>(lo, std::min<std::int64_t>(v, hi)));
}

// At least 1, so that the limits 1..N stay a valid range while the grid has no bars.
int GridBars()
{
    return std::max(GlobalBarCount, 1);
}

// The two ends that a narrowing of Width leaves: the left end's share ZoomSplitPercent.
void NarrowedEnds(int First, int Last, int& NewFirst, int& NewLast)
{
    // With the default options, 1..101 has width 100 and step 9; each end takes Round(4.5) = 4,
    // which gives 5..97. The ends are not limited here, the caller does that.
    const int width = Last - First;
    const double step = ZoomFactor * width;
    NewFirst = static_cast<int>(First + Round(ZoomSplitPercent / 100.0 * step));
    NewLast = static_cast<int>(Last - Round((100 - ZoomSplitPercent) / 100.0 * step));
}

// Width 100 gives Round(4.5) = 4 with the default factor; width 10 gives Round(0.45) = 0, raised
// to 1 so that a narrow view still moves.
int ShiftStep(int First, int Last)
{
    return static_cast<int>(std::max<std::int64_t>(Round(0.5 * ZoomFactor * (Last - First)), 1));
}

// The curve's active indices seen in scan order: forwards, or mirrored (scan index k is grid index
// N + 1 - k), so that one routine serves both directions.
class ActiveScan
{
public:
    // Keeps a reference to the values, so the curve must outlive the scan and must not be resized
    // meanwhile.
    ActiveScan(const std::vector<float>& Values, int N, bool Mirror) : values_(Values), n_(N), mirror_(Mirror)
    {
    }
    // With N = 100, mirrored scan index 1 is grid index 100. Applying the mapping twice gives the
    // index back, so it also converts grid to scan.
    int Grid(int k) const { return mirror_ ? n_ + 1 - k : k; }
    bool Active(int k) const
    {
        // Indices outside 1..N count as inactive, so callers may ask for k - 1 or k + 1 at the
        // edges. The size check below covers a curve that holds fewer values than the grid has
        // indices.
        if (k < 1 || k > n_) return false;
        const auto i = static_cast<std::size_t>(Grid(k));
        if (i >= values_.size()) return false;
        const double v = values_[i];
        return v != 0 && !IsEmptyValue(v);
    }
    // The first index from k on (to N) that is (not) active; 0 when none.
    int FirstFrom(int k, bool WantActive) const
    {
        for (; k <= n_; ++k)
            if (Active(k) == WantActive) return k;
        return 0;
    }

private:
    const std::vector<float>& values_;
    int n_;
    bool mirror_;
};

bool StepToActiveInterval(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History,
                          int Curve, bool Mirror)
{
    const int n = GlobalBarCount;
    if (n < 1 || Curve < 0 || Curve >= static_cast<int>(Series.Curves.size())) return false;
    const ActiveScan scan(Series.Curves[static_cast<std::size_t>(Curve)].Values, n, Mirror);
    const int M = ActiveIntervalMargin;
    // The view in scan order.
    int first = Mirror ? n + 1 - View.ViewLastIdx : View.ViewFirstIdx;
    // Mirroring swaps the ends: with N = 100, the view 61..80 becomes 21..40 in scan order.
    int last = Mirror ? n + 1 - View.ViewFirstIdx : View.ViewLastIdx;

    // Counts changes from inactive to active inside the view and stops at four, which is all the
    // decision below needs. A run already under way at the left edge is not a start, nor is one
    // that begins at scan index 1.
    int starts = 0;
    for (int k = std::max(2, first); k <= last && starts < 4; ++k)
        if (scan.Active(k) && !scan.Active(k - 1)) ++starts;

    if ((View.ViewFirstIdx == 1 && View.ViewLastIdx == n) || starts >= 4) {
        // The first run of the curve, with a margin of two thirds of its length.
        const int a = scan.FirstFrom(1, true);
        if (a == 0) return false;
        const int b = scan.FirstFrom(a + 1, false);
        if (b == 0) return false;
        // b is the first inactive index after the run, so b - a is its length. A run 201..230 has
        // a = 201, b = 231 and margin 20, so the view becomes 181..251.
        const int margin = b - a > 2 ? (2 * (b - a)) / 3 : 50;
        first = Limited(a - margin, 1, n);
        last = Limited(static_cast<std::int64_t>(b) + margin, 1, n);
    } else {
        // The next run: the end of the current one from s on, then the start of the next.
        int off = -1;
        // The distance from the view's left edge to the first active index after it; -1 when the
        // view shows none, and then the fixed margin is used.
        for (int k = first + 1; k <= last; ++k)
            if (scan.Active(k)) {
                off = k - first;
                break;
            }
        // s serves twice: it is where the search for the current run's end begins, and the lead
        // kept before the next run. With first = 100 and runs 130..150 and 300..320 (view to 200),
        // s = 30, end = 151, start = 300; the new view begins at 270 and ends at 321 + 10 = 331.
        const int s = std::max(off, M);
        const int end = scan.FirstFrom(Limited(static_cast<std::int64_t>(first) + s, 1, n), false);
        if (end == 0) return false;
        const int start = scan.FirstFrom(end + 1, true);
        if (start == 0) return false;
        // Pushed only once a next run is known, so a failed step leaves the history alone. The
        // pair is in grid indices, not scan indices, so UndoView can restore it after either
        // direction.
        History.Push(View.ViewFirstIdx, View.ViewLastIdx);
        const int width = last - first;
        first = Limited(start - s, 1, n);
        last = Limited(static_cast<std::int64_t>(first) + width, 1, n);
        const int newEnd = scan.FirstFrom(start, false);
        // A run that lasts to the end of the scan has no newEnd; the view then keeps its former
        // width.
        if (newEnd != 0) last = Limited(static_cast<std::int64_t>(newEnd) + M, 1, n);
    }
    // Back to grid order, where the scan's last index is the left end.
    if (Mirror)
        SetTimeAxisView(View, Series, n + 1 - last, n + 1 - first);
    else
        SetTimeAxisView(View, Series, first, last);
    return true;
}

} // namespace

int LastViewBar(const TTime_Set& History)
{
    return std::max(History.BarTimes.Count() - 1, 1);
}

void EnsureMinimumBarSpan(TViewedInterval& View, const TTime_Set& History)
{
    // The right end grows first, and the left only if the list's end stopped that. With last =
    // 200, 50..51 becomes 50..55, but 199..200 becomes 195..200. A very short list can still leave
    // less than 4.
    const int last = LastViewBar(History);
    if (View.ViewLastBar - View.ViewFirstBar < 4)
        View.ViewLastBar = Limited(static_cast<std::int64_t>(View.ViewLastBar) + 4, 1, last);
    if (View.ViewLastBar - View.ViewFirstBar < 4)
        View.ViewFirstBar = Limited(static_cast<std::int64_t>(View.ViewFirstBar) - 4, 1, last);
}

void SetTimeAxisView(TViewedInterval& View, const TFindDynamic& Series, int FirstIdx, int LastIdx)
{
    View.ViewFirstIdx = FirstIdx;
    View.ViewLastIdx = LastIdx;
    // The order matters: the moments come from the indices and the bars from the moments. The
    // indices are not limited here, so callers pass values within the grid. Widening the bars
    // afterwards changes neither indices nor moments.
    View.ViewTMin = Series.TOfIndex(FirstIdx);
    View.ViewTMax = Series.TOfIndex(LastIdx);
    View.ViewFirstBar = Series.TimeSet.NearestTimeIndex(0, View.ViewTMin);
    View.ViewLastBar = Series.TimeSet.NearestTimeIndex(0, View.ViewTMax);
    EnsureMinimumBarSpan(View, Series.TimeSet);
}

void SetBarAxisView(TViewedInterval& View, const TFindDynamic& Series, int FirstBar, int LastBar)
{
    View.ViewFirstBar = FirstBar;
    View.ViewLastBar = LastBar;
    // Must come before the lookups below, because the grid ends are taken from the widened bars.
    EnsureMinimumBarSpan(View, Series.TimeSet);
    const TOrvuDoubleList& times = Series.TimeSet.BarTimes;
    if (times.Count() < 2) return; // no bar moments: the grid ends stay
    const int last = times.Count() - 1;
    // Limited to 1..N: the grid's last moment is bar N, not "outside".
    View.ViewFirstIdx = Series.IndexOfTClamped(times.GetItem(Limited(View.ViewFirstBar, 1, last)));
    View.ViewLastIdx = Series.IndexOfTClamped(times.GetItem(Limited(View.ViewLastBar, 1, last)));
    View.ViewTMin = Series.TOfIndex(View.ViewFirstIdx);
    View.ViewTMax = Series.TOfIndex(View.ViewLastIdx);
}

void MaximiseView(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History)
{
    // Push ignores a pair equal to the newest, so maximising again and again adds the whole view
    // only once.
    History.Push(View.ViewFirstIdx, View.ViewLastIdx);
    View.ViewFirstIdx = 1;
    View.ViewLastIdx = GridBars();
    // Set directly instead of through SetTimeAxisView, so the bars reach the end of the list,
    // forecast slots included, rather than the bar nearest TMax.
    View.ViewTMin = Series.TMin;
    View.ViewTMax = Series.TMax;
    View.ViewFirstBar = 1;
    View.ViewLastBar = LastViewBar(Series.TimeSet);
}

bool NarrowView(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History, bool BarAxis)
{
    int first = 0, last = 0;
    if (BarAxis) {
        if (Series.TimeSet.BarTimes.Count() <= 3) return false;
        NarrowedEnds(View.ViewFirstBar, View.ViewLastBar, first, last);
        first = std::max(first, 1);
        last = std::min(last, LastViewBar(Series.TimeSet));
        if (last - first < 3) return false;
        SetBarAxisView(View, Series, first, last);
        return true;
    }
    NarrowedEnds(View.ViewFirstIdx, View.ViewLastIdx, first, last);
    first = std::max(first, 1);
    last = std::min(last, GridBars());
    if (last - first < 5) return false;
    // Pushed after the width check, so a refused narrowing leaves no entry behind.
    History.Push(View.ViewFirstIdx, View.ViewLastIdx);
    SetTimeAxisView(View, Series, first, last);
    return true;
}

bool ShiftViewLeft(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History, bool BarAxis)
{
    if (BarAxis) {
        const int step = ShiftStep(View.ViewFirstBar, View.ViewLastBar);
        const int first = View.ViewFirstBar - step;
        // The move is refused, not shortened: a view starting at 3 with step 4 stays where it is.
        if (first < 1) return false;
        const int last = std::min(View.ViewLastBar - step, LastViewBar(Series.TimeSet));
        if (last - first < 3) return false;
        SetBarAxisView(View, Series, first, last);
        return true;
    }
    const int step = ShiftStep(View.ViewFirstIdx, View.ViewLastIdx);
    const int first = View.ViewFirstIdx - step;
    if (first < 1) return false;
    const int last = std::min(View.ViewLastIdx - step, GridBars());
    if (last - first < 5) return false;
    History.Push(View.ViewFirstIdx, View.ViewLastIdx);
    SetTimeAxisView(View, Series, first, last);
    return true;
}

bool ShiftViewRight(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History, bool BarAxis)
{
    if (BarAxis) {
        if (Series.TimeSet.BarTimes.Count() <= 3) return false;
        const auto step = Round(0.5 * ZoomFactor * (View.ViewLastBar - View.ViewFirstBar));
        const auto first = static_cast<int>(std::max<std::int64_t>(View.ViewFirstBar + step, 1));
        // Only the right end is held at the last bar, so the view shrinks there: with last bar
        // 200, 101..199 moves by 4 to 105..200.
        const auto last =
            static_cast<int>(std::min<std::int64_t>(View.ViewLastBar + step, LastViewBar(Series.TimeSet)));
        if (last - first < 3) return false;
        SetBarAxisView(View, Series, first, last);
        return true;
    }
    const auto step = Round(0.5 * ZoomFactor * (View.ViewLastIdx - View.ViewFirstIdx));
    const std::int64_t move = step == 0 ? 1 : step;
    const std::int64_t first = std::max<std::int64_t>(View.ViewFirstIdx + move, 1);
    const std::int64_t last = View.ViewLastIdx + move;
    // Unlike the bar axis, the right end is not limited here; a move past the grid is refused and
    // the width stays the same.
    if (last > GridBars() || last - first < 5) return false;
    History.Push(View.ViewFirstIdx, View.ViewLastIdx);
    SetTimeAxisView(View, Series, static_cast<int>(first), static_cast<int>(last));
    return true;
}

bool ExpandView(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History, bool BarAxis)
{
    // The widened ends of First..Last, limited to Lo..Hi; false when fewer than 3 units remain.
    const auto widen = [](int First, int Last, int Lo, int Hi, int& NewFirst, int& NewLast) {
        const double a = ZoomSplitPercent / 100.0;
        const double w = static_cast<double>(Last) - First;
        std::int64_t f = First - Round(a * ZoomFactor * w);
        // Rounding can give 0 in a narrow view: 10..20 widens by Round(0.45) = 0 at each end, and
        // these corrections make it 9..21.
        if (f == First) --f;
        std::int64_t l = Last + Round((1 - a) * ZoomFactor * w);
        if (l == Last) ++l;
        if (l - f == Last - First) {
            --f;
            ++l;
        }
        // Limited only after the corrections, since those may step outside the range.
        f = std::max<std::int64_t>(f, Lo);
        l = std::min<std::int64_t>(l, Hi);
        if (l - f < 3) return false;
        NewFirst = static_cast<int>(f);
        NewLast = static_cast<int>(l);
        return true;
    };
    int first = 0, last = 0;
    if (BarAxis) {
        if (Series.TimeSet.BarTimes.Count() <= 3) return false;
        if (!widen(View.ViewFirstBar, View.ViewLastBar, 1, LastViewBar(Series.TimeSet), first, last))
            return false;
        SetBarAxisView(View, Series, first, last);
        return true;
    }
    if (!widen(View.ViewFirstIdx, View.ViewLastIdx, 1, GridBars(), first, last)) return false;
    History.Push(View.ViewFirstIdx, View.ViewLastIdx);
    SetTimeAxisView(View, Series, first, last);
    return true;
}

bool UndoView(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History)
{
    std::int32_t first = 0, last = 0;
    if (!History.Pop(first, last)) return false;
    // The view being left is not pushed, so repeated calls walk steadily back through the history.
    SetTimeAxisView(View, Series, first, last);
    return true;
}

int CurveOfEventsItem(int ItemIndex)
{
    // Item 1 is curve 0, because item 0 is taken by the total.
    return ItemIndex <= 0 ? FormulaResultCurve : ItemIndex - 1;
}

bool NextActiveInterval(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History,
                        int Curve)
{
    return StepToActiveInterval(View, Series, History, Curve, false);
}

bool PreviousActiveInterval(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History,
                            int Curve)
{
    return StepToActiveInterval(View, Series, History, Curve, true);
}

} // namespace qv
