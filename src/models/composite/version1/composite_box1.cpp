/*
 * Keeps a version-one composite's terms, sum, trading signals and correlation in step, and
 * searches for better term weights and switches. Most changes end in RecalcSum, which sums the
 * terms, repairs an unset selection and then evaluates signals and correlation, in that order. The
 * optimisers work through the same path: they alter a term, recalculate and read the resulting
 * member. Loading and saving pass the terms through an ini text, and a failed load leaves the
 * present terms alone.
 */
#include "models/composite/version1/composite_box1.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/lists/pair_list_stats.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/random/random.hpp"
#include "core/settings/file_counts.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/number_text.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/signals/trade_signals.hpp"
#include "models/composite/statistics/interval_correlation.hpp"
#include "models/composite/statistics/trading_simulation.hpp"
#include "platform/atomic_save.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace qv::composite1 {

using composite::TCompTerm;
using composite::TermRules;

// Looks at the first two arguments only. Each is put in upper case before the comparison, so its
// own case does not matter.
bool ReportButtonVisible(const std::vector<std::string>& Arguments)
{
    for (std::size_t k = 0; k < Arguments.size() && k < 2; ++k) {
        std::string a = Arguments[k];
        std::transform(a.begin(), a.end(), a.begin(), [](unsigned char c) { return std::toupper(c); });
        if (a == ReportWord) return true;
    }
    return false;
}

std::string TermLine1(const TCompTerm& Term)
{
    return Term.Header + "  W " + FormatFloatText("%10.5f", Term.W) + "  ORB " +
           AngleToText(1, Term.SmoothingOrb);
}

// An orb of 90 gives 0, 90, 180 and 270. A harmonic other than 1 gives no angles, and an orb that
// is not positive, not a number or at least 360 gives the single angle 0.
std::vector<double> ExportAngles(const TCompTerm& Term)
{
    if (Term.VHarmonic != 1) return {};
    const double orb = Term.SmoothingOrb;
    if (!(orb > 0) || orb >= 360) return {0};
    std::vector<double> angles;
    for (int k = 0; k * orb < 360; ++k)
        angles.push_back(k * orb);
    return angles;
}

// Selects from the LBC bar, held within 1 to n, to the last bar. With no bars this gives 1 to 0,
// an interval that RecalcSum again treats as unset.
void TCompositeBox1::ResetSelection()
{
    const int n = Bars();
    SelFirst = Box.Profile ? std::clamp(Box.Profile->CalcLBCIndex(), 1, std::max(n, 1)) : 1;
    SelLast = n;
}

// Takes ownership of the term. Each call recalculates the whole sum, which is why loading appends
// its terms directly and recalculates once.
void TCompositeBox1::AddTerm(std::unique_ptr<TCompTerm> Term)
{
    Term->Rules = TermRules::Version1;
    Box.Terms.push_back(std::move(Term));
    Box.CompositeOffset = 0;
    RecalcSum();
}

// The selection is repaired before the signals, because EvaluateSignals reads it as its bar range.
void TCompositeBox1::RecalcSum(int Parts, const std::vector<std::vector<double>>* Decoded)
{
    Box.SumTerms(Parts, Decoded);
    if (SelLast < SelFirst) ResetSelection();
    EvaluateSignals();
}

