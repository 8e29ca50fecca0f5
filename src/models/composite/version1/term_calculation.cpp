/*
 * Computes one term from start to end: CalcTerm loads the target index, has TermStages check the
 * bodies, compute the term values, adapt the target and fill the distributions, then reads the
 * curve back, correlates it and looks for zones. The stages pass results on through members, so
 * their order matters. MarkTurningPoints fills the mark arrays that CalcTerm later turns into term
 * values, so it has to run before a calculation that should find active zones. Evaluate runs the
 * trading simulation on the finished curve.
 */
#include "models/composite/version1/term_calculation.hpp"

#include "core/geometry/angles.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/lists/pair_list_stats.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/signals/trade_signals.hpp"
#include "events/evaluation/coord_body_rules.hpp"
#include "events/statistics/chi_square.hpp"
#include "models/composite/composite_calculation.hpp"
#include "models/composite/composite_values.hpp"
#include "models/composite/statistics/active_zones.hpp"
#include "models/composite/statistics/interval_correlation.hpp"
#include "models/composite/statistics/trading_simulation.hpp"
#include "models/composite/target_function.hpp"
#include "models/composite/term_training.hpp"
#include "prices/descriptor/indicator_captions.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qv::composite1 {

namespace {

// Runs parallel to kFractionTexts: item 64 + k takes entry k of both, so an entry added to one
// needs its partner, and kManualItem has to stay at 64 plus the entry count (64 + 9 = 73).
constexpr std::array<double, 9> kFractions = {0.5, 1.0 / 3, 2.0 / 3, 0.25, 0.75, 0.2, 0.4, 0.6, 0.8};
constexpr std::array<const char*, 9> kFractionTexts = {"1/2H", "1/3H", "2/3H", "1/4H", "3/4H",
                                                       "1/5H", "2/5H", "3/5H", "4/5H"};
constexpr int kFirstFraction = 64;
constexpr int kManualItem = 73;

bool LinearKind(int Kind)
{
    return Kind == 4 || Kind == 5;
}

} // namespace

int CoordinateKindOfItem(int Item)
{
    return Item >= 0 && Item < static_cast<int>(CoordinateKinds.size())
               ? CoordinateKinds[static_cast<std::size_t>(Item)]
               : 0;
}

// Items 0 to 63 are whole harmonics (item 0 gives 1, item 63 gives 64), 64 to 72 are fractions (65
// gives 1/3) and 73 is the manual value; other items give 1.
double HarmonicOfItem(int Item, double ManualHarmonic)
{
    double h = 1;
    if (Item >= 0 && Item < kFirstFraction)
        h = Item + 1;
    else if (Item >= kFirstFraction && Item < kManualItem)
        h = kFractions[static_cast<std::size_t>(Item - kFirstFraction)];
    else if (Item == kManualItem)
        h = ManualHarmonic;
    // TermStages divides 360 by this result, so a manual harmonic of 0 has to become 1.
    return h == 0 ? 1 : h;
}

std::string HarmonicItemText(int Item)
{
    if (Item >= 0 && Item < kFirstFraction) return std::to_string(Item + 1) + "H";
    if (Item >= kFirstFraction && Item < kManualItem)
        return kFractionTexts[static_cast<std::size_t>(Item - kFirstFraction)];
    if (Item == kManualItem) return "Manual 1";
    return {};
}

double AccuracyOfItem(int Item)
{
    return AccuracyOfIndex(Item);
}

double TermOrb(const TermDefinition& Term, const TermSettings& S)
{
    const TermOrbs orbs{DmsToDecimal(S.OrbMain), DmsToDecimal(S.OrbDecl), DmsToDecimal(S.OrbLat),
                        DmsToDecimal(S.OrbMoon), DmsToDecimal(S.OrbInMundo)};
    return TermOrbOfMasks(Term, orbs, Term.BoundedDifference());
}

