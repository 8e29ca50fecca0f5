/*
 * Keeps a list of weighted terms over the bars of a price series and sums them into one composite
 * curve, which is then compared with a target curve and traded in a simulation. Recomputing flows
 * one way: EnsureSizes fits the arrays to the series, RecomputeTermList fills each term's curve,
 * SumTerms adds them, and the simulation, correlation and time axis read the sum. Changing
 * weights, selection or the list itself needs only RecalculateSum, while a new series needs
 * RecomputeTerms and a new target needs RefreshAnalyzedIndex. Empty values mark bars without data
 * throughout and are never added, negated or correlated.
 */
#include "models/composite/box/composite_box.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/random/random.hpp"
#include "core/settings/file_counts.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/signals/trade_signals.hpp"
#include "models/composite/statistics/interval_correlation.hpp"
#include "models/composite/statistics/trading_simulation.hpp"
#include "models/composite/target_function.hpp"
#include "platform/file_error.hpp"
#include "prices/descriptor/descriptor_settings.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace qv::composite {

namespace {

// Names the series a term is fitted to, and serves as the key under which terms share a target.
// Kind 0 brings its own indicator; otherwise the price slot of cycle terms is used.
TIndicatorDescriptor RawTargetDescriptor(const TCompTerm& Term)
{
    if (Term.Kind == 0) return Term.TargetIndicator;
    TIndicatorDescriptor slot;
    slot.Kind = 0;
    slot.ValueKind = CycleTermPriceSlot;
    return slot;
}

// Empty bars are skipped, because a negated empty marker would pass for a real value.
void MirrorValues(TDArray& A)
{
    for (int i = A.Lo; i <= A.Hi; ++i) {
        const double v = A.GetValue(i);
        if (!IsEmptyValue(v)) A.SetValue(i, -v);
    }
}

} // namespace

// Works in three stages: raw targets are built one after another, then the terms that draw random
// numbers are computed in list order, then the rest run in parallel. Each term writes to its own
// curve, and the shared targets are only read by then.
void RecomputeTermList(TermList& Terms, TFindDynamic* Series, const TermEnvironment& Env, int Parts)
{
    if (Terms.empty()) return;
    TermEnvironment env = Env;
    // The work is already divided by term below, so each term's own calculation is held to one
    // part.
    env.Parts = 1;
    // The raw targets on this thread: the price series' caches are not for concurrent use.
    std::vector<std::pair<TIndicatorDescriptor, std::unique_ptr<TDArray>>> targets;
    // An entry stays null when no raw target was prepared, for instance because the series has no
    // computed table, and the calculation receives that null.
    std::vector<const TDArray*> targetOf(Terms.size(), nullptr);
    const int n = Series ? Series->TableBars() : 0;
    if (Series && Series->TableComputed && n > 0)
        for (std::size_t k = 0; k < Terms.size(); ++k) {
            const TCompTerm& t = *Terms[k];
            if (t.Kind != 0 && t.Kind != 1) continue;
            const TIndicatorDescriptor d = RawTargetDescriptor(t);
            // Terms with equal descriptors share one array, so forty terms on the same indicator
            // build it once.
            auto it =
                std::find_if(targets.begin(), targets.end(), [&](const auto& p) { return p.first == d; });
            if (it == targets.end()) {
                auto a = std::make_unique<TDArray>(1, n);
                BuildRawTarget(*Series, d, false, *a);
                targets.emplace_back(d, std::move(a));
                it = targets.end() - 1;
            }
            // The pointer stays valid while targets grows, since the vector moves the unique_ptr
            // and not the array it owns.
            targetOf[k] = it->second.get();
        }
    const auto compute = [&](std::size_t k) {
        TCompTerm& t = *Terms[k];
        t.FindDynamic = Series;
        if (t.Kind == 0) {
            t.VSmoothTargetFunction = false;
            t.CalcAstroTerm(Series, env, targetOf[k]);
        } else if (t.Kind == 1)
            t.CalcCycleTerm(Series, env, CycleTermPriceSlot, t.CircleOrbis, t.Period, t.VComboBox8ItemIndex,
                            targetOf[k]);
    };
    // The terms that draw from the program generator, in list order on this thread.
    std::vector<int> others;
    for (std::size_t k = 0; k < Terms.size(); ++k) {
        // Random draws depend on the order of the calls. Running these terms in sequence gives the
        // same term the same numbers for the same generator state, which parallel running would
        // not.
        if (Terms[k]->DrawsRandomValues())
            compute(k);
        else
            others.push_back(static_cast<int>(k));
    }
    const int parts = Parts > 0 ? Parts : ParallelPartsAvailable();
    RunItemsInParts(static_cast<int>(others.size()), parts,
                    [&](int i) { compute(static_cast<std::size_t>(others[static_cast<std::size_t>(i)])); });
}

