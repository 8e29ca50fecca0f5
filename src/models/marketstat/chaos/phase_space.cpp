/*
 * Pairs two lagged series bar by bar into points and colours each by where the close goes next: on
 * the next bar, or out of a percentage channel around the current close. CalcPhaseSpace prepares
 * the channel search and the chain of marks before its loop, then stores points whose tag carries
 * the direction, and finally their extent. ZoneInfo and DistributionByX work from those stored
 * points, counting up and down tags inside a rectangle or per slice of x, so they need a finished
 * CalcPhaseSpace result.
 */
#include "models/marketstat/chaos/phase_space.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/lists/double_list.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

// The furthest an exit is searched for, in bars after the start.
constexpr int kChannelReach = 10000;

double ValueAt(const TTempArray& A, int I)
{
    // An index outside the series reads as empty, so the bar after the last close gives no
    // direction.
    return I >= 0 && I < static_cast<int>(A.Values.size()) ? A[I] : EmptyValue;
}

std::string Compact(double V)
{
    return FloatToCompactText(false, V);
}

std::string Percent(double V, int Decimals)
{
    return TrimShort(FloatToFixedText(5, static_cast<std::uint8_t>(Decimals), V));
}

} // namespace

ChannelExits::ChannelExits(const TTempArray& Closes, int BarCount)
    : count_(std::max(0, std::min(BarCount, static_cast<int>(Closes.Values.size()) - 1)))
{
    // Gaps are held as NaN because every ordered comparison with NaN is false: a missing close can
    // then never count as an exit.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    close_.assign(static_cast<std::size_t>(count_) + 1, nan);
    for (int i = 1; i <= count_; ++i)
        if (!IsEmptyValue(Closes[i])) close_[static_cast<std::size_t>(i)] = Closes[i];
    // Block b covers bars b * kBlock up to (b + 1) * kBlock - 1; the extra one takes the
    // incomplete tail.
    const std::size_t blocks = static_cast<std::size_t>(count_) / kBlock + 1;
    // The infinities make a block of nothing but gaps look as if it lies inside every band, so
    // Exit can pass over it.
    blockMax_.assign(blocks, -std::numeric_limits<double>::infinity());
    blockMin_.assign(blocks, std::numeric_limits<double>::infinity());
    for (int i = 1; i <= count_; ++i) {
        const double c = close_[static_cast<std::size_t>(i)];
        if (std::isnan(c)) continue;
        const std::size_t b = static_cast<std::size_t>(i) / kBlock;
        blockMax_[b] = std::max(blockMax_[b], c);
        blockMin_[b] = std::min(blockMin_[b], c);
    }
}

// Finds the first later close strictly outside a channel fixed at Bar's close, returning 1 for
// above, -1 for below and 0 for none. With a close of 200 and Percent 5 the limits are 210 and
// 190, and a close of exactly 210 is still inside. Steps is the distance in bars, or -1 without an
// exit. A start bar that is out of range or has no close also gives 0.
int ChannelExits::Exit(int Bar, double Percent, int& Steps) const
{
    Steps = -1;
    if (Bar < 1 || Bar > count_) return 0;
    const double c = close_[static_cast<std::size_t>(Bar)];
    if (std::isnan(c)) return 0;
    const double band = c * Percent / 100.0;
    const double above = c + band, below = c - band;
    // Added in 64 bits so that a large Bar can't overflow before the minimum is taken.
    const long long reach = std::min<long long>(count_, static_cast<long long>(Bar) + kChannelReach);
    const int last = static_cast<int>(reach);
    int j = Bar + 1;
    while (j <= last) {
        // A whole block inside the band is passed over at once.
        if (j % kBlock == 0 && j + kBlock - 1 <= last) {
            const std::size_t b = static_cast<std::size_t>(j) / kBlock;
            if (!(blockMax_[b] > above) && !(blockMin_[b] < below)) {
                j += kBlock;
                continue;
            }
        }
        const double v = close_[static_cast<std::size_t>(j)];
        if (v > above) {
            Steps = j - Bar;
            return 1;
        }
        if (v < below) {
            Steps = j - Bar;
            return -1;
        }
        ++j;
    }
    return 0;
}