bool BodiesAllowed(int Kind, int A, int B)
{
    const auto in = [](int s, int lo, int hi) { return s >= lo && s <= hi; };
    if (!in(A, 0, 39) || !in(B, 0, 39)) return false;
    // Both bodies have to pass the kind's rule. Kind 0 takes the full range checked above, kinds 3
    // and 6 refuse every pair, kind 7 takes bodies 1 to 9, and kind 2 leaves out body 1 and
    // accepts just 30 and 34 above 14. Other kinds take 0 to 14.
    switch (Kind) {
    case 0:
        return true;
    case 3:
    case 6:
        return false;
    case 7:
        return in(A, 1, 9) && in(B, 1, 9);
    case 2: {
        const auto helio = [&](int s) { return s == 0 || in(s, 2, 14) || s == 30 || s == 34; };
        return helio(A) && helio(B);
    }
    default:
        return A < 15 && B < 15;
    }
}

int FirstTrainingBar(int Mode, double Cycles, double CyclesBeforeLBC, int L)
{
    return MemoryFirstBar(Mode, Cycles, CyclesBeforeLBC, L);
}

std::string SignedPercentText(double V)
{
    return SignedValueText(V);
}

TermCalculation::TermCalculation(int N)
{
    Resize(N);
}

// Empties the series and marks for N bars, so marking and calculation have to be done again
// afterwards. The mark vectors get N + 1 entries so that the bar number is the index. ControlMarks
// copies the zeroed TurningMarks, which is why that one is assigned first.
void TermCalculation::Resize(int N)
{
    for (TDArray* a : {&IndexSeries, &IndexMean, &TargetSmooth, &TermValues, &TermCurve}) {
        *a = TDArray(1, N);
        a->Fill(EmptyValue);
    }
    TurningMarks.assign(static_cast<std::size_t>(std::max(N, 0)) + 1, 0);
    ControlMarks.assign(ControlGroupLimit, TurningMarks);
    ControlTopValues.assign(ControlGroupLimit, TOrvuDoubleList());
    ControlBottomValues.assign(ControlGroupLimit, TOrvuDoubleList());
}

bool TermCalculation::Circular() const
{
    return PairAllowedInCoordSystem(BodyA, BodyB, Kind);
}

void TermCalculation::LoadIndex(TFindDynamic* Series, const TermSettings& S)
{
    if (!Series) return;
    BuildRawTarget(*Series, S.Index, S.RandomTest, IndexSeries);
}

// EndedAtStep tells how far the run got: 1 without a series, 2 without a computed table, 3 for a
// refused term, 10 when complete.
void TermCalculation::CalcTerm(TFindDynamic* Series, const TermSettings& S)
{
    EndedAtStep = 1;
    if (!Series) return;
    LoadIndex(Series, S);
    Busy = true;
    // The destructor clears Busy on each way out, early returns and exceptions included.
    struct Clear
    {
        bool& Flag;
        ~Clear() { Flag = false; }
    } const clear{Busy};
    // Cleared before the returns below, so that a run stopping at step 2 or 3 leaves no texts or
    // predictable zones of the previous term.
    VariationText.clear();
    AZPresent = false;
    PredictableZoneMask.Clear();
    SplitsAgree = false;
    PredictableZonesText.clear();
    ActiveZonesText.clear();
    EndedAtStep = 2;
    if (!Series->TableComputed || Series->TableBars() < 1) return;
    TermStages(*Series, S);
    if (!TermValid) return;
    if (S.Calculate && SplitEnabled) {
        const int b = MainDistribution.ResultCount;
        // The splits count as agreeing if they do so over the full range, either half or the
        // middle third. With 360 bins these are 0 to 359, 0 to 179, 179 to 359 and 120 to 239;
        // testing stops at the first success.
        SplitsAgree = CheckSplitsAgree(0, b - 1) || CheckSplitsAgree(0, (b - 1) / 2) ||
                      CheckSplitsAgree((b - 1) / 2, b - 1) ||
                      CheckSplitsAgree(static_cast<int>(std::nearbyint((b - 1) / 3.0)),
                                       static_cast<int>(std::nearbyint(2.0 * (b - 1) / 3)));
        // Has to run before ReadTermCurve, which may use the mask built here.
        FindPredictableZones();
    }
    ReadTermCurve(S);
    ShowCorrelation(S);
    CollectMarkValues();
    GroupCount = std::clamp(S.ControlGroups, 0, ControlGroupLimit);
    for (int g = 0; g < GroupCount; ++g) {
        const auto gi = static_cast<std::size_t>(g);
        ControlTopValues[gi].Clear();
        ControlBottomValues[gi].Clear();
        for (int i = 1; i <= TermValues.Hi && i < static_cast<int>(ControlMarks[gi].size()); ++i) {
            const int m = ControlMarks[gi][static_cast<std::size_t>(i)];
            if (m == 1) ControlTopValues[gi].Add(TermValues.GetValue(i));
            if (m == -1) ControlBottomValues[gi].Add(TermValues.GetValue(i));
        }
    }
    FindActiveZones(S);
    EndedAtStep = 10;
}

