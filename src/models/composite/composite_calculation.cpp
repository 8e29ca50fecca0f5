/*
 * Computes one composite term: it builds a target from the price series, finds the term's value at
 * every bar, trains a distribution on the bars up to the LBC and reads the term's curve back from
 * that distribution. Calculate clears old results and builds the raw target, then Run goes through
 * the steps in a fixed order. The steps hand their results on through members, so moving one can
 * make it read values of the previous run. EndedAtStep tells how far the last calculation came.
 */
#include "models/composite/composite_calculation.hpp"

#include "core/base/empty_value.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/coord_body_rules.hpp"
#include "events/lists/event_equality.hpp"
#include "models/composite/colors/composite_colors.hpp"
#include "models/composite/composite_values.hpp"
#include "models/composite/smoothing_orbs.hpp"
#include "models/composite/statistics/active_zones.hpp"
#include "models/composite/statistics/interval_correlation.hpp"
#include "models/composite/target_function.hpp"
#include "models/composite/term_training.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qv {

namespace {

// Both the size of the control arrays made in Resize and the upper limit of the group count in
// Run.
constexpr int kControlGroups = 30;

} // namespace

bool IsMoonTermCode(int Code)
{
    return Code == 0 || Code == 1 || Code == 7 || Code == 8 || Code == 10;
}

// The choices override each other from top to bottom, so their order matters. With code 0,
// harmonic 2 and Main = 6 the orb is 3; a bounded difference then replaces it by Decl, which is
// not divided by the harmonic.
double TermOrbOfMasks(const TermDefinition& Term, const TermOrbs& Orbs, bool BoundedDifference)
{
    const double h = Term.Harmonic;
    double orb;
    if (Term.Code == 5)
        orb = Orbs.Decl;
    else if (Term.Code == 4 || Term.Code == 6)
        orb = Orbs.Lat;
    else {
        orb = Orbs.Main / h;
        if (IsMoonTermCode(Term.Code) && (Term.Body1 == 1 || Term.Body2 == 1)) orb = Orbs.Moon / h;
    }
    if (BoundedDifference) orb = Orbs.Decl;
    // An orb of 0 becomes 1 here; code 8 takes its own orb afterwards, as it is set.
    if (orb == 0) orb = 1;
    if (Term.Code == 8) orb = Orbs.InMundo;
    return orb;
}

double ChooseCompositeOrb(const TermDefinition& Term, int CoordinateItem, const CompositeSettings& Settings)
{
    const TermOrbs orbs{Settings.OrbMain, Settings.OrbDecl, Settings.OrbLat, Settings.OrbMoon,
                        Settings.OrbInMundo};
    double orb = TermOrbOfMasks(Term, orbs, Term.BoundedDifference());
    const double h = Term.Harmonic;
    double special = orb;
    // An orb found in the lookup takes the place of the one from the settings. It has not been
    // through TermOrbOfMasks, so the division by the harmonic is made here, for the IsMoonTermCode
    // codes. A negative coordinate item is looked up as 0.
    if (LookupSmoothingOrb(Term.Body1, Term.Body2, CoordinateItem < 0 ? 0 : CoordinateItem, special, orb)) {
        orb = special;
        if (IsMoonTermCode(Term.Code)) orb /= h;
    }
    return orb;
}

int MemoryFirstBar(int Mode, double Cycles, double CyclesInTraining, int LBCIndex)
{
    // The training starts at bar 1 unless the mode is 1 and the cycle count is known and not zero.
    if (IsEmptyValue(CyclesInTraining) || Mode != 1 || CyclesInTraining == 0) return 1;
    // The share of the bars before the LBC that holds the wanted cycles: with LBCIndex 1001, 2
    // cycles out of 10 give k = 200 and a first bar of 801.
    const double k = std::nearbyint((LBCIndex - 1) * Cycles / CyclesInTraining);
    if (!std::isfinite(k)) return 1;
    const double first = LBCIndex - k;
    // The value is clamped as a double, since casting one outside the int range is undefined. The
    // inner max keeps the upper limit from falling below the lower one.
    return static_cast<int>(std::clamp(first, 1.0, static_cast<double>(std::max(LBCIndex, 1))));
}

TCompositeCalculation::TCompositeCalculation(int N, int PriceBars)
    : TargetSeries(1, N), TargetTrend(1, N), TargetSmoothed(1, N), AstroSeries(1, N), TermCurve(1, N),
      TermCurveAtPriceBars(0, PriceBars + 9), TargetAtPriceBars(0, PriceBars + 9)
{
    Resize(N, PriceBars);
}