std::string TermLine(const TCompTerm& Term)
{
    std::string s = Term.Header + " W:" + TrimShort(FloatToCompactText(false, Term.W)) +
                    " ORB:" + AngleToText(1, Term.SmoothingOrb);
    // Index 0 and 1 each add a smoothing text; with another index the line ends after the orb.
    if (Term.VComboBox11ItemIndex == 0)
        s += " SM:ALL";
    else if (Term.VComboBox11ItemIndex == 1)
        s += " SM:" + TrimShort(FormatFloatText("%4.1f", Term.VNumInp8Value));
    if (s.size() > 255) s.resize(255);
    return s;
}

TCompositeBox::TCompositeBox() : AnalyzedIndex(DefaultRpoDescriptor) {}

int TCompositeBox::BarCount() const
{
    return FindDynamic ? FindDynamic->TableBars() : 0;
}

// Returns at once while neither the bar count nor the number of bar times has changed, so existing
// curves survive repeated calls. A change discards the composite and target curves, which must
// then be recomputed.
void TCompositeBox::EnsureSizes()
{
    const int n = BarCount();
    const int times = FindDynamic ? FindDynamic->TimeSet.BarTimes.Count() : 0;
    if (n == sizedBars_ && times == sizedTimes_) return;
    CompositeCurve = TDArray(1, n);
    CompositeCurve.Fill(EmptyValue);
    TargetCurve = TDArray(1, n);
    TargetCurve.Fill(0);
    CompositeOnTimeAxis = TDArray(0, times + 9);
    CompositeOnTimeAxis.Fill(EmptyValue);
    TargetOnTimeAxis = TDArray(0, times + 9);
    TargetOnTimeAxis.Fill(0);
    // Terms made over another bar count start again from an empty curve.
    for (auto& t : Terms)
        if (t->Curve.Hi != n) {
            t->Curve = TDArray(1, n);
            t->Curve.Fill(EmptyValue);
        }
    // A negative sizedBars_ means that nothing has been sized yet, and the trading bars are then
    // left alone. Later changes fit them to the series: going from 1000 to 600 bars turns a first
    // bar of 800 into 600 and sets the last bar to 600.
    if (sizedBars_ >= 0) {
        TradeFirstBar = std::clamp(TradeFirstBar, 1, std::max(n, 1));
        TradeLastBar = n;
    }
    sizedBars_ = n;
    sizedTimes_ = times;
}

// Without a profile the terms get an empty moment and bar 1; with one, an index below 1 is raised
// to 1.
TermEnvironment TCompositeBox::Environment() const
{
    const double lbc = Profile ? Profile->GetLBC() : EmptyValue;
    const int index = Profile ? Profile->CalcLBCIndex() : 1;
    return CurrentTermEnvironment(lbc, std::max(index, 1));
}

void TCompositeBox::ClearTerms()
{
    Terms.clear();
}

// The order matters: the simulation, the correlation and the time axis all read the curve that
// SumTerms has just rebuilt.
void TCompositeBox::RecalculateSum(int Parts)
{
    SumTerms(Parts);
    RunTradingSimulation();
    // Needed although RunTradingSimulation ends with the same call, because that method returns
    // early when BuySellPoints is off.
    CalcIntervalCorrelation(IntervalKind);
    FillTimeAxis();
    // Mirroring comes last, so the simulation and the correlation above see the unmirrored sum.
    // SumTerms starts from empty values each time, so repeated calls do not flip the curve back.
    if (Inverse) {
        MirrorValues(CompositeCurve);
        MirrorValues(CompositeOnTimeAxis);
    }
}

