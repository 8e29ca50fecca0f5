/*
 * Finds stretches of an axis where marked price events are more frequent than chance, and
 * stretches where several distributions agree. MarkActiveZoneEvents works on bars and writes real
 * and random marks; the zone code works on axis values, which it receives as lists in
 * ActiveZoneInput. BuildActiveZones slides a window over those lists through ChiSquareInWindow and
 * CountInWindow, smooths the results into two profiles and turns their high bins into text.
 * BuildPredictableZones is a separate path that runs IsRangePredictable per window and adds the
 * results into a mask. Both paths end in Runs, BinPosition and ZoneValueText, so they share one
 * way of naming intervals.
 */
#include "models/composite/statistics/active_zones.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/lists/pair_list_stats.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/random/random.hpp"
#include "core/text/number_text.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/statistics/chi_square.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

// CountInWindow points here when the input has no control lists, so its loop needs no null test
// and the expected count stays 0.
const std::vector<TOrvuDoubleList> kNoGroups;

std::string JoinLines(const std::vector<std::string>& Lines)
{
    std::string s;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (i > 0) s += "<br>";
        s += Lines[i];
    }
    return s;
}

// The maximal runs s..e - 1 of items that Keep accepts, as texts "a - b" of their positions.
template <class Keep> std::vector<std::pair<int, int>> Runs(const TOrvuDoubleList& Items, Keep keep)
{
    std::vector<std::pair<int, int>> runs;
    // -1 means that no run is open. Each pair holds the first accepted index and the index after
    // the last one: if only items 1 and 2 of four are accepted, the result is (1, 3).
    int start = -1;
    for (int i = 0; i < Items.Count(); ++i) {
        const bool in = keep(Items.GetItem(i));
        if (in && start < 0) start = i;
        if (!in && start >= 0) {
            runs.emplace_back(start, i);
            start = -1;
        }
    }
    // A run that reaches the last item meets no rejected item to close it, so it is closed here at
    // Count().
    if (start >= 0) runs.emplace_back(start, Items.Count());
    return runs;
}

double BinPosition(double RangeMin, double RangeMax, int Bins, int Index)
{
    // Bins must not be 0; both builders raise it to at least 1. Index may equal Bins, which gives
    // RangeMax, as the exclusive end of a run needs. With 0..360 and 1440 bins, index 4 lies at 1.
    return RangeMin + Index * (RangeMax - RangeMin) / Bins;
}

} // namespace

ZoneValueStyle ZoneValueStyleOf(bool OneBody, bool LinearCoordinate)
{
    // LinearCoordinate matters for one body only; otherwise the style is Angle whatever its value.
    if (!OneBody) return ZoneValueStyle::Angle;
    return LinearCoordinate ? ZoneValueStyle::Latitude : ZoneValueStyle::Zodiac;
}

std::string ZoneValueText(ZoneValueStyle Style, double Value)
{
    switch (Style) {
    case ZoneValueStyle::Zodiac:
        return ZodiacPositionToText(101, Value);
    case ZoneValueStyle::Latitude:
        return LatitudeToText(1, Value);
    default:
        return AngleToText(1, Value);
    }
}

std::string ActiveZoneKindName(ActiveZoneKind Kind, int Side)
{
    // Side 0 is named like the down side.
    const bool up = Side > 0;
    switch (Kind) {
    case ActiveZoneKind::TurningPoints:
        return up ? "top turning point" : "bottom turning point";
    case ActiveZoneKind::StrongMoves:
        return up ? "upward movement" : "downward movement";
    case ActiveZoneKind::Fundamentals:
        return up ? "+ fundamentals" : "- fundamentals";
    default:
        return "";
    }
}

