/*
 * Measures how well similar-period forecasts would have done on past bars and keeps the results as
 * a report. The run draws random bars, lets the model search and forecast from each one for each
 * pairing of order and committee size, and passes the scores of each forecast length to a sink by
 * list index. The report files such scores into one flat array of cells, from which the
 * statistics, the display grid and the binary file are derived. Setup must fix the three lists
 * before scores arrive, and the statistics must be recomputed or decoded before a grid can be
 * filled.
 */
#include "models/similarity/periods/similarity_backtest.hpp"

#include "core/base/empty_value.hpp"
#include "core/binary/little_endian.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/random/random.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

namespace qv {

namespace {

// Splits the text into whole numbers and silently drops a word that does not parse completely or
// overflows long long. For example "+5, 7x;-3" yields 5 and -3.
std::vector<long long> Words(std::string_view Text)
{
    std::vector<long long> out;
    std::size_t i = 0;
    const auto separator = [](char c) { return c == ' ' || c == ',' || c == ';' || c == '\t'; };
    while (i < Text.size()) {
        while (i < Text.size() && separator(Text[i]))
            ++i;
        std::size_t j = i;
        while (j < Text.size() && !separator(Text[j]))
            ++j;
        if (j > i) {
            std::string_view w = Text.substr(i, j - i);
            // std::from_chars accepts a minus sign but no plus sign, so a leading plus is removed
            // first.
            if (!w.empty() && w.front() == '+') w.remove_prefix(1);
            long long v = 0;
            const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
            // Comparing end with the word's end is what rejects trailing characters; from_chars
            // alone would report success for "7x" with the value 7.
            if (ec == std::errc() && end == w.data() + w.size() && !w.empty()) out.push_back(v);
        }
        i = j;
    }
    return out;
}

// An index outside the line reads as the empty value, so the scorers treat it like an entry that
// was not drawn and need no range checks of their own.
double LineAt(const TOrvuSingleList& Line, int Index)
{
    return Index >= 0 && Index < Line.Count() ? Line.GetItem(Index) : EmptyValue;
}

// Rb/Db (or Rc/Dc) of one line; true when the pairs were complete.
bool ScoreLine(const TTime_Set& History, const TOrvuSingleList& Line, int B, int F, double& R, double& D)
{
    // Each pair holds the bar's close as X and the line's value as Y. Bars count from 1, hence the
    // lower clamp.
    TOrvuDoubleAndDoubleList pairs;
    for (int k = std::max(1, B); k <= std::min(B + F, History.Count()); ++k) {
        const double v = LineAt(Line, k);
        if (!IsEmptyValue(v)) pairs.Add(History.Bar(k)->Close(), v, 0);
    }
    // The line must have a value on B and on each of the F bars after it. With F = 20 that is 21
    // pairs; one gap, or a range cut off by either end of the history, leaves both scores as the
    // caller set them.
    if (pairs.Count() != F + 1) return false;
    // R needs at least 6 pairs, so a forecast of 4 bars can receive D but keeps R as it was.
    if (pairs.Count() > 5) R = pairs.Correlation(0);
    const double d = pairs.FitMeasure(10);
    const double first = pairs.GetItem(0).Y, last = pairs.GetItem(pairs.Count() - 1).Y;
    // The fit measure is weighted by the size of the line's own move in percent: a line going from
    // 50 to 51 moves 2 percent, so D is twice d. The test for a zero first value prevents a
    // division by zero.
    if (!IsEmptyValue(d) && first != 0) D = d * std::fabs(100 * (last - first) / first);
    return true;
}

// Tells whether the line's move over the N bars up to B had the same direction as the price's move
// after B. A line rising from 10 to 12 before a price move of -3 gives the product -6 and the
// score -1. If either move is zero the score stays empty, so it counts for neither side.
double NaiveScore(const TOrvuSingleList& Line, int B, int N, double Move)
{
    const double now = LineAt(Line, B), before = LineAt(Line, B - N);
    if (IsEmptyValue(now) || IsEmptyValue(before)) return EmptyValue;
    const double s = (now - before) * Move;
    return s > 0 ? 1 : s < 0 ? -1 : EmptyValue;
}

// Removes the padding that snprintf's field width puts in front. An all-blank text becomes empty,
// because find_first_not_of then returns npos and erase takes everything.
std::string Trimmed(const char* Text)
{
    std::string s = Text;
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

} // namespace

// Keeps the order and any duplicates of the input. The value -1 is skipped, as are numbers that do
// not fit an int, so the cast cannot change a value.
std::vector<int> ParseBTList(std::string_view Text)
{
    std::vector<int> out;
    for (long long v : Words(Text))
        if (v != -1 && v >= INT32_MIN && v <= INT32_MAX) out.push_back(static_cast<int>(v));
    return out;
}

// Numbers outside 0 to 255 are ignored. If none remains, classes 0 to 200 are all accepted, so "3,
// 300" selects class 3 alone while "300" selects the whole default range. Classes 201 to 255 take
// part only when they are named.
std::bitset<256> ParseBTClasses(std::string_view Text)
{
    std::bitset<256> set;
    bool any = false;
    for (long long v : Words(Text))
        if (v >= 0 && v <= 255) {
            set.set(static_cast<std::size_t>(v));
            any = true;
        }
    if (!any)
        for (int c = 0; c <= 200; ++c)
            set.set(static_cast<std::size_t>(c));
    return set;
}

// The number of bars to keep free at the end of the history: one more than the longest forecast,
// and at least 10. Forecasts of 5 and 20 give 21; an empty list gives 10.
int BTForecastMargin(const std::vector<int>& Forecasts)
{
    int m = 10;
    for (int f : Forecasts)
        m = std::max(m, f + 1);
    return m;
}

int LBCFromFraction(double P, int SharePercent, int BarCount, int Margin)
{
    // SharePercent picks the late end of the scale. A share of 30 confines the position to 70 to
    // 100, and P = 0.5 lands on 70 + 15 = 85.
    const double position = (100.0 - SharePercent) + SharePercent * P;
    return ValueToPixel(1, BarCount - Margin - 1, 0, 100, position);
}

// Starts with each score empty, so whatever cannot be computed is later skipped by the statistics
// instead of counting as zero.
TBTScores EvaluateForecast(const TTime_Set& History, const TSimilarityModel& Model, int B, int F, int N)
{
    TBTScores s;
    for (auto& criterion : s)
        criterion.fill(EmptyValue);
    ScoreLine(History, Model.BestLine, B, F, s[BTCorrelation][BTBestLine], s[BTCloseDirection][BTBestLine]);
    const bool complete = ScoreLine(History, Model.CommitteeLine, B, F, s[BTCorrelation][BTCommitteeLine],
                                    s[BTCloseDirection][BTCommitteeLine]);
    // Only the committee line's completeness decides whether the naive scores are made, for both
    // lines. The range checks ensure that B - N, B and B + F are bars of the history before they
    // are read.
    if (complete && B - N >= 1 && B + F <= History.Count() && B >= 1) {
        // The price's move over the forecast's F bars.
        const double move = History.Bar(B + F)->Close() - History.Bar(B)->Close();
        s[BTNaive][BTBestLine] = NaiveScore(Model.BestLine, B, N, move);
        s[BTNaive][BTCommitteeLine] = NaiveScore(Model.CommitteeLine, B, N, move);
    }
    return s;
}

TSimilarityBTOutcome RunSimilarityBackTest(const TTime_Set& History, TSimilarityModel& Model,
                                           const TSimilaritySettings& Base, const TSimilarityBTSettings& Test,
                                           TSimilarityBTSink& Sink)
{
    TSimilarityBTOutcome out;
    // Fills BarClasses, which the loop below reads for each drawn bar, so it has to come before
    // the first draw.
    Model.ApplyClassFilter(History, Base.Filter);
    if (Model.BestLine.Count() != History.BarTimes.Count()) Model.ResetLines(History.BarTimes.Count());
    const int bars = History.Count();
    const int margin = BTForecastMargin(Test.Forecasts);
    // A given seed makes the draws repeatable. The model's thinning draws from the same generator,
    // so an extra draw anywhere in the run would change the bars chosen after it.
    if (Test.Seed)
        SetRandSeed(*Test.Seed);
    else
        Randomize();
    TSimilaritySettings settings = Base;
    settings.CommitteeView = false; // each forecast builds its own committee
    // The best line is drawn once per search, as far as the longest forecast reaches.
    int longest = 0;
    for (int f : Test.Forecasts)
        longest = std::max(longest, f);
    // One search serves all forecast lengths: the best line must reach the longest one, while the
    // committee is rebuilt for each length below.
    settings.Horizon = longest;
    const int from = LBCFromFraction(0, Test.SharePercent, bars, margin);
    const int to = LBCFromFraction(1, Test.SharePercent, bars, margin);
    out.Total = to - from - 1;
    // Holds each bar drawn so far, including those the class filter then rejects, so no bar is
    // tested twice.
    std::set<int> drawn;
    for (;;) {
        int b = -1;
        // A thousand repeats in a row count as exhaustion and end the run, which keeps the loop
        // finite when few candidate bars exist.
        for (int draw = 0; draw < 1000; ++draw) {
            const int candidate = LBCFromFraction(Random(), Test.SharePercent, bars, margin);
            if (drawn.insert(candidate).second) {
                b = candidate;
                break;
            }
        }
        if (b < 0) break;
        out.Drawn = static_cast<int>(drawn.size());
        const int cls = b >= 0 && b < static_cast<int>(Model.BarClasses.size())
                            ? Model.BarClasses[static_cast<std::size_t>(b)]
                            : 1;
        // The range of cls is checked before the lookup because bitset::test throws for a position
        // past its size. A bar whose class is not selected stays drawn but is not counted as
        // tested.
        if (b >= 1 && b <= bars && cls >= 0 && cls <= 255 &&
            Test.Classes.test(static_cast<std::size_t>(cls))) {
            const double time = History.Bar(b)->Time;
            Sink.LBCListed(History.DateTimeTextFull(0, false, false, false, false, time));
            for (std::size_t c = 0; c < Test.Committees.size(); ++c)
                for (std::size_t o = 0; o < Test.Orders.size(); ++o) {
                    settings.Order = Test.Orders[o];
                    settings.Committee = Test.Committees[c];
                    Sink.Pending();
                    // A refused search leaves the previous matches and lines in the model, so
                    // going on would score an earlier setting's forecast. Nothing is added for
                    // this pair of order and committee size.
                    if (!Model.SearchSimilarPeriods(History, settings, cls, b, Test.LeftShiftDays) ||
                        Model.Matches.Count() == 0) {
                        Sink.Pending();
                        continue;
                    }
                    for (std::size_t f = 0; f < Test.Forecasts.size(); ++f) {
                        // Works on a copy so that the shorter horizon does not reach the next
                        // search, which still needs the longest one.
                        TSimilaritySettings committee = settings;
                        committee.Horizon = Test.Forecasts[f];
                        Model.BuildCommittee(History, committee, b);
                        const TBTScores scores =
                            EvaluateForecast(History, Model, b, Test.Forecasts[f], settings.Order);
                        for (int criterion = 0; criterion < 3; ++criterion)
                            for (int line = 0; line < 2; ++line)
                                Sink.ScoreAdded(criterion, line, static_cast<int>(c), static_cast<int>(o),
                                                static_cast<int>(f), scores[criterion][line], Model.SynergyR,
                                                Model.SynergyCD, Model.MembersUsed);
                    }
                }
            Sink.Pending();
            Sink.Pending();
            ++out.Tested;
            // Interim statistics are asked for after 10 tested bars and then at each multiple of
            // 50.
            if (out.Tested % 50 == 0 || out.Tested == 10) Sink.RecomputePoint();
            Sink.BarTested(out.Tested, out.Total, time);
        }
        // Asked after each drawn bar, whether tested or not. A break leaves the loop between bars,
        // so the scores of a bar are never left half delivered, and the final recompute still
        // runs.
        if (Sink.BreakRequested()) {
            out.Broken = true;
            break;
        }
        if (out.Drawn == out.Total - 2) break;
    }
    Sink.RecomputePoint();
    return out;
}

// --- the report ------------------------------------------------------------------------------------

void TSimilarityBTReport::Setup(const std::vector<int>& Committees, const std::vector<int>& OrderList,
                                const std::vector<int>& ForecastList)
{
    CommitteeSizes.Clear();
    Orders.Clear();
    Forecasts.Clear();
    for (int v : Committees)
        CommitteeSizes.Add(v);
    for (int v : OrderList)
        Orders.Add(v);
    for (int v : ForecastList)
        Forecasts.Add(v);
    // The lists must be filled before this, since CellCount multiplies their lengths. Earlier
    // scores are discarded because their cell positions belong to the old lists.
    ResultLists.assign(static_cast<std::size_t>(CellCount()), {});
    Statistics.assign(static_cast<std::size_t>(CellCount()), {});
    LBCTimes.Clear();
    HasStatistics = false;
}

int TSimilarityBTReport::CellCount() const
{
    // Six stands for three criteria times two lines. One empty list makes the count zero.
    return 6 * CommitteeSizes.Count() * Orders.Count() * Forecasts.Count();
}

// The forecast varies fastest and the criterion slowest. With 2 committee sizes, 3 orders and 4
// forecasts, the indexes 1, 0, 1, 2, 3 give ((2 * 2 + 1) * 3 + 2) * 4 + 3 = 71. The file stores
// its cells in this order, so changing the formula would misplace the data of saved reports.
int TSimilarityBTReport::CellIndex(int Criterion, int Line, int Committee, int Order, int Forecast) const
{
    return (((Criterion * 2 + Line) * CommitteeSizes.Count() + Committee) * Orders.Count() + Order) *
               Forecasts.Count() +
           Forecast;
}

void TSimilarityBTReport::ScoreAdded(int Criterion, int Line, int Committee, int Order, int Forecast,
                                     double Score, double SynergyR, double SynergyCD, std::uint16_t Members)
{
    const int cell = CellIndex(Criterion, Line, Committee, Order, Forecast);
    // Guards the array only. Each index must also lie within its own list, since a too large one
    // can still form the number of a different cell.
    if (cell < 0 || cell >= static_cast<int>(ResultLists.size())) return;
    ResultLists[static_cast<std::size_t>(cell)].Add(static_cast<float>(Score), static_cast<float>(SynergyR),
                                                    static_cast<float>(SynergyCD),
                                                    static_cast<std::int16_t>(Members));
}

// A limit of 0 is switched off, and a value equal to its limit passes. The score limits use the
// absolute value: with MinR at 0.5 a score of -0.7 passes and 0.4 does not. The naive criterion
// has no score limit.
bool TSimilarityBTReport::PassesFilters(const TBTFilters& Filters, int Criterion, double Score,
                                        double SynergyR, double SynergyCD)
{
    if (Filters.SynergyR != 0 && Filters.SynergyR > SynergyR) return false;
    if (Filters.SynergyCD != 0 && Filters.SynergyCD > SynergyCD) return false;
    if (Criterion == BTCorrelation && Filters.MinR != 0 && Filters.MinR > std::fabs(Score)) return false;
    if (Criterion == BTCloseDirection && Filters.MinCD != 0 && Filters.MinCD > std::fabs(Score)) return false;
    return true;
}

// Works from the stored raw scores, so changed filters need only another call here and no new test
// run.
void TSimilarityBTReport::RecomputeStatistics(const TBTFilters& Filters,
                                              const std::function<void(int Done, int Of)>& Step)
{
    const int nC = CommitteeSizes.Count(), nO = Orders.Count(), nF = Forecasts.Count();
    Statistics.resize(static_cast<std::size_t>(CellCount()));
    int done = 0;
    for (int criterion = 0; criterion < 3; ++criterion)
        for (int line = 0; line < 2; ++line)
            for (int c = 0; c < nC; ++c)
                for (int o = 0; o < nO; ++o)
                    for (int f = 0; f < nF; ++f) {
                        const std::size_t cell =
                            static_cast<std::size_t>(CellIndex(criterion, line, c, o, f));
                        TBTCellStatistics& st = Statistics[cell];
                        double sum = 0;
                        int n = 0;
                        st.PositiveCount = st.NegativeCount = 0;
                        const TOrvuTripleSingleList& items = ResultLists[cell];
                        for (int i = 0; i < items.Count(); ++i) {
                            const TTripleSingle& item = items.GetItem(i);
                            if (IsEmptyValue(item.A)) continue;
                            if (!PassesFilters(Filters, criterion, item.A, item.B, item.C)) continue;
                            // The smallest member count applies to the committee line alone;
                            // best-line scores ignore it.
                            if (line == BTCommitteeLine && item.Tag < Filters.MinLines) continue;
                            // A score of zero enters the mean but neither count: 2, -1 and 0 give
                            // a mean of 0.33 with one positive and one negative.
                            sum += item.A;
                            ++n;
                            if (item.A > 0) ++st.PositiveCount;
                            if (item.A < 0) ++st.NegativeCount;
                        }
                        st.MeanValue = n > 0 ? sum / n : EmptyValue;
                        if (Step) Step(++done, CellCount());
                    }
    HasStatistics = true;
}

TBTGrid TSimilarityBTReport::RefreshReport(const TBTGridChoice& Choice) const
{
    TBTGrid g;
    // Without statistics the grid has no cells at all, whereas a committee index out of range
    // still returns the headings.
    if (!HasStatistics) return g;
    const int nO = Orders.Count(), nF = Forecasts.Count();
    g.Columns = nO + 1;
    g.Rows = nF + 1;
    g.Cells.assign(static_cast<std::size_t>(g.Columns * g.Rows), {});
    for (int o = 0; o < nO; ++o)
        g.At(o + 1, 0).Text = "Order=" + std::to_string(Orders.GetItem(o));
    for (int f = 0; f < nF; ++f)
        g.At(0, f + 1).Text = "Forecast=" + std::to_string(Forecasts.GetItem(f));
    if (Choice.Committee < 0 || Choice.Committee >= CommitteeSizes.Count()) return g;
    // Mean values are shown only for the correlation criterion; the other two are always shown as
    // the share of positive scores.
    const bool percent = Choice.PercentView || Choice.Criterion != BTCorrelation;
    const auto stat = [&](int o, int f) -> const TBTCellStatistics& {
        return Statistics[static_cast<std::size_t>(
            CellIndex(Choice.Criterion, Choice.Line, Choice.Committee, o, f))];
    };
    const auto blanked = [&](int o, int f) {
        return Choice.OrderOverHorizon && Forecasts.GetItem(f) > Orders.GetItem(o);
    };
    // The marks compare a cell with the whole grid, so the limits are gathered in a first pass. It
    // must leave out the same cells that the second pass blanks, or hidden cells would shift the
    // limits.
    TOrvuDoubleList values;
    for (int o = 0; o < nO; ++o)
        for (int f = 0; f < nF; ++f) {
            if (blanked(o, f)) continue;
            const TBTCellStatistics& st = stat(o, f);
            if (!percent && !IsEmptyValue(st.MeanValue)) values.Add(st.MeanValue);
            const int n = st.PositiveCount + st.NegativeCount;
            if (percent && n != 0) values.Add(100.0 * st.PositiveCount / n);
        }
    double lo = 0, hi = 0, mn = 0, mx = 0;
    // With no values the limits stay 0, which has no effect because each cell is then blank.
    if (values.Count() > 0) {
        values.MinMaxTrimmed(80, values.Count(), lo, hi);
        values.MinMax(mn, mx);
    }
    char number[64];
    for (int o = 0; o < nO; ++o)
        for (int f = 0; f < nF; ++f) {
            TBTGridCell& cell = g.At(o + 1, f + 1);
            const TBTCellStatistics& st = stat(o, f);
            const std::string counts =
                " (+" + std::to_string(st.PositiveCount) + "/-" + std::to_string(st.NegativeCount) + ")";
            const int n = st.PositiveCount + st.NegativeCount;
            // The test for n also protects the division for the percentage below.
            if (blanked(o, f) || (percent && n == 0) || (!percent && IsEmptyValue(st.MeanValue))) {
                cell.Text = "***";
                cell.Blank = true;
                continue;
            }
            if (!percent) {
                const double v = st.MeanValue;
                // The largest value is tested first, so it gets 3 even if it also exceeds hi. The
                // sign of the mark follows the sign of the value, so a grid of negative means has
                // no positive mark.
                if (v > 0) cell.Mark = v == mx ? 3 : v > hi ? 2 : 1;
                if (v < 0) cell.Mark = v == mn ? -3 : v < lo ? -2 : -1;
                std::snprintf(number, sizeof number, "%5.4f", v);
                cell.Text = (Trimmed(number) + counts).substr(0, 50);
            } else {
                // Three positive and one negative score give 75, shown as "75.00% (+3/-1)". This
                // must stay the same expression as in the first pass, since the marks compare p
                // with mx and mn for exact equality.
                const double p = 100.0 * st.PositiveCount / n;
                // An even share (50) is neither good nor bad.
                if (p > 50) cell.Mark = p == mx ? 3 : p > hi ? 2 : 1;
                if (p < 50) cell.Mark = p == mn ? -3 : p <= lo ? -2 : -1;
                std::snprintf(number, sizeof number, "%5.2f", p);
                cell.Text = (Trimmed(number) + "%" + counts).substr(0, 50);
            }
        }
    return g;
}

// --- the file --------------------------------------------------------------------------------------

std::string TSimilarityBTReport::Encode() const
{
    // Layout, in little-endian order: three list lengths, the list values, 24 bytes of statistics
    // per cell, then per cell an item count with 14 bytes per item, and last the LBC times after
    // their count. Decode reads the same sequence, so the two must change together.
    std::string out;
    const auto put64 = [&](std::int64_t v) {
        std::uint8_t b[8];
        PutUInt64LE(static_cast<std::uint64_t>(v), b);
        out.append(reinterpret_cast<const char*>(b), 8);
    };
    const auto putDouble = [&](double v) {
        std::uint8_t b[8];
        PutDoubleLE(v, b);
        out.append(reinterpret_cast<const char*>(b), 8);
    };
    const auto put32 = [&](std::int32_t v) {
        std::uint8_t b[4];
        PutInt32LE(v, b);
        out.append(reinterpret_cast<const char*>(b), 4);
    };
    put64(CommitteeSizes.Count());
    put64(Orders.Count());
    put64(Forecasts.Count());
    for (const TOrvuIntegerList* list : {&CommitteeSizes, &Orders, &Forecasts})
        for (int i = 0; i < list->Count(); ++i)
            put64(list->GetItem(i));
    for (int cell = 0; cell < CellCount(); ++cell) {
        // A cell without an entry is written with default statistics, and below with no items, so
        // the number of cells in the file always agrees with the list lengths.
        const TBTCellStatistics st = cell < static_cast<int>(Statistics.size())
                                         ? Statistics[static_cast<std::size_t>(cell)]
                                         : TBTCellStatistics{};
        putDouble(st.MeanValue);
        putDouble(st.Reserved);
        put32(st.PositiveCount);
        put32(st.NegativeCount);
    }
    for (int cell = 0; cell < CellCount(); ++cell) {
        static const TOrvuTripleSingleList none;
        const TOrvuTripleSingleList& items =
            cell < static_cast<int>(ResultLists.size()) ? ResultLists[static_cast<std::size_t>(cell)] : none;
        put64(items.Count());
        for (int i = 0; i < items.Count(); ++i) {
            const TTripleSingle& item = items.GetItem(i);
            std::uint8_t b[14];
            PutSingleLE(static_cast<float>(item.A), b);
            PutSingleLE(static_cast<float>(item.B), b + 4);
            PutSingleLE(static_cast<float>(item.C), b + 8);
            // The tag goes through an unsigned type so that a negative one splits into its two
            // bytes unchanged; 300 is written as 44 and then 1.
            b[12] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(item.Tag) & 0xFF);
            b[13] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(item.Tag) >> 8);
            out.append(reinterpret_cast<const char*>(b), 14);
        }
    }
    put64(LBCTimes.Count());
    for (int i = 0; i < LBCTimes.Count(); ++i)
        putDouble(LBCTimes.GetItem(i));
    return out;
}