// Marks troughs of the sum with -1 and peaks with 1 inside the selection, simulates trading on
// them and writes the status text.
void TCompositeBox1::EvaluateSignals()
{
    // The correlation does not depend on the signals, so it is refreshed even when they are
    // switched off.
    if (!BuySellPoints) {
        StatusText.clear();
        CorrelationReadout(IntervalItem);
        return;
    }
    const TDArray& sum = Box.CompositeCurve;
    const int n = sum.Hi;
    // With an empty sum this gives 1 to 0, and the loops over the selection do not run.
    const int first = std::clamp(SelFirst, 1, std::max(n, 1)), last = std::clamp(SelLast, 0, n);
    Signals = TDArray(1, std::max(n, 0));
    Signals.Fill(0);
    // Mean and deviation come from the whole sum, not just the selection, so moving the selection
    // does not move the band. A mean of 10 and a deviation of 5 give a band from 9 to 11.
    TOrvuDoubleList values;
    for (int i = 1; i <= n; ++i)
        if (!IsEmptyValue(sum.GetValue(i))) values.Add(sum.GetValue(i));
    const double m = values.Count() > 0 ? values.Mean() : 0;
    const double d = values.Count() > 0 ? values.StdDev(0) : 0;
    const double upper = m + 0.2 * d, lower = m - 0.2 * d;
    // the band state machine
    bool high = false;
    int trough = 0, peak = 0;
    // An extreme is written only once the sum crosses to the other side of the band. With a band
    // of 9 to 11, the values 8, 7, 10, 12, 13, 8 put -1 on the 7 when 12 arrives and 1 on the 13
    // when the last 8 arrives. That last 8 stays an unwritten trough candidate.
    for (int i = first; i <= last; ++i) {
        const double v = sum.GetValue(i);
        if (IsEmptyValue(v)) continue;
        if (!high) {
            if (v < lower && (trough == 0 || v < sum.GetValue(trough))) trough = i;
            if (v > upper) {
                // No trough is known when the sum rises above the band without having been below
                // it, and then nothing is marked.
                if (trough != 0) Signals.SetValue(trough, -1);
                high = true;
                peak = i;
                trough = 0;
            }
        } else {
            if (v > upper && v > sum.GetValue(peak)) peak = i;
            if (v < lower) {
                if (peak != 0) Signals.SetValue(peak, 1);
                high = false;
                trough = i;
                peak = 0;
            }
        }
    }
    // Stops at the nearest mark after the first bar and clears it if it is a 1: marks 1, -1, 1
    // there become 0, -1, 1.
    for (int i = first + 1; i <= last; ++i) {
        const double s = Signals.GetValue(i);
        if (s == 0) continue;
        if (s == 1) Signals.SetValue(i, 0);
        break;
    }
    // The same from the other end: a final -1 is cleared, so -1, 1, -1 becomes -1, 1, 0.
    for (int i = last - 1; i >= first; --i) {
        const double s = Signals.GetValue(i);
        if (s == 0) continue;
        if (s == -1) Signals.SetValue(i, 0);
        break;
    }
    TFindDynamic* series = Box.FindDynamic;
    StatusText.clear();
    if (!series) return;
    if (MinSpread != 0) ClipSignals(*series, Signals, MinSpread);
    double shares = 0;
    TradeList.clear();
    SimulateSignalTrading(*series, Signals, Profit, BuyHold, Annual, shares, Trades, AvgLength, &TradeList,
                          Gains, Losses);
    MoveSignalsToExtremes(Signals, sum, first, last, n);
    // The marks have just been moved to other bars, so the trading figures are taken again; the
    // status text shows this second run.
    TradeList.clear();
    SimulateSignalTrading(*series, Signals, Profit, BuyHold, Annual, shares, Trades, AvgLength, &TradeList,
                          Gains, Losses);
    // Profit is on a scale where 100 means unchanged capital, so 112.5 is shown as a gain of 12.5.
    // A Profit of 0 stands for no result and leaves the text empty.
    if (Profit != 0) {
        std::string s = "Profit=" + SignedValueText(Profit - 100) +
                        "% (B/H=" + SignedValueText(BuyHold - 100) +
                        "%) Annual=" + SignedValueText(Annual - 100) + "% " + std::to_string(Trades) + " act";
        // Guards the division below; 3 gains and 1 loss give a share of 75 percent.
        const int judged = Gains + Losses;
        if (judged != 0)
            s += " " + std::string(1, '\x02') + std::to_string(Gains) + "(" +
                 FloatToFixedText(3, 1, 100.0 * Gains / judged) + "%) gains" + " " + std::string(1, '\x01') +
                 std::to_string(Losses) + " losses";
        if (s.size() > 255) s.resize(255);
        StatusText = s;
    }
    CorrelationReadout(IntervalItem);
}

