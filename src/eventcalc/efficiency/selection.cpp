/*
 * Turns offsets around event occurrences into trades and weighs their rises and falls against
 * chance. The listing functions walk occurrences or flagged bars, skip those without usable
 * prices, and hand the rest to one helper that appends a text line and a trade together. The
 * statistics functions count rises and falls, either from a finished trade list or straight from
 * flagged bars, and end in the same closing step. That step sets the chance percentages before the
 * verdict is filled, because the expected counts are derived from them.
 */
#include "eventcalc/efficiency/selection.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/text/number_text.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace qv {

namespace {

// Marks a missing moment or price. It is compared with ==, so a value has to be tested before any
// arithmetic is done on it.
constexpr double E = EmptyValue;

bool Within(double T, double Lo, double Hi)
{
    return T >= Lo && T <= Hi;
}

// Returns before either list is touched, so Lines and Trades stay one to one. The difference is
// tested as well because two finite prices of opposite sign can overflow to infinity when
// subtracted.
void AddTrade(TradeListing& L, std::string_view Template, double EntryMoment, double Entry, double Exit,
              double T, bool StarsWhenEqual)
{
    if (!std::isfinite(Entry) || !std::isfinite(Exit) || !std::isfinite(Exit - Entry)) return;
    L.Lines.push_back(StarsWhenEqual && Entry == Exit ? std::string("*****")
                                                      : TradeLineText(Template, Entry, Exit));
    L.Trades.emplace_back(EntryMoment, Entry, Exit, T);
}

} // namespace

// Scans upwards from -N, so where points overlap the lowest offset wins. The hit area is a square,
// as X and Y are tested separately. With N = 2, offset -2 is read from index 0 and offset 2 from
// index 4.
int HitTestOffset(std::span<const OffsetPixel> Pixels, int N, int X, int Y, int Tolerance)
{
    for (int j = -N; j <= N; ++j) {
        const std::size_t at = static_cast<std::size_t>(j + N);
        // A span shorter than 2N + 1 ends the search instead of being read past its end.
        if (at >= Pixels.size()) break;
        if (std::abs(Pixels[at].X - X) <= Tolerance && std::abs(Pixels[at].Y - Y) <= Tolerance) return j;
    }
    return NoOffset;
}

std::string OffsetHintText(int Offset)
{
    if (Offset == 0) return "Culmination";
    if (Offset > 0) return std::to_string(Offset) + " after culminataion";
    return std::to_string(-Offset) + " before culminataion";
}