int MarkActiveZoneEvents(TFindDynamic& Series, const ActiveZoneMarking& Settings,
                         std::vector<std::int32_t>& BarMarks,
                         std::vector<std::vector<std::int32_t>>& ControlMarks)
{
    const int n = Series.TableBars();
    const int groups = std::clamp(Settings.ControlGroups, 0, MaxControlGroups);
    // The list only grows: a longer one from an earlier call keeps its size, and the fill below
    // clears all of it so that no old mark survives.
    if (static_cast<int>(BarMarks.size()) < n + 1) BarMarks.resize(static_cast<std::size_t>(n) + 1, 0);
    std::fill(BarMarks.begin(), BarMarks.end(), 0);
    if (static_cast<int>(ControlMarks.size()) < MaxControlGroups)
        ControlMarks.resize(static_cast<std::size_t>(MaxControlGroups));
    // Only the first groups lists are sized and cleared. Lists after them keep what they held, so
    // readers must stop at the same group count.
    for (int g = 0; g < groups; ++g) {
        auto& marks = ControlMarks[static_cast<std::size_t>(g)];
        if (marks.size() < BarMarks.size()) marks.resize(BarMarks.size(), 0);
        std::fill(marks.begin(), marks.end(), 0);
    }
    // The marking writes up to the LBC bar and stays inside the lists.
    const int last = std::min(Settings.LBCBar, static_cast<int>(BarMarks.size()) - 1);
    const auto inContext = [&](int Bar) {
        return !Settings.Context || ComputeEventSeriesAt(Series, Bar, *Settings.Context, nullptr);
    };
    int events = 0;
    if (Settings.Kind == ActiveZoneKind::TurningPoints || Settings.Kind == ActiveZoneKind::StrongMoves) {
        // A copy, so that the overrides for strong moves do not reach the caller's settings.
        TIndicatorDescriptor d = Settings.Indicator;
        if (Settings.Kind == ActiveZoneKind::StrongMoves) {
            d.Kind = 9;
            d.BigUnit = 1;
            d.BigThreshold = Settings.MinChanges;
        }
        TTime_Set& prices = Series.TimeSet;
        // Sized for the larger of the two bar counts, since the indicator is calculated on the
        // price bars while the loop limit also depends on the series' bars.
        const int bars = std::max(n, prices.Count());
        TTempArray v(bars);
        CalcIndicator(prices, d, &v);
        const int top = std::min(n - 1, prices.Count());
        // Starts at 2 because each step also reads the value before it.
        for (int i = 2; i <= top; ++i) {
            const double a = v[i - 1], b = v[i];
            bool mark = false;
            int side = 0;
            if (Settings.Kind == ActiveZoneKind::TurningPoints) {
                const double next = v.NextChangedValue(i);
                // The product is positive only if b lies above both neighbours or below both. With
                // a = 3, b = 5 and next = 4 it is 2 * 1 = 2, a top. On the later bars of a flat
                // stretch b - a is 0, so only its first bar can be marked. The empty tests come
                // first because the empty value is an ordinary large number that would look like
                // an extreme.
                mark =
                    !IsEmptyValue(a) && !IsEmptyValue(b) && !IsEmptyValue(next) && (b - a) * (b - next) > 0;
                side = b > a ? 1 : -1;
            } else {
                // Here the indicator's value is itself the signal: exactly 1 is a move up, exactly
                // -1 a move down, and other values are no event.
                mark = std::fabs(b) == 1;
                side = b == 1 ? 1 : -1;
            }
            if (!mark) continue;
            const TSingle_Time_Set* bar = prices.Bar(i);
            if (!bar) continue;
            // The loop index counts price bars but the marks are kept on the series' own bars, so
            // the bar's time carries the event from one scale to the other. Events outside 1..last
            // or out of context are dropped and not counted.
            const int k = Series.ScaleIndexOfT(bar->Time);
            if (k < 1 || k > last || !inContext(k)) continue;
            BarMarks[static_cast<std::size_t>(k)] = side;
            ++events;
        }
    } else if (Settings.Kind == ActiveZoneKind::Fundamentals && Settings.Fundamentals) {
        const TTempArray& f = *Settings.Fundamentals;
        // These values are already indexed by the series' bars, so no conversion by time is
        // needed. The three limits keep the index inside the table, the training bars and the
        // value array.
        for (int i = 2; i <= n && i <= last && i <= f.Count(); ++i) {
            const double v = f[i];
            if (IsEmptyValue(v)) continue;
            if (v > 0) BarMarks[static_cast<std::size_t>(i)] = 1;
            if (v < 0) BarMarks[static_cast<std::size_t>(i)] = -1;
            ++events;
        }
    }
    // The control groups: as many events on random training bars, drawn in bar order.
    const int l = last;
    // Without a bar in 1..l there is nothing to draw from.
    if (l >= 1 && groups > 0)
        for (const int side : {1, -1})
            for (int b = 0; b < static_cast<int>(BarMarks.size()); ++b) {
                const int mark = BarMarks[static_cast<std::size_t>(b)];
                // In bar order the first pass takes every marked bar and the second takes none;
                // otherwise each pass takes its own side. With marks +1, -1, +1 on bars 5, 8, 12
                // the draws come in the order 5, 8, 12 or 5, 12, 8. The order decides which random
                // numbers go to which event, so changing it changes the control groups for the
                // same generator state.
                if (Settings.BarOrder ? (mark == 0 || side != 1) : mark != side) continue;
                const int put = Settings.BarOrder ? mark : side;
                for (int g = 0; g < groups; ++g) {
                    auto& marks = ControlMarks[static_cast<std::size_t>(g)];
                    const auto draw = [&] {
                        // Maps a random number from 0 to 1 onto bars 1..l: 0.5 with l = 101 gives
                        // 1 + 50 = 51.
                        return 1 + static_cast<int>(std::nearbyint(Random() * (l - 1)));
                    };
                    int r = draw();
                    // A first draw out of context leaves this group without a mark for this event;
                    // it is not repeated.
                    if (!inContext(r)) continue;
                    // An occupied bar is redrawn up to five times. If the last redraw is occupied
                    // too, its mark is overwritten, so a group can hold fewer marks than there are
                    // events.
                    for (int again = 0; again < 5 && marks[static_cast<std::size_t>(r)] != 0; ++again)
                        r = draw();
                    marks[static_cast<std::size_t>(r)] = put;
                }
            }
    return events;
}