// Item 5 reads the selection; other items get their bars from the LBC and the test border, which
// fall back to 1 and n without a profile.
void TCompositeBox1::CorrelationReadout(int Item)
{
    const TDArray& sum = Box.CompositeCurve;
    const int n = sum.Hi;
    int a = 1, b = 0;
    if (Item == 5) {
        a = SelFirst;
        b = SelLast;
    } else {
        const int lbc = Box.Profile ? Box.Profile->CalcLBCIndex() : 1;
        const int border = Box.Profile ? Box.Profile->CalcTestBorderIndex() : n;
        const SampleBars s = SampleIntervalBars(Item, lbc, border, n);
        a = s.First;
        b = s.Last;
    }
    // These members are reused between calls so that the many recalculations of a search need not
    // allocate afresh.
    std::vector<double>& x = readoutSum_;
    std::vector<double>& y = readoutIndex_;
    x.clear();
    y.clear();
    x.reserve(static_cast<std::size_t>(std::max(b - a + 1, 0)));
    y.reserve(x.capacity());
    const TDArray& index = Box.TargetCurve;
    for (int i = std::max(a, 1); i <= std::min({b, n, static_cast<int>(index.Hi)}); ++i) {
        const double u = sum.GetValue(i), v = index.GetValue(i);
        // Bars missing in either curve are skipped in both lists, which keeps the pairs aligned.
        if (IsEmptyValue(u) || IsEmptyValue(v)) continue;
        x.push_back(u);
        y.push_back(v);
    }
    CorrelationPairs = static_cast<int>(x.size());
    Correlation = x.empty() ? EmptyValue : PearsonCorrelation(x, y);
    // Exactly MinCorrelationPoints pairs are still too few. Only the text changes then:
    // Correlation keeps the computed number.
    if (IsEmptyValue(Correlation) || CorrelationPairs <= MinCorrelationPoints) {
        CorrelationText = "not enough information";
        return;
    }
    CorrelationPositive = Correlation > 0;
    CorrelationText = "Correlation=" + FormatFloatText("%7.4f", Correlation);
}

std::vector<std::string> TCompositeBox1::TermLines() const
{
    std::vector<std::string> lines;
    for (const auto& t : Box.Terms)
        lines.push_back(TermLine1(*t));
    return lines;
}

// A negative count or one not below the present size changes nothing. The sum is not rebuilt here.
void TCompositeBox1::KeepFirst(int Count)
{
    if (Count >= 0 && Count < static_cast<int>(Box.Terms.size()))
        Box.Terms.resize(static_cast<std::size_t>(Count));
}

void TCompositeBox1::RandomizeWeights()
{
    for (auto& t : Box.Terms)
        t->W = 0.1 + Random(10000) / 10000.0;
    RecalcSum();
}

// Sets each weight to the correlation between the term's own curve and the index up to the LBC;
// later bars have no influence.
void TCompositeBox1::WeightsFromCovariance(const TrialProgress& Progress)
{
    Box.CompositeOffset = 0;
    const int lbc = Box.Profile ? Box.Profile->CalcLBCIndex() : 1;
    const TDArray& index = Box.TargetCurve;
    const int count = static_cast<int>(Box.Terms.size());
    for (int k = 0; k < count; ++k) {
        auto& t = Box.Terms[static_cast<std::size_t>(k)];
        TOrvuDoubleAndDoubleList pairs;
        for (int i = 1; i <= lbc && i <= t->Curve.Hi && i <= index.Hi; ++i) {
            const double c = t->Curve.GetValue(i), v = index.GetValue(i);
            if (IsEmptyValue(c) || IsEmptyValue(v)) continue;
            pairs.Add(c, v, 0);
        }
        const double w = pairs.Count() > 0 ? pairs.Correlation(1) : EmptyValue;
        // A term without a usable correlation gets weight 0 instead of the empty marker, which
        // would otherwise enter the sum as a number.
        t->W = IsEmptyValue(w) ? 0 : w;
        // Refreshes the sum now and then, so a window drawing during Progress sees intermediate
        // results without a recalculation for each term.
        if (k % 10 == 0) RecalcSum();
        // Stopping keeps the weights set so far, and the recalculation after the loop still runs.
        if (Progress && !Progress(static_cast<int>(std::nearbyint(100.0 * (k + 1) / count)))) break;
    }
    RecalcSum();
}