void TermCalculation::TermStages(TFindDynamic& Series, const TermSettings& S)
{
    const int n = std::min(Series.TableBars(), IndexSeries.Hi);
    // 2. validity
    Kind = CoordinateKindOfItem(S.CoordinateItem);
    BodyA = S.BodyA;
    BodyB = S.BodyB;
    H = HarmonicOfItem(S.HarmonicItem, S.ManualHarmonic);
    Circle = 360 / H;
    Term = TermDefinition{};
    Term.Body1 = BodyA;
    Term.Body2 = BodyB;
    Term.Code = Kind;
    Term.Harmonic = H;
    Term.Circle = Circle;
    Term.HarmonicItem = S.HarmonicItem >= kFirstFraction
                            ? FirstFractionalHarmonic + (S.HarmonicItem - kFirstFraction)
                            : S.HarmonicItem;
    Term.Midpoint = S.Midpoint;
    Term.DoubleMidpoint = S.DoubleMidpoint;
    // BodiesAllowed comes first so that no body value is asked for with a refused pair. The value
    // test looks at bar 1 alone: a body without a value there makes the term invalid.
    TermValid = BodiesAllowed(Kind, BodyA, BodyB) &&
                !IsEmptyValue(TermBodyValue(Term, Series.Bar(1), BodyA)) &&
                !IsEmptyValue(TermBodyValue(Term, Series.Bar(1), BodyB));
    EndedAtStep = 3;
    if (!TermValid) return;
    // 3., 4. range
    TermRange(Term, Series, RangeMin, RangeMax);
    // One range for the main, split, tops and bottoms distributions keeps them comparable.
    // CheckSplitsAgree relies on this, and on the common accuracy in stage 10, because it is given
    // bin numbers worked out from the main distribution.
    for (TDistribution* d : {&MainDistribution, &TopsDistribution, &BottomsDistribution})
        d->SetRange(RangeMin, RangeMax);
    for (std::size_t k = 0; k < SplitDistributions.size(); ++k) {
        SplitDistributions[k].SetRange(RangeMin, RangeMax);
        // Reversed limits, so the first time seen in an interval replaces both; an interval
        // without bars keeps its minimum above its maximum.
        SplitMinT[k] = 1e19;
        SplitMaxT[k] = -1e19;
    }
    // 5. term values
    FillTermSeries(Term, Series, TermValues);
    // 6. target
    IndexMean.Fill(EmptyValue);
    TargetSmooth.Fill(EmptyValue);
    for (int i = 1; i <= n; ++i) {
        IndexMean.SetValue(i, IndexSeries.GetValue(i));
        TargetSmooth.SetValue(i, IndexSeries.GetValue(i));
    }
    switch (S.Algorithm) {
    case 0:
        // Takes the term values as input, which is why they are filled before the target.
        ApplySynodicTarget(Term, TermValues, IndexSeries);
        break;
    case 1:
        // With closes that cross zero the oscillator is skipped and the target stays the plain
        // index.
        if (!ClosesCrossZero(Series)) {
            K = AutoAdjustWindow(Term, S.Alpha, Series.TMin, Series.TMax, n);
            ApplyAutoAdjust(K, S.SmoothTarget, IndexSeries, IndexMean, TargetSmooth);
        }
        break;
    case 3:
        ApplyRandomTarget(IndexSeries, IndexMean);
        break;
    default:
        break;
    }
    // 7. orb
    Orb = TermOrb(Term, S);
    // 8. training window and split region
    CyclesBeforeLBC = CountTrainingCycles(Term, S.LBC, Series.TMin);
    SplitCount = std::clamp(S.Split, 2, MaxSplits);
    // Each interval needs more than 1.2 cycles: 5 cycles in 4 intervals (1.25) pass, 4 in 4 (1) do
    // not. A term without a cycle count is let through.
    SplitEnabled = IsEmptyValue(CyclesBeforeLBC) || CyclesBeforeLBC / SplitCount > 1.2;
    // std::clamp requires n to be at least 1, so the series must have been sized for at least one
    // bar before a calculation.
    L = std::clamp(S.LBCIndex, 1, n);
    TrainingMode = S.TrainingMode;
    // The order is fixed here: FirstBar needs L and the cycle count, the zone limits need FirstBar
    // and SplitCount, and Fill reads those limits from SplitFirst and SplitLast.
    FirstBar = FirstTrainingBar(S.TrainingMode, S.Cycles, CyclesBeforeLBC, L);
    const ZoneSplit split = SplitZones(L, FirstBar, SplitCount);
    SplitFirst = split.First;
    SplitLast = split.Last;
    // 9. filling
    Fill(Series, S);
    // 10. rebinning and summary
    const double accuracy = AccuracyOfItem(S.AccuracyItem);
    MainDistribution.Rebin(true, accuracy);
    for (int k = 0; k < SplitCount; ++k)
        SplitDistributions[static_cast<std::size_t>(k)].Rebin(true, accuracy);
    // Both start empty, and the empty value is itself a positive number, so the tests below have
    // to check for it as well as compare with 0.
    double mx = EmptyValue, mn = EmptyValue;
    for (int r = 0; r <= MainDistribution.ResultCount; ++r) {
        const double v = MainDistribution.Result[static_cast<std::size_t>(r)];
        if (IsEmptyValue(v)) continue;
        if (IsEmptyValue(mx) || v > mx) mx = v;
        if (IsEmptyValue(mn) || v < mn) mn = v;
    }
    VariationText.clear();
    // The spread as a share of the maximum: 80 and 60 give (80 - 60) x 100 / 80 = 25 percent. A
    // minimum of 0 or less gives no text.
    if (!IsEmptyValue(mx) && mx != 0 && mn > 0)
        VariationText = "Variation=" + FormatFloatText("%f", (mx - mn) * 100 / mx) + "%";
    // Comes after the minimum and maximum are taken, so filled-in bins do not change the variation
    // text or AlignmentEnabled.
    if (S.Algorithm == 0) FillEmptyBins(MainDistribution);
    AlignmentEnabled = !IsEmptyValue(mn) && mn > 0;
    if (S.ZeroMax && AlignmentEnabled) MainDistribution.SetScaleLimits(0, EmptyValue);
    BinStatistic = MainDistribution.BinStatistic();
}

