/*
 * Prices events as a buy and a sell at two offsets, sums up the resulting trades, and searches a
 * range of offsets for the best pair. EvaluateTrades writes prices and a Status into the points: 0
 * for a priced trade, 1 for no price, 2 for a moment outside the period. The counting, the
 * transaction lines and the trade lists rely on that Status, so they need points that have been
 * evaluated first. The search works on copies of the points instead, filled from a table of bars
 * and prices looked up once per offset. Its rows run in parallel and are merged afterwards in
 * search order.
 */
#include "eventcalc/efficiency/strategy_evaluation.hpp"

#include "core/base/empty_value.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace qv {

namespace {

// Functions below that take a TradeEvaluation named E hide this constant inside their bodies.
constexpr double E = EmptyValue;

bool Within(double T, double Lo, double Hi)
{
    return T >= Lo && T <= Hi;
}

// A millionth of a bar period to spare, as the efficiency test compares its moments: Moment + j P
// lands on a bar's moment up to rounding and must take that bar.
double Slack(double BarPeriod)
{
    return std::fabs(BarPeriod) * 1e-6;
}

// One point's prices from a found range (Found false: none, Status 1).
void SetPointPrices(TPointInfo& Point, bool Found, double Buy, double Sell)
{
    if (!Found) {
        Point.Status = 1;
        Point.BuyPrice = Point.SellPrice = E;
        return;
    }
    Point.BuyPrice = Buy;
    Point.SellPrice = Sell;
    // A range can be found and still lack one of its prices; such a point counts as unpriced too.
    Point.Status = IsEmptyValue(Buy) || IsEmptyValue(Sell) ? 1 : 0;
}

// The wins, losses, largest trades and equity of the points whose Status is 0.
TradeEvaluation CountTrades(const std::vector<TPointInfo>& Points, bool IsLong)
{
    TradeEvaluation r;
    for (const TPointInfo& point : Points) {
        if (point.Status != 0 || IsEmptyValue(point.BuyPrice)) continue;
        const double b = point.BuyPrice, s = point.SellPrice, d = s - b;
        if (IsLong) {
            // Equity compounds from trade to trade: 100 to 110 and then 110 to 99 multiplies it by
            // 1.1 and by 0.9, which is 0.99 in all. A zero divisor leaves it unchanged.
            if (b != 0) r.Equity *= s / b;
            if (d > 0) {
                ++r.Wins;
                // The largest win and the best ratio are tracked apart and may come from different
                // trades: 100 to 110 has the larger gain, 10 to 15 the better ratio.
                r.LargestWin = std::max(r.LargestWin, d);
                if (b != 0) r.BestRatio = std::max(r.BestRatio, s / b);
            } else if (d < 0) {
                ++r.Losses;
                r.LargestLoss = std::min(r.LargestLoss, d);
                if (b != 0) r.WorstRatio = std::min(r.WorstRatio, s / b);
            }
        } else {
            // A short trade gains when the price falls, so the ratio is turned over: a buy price
            // of 100 and a sell price of 80 give 1.25.
            if (s != 0) r.Equity *= b / s;
            if (d < 0) {
                ++r.Wins;
                r.LargestWin = std::max(r.LargestWin, -d);
                if (s != 0) r.BestRatio = std::max(r.BestRatio, b / s);
            } else if (d > 0) {
                ++r.Losses;
                // Losses are kept as negative amounts in both directions, which is why the largest
                // one is found with min.
                r.LargestLoss = std::min(r.LargestLoss, -d);
                if (s != 0) r.WorstRatio = std::min(r.WorstRatio, b / s);
            }
        }
    }
    return r;
}

// The bars every point's moment plus each offset of Lower..Upper takes, and their prices, looked up
// once for a whole search instead of once for every pair the offset is part of; kept by offset, so
// that a pair reads two runs of the points in order.
class TOffsetBars
{
public:
    // Series is held by reference and must outlive this object, while the price rules are copied.
    TOffsetBars(const TFindDynamic& Series, const std::vector<TPointInfo>& Points,
                const TradeEvaluationInput& Input, int Lower, int Upper, int Parts)
        : series_(Series), rules_(Input.Rules), lower_(Lower), points_(Points.size())
    {
        const TTime_Set& prices = Series.TimeSet;
        const double p = prices.BarPeriod;
        const double slack = Slack(p);
        const double from = Input.PeriodFrom - slack, to = Input.PeriodTo + slack;
        // Both ends count, so -2..3 is 6 offsets; a reversed range gives none.
        const int offsets = std::max(0, Upper - Lower + 1);
        inPeriod_.resize(points_);
        // One run of points per offset. With Lower = -5 and 100 points, point 7 at offset -3 sits
        // at 2 * 100 + 7 = 207.
        cells_.resize(points_ * static_cast<std::size_t>(offsets));
        auto priceAt = [&](int Bar, int Kind) {
            const TSingle_Time_Set* bar = prices.Bar(Bar);
            return bar ? PriceOfKind(*bar, Kind) : E;
        };
        for (std::size_t i = 0; i < points_; ++i)
            inPeriod_[i] = Within(Points[i].Moment, from, to);
        // Each item writes only the run of its own offset, so the parts never share a cell and
        // need no lock.
        RunItemsInParts(offsets, Parts, [&](int j) {
            for (std::size_t i = 0; i < points_; ++i) {
                const double t = Points[i].Moment + (Lower + j) * p;
                Cell& c = cells_[static_cast<std::size_t>(j) * points_ + i];
                c.Within = Within(t, from, to);
                // Both bars are looked up for every offset, since the same offset is the sell side
                // of some pairs and the buy side of others.
                c.EndBar = Series.InvolvedBarOfMoment(rules_, true, t + slack, 0);
                c.BeginBar = Series.InvolvedBarOfMoment(rules_, false, t + slack, 0);
                c.EndPrice = priceAt(c.EndBar, rules_.TEndIndex);
                c.BeginPrice = priceAt(c.BeginBar, rules_.TBegIndex);
            }
        });
    }