// Drops all curves, marks and control values and makes them anew at the given size; marks have to
// be set again afterwards.
void TCompositeCalculation::Resize(int N, int PriceBars)
{
    for (TDArray* a : {&TargetSeries, &TargetTrend, &TargetSmoothed, &AstroSeries, &TermCurve}) {
        *a = TDArray(1, N);
        a->Fill(EmptyValue);
    }
    TermCurveAtPriceBars = TDArray(0, PriceBars + 9);
    TermCurveAtPriceBars.Fill(EmptyValue);
    TargetAtPriceBars = TDArray(0, PriceBars + 9);
    TargetAtPriceBars.Fill(EmptyValue);
    // One entry more than there are bars, so that a bar's number, counted from 1, is its index;
    // entry 0 is not read.
    BarMarks.assign(static_cast<std::size_t>(std::max(N, 0)) + 1, 0);
    // Each group starts as a copy of BarMarks, which must therefore have its new size by now.
    ControlMarks.assign(kControlGroups, BarMarks);
    ControlUpValues.assign(kControlGroups, TOrvuDoubleList());
    ControlDownValues.assign(kControlGroups, TOrvuDoubleList());
}

int TCompositeCalculation::CurrentZoneCount(const CompositeSettings& Settings) const
{
    // Depends on CyclesInTraining, so the answer belongs to the last Run that counted the cycles;
    // Run itself calls this only after counting.
    return ZoneCount(Settings.ZoneSplit, CyclesInTraining, ZoneCycleFactor(Settings.FirstItemsChosen));
}

void TCompositeCalculation::Calculate(TFindDynamic* Series, const CompositeSettings& Settings)
{
    // Without a series the method stops here, and the results of the previous calculation stay in
    // place.
    EndedAtStep = 1;
    if (!Series) return;
    // Resets the flag on every way out of Calculate, also when Run returns early or throws.
    struct Clear
    {
        bool& Flag;
        ~Clear() { Flag = false; }
    };
    // 2. the zone distributions the split asks for
    const int m = std::clamp(Settings.ZoneSplit, 1, MaxZoneDistributions);
    // The list grows but does not shrink here, so it can be longer than the current split; loops
    // over the zones in use also have to stop at the zone count.
    while (static_cast<int>(ZoneDistributions.size()) < m)
        ZoneDistributions.push_back(std::make_unique<ZoneDistribution>());
    // 3. the raw target
    BuildRawTarget(*Series, Settings.TargetIndicator, Settings.RandomTest, TargetSeries);
    // 4.
    Calculating = true;
    const Clear clear{Calculating};
    ZoneMask.Clear();
    ZonesStable = false;
    CorrelationCaption.clear();
    AZPresent = false;
    AZText.clear();
    PZText.clear();
    Run(*Series, Settings);
}

