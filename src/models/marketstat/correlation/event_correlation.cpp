/*
 * Gathers the pairs of an event series and an indicator, measures their correlation and looks for
 * parts of the plane where they crowd or thin out. The ranges found from the pairs are widened a
 * little and cut into a square grid. A first walk over the pairs fills the cell and margin counts,
 * each cell is then held against the count its margins predict, and a second walk colours the
 * pairs by the sign of their cell. Both walks place a pair through CellOf, which therefore needs
 * the widened limits and Bins to be set first.
 */
#include "models/marketstat/correlation/event_correlation.hpp"

#include "core/lists/double_list.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "events/statistics/chi_square.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

constexpr double Empty = 1e10;

// Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double V)
{
    const double f = std::floor(V), d = V - f;
    if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0)) return static_cast<int>(f + 1);
    return static_cast<int>(f);
}

// With Lo 0, Hi 10 and 5 bins the value 7 gives 3.5 and so bin 3. A value equal to Hi gives G, one
// past the last bin, which CellOf refuses.
int BinOf(double V, double Lo, double Hi, int G)
{
    // A range without width puts every value in bin 0 instead of dividing by zero.
    if (!(Hi > Lo)) return 0;
    const double q = G * (V - Lo) / (Hi - Lo);
    return static_cast<int>(std::trunc(q));
}

} // namespace

bool EventCorrelation::CellOf(double X, double Y, int& I, int& K) const
{
    I = BinOf(X, XLo, XHi, Bins);
    K = BinOf(Y, YLo, YHi, Bins);
    return I >= 0 && I < Bins && K >= 0 && K < Bins;
}

std::string CorrelationTLine(int Pairs, double R)
{
    if (Pairs < 1000 || R >= Empty) return {};
    const double t = CorrelationTValue(Pairs, R);
    if (t >= Empty) return {};
    const double p = TValueConfidence(t);
    if (p >= Empty) return {};
    return "t=" + TrimShort(FloatToFixedText(6, 2, t)) + " prob=" + TrimShort(FloatToFixedText(7, 2, p)) +
           "%";
}