void TermCalculation::Fill(TFindDynamic& Series, const TermSettings& S)
{
    const bool wrap = Circular();
    std::array<std::vector<TDistribution::SmoothedPoint>, MaxSplits> splitPoints;
    const TrainingWindow window{FirstBar, L, S.LBC, 0, EmptyValue};
    std::function<bool(int)> accept;
    if (S.HasContext) accept = [&](int i) { return ComputeEventSeriesAt(Series, i, S.Context, nullptr); };
    std::function<void(int, double, double, double)> onBar;
    const ZoneSplit split{SplitFirst, SplitLast};
    if (SplitEnabled)
        onBar = [&](int i, double v, double x, double t) {
            // ZoneOfBar numbers the intervals from 1, while the arrays start at 0. A bar with a
            // number outside 1 to SplitCount stays out of the splits.
            const int k = ZoneOfBar(S.TrainingMode, i, L, SplitCount, split);
            if (k < 1 || k > SplitCount) return;
            const auto z = static_cast<std::size_t>(k - 1);
            splitPoints[z].push_back({v, x, 1});
            SplitMinT[z] = std::min(SplitMinT[z], t);
            SplitMaxT[z] = std::max(SplitMaxT[z], t);
        };
    const std::vector<TDistribution::SmoothedPoint> points =
        CollectTrainingPoints(IndexSeries, TermValues, Series, window, accept, onBar);
    MainDistribution.AddSmoothedPoints(wrap, Orb, points, ParallelPartsAvailable());
    // Each part touches its own interval's points and distribution, so parts can run side by side
    // without locks. The final 1, where the main call passes the available parts, keeps parallel
    // work from nesting. With splitting off the point lists are empty and nothing is added.
    RunParts(SplitCount, [&](int k) {
        const auto z = static_cast<std::size_t>(k);
        if (!splitPoints[z].empty()) SplitDistributions[z].AddSmoothedPoints(wrap, Orb, splitPoints[z], 1);
    });
}