// Copies each term's curve into a plain vector in which entry i is bar i. SumTerms accepts the
// result as Decoded and then reads the vectors instead of calling GetValue for each bar.
std::vector<std::vector<double>> TCompositeBox::TermValues(int Parts) const
{
    std::vector<std::vector<double>> values(Terms.size());
    const int count = static_cast<int>(Terms.size());
    const int parts = std::clamp(Parts > 0 ? Parts : ParallelPartsAvailable(), 1, std::max(count, 1));
    RunParts(parts, [&](int p) {
        // Neighbouring parts share their boundary, so each term belongs to exactly one part: 10
        // terms in 3 parts give 0..2, 3..5 and 6..9.
        for (int k = count * p / parts; k < count * (p + 1) / parts; ++k) {
            const TDArray& curve = Terms[static_cast<std::size_t>(k)]->Curve;
            std::vector<double>& v = values[static_cast<std::size_t>(k)];
            v.resize(static_cast<std::size_t>(std::max(curve.Hi + 1, 0)));
            for (int i = 0; i <= curve.Hi; ++i)
                v[static_cast<std::size_t>(i)] = curve.GetValue(i);
        }
    });
    return values;
}

void TCompositeBox::FillTimeAxis()
{
    CompositeOnTimeAxis.Fill(EmptyValue);
    if (!FindDynamic) return;
    const TOrvuDoubleList& times = FindDynamic->TimeSet.BarTimes;
    for (int j = 0; j < times.Count() && j <= CompositeOnTimeAxis.Hi; ++j) {
        const double t = times.GetItem(j);
        if (IsEmptyValue(t)) continue;
        const int i = FindDynamic->IndexOfT(t);
        // An index of -1 means that no bar belongs to this moment, and the entry stays empty.
        if (i != -1) CompositeOnTimeAxis.SetValue(j, CompositeCurve.GetValue(i));
    }
}

// A bar's value is the sum of weight times value over the selected terms that have a value there.
// With weights 0.5 and 2, the values 10 and 3 give 11, while 10 and an empty value give 5. A bar
// where no term has a value stays empty.
void TCompositeBox::SumTerms(int Parts, const std::vector<std::vector<double>>* Decoded)
{
    EnsureSizes();
    const int n = BarCount();
    CompositeCurve.Fill(EmptyValue);
    // Bars in parts, each bar summed over the terms in list order.
    const int parts = std::clamp(Parts > 0 ? Parts : ParallelPartsAvailable(), 1, std::max(n, 1));
    // Term by term over a part's bars: every bar still adds its terms in list order.
    RunParts(parts, [&](int p) {
        // Computed in 64 bits, since bars times parts could exceed an int. With 10 bars in 3 parts
        // the ranges are 1..3, 4..6 and 7..10.
        const int first = 1 + static_cast<int>(static_cast<long long>(n) * p / parts);
        const int last = static_cast<int>(static_cast<long long>(n) * (p + 1) / parts);
        // Catches a series without bars, where the single part runs from 1 to 0.
        if (last < first) return;
        std::vector<double> sum(static_cast<std::size_t>(last - first + 1), EmptyValue);
        const auto add = [&](double w, int hi, const auto& ValueAt) {
            for (int i = first; i <= hi; ++i) {
                const double v = ValueAt(i);
                if (IsEmptyValue(v)) continue;
                double& s = sum[static_cast<std::size_t>(i - first)];
                // The first value replaces the empty marker instead of being added to it.
                s = IsEmptyValue(s) ? w * v : s + w * v;
            }
        };
        for (std::size_t k = 0; k < Terms.size(); ++k) {
            const TCompTerm& t = *Terms[k];
            if (!t.Selected) continue;
            // A curve shorter than the part contributes only the bars it has.
            const int hi = std::min(last, static_cast<int>(t.Curve.Hi));
            // Values of another term list, or of a curve since fitted to the bars, are not taken.
            if (Decoded && Decoded->size() == Terms.size() &&
                static_cast<int>((*Decoded)[k].size()) == t.Curve.Hi + 1) {
                const double* v = (*Decoded)[k].data();
                add(t.W, hi, [v](int i) { return v[i]; });
            } else {
                add(t.W, hi, [&t](int i) { return t.Curve.GetValue(i); });
            }
        }
        for (int i = first; i <= last; ++i) {
            const double s = sum[static_cast<std::size_t>(i - first)];
            CompositeCurve.SetValue(i, s);
            // The offset goes onto the value as stored.
            if (!IsEmptyValue(s) && CompositeOffset != 0)
                CompositeCurve.SetValue(i, CompositeCurve.GetValue(i) + CompositeOffset);
        }
    });
    // Smoothing works on the finished curve, outside the parts, so the division into parts does
    // not influence it.
    CompositeCurve.Smooth(SmoothPasses, 3);
}

