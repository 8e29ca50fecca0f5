/*
 * Moves one number per bar out of a price series into a flat 1-based vector, transforms it there
 * and writes it back into a value slot. A loader sets the count to the series' bar count and fills
 * the entries; Momentum, Blend and Smooth then work on the vectors alone, and StoreToSlot closes
 * the round. The methods share Values and count_, and because Values has at least count_ + 1
 * entries the loops index it without a bounds check. A missing number travels as an ordinary
 * double, so it has to be tested for before any arithmetic.
 */
#include "prices/series/temp_array.hpp"

#include "core/base/running_sum.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double E = EmptyValue;

// The comparison is exact, so an empty entry must be passed on unchanged: once scaled or summed it
// would count as present. A NaN counts as present too.
bool Has(double v)
{
    return v != E;
}

// Each(I) for the bars 1..N, a long series in parts: each I is a bar of its own and its entry.
template <class Body> void EachBar(int N, const Body& Each)
{
    ForEachInParts(1, N, 16384, Each);
}

} // namespace

TTempArray::TTempArray(int N)
{
    SetCount(N);
}

void TTempArray::SetCount(int N)
{
    // A negative N becomes 0. Lowering the count keeps the entries behind it, so going from 10 to
    // 5 and back to 8 brings the old entries 6..8 back, not zeros.
    count_ = std::max(N, 0);
    if (Values.size() < static_cast<std::size_t>(count_) + 1)
        Values.resize(static_cast<std::size_t>(count_) + 1, 0.0);
}

void TTempArray::Fill(double Value)
{
    // begin() + 1 is valid even for a count of 0, because SetCount leaves at least entry 0 in
    // Values.
    std::fill(Values.begin() + 1, Values.begin() + 1 + count_, Value);
}

double TTempArray::GetLagged(int I, int Lag) const
{
    // The subtraction is done in 64 bits so that extreme arguments cannot overflow. I 5 with Lag 7
    // gives -2 and so the empty value; a negative Lag looks ahead, I 5 with Lag -2 reading entry
    // 7.
    const long long j = static_cast<long long>(I) - Lag;
    return j >= 1 && j <= count_ ? Values[static_cast<std::size_t>(j)] : E;
}

void TTempArray::Assign(const TTempArray& Source)
{
    // std::copy does not allow a destination that begins inside its source range, so assigning an
    // array to itself ends here.
    if (&Source == this) return;
    SetCount(Source.count_);
    std::copy(Source.Values.begin() + 1, Source.Values.begin() + 1 + count_, Values.begin() + 1);
}

void TTempArray::LoadField(const TTime_Set& Series, int Kind)
{
    const int n = Series.Count();
    SetCount(n);
    if (Kind >= 0 && Kind <= 15) {
        EachBar(n, [&](int i) {
            Values[static_cast<std::size_t>(i)] = Series.Bar(i)->Values[static_cast<std::size_t>(Kind)];
        });
    } else if (Kind >= 16 && Kind <= 99) {
        EachBar(n, [&](int i) { Values[static_cast<std::size_t>(i)] = Series.Bar(i)->GetValue(Kind); });
    } else if (Kind >= 100 && Kind <= 105) {
        EachBar(n, [&](int i) {
            Values[static_cast<std::size_t>(i)] = Series.Bar(i)->Values[static_cast<std::size_t>(Kind - 100)];
        });
    } else if (Kind == 106 || Kind == 107) {
        EachBar(n, [&](int i) {
            const TSingle_Time_Set& b = *Series.Bar(i);
            const double h = b.High(), l = b.Low(), c = b.Close();
            // High 12, Low 9 and Close 9 give 10 for kind 106 and 10.5 for kind 107. A missing
            // Close empties only kind 106, which is why the two kinds test their inputs
            // separately.
            double v = E;
            if (Kind == 106 && Has(h) && Has(l) && Has(c)) v = (h + l + c) / 3.0;
            if (Kind == 107 && Has(h) && Has(l)) v = (h + l) / 2.0;
            Values[static_cast<std::size_t>(i)] = v;
        });
    }
}

void TTempArray::LoadValueKind(const TTime_Set& Series, int Kind)
{
    const int n = Series.Count();
    SetCount(n);
    EachBar(n, [&](int i) { Values[static_cast<std::size_t>(i)] = Series.Bar(i)->GetValue(Kind); });
}

void TTempArray::LoadBarTimes(const TTime_Set& Series)
{
    const int n = Series.Count();
    SetCount(n);
    EachBar(n, [&](int i) { Values[static_cast<std::size_t>(i)] = Series.Bar(i)->Time; });
}

