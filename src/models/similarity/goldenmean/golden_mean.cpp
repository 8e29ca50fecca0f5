/*
 * Keeps a table of named price ratios, moves and zooms a range of bars, converts between pixels,
 * moments and prices, and lists the bars at which a chosen sky event falls. The table is one
 * shared object in which an empty name marks a free slot. The view functions leave the caller's
 * range alone unless the new one is wide enough. The event search first computes one value for
 * each bar, in parallel parts, and then compares neighbouring bars in order.
 */
#include "models/similarity/goldenmean/golden_mean.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

namespace qv {

std::string ShortestDecimalText(double X)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, X);
    return std::string(buf, r.ptr);
}

TRetracement DefaultRetracement()
{
    static constexpr std::array<double, FixedRetracementSlots> Fixed = {
        0.618, 0.786, 1.27, 1.618, -0.618, -0.786, -1.27, -1.618, 0.5, 0.25, 2, 4, -0.5, -0.25, -2, -4, 0, 1};
    TRetracement t;
    for (int i = 0; i < FixedRetracementSlots; ++i) {
        t[static_cast<std::size_t>(i)].Ratio = Fixed[static_cast<std::size_t>(i)];
        t[static_cast<std::size_t>(i)].Name = ShortestDecimalText(Fixed[static_cast<std::size_t>(i)]);
    }
    return t;
}

TRetracement& Retracement()
{
    static TRetracement table = DefaultRetracement();
    return table;
}

// Only the name decides, as a freed slot keeps its old ratio. The fixed slots carry names, so for
// the program's table the answer is 18 or higher, or -1.
int FirstFreeRetracementSlot(const TRetracement& Table)
{
    for (int i = 0; i < RetracementSlotCount; ++i)
        if (Table[static_cast<std::size_t>(i)].Name.empty()) return i;
    return -1;
}

std::string RetracementProportionName(const std::string& Name, double Ratio)
{
    if (!Name.empty()) return Name;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%7.4f", Ratio);
    return buf;
}

int AddRetracement(TRetracement& Table, const std::string& Name, double Ratio)
{
    const int slot = FirstFreeRetracementSlot(Table);
    // An empty name is refused because the slot would still count as free and the next call would
    // overwrite it.
    if (slot < 0 || Name.empty()) return -1;
    Table[static_cast<std::size_t>(slot)].Name = Name.substr(0, RetracementNameLength);
    Table[static_cast<std::size_t>(slot)].Ratio = Ratio;
    return slot;
}

bool FreeRetracement(TRetracement& Table, int Slot)
{
    if (Slot < FixedRetracementSlots || Slot >= RetracementSlotCount) return false;
    Table[static_cast<std::size_t>(Slot)].Name.clear();
    return true;
}

void ClearUserRetracements(TRetracement& Table)
{
    for (int i = FixedRetracementSlots; i < RetracementSlotCount; ++i)
        FreeRetracement(Table, i);
}

std::vector<std::string> CalculatorLines(const TRetracement& Table,
                                         const std::array<bool, RetracementSlotCount>& Ticked, double Top,
                                         double Bottom)
{
    std::vector<std::string> lines;
    for (int i = 0; i < RetracementSlotCount; ++i) {
        const auto& s = Table[static_cast<std::size_t>(i)];
        if (!Ticked[static_cast<std::size_t>(i)] || s.Name.empty()) continue;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%11.4f", Bottom + s.Ratio * (Top - Bottom));
        // A name from AddRetracement has at most 21 characters, so with the 3 of the separator it
        // just fits in 24.
        lines.push_back((s.Name + " : ").substr(0, 24) + buf);
    }
    return lines;
}

int ViewStep(const TBarView& View)
{
    return static_cast<int>(Round(0.06 * (View.Last - View.First)));
}

bool NavigateView(TBarView& View, TViewStep Step, int BarCount)
{
    const int s = ViewStep(View);
    // A span of 8 or less has a step of 0 (0.06 x 8 = 0.48), so shifting and zooming out use at
    // least 1 to get anywhere. Zooming in keeps the plain step and leaves so narrow a view as it
    // is.
    const int moved = s == 0 ? 1 : s;
    TBarView v = View;
    switch (Step) {
    case TViewStep::Whole:
        v = {1, BarCount};
        break;
    case TViewStep::ZoomOut:
        v = {View.First - moved, View.Last + moved};
        break;
    case TViewStep::ZoomIn:
        v = {View.First + s, View.Last - s};
        break;
    case TViewStep::Later:
        v = {View.First + moved, View.Last + moved};
        break;
    case TViewStep::Earlier:
        v = {View.First - moved, View.Last - moved};
        break;
    }
    // Each end is clamped by itself, so a view pushed past the edge narrows: of 100 bars, 90..100
    // moved later becomes 91..100. From 95..100 the same step would leave 96..100, a span of 4,
    // and is refused.
    v.First = std::clamp(v.First, 1, std::max(1, BarCount));
    v.Last = std::clamp(v.Last, 1, std::max(1, BarCount));
    if (v.Last - v.First < 5) return false;
    View = v;
    return true;
}

