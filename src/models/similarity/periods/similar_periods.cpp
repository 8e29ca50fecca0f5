/*
 * Finds the stretches of a reference series that correlate best with the closes up to a bar and
 * draws their continuation over and past that bar. BuildSelfSimilarity fills the reference and has
 * ApplyClassFilter tag it; SearchSimilarPeriods then cuts out the pattern, runs the price or
 * oscillator scan and writes the best match into BestLine, after which BuildCommittee may average
 * several matches. Both scans go through Scan, which ranks the windows in parts and thins close
 * neighbours. Matches stays ordered by |r|, which the line drawing relies on. ResetLines must size
 * the lines first, since bars outside them are skipped.
 */
#include "models/similarity/periods/similar_periods.hpp"

#include "core/base/empty_value.hpp"
#include "core/lists/pair_list_stats.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/random/random.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"
#include "platform/pending_events.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace qv {

namespace {

// End is the index of the window's last item in the reference. R keeps its sign, which later tells
// upright matches from inverted ones, although ranking uses |R|.
struct Candidate
{
    double R;
    std::int32_t End;
};

// Keeps Candidate in the list of at most K by |r| descending; an entering item goes after the equal
// ones, and a full list takes an item only when its |r| is strictly above the smallest kept.
void Keep(std::vector<Candidate>& Kept, int K, const Candidate& c)
{
    const double a = std::fabs(c.R);
    // With K = 2 and 0.9, -0.8 kept, a new 0.8 is refused because it only equals the weakest,
    // while 0.85 replaces -0.8. A K of 0 or less keeps nothing.
    if (static_cast<int>(Kept.size()) >= K) {
        if (K <= 0 || !(a > std::fabs(Kept.back().R))) return;
        Kept.pop_back();
    }
    // The list is in descending order, so the comparison is reversed; the place found lies behind
    // equal entries, and earlier windows stay ahead on a tie.
    const auto at = std::upper_bound(Kept.begin(), Kept.end(), a,
                                     [](double v, const Candidate& k) { return v > std::fabs(k.R); });
    Kept.insert(at, c);
}

// The windows 0 .. Windows - 1 of Values (length L each) correlated with the pattern, the best K
// kept; the windows split into parts, merged in window order.
std::vector<Candidate> ScanWindows(const std::vector<double>& Values,
                                   const std::vector<std::int16_t>& Classes, int Class,
                                   const std::vector<double>& Pattern, int Options, int K, int Windows,
                                   int Parts)
{
    const int L = static_cast<int>(Pattern.size());
    std::vector<Candidate> kept;
    if (Windows <= 0 || L == 0) return kept;
    double mx = 0;
    for (double x : Pattern)
        mx += x;
    mx /= L;
    // The pattern's deviations are the same for every window, so they are worked out once and only
    // read by the parts. They are mean minus value, as for the windows below, so the sign of the
    // products is that of the correlation.
    std::vector<double> dx(static_cast<std::size_t>(L));
    double sxx = 0;
    for (int k = 0; k < L; ++k) {
        dx[static_cast<std::size_t>(k)] = mx - Pattern[static_cast<std::size_t>(k)];
        sxx += dx[static_cast<std::size_t>(k)] * dx[static_cast<std::size_t>(k)];
    }
    // A flat pattern has no correlation, and sxx is a factor of the divisor below.
    if (sxx == 0) return kept;
    const bool positive = (Options & AcceptPositive) != 0, negative = (Options & AcceptNegative) != 0;
    if (!positive && !negative) return kept;

    // Capped at the number of windows so that no part is empty.
    const int parts = std::max(1, std::min(Parts > 0 ? Parts : ParallelPartsAvailable(), Windows));
    std::vector<std::vector<Candidate>> partKept(static_cast<std::size_t>(parts));
    RunParts(parts, [&](int p) {
        // The product is formed in 64 bits so that it can't overflow for long series. Ten windows
        // in three parts are 0 to 2, 3 to 5 and 6 to 9.
        const long long from = static_cast<long long>(Windows) * p / parts;
        const long long to = static_cast<long long>(Windows) * (p + 1) / parts;
        std::vector<Candidate>& mine = partKept[static_cast<std::size_t>(p)];
        for (long long i = from; i < to; ++i) {
            // The class of a window is that of its last item: with L = 21, window 0 is judged by
            // item 20.
            const std::size_t e = static_cast<std::size_t>(i + L - 1);
            // Items without a class tag (a series not yet filtered) are of class 1.
            if ((e < Classes.size() ? Classes[e] : 1) != Class) continue;
            const double* y = Values.data() + i;
            // The two passes (mean, then the sums of deviations), each in four interleaved lanes
            // joined in one fixed order: the same numbers for a window whatever part computes it.
            double m4[4] = {0, 0, 0, 0};
            int k = 0;
            // For L = 21 this takes five groups of four, and the loop after it adds the one item
            // left to lane 0. Changing the lanes or the order of joining can change the last
            // digits of r and so the ranking of near ties.
            for (; k + 4 <= L; k += 4)
                for (int j = 0; j < 4; ++j)
                    m4[j] += y[k + j];
            for (; k < L; ++k)
                m4[0] += y[k];
            const double my = ((m4[0] + m4[1]) + (m4[2] + m4[3])) / L;
            double xy4[4] = {0, 0, 0, 0}, yy4[4] = {0, 0, 0, 0};
            const double* d = dx.data();
            for (k = 0; k + 4 <= L; k += 4)
                for (int j = 0; j < 4; ++j) {
                    // This e is a deviation and hides the window's end index of the same name
                    // inside the loop; the Keep call further down uses the index again.
                    const double e = my - y[k + j];
                    xy4[j] += d[k + j] * e;
                    yy4[j] += e * e;
                }
            for (; k < L; ++k) {
                const double e = my - y[k];
                xy4[0] += d[k] * e;
                yy4[0] += e * e;
            }
            const double sxy = (xy4[0] + xy4[1]) + (xy4[2] + xy4[3]);
            const double syy = (yy4[0] + yy4[1]) + (yy4[2] + yy4[3]);
            // A flat window would divide by zero, so it is passed over.
            if (syy == 0) continue;
            const double r = sxy / std::sqrt(sxx * syy);
            // Both tests are strict, so a correlation of exactly 0 isn't kept whatever the
            // options.
            if ((positive && r > 0) || (negative && r < 0)) Keep(mine, K, {r, static_cast<std::int32_t>(e)});
        }
    });
    // A window among the best K overall is also among the best K of its part, so merging loses
    // nothing. Going through the parts in window order puts ties where a single pass would.
    for (const std::vector<Candidate>& part : partKept)
        for (const Candidate& c : part)
            Keep(kept, K, c);
    return kept;
}

// The windows a scan may look at: i < Count - 2L, and no end later than LimitTime.
int WindowCount(const TSmallTickArray& Reference, int L, double LimitTime)
{
    const int count = std::min<int>(Reference.Count, static_cast<int>(Reference.Items.size()));
    // With 1000 items and L = 21 the starts run from 0 to 957; the last window ends at item 977
    // and still has 22 items after it.
    const int bound = count - 2 * L;
    int n = 0;
    // Stops at the first window that ends too late, which relies on the item times being in
    // ascending order.
    while (n < bound && !(Reference.Items[static_cast<std::size_t>(n + L - 1)].Time > LimitTime))
        ++n;
    return n;
}

// The common end of both scans. Values must match Reference.Items index by index, since window
// ends found in Values are tested against the times and classes of the reference. Thinning follows
// the ranking, so the result can hold fewer than K matches.
void Scan(const TSmallTickArray& Reference, int Class, const std::vector<double>& Values,
          const std::vector<double>& Pattern, int Options, int K, const WorkMonitor* Progress,
          TOrvuDoubleAndIntList& Result, double LimitTime, int Parts)
{
    Result.Clear();
    if (Progress) Progress->Progress(0);
    const int L = static_cast<int>(Pattern.size());
    const int windows = WindowCount(Reference, L, LimitTime);
    for (const Candidate& c :
         ScanWindows(Values, Reference.Classes, Class, Pattern, Options, K, windows, Parts))
        Result.Add(c.R, c.End, 0);
    ThinNeighbouringMatches(Result, L);
    if (Progress) Progress->Progress(1);
}

// A separate array of plain values lets a window be read through one pointer and lets the
// oscillator scan smooth it without touching the reference.
std::vector<double> ValuesOf(const TSmallTickArray& Reference)
{
    std::vector<double> v(Reference.Items.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = Reference.Items[i].Value;
    return v;
}

// Entry Index of a line, when it lies within it.
double LineAt(const TOrvuSingleList& Line, int Index)
{
    return Index >= 0 && Index < Line.Count() ? Line.GetItem(Index) : EmptyValue;
}

} // namespace

// Each round picks a match at random and drops every match near it except the strongest. The
// survivors can therefore depend on the random sequence, but entry 0 stays, since it is the first
// of any group it belongs to. The list must arrive ordered by |r|.
void ThinNeighbouringMatches(TOrvuDoubleAndIntList& Matches, int L)
{
    const int M = Matches.Count();
    // L = 21 gives 7: ends 6 items apart form a group, ends 7 apart don't. Below L = 3 the reach
    // is 0 and nothing is dropped.
    const int reach = L / 3;
    // The number of rounds is set by the starting size, 151 for 50 matches, although the list
    // shrinks. As the picks are random, this makes leftover close pairs unlikely but doesn't rule
    // them out.
    for (int round = 0; round < 3 * M + 1 && Matches.Count() > 0; ++round) {
        const int j = Random(Matches.Count());
        const std::int32_t end = Matches.GetItem(j).Int1;
        // The list is ordered by |r|: the group's first member is its best.
        std::vector<std::int32_t> drop;
        bool first = true;
        for (int k = 0; k < Matches.Count(); ++k) {
            if (std::abs(Matches.GetItem(k).Int1 - end) >= reach) continue;
            if (first)
                first = false;
            else
                drop.push_back(k);
        }
        // Deleted in one call, because the collected indices refer to the list as it was before
        // any deletion.
        if (!drop.empty()) Matches.DeleteIndices(drop);
    }
}

void ScanPriceCorrelation(const TSmallTickArray& Reference, int Class, const TOrvuDoubleList& Pattern,
                          int Options, int K, const WorkMonitor* Progress, TOrvuDoubleAndIntList& Result,
                          double LimitTime, int Parts)
{
    Scan(Reference, Class, ValuesOf(Reference), Pattern.Items(), Options, K, Progress, Result, LimitTime,
         Parts);
}

// Smooths the caller's Pattern in place, so after the call it holds smoothed closes; the reference
// itself isn't changed.
void ScanOscillatorCorrelation(const TSmallTickArray& Reference, int Class, TOrvuDoubleList& Pattern,
                               int Options, int K, const WorkMonitor* Progress, TOrvuDoubleAndIntList& Result,
                               int Period, double LimitTime, int Parts)
{
    // One smoothing per scan, into a working copy.
    std::vector<double> smooth = ValuesOf(Reference);
    // The weight of the newest value: a period of 19 gives 0.1.
    const double a = 2.0 / (Period + 1);
    // Starts at 1 so that the first item seeds the average. Working forwards in place makes
    // smooth[i - 1] the already smoothed value, as the recursion needs.
    for (std::size_t i = 1; i < smooth.size(); ++i)
        smooth[i] = a * smooth[i] + (1 - a) * smooth[i - 1];
    Pattern.Smooth(Period, 1);
    Scan(Reference, Class, smooth, Pattern.Items(), Options, K, Progress, Result, LimitTime, Parts);
}

// Entries are indexed by bar number, so the lines must reach the current bar plus the horizon for
// the whole forecast to show. Call it before a search whenever that length changes.
void TSimilarityModel::ResetLines(int Entries)
{
    // From 0 to -1 is an empty range, so the next search finds nothing to erase.
    BestFrom = CommitteeFrom = 0;
    BestTo = CommitteeTo = -1;
    for (TOrvuSingleList* line : {&BestLine, &CommitteeLine, &CommitteeSpread}) {
        line->Clear();
        for (int i = 0; i < Entries; ++i)
            line->Add(EmptyValue);
    }
}

// The LBC bar is returned unchecked; SearchSimilarPeriods refuses bars outside its range and
// CurrentBarClass falls back to class 1.
int TSimilarityModel::CurrentBar(const TTime_Set& History, const TSimilaritySettings& Settings)
{
    return Settings.UseLbc ? Settings.LbcBar : History.Count();
}

// Tags bars and reference items with the same class rule, so that a search can keep to items of
// the current bar's class. Both sets start at class 1, which is what remains without a filter. The
// reference items must be filled before the call.
void TSimilarityModel::ApplyClassFilter(const TTime_Set& History, const TClassFilterSettings& Filter)
{
    const int entries = History.BarTimes.Count();
    BarClasses.assign(static_cast<std::size_t>(std::max(0, entries)), 1);
    Reference.SetClasses(1);
    // HourGroup is an index into the group sizes and not a number of hours; an index outside 0 to
    // 4 gives 24, which puts the whole day into one class.
    const auto hourGroup = [&] {
        static constexpr int Groups[] = {1, 2, 3, 4, 6};
        return Filter.HourGroup >= 0 && Filter.HourGroup < 5 ? Groups[Filter.HourGroup] : 24;
    };
    const auto classOf = [&](CalendarMoment c) -> std::int32_t {
        // The hour to the second: a bar at 16:00 is not 15:59:59.99 for the filter.
        c.Hour = std::nearbyint(c.Hour * 3600.0) / 3600.0;
        switch (Filter.Mode) {
        case TSimilarityFilter::DayOfWeek:
            return c.Weekday;
        case TSimilarityFilter::Month:
            return c.Month;
        case TSimilarityFilter::Hours:
            // With groups of 4 hours, 17:30 gives 17.5 / 4 = 4.375, cut to class 4.
            return static_cast<std::int32_t>(c.Hour / hourGroup());
        case TSimilarityFilter::SpecificHours: {
            // Both bounds belong to the inside, so a bar exactly at MaxHour counts as inside and
            // is left out when hours are excluded.
            const bool inside = Filter.MinHour <= c.Hour && c.Hour <= Filter.MaxHour;
            return Filter.ExcludeHours ? (c.Hour < Filter.MinHour || c.Hour > Filter.MaxHour) : inside;
        }
        case TSimilarityFilter::Interval: {
            // Year, month and day are packed in order of weight, so a plain integer comparison is
            // a date comparison, with both limits included.
            const int date = c.Year * 10000 + c.Month * 100 + c.Day;
            return Filter.SinceDate <= date && date <= Filter.TillDate;
        }
        default:
            return 1;
        }
    };
    if (Filter.Mode == TSimilarityFilter::None) return;
    // An interval restricts the reference alone: the bars keep class 1, which is also the class of
    // the items inside the interval.
    if (Filter.Mode != TSimilarityFilter::Interval) {
        const T_TZ& zone = History.TimeZone();
        for (int i = 1; i < entries; ++i) {
            const double t = History.BarTimes.GetItem(i);
            if (IsEmptyValue(t)) continue;
            // The zone offset is in hours, so it is divided by 24 and scaled by the length of a
            // day before the calendar is read. The reference items below are taken as they stand,
            // since BuildSelfSimilarity has already shifted them.
            const double shifted = t + zone.OffsetAtT(t, History.DefaultOffset) / 24.0 * OneDayJC;
            BarClasses[static_cast<std::size_t>(i)] = classOf(CalendarMomentOf(shifted));
        }
    }
    for (std::size_t i = 0; i < Reference.Classes.size() && i < Reference.Items.size(); ++i)
        Reference.Classes[i] = static_cast<std::int16_t>(classOf(CalendarMomentOf(Reference.Items[i].Time)));
}

// For specific hours the wanted class is 1, the chosen hours, even when the current bar itself
// lies outside them. In the other modes it is the bar's own class, or 1 when the bar has no entry.
int TSimilarityModel::CurrentBarClass(const TTime_Set& History, const TSimilaritySettings& Settings) const
{
    if (Settings.Filter.Mode == TSimilarityFilter::SpecificHours) return 1;
    const int b = CurrentBar(History, Settings);
    return b >= 0 && b < static_cast<int>(BarClasses.size()) ? BarClasses[static_cast<std::size_t>(b)] : 1;
}

bool TSimilarityModel::BuildSelfSimilarity(const TTime_Set& History, const TSimilaritySettings& Settings)
{
    // Cleared before the length check, so a history that is too short leaves an empty reference,
    // which SearchSimilarPeriods then refuses.
    Reference.Clear();
    // The last Order bars are left out: 1000 bars and an order of 20 give 980 items.
    const int n = History.Count() - Settings.Order;
    if (n < 5) return false;
    Reference.Count = n;
    Reference.Items.resize(static_cast<std::size_t>(n));
    Reference.Times.resize(static_cast<std::size_t>(n));
    const T_TZ& zone = History.TimeZone();
    // Items count from 0 and bars from 1, so item k is bar k + 1. Items carry the shifted time for
    // the class filter, Times the bar's own time for the match text.
    for (int k = 0; k < n; ++k) {
        const TSingle_Time_Set* bar = History.Bar(k + 1);
        const double offset = zone.OffsetAtT(bar->Time, History.DefaultOffset);
        Reference.Items[static_cast<std::size_t>(k)] = {bar->Time + offset / 24.0 * OneDayJC, bar->Close()};
        Reference.Times[static_cast<std::size_t>(k)] = bar->Time;
    }
    Reference.SetClasses(1);
    ApplyClassFilter(History, Settings.Filter);
    ModelName = SelfSimilarityName;
    Reference.Name = SelfSimilarityName;
    return true;
}

// True means that the search ran, even if it found nothing. On false the synergy values and the
// pattern are already cleared, but Matches and the lines still hold the previous search.
bool TSimilarityModel::SearchSimilarPeriods(const TTime_Set& History, const TSimilaritySettings& Settings,
                                            int Class, int Bar, double LeftShiftDays,
                                            const WorkMonitor* Progress)
{
    SynergyR = EmptyValue;
    SynergyCD = EmptyValue;
    Pattern.Clear();
    const int b = Bar == -1 ? CurrentBar(History, Settings) : Bar;
    const int N = Settings.Order;
    // N must be below b so that the pattern's first bar, b - N, is at least 1.
    if (N >= b || b > History.Count() || Reference.Count <= 0) return false;
    Busy = true;
    // Both ends are included: b = 1000 and N = 20 take bars 980 to 1000, so the window length L of
    // the scans is 21.
    for (int i = std::max(1, b - N); i <= b; ++i)
        Pattern.Add(History.Bar(i)->Close());
    // Windows may end no later than 2N bars before b, here bar 960 while the pattern starts at
    // 980, and earlier still by LeftShiftDays.
    const double limit =
        History.Bar(std::clamp(b - 2 * N, 1, History.Count()))->Time - LeftShiftDays * OneDayJC;
    int options = 0;
    if (Settings.Trend) options |= AcceptPositive;
    if (Settings.AntiTrend) options |= AcceptNegative;
    // More matches are requested than the committee needs, because thinning removes some: a
    // committee of 30 asks for 90, a small one for at least 50.
    const int K = std::max(50, 3 * Settings.Committee);
    if (Settings.Oscillator)
        ScanOscillatorCorrelation(Reference, Class, Pattern, options, K, Progress, Matches, Settings.Period,
                                  limit, Settings.Parts);
    else
        ScanPriceCorrelation(Reference, Class, Pattern, options, K, Progress, Matches, limit, Settings.Parts);
    LastSearchedBar = b;
    Busy = false;
    if (Matches.Count() > 0) {
        // Erases just the stretch drawn last time, so it must run before BestFrom and BestTo are
        // set to the new one.
        for (int k = std::max(0, BestFrom); k <= std::min(BestTo, BestLine.Count() - 1); ++k)
            BestLine.SetItem(k, EmptyValue);
        const TDoubleAndInt& best = Matches.GetItem(0);
        const int e0 = best.Int1;
        // An inverted match is drawn with its values negated.
        const double s = best.Value >= 0 ? 1 : -1;
        const int last = BestLine.Count() - 1;
        const int lastItem = static_cast<int>(Reference.Items.size()) - 1;
        BestFrom = b - N;
        BestTo = b + Settings.Horizon;
        // Lays the match's end item on bar b. With e0 = 500, b = 1000, N = 20 and a horizon of 50,
        // items 480 to 550 go to bars 980 to 1050; places outside the line or the reference stay
        // empty.
        for (int t = e0 - N; t <= e0 + Settings.Horizon; ++t) {
            const int k = b + t - e0;
            if (k >= 1 && k <= last && t >= 0 && t <= lastItem)
                BestLine.SetItem(k, s * Reference.Items[static_cast<std::size_t>(t)].Value);
        }
        if (Settings.CommitteeView) BuildCommittee(History, Settings, Bar);
    }
    return true;
}

// Averages the strongest matches as values relative to each one's end item: first forwards over
// the horizon, then the agreement of each member with that mean, then backwards over the pattern.
// The agreement step reads the forward line, so it can't be moved ahead of it.
void TSimilarityModel::BuildCommittee(const TTime_Set& History, const TSimilaritySettings& Settings, int Bar)
{
    for (int k = std::max(0, CommitteeFrom); k <= std::min(CommitteeTo, CommitteeLine.Count() - 1); ++k) {
        CommitteeLine.SetItem(k, EmptyValue);
        if (k < CommitteeSpread.Count()) CommitteeSpread.SetItem(k, EmptyValue);
    }
    // Set to an empty range first, so a return without matches leaves nothing marked as drawn.
    CommitteeFrom = 0;
    CommitteeTo = -1;
    const int b = Bar == -1 ? CurrentBar(History, Settings) : Bar;
    if (Matches.Count() == 0) return;
    const int members = std::min(Settings.Committee, Matches.Count());
    const int H = Settings.Horizon, N = Settings.Order;
    CommitteeFrom = b - N;
    CommitteeTo = b + H;
    const int last = CommitteeLine.Count() - 1;
    const int lastItem = static_cast<int>(Reference.Items.size()) - 1;
    struct Member
    {
        int End;
        double Sign, Add, Base;
    };
    std::vector<Member> used;
    for (int m = 0; m < members; ++m) {
        const TDoubleAndInt& match = Matches.GetItem(m);
        const double base = Reference.Items[static_cast<std::size_t>(match.Int1)].Value;
        // A member whose end value is 0 has no relative values.
        if (base == 0) continue;
        // Upright members become value / base and inverted ones 2 - value / base: base 50 and
        // value 55 give 1.1 and 0.9. Both kinds equal 1 at the end item, so they can be averaged
        // together.
        used.push_back({match.Int1, match.Value >= 0 ? 1.0 : -1.0, match.Value >= 0 ? 0.0 : 2.0, base});
    }
    const auto relative = [&](const Member& m, int t) {
        return m.Sign * Reference.Items[static_cast<std::size_t>(t)].Value / m.Base + m.Add;
    };
    // A member whose reference runs out before the horizon drops out of the mean from there on, so
    // later bars may rest on fewer members. With none left the entry is empty.
    for (int s = 0; s <= H; ++s) {
        if (b + s > last) break;
        double sum = 0;
        int n = 0;
        for (const Member& m : used)
            if (m.End + s <= lastItem) {
                sum += relative(m, m.End + s);
                ++n;
            }
        if (b + s >= 0) CommitteeLine.SetItem(b + s, n > 0 ? sum / n : EmptyValue);
    }
    // Each member against the committee over the horizon: the Pearson correlation and the sign
    // agreement of the first-to-last moves of their defined pairs (the pair list's kinds 0 and 10),
    // worked on two reused series.
    double sumR = 0;
    int definedR = 0, definedCD = 0, agreeing = 0;
    std::vector<double> x, y;
    for (const Member& m : used) {
        x.clear();
        y.clear();
        int pairs = 0;
        // Counts every step reached, also those skipped for an empty value, so that the test after
        // the loop sees whether the member covered the whole horizon.
        for (int s = 0; s <= H && b + s <= last && m.End + s <= lastItem; ++s, ++pairs) {
            const double cx = LineAt(CommitteeLine, b + s), cy = relative(m, m.End + s);
            if (IsEmptyValue(cx) || IsEmptyValue(cy)) continue;
            x.push_back(cx);
            y.push_back(cy);
        }
        // Members that stop early are left out of both synergy figures; a horizon of 50 requires
        // 51 steps.
        if (pairs != H + 1) continue;
        const double r = PearsonCorrelation(x, y);
        if (!IsEmptyValue(r)) {
            sumR += r;
            ++definedR;
        }
        const std::size_t n = x.size();
        // The product of the two first-to-last moves is positive when member and committee went
        // the same way. No move on either side, or fewer than two pairs, gives 0 and isn't
        // counted.
        const double move = n >= 2 ? (x[0] - x[n - 1]) * (y[0] - y[n - 1]) : 0;
        if (move > 0 || move < 0) {
            ++definedCD;
            if (move > 0) ++agreeing;
        }
    }
    // Both figures are percentages over the members that had a value: a mean r of 0.6 gives 60,
    // and three agreeing moves out of four give 75. They are empty when no member qualified.
    SynergyR = definedR > 0 ? 100.0 * sumR / definedR : EmptyValue;
    SynergyCD = definedCD > 0 ? 100.0 * agreeing / definedCD : EmptyValue;
    MembersUsed = static_cast<std::uint16_t>(members);
    TOrvuDoubleList values;
    // Goes back from bar b, writing the mean and, only on this side, the spread. Bars beyond the
    // line are skipped and not ended on, since going further back can still enter it; below bar 1
    // there is nothing left.
    for (int s = 0; s <= N; ++s) {
        if (b - s < 1) break;
        if (b - s > last) continue;
        values.Clear();
        // Members whose match lies too near the start of the reference have no item here and are
        // left out.
        for (const Member& m : used)
            if (m.End - s >= 0) values.Add(relative(m, m.End - s));
        CommitteeLine.SetItem(b - s, values.Count() > 0 ? values.Mean() : EmptyValue);
        CommitteeSpread.SetItem(b - s, values.Count() > 0 ? values.StdDev(0) : EmptyValue);
    }
}

// The sign is told by the "Inv " prefix and r is printed without it, so -0.8127 reads as an
// inverted match with r=0.813. The date comes from the unshifted Times, and an index beyond them
// passes an empty time on.
std::string MatchLineText(const TTime_Set& History, const TSmallTickArray& Reference,
                          const TDoubleAndInt& Match)
{
    const std::size_t e = static_cast<std::size_t>(std::max(0, Match.Int1));
    const double t = e < Reference.Times.size() ? Reference.Times[e] : EmptyValue;
    char number[64];
    std::snprintf(number, sizeof number, "%5.3f", std::fabs(Match.Value));
    std::string digits = number;
    digits.erase(0, digits.find_first_not_of(' '));
    const std::string tail = ("  r=" + digits).substr(0, 50);
    return (Match.Value > 0 ? "" : "Inv ") + History.DateTimeText(0, false, t, false, false, 0) + tail;
}

} // namespace qv