// Computes the indicator on the bars of the price series and samples it at the evenly spaced
// moments of the box's own bars. It changes only the target side, so the correlation keeps its old
// value until it is calculated again.
void TCompositeBox::RefreshAnalyzedIndex()
{
    EnsureSizes();
    const int n = BarCount();
    TargetCurve.Fill(EmptyValue);
    if (FindDynamic && n > 0) {
        TTime_Set& ps = FindDynamic->TimeSet;
        // One entry more than there are bars, so that the test k < indicator.Count() below still
        // admits the last bar.
        TTempArray indicator(ps.Count() + 1);
        indicator.Fill(EmptyValue);
        if (ps.Count() > 0) CalcIndicator(ps, AnalyzedIndex, &indicator);
        const double firstT = FindDynamic->TMin, lastT = FindDynamic->TMax;
        for (int i = 1; i <= n; ++i) {
            // With moments from 100 to 108 and 5 bars, bar 3 falls on 104. A single bar is handled
            // apart because n - 1 would be 0.
            const double t = n == 1 ? firstT : firstT + (lastT - firstT) * (i - 1) / (n - 1);
            const int k = ps.IndexOfTime(0, t);
            const TSingle_Time_Set* bar = ps.Bar(k);
            // A bar three or more bar periods away does not count as a match, so moments inside a
            // long gap in the data stay empty.
            if (bar && std::fabs(bar->Time - t) < 3 * ps.BarPeriod && k >= 0 && k < indicator.Count())
                TargetCurve.SetValue(i, indicator[k]);
        }
    }
    TargetOnTimeAxis.Fill(EmptyValue);
    if (FindDynamic) {
        const TOrvuDoubleList& times = FindDynamic->TimeSet.BarTimes;
        for (int j = 0; j < times.Count() && j <= TargetOnTimeAxis.Hi; ++j) {
            const double t = times.GetItem(j);
            if (IsEmptyValue(t)) continue;
            const int i = FindDynamic->IndexOfT(t);
            if (i != -1) TargetOnTimeAxis.SetValue(j, TargetCurve.GetValue(i));
        }
    }
    // The limits are refreshed after the last change to the curve; RandomWeights draws its range
    // from them.
    TargetCurve.UpdateMinMax();
    TargetMax = TargetCurve.Max;
    TargetMin = TargetCurve.Min;
}

void TCompositeBox::RecomputeTerms(int Parts)
{
    EnsureSizes();
    RecomputeTermList(Terms, FindDynamic, Environment(), Parts);
    RecalculateSum(Parts);
}