void CountInWindow(const ActiveZoneInput& In, int Side, double L, double R, double& Observed,
                   double& Expected)
{
    // A circle of 0 is read as 360, which also keeps the divisions below from dividing by zero.
    const double c = In.Circle == 0 ? 360 : In.Circle;
    // The arc test works in degrees of a 360 circle, so the bounds are scaled and wrapped. On a
    // circle of 90, 80 becomes 320; on a circle of 360, a window from -10 to 10 becomes 350 to 10.
    const double a = AngleMod(360, L * 360 / c), b = AngleMod(360, R * 360 / c);
    const auto inside = [&](double v) {
        if (IsEmptyValue(v)) return false;
        if (In.Circular) return AngleInArc(a, AngleMod(360, v * 360 / c), b);
        // The right end is excluded, so two adjoining linear windows never count the same value
        // twice.
        return L <= v && v < R;
    };
    const auto count = [&](const TOrvuDoubleList* List) {
        int k = 0;
        if (List)
            for (int i = 0; i < List->Count(); ++i)
                if (inside(List->GetItem(i))) ++k;
        return k;
    };
    Observed = count(Side > 0 ? In.Up : In.Down);
    Expected = 0;
    const auto* groups = Side > 0 ? In.ControlUp : In.ControlDown;
    if (!groups) groups = &kNoGroups;
    // With a group count of 0 the loop does not run, so the division by it is never reached.
    const int g = std::min(In.ControlGroupCount, static_cast<int>(groups->size()));
    // Adds up the mean group by group: counts of 4, 6 and 5 in three groups give an expected count
    // of 5. The divisor is the configured number of groups, even if fewer lists are present.
    for (int k = 0; k < g; ++k)
        Expected +=
            static_cast<double>(count(&(*groups)[static_cast<std::size_t>(k)])) / In.ControlGroupCount;
}

