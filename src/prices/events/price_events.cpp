/*
 * Tests bars of a price series against event conditions, either by plain thresholds or by where a
 * value falls among all values of its kind. Fill collects the levels, the changes over one and two
 * bars and three bar proportions into distributions, and PrepareBins then computes their ranges
 * and builds the bins. The graded tests read those tables, so Prepare and then PrepareBins must
 * run before them, whereas the threshold tests need only the bars. A failed test returns false,
 * and a passed one leaves its score in Result.
 */
#include "prices/events/price_events.hpp"

#include "core/notify/modal_work.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>
#include <vector>

namespace qv {

namespace {

constexpr double E = EmptyValue;
// The magnitudes the distributions hold (6-byte reals).
constexpr double ListLimit = 1.7e38;

bool Has(double v)
{
    return v != E;
}

void AddToList(TOrvuDoubleDistributedListCentral& List, double V)
{
    // NaN, infinite and oversized values are dropped silently, so a list may hold fewer values
    // than there are bars.
    if (std::isfinite(V) && std::fabs(V) < ListLimit) List.Add(V);
}

bool ByDifference(int Kind)
{
    // The range is checked before the lookup, so a kind outside the table counts as one measured
    // by relative change.
    return Kind >= 0 && Kind < PriceValueKindCount &&
           PriceKindsByDifference.test(static_cast<std::size_t>(Kind));
}

// A threshold condition: from the threshold up when it is positive, from it down otherwise.
bool HoldsAgainst(double X, double Threshold)
{
    // With threshold -2 a value of -3 holds and -1 does not; threshold 0 takes the downward side,
    // so 0 and everything below it hold.
    return Threshold > 0 ? X >= Threshold : X <= Threshold;
}

// X's bin in the rows of the condition's bin count, and its place between the bin's bounds. A bin
// count outside 2..20 has no rows and matches nothing.
bool LocateBin(const TOrvuDoubleDistributedListCentral& List, const TChangeCondition& Condition, double X,
               long double& Result)
{
    if (Condition.MaxGrade < TOrvuDoubleDistributedListCentral::MinLevel ||
        Condition.MaxGrade > TOrvuDoubleDistributedListCentral::MaxLevel)
        return false;
    int bin = 0;
    double place = 0;
    List.Locate(Condition.MaxGrade, bin, X, place, LinearBinInterpolate, 0, 1);
    // Result is written only on a match, so a caller's earlier value survives a miss.
    if (bin != Condition.Grade) return false;
    Result = place;
    return true;
}

} // namespace

// Returns the zero-based position of the stored event. PrepareBins reads this list, so add events
// before calling it.
int TPrice_Ev_Calculate_Info::AddItem(const TPriceEventDef& Event)
{
    Events.push_back(Event);
    return static_cast<int>(Events.size()) - 1;
}

// Only a pointer to the series is kept, so the series must outlive this object. Each table has one
// distribution per value kind and is indexed directly by kind.
TPrice_Ev_TTime_Set::TPrice_Ev_TTime_Set(TTime_Set& Series_)
    : Series(&Series_), Levels(PriceValueKindCount), Changes1(PriceValueKindCount),
      Changes2(PriceValueKindCount)
{
}

int TPrice_Ev_TTime_Set::LastIndex() const
{
    const int count = Series->Count();
    // LastUsableBar counts only when it shortens the series: with 100 bars, 80 gives 80, while 0
    // or 150 gives 100.
    return LastUsableBar >= 1 && LastUsableBar < count ? LastUsableBar : count;
}

void TPrice_Ev_TTime_Set::Prepare(const WorkMonitor* Animation)
{
    RunModalWork(ModalWorkWindow{}, [&](const WorkMonitor& Monitor) {
        Fill(Monitor, Animation);
        return true;
    });
}

void TPrice_Ev_TTime_Set::Fill(const WorkMonitor& Monitor, const WorkMonitor* Animation)
{
    // The kinds in use, then the shapes: each item fills one list of its own (a kind's changes over
    // one bar, over two, its levels; each shape's list), the items in parts.
    std::vector<int> kinds;
    for (int kind = 0; kind < PriceValueKindCount; ++kind)
        if (PriceKindsInUse.test(static_cast<std::size_t>(kind))) kinds.push_back(kind);
    constexpr int ListsPerKind = 3, ShapeLists = 3;
    const int kindItems = static_cast<int>(kinds.size()) * ListsPerKind;
    // With 4 kinds in use there are 12 + 3 = 15 items in 5 steps. Item 7 is list 1 of kinds[2],
    // and item 13 is shape 1.
    const int items = kindItems + ShapeLists;
    // The progress counts a kind (or the shapes) as one step, done with its three lists.
    static_assert(ListsPerKind == ShapeLists);
    const int steps = items / ListsPerKind;
    // Starts below any real step, so that the first call reports 0 rather than being taken for a
    // repeat.
    int reported = -1;
    auto progress = [&](int DoneItems) {
        const int done = DoneItems / ListsPerKind;
        if (done == reported) return;
        reported = done;
        // The shapes always add a step, so the divisor is at least 1 even with no kind in use.
        // Seven of 15 items done gives 2 / 5 = 0.4.
        const double f = static_cast<double>(done) / steps;
        Monitor.Progress(f);
        if (Animation) Animation->Progress(f);
    };
    progress(0);
    // Every kind is cleared, not just those in use, so a kind that gets no values now keeps none
    // from an earlier fill. This is done before the parallel work starts.
    for (int k = 0; k < PriceValueKindCount; ++k) {
        Levels[static_cast<std::size_t>(k)].Clear();
        Changes1[static_cast<std::size_t>(k)].Clear();
        Changes2[static_cast<std::size_t>(k)].Clear();
    }
    RangeToCloseDist.Clear();
    BodyToRangeDist.Clear();
    OpenInRangeDist.Clear();

    const int n = Series->Count();
    // List 0 and 1: the changes over one and two bars; 2: the levels.
    auto fillKindList = [&](int kind, int list) {
        // Each bar's value once; the changes or levels are read from it.
        std::vector<double> values(static_cast<std::size_t>(n) + 1);
        for (int b = 1; b <= n; ++b)
            values[static_cast<std::size_t>(b)] = Series->Bar(b)->GetValue(kind);
        if (list < 2) {
            const bool difference = ByDifference(kind);
            const int lag = list + 1;
            auto& changes = (lag == 1 ? Changes1 : Changes2)[static_cast<std::size_t>(kind)];
            for (int b = 1; b <= n - lag; ++b) {
                const double v = values[static_cast<std::size_t>(b)];
                const double later = values[static_cast<std::size_t>(b + lag)];
                // Unchanged pairs are left out, so the change distributions describe moves only.
                if (!Has(v) || !Has(later) || later == v) continue;
                if (difference)
                    AddToList(changes, later - v);
                else if (later != 0 && v != 0)
                    AddToList(changes, (later - v) / later);
            }
            return;
        }
        auto& levels = Levels[static_cast<std::size_t>(kind)];
        for (int b = 1; b <= n; ++b) {
            const double v = values[static_cast<std::size_t>(b)];
            if (Has(v) && v != 0) AddToList(levels, v);
        }
    };
    auto fillShape = [&](int c) {
        TOrvuDoubleDistributedListCentral* lists[ShapeLists] = {&RangeToCloseDist, &BodyToRangeDist,
                                                                &OpenInRangeDist};
        for (int b = 1; b <= n; ++b) {
            const TSingle_Time_Set& bar = *Series->Bar(b);
            // The numbering 0, 1, 2 must agree with the list order above, with TestShape's
            // criteria and with the order of an event's Conditions.
            const double shape = c == 0 ? bar.RangeToClose() : c == 1 ? bar.BodyToRange() : bar.OpenInRange();
            if (Has(shape) && shape != 0) AddToList(*lists[c], shape);
        }
    };
    // Each item writes to a different list, which is what lets the items run in parallel without
    // locking the lists.
    RunItemsInParts(
        items, 0,
        [&](int item) {
            if (item < kindItems)
                fillKindList(kinds[static_cast<std::size_t>(item / ListsPerKind)], item % ListsPerKind);
            else
                fillShape(item - kindItems);
        },
        progress);
    // Makes sure the full count is reported at the end; if it already was, the repeat is ignored.
    progress(items);
}

// Works on the values Fill collected, so it has to run again after each new fill.
void TPrice_Ev_TTime_Set::PrepareBins(const TPrice_Ev_Calculate_Info& Info)
{
    // Copies, because the bin counts of the events are merged in while Info stays unchanged. If
    // Info asks for 5 bins and an event for 10, both are built.
    std::array<TByteSet, PriceValueKindCount> binCounts = Info.BinCounts;
    std::array<TByteSet, 3> shapeBinCounts = Info.ShapeBinCounts;
    for (const TPriceEventDef& e : Info.Events) {
        const auto bins = [](const TChangeCondition& c) {
            // A count that does not fit in a byte adds nothing to the set.
            return c.MaxGrade >= 0 && c.MaxGrade < 256 ? MakeByteSet({c.MaxGrade}) : TByteSet{};
        };
        if (e.Kind == PriceValueEventKind && e.ValueKind >= 0 && e.ValueKind < PriceValueKindCount)
            binCounts[static_cast<std::size_t>(e.ValueKind)] |= bins(e.Conditions[0]);
        else if (e.Kind == PriceShapeEventKind)
            for (std::size_t c = 0; c < 3; ++c)
                shapeBinCounts[c] |= bins(e.Conditions[c]);
    }
    for (int kind = 0; kind < PriceValueKindCount; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        // All three tables of a kind get the same bin counts, whatever span the event uses.
        for (auto* table : {&Levels, &Changes1, &Changes2}) {
            (*table)[k].CalcRange();
            (*table)[k].Build(binCounts[k]);
        }
    }
    TOrvuDoubleDistributedListCentral* lists[3] = {&RangeToCloseDist, &BodyToRangeDist, &OpenInRangeDist};
    for (std::size_t c = 0; c < 3; ++c) {
        lists[c]->CalcRange();
        lists[c]->Build(shapeBinCounts[c]);
    }
}

bool TPrice_Ev_TTime_Set::TestValueKind(int Bar, int Lag, long double& Result,
                                        const TChangeCondition& Condition, int Kind) const
{
    Result = 0;
    const int n = Series->Count();
    // Computed in 64 bits, since Bar - Lag could overflow an int for extreme lags before the range
    // check.
    const long long earlier = static_cast<long long>(Bar) - Lag;
    if (Bar < 1 || Bar > n || earlier < 1 || earlier > n) return false;
    const double v = Series->Bar(Bar)->GetValue(Kind);
    const double w = Series->Bar(static_cast<int>(earlier))->GetValue(Kind);
    const bool difference = ByDifference(Kind);
    // A relative change divides by v, so a zero value fails here for such kinds, even with lag 0
    // where nothing is divided.
    if (!Has(v) || !Has(w) || (!difference && v == 0)) return false;
    // The value for the lag: the value itself, its difference, or its change in parts of v.
    const double x = Lag == 0 ? v : (difference ? v - w : (v - w) / v);

    switch (Condition.Mode) {
    case ChangeInPoints:
        // This mode compares the raw difference even for kinds otherwise measured relatively: from
        // 100 to 125 it tests 25, while the percent mode tests 0.2.
        if (!HoldsAgainst(Lag == 0 ? v : v - w, Condition.Value)) return false;
        Result = 1;
        return true;
    case ChangeInPercent:
        // The threshold is scaled for every kind and lag, so 15 means 0.15 also where x is a plain
        // value or difference.
        if (!HoldsAgainst(x, 0.01 * Condition.Value)) return false;
        Result = 1;
        return true;
    case ChangeFuzzyGrade: {
        // Distributions exist only for the levels and for changes over one or two bars, so any
        // other lag cannot be graded.
        if (Lag < 0 || Lag > 2 || Kind < 0 || Kind >= PriceValueKindCount) return false;
        const auto& table = Lag == 0 ? Levels : (Lag == 1 ? Changes1 : Changes2);
        return LocateBin(table[static_cast<std::size_t>(Kind)], Condition, x, Result);
    }
    case ChangeValueItself: {
        if (Kind < 0 || Kind >= PriceValueKindCount) return false;
        const auto& levels = Levels[static_cast<std::size_t>(Kind)];
        // Before the range is known (or without values) the place is 0.
        Result = levels.MinValue <= levels.MaxValue
                     ? LinearBinInterpolate(levels.MinValue, levels.MaxValue, x, 0, 1)
                     : 0.0;
        // This mode filters nothing once the values are present: it returns true and the place
        // itself is the score.
        return true;
    }
    default:
        return false;
    }
}

bool TPrice_Ev_TTime_Set::SignChange(int Bar, int Kind) const
{
    if (Bar < 2 || Bar > Series->Count()) return false;
    const double v = Series->Bar(Bar)->GetValue(Kind);
    const double w = Series->Bar(Bar - 1)->GetValue(Kind);
    // The product is negative only for two nonzero values of opposite sign, so -1 to 2 counts as a
    // change and 0 to 2 does not.
    return Has(v) && Has(w) && v * w < 0;
}

bool TPrice_Ev_TTime_Set::TestShape(int Criterion, int Bar, const TChangeCondition& Condition,
                                    long double& Result) const
{
    Result = 0;
    if (Bar < 1 || Bar > Series->Count()) return false;
    const TSingle_Time_Set& b = *Series->Bar(Bar);
    // The points mode tests first - second, and the other modes test the ratio, which stays
    // separate because it may be empty while both prices exist.
    double first = 0, second = 0, ratio = E;
    const TOrvuDoubleDistributedListCentral* list = nullptr;
    switch (Criterion) {
    case 0:
        first = b.High(), second = b.Low(), ratio = b.RangeToClose(), list = &RangeToCloseDist;
        break;
    case 1:
        first = b.Close(), second = b.Open(), ratio = b.BodyToRange(), list = &BodyToRangeDist;
        break;
    default:
        first = b.Open(), second = b.Low(), ratio = b.OpenInRange(), list = &OpenInRangeDist;
        break;
    }
    // Both prices are required in every mode, including those that read only the ratio.
    if (!Has(first) || !Has(second)) return false;
    switch (Condition.Mode) {
    case ChangeInPoints:
        if (!HoldsAgainst(first - second, Condition.Value)) return false;
        Result = 1;
        return true;
    case ChangeInPercent:
        if (!Has(ratio) || !HoldsAgainst(ratio, 0.01 * Condition.Value)) return false;
        Result = 1;
        return true;
    case ChangeFuzzyGrade:
        return Has(ratio) && LocateBin(*list, Condition, ratio, Result);
    // Modes 3 and 4 fail here, so a caller must skip unused conditions beforehand, as
    // BarShapeValue does.
    default:
        return false;
    }
}

bool TPrice_Ev_TTime_Set::TestRangeToClose(int Bar, const TChangeCondition& Condition,
                                           long double& Result) const
{
    return TestShape(0, Bar, Condition, Result);
}

bool TPrice_Ev_TTime_Set::TestBodyToRange(int Bar, const TChangeCondition& Condition,
                                          long double& Result) const
{
    return TestShape(1, Bar, Condition, Result);
}

bool TPrice_Ev_TTime_Set::TestOpenInRange(int Bar, const TChangeCondition& Condition,
                                          long double& Result) const
{
    return TestShape(2, Bar, Condition, Result);
}

// Scores the bar Lag bars before Bar as the mean of the three shape results. One used condition
// that fails makes the whole score empty.
double TPrice_Ev_TTime_Set::BarShapeValue(const TPriceEventDef& Event, int Bar) const
{
    if (Event.Kind != PriceShapeEventKind) return E;
    const long long at = static_cast<long long>(Bar) - Event.Lag;
    // Guards the narrowing to int below; whether the bar lies in the series is left to TestShape.
    if (at < -0x7FFFFFFFLL || at > 0x7FFFFFFFLL) return E;
    long double sum = 0;
    for (int c = 0; c < 3; ++c) {
        const TChangeCondition& condition = Event.Conditions[static_cast<std::size_t>(c)];
        if (!ChangeConditionUsed(condition)) continue;
        long double result = 0;
        if (!TestShape(c, static_cast<int>(at), condition, result)) return E;
        sum += result;
    }
    // Always divides by 3, so an unused condition weighs as 0: results 1 and 0.5 with one unused
    // give 0.5, and three unused give 0.
    return static_cast<double>(sum / 3);
}

int TPrice_Ev_TTime_Set::IndexInDay(int Bar) const
{
    return Series->BarsEarlierInSegment(Bar);
}

double TPrice_Ev_TTime_Set::BarMoment(int Bar) const
{
    const TSingle_Time_Set* bar = Series->Bar(Bar);
    // A null bar yields the empty value, so callers must check for it before using the time.
    return bar != nullptr ? bar->Time : EmptyValue;
}

} // namespace qv