// Correlates composite and target over a chosen stretch of bars. Kinds 0 to 4 take their limits
// from SampleIntervalBars, and 5 and 6 use the trading bars.
void TCompositeBox::CalcIntervalCorrelation(int Kind)
{
    const int n = BarCount();
    const int lbc = Profile ? Profile->CalcLBCIndex() : 1;
    const int border = Profile ? Profile->CalcTestBorderIndex() : n;
    // This start describes an empty stretch, so an unknown kind collects no pairs.
    int a = 1, b = 0;
    if (Kind >= 0 && Kind <= 4) {
        const SampleBars s = SampleIntervalBars(Kind, lbc, border, n);
        a = s.First;
        b = s.Last;
    } else if (Kind == 5 || Kind == 6) {
        a = TradeFirstBar;
        b = TradeLastBar;
    }
    TOrvuDoubleAndDoubleList pairs;
    CorrelationPairs = 0;
    CorrelationValue = EmptyValue;
    for (int i = std::max(a, 1); i <= b && i <= n; ++i) {
        const double c = CompositeCurve.GetValue(i), t = TargetCurve.GetValue(i);
        // A bar counts only when both curves have a value, so CorrelationPairs can be smaller than
        // the stretch.
        if (IsEmptyValue(c) || IsEmptyValue(t)) continue;
        pairs.Add(t, c, 0);
        ++CorrelationPairs;
    }
    CorrelationValue = pairs.Correlation(0);
    // The number of pairs must exceed MinCorrelationPoints; reaching it exactly still gives the
    // text about missing information.
    if (!IsEmptyValue(CorrelationValue) && CorrelationPairs > MinCorrelationPoints) {
        CorrelationColored = true;
        CorrelationPositive = CorrelationValue > 0;
        CorrelationCaption = "Correlation=" + FormatFloatText("%7.4f", CorrelationValue);
    } else
        CorrelationCaption = "not enough information";
}

// Derives signals from the composite, trades them over the series and writes a one-line summary.
// With BuySellPoints off it only clears the summary.
void TCompositeBox::RunTradingSimulation()
{
    if (!BuySellPoints) {
        TradeSummary.clear();
        return;
    }
    TradingSettings settings;
    settings.FirstBar = TradeFirstBar;
    settings.LastBar = TradeLastBar;
    settings.SwingPercent = MinSwing;
    settings.MinSpreadPercent = 0;
    TradeSignals = FindDynamic ? MakeTradeSignals(*FindDynamic, CompositeCurve, settings) : TDArray(1, 0);
    HasTradeSignals = true;
    double shares = 0;
    TradeProfit = 0;
    TradeList.clear();
    if (FindDynamic)
        SimulateSignalTrading(*FindDynamic, TradeSignals, TradeProfit, TradeBuyHold, TradeAnnual, shares,
                              TradeCount, TradeAvgLength, &TradeList, TradeGains, TradeLosses);
    TradeSummary.clear();
    // The results are percentages of the starting value, so 100 means unchanged and is subtracted
    // for display: 112.5 is shown as a profit of 12.5. A profit of exactly 0 leaves the summary
    // empty.
    if (TradeProfit != 0) {
        std::string s =
            "Profit=" + SignedValueText(TradeProfit - 100) + "% (B/H=" + SignedValueText(TradeBuyHold - 100) +
            "%) Annual=" + SignedValueText(TradeAnnual - 100) + "% " + std::to_string(TradeCount) + "act";
        const int judged = TradeGains + TradeLosses;
        // Avoids dividing by zero when no trade counted as a gain or a loss. Three gains and one
        // loss give 100 * 3 / 4 = 75%.
        if (judged != 0)
            s += " " + std::string(1, '\x02') + std::to_string(TradeGains) + "(" +
                 FloatToFixedText(3, 1, 100.0 * TradeGains / judged) + "%) gains" + " " +
                 std::string(1, '\x01') + std::to_string(TradeLosses) + " losses";
        if (s.size() > 255) s.resize(255);
        TradeSummary = s;
    }
    // Kinds 5 and 6 depend on the trading bars, so the correlation is renewed even when only the
    // simulation is run.
    CalcIntervalCorrelation(IntervalKind);
}