EventCorrelation CorrelateEventWithIndicator(const std::vector<double>& Event,
                                             const std::vector<double>& Indicator,
                                             const EventCorrelationSettings& Settings)
{
    EventCorrelation c;
    c.Bins = std::clamp(Settings.Bins, 1, CorrelationMaxBins);
    const std::size_t n = std::min(Event.size(), Indicator.size());
    for (std::size_t j = 1; j < n; ++j) {
        const double e = Event[j], a = Indicator[j];
        if (e >= Empty || a >= Empty) continue;
        c.Pairs.Add(e, a, 0);
        // Only the indicator values of bars with a nonzero event go here; they alone decide the
        // trimmed Y range below.
        if (e != 0) c.ActiveValues.push_back(a);
    }
    const int count = c.Pairs.Count();
    c.R = count > 0 ? c.Pairs.Correlation(0) : Empty;
    if (c.R < Empty) {
        c.CorrelationText = "Correlation=" + TrimShort(FloatToFixedText(5, 2, 100 * c.R)) + "%";
        c.TText = CorrelationTLine(count, c.R);
    }
    // The share of inside points further down divides by count, so an empty set of pairs leaves
    // here with the default ranges and cells.
    if (count == 0) return c;

    c.Pairs.MinMax(c.MinX, c.MaxX, c.MinY, c.MaxY);
    c.ExcludeEnabled = !Settings.DetrendedZigzag;
    if (c.ExcludeEnabled) {
        TOrvuDoubleList active;
        for (double v : c.ActiveValues)
            active.Add(v);
        const int p = std::clamp(Settings.ExcludePercent, 0, 100);
        // The share is taken of all pairs, not of the active ones: 3 per cent of 1050 pairs is
        // 31.5 and gives 32, while 1150 pairs give 34.5 and so 34.
        const int removed = RoundHalfEven(static_cast<double>(count) * p / 100.0);
        // Only Y is replaced; X keeps its full range, and without active values so does Y.
        if (active.Count() > 0)
            active.MinMaxTrimmed(static_cast<std::uint8_t>(100 - p), removed, c.MinY, c.MaxY);
    }
    int inside = 0;
    for (int i = 0; i < count; ++i) {
        const TDoubleAndDouble& q = c.Pairs.GetItem(i);
        inside += q.X >= c.MinX && q.X <= c.MaxX && q.Y >= c.MinY && q.Y <= c.MaxY;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%5.1f", 100.0 * inside / count);
    c.InsideText = TrimShort(text) + "%";

    // The margin of 1e-11 of the span keeps the largest value just below the upper limit, so that
    // it falls in the last bin and not in bin G. A flat range gets no margin and relies on BinOf's
    // bin 0.
    const double wx = std::fabs(c.MaxX - c.MinX) * 1e-11, wy = std::fabs(c.MaxY - c.MinY) * 1e-11;
    c.XLo = c.MinX - wx;
    c.XHi = c.MaxX + wx;
    c.YLo = c.MinY - wy;
    c.YHi = c.MaxY + wy;
    const int g = c.Bins;
    std::int64_t total = 0;
    std::vector<std::int32_t> xCount(static_cast<std::size_t>(g)), yCount(static_cast<std::size_t>(g));
    for (int i = 0; i < count; ++i) {
        const TDoubleAndDouble& q = c.Pairs.GetItem(i);
        int bi = 0, bk = 0;
        // A pair off the grid enters neither the total nor the margins, so the expected counts
        // below refer to the pairs on the grid alone.
        if (!c.CellOf(q.X, q.Y, bi, bk)) continue;
        ++total;
        ++xCount[static_cast<std::size_t>(bi)];
        ++yCount[static_cast<std::size_t>(bk)];
        ++c.Cells[static_cast<std::size_t>(bi)][static_cast<std::size_t>(bk)].JointCount;
    }
    for (int i = 0; i < g; ++i)
        for (int k = 0; k < g; ++k) {
            TCorrCell& cell = c.Cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
            cell.XCount = xCount[static_cast<std::size_t>(i)];
            cell.YCount = yCount[static_cast<std::size_t>(k)];
            cell.XLow = c.XLo + (c.XHi - c.XLo) * i / g;
            cell.XHigh = c.XLo + (c.XHi - c.XLo) * (i + 1) / g;
            cell.YLow = c.YLo + (c.YHi - c.YLo) * k / g;
            cell.YHigh = c.YLo + (c.YHi - c.YLo) * (k + 1) / g;
            // The product in 64 bits: large histories never wrap.
            const double e =
                total > 0 ? static_cast<double>(static_cast<std::int64_t>(cell.XCount) * cell.YCount) / total
                          : 0;
            const double chi = ChiSquareTerm(cell.JointCount, e);
            // With 200 pairs in its column, 100 in its row and 1000 in total a cell expects 20
            // pairs. The sign of Chi then tells more (plus) from fewer (minus) than expected. A
            // cell failing either test keeps Chi 0, so a thinly filled cell is not marked however
            // many pairs were expected there.
            if (std::fabs(chi) > Settings.Critical && cell.JointCount > Settings.MinSample) {
                cell.Chi = cell.JointCount > e ? std::fabs(chi) : -std::fabs(chi);
                c.ChiMin = std::min(c.ChiMin, cell.Chi);
                c.ChiMax = std::max(c.ChiMax, cell.Chi);
            }
        }
    // A separate walk, because a colour depends on the finished Chi of the cell; pairs off the
    // grid or in unmarked cells stay grey.
    for (int i = 0; i < count; ++i) {
        TDoubleAndDouble& q = c.Pairs.GetItem(i);
        q.Tag = CorrelationGrey;
        int bi = 0, bk = 0;
        if (!c.CellOf(q.X, q.Y, bi, bk)) continue;
        const double chi = c.Cells[static_cast<std::size_t>(bi)][static_cast<std::size_t>(bk)].Chi;
        if (chi > 0) q.Tag = CorrelationRed;
        if (chi < 0) q.Tag = CorrelationBlue;
    }
    return c;
}

} // namespace qv