void TermCalculation::ReadTermCurve(const TermSettings& S)
{
    // An empty mask is passed as none, so a search that found no predictable zones still lets the
    // curve be read without a mask.
    const TOrvuDoubleList* mask =
        S.Calculate && SplitEnabled && S.Projection && PredictableZoneMask.Count() > 0 ? &PredictableZoneMask
                                                                                       : nullptr;
    TermCurve.Fill(EmptyValue);
    // The qualifier reaches the free function; the plain name would find this member instead.
    qv::ReadTermCurve(MainDistribution, TermValues, mask, TermValues.Hi, TermCurve);
}

// K and Orb come from the last CalcTerm while the algorithm, index and bodies are read from S, so
// S has to be the settings of that calculation. Algorithms outside 0 to 2 give the orb alone.
std::string TermCalculation::ShowTargetText(const TermSettings& S) const
{
    std::string c;
    IndicatorCaption(S.Index, c);
    const std::string q = "\"";
    std::string text;
    switch (S.Algorithm) {
    case 0:
        // The space after \xB0 ends the hex escape, which would otherwise take in a following hex
        // digit such as the A of Aries.
        text = "Target Function= " + q + c + q + " minus " + q + c + q +
               (S.BodyA != S.BodyB ? std::string(" for conjunction") : std::string(" for 0\xB0 Aries"));
        break;
    case 1:
        text = "Target Function=relative oscillator for " + c + " (Period=" + std::to_string(K) + ")";
        break;
    case 2:
        text = "Target Function= " + c;
        break;
    default:
        break;
    }
    return text + " (Orb=" + AngleToText(1, Orb) + ")";
}

// Each call copies the splits anew, so the agreement tests in CalcTerm can copy them up to four
// times; changing the list does not change the members.
ZoneDistributionList TermCalculation::SplitList() const
{
    // The split distributions as the composite model's zone list (copies: the agreement tests read
    // the result bins only).
    ZoneDistributionList list;
    for (int k = 0; k < SplitCount; ++k) {
        auto z = std::make_unique<ZoneDistribution>();
        z->Distribution = SplitDistributions[static_cast<std::size_t>(k)];
        list.push_back(std::move(z));
    }
    return list;
}

bool TermCalculation::CheckSplitsAgree(int First, int Last) const
{
    return ZonesAgree(SplitList(), SplitCount, First, Last);
}

bool TermCalculation::WindowAgrees(int First, int Last, double& Sum) const
{
    return IsRangePredictable(SplitList(), SplitCount, First, Last, Sum);
}

void TermCalculation::FindPredictableZones()
{
    // The two flags are false, false for a pair of bodies, true, false for one body in a circular
    // coordinate and true, true for one body otherwise. ZoneInput and TermValueText make the same
    // three-way choice, so a change belongs in each of them.
    const ZoneValueStyle style =
        ZoneValueStyleOf(BodyA == BodyB && Circular() ? true : BodyA == BodyB, BodyA == BodyB && !Circular());
    PredictableZoneResult pz = BuildPredictableZones(SplitList(), SplitCount, MainDistribution.ResultCount,
                                                     RangeMin, RangeMax, style, 0);
    PredictableZoneMask = std::move(pz.Mask);
    PredictableZonesText = std::move(pz.Text);
}