// Orders by size regardless of sign, largest first: 0.2, -0.9, 0.5 becomes -0.9, 0.5, 0.2. The
// strict comparison leaves terms of equal size in their previous order.
void TCompositeBox::SortByWeight()
{
    const std::size_t count = Terms.size();
    for (std::size_t pass = 0; pass < count; ++pass)
        for (std::size_t j = 0; j + 1 < count; ++j)
            if (std::fabs(Terms[j + 1]->W) > std::fabs(Terms[j]->W)) std::swap(Terms[j], Terms[j + 1]);
}

// Draws each weight between the target's minimum and maximum, then scales it by 0.01 and the
// number of terms. With limits -2 and 6, four terms and a draw of 0.25, the weight is (6 - 8 *
// 0.25) * 0.01 / 4 = 0.01. The limits must be current, and the sum is not renewed here.
void TCompositeBox::RandomWeights()
{
    const double mn = TargetCurve.Min, mx = TargetCurve.Max;
    const double count = static_cast<double>(Terms.size());
    for (auto& t : Terms)
        t->W = (mx + (mn - mx) * Random()) * 0.01 / count;
    CompositeOffset = 0;
}

// An index outside the list is ignored. The composite still contains the deleted term until
// RecalculateSum runs.
void TCompositeBox::DeleteTerm(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(Terms.size())) return;
    Terms.erase(Terms.begin() + Index);
}

// As with DeleteTerm, the caller renews the sum. Unselected terms are not part of it, so apart
// from the order of the list nothing in the result depends on them.
void TCompositeBox::DeleteUnselected()
{
    std::erase_if(Terms, [](const auto& t) { return !t->Selected; });
}

std::vector<std::string> TCompositeBox::TermLines() const
{
    std::vector<std::string> lines;
    for (const auto& t : Terms)
        lines.push_back(TermLine(*t));
    return lines;
}

// ---- files ----

bool TCompositeBox::SaveToFile(const std::string& FileName, const std::string& Prefix,
                               std::string& Error) const
{
    Error.clear();
    try {
        TSpecIniFile ini{std::filesystem::path(FileName)};
        // Stops before anything is written when the existing file could not be read, so that its
        // contents are not replaced by a partial copy.
        if (!ini.LoadError().empty()) {
            Error = "Cannot read " + FileName + ": " + ini.LoadError();
            return false;
        }
        ini.WriteInteger(Prefix + "Options", "Count", static_cast<int>(Terms.size()));
        for (std::size_t i = 0; i < Terms.size(); ++i) {
            std::string section = Prefix + "Term" + std::to_string(i);
            // ReadTermsFile cuts its section names at the same length, so a long prefix still
            // leads to the same names.
            if (section.size() > 255) section.resize(255);
            Terms[i]->SaveToIni(ini, section);
        }
        // This section name carries no Prefix, and ReadTermsFile looks for it under the same name.
        WriteIndicatorDescriptor(ini, "Opt_AnalyzedIndex", AnalyzedIndex);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        Error = "Cannot write " + FileName + ": " + e.what();
        return false;
    }
    return true;
}