void TCompositeBox1::RandomIndexRangeWeights(double Low, double High)
{
    const double count = static_cast<double>(std::max<std::size_t>(Box.Terms.size(), 1));
    for (auto& t : Box.Terms)
        t->W = (Low + Random() * (High - Low)) * 0.01 / count;
    Box.CompositeOffset = 0;
    RecalcSum();
}

namespace {

// The search shared by the two optimisations: Score reads the figure after a recalculation, Empty
// says when a switch is kept whatever the figure.
template <typename Score, typename Empty>
void SwitchSearch(TCompositeBox1& B, double Reference, Score&& Read, Empty&& IsEmpty,
                  const TCompositeBox1::TrialProgress& Progress, int Parts)
{
    const int count = static_cast<int>(B.Box.Terms.size());
    if (count == 0) return;
    // The trials only tick and untick terms: their values are read from the curves once.
    const std::vector<std::vector<double>> values = B.Box.TermValues(Parts);
    int trials = 0;
    for (int pass = 0; pass < 3; ++pass)
        for (int k = 0; k < count; ++k) {
            // Terms are drawn at random, so in 3 * count trials one may come up several times and
            // another not at all.
            TCompTerm& t = *B.Box.Terms[static_cast<std::size_t>(Random(count))];
            t.Selected = !t.Selected;
            B.RecalcSum(Parts, &values);
            const double now = Read();
            ++trials;
            // An empty figure cannot be compared, so the switch stays and the reference remains
            // the last usable one.
            if (!IsEmpty(now)) {
                // Only a worse figure is undone; an equal one is kept, which lets the search move
                // on across ties. The undo needs its own recalculation, because Read takes the
                // figure from the box.
                if (now < Reference) {
                    t.Selected = !t.Selected;
                    B.RecalcSum(Parts, &values);
                }
                Reference = Read();
            }
            if (Progress && !Progress(static_cast<int>(std::nearbyint(100.0 * trials / (3.0 * count)))))
                return;
        }
}

} // namespace

// IntervalItem is set first because the recalculation inside each trial reads it to choose the
// bars. Returns false, with no term switched, when there is no correlation to start from.
bool TCompositeBox1::OptimizeCorrelation(int Item, const TrialProgress& Progress, int Parts)
{
    IntervalItem = Item;
    RecalcSum(Parts);
    if (IsEmptyValue(Correlation)) return false;
    SwitchSearch(
        *this, Correlation, [&] { return Correlation; }, [](double v) { return IsEmptyValue(v); }, Progress,
        Parts);
    return true;
}

// Signals are switched on for the search, since Profit is computed only with them.
bool TCompositeBox1::OptimizeProfit(const TrialProgress& Progress, int Parts)
{
    const bool before = BuySellPoints;
    BuySellPoints = true;
    RecalcSum(Parts);
    const bool run = Profit != 0;
    if (run)
        SwitchSearch(
            *this, Profit, [&] { return Profit; }, [](double) { return false; }, Progress, Parts);
    // The caller's setting returns before the last recalculation, so the texts match it again.
    BuySellPoints = before;
    RecalcSum(Parts);
    return run;
}