// Follows one chain of channels, each starting on the bar where the previous one was left. The
// direction is stored on the starting bar: an upward exit from bar 1 after 4 bars sets marks[1] =
// 1 and continues at bar 5. Bars between starts keep 0, as do all bars in the other modes.
std::vector<int> ChannelMarks(const ChannelExits& Exits, int BarCount, int Mode, double Delta)
{
    std::vector<int> marks(static_cast<std::size_t>(std::max(BarCount, 0)) + 1, 0);
    if (Mode != PhaseChannelChain && Mode != PhaseChannelHalf) return marks;
    int j = 1;
    if (Mode == PhaseChannelHalf) {
        int m = 0;
        // This mode first waits for a move of half the width from bar 1 and starts the chain on
        // that exit bar; the waiting stretch gets no mark.
        if (Exits.Exit(1, Delta / 2, m) == 0) return marks;
        j = m + 1;
    }
    int r = 0;
    do {
        int m = 0;
        r = Exits.Exit(j, Delta, m);
        if (r != 0) {
            marks[static_cast<std::size_t>(j)] = r;
            // A found exit is at least one bar ahead, so the chain moves on and the loop ends.
            j += m;
        }
    } while (r != 0 && j < BarCount);
    return marks;
}

void CalcPhaseSpace(const TTempArray& X, const TTempArray& Y, const TTempArray& Closes, int BarCount,
                    const PhaseSpaceSettings& Settings, PhaseSpaceResult& Result,
                    const std::function<void(int Percent)>& Progress)
{
    Result.Points.Clear();
    Result.PointLines.clear();
    const ChannelExits exits(Closes, BarCount);
    // Built over all bars beforehand, because each start depends on the exits before it; the x
    // range filter below therefore can't shift the chain.
    const std::vector<int> marks = ChannelMarks(exits, BarCount, Settings.Mode, Settings.Delta);
    for (int i = 1; i <= BarCount; ++i) {
        if (Progress && i % 100 == 0) Progress(ValueToPixel(0, 100, 1, BarCount, i));
        const double x = X.GetLagged(i, Settings.XLag), y = Y.GetLagged(i, Settings.YLag);
        // Only x is limited to a range; y just has to exist.
        if (IsEmptyValue(x) || IsEmptyValue(y) || !(Settings.XMin <= x && x <= Settings.XMax)) continue;
        const bool hasNext = i < BarCount;
        // Direction 0 adds no point.
        auto colour = [&](int Direction) {
            if (Direction == 1) Result.Points.Add(x, y, PhaseUpColour);
            if (Direction == -1) Result.Points.Add(x, y, PhaseDownColour);
        };
        switch (Settings.Mode) {
        case PhaseOnly:
            // Tag 0 marks an uncoloured point, which the direction counts pass over.
            Result.Points.Add(x, y, 0);
            break;
        case PhaseNextBar: {
            if (!hasNext) break;
            const double c0 = ValueAt(Closes, i), c1 = ValueAt(Closes, i + 1);
            // Equal or missing closes give 0. No point is added then, yet a text line still is, so
            // in this mode PointLines can be longer than Points.
            const int d = IsEmptyValue(c0) || IsEmptyValue(c1) || c0 == c1 ? 0 : (c1 > c0 ? 1 : -1);
            colour(d);
            Result.PointLines.push_back(Compact(x) + "  " + Compact(d));
            break;
        }
        case PhaseChannel:
        case PhaseChannelChain:
        case PhaseChannelHalf: {
            if (!hasNext) break;
            int r = 0;
            // Here every bar opens a channel of its own, so neighbouring bars may share an exit;
            // the other two modes colour only the chain's starting bars.
            if (Settings.Mode == PhaseChannel) {
                int m = 0;
                r = exits.Exit(i, Settings.Delta, m);
            } else {
                r = marks[static_cast<std::size_t>(i)];
            }
            // Leaves before both the point and the text, which keeps them one to one in the
            // channel modes.
            if (r == 0) break;
            colour(r);
            Result.PointLines.push_back(Compact(x) + (r > 0 ? "  +1" : "  -1"));
            break;
        }
        default:
            break;
        }
    }
    // Covers the accepted points alone; DistributionByX takes its bin range from here.
    Result.Points.MinMax(Result.MinX, Result.MaxX, Result.MinY, Result.MaxY);
}