void TTempArray::LoadBarMove(const TTime_Set& Series, int Mode)
{
    const int n = Series.Count();
    SetCount(n);
    // Emptied first, so that the last bar, which the loop does not reach, and an unknown Mode do
    // not show entries left from an earlier load.
    Fill(E);
    if (Mode != 0 && Mode != 1) return;
    for (int i = 1; i < n; ++i) {
        const TSingle_Time_Set& b = *Series.Bar(i);
        const double o = b.Open(), c = b.Close();
        double move = E;
        // Open 100 and Close 102 give 2 in Mode 0 and about 1.96 in Mode 1. With Open also 102, or
        // missing, the other branch looks ahead: a next Close of 105 gives 3. A present Open with
        // a missing Close stays empty.
        if (o != c && Has(o)) {
            if (Has(c)) {
                if (Mode == 0)
                    move = c - o;
                else if (c != 0)
                    move = (c - o) * 100.0 / c;
            }
        } else {
            // Bar i + 1 exists because the loop ends at n - 1.
            const double next = Series.Bar(i + 1)->Close();
            if (Has(c) && Has(next)) {
                if (Mode == 0)
                    move = next - c;
                else if (c != 0)
                    move = (next - c) * 100.0 / c;
            }
        }
        Values[static_cast<std::size_t>(i)] = move;
    }
}

void TTempArray::LoadTrueRange(const TTime_Set& Series, bool InPercent)
{
    const int n = Series.Count();
    SetCount(n);
    Fill(E);
    for (int i = 1; i < n; ++i)
        Values[static_cast<std::size_t>(i)] = Series.Bar(i)->TrueRange(true, InPercent);
}

void TTempArray::StoreToSlot(TTime_Set& Series, int Slot) const
{
    if (Slot < 0 || Slot >= ValueSlotCount) return;
    // The smaller count keeps both sides in range; bars beyond count_ keep the slot value they
    // had.
    const int n = std::min(Series.Count(), count_);
    EachBar(n, [&](int i) {
        Series.Bar(i)->Values[static_cast<std::size_t>(Slot)] = Values[static_cast<std::size_t>(i)];
    });
}

void TTempArray::Momentum(const TTempArray& Source, int Lag)
{
    // Working in place would overwrite entries still needed: with Lag 1, entry 3 subtracts the old
    // entry 2, which has just been replaced. The copy is another object, so the call repeats only
    // once.
    if (&Source == this) {
        const TTempArray copy = Source;
        Momentum(copy, Lag);
        return;
    }
    Fill(E);
    SetCount(Source.count_);
    for (int i = 1; i <= count_; ++i) {
        const long long j = static_cast<long long>(i) - Lag;
        double v = E;
        // Entries 4, 7, 5 with Lag 1 become empty, 3, -2.
        if (i > Lag && j >= 1 && j <= count_) {
            const double a = Source[i], b = Source.Values[static_cast<std::size_t>(j)];
            if (Has(a) && Has(b)) v = a - b;
        }
        Values[static_cast<std::size_t>(i)] = v;
    }
}

void TTempArray::Blend(const TTempArray& Other, double A, double B)
{
    for (int i = 1; i <= count_; ++i) {
        const double a = Values[static_cast<std::size_t>(i)];
        // Both inputs are read at i before entry i is written, so Other may be this same array.
        const double b = i <= Other.count_ ? Other[i] : E;
        Values[static_cast<std::size_t>(i)] = Has(a) && Has(b) ? A * a + B * b : E;
    }
}

// Scans forward from I, so asking for each entry in turn walks a long plateau repeatedly;
// NextChangedValues gives the same answers without that cost.
double TTempArray::NextChangedValue(int I) const
{
    if (I >= count_ || I < 1) return E;
    const double v = Values[static_cast<std::size_t>(I)];
    if (!Has(v)) return E;
    for (int j = I + 1; j <= count_; ++j) {
        const double w = Values[static_cast<std::size_t>(j)];
        if (Has(w) && w != v) return w;
    }
    return E;
}

std::vector<double> TTempArray::NextChangedValues() const
{
    std::vector<double> next(static_cast<std::size_t>(count_) + 2, E);
    double following = E;       // the nearest present entry after i
    double followingAnswer = E; // its answer
    for (int i = count_; i >= 1; --i) {
        const double v = Values[static_cast<std::size_t>(i)];
        if (!Has(v)) continue;
        // For 5, 5, empty, 7 the pass starts at 7, which gets the empty value; the second 5 gets
        // 7, and the first 5 equals its follower and takes over that 7. The empty entry is skipped
        // and does not break the plateau.
        const double answer = !Has(following) ? E : (following != v ? following : followingAnswer);
        next[static_cast<std::size_t>(i)] = answer;
        following = v;
        followingAnswer = answer;
    }
    return next;
}