TCompositeBox1::MenuState TCompositeBox1::OptimizeMenu() const
{
    MenuState m;
    const int n = Bars();
    const int lbc = Box.Profile ? Box.Profile->CalcLBCIndex() : 1;
    const int tb = Box.Profile ? Box.Profile->CalcTestBorderIndex() : n;
    int k = 0;
    for (int i = std::max(SelFirst, 1); i <= std::min(SelLast, static_cast<int>(Box.TargetCurve.Hi)); ++i)
        if (!IsEmptyValue(Box.TargetCurve.GetValue(i))) ++k;
    const int min = MinCorrelationPoints;
    // Counts the bars strictly between the LBC and the border: 100 and 150 leave 49. The selection
    // is judged instead by its bars that hold an index value.
    m.B = tb - lbc - 1 > min;
    m.AB = tb - 1 > min;
    m.A = lbc - 1 > min;
    m.S = k > min;
    m.Profit = k > min;
    m.Weights = lbc - 1 > min;
    return m;
}

// Missing bars are left out, so a position in the result is not a bar number. Without a series the
// result is empty.
std::vector<std::pair<double, double>> TCompositeBox1::SumSeries() const
{
    std::vector<std::pair<double, double>> out;
    const TDArray& sum = Box.CompositeCurve;
    for (int i = 1; i <= sum.Hi; ++i) {
        const double v = sum.GetValue(i);
        if (!IsEmptyValue(v) && Box.FindDynamic) out.emplace_back(Box.FindDynamic->TOfIndex(i), v);
    }
    return out;
}

// The whole text is built in memory before the file is touched. An exception on the way becomes
// the Error text and a false result.
bool TCompositeBox1::SaveToFile(const std::string& FileName, const std::string& Prefix,
                                std::string& Error) const
{
    Error.clear();
    try {
        TSpecIniFile ini{TSpecIniFile::InMemory{}, ""};
        ini.WriteInteger(Prefix + "Options", "Count", static_cast<int>(Box.Terms.size()));
        for (std::size_t i = 0; i < Box.Terms.size(); ++i)
            Box.Terms[i]->SaveToIni(ini, Prefix + "Term" + std::to_string(i));
        platform::SaveFileAtomically(std::filesystem::path(FileName), ini.Text());
    } catch (const std::exception& e) {
        Error = "Cannot write " + FileName + ": " + e.what();
        return false;
    }
    return true;
}

bool TCompositeBox1::LoadFromFile(const std::string& FileName, const std::string& Prefix, bool Append,
                                  std::string& Error, const std::function<void(int)>& Progress)
{
    Error.clear();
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
    const int declared = ini.ReadInteger(Prefix + "Options", "Count", 0);
    auto section = [&](int i) { return Prefix + "Term" + std::to_string(i); };
    // The declared count is checked against the term sections present, so a damaged number is
    // refused before the loop relies on it.
    const int terms = FileItemSections(ini, declared, section);
    const TFileCount bounded = BoundFileCount(declared, terms);
    if (bounded.Damaged) {
        Error = DamagedCountMessage(FileName, "Count", declared, terms, "terms");
        return false;
    }
    const int count = bounded.Count;
    // Terms gather in a separate list, so a return on a damaged section leaves the box as it was.
    composite::TermList read;
    const composite::TermEnvironment env = Box.Environment();
    for (int i = 0; i < count; ++i) {
        if (Progress) Progress(static_cast<int>(std::nearbyint(100.0 * i / count)));
        auto t = std::make_unique<TCompTerm>(Bars());
        t->Rules = TermRules::Version1;
        {
            // A phantom term is refused before anything is computed for it.
            const TItemKeysRead keys(ini, section(i));
            t->ReadFromIni(section(i), ini);
            if (!keys.Found()) {
                Error = DamagedItemMessage(FileName, section(i), "a term");
                return false;
            }
        }
        // Runs after the Version1 rules are set and the section has proved to hold a term.
        t->LoadFromIni(Box.FindDynamic, env, section(i), ini);
        read.push_back(std::move(t));
    }
    // Reached only when all the terms have been read, so replacing the old ones can no longer be
    // cut short by a bad section.
    if (!Append) Box.Terms.clear();
    for (auto& t : read)
        Box.Terms.push_back(std::move(t));
    RecalcSum();
    return true;
}

} // namespace qv::composite1