    // What EvaluateTrades does to the points for the pair (Buy, Sell), Buy below Sell.
    void SetPoints(std::vector<TPointInfo>& Points, int Buy, int Sell) const
    {
        // These checks have to give the same Status and prices as EvaluateTrades, or the search
        // would rank pairs by figures that a later evaluation does not reproduce.
        const int count = series_.TimeSet.Count();
        const Cell* buys = &cells_[static_cast<std::size_t>(Buy - lower_) * points_];
        const Cell* sells = &cells_[static_cast<std::size_t>(Sell - lower_) * points_];
        for (std::size_t i = 0; i < points_; ++i) {
            TPointInfo& point = Points[i];
            const Cell& buy = buys[i];
            const Cell& sell = sells[i];
            if (!inPeriod_[i] || !buy.Within || !sell.Within) {
                // The prices of an earlier pair stay in the point, so Status must be read before
                // them.
                point.Status = 2;
                continue;
            }
            // The two limits differ: bar 1 is accepted as the sell bar but not as the buy bar.
            if (sell.EndBar > count || sell.EndBar < 1 || buy.BeginBar > count || buy.BeginBar <= 1) {
                SetPointPrices(point, false, E, E);
                continue;
            }
            // BarRangeOfBars, whose walk back ends at once when the begin bar's price differs
            // from the end bar's.
            if (buy.BeginPrice != sell.EndPrice && !IsEmptyValue(buy.BeginPrice)) {
                const bool found = buy.BeginBar != sell.EndBar && !IsEmptyValue(sell.EndPrice);
                SetPointPrices(point, found, buy.BeginPrice, sell.EndPrice);
                continue;
            }
            // Reached when the two prices are equal or the buy price is empty, so the walk back is
            // needed. It works on a copy of the bar number, because the table is shared by all
            // pairs.
            int beginBar = buy.BeginBar;
            double sellPrice = E, buyPrice = E;
            const bool found = series_.BarRangeOfBars(rules_, beginBar, sell.EndBar, -1, sellPrice, buyPrice);
            SetPointPrices(point, found, buyPrice, sellPrice);
        }
    }

private:
    struct Cell
    {
        // End values serve an offset used as the sell side, Begin values one used as the buy side.
        double EndPrice = E;
        double BeginPrice = E;
        int EndBar = 0;
        int BeginBar = 0;
        bool Within = false;
    };
    const TFindDynamic& series_;
    const InvolvedPriceRules rules_; // the trader options' price rules when the search started
    int lower_;
    std::size_t points_;
    std::vector<char> inPeriod_;
    std::vector<Cell> cells_;
};

} // namespace