bool ZoomBandView(TBarView& View, int X1, int X2, int Left, int Right, int BarCount)
{
    const auto barAt = [&](int X) {
        if (Right == Left) return View.First;
        return static_cast<int>(
            Round(View.First + static_cast<double>(X - Left) / (Right - Left) * (View.Last - View.First)));
    };
    // With bars 1..101 across pixels 0..200, a band from 150 to 50 gives bars 76 and 26, which the
    // swap puts in order. Both ends are read before View is replaced.
    int a = barAt(X1), b = barAt(X2);
    if (a > b) std::swap(a, b);
    a = std::max(a, 1);
    b = std::min(b, BarCount);
    if (b - a < 2) return false;
    View = {a, b};
    return true;
}

double ViewMoment(int Bar, int BarCount, double T0, double T1)
{
    if (BarCount <= 1) return T0;
    return T0 + static_cast<double>(Bar - 1) / (BarCount - 1) * (T1 - T0);
}

int TChartMapping::XOfMoment(double T) const
{
    if (T2 == T1) return Area.Left;
    return static_cast<int>(Round(Area.Left + (T - T1) / (T2 - T1) * (Area.Right - Area.Left)));
}

double TChartMapping::MomentOfX(double X) const
{
    if (Area.Right == Area.Left) return T1;
    return T1 + (X - Area.Left) / (Area.Right - Area.Left) * (T2 - T1);
}

int TChartMapping::YOfPrice(double P) const
{
    if (P2 == P1) return Area.Bottom;
    // Pixel rows grow downwards while prices grow upwards, hence the subtraction from Bottom: rows
    // 0..200 for prices 10..20 put 15 at row 100.
    return static_cast<int>(Round(Area.Bottom - (P - P1) / (P2 - P1) * (Area.Bottom - Area.Top)));
}

double TChartMapping::PriceOfY(double Y) const
{
    if (Area.Bottom == Area.Top) return P1;
    return P1 + (Area.Bottom - Y) / (Area.Bottom - Area.Top) * (P2 - P1);
}

double SwingRatio(double V, double A, double B)
{
    return B == A ? 0.0 : (V - A) / (B - A);
}

double SwingLevel(double A, double B, double Ratio)
{
    return A + Ratio * (B - A);
}

const std::vector<std::string>& PricePointFilterNames()
{
    static const std::vector<std::string> names = {"All Points",     "New Moon",     "Quarter of Moon",
                                                   "Mercury Change", "Venus Change", "Mars Change",
                                                   "Jup  Change",    "Saturn Change"};
    return names;
}

TBodyLongitudeMaker HistoryBodyLongitudes(const TTime_Set& History)
{
    const ChartComputeOptions options = ProgramChartComputeOptions();
    const double lat = History.Latitude, lon = History.Longitude;
    return [options, lat, lon]() -> TBodyLongitude {
        // Copies of one reader share this context through the pointer, so parts that run at the
        // same time each need their own call of the maker. Options and place are held by value,
        // which lets the maker outlive History.
        auto context = std::make_shared<BodyQueryContext>(options);
        return
            [context, lat, lon](int Body, double T) { return BodyValueAt(*context, Body, 0, lat, lon, T); };
    };
}

TBodyLongitude HistoryBodyLongitude(const TTime_Set& History)
{
    return HistoryBodyLongitudes(History)();
}

std::string PricePointDateText(const TTime_Set& History, double T)
{
    return History.DateTimeTextFull(0, false, false, false, false, T);
}

namespace {

bool Empty(double X)
{
    return X == EmptyValue;
}

// Moon - Sun folded into (-180, 180], empty beyond 60 degrees.
double ConjunctionElongation(const TBodyLongitude& Lon, double T)
{
    const double sun = Lon(0, T), moon = Lon(1, T);
    if (Empty(sun) || Empty(moon)) return EmptyValue;
    const double e = SignedAngleDifference(sun, moon);
    // The cut at 60 removes the jump from +180 to -180 at full moon, whose change of sign would
    // otherwise count as a New Moon: 179 to -179 is dropped, -5 to 7 is kept.
    return std::fabs(e) > 60 ? EmptyValue : e;
}

double Phase(const TBodyLongitude& Lon, double T)
{
    const double sun = Lon(0, T), moon = Lon(1, T);
    if (Empty(sun) || Empty(moon)) return EmptyValue;
    return AngleMod(360, moon - sun);
}

double Speed(const TBodyLongitude& Lon, int Body, double T)
{
    const double a = Lon(Body, T), b = Lon(Body, T + 0.1 * OneDayJC);
    if (Empty(a) || Empty(b)) return EmptyValue;
    return SignedAngleDifference(a, b);
}

} // namespace