// Reads into the caller's list and leaves the box's own terms alone. After a failure Into may hold
// the terms read so far, so callers pass a temporary list and discard it.
bool TCompositeBox::ReadTermsFile(const std::string& FileName, const std::string& Prefix, TermList& Into,
                                  TIndicatorDescriptor* Target, std::string& Error,
                                  const std::function<void(int)>& Progress) const
{
    Error.clear();
    try {
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::path(FileName), ec)) {
            Error = "File not found: " + FileName;
            return false;
        }
        const TSpecIniFile ini{std::filesystem::path(FileName)};
        if (!ini.LoadError().empty()) {
            Error = "Cannot read " + FileName + ": " + ini.LoadError();
            return false;
        }
        // A file without the Box's count is no Box file: the Box stays as it is (a saved empty Box
        // has "Count=0").
        if (ini.ReadInteger(Prefix + "Options", "Count", -1) < 0) {
            Error = "The file " + FileName + " holds no composite terms";
            return false;
        }
        const int declared = ini.ReadInteger(Prefix + "Options", "Count", 0);
        auto section = [&](int i) {
            std::string name = Prefix + "Term" + std::to_string(i);
            if (name.size() > 255) name.resize(255);
            return name;
        };
        const int terms = FileItemSections(ini, declared, section);
        // Compares the stated count with the term sections actually found, so a damaged count is
        // reported before the loop relies on it.
        const TFileCount bounded = BoundFileCount(declared, terms);
        if (bounded.Damaged) {
            Error = DamagedCountMessage(FileName, "Count", declared, terms, "terms");
            return false;
        }
        const int count = bounded.Count;
        const int n = BarCount();
        for (int i = 0; i < count; ++i) {
            // Reports the share finished before this term: four terms give 0, 25, 50 and 75.
            if (Progress) Progress(static_cast<int>(std::nearbyint(i * 100.0 / count)));
            auto term = std::make_unique<TCompTerm>(n);
            // Must be created before ReadFromIni and asked afterwards, because it judges whether
            // that call found keys in the section.
            const TItemKeysRead read(ini, section(i));
            term->ReadFromIni(section(i), ini);
            if (!read.Found()) {
                Error = DamagedItemMessage(FileName, section(i), "a term");
                return false;
            }
            Into.push_back(std::move(term));
        }
        if (Target) ReadIndicatorDescriptor(ini, "Opt_AnalyzedIndex", *Target);
    } catch (const std::exception& e) {
        Error = "Cannot read " + FileName + ": " + e.what();
        return false;
    }
    // Every term computed as it is read, the independent ones side by side.
    RecomputeTermList(Into, FindDynamic, Environment());
    return true;
}

// Replaces terms and target together. Both are read into local copies first, so a failed read
// leaves the present ones in place.
bool TCompositeBox::LoadFromFile(const std::string& FileName, const std::string& Prefix, std::string& Error,
                                 const std::function<void(int)>& Progress)
{
    EnsureSizes();
    TermList terms;
    TIndicatorDescriptor target = AnalyzedIndex;
    if (!ReadTermsFile(FileName, Prefix, terms, &target, Error, Progress)) return false;
    Terms = std::move(terms);
    AnalyzedIndex = target;
    // The target comes before the sum, because RecalculateSum correlates the composite with it.
    RefreshAnalyzedIndex();
    RecalculateSum();
    return true;
}

// Appends the file's terms and keeps the current target, hence the null pointer. The terms already
// present keep their curves; only the sum is renewed.
bool TCompositeBox::AddFromFile(const std::string& FileName, std::string& Error)
{
    EnsureSizes();
    TermList terms;
    if (!ReadTermsFile(FileName, "", terms, nullptr, Error, {})) return false;
    for (auto& t : terms)
        Terms.push_back(std::move(t));
    RecalculateSum();
    return true;
}

std::string TCompositeBox::TargetFilePath()
{
    return std::string(TargetFileFolder) + "\\" + TargetFileName;
}

// A missing file leaves AnalyzedIndex as it is. Only the descriptor is read, so TargetCurve
// follows with the next RefreshAnalyzedIndex.
void TCompositeBox::ReadTargetFile()
{
    try {
        const auto path = platform::IniFile::ResolveFileName(TargetFilePath());
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
        const TSpecIniFile ini{TargetFilePath()};
        ReadIndicatorDescriptor(ini, TargetFileSection, AnalyzedIndex);
    } catch (const std::exception&) {
        // no program folder: the default target stays
    }
}

void TCompositeBox::WriteTargetFile() const
{
    try {
        const auto path = platform::IniFile::ResolveFileName(TargetFilePath());
        std::error_code ec;
        // The folder must exist before the file is written. The error code keeps this call from
        // throwing on a file system error, and the write is attempted either way.
        std::filesystem::create_directories(path.parent_path(), ec);
        TSpecIniFile ini{TargetFilePath()};
        WriteIndicatorDescriptor(ini, TargetFileSection, AnalyzedIndex);
        ini.UpdateFile();
    } catch (const std::exception&) {
        // the target is kept for the next run only when it can be written
    }
}

} // namespace qv::composite