std::string TermCalculation::TermValueText(double Value) const
{
    if (BodyA == BodyB) return Circular() ? ZodiacPositionToText(101, Value) : LatitudeToText(1, Value);
    return AngleToText(1, Value);
}

void TermCalculation::ShowCorrelation(const TermSettings& S)
{
    const int n = TermCurve.Hi;
    const SampleBars bars = SampleIntervalBars(S.CorrelationItem, S.LBCIndex, S.TestBorderIndex, n);
    std::vector<double> x, y;
    int targets = 0;
    for (int i = std::max(bars.First, 1); i <= std::min(bars.Last, n); ++i) {
        const double c = TermCurve.GetValue(i), t = IndexSeries.GetValue(i);
        // Counts index values even where the curve is empty, so EnoughPoints can be true while too
        // few pairs remain to show a correlation.
        if (!IsEmptyValue(t)) ++targets;
        if (IsEmptyValue(c) || IsEmptyValue(t)) continue;
        x.push_back(c);
        y.push_back(t);
    }
    Correlation = x.empty() ? EmptyValue : PearsonCorrelation(x, y);
    CorrelationPairs = static_cast<int>(x.size());
    // Needs more pairs than MinCorrelationPoints and more than 2 cycles; exactly 2 is refused. A
    // term without a period carries the large empty value as its cycle count and so passes.
    CorrelationShown =
        !IsEmptyValue(Correlation) && CorrelationPairs > MinCorrelationPoints && !(CyclesBeforeLBC <= 2.0);
    if (!CorrelationShown) {
        CorrelationText = "not enough information on " + SampleIntervalName(S.CorrelationItem) + " interval";
    } else {
        CorrelationPositive = Correlation > 0;
        CorrelationText = "Correlation=" + FormatFloatText("%7.4f", Correlation);
    }
    EnoughPoints = targets > MinCorrelationPoints;
}

void TermCalculation::Evaluate(TFindDynamic* Series, const TermSettings& S)
{
    if (!Series || !Series->TableComputed) return;
    const int n = TermCurve.Hi;
    TradingSettings t;
    // Without a chosen start the simulation begins at the LBC bar, and LBCIndex 0 becomes bar 1.
    t.FirstBar = S.SignalFirst > 0 ? S.SignalFirst : std::clamp(S.LBCIndex, 1, std::max(n, 1));
    t.LastBar = S.SignalLast > 0 ? S.SignalLast : n;
    t.MinSpreadPercent = S.MinSpread;
    t.Enabled = S.ShowBuySell;
    t.LocalTurns = true;
    TradingResult r;
    RunTradingSimulation(*Series, TermCurve, t, r);
    // The simulation has already run with Enabled false. Its result is dropped: the text and
    // pictures are cleared, while figures such as Capital keep their last values.
    if (!S.ShowBuySell) {
        TradeStatsText.clear();
        ProfitPicture = LossPicture = false;
        return;
    }
    TradeSignals = r.Signals;
    Capital = r.Profit;
    BuyHold = r.BuyHold;
    Annual = r.Annual;
    AvgLength = r.AvgLength;
    Trades = r.Count;
    Gains = r.Gains;
    Losses = r.Losses;
    TradeLines = r.List;
    TradeStatsText = r.Summary;
    ProfitPicture = r.ProfitPicture;
    LossPicture = r.LossPicture;
    // Refreshes the correlation for the interval now set in S without a new CalcTerm.
    ShowCorrelation(S);
}

void TermCalculation::MarkTurningPoints(TFindDynamic& Series, const TermSettings& S)
{
    ActiveZoneMarking m;
    m.Kind = S.ZoneKind == 1   ? ActiveZoneKind::TurningPoints
             : S.ZoneKind == 2 ? ActiveZoneKind::StrongMoves
                               : ActiveZoneKind::None;
    m.Indicator = S.Zigzag;
    m.MinChanges = S.MinChanges;
    m.LBCBar = std::clamp(S.LBCIndex, 1, std::max(Series.TableBars(), 1));
    m.Context = S.HasContext ? &S.Context : nullptr;
    m.ControlGroups = std::clamp(S.ControlGroups, 1, ControlGroupLimit);
    m.BarOrder = true;
    // 100 bars need 101 entries. Growing goes through Resize, which also empties the index, term
    // and curve series, so a CalcTerm has to follow.
    if (TurningMarks.size() < static_cast<std::size_t>(Series.TableBars()) + 1) Resize(Series.TableBars());
    MarkCount = MarkActiveZoneEvents(Series, m, TurningMarks, ControlMarks);
    ZoneKindShown = S.ZoneKind;
    // Runs on the first marking only: points start switched on with up to 360 marks, and later
    // calls leave both switches as they are.
    if (!Marked) {
        PointsOn = MarkCount <= 360;
        AZOn = true;
        Marked = true;
    }
}