int TTempArray::CountTurns() const
{
    // The next changed value of an entry is the same for every later entry of its plateau (the
    // present entries between them all equal it), so one search serves the whole plateau and the
    // searches never overlap.
    int turns = 0;
    double plateau = E;    // the value the last search started from
    double next = E;       // what it found
    int searchedUpTo = -1; // the index where it stopped (count_ + 1 when nothing was found)
    for (int i = 2; i <= count_ - 1; ++i) {
        const double prev = Values[static_cast<std::size_t>(i - 1)];
        const double v = Values[static_cast<std::size_t>(i)];
        if (!Has(prev) || !Has(v)) continue;
        // The index test matters when the entry that ended a search was itself skipped. In 5, 5,
        // empty, 7, 5, 3 the search from the first plateau stops at index 4, which is passed over
        // because index 3 is empty. At index 5 the value is 5 again, but the stored 7 now lies
        // behind it; a new search finds 3, and no turn is counted.
        if (v != plateau || i >= searchedUpTo) {
            plateau = v;
            next = E;
            searchedUpTo = count_ + 1;
            for (int j = i + 1; j <= count_; ++j) {
                const double w = Values[static_cast<std::size_t>(j)];
                if (Has(w) && w != v) {
                    next = w;
                    searchedUpTo = j;
                    break;
                }
            }
        }
        // The product is positive when v lies above both neighbours or below both. In 1, 3, 3, 2
        // the peak counts once, at index 2; at index 3 v - prev is 0.
        if (Has(next) && (v - next) * (v - prev) > 0) ++turns;
    }
    return turns;
}

void TTempArray::Smooth(int N, int Method, TTempArray& Work)
{
    if (N <= 0 || Method < 0 || Method > 3) return;
    const int n = count_;
    // Work must be a different array: the old entries are read from it while Values is being
    // overwritten.
    Work.SetCount(std::max(Work.count_, n));
    auto copyToWork = [&] { std::copy(Values.begin() + 1, Values.begin() + 1 + n, Work.Values.begin() + 1); };
    copyToWork();
    auto work = [&](int i) { return Work.Values[static_cast<std::size_t>(i)]; };
    auto out = [&](int i) -> double& { return Values[static_cast<std::size_t>(i)]; };

    switch (Method) {
    case 0: {
        // The mean of the window i - N + 1 .. i, kept as a running sum with the number of empty
        // entries inside the window.
        RunningSum sum;
        int empties = 0;
        for (int i = 1; i <= n; ++i) {
            const double add = work(i);
            if (Has(add))
                sum.Add(add);
            else
                ++empties;
            // With N 3, step 4 adds entry 4 and takes out entry 1, leaving entries 2..4.
            const int leaving = i - N;
            if (leaving >= 1) {
                const double drop = work(leaving);
                if (Has(drop))
                    sum.Add(-drop);
                else
                    --empties;
            }
            // The sum goes on while the window holds an empty entry, so results return once it has
            // left: with N 3, an empty entry 5 blanks 5, 6 and 7, and 8 has a mean again.
            out(i) = empties == 0 && i - N + 1 >= 1 ? sum.Value() / N : E;
            if (empties == N) sum.Reset(); // a window of empty entries only: start from an exact 0
        }
        break;
    }
    case 1: {
        const double alpha = 2.0 / (N + 1);
        for (int i = 2; i <= n; ++i) {
            const double w = work(i);
            if (!Has(w)) continue; // stays empty
            // The gap test looks at the old entry in Work, while the average builds on the
            // smoothed one before. With N 3, alpha is 0.5, so a smoothed 10 followed by 14 gives
            // 12.
            if (!Has(work(i - 1)))
                out(i) = w;
            else
                out(i) = out(i - 1) + (w - out(i - 1)) * alpha;
        }
        break;
    }
    case 2:
        for (int i = 1; i <= n; ++i) {
            double sum = 0, weights = 0;
            const int from = std::max(1, i - N), to = std::min(n, i + N);
            for (int j = from; j <= to; ++j) {
                const double w = work(j);
                if (!Has(w)) continue;
                // With N 1 and entries 2, 4, 6 the middle becomes (1 + 4 + 3) / 2 = 4. Dividing by
                // the weights actually used keeps the scale at the ends and beside gaps, and an
                // empty entry with a present one in reach gets a value.
                const double weight = 1.0 / (std::abs(i - j) + 1);
                sum += weight * w;
                weights += weight;
            }
            out(i) = weights > 0 ? sum / weights : E;
        }
        break;
    case 3:
        for (int pass = 0; pass < N; ++pass) {
            // Each later pass has to start from the result of the one before; without this copy N
            // passes would give the same as one.
            if (pass > 0) copyToWork();
            for (int i = 2; i <= n - 1; ++i) {
                double sum = 0;
                int used = 0;
                // The divisor is the number of present entries, so 3, empty, 5 puts 4 in the
                // middle: each pass can fill gaps from their edges.
                for (int j = i - 1; j <= i + 1; ++j)
                    if (Has(work(j))) {
                        sum += work(j);
                        ++used;
                    }
                out(i) = used > 0 ? sum / used : E;
            }
        }
        break;
    default:
        break;
    }
}

} // namespace qv