// Changes its arguments: reversed offsets come back swapped in Input, and each point's Status is
// overwritten, along with its prices unless it falls outside the period.
TradeEvaluation EvaluateTrades(const TFindDynamic& Series, std::vector<TPointInfo>& Points,
                               TradeEvaluationInput& Input, double PreviousBuyAndHold)
{
    // 1.
    if (Input.SellOffset < Input.BuyOffset) std::swap(Input.BuyOffset, Input.SellOffset);
    const TTime_Set& prices = Series.TimeSet;
    const double p = prices.BarPeriod;
    const double slack = Slack(p);
    const double from = Input.PeriodFrom - slack, to = Input.PeriodTo + slack;
    // 2.
    for (TPointInfo& point : Points) {
        const double buyT = point.Moment + Input.BuyOffset * p;
        const double sellT = point.Moment + Input.SellOffset * p;
        // The event's own moment must lie in the period as well as both trade moments, so an event
        // just outside is left out even if its trade would fit.
        if (!Within(point.Moment, from, to) || !Within(buyT, from, to) || !Within(sellT, from, to)) {
            point.Status = 2;
            continue;
        }
        int beginBar = 0, endBar = 0;
        double sell = E, buy = E;
        const bool found = Series.BarRangeOfPeriod(Input.Rules, beginBar, endBar, -1, sell, buy,
                                                   sellT + slack, buyT + slack);
        SetPointPrices(point, found, buy, sell);
    }
    // 3.
    const bool isLong = Input.Direction == TradeDirection::Long;
    TradeEvaluation r = CountTrades(Points, isLong);
    // 8.
    r.BuyAndHold = PreviousBuyAndHold;
    // Holding from 200 to 250 gives 25 for a long direction and -25 for a short one. If either
    // price is missing or the first is 0, the previous figure passed in is kept.
    const double v1 = prices.ValueAtTime(3, 0, Input.HoldFrom), v2 = prices.ValueAtTime(3, 0, Input.HoldTo);
    if (v1 != 0 && !IsEmptyValue(v1) && !IsEmptyValue(v2))
        r.BuyAndHold = isLong ? (v2 - v1) / v1 * 100 : (v1 - v2) / v1 * 100;
    return r;
}

std::string LargestWinText(const TradeEvaluation& E)
{
    // Gives an empty text when there was no win. Otherwise the ratio becomes a percentage, so a
    // BestRatio of 1.05 shows as 5.00.
    if (!(E.LargestWin > 0)) return {};
    return TrimShort(FormatFloatText("%11.5f", E.LargestWin)) + "$(" +
           FormatFloatText("%6.2f", (E.BestRatio - 1) * 100) + "%)";
}

std::string LargestLossText(const TradeEvaluation& E)
{
    if (!(E.LargestLoss < 0)) return {};
    // Amount and percentage are shown without their sign: a WorstRatio of 0.9 appears as 10.00.
    return TrimShort(FormatFloatText("%11.5f", std::fabs(E.LargestLoss))) + "$(" +
           FormatFloatText("%6.2f", std::fabs((E.WorstRatio - 1) * 100)) + "%)";
}