void TermCalculation::CollectMarkValues()
{
    TopValues.Clear();
    BottomValues.Clear();
    if (!TermValid) return;
    for (int i = 1; i <= TermValues.Hi && i < static_cast<int>(TurningMarks.size()); ++i) {
        const int m = TurningMarks[static_cast<std::size_t>(i)];
        if (m == 1) TopValues.Add(TermValues.GetValue(i));
        if (m == -1) BottomValues.Add(TermValues.GetValue(i));
    }
}

namespace {

// The result holds pointers to the lists in C, so C must outlive it, and the lists must have been
// collected for the current term beforehand.
ActiveZoneInput ZoneInput(const TermCalculation& C, const TermSettings& S)
{
    ActiveZoneInput in;
    in.Circular = PairAllowedInCoordSystem(C.BodyA, C.BodyB, C.Kind);
    in.Circle = C.Circle;
    in.RangeMin = C.RangeMin;
    in.RangeMax = C.RangeMax;
    in.Up = &C.TopValues;
    in.Down = &C.BottomValues;
    in.ControlUp = &C.ControlTopValues;
    in.ControlDown = &C.ControlBottomValues;
    in.ControlGroupCount = C.GroupCount;
    in.Critical = S.CriticalChiSquare;
    in.MinSampleSize = S.MinSampleSize;
    in.ReportMode = S.StatisticsMode;
    in.Accuracy = AccuracyOfItem(S.AccuracyItem);
    in.ResultBins = C.MainDistribution.ResultCount;
    in.Kind = S.ZoneKind == 1   ? ActiveZoneKind::TurningPoints
              : S.ZoneKind == 2 ? ActiveZoneKind::StrongMoves
                                : ActiveZoneKind::None;
    in.Style = C.BodyA == C.BodyB ? (in.Circular ? ZoneValueStyle::Zodiac : ZoneValueStyle::Latitude)
                                  : ZoneValueStyle::Angle;
    return in;
}

} // namespace

void TermCalculation::FindActiveZones(const TermSettings& S)
{
    ZoneKindShown = S.ZoneKind;
    const ActiveZoneInput in = ZoneInput(*this, S);
    // Needs the mark lists and GroupCount set earlier in CalcTerm; the two distributions already
    // have their range from TermStages.
    const ActiveZoneResult r = BuildActiveZones(in, TopsDistribution, BottomsDistribution);
    AZPresent = r.Present;
    ActiveZonesText = r.Text;
}

void TermCalculation::ZoneStatistics(int Kind_, double From, double To, int& Inside, int& Control,
                                     double& Chi, double& Probability) const
{
    // The bodies, range and mark lists come from the last calculation, but the critical value,
    // sample size and zone kind are the defaults of TermSettings.
    TermSettings s;
    const ActiveZoneInput in = ZoneInput(*this, s);
    ZoneChiSquare(in, Kind_, From, To, Inside, Control, Chi, Probability);
}

std::string TermCalculation::PointKindName(int Kind_) const
{
    // Goes by the kind last marked or calculated, not by current settings, so the name fits the
    // zones that were worked out.
    const ActiveZoneKind k = ZoneKindShown == 1   ? ActiveZoneKind::TurningPoints
                             : ZoneKindShown == 2 ? ActiveZoneKind::StrongMoves
                                                  : ActiveZoneKind::None;
    return ActiveZoneKindName(k, Kind_);
}

} // namespace qv::composite1