void TCompositeCalculation::Run(TFindDynamic& Series, const CompositeSettings& Settings)
{
    // The series table and the arrays of this object can differ in length; the shorter one limits
    // the loops over bars.
    const int n = std::min(Series.TableBars(), AstroSeries.Hi);
    // 5.
    EndedAtStep = 5;
    if (!Series.TableComputed || n < 1) return;
    // 6., 7. the term
    Term = MakeTermDefinition(Settings.Body1, Settings.Body2, Settings.CoordinateItem, Settings.HarmonicItem,
                              Settings.Midpoint, Settings.DoubleMidpoint);
    TermPeriodDays = TermPeriodInDays(Term);
    TermValid = TermIsValid(Term, Series.Bar(1));
    EndedAtStep = 7;
    // A caller can tell the early ends apart: 5 means that the table was not computed or has no
    // bars, 7 that the term is not valid.
    if (!TermValid) return;
    // 8. the range
    TermRange(Term, Series, RangeMin, RangeMax);
    for (TDistribution* d : {&Distribution, &UpMarksDistribution, &DownMarksDistribution})
        d->SetRange(RangeMin, RangeMax);
    for (auto& z : ZoneDistributions) {
        z->Distribution.SetRange(RangeMin, RangeMax);
        // The span starts inside out, so the first bar of a zone sets both ends; a zone without
        // bars keeps MinT above MaxT.
        z->MinT = 1e19;
        z->MaxT = -1e19;
    }
    // 9. the term values
    FillTermSeries(Term, Series, AstroSeries);
    // 10. the target algorithm
    TargetTrend.Fill(EmptyValue);
    TargetSmoothed.Fill(EmptyValue);
    // Trend and smoothed curve start as copies of the raw target, so they hold usable values also
    // when the chosen algorithm does not compute them.
    for (int i = 1; i <= n; ++i) {
        const double v = TargetSeries.GetValue(i);
        TargetTrend.SetValue(i, v);
        TargetSmoothed.SetValue(i, v);
    }
    // Comes after the term values because algorithm 0 reads them. Algorithm 1 is passed over when
    // the closes cross zero, and the raw target then stays.
    switch (Settings.Algorithm) {
    case 0:
        ApplySynodicTarget(Term, AstroSeries, TargetSeries);
        break;
    case 1:
        if (!ClosesCrossZero(Series)) {
            TrendWindow = AutoAdjustWindow(Term, Settings.AlphaFactor, Series.TMin, Series.TMax, n);
            ApplyAutoAdjust(TrendWindow, Settings.SmoothTarget, TargetSeries, TargetTrend, TargetSmoothed);
        }
        break;
    case 3:
        ApplyRandomTarget(TargetSeries, TargetTrend);
        break;
    default:
        break;
    }
    // 11. the orb
    Orb = ChooseCompositeOrb(Term, Settings.CoordinateItem, Settings);
    // 12. cycles and whether zones are possible
    CyclesInTraining = CountTrainingCycles(Term, Settings.LBC, Series.TMin);
    const double factor = ZoneCycleFactor(Settings.FirstItemsChosen);
    ZonesAvailable = ZonesPossible(CyclesInTraining, factor);
    // 13. the training window and the split
    const int lbc = std::clamp(Settings.LBCIndex, 1, n);
    MemoryFirst = MemoryFirstBar(Settings.MemoryMode, Settings.MemoryCycles, CyclesInTraining, lbc);
    const int zones = CurrentZoneCount(Settings);
    const ZoneSplit split = SplitZones(lbc, MemoryFirst, zones);
    ZoneSplitFirst = split.First;
    ZoneSplitLast = split.Last;
    ZoneSplitMode = Settings.MemoryMode;
    // 14. the training fill
    TrainingFill(Series, Settings, zones);
    // 15. re-binning
    const double accuracy = AccuracyOfIndex(Settings.AccuracyItem);
    // Has to follow the fill and come before the first use of Result and ResultCount below.
    Distribution.Rebin(true, accuracy);
    for (int k = 0; k < zones && k < static_cast<int>(ZoneDistributions.size()); ++k)
        ZoneDistributions[static_cast<std::size_t>(k)]->Distribution.Rebin(true, accuracy);
    // 16. shape and alignment
    if (Settings.Algorithm == 0) Distribution.EqualizeEnds();
    double least = EmptyValue;
    for (int r = 0; r <= Distribution.ResultCount; ++r) {
        const double v = Distribution.Result[static_cast<std::size_t>(r)];
        if (!IsEmptyValue(v) && (IsEmptyValue(least) || v < least)) least = v;
    }
    // Alignment to zero is offered only when every value that is not empty lies above 0: a least
    // value of 0.2 allows it, 0 or -0.1 does not.
    AlignmentEnabled = !IsEmptyValue(least) && least > 0;
    if (Settings.ZeroMaxAlignment && AlignmentEnabled) Distribution.SetScaleLimits(0, EmptyValue);
    // 17. the stability test (the predictable zones themselves come with the zone statistics)
    if (Settings.UseZones) {
        ZonesStable = TestZoneStability(ZoneDistributions, zones, Distribution.ResultCount + 1);
        const bool linear = IsLinearCoordinate(Term.Code);
        PredictableZoneResult pz =
            BuildPredictableZones(ZoneDistributions, zones, Distribution.ResultCount + 1, RangeMin, RangeMax,
                                  ZoneValueStyleOf(Term.OneBody(), linear), Settings.Parts);
        // The mask must be in place before BuildTermCurve, which may limit the curve to it.
        ZoneMask = std::move(pz.Mask);
        PZText = std::move(pz.Text);
    }
    // 18. the curve
    BuildTermCurve(Series, Settings);
    // 19. the correlation
    CalcIntervalCorrelation(Series, Settings);
    // 20., 21. the term values at the marked bars
    UpMarkValues.Clear();
    DownMarkValues.Clear();
    // Sorts the term values of the marked bars: 1 goes to Up, -1 to Down, and other marks are
    // ignored. The second limit covers a mark list shorter than the table.
    const auto collect = [&](const std::vector<std::int32_t>& Marks, TOrvuDoubleList& Up,
                             TOrvuDoubleList& Down) {
        for (int i = 1; i <= n && i < static_cast<int>(Marks.size()); ++i) {
            const std::int32_t mark = Marks[static_cast<std::size_t>(i)];
            if (mark == 1) Up.Add(AstroSeries.GetValue(i));
            if (mark == -1) Down.Add(AstroSeries.GetValue(i));
        }
    };
    collect(BarMarks, UpMarkValues, DownMarkValues);
    // The clamp keeps the group index inside the arrays made by Resize.
    ControlGroupCount = std::clamp(Settings.ControlGroups, 0, kControlGroups);
    for (int g = 0; g < ControlGroupCount; ++g) {
        const auto gi = static_cast<std::size_t>(g);
        ControlUpValues[gi].Clear();
        ControlDownValues[gi].Clear();
        collect(ControlMarks[gi], ControlUpValues[gi], ControlDownValues[gi]);
    }
    // 22. the active zones
    BuildZoneStatistics(Settings);
    // 23. the target at the price bars
    FillPriceBarArray(Series, TargetSeries, TargetAtPriceBars);
    // Set last, so 24 means that every step was gone through.
    EndedAtStep = 24;
}