std::vector<std::string> SummaryLines(const TradeEvaluation& E)
{
    const int t = E.Wins + E.Losses;
    // Also protects the divisions by t below.
    if (t == 0) return {};
    const double gain = (E.Equity - 1) * 100;
    const auto f = [](const char* Format, double V) { return FormatFloatText(Format, V); };
    std::vector<std::string> lines;
    // With an Equity of 1.08 from 3 wins and 1 loss, the profit is $80.00, the gain 8.00% and the
    // share per action 2.00%.
    lines.push_back("If you invest $1000 , your profit will be $" + f("%8.2f", (E.Equity - 1) * 1000) +
                    " or " + f("%5.2f", gain) + "% for " + std::to_string(t) + " action  " +
                    f("%5.2f", gain / t) + "%/action");
    // Weights the average gain per action by the share of wins and of losses. In the same example
    // these are 3 * 2 / 4 = 1.50 and 1 * -2 / 4 = -0.50.
    lines.push_back("Avg Win%X Avg Chg%=" + f("%5.2f", E.Wins * (gain / t) / t) +
                    "%    Avg Lose%X Avg Chg%=" + f("%5.2f", E.Losses * ((E.Equity - 1) * -100 / t) / t) +
                    "%");
    lines.push_back("Buy and Hold strategy=" + FormatFloatText("%6.2f", E.BuyAndHold) + "%");
    return lines;
}

OptimizeResult OptimizeOffsets(const TFindDynamic& Series, const std::vector<TPointInfo>& Points,
                               const TradeEvaluationInput& Input, int Lower, int Upper, OptimizeGoal Goal,
                               const std::function<bool()>& Break,
                               const std::function<void(int Done, int Rows)>& Progress, int Parts)
{
    OptimizeResult result;
    // One row per buy offset. Upper itself can only be a sell offset, so -2..2 has 4 rows holding
    // 4 + 3 + 2 + 1 = 10 pairs.
    const int rows = std::max(0, Upper - Lower);
    struct Tried
    {
        TSimpleStrategyInfo Record;
        double Score = 0;
    };
    // Every row has its own slot here and in done, so the parts do not write to the same element.
    std::vector<std::vector<Tried>> byRow(static_cast<std::size_t>(rows));
    std::vector<char> done(static_cast<std::size_t>(rows), 0);
    std::atomic<bool> broken{false};
    const TOffsetBars bars(Series, Points, Input, Lower, Upper, Parts);
    const bool isLong = Input.Direction == TradeDirection::Long;
    RunItemsInParts(
        rows, Parts,
        [&](int row) {
            // A break is noticed only as a row starts; a row under way is finished. The flag makes
            // the remaining rows stop without asking Break again.
            if (broken.load() || (Break && Break())) {
                broken.store(true);
                return;
            }
            const int b = Lower + row;
            std::vector<TPointInfo> points = Points; // this part's own buffers
            std::vector<Tried>& out = byRow[static_cast<std::size_t>(row)];
            for (int s = b + 1; s <= Upper; ++s) {
                bars.SetPoints(points, b, s);
                const TradeEvaluation e = CountTrades(points, isLong);
                Tried t;
                t.Record.BuyOffset = b;
                t.Record.SellOffset = s;
                t.Record.Wins = e.Wins;
                t.Record.Losses = e.Losses;
                t.Record.Balance = e.Wins - e.Losses;
                // Profit ranks pairs by compounded equity, any other goal by the number of wins,
                // with losses ignored.
                t.Score = Goal == OptimizeGoal::Profit ? e.Equity : e.Wins;
                out.push_back(std::move(t));
            }
            // Set last, so a row marked done holds all its pairs.
            done[static_cast<std::size_t>(row)] = 1;
        },
        [&](int finished) {
            if (Progress) Progress(finished, rows);
        });
    // The search order up to the first row a break left out.
    double best = -1e16;
    for (int row = 0; row < rows; ++row) {
        // Rows after the first gap are discarded even if they were finished, so the result is an
        // unbroken beginning of the search order.
        if (!done[static_cast<std::size_t>(row)]) {
            result.Broken = true;
            break;
        }
        for (Tried& t : byRow[static_cast<std::size_t>(row)]) {
            // The strict comparison lets the earliest pair win a tie: the lowest buy offset, then
            // the lowest sell offset.
            if (t.Score > best) {
                best = t.Score;
                result.BuyOffset = t.Record.BuyOffset;
                result.SellOffset = t.Record.SellOffset;
            }
            result.Strategies.push_back(std::make_unique<TSimpleStrategyInfo>(std::move(t.Record)));
        }
    }
    // Sorted by the size of the balance regardless of sign, so 1 win and 9 losses (-8) comes
    // before 6 wins and 1 loss (5). Ties keep the search order, and the best pair has already been
    // chosen.
    std::stable_sort(result.Strategies.begin(), result.Strategies.end(), [](const auto& a, const auto& b) {
        return std::fabs(a->Balance) > std::fabs(b->Balance);
    });
    return result;
}

