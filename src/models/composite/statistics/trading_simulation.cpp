/*
 * Turns a curve into buy and sell marks, trades them on the price series and writes a one-line
 * summary. MakeTradeSignals finds the turns, trims the ends, clips small moves and finally shifts
 * the marks to the curve's extremes; RunTradingSimulation passes them to SimulateSignalTrading and
 * formats the outcome. A mark of 1 is a top and a sell, -1 a bottom and a buy, 0 nothing. The
 * steps work in place on one signal array, so their order matters.
 */
#include "models/composite/statistics/trading_simulation.hpp"

#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/integer_list.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/signals/trade_signals.hpp"

#include <cmath>

namespace qv {

namespace {

double CurveAt(const TDArray& Curve, int i)
{
    // Bars outside the curve read as empty, so callers may search past its ends.
    return i >= Curve.Lo && i <= Curve.Hi ? Curve.GetValue(i) : EmptyValue;
}

int SignalAt(const TDArray& Signals, int i)
{
    // Marks are stored as floating-point values, so they are rounded before being compared with 1
    // and -1.
    return i >= Signals.Lo && i <= Signals.Hi ? static_cast<int>(std::lround(Signals.GetValue(i))) : 0;
}

// Between two consecutive marks Outer, the opposite mark after the first moves to the curve's
// strictly highest (Sign 1) or lowest (Sign -1) value before the second.
void MoveToExtremes(TDArray& Signals, const TDArray& Curve, int First, int Last, int N, int Outer)
{
    const int inner = -Outer;
    int j = First - 1;
    int a = 0, b = 0;
    do {
        // FindNextMark returns its starting bar when it finds nothing, so a == b means that no
        // further outer mark exists and ends the loop.
        a = FindNextMark(Signals, Curve, Last, j, Outer);
        b = FindNextMark(Signals, Curve, Last, a, Outer);
        if (a < 1 || a > N || b < 1 || b > N) break;
        if (a != b) {
            const int c = FindNextMark(Signals, Curve, Last, a, inner);
            if (c != a) {
                int best = c;
                double v = CurveAt(Curve, c);
                for (int k = a + 1; k <= b - 1; ++k) {
                    const double x = CurveAt(Curve, k);
                    if (IsEmptyValue(x)) continue;
                    // The strict comparison keeps the mark in place on a tie. With lows on bars 10
                    // and 20 and a top on 14 at 5.0, a curve value of 5.4 on bar 16 moves the top
                    // to 16.
                    if (inner == 1 ? x > v : x < v) {
                        v = x;
                        best = k;
                    }
                }
                // The old mark is cleared first because best may still be c; in the reverse order
                // the mark would be erased.
                Signals.SetValue(c, 0);
                Signals.SetValue(best, inner);
            }
        }
        // The next round starts from a, so the b of this round becomes its first mark.
        j = a;
    } while (a != b);
}

// The zigzag of the curve over First..Last with a swing of Swing percent of its range.
void MarkZigzagTurns(TDArray& Signals, const TDArray& Curve, int First, int Last, double Swing)
{
    TOrvuDoubleList values;
    for (int i = First; i <= Last; ++i)
        values.Add(CurveAt(Curve, i));
    double lo = 0, hi = 0;
    values.MinMax(lo, hi);
    // A curve between 80 and 120 with a swing of 10 gives a threshold of 4.
    const double threshold = (hi - lo) * Swing / 100;
    TOrvuIntegerList marks;
    values.ZigzagTurns(0, values.Count() - 1, marks, threshold);
    for (int k = 0; k < marks.Count(); ++k)
        Signals.SetValue(First + k, marks.GetItem(k));
}

} // namespace

std::string SignedValueText(double V)
{
    const std::string text = FormatFloatText("%f", V);
    // A leading control byte tells positive from the rest, zero included, and a zero byte closes
    // the value. The text must be handled by its length, since a C string would end at that byte.
    return std::string(1, V > 0 ? '\x02' : '\x01') + text + std::string(1, '\0');
}

void MoveSignalsToExtremes(TDArray& Signals, const TDArray& Curve, int First, int Last, int N)
{
    // Tops move first, between the lows; the second pass then moves the lows between the tops
    // already shifted.
    MoveToExtremes(Signals, Curve, First, Last, N, -1);
    MoveToExtremes(Signals, Curve, First, Last, N, 1);
}

int FindNextMark(const TDArray& Signals, const TDArray& Curve, int LastBar, int J, int M)
{
    // The search begins after J, and a mark on a bar with an empty curve value is passed over.
    for (int k = J + 1; k <= LastBar; ++k)
        if (!IsEmptyValue(CurveAt(Curve, k)) && SignalAt(Signals, k) == M) return k;
    return J;
}

TDArray MakeTradeSignals(const TFindDynamic& Series, const TDArray& Curve, const TradingSettings& Settings)
{
    const int first = Settings.FirstBar, last = Settings.LastBar;
    TDArray signals(first, last);
    signals.Fill(0);
    if (last < first) return signals;
    if (Settings.LocalTurns) {
        const int n = Curve.Hi;
        // Skips gaps in the curve and may go back before FirstBar. If nothing is found it returns
        // i itself, which makes the difference 0 and so prevents a mark.
        const auto prev = [&](int i) {
            for (int k = i - 1; k >= 1; --k)
                if (!IsEmptyValue(CurveAt(Curve, k))) return k;
            return i;
        };
        const auto next = [&](int i) {
            for (int k = i + 1; k <= n; ++k)
                if (!IsEmptyValue(CurveAt(Curve, k))) return k;
            return i;
        };
        for (int i = first + 1; i <= last - 1; ++i) {
            const int p = prev(i), q = next(i);
            const double c = CurveAt(Curve, i), cp = CurveAt(Curve, p), cq = CurveAt(Curve, q);
            if (IsEmptyValue(c) || IsEmptyValue(cp) || IsEmptyValue(cq)) continue;
            // Values 2, 5, 3 give 3 * 2 = 6, a top. An equal neighbour makes the product 0, so
            // flat tops and bottoms get no mark here.
            if ((c - cp) * (c - cq) > 0) signals.SetValue(i, c - cp > 0 ? 1 : -1);
        }
    } else {
        MarkZigzagTurns(signals, Curve, first, last, Settings.SwingPercent);
    }
    // no sell first and no buy last inside the range
    for (int i = first + 1; i <= last - 1; ++i) {
        const int m = SignalAt(signals, i);
        // Only the first mark found is judged: a sell is removed, a buy is kept, and the search
        // stops either way. The loop below does the same from the end for a last buy.
        if (m == 0) continue;
        if (m == 1) signals.SetValue(i, 0);
        break;
    }
    for (int i = last - 1; i >= first + 1; --i) {
        const int m = SignalAt(signals, i);
        if (m == 0) continue;
        if (m == -1) signals.SetValue(i, 0);
        break;
    }
    if (Settings.MinSpreadPercent != 0) ClipSignals(Series, signals, Settings.MinSpreadPercent);
    const int n = Series.TableBars();
    // Comes last so that only marks which survived the trimming and clipping are moved.
    MoveSignalsToExtremes(signals, Curve, first, last, n);
    return signals;
}

void RunTradingSimulation(const TFindDynamic& Series, const TDArray& Curve, const TradingSettings& Settings,
                          TradingResult& Result)
{
    // Switched off, only the summary and the picture flags are reset; the other result fields keep
    // their earlier values.
    if (!Settings.Enabled) {
        Result.Summary.clear();
        Result.ProfitPicture = Result.LossPicture = false;
        return;
    }
    Result.Signals = MakeTradeSignals(Series, Curve, Settings);
    double shares = 0;
    SimulateSignalTrading(Series, Result.Signals, Result.Profit, Result.BuyHold, Result.Annual, shares,
                          Result.Count, Result.AvgLength, &Result.List, Result.Gains, Result.Losses);
    Result.Summary.clear();
    Result.ProfitPicture = Result.LossPicture = false;
    // A profit of exactly 0 leaves the summary empty and both pictures off.
    if (Result.Profit == 0) return;
    // Profit, BuyHold and Annual are on a base of 100, so 112 is shown as a gain of 12 percent.
    std::string s = "Profit=" + SignedValueText(Result.Profit - 100) +
                    "%  (B/H=" + SignedValueText(Result.BuyHold - 100) +
                    "%)  Annual=" + SignedValueText(Result.Annual - 100) + "%   " +
                    std::to_string(Result.Count) + " act";
    if (Result.AvgLength != 0) s += " , av.l=" + DurationToText(0, Result.AvgLength);
    const int judged = Result.Gains + Result.Losses;
    // Guards the division below: 3 gains and 1 loss give 75.0%, and without a judged trade the
    // part is left out.
    if (judged != 0)
        s += " " + std::string(1, '\x02') + std::to_string(Result.Gains) + "(" +
             FloatToFixedText(3, 1, 100.0 * Result.Gains / judged) + "%) gains" + " " +
             std::string(1, '\x01') + std::to_string(Result.Losses) + " losses";
    // The control bytes of SignedValueText count towards the 255 as well.
    if (s.size() > 255) s.resize(255);
    Result.Summary = s;
    Result.ProfitPicture = Result.Profit - 100 > 0;
    // Breaking even, a Profit of 100, selects the loss picture.
    Result.LossPicture = !Result.ProfitPicture;
}

} // namespace qv