PhaseZoneInfo ZoneInfo(const PhaseSpaceResult& Result, const PhaseZone& Zone, const std::string& XCaption,
                       int XLag, const std::string& YCaption, int YLag)
{
    PhaseZoneInfo info;
    int inside = 0, plus = 0, minus = 0;
    TOrvuDoubleList xs, ys;
    const int points = Result.Points.Count();
    for (int i = 0; i < points; ++i) {
        const TDoubleAndDouble& p = Result.Points.GetItem(i);
        // The product is positive only outside, so the corners may come in either order and the
        // edges count as inside. For X1 = 5 and X2 = 2, x = 3 gives -2 and stays, while x = 6
        // gives 4 and is skipped.
        if ((p.X - Zone.X1) * (p.X - Zone.X2) > 0 || (p.Y - Zone.Y1) * (p.Y - Zone.Y2) > 0) continue;
        ++inside;
        if (p.Tag == PhaseUpColour) ++plus;
        if (p.Tag == PhaseDownColour) ++minus;
        xs.Add(p.X);
        ys.Add(p.Y);
    }
    std::string averages = "Av. X=" + Compact(xs.Mean()) + " var. X=" + Compact(xs.StdDev(0)) +
                           "    Av. Y=" + Compact(ys.Mean()) + " var.Y=" + Compact(ys.StdDev(0));
    if (averages.size() > 255) averages.resize(255);
    // Stands alone when the zone holds no point; otherwise it is replaced by three lines.
    info.Lines.push_back("Non Active");
    if (inside == 0) return info;
    info.Lines.clear();
    const double xa = std::min(Zone.X1, Zone.X2), xb = std::max(Zone.X1, Zone.X2);
    const double ya = std::min(Zone.Y1, Zone.Y2), yb = std::max(Zone.Y1, Zone.Y2);
    info.Lines.push_back(XCaption + " Lag=" + std::to_string(XLag) + " in [" + Compact(xa) + "  " +
                         Compact(xb) + "]   " + YCaption + " Lag=" + std::to_string(YLag) + " in [" +
                         Compact(ya) + "  " + Compact(yb) + "]   ");
    info.Lines.push_back(averages);
    // The share is of all points, coloured or not: 4 inside from 20 is 20%. At least one point is
    // inside here, so the divisor isn't zero.
    std::string result = Percent(inside * 100.0 / points, 2) + "% active  (" + std::to_string(inside) +
                         " from " + std::to_string(points) + ")  ";
    const std::string counts = std::to_string(plus) + " plus/ " + std::to_string(minus);
    // The percentage is the majority's share of the coloured points, so 3 plus and 1 minus give
    // 75%. A tie shows the counts without a percentage and leaves Colour at its default; with no
    // coloured points the counts are left out.
    if (plus > minus) {
        result += counts + " minus  % plus=" + Percent(plus * 100.0 / (plus + minus), 2) + "%";
        info.Colour = PhaseUpColour;
    } else if (minus > plus) {
        result += counts + " minus % minus=" + Percent(minus * 100.0 / (plus + minus), 2) + "%";
        info.Colour = PhaseDownColour;
    } else if (plus != 0) {
        result += counts + " minus";
    }
    info.Lines.push_back(result);
    return info;
}

PhaseDistribution DistributionByX(const PhaseSpaceResult& Result, int Bins)
{
    PhaseDistribution d;
    // Zero or negative requests become one bin, so the divisions by n hold.
    const int n = std::max(Bins, 1);
    // As many bins as asked for (the page allows up to 10,000).
    d.Plus.assign(static_cast<std::size_t>(n), 0);
    d.Minus.assign(static_cast<std::size_t>(n), 0);
    const double lo = Result.MinX, hi = Result.MaxX;
    for (int i = 0; i < Result.Points.Count(); ++i) {
        const TDoubleAndDouble& p = Result.Points.GetItem(i);
        if (p.Tag != PhaseUpColour && p.Tag != PhaseDownColour) continue;
        // For x from 0 to 10 in 5 bins, 3 gives trunc(1.5) = 1, while the maximum 10 gives 5 and
        // is clamped into the last bin, 4. If all x are equal, everything falls into bin 0.
        const double at = lo == hi ? 0.0 : std::trunc(n * (p.X - lo) / (hi - lo));
        // Clamped while still a double, because converting a value outside int's range is
        // undefined.
        const int b = !std::isfinite(at) ? 0 : static_cast<int>(std::clamp(at, 0.0, n - 1.0));
        int& count = p.Tag == PhaseUpColour ? d.Plus[static_cast<std::size_t>(b)]
                                            : d.Minus[static_cast<std::size_t>(b)];
        // The largest single plus or minus count, not the largest sum of a bin.
        d.MaxCount = std::max(d.MaxCount, ++count);
    }
    d.Lines.push_back("XMin  XMax  Plus  Minus  %Plus");
    for (int b = 0; b < n; ++b) {
        const int p = d.Plus[static_cast<std::size_t>(b)], m = d.Minus[static_cast<std::size_t>(b)];
        // Bins with equal counts, empty ones included, get no row, so row numbers don't match bin
        // numbers. This also keeps p + m above zero for the percentage.
        if (p == m) continue;
        // In the example of 5 bins over 0..10, bin 1 spans 2 to 4.
        const double xlo = lo + (hi - lo) * b / n, xhi = lo + (hi - lo) * (b + 1) / n;
        d.Lines.push_back(Compact(xlo) + "  " + Compact(xhi) + "  " + std::to_string(p) + "  " +
                          std::to_string(m) + "  " + Percent(100.0 * p / (p + m), 1) + "%");
    }
    return d;
}

} // namespace qv