void ChiSquareInWindow(const ActiveZoneInput& In, double L, double R, double& UpChi, double& DownChi)
{
    for (const int side : {1, -1}) {
        double o = 0, e = 0;
        CountInWindow(In, side, L, R, o, e);
        double chi = ChiSquareTerm(o, e);
        // The sign tells a surplus of events from a shortage, since the caller searches the
        // profiles for high positive values.
        if (o < e) chi = -chi;
        // The minimum applies to the observed count only: with the default of 30, 29 events give 0
        // however few the groups expect.
        if (o < In.MinSampleSize) chi = 0;
        (side > 0 ? UpChi : DownChi) = chi;
    }
}

void ZoneChiSquare(const ActiveZoneInput& In, int Side, double L, double R, int& Observed, int& Control,
                   double& Chi, double& Probability)
{
    double o = 0, e = 0;
    CountInWindow(In, Side, L, R, o, e);
    // Uses the unrounded mean; the rounding below is for the printed counts only. Neither the sign
    // nor the minimum sample size is applied here.
    Chi = ChiSquareTerm(o, e);
    // Turns the p-value into a percentage of confidence: 0.03 becomes 97.
    Probability = (1 - ChiSquarePValue(Chi)) * 100;
    Observed = static_cast<int>(std::nearbyint(o));
    Control = static_cast<int>(std::nearbyint(e));
}

std::string ZoneStatisticsText(int Mode, int O, int C, double Chi, double Probability, double Critical)
{
    if (Mode == 0) return "";
    // Chi carries no sign here, so O > C is what keeps a significant shortage from being printed
    // as a zone's proof.
    if (!(O > C && O > 5 && Chi >= Critical)) return "(supposedly)";
    const std::string chi = FloatToFixedText(4, 1, Chi), p = FloatToFixedText(4, 1, Probability);
    if (Mode == 1)
        return "(" + std::to_string(O) + ", " + std::to_string(C) + " contol,chi sq.=" + chi + ", p=" + p +
               ")";
    return "(" + std::to_string(O) + " points inside, " + std::to_string(C) +
           " contol group, chi sq.=" + chi + ", probab=" + p + ")";
}