std::vector<std::string> TransactionLines(const TFindDynamic& Series, const std::vector<TPointInfo>& Points,
                                          const TradeEvaluationInput& Input, const TradeEvaluation& E)
{
    const TTime_Set& prices = Series.TimeSet;
    const double p = prices.BarPeriod;
    const bool isLong = Input.Direction == TradeDirection::Long;
    // The market direction that wins for this trade and the one that loses. When losses outnumber
    // wins, the expectation below is turned to the losing word.
    const char* w = isLong ? "UP" : "DOWN";
    const char* l = isLong ? "DOWN" : "UP";
    auto dates = [&](const TPointInfo& point) {
        return prices.DateTimeText(0, false, point.Moment + Input.BuyOffset * p, false, false, 0) + "   " +
               prices.DateTimeText(0, false, point.Moment + Input.SellOffset * p, false, false, 0);
    };
    std::vector<std::string> lines;
    // Equal wins and losses point in no direction, so neither list is written and only the heading
    // remains.
    if (E.Wins != E.Losses)
        for (const TPointInfo& point : Points)
            if (point.Status == 2)
                lines.push_back(dates(point) + "  ->expecting " + (E.Losses < E.Wins ? w : l));
    lines.emplace_back("All transactions:");
    if (E.Wins != E.Losses)
        for (const TPointInfo& point : Points)
            lines.push_back(dates(point));
    return lines;
}

TradeLists BuildTradeLists(const TFindDynamic& Series, const std::vector<TPointInfo>& Points,
                           TradeDirection Direction, bool ByChange)
{
    TradeLists r;
    // With ByChange the list is kept in falling order by inserting before the first smaller
    // change: 0.03 goes between 0.05 and 0.02. Equal changes stay in the order of the points.
    auto add = [ByChange](std::vector<TInfoBreak>& list, TInfoBreak item) {
        if (!ByChange) {
            list.push_back(item);
            return;
        }
        auto at = std::find_if(list.begin(), list.end(),
                               [&](const TInfoBreak& b) { return b.Change < item.Change; });
        list.insert(at, item);
    };
    for (const TPointInfo& point : Points) {
        // The zero test protects the division in the next step; points without a priced trade are
        // skipped as well.
        if (point.BuyPrice == 0 || point.Status != 0) continue;
        const double rate = (point.SellPrice - point.BuyPrice) / point.BuyPrice;
        if (rate == 0) continue;
        // Sorted by how the price moved, not by who gained: 40 to 42 is an up break of 0.05 for a
        // short direction too.
        add(rate > 0 ? r.UpBreaks : r.DownBreaks, {point.Moment, std::fabs(rate)});
    }
    const TTime_Set& prices = Series.TimeSet;
    auto text = [&](const TInfoBreak& b, const char* word) {
        // The word is joined on after formatting, so its percent sign is plain text and not a
        // format slot.
        return FormatFloatText("%5.2f", b.Change * 100) + word +
               prices.DateTimeTextFull(0, false, false, true, false, b.Moment);
    };
    std::vector<std::string> up, down;
    for (const TInfoBreak& b : r.UpBreaks)
        up.push_back(text(b, "%up  "));
    for (const TInfoBreak& b : r.DownBreaks)
        down.push_back(text(b, "%down  "));
    // Only here does the direction matter: rises win for a long direction and falls for a short
    // one.
    r.Winning = Direction == TradeDirection::Long ? up : down;
    r.Losing = Direction == TradeDirection::Long ? down : up;
    return r;
}

} // namespace qv