// Adds the training bars to the term distribution and, when zones are possible, also to the
// distribution of the zone each bar falls in. It relies on MemoryFirst, the split, Orb and the
// term period, all set earlier in Run.
void TCompositeCalculation::TrainingFill(TFindDynamic& Series, const CompositeSettings& Settings,
                                         int ZoneCountNow)
{
    const int n = std::min(Series.TableBars(), AstroSeries.Hi);
    const int lbc = std::clamp(Settings.LBCIndex, 1, n);
    const bool withContext = !EventsEqual(Settings.Context, NeutralContext());
    const bool wrap = PairAllowedInCoordSystem(Term.Body1, Term.Body2, Term.Code);
    const ZoneSplit split{ZoneSplitFirst, ZoneSplitLast};
    // The points are collected in bar order on this thread (the context test reads the series), then
    // added: the term distribution split by bins, the zones one distribution a part.
    std::vector<std::vector<TDistribution::SmoothedPoint>> zonePoints(ZoneDistributions.size());
    const TrainingWindow window{MemoryFirst, lbc, Settings.LBC, Settings.Emphasis, TermPeriodDays};
    // Stays empty for a neutral context, which spares the event test at each bar.
    std::function<bool(int)> accept;
    if (withContext)
        accept = [&](int i) { return ComputeEventSeriesAt(Series, i, Settings.Context, nullptr); };
    std::function<void(int, double, double, double)> onBar;
    if (ZonesAvailable)
        onBar = [&](int i, double v, double x, double t) {
            // Zones count from 1 and the vector from 0; a bar with a number outside the list still
            // trains the term distribution but no zone.
            const int k = ZoneOfBar(Settings.MemoryMode, i, lbc, ZoneCountNow, split);
            if (k < 1 || k > static_cast<int>(ZoneDistributions.size())) return;
            ZoneDistribution& z = *ZoneDistributions[static_cast<std::size_t>(k - 1)];
            zonePoints[static_cast<std::size_t>(k - 1)].push_back({v, x, 1});
            z.MinT = std::min(z.MinT, t);
            z.MaxT = std::max(z.MaxT, t);
        };
    const std::vector<TDistribution::SmoothedPoint> points =
        CollectTrainingPoints(TargetSeries, AstroSeries, Series, window, accept, onBar);
    // The term distribution may use all available parts by itself. The zones below are already
    // spread over parts, so each of them is filled with a single one.
    Distribution.AddSmoothedPoints(wrap, Orb, points, ParallelPartsAvailable());
    // Part k touches only its own point list and its own distribution, so the parts need no lock.
    RunParts(static_cast<int>(zonePoints.size()), [&](int k) {
        const auto z = static_cast<std::size_t>(k);
        if (!zonePoints[z].empty())
            ZoneDistributions[z]->Distribution.AddSmoothedPoints(wrap, Orb, zonePoints[z], 1);
    });
}