ActiveZoneResult BuildActiveZones(const ActiveZoneInput& In, TDistribution& UpProfile,
                                  TDistribution& DownProfile)
{
    ActiveZoneResult result;
    const double span = In.RangeMax - In.RangeMin;
    // The windows overlap strongly: on a range of 360 they are 60 wide and their centres 6 apart,
    // and each result is smoothed with an orb of 9.
    const double w = span / 6, orb = span * 1.5 / 60;
    for (int i = 0; i <= 60; ++i) {
        const double x = In.RangeMin + i * span / 60;
        double up = 0, down = 0;
        ChiSquareInWindow(In, x - w / 2, x + w / 2, up, down);
        UpProfile.AddSmoothed(In.Circular, x, orb, up);
        DownProfile.AddSmoothed(In.Circular, x, orb, down);
    }
    // Rebinning follows only after all 61 samples are in both profiles; the critical test and the
    // zone search below read the rebinned result.
    for (TDistribution* d : {&UpProfile, &DownProfile}) {
        d->Rebin(true, In.Accuracy);
        d->SetColors(-1, In.HighColor, In.LowColor, -1);
    }
    // This test takes absolute values, so a strong shortage alone can set Present although the
    // text lists only surpluses.
    result.Present = UpProfile.AnyAbsAtLeast(In.Critical) || DownProfile.AnyAbsAtLeast(In.Critical);
    const int bins = std::max(In.ResultBins, 1);
    std::string text;
    for (const int side : {1, -1}) {
        const TDistribution& d = side > 0 ? UpProfile : DownProfile;
        TOrvuDoubleList items;
        for (int r = 0; r <= d.ResultCount; ++r) {
            const double v = d.Result[static_cast<std::size_t>(r)];
            // Bins below the critical value become empty, negative ones included, so that Runs
            // sees only the surpluses.
            items.Add(IsEmptyValue(v) || v < In.Critical ? EmptyValue : v);
        }
        // A closing empty item ends a run that reaches the last bin.
        items.Add(EmptyValue);
        std::vector<std::string> lines;
        for (const auto& [s, e] : Runs(items, [](double v) { return !IsEmptyValue(v); })) {
            const double a = BinPosition(In.RangeMin, In.RangeMax, bins, s);
            const double b = BinPosition(In.RangeMin, In.RangeMax, bins, e);
            std::string line = ZoneValueText(In.Style, a) + " - " + ZoneValueText(In.Style, b);
            if (In.ReportMode != 0) {
                int o = 0, c = 0;
                double chi = 0, p = 0;
                // The counts are taken again over the whole zone, because the profile holds
                // smoothed values of fixed windows. A zone found in the profile can therefore
                // still be reported as "(supposedly)".
                ZoneChiSquare(In, side, a, b, o, c, chi, p);
                line += ZoneStatisticsText(In.ReportMode, o, c, chi, p, In.Critical);
            }
            lines.push_back(line);
        }
        // A side without zones adds neither a heading nor a break.
        if (lines.empty()) continue;
        if (!text.empty()) text += "<br>";
        text += "The <b>" + ActiveZoneKindName(In.Kind, side) +
                "</b> happen more often in these intervals:<br>" + JoinLines(lines);
    }
    if (!text.empty()) text += "<br>";
    result.Text = text;
    return result;
}

bool IsRangePredictable(const ZoneDistributionList& Zones, int N, int Lo, int Hi, double& Value)
{
    Value = 0;
    N = std::min(N, static_cast<int>(Zones.size()));
    // With fewer than two distributions nothing can disagree. Value stays 0, which
    // BuildPredictableZones later leaves out of its zones.
    if (N <= 1) return true;
    int plus = 0, minus = 0;
    // A distribution without an empty bin in Lo..Hi gives the same values to every pair it is in:
    // prepared once, its pairs with other such distributions are one sum each.
    const int lo = std::max(Lo, 0), hi = std::min(Hi, TDistribution::LastBin);
    std::vector<PearsonSeries> prepared(static_cast<std::size_t>(N));
    std::vector<char> full(static_cast<std::size_t>(N), 0);
    std::vector<double> x, y;
    x.reserve(TDistribution::BinCount);
    y.reserve(TDistribution::BinCount);
    for (int i = 0; i < N; ++i) {
        const TDistribution& a = Zones[static_cast<std::size_t>(i)]->Distribution;
        x.clear();
        for (int r = lo; r <= hi; ++r)
            x.push_back(a.Result[static_cast<std::size_t>(r)]);
        const bool whole = std::none_of(x.begin(), x.end(), [](double v) { return IsEmptyValue(v); });
        full[static_cast<std::size_t>(i)] = whole ? 1 : 0;
        if (whole) prepared[static_cast<std::size_t>(i)] = PreparePearsonSeries(x);
    }
    for (int i = 0; i < N; ++i)
        for (int j = i + 1; j < N; ++j) {
            double c = EmptyValue;
            if (full[static_cast<std::size_t>(i)] && full[static_cast<std::size_t>(j)]) {
                c = PearsonCorrelation(prepared[static_cast<std::size_t>(i)],
                                       prepared[static_cast<std::size_t>(j)]);
            } else {
                const TDistribution& a = Zones[static_cast<std::size_t>(i)]->Distribution;
                const TDistribution& b = Zones[static_cast<std::size_t>(j)]->Distribution;
                x.clear();
                y.clear();
                for (int r = lo; r <= hi; ++r) {
                    const double u = a.Result[static_cast<std::size_t>(r)],
                                 v = b.Result[static_cast<std::size_t>(r)];
                    // A bin that is empty in either distribution is dropped from both, so that x
                    // and y stay paired.
                    if (IsEmptyValue(u) || IsEmptyValue(v)) continue;
                    x.push_back(u);
                    y.push_back(v);
                }
                c = PearsonCorrelation(x, y);
            }
            // A pair without a correlation counts neither for nor against the range.
            if (IsEmptyValue(c)) continue;
            // Fewer than ten distributions must agree pair by pair: correlations of 0.5, 0.4 and
            // 0.3 give true with Value 1.2, while a single 0.05 ends the test. Value then holds a
            // partial sum, so callers must ignore it on false.
            if (N < 10) {
                Value += c;
                if (c < 0.1) return false;
            } else {
                // From ten distributions on, which is at least 45 pairs, single disagreements are
                // tolerated and only the signs are counted.
                if (c > 0) ++plus;
                if (c < 0) ++minus;
            }
        }
    if (N < 10) return true;
    if (plus + minus == 0 || plus < minus) return false;
    // Compares the positive pairs with half of all signed pairs, the count to expect if both signs
    // were equally likely. The test above has already ruled out a negative majority.
    Value = std::fabs(ChiSquareTerm(plus, (plus + minus) / 2));
    return Value > 3.0;
}