// The parallel pass only fills value; the serial pass after it compares each bar with its
// successor, so pairs that straddle two parts are treated like the others. A change between two
// bars is reported on the earlier one.
std::vector<TPricePoint> FilterPricePoints(const TTime_Set& History, TPricePointFilter Filter,
                                           const TBodyLongitudeMaker& Make, int Parts)
{
    std::vector<TPricePoint> points;
    const int n = History.Count();
    const auto moment = [&](int i) { return History.Bar(i)->Time; };
    const auto text = [&](int i) { return PricePointDateText(History, moment(i)); };
    if (Filter == TPricePointFilter::AllPoints) {
        for (int i = 1; i <= n; ++i)
            points.push_back({i, text(i)});
        return points;
    }
    if (n < 2) return points;
    // Relies on the five planet filters standing in the enum in the order of the body numbers:
    // MercuryChange gives 2, SaturnChange 6.
    const int body = Filter == TPricePointFilter::NewMoon || Filter == TPricePointFilter::QuarterOfMoon
                         ? -1
                         : 2 + static_cast<int>(Filter) - static_cast<int>(TPricePointFilter::MercuryChange);
    // Each bar's value once: the elongation, the phase or the body's 0.1-day motion.
    std::vector<double> value(static_cast<std::size_t>(n) + 1, EmptyValue);
    // When the work is split, each part gets at least 64 bars: 300 bars use no more than 4 parts.
    const int parts = std::clamp(Parts > 0 ? Parts : ParallelPartsAvailable(), 1, std::max(1, n / 64));
    RunParts(parts, [&](int Part) {
        const TBodyLongitude lon = Make();
        // The ranges meet without gap or overlap: 300 bars in 4 parts give 1..75, 76..150 and so
        // on. Each entry of value thus has one writer and needs no lock.
        const int from = 1 + static_cast<int>(static_cast<long long>(n) * Part / parts);
        const int to = static_cast<int>(static_cast<long long>(n) * (Part + 1) / parts);
        for (int i = from; i <= to; ++i) {
            const double t = moment(i);
            double v = EmptyValue;
            if (Filter == TPricePointFilter::NewMoon)
                v = ConjunctionElongation(lon, t);
            else if (Filter == TPricePointFilter::QuarterOfMoon)
                v = Phase(lon, t);
            else
                v = Speed(lon, body, t);
            value[static_cast<std::size_t>(i)] = v;
        }
    });
    static const char* const Phases[] = {"New Moon", "2-Quarter", "Full Moon", "3-Quarter"};
    static const char* const Bodies[] = {"Mercury", "Venus", "Mars", "Jupiter", "Saturn"};
    for (int i = 1; i < n; ++i) {
        const double v1 = value[static_cast<std::size_t>(i)], v2 = value[static_cast<std::size_t>(i) + 1];
        if (Empty(v1) || Empty(v2)) continue;
        if (Filter == TPricePointFilter::NewMoon) {
            if (v1 * v2 < 0) points.push_back({i, "New Moon: " + text(i)});
        } else if (Filter == TPricePointFilter::QuarterOfMoon) {
            // The Moon gains about 12 degrees a day on the Sun, so within 6 days it passes one
            // quarter at most and the first hit can end the loop. A phase going from 85 to 97
            // passes 90, so q is 1.
            if (moment(i + 1) - moment(i) > 6 * OneDayJC) continue;
            for (int q = 0; q < 4; ++q)
                if (AngleInArc(v1, 90.0 * q, v2)) {
                    points.push_back({i, text(i) + " : " + Phases[q]});
                    break;
                }
        } else if (v1 * v2 < 0) {
            // A negative v2 means that the motion has turned backwards. With these names the text
            // before the date has at most 12 characters, so the cut leaves it whole.
            points.push_back(
                {i, (std::string(Bodies[body - 2]) + (v2 < 0 ? "->R: " : "->D: ")).substr(0, 19) + text(i)});
        }
    }
    return points;
}

std::vector<TPricePoint> FilterPricePoints(const TTime_Set& History, TPricePointFilter Filter,
                                           const TBodyLongitude& Longitude)
{
    // One part is required here, since the lambda hands out copies of a single reader, which may
    // share their state.
    return FilterPricePoints(
        History, Filter, [&Longitude] { return Longitude; }, 1);
}

} // namespace qv
