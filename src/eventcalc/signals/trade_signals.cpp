/*
 * Turns an array of buy and sell marks into the figures of a simulated trading, with prices read
 * through one helper that goes from grid bar to moment to history bar. Cleaning rewrites the marks
 * in place and the simulation only reads them, so cleaning has to run first when alternating marks
 * are wanted; the simulation itself accepts marks of the same kind in a row. It keeps cash and
 * shares side by side, and a trade after the opening updates one from the other. Loops count in 64
 * bits, so a bound at the end of the 32-bit range cannot wrap.
 */
#include "eventcalc/signals/trade_signals.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>

namespace qv {

namespace {

// The text of a trade: "Buy " or "Sell ", the full date and time of its moment in the history's
// zone, two blanks, the price with two decimals and "$".
std::string TradeLine(const TFindDynamic& Self, bool Buy, int i, double Price)
{
    return std::string(Buy ? "Buy " : "Sell ") +
           Self.TimeSet.DateTimeTextFull(1, false, false, false, false, Self.TOfIndex(i)) + "  " +
           FloatToFixedText(0, 2, Price) + "$";
}

} // namespace

double SignalBarPrice(const TFindDynamic& Self, int i)
{
    // The grid and the history number their bars differently, so the index is translated through
    // the moment; a null bar becomes the empty price.
    const TSingle_Time_Set* bar = Self.TimeSet.Bar(Self.TimeSet.IndexOfTime(0, Self.TOfIndex(i)));
    return bar ? bar->Close() : EmptyValue;
}

void ClipSignals(const TFindDynamic& Self, TDArray& Signals, double Threshold)
{
    const double historyEnd = Self.TimeSet.LastTime;
    auto afterHistory = [&](std::int64_t i) { return Self.TOfIndex(static_cast<int>(i)) > historyEnd; };
    auto price = [&](std::int64_t i) { return SignalBarPrice(Self, static_cast<int>(i)); };

    // The opening buy: the first -1 with a price, or one after the history's end.
    std::int64_t opening = static_cast<std::int64_t>(Signals.Lo) - 1;
    double lastKept = EmptyValue;
    for (std::int64_t i = Signals.Lo; i <= Signals.Hi; ++i) {
        if (Signals.GetValue(static_cast<std::int32_t>(i)) != -1) continue;
        const double p = price(i);
        if (afterHistory(i) || !IsEmptyValue(p)) {
            opening = i;
            lastKept = p;
            break;
        }
        Signals.SetValue(static_cast<std::int32_t>(i), 0);
    }
    if (opening < Signals.Lo) return;
    // Buys without a price are already 0 here; this pass removes the sells that stand before the
    // opening.
    for (std::int64_t i = Signals.Lo; i < opening; ++i)
        Signals.SetValue(static_cast<std::int32_t>(i), 0);

    double expected = 1;
    for (std::int64_t i = opening + 1; i <= Signals.Hi; ++i) {
        const auto at = static_cast<std::int32_t>(i);
        // The comparison is exact, so a value such as 0.5 or 2 is cleared like a mark of the wrong
        // side.
        if (Signals.GetValue(at) != expected) {
            Signals.SetValue(at, 0);
            continue;
        }
        const double q = price(i);
        double move = 0;
        // The move counts in both directions: from 100 to 103 or 97 is 0.03, which a Threshold of
        // 5 (0.05) rejects, while 106 passes. A last price of 0 gives no ratio and counts as no
        // move.
        if (!IsEmptyValue(q)) move = lastKept == 0 ? 0 : std::fabs(q - lastKept) / lastKept;
        double required = Threshold / 100;
        if (afterHistory(i)) {
            required = 0;
            move = 1;
        }
        const bool keep = required == 0 || (!IsEmptyValue(q) && move >= required);
        if (!keep) {
            Signals.SetValue(at, 0);
            continue;
        }
        lastKept = q;
        // The awaited side flips only after a kept mark, so when a sell is rejected the next sell
        // is still a candidate, measured from the same last price.
        expected = -expected;
    }
}

void SimulateSignalTrading(const TFindDynamic& Self, const TDArray& Signals, double& TotalReturn,
                           double& PriceRatio, double& AnnualReturn, double& ShareRatio, std::int32_t& Trades,
                           double& HoldDays, std::vector<std::string>* Lines, std::int32_t& Gains,
                           std::int32_t& Losses)
{
    Gains = Losses = Trades = 0;
    HoldDays = 0;
    if (Lines) Lines->clear();
    double entry = EmptyValue, current = EmptyValue;
    std::int64_t firstTrade = 0, lastTrade = 0;
    int position = 0;
    double startCash = 0, startShares = 0, cash = 0, shares = 0;

    for (std::int64_t i = Signals.Lo; i <= Signals.Hi; ++i) {
        const auto at = static_cast<std::int32_t>(i);
        const std::int64_t m = Round(Signals.GetValue(at));
        if (m == 0) continue;
        const bool buy = m == -1;
        if (IsEmptyValue(entry)) {
            entry = SignalBarPrice(Self, at);
            firstTrade = i;
            ++Trades;
            // An opening buy at 50 starts with 1000 in cash and 20 shares; an opening sell at 50
            // starts with 50 in cash and 1 share. These starts are the divisors of the final
            // ratios.
            if (buy) {
                startCash = 1000;
                startShares = entry == 0 ? 0 : 1000 / entry;
            } else {
                startCash = entry;
                startShares = 1;
            }
            cash = startCash;
            shares = startShares;
            if (Lines) Lines->push_back(TradeLine(Self, buy, at, entry));
            continue;
        }
        current = SignalBarPrice(Self, at);
        // A later mark without a price trades at the previous trade's price, so it counts as
        // neither gain nor loss.
        if (IsEmptyValue(current)) current = entry;
        // A step that does not give a number ends the mark where it stands.
        if (buy) {
            if (current == 0) continue;
            // Following that opening buy at 50, a sell at 60 makes the cash 1200 and a buy at 40
            // then makes the shares 30, which ends as TotalReturn 120 and ShareRatio 150.
            const double s = cash / current;
            if (!std::isfinite(s)) continue;
            shares = s;
            // Buying back below the previous price is the gain here; for a sell the comparison is
            // reversed.
            if (current < entry) ++Gains;
            if (current > entry) ++Losses;
            entry = current;
            position = -1;
        } else {
            if (current > entry) ++Gains;
            if (current < entry) ++Losses;
            const double c = shares * current;
            if (!std::isfinite(c)) continue;
            cash = c;
            entry = current;
            position = 1;
        }
        // For the first trade after the opening lastTrade is still 0, so the stretch from the
        // opening to it stays out of the sum.
        if (lastTrade != 0) HoldDays += static_cast<double>(i - lastTrade);
        lastTrade = i;
        ++Trades;
        if (Lines) Lines->push_back(TradeLine(Self, buy, at, current));
    }

    const double step = Self.GridStep();
    if (Trades != 0) HoldDays = HoldDays * step / (Trades * OneDayJC);
    // The position stays 0 until a trade follows the opening, so an opening alone reports 0 for
    // both ratios.
    if (position == 0) {
        TotalReturn = ShareRatio = 0;
    } else {
        TotalReturn = startCash == 0 ? 0 : cash / startCash;
        ShareRatio = startShares == 0 ? 0 : shares / startShares;
    }
    AnnualReturn = 0;
    const double span = static_cast<double>(lastTrade - firstTrade) * step;
    if (TotalReturn > 0 && span != 0) {
        // Compounds the return to one year: a ratio of 1.21 over two years gives 1.1. The test
        // above keeps the logarithm defined and the divisor away from 0.
        const double a = std::exp(std::log(TotalReturn) * 365.25 * OneDayJC / span);
        if (std::isfinite(a)) AnnualReturn = a;
    }

    // Buy and hold: the first priced buy and the last priced sell strictly inside the array.
    double buyPrice = entry, sellPrice = current;
    // When a search finds no priced mark, the simulation's last prices stand in for it.
    for (std::int64_t i = static_cast<std::int64_t>(Signals.Lo) + 1; i < Signals.Hi; ++i) {
        const auto at = static_cast<std::int32_t>(i);
        if (Signals.GetValue(at) > -1) continue;
        const double p = SignalBarPrice(Self, at);
        if (IsEmptyValue(p)) continue;
        buyPrice = p;
        break;
    }
    for (std::int64_t i = static_cast<std::int64_t>(Signals.Hi) - 1; i > Signals.Lo; --i) {
        const auto at = static_cast<std::int32_t>(i);
        if (Signals.GetValue(at) < 1) continue;
        const double p = SignalBarPrice(Self, at);
        if (IsEmptyValue(p)) continue;
        sellPrice = p;
        break;
    }
    PriceRatio = 1.0;
    if (!IsEmptyValue(buyPrice) && buyPrice != 0) {
        const double r = sellPrice / buyPrice;
        if (std::isfinite(r)) PriceRatio = r;
    }

    TotalReturn *= 100;
    PriceRatio *= 100;
    AnnualReturn *= 100;
    ShareRatio *= 100;
}

} // namespace qv