PredictableZoneResult BuildPredictableZones(const ZoneDistributionList& Zones, int N, int ResultBins,
                                            double RangeMin, double RangeMax, ZoneValueStyle Style, int Parts)
{
    PredictableZoneResult result;
    const int bins = std::max(ResultBins, 1);
    for (int i = 0; i < bins + 2; ++i)
        result.Mask.Add(EmptyValue);
    const int w = bins / 8;
    struct Window
    {
        int Lo = 0, Hi = -1;
        bool Predictable = false;
        double Value = 0;
    };
    std::vector<Window> windows(101);
    // Each call writes only its own window. The sums are formed afterwards in a fixed order, which
    // is why the number of parts does not affect the mask.
    RunItemsInParts(101, Parts, [&](int j) {
        Window& win = windows[static_cast<std::size_t>(j)];
        // Spreads the 101 centres over bins 0..bins - 1. With 1501 bins w is 187, so window 50 has
        // its centre at 750 and covers 657..843, while window 0 is cut to 0..93.
        const int c = static_cast<int>(std::nearbyint(static_cast<double>(j) * (bins - 1) / 100));
        win.Lo = std::clamp(c - w / 2, 0, bins - 1);
        win.Hi = std::clamp(c + w / 2, 0, bins - 1);
        win.Predictable = IsRangePredictable(Zones, N, win.Lo, win.Hi, win.Value);
    });
    for (const Window& win : windows) {
        if (!win.Predictable) continue;
        for (int i = win.Lo; i <= win.Hi; ++i) {
            const double old = result.Mask.GetItem(i);
            // The first window replaces the empty marker and later ones add to it; adding to the
            // marker itself would give a huge false value.
            result.Mask.SetItem(i, IsEmptyValue(old) ? win.Value : old + win.Value);
        }
    }
    result.Mask.SetItem(bins, EmptyValue);
    std::vector<std::string> lines;
    // A mask value of 0 comes from ranges where no correlation was formed, so it makes no zone.
    // The items from bins on are empty, so a run ends at bins at the latest, which BinPosition
    // maps to RangeMax.
    for (const auto& [s, e] : Runs(result.Mask, [](double v) { return v != 0 && !IsEmptyValue(v); }))
        lines.push_back(ZoneValueText(Style, BinPosition(RangeMin, RangeMax, bins, s)) + " - " +
                        ZoneValueText(Style, BinPosition(RangeMin, RangeMax, bins, e)));
    std::string text = JoinLines(lines);
    // The cut can fall inside an interval; the mask still holds all zones.
    if (text.size() > 255) text.resize(255);
    result.Text = text;
    return result;
}

} // namespace qv