void TCompositeCalculation::BuildTermCurve(const TFindDynamic& Series, const CompositeSettings& Settings)
{
    // The curve is limited to the predictable zones only when they are switched on, possible,
    // meant to be projected and at least one was found; otherwise the null mask lets the whole
    // curve through.
    const TOrvuDoubleList* mask =
        Settings.UseZones && ZonesAvailable && Settings.ProjectZones && ZoneMask.Count() > 0 ? &ZoneMask
                                                                                             : nullptr;
    TermCurve.Fill(EmptyValue);
    if (Series.TableComputed) ReadTermCurve(Distribution, AstroSeries, mask, Series.TableBars(), TermCurve);
    FillPriceBarArray(Series, TermCurve, TermCurveAtPriceBars);
    // The price bar values were copied from the unmirrored curve, so both arrays are turned here
    // once; a copy made after the mirror would be turned twice.
    if (Settings.Inverse)
        for (TDArray* a : {&TermCurve, &TermCurveAtPriceBars})
            for (int i = a->Lo; i <= a->Hi; ++i) {
                const double v = a->GetValue(i);
                // Empty bars are left alone, because a changed sign would alter the marker value.
                if (!IsEmptyValue(v)) a->SetValue(i, -v);
            }
}

void TCompositeCalculation::CalcIntervalCorrelation(TFindDynamic& Series, const CompositeSettings& Settings)
{
    const TIndicatorDescriptor d =
        CorrelationDescriptor(Settings.Algorithm == 2, Settings.TargetIndicator, TrendWindow);
    // The qv:: is needed: inside this method the plain name finds the member of the same name,
    // which hides the free function.
    const IntervalCorrelationResult r =
        qv::CalcIntervalCorrelation(Series, TermCurve, TargetSeries, d, Settings.CorrelationItem,
                                    Settings.LBCIndex, Settings.TestBorderIndex, CyclesInTraining);
    CorrelationValue = r.Value;
    CorrelationPairs = r.Pairs;
    EnoughTargetPoints = r.EnoughTargetPoints;
    CorrelationCaption = r.Caption;
    CorrelationShown = r.Shown;
    // The sign keeps its old value when no result is shown, so CorrelationShown has to be looked
    // at first.
    if (r.Shown) CorrelationPositive = r.Positive;
}

void TCompositeCalculation::BuildZoneStatistics(const CompositeSettings& Settings)
{
    ActiveZoneInput in;
    // The same test as for the wrap in TrainingFill, so the marks and the training treat the ends
    // of the range alike.
    in.Circular = PairAllowedInCoordSystem(Term.Body1, Term.Body2, Term.Code);
    in.Circle = Term.Circle;
    in.RangeMin = RangeMin;
    in.RangeMax = RangeMax;
    // The input holds pointers to the lists filled at the end of Run; it lives only for this call
    // and owns none of them.
    in.Up = &UpMarkValues;
    in.Down = &DownMarkValues;
    in.ControlUp = &ControlUpValues;
    in.ControlDown = &ControlDownValues;
    in.ControlGroupCount = ControlGroupCount;
    in.Critical = Settings.CriticalChiSquare;
    in.MinSampleSize = Settings.MinSampleSize;
    in.ReportMode = Settings.ActiveZoneReportMode;
    in.Accuracy = AccuracyOfIndex(Settings.AccuracyItem);
    // ResultCount is the last index, not the number of bins: 359 stands for 360 bins.
    in.ResultBins = Distribution.ResultCount + 1;
    // Clamped before the cast, so a setting out of range cannot become an unknown kind.
    in.Kind = static_cast<ActiveZoneKind>(std::clamp(Settings.ActiveZoneKind, 0, 3));
    in.Style = ZoneValueStyleOf(Term.OneBody(), IsLinearCoordinate(Term.Code));
    in.HighColor = CompositeColors()[ClusteringHighColor];
    in.LowColor = CompositeColors()[ClusteringLowColor];
    const ActiveZoneResult az = BuildActiveZones(in, UpMarksDistribution, DownMarksDistribution);
    AZPresent = az.Present;
    AZText = az.Text;
}

// Carries a curve from the table's bars over to the price bars by looking up each bar's moment.
// Price bars count from 0, table bars from 1, so the indexes cannot be swapped.
void TCompositeCalculation::FillPriceBarArray(const TFindDynamic& Series, const TDArray& From,
                                              TDArray& To) const
{
    To.Fill(EmptyValue);
    const TOrvuDoubleList& times = Series.TimeSet.BarTimes;
    // Moments beyond the end of To are left out.
    for (int j = 0; j < times.Count() && j <= To.Hi; ++j) {
        const double t = times.GetItem(j);
        if (IsEmptyValue(t)) continue;
        const int k = Series.IndexOfT(t);
        // -1 means that the moment has no bar in the table; the entry then stays empty.
        if (k != -1) To.SetValue(j, From.GetValue(k));
    }
}

} // namespace qv