std::string TradeLineText(std::string_view Template, double Entry, double Exit)
{
    // Slots take these values strictly in order, whatever text stands between them.
    const double values[3] = {Entry, Exit, Exit - Entry};
    std::string out;
    int next = 0;
    for (std::size_t i = 0; i < Template.size();) {
        if (Template[i] != '%') {
            out += Template[i++];
            continue;
        }
        // A doubled percent sign prints one and uses up no value.
        if (i + 1 < Template.size() && Template[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // Finds the end of the slot. In "Buy %8.2f" the slot starts at 4, the scan stops at the f
        // at 8, and the step past it makes end 9, so the five characters "%8.2f" go to the
        // formatter.
        std::size_t end = i + 1;
        while (end < Template.size() && (std::isdigit(static_cast<unsigned char>(Template[end])) ||
                                         Template[end] == '.' || Template[end] == '-'))
            ++end;
        if (end < Template.size()) ++end; // the conversion letter
        // A fourth or later slot is dropped from the output, since there is no value left for it.
        if (next < 3) out += FormatFloatText(Template.substr(i, end - i), values[next++]);
        i = end;
    }
    return out;
}

TradeListing SelectionTrades(const TFindDynamic& Series, std::span<const double> Occurrences, int From,
                             int To, const SelectionScope& Scope, std::string_view Template)
{
    TradeListing r;
    const TTime_Set& prices = Series.TimeSet;
    if (prices.Count() == 0) return r;
    const double p = prices.BarPeriod;
    for (const double t : Occurrences) {
        if (t == E) continue;
        if (Scope.Mode == OffsetMode::Time) {
            // A millionth of a bar period to spare, as the move table compares its moments: T + j P
            // lands on a bar's moment up to rounding and must take that bar.
            const double slack = std::fabs(p) * 1e-6;
            // With t = 100, a bar period of 1, From = -2 and To = 3, the trade runs from 98 to
            // 103. Testing tf against the lower bounds and tt against the upper ones covers both
            // moments as long as From < To and the period is positive.
            const double tf = t + From * p, tt = t + To * p;
            if (tf < Series.TMin - slack || tt > Series.TMax + slack || tf < Scope.TestFrom - slack ||
                tt > Scope.TestTo + slack)
                continue;
            int beginBar = 0, endBar = 0;
            double exitPrice = E, entryPrice = E;
            // The argument order is exit before entry, for the prices and for the moments alike.
            if (!Series.BarRangeOfPeriod(Scope.Rules, beginBar, endBar, Scope.PriceKind, exitPrice,
                                         entryPrice, tt + slack, tf + slack))
                continue;
            if (Scope.SkipZeroEntry && (entryPrice == E || entryPrice == 0)) continue;
            // The zero test protects the division, so an entry priced 0 passes this filter. An
            // entry of 50 and an exit of 50.4 is a move of 0.8 per cent and is dropped when
            // MinPercent is 1.
            if (Scope.MinPercent > 0 && entryPrice != 0 &&
                100 * std::fabs(exitPrice - entryPrice) / std::fabs(entryPrice) < Scope.MinPercent)
                continue;
            AddTrade(r, Template, tf, entryPrice, exitPrice, t, false);
        } else {
            // Column -1 yields the moment of the bar found, which is what the testing interval is
            // checked against here, ends included and without slack.
            const double entry = prices.ValueAtTimeEx(EfficiencyPriceSlot, 0, From, t);
            const double exit = prices.ValueAtTimeEx(EfficiencyPriceSlot, 0, To, t);
            const double entryT = prices.ValueAtTimeEx(-1, 0, From, t);
            const double exitT = prices.ValueAtTimeEx(-1, 0, To, t);
            if (entry == E || exit == E || entryT == E || exitT == E) continue;
            if (!Within(entryT, Scope.TestFrom, Scope.TestTo) || !Within(exitT, Scope.TestFrom, Scope.TestTo))
                continue;
            AddTrade(r, Template, entryT, entry, exit, t, false);
        }
    }
    return r;
}

TradeListing OffsetMoves(const TFindDynamic& Series, std::span<const double> Occurrences, int H,
                         const SelectionScope& Scope, std::string_view Template)
{
    TradeListing r;
    const TTime_Set& prices = Series.TimeSet;
    const int count = prices.Count();
    if (count == 0) return r;
    const double p = prices.BarPeriod;
    for (const double t0 : Occurrences) {
        if (t0 == E) continue;
        double t = E;
        int b = 0;
        if (Scope.Mode == OffsetMode::Time) {
            const double slack = std::fabs(p) * 1e-6;
            t = t0 + H * p;
            if (!Within(t, Series.TMin - slack, Series.TMax + slack) ||
                !Within(t, Scope.TestFrom - slack, Scope.TestTo + slack))
                continue;
            b = prices.IndexOfTime(1, t + slack);
        } else {
            // Occurrences without a price at this offset leave here, before the bar number is
            // converted to int.
            if (prices.ValueAtTimeEx(EfficiencyPriceSlot, 0, H, t0) == E) continue;
            t = prices.ValueAtTimeEx(-1, 0, H, t0);
            b = static_cast<int>(prices.ValueAtTimeEx(-2, 0, H, t0));
        }
        // Accepts bars 2 to count - 2, so bar b + 1 exists. With 10 bars the last move taken is
        // from bar 8 to bar 9.
        if (b <= 1 || b >= count - 1) continue;
        const double entry = prices.Bar(b)->Values[EfficiencyPriceSlot];
        const double exit = prices.Bar(b + 1)->Values[EfficiencyPriceSlot];
        AddTrade(r, Template, t, entry, exit, t0, true);
    }
    return r;
}

void FillSelectionVerdict(SelectionStatistics& S, int From, int To)
{
    // Trades with equal prices are in neither count, so they add nothing to the expectations. With
    // 6 rises, 4 falls and rates of 55 and 45 per cent, the expected 5.5 and 4.5 round to 6 and 4.
    const double moves = S.UpCount + S.DownCount;
    TChiSquareInfo& c = S.ChiSquare;
    c = TChiSquareInfo{};
    c.FromOffset = From;
    c.ToOffset = To;
    c.UpCount = S.UpCount;
    c.DownCount = S.DownCount;
    c.UpExpected = static_cast<std::int32_t>(Round(moves * S.PercentUp / 100));
    c.DownExpected = static_cast<std::int32_t>(Round(moves * S.PercentDown / 100));
    ComputeChiSquareInfo(c);
    S.Verdict.clear();
    ChiSquareInfoText(c, 0, S.Verdict);
}

namespace {

// The chance rates over the bars of the testing interval at lag |To - From| and the verdict.
void ChanceAndVerdict(const TTime_Set& Prices, SelectionStatistics& s, int From, int To, double TestFrom,
                      double TestTo)
{
    // Without bars the percentages keep their initial 0, and the verdict is still filled.
    if (Prices.Count() > 0)
        Prices.RandomUpDownRates(Prices.IndexOfTime(0, TestFrom), Prices.IndexOfTime(0, TestTo),
                                 EfficiencyPriceSlot, std::abs(To - From), s.PercentUp, s.PercentDown);
    FillSelectionVerdict(s, From, To);
}

// The entry and exit of flagged bar b from offset From to To as the formula's trades and counts take
// them; false when the bar gives none. Strict: both moments strictly inside the testing interval.
bool FlaggedBarPrices(const TFindDynamic& Series, int B, int From, int To, const SelectionScope& Scope,
                      bool Strict, double& EntryT, double& Entry, double& Exit)
{
    const int bars = Series.BarCount();
    // Both ends must be real bars. With 100 bars, From = -2 and To = 5, B may run from 3 to 95.
    if (B + From < 1 || B + To < 1 || B + From > bars || B + To > bars) return false;
    const auto moment = [&](int b) { return Series.TOfIndex(b); };
    const TTime_Set& prices = Series.TimeSet;
    const auto inside = [&](double t) { return t > Scope.TestFrom && t < Scope.TestTo; };
    EntryT = moment(B + From);
    if (Scope.Mode == OffsetMode::Time) {
        const double exitT = moment(B + To);
        if (!inside(EntryT) || !inside(exitT)) return false;
        // A millionth of a bar period to spare, so that a bar's own moment takes that bar.
        const double slack = std::fabs(prices.BarPeriod) * 1e-6;
        int beginBar = 0, endBar = 0;
        // Priced by EfficiencyRangeKind whatever Scope.PriceKind holds; MinPercent and
        // SkipZeroEntry are not consulted for flagged bars either.
        return Series.BarRangeOfPeriod(Scope.Rules, beginBar, endBar, EfficiencyRangeKind, Exit, Entry,
                                       exitT + slack, EntryT + slack) &&
               Entry != E && Exit != E;
    }
    const double t = moment(B);
    Entry = prices.ValueAtTimeEx(EfficiencyPriceSlot, 0, From, t);
    Exit = prices.ValueAtTimeEx(EfficiencyPriceSlot, 0, To, t);
    if (Entry == E || Exit == E) return false;
    // 'Time' mode has already made this strict test above, so Strict changes the outcome in 'Price
    // Bars' mode alone.
    if (Strict) {
        const double entryT = prices.ValueAtTimeEx(-1, 0, From, t);
        const double exitT = prices.ValueAtTimeEx(-1, 0, To, t);
        if (!inside(entryT) || !inside(exitT)) return false;
    }
    return true;
}

} // namespace

TradeListing FlaggedBarTrades(const TFindDynamic& Series, const std::vector<int>& Bars, int From, int To,
                              const SelectionScope& Scope, std::string_view Template)
{
    TradeListing r;
    if (Series.TimeSet.Count() == 0) return r;
    for (const int b : Bars) {
        double entryT = E, entry = E, exit = E;
        if (!FlaggedBarPrices(Series, b, From, To, Scope, false, entryT, entry, exit)) continue;
        AddTrade(r, Template, entryT, entry, exit, Series.TOfIndex(b), false);
    }
    return r;
}

SelectionStatistics FlaggedBarStatistics(const TFindDynamic& Series, const std::vector<int>& Bars, int From,
                                         int To, const SelectionScope& Scope)
{
    if (From > To) std::swap(From, To);
    SelectionStatistics s;
    const TTime_Set& prices = Series.TimeSet;
    const double p = prices.BarPeriod;
    if (prices.Count() > 0)
        for (const int b : Bars) {
            const double t = Series.TOfIndex(b);
            // A first filter on the computed moments, ends included. The call below then tests the
            // bars' own moments strictly, so a bar can pass here and still be left out.
            const double tf = t + From * p, tt = t + To * p;
            if (!Within(tf, Series.TMin, Series.TMax) || !Within(tt, Series.TMin, Series.TMax) ||
                !Within(tf, Scope.TestFrom, Scope.TestTo) || !Within(tt, Scope.TestFrom, Scope.TestTo))
                continue;
            double entryT = E, entry = E, exit = E;
            if (!FlaggedBarPrices(Series, b, From, To, Scope, true, entryT, entry, exit)) continue;
            // Counted before the comparison, so Cases also includes trades that end at their entry
            // price and can exceed rises plus falls.
            ++s.Cases;
            if (exit > entry)
                ++s.UpCount;
            else if (exit < entry)
                ++s.DownCount;
        }
    ChanceAndVerdict(prices, s, From, To, Scope.TestFrom, Scope.TestTo);
    return s;
}

SelectionStatistics ComputeSelectionStatistics(const TTime_Set& Prices, const std::vector<TInfo>& Trades,
                                               int From, int To, double TestFrom, double TestTo)
{
    // The swap affects the offsets recorded in the verdict only; each trade keeps its own entry
    // and exit.
    if (From > To) std::swap(From, To);
    SelectionStatistics s;
    for (const TInfo& i : Trades) {
        if (i.EntryPrice == E || i.ExitPrice == E) continue;
        ++s.Cases;
        if (i.ExitPrice > i.EntryPrice)
            ++s.UpCount;
        else if (i.ExitPrice < i.EntryPrice)
            ++s.DownCount;
    }
    ChanceAndVerdict(Prices, s, From, To, TestFrom, TestTo);
    return s;
}

} // namespace qv