// Reads into local variables and touches the report only once the whole input has been accepted,
// so a failed call leaves the present report intact and sets just Error.
bool TSimilarityBTReport::Decode(std::string_view Data, const std::string& Name, std::string& Error)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(Data.data());
    const std::size_t size = Data.size();
    std::size_t at = 0;
    const auto fail = [&] {
        Error = Name + " is not a similarity back-testing report.";
        return false;
    };
    const auto get64 = [&](std::int64_t& v) {
        // Since at never passes size, the unsigned subtraction cannot wrap around.
        if (size - at < 8) return false;
        v = static_cast<std::int64_t>(GetUInt64LE(bytes + at));
        at += 8;
        return true;
    };
    std::int64_t n[3];
    for (std::int64_t& v : n)
        if (!get64(v) || v < 0 || v > static_cast<std::int64_t>(size / 8)) return fail();
    // Every list value, every cell's statistics and item count, and the LBC count must fit; the
    // product of the three list lengths is held to the file first, so it cannot overflow.
    const auto room = static_cast<std::int64_t>(size - at);
    std::int64_t cells = 6;
    for (const std::int64_t v : n) {
        // Each cell needs at least 32 bytes: 24 of statistics and 8 for its item count. With 3200
        // bytes left at most 100 cells fit, so lengths 2, 3 and 4 go from 6 to 12 to 36 and fail
        // at the last step, as 36 exceeds 100 / 4.
        if (v != 0 && cells > room / 32 / v) return fail();
        cells *= v;
    }
    if ((n[0] + n[1] + n[2]) * 8 + cells * 32 + 8 > room) return fail();
    std::vector<int> lists[3];
    for (int l = 0; l < 3; ++l)
        for (std::int64_t i = 0; i < n[l]; ++i) {
            std::int64_t v = 0;
            if (!get64(v) || v < INT32_MIN || v > INT32_MAX) return fail();
            lists[l].push_back(static_cast<int>(v));
        }
    std::vector<TBTCellStatistics> statistics(static_cast<std::size_t>(cells));
    for (TBTCellStatistics& st : statistics) {
        // No bounds check is needed here, because the size test above already reserved these bytes
        // for all cells.
        st.MeanValue = GetDoubleLE(bytes + at);
        st.Reserved = GetDoubleLE(bytes + at + 8);
        st.PositiveCount = GetInt32LE(bytes + at + 16);
        st.NegativeCount = GetInt32LE(bytes + at + 20);
        at += 24;
    }
    std::vector<TOrvuTripleSingleList> results(static_cast<std::size_t>(cells));
    for (TOrvuTripleSingleList& items : results) {
        std::int64_t count = 0;
        // Bounding the count by the bytes left keeps the item reads inside the data and stops a
        // huge count before anything is added.
        if (!get64(count) || count < 0 || count > static_cast<std::int64_t>((size - at) / 14)) return fail();
        for (std::int64_t i = 0; i < count; ++i) {
            const std::uint8_t* p = bytes + at;
            items.Add(GetSingleLE(p), GetSingleLE(p + 4), GetSingleLE(p + 8),
                      static_cast<std::int16_t>(GetUInt16LE(p + 12)));
            at += 14;
        }
    }
    std::int64_t lbc = 0;
    // The times must fill the rest of the data exactly, so surplus bytes at the end are rejected
    // as well.
    if (!get64(lbc) || lbc < 0 || lbc != static_cast<std::int64_t>((size - at) / 8) || (size - at) % 8 != 0)
        return fail();
    TOrvuDoubleList times;
    for (std::int64_t i = 0; i < lbc; ++i) {
        times.Add(GetDoubleLE(bytes + at));
        at += 8;
    }
    // Setup clears results, statistics and times, so it has to run before the decoded ones are
    // moved in.
    Setup(lists[0], lists[1], lists[2]);
    Statistics = std::move(statistics);
    ResultLists = std::move(results);
    LBCTimes = std::move(times);
    // The loaded statistics can be shown at once. They reflect the filters in force when they were
    // computed; the file does not store those filters.
    HasStatistics = true;
    return true;
}

} // namespace qv
