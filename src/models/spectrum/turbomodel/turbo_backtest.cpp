/*
 * Turns the scenario's parameter texts into lists, forecasts how much work and history a run
 * needs, and runs every combination of those lists over a sample of past bars. The parsed lists
 * fix a grid with one result slot per combination, and the bounds fix the bar range from which the
 * LBCs are placed. For each target the run computes two oscillators, then takes its LBCs batch by
 * batch: worker parts fill private tallies, and the calling thread adds them to the results before
 * it reports progress. Percentages and statistics are worked out once, after the last batch or an
 * early stop.
 */
#include "models/spectrum/turbomodel/turbo_backtest.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/random/random.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "models/spectrum/turbo/turbo_spectrum.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <set>

namespace qv {

namespace {

// Asks for word 1, 2, 3 and so on until an empty one comes back, so an empty or blank text gives
// an empty list, which later makes the whole grid empty.
std::vector<std::string> Words(std::string_view Text)
{
    static const CharSet delims = MakeCharSet(" ,");
    std::vector<std::string> words;
    for (int n = 1;; ++n) {
        std::string w = ExtractWordLong(n, Text, delims);
        if (w.empty()) break;
        words.push_back(w);
    }
    return words;
}

// EmptyValue is the fallback of the conversion and so doubles as the mark for an unreadable word.
// The order of the remaining numbers is kept, because their positions become grid indexes.
std::vector<double> Numbers(std::string_view Text)
{
    std::vector<double> v;
    for (const std::string& w : Words(Text)) {
        const double x = TextToFloatDef(w, EmptyValue);
        if (!IsEmptyValue(x)) v.push_back(x);
    }
    return v;
}

std::vector<int> Integers(std::string_view Text)
{
    std::vector<int> v;
    for (const std::string& w : Words(Text)) {
        std::int32_t x = 0;
        if (TextToIntOk(w, x)) v.push_back(x);
    }
    return v;
}

std::string Upper(std::string s)
{
    // The cast to unsigned char is needed because toupper is undefined for negative char values
    // other than EOF.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

int LinesPerModel(const TTurboBackTestScenario& S)
{
    return S.Kind == BackTestOneByOne ? S.Testing + S.Validate : S.SampleSize;
}

// The largest bar number among the criteria, but at least 1 and at least Least. A criterion
// without a number yields -1 and so counts as 1. "10 10CD" with Least 1 gives 10.
int Horizon(const TTurboBackTestLists& L, int Least)
{
    int h = 1;
    for (const std::string& c : L.Criteria)
        h = std::max(h, std::max(1, BackTestWordNumber(c)));
    return std::max(h, Least);
}

// Starts from the default descriptor, so the fields not set here keep their default values. P, the
// number of a target word, goes into both the second and the third window.
TIndicatorDescriptor Rpo(int P)
{
    TIndicatorDescriptor d = DefaultRpoDescriptor;
    d.Kind = 3;
    d.RpoWin1 = 1;
    d.RpoWin2 = P;
    d.RpoWin3 = P;
    d.RpoMethod = 1;
    d.RpoField = 3;
    return d;
}

// The counts one part gathers for one result.
struct Tally
{
    std::int32_t PlusA = 0, MinusA = 0, PlusB = 0, MinusB = 0;
    std::array<std::int32_t, TurboConfirmationParts> GroupPlus{}, GroupMinus{};
    std::vector<std::pair<float, std::int32_t>> StoredA, StoredB;
};

} // namespace

// Any empty list makes the product 0, which RunTurboBackTest takes as nothing to do. The default
// lists give 4 * 1 * 4 * 2 * 4 * 2 * 3 * 3 = 2304 models, and with two criteria 4608 combinations.
std::size_t TTurboBackTestLists::Models() const
{
    return MaxPeriods.size() * Targets.size() * SmP.size() * EP.size() * SmF.size() * EF.size() *
           Cycles.size() * Overtones.size();
}

std::size_t TTurboBackTestLists::Combinations() const
{
    return Models() * Criteria.size();
}

int BackTestWordNumber(std::string_view Word)
{
    std::string digits;
    // Only letters are dropped, so "10CD" leaves "10". The slash of a target such as
    // "50RPO/100RPO" would stay in the digits, which is why the run splits the word before it
    // calls this.
    for (char c : Upper(std::string(Word)))
        if (c < 'A' || c > 'Z') digits += c;
    std::int32_t v = 0;
    return !digits.empty() && TextToIntOk(digits, v) ? v : -1;
}

TTurboBackTestLists ParseBackTestScenario(const TTurboBackTestScenario& S)
{
    TTurboBackTestLists L;
    L.MaxPeriods = Integers(Upper(S.MaxPeriods));
    L.Targets = Words(Upper(S.Targets));
    L.SmP = Numbers(S.SmP);
    L.EP = Numbers(S.EP);
    L.SmF = Numbers(S.SmF);
    L.EF = Numbers(S.EF);
    L.Cycles = Integers(S.Cycles);
    L.Overtones = Integers(S.Overtones);
    L.Criteria = Words(Upper(S.Criteria));
    return L;
}

std::string BackTestModelsText(const TTurboBackTestScenario& S)
{
    // The product is taken in 64 bits, since models times lines can outgrow an int. It is an upper
    // figure: the run leaves out models whose SM(F) exceeds a non-negative SM(P), and those are
    // counted here all the same.
    const TTurboBackTestLists L = ParseBackTestScenario(S);
    const long long models = static_cast<long long>(L.Models());
    return std::to_string(models) + " model " + std::to_string(models * LinesPerModel(S)) + " proj. lines";
}

std::string BackTestTrainingText(const TTurboBackTestScenario& S, int BarCount, bool& Red)
{
    const TTurboBackTestLists L = ParseBackTestScenario(S);
    const int training = BarCount - S.Validate - S.Testing - Horizon(L, 1);
    // Only positive SM(P) values raise the need, because they count periods; a negative one is a
    // window in bars and leaves it at 0. The longest period is taken as at least 100. With the
    // defaults the need is 15 * 3000 = 45000 bars, so 10000 bars, which leave 10000 - 1000 - 1000
    // - 10 = 7990 for training, turn the text red.
    double smp = 0;
    for (double v : L.SmP)
        smp = std::max(smp, v);
    int maxPeriod = 100;
    for (int m : L.MaxPeriods)
        maxPeriod = std::max(maxPeriod, m);
    const long long need = smp > 0 ? std::llround(smp * maxPeriod) : 0;
    Red = training < need || training < 100;
    return std::to_string(training) + " training bars, needs " + std::to_string(need) + " bars";
}

// Lays the testing range, the validate range and the horizon back from the last bar. With N = 5000
// and the default scenario H is 10, T0 = 5000 - 2000 - 11 = 2989, T1 = 3989 and T2 = 4989, so a
// full horizon of closes follows even the last LBC.
TTurboBackTestBounds BackTestBounds(const TTurboBackTestScenario& S, const TTurboBackTestLists& L, int N)
{
    TTurboBackTestBounds b;
    b.H = Horizon(L, 10);
    // The upper limit is raised to 10 as well, because std::clamp is undefined when its upper
    // limit lies below the lower one. On a short history the bounds collapse to 10.
    const auto limit = [N](int v) { return std::clamp(v, 10, std::max(10, N)); };
    b.T0 = limit(N - S.Testing - S.Validate - b.H - 1);
    b.T1 = limit(N - S.Validate - b.H - 1);
    b.T2 = limit(N - b.H - 1);
    b.SampleSize = S.Kind == BackTestOneByOne ? b.T2 - b.T0 - 1 : S.SampleSize;
    // "Random" draws distinct bars: no more than the range holds.
    if (S.Kind == BackTestRandom) b.SampleSize = std::min(b.SampleSize, b.T2 - b.T0 + 1);
    b.SampleSize = std::max(0, b.SampleSize);
    return b;
}

// Bars come back in the order they were placed, which for random placement is not ascending. That
// order decides how the LBCs are split into batches and in which order stored results are added.
std::vector<int> PlaceBackTestLbcs(int Kind, const TTurboBackTestBounds& B)
{
    std::vector<int> lbcs;
    std::set<int> used;
    const int S = B.SampleSize;
    for (int k = 1; k <= S; ++k) {
        int lbc = B.T0;
        if (Kind == BackTestSubsequent) {
            lbc = ValueToPixel(B.T0, B.T2, 1, S, k);
        } else if (Kind == BackTestRandom) {
            // Draws again until the bar is new. The second condition ends the loop once every bar
            // of the range is taken; without it, a sample larger than the range would loop
            // forever.
            do
                lbc = ValueToPixel(B.T0, B.T2, 0, 1, Random());
            while (used.count(lbc) != 0 && static_cast<int>(used.size()) < B.T2 - B.T0 + 1);
        } else {
            lbc = B.T0 + k - 1;
        }
        used.insert(lbc);
        lbcs.push_back(lbc);
    }
    return lbcs;
}

void RunTurboBackTest(TTime_Set& History, const TTurboBackTestScenario& Scenario, TurboSettings Settings,
                      std::vector<std::unique_ptr<TBT_Info>>& Results, int Parts,
                      const std::function<bool(const TTurboBackTestProgress&)>& Pump)
{
    const TurboSettings& settings = Settings;
    const TTurboBackTestLists L = ParseBackTestScenario(Scenario);
    // Cleared before the early return, so a scenario with an empty list leaves no results of an
    // earlier run behind.
    Results.clear();
    const std::size_t combinations = L.Combinations();
    if (combinations == 0) return;
    // The results in the grid's order: max period, target, SM(P), E(P), SM(F), E(F), cycles,
    // overtones, criterion.
    for (int maxPeriod : L.MaxPeriods)
        for (const std::string& target : L.Targets)
            for (double smp : L.SmP)
                for (double ep : L.EP)
                    for (double smf : L.SmF)
                        for (double ef : L.EF)
                            for (int cycles : L.Cycles)
                                for (int over : L.Overtones)
                                    for (const std::string& criterion : L.Criteria) {
                                        auto r = std::make_unique<TBT_Info>(&History);
                                        r->Model.MaxPeriod = maxPeriod;
                                        // Only the stored label is shortened. The run itself reads
                                        // the full words from the lists.
                                        r->Model.Target2 = target.substr(0, TurboTargetTextLength);
                                        r->Model.sm1 = smp;
                                        r->Model.e1 = ep;
                                        r->Model.sm2 = smf;
                                        r->Model.e2 = ef;
                                        r->Model.Cycles = cycles;
                                        r->Model.Over = over;
                                        r->Model.Target1 = criterion.substr(0, TurboTargetTextLength);
                                        Results.push_back(std::move(r));
                                    }
    const std::size_t nT = L.Targets.size(), nSmP = L.SmP.size(), nEP = L.EP.size(), nSmF = L.SmF.size(),
                      nEF = L.EF.size(), nX = L.Cycles.size(), nO = L.Overtones.size(),
                      nC = L.Criteria.size();
    // Gives the position in Results of one choice from each list and must follow the nesting of
    // the loops above, the criterion changing fastest. With the default lists, the second SM(P)
    // and second criterion with all else first give 1 * 2 * 4 * 2 * 3 * 3 * 2 + 1 = 289.
    // Reordering either side alone would credit counts to the wrong combination.
    const auto index = [&](std::size_t m, std::size_t t, std::size_t sp, std::size_t ep, std::size_t sf,
                           std::size_t ef, std::size_t x, std::size_t o, std::size_t c) {
        return ((((((((m * nT + t) * nSmP + sp) * nEP + ep) * nSmF + sf) * nEF + ef) * nX + x) * nO + o) *
                    nC +
                c);
    };
    const int N = History.Count();
    const TTurboBackTestBounds B = BackTestBounds(Scenario, L, N);
    // One fit with the largest overtone count serves all the shorter ones, since the sums are kept
    // per harmonic: "1 6 12" is fitted once with 12. The cap is the number of harmonics the
    // engine's tables hold.
    int O = 1;
    for (int o : L.Overtones)
        O = std::max(O, o);
    O = std::min(O, TurboMaxOvertones);
    const int C = std::clamp(Scenario.Confirmation, 2, TurboConfirmationParts);
    std::vector<int> criterionBars;
    std::vector<bool> criterionCD;
    for (const std::string& c : L.Criteria) {
        criterionBars.push_back(BackTestWordNumber(c));
        criterionCD.push_back(c.find("CD") != std::string::npos);
    }
    const int parts = Parts > 0 ? Parts : std::max(1, ParallelPartsAvailable());
    TTurboBackTestProgress progress;
    progress.LbcsTotal = static_cast<int>(nT) * B.SampleSize;
    bool stopped = false;
    // The target is the outermost loop here, though not in Results, so that its two oscillators
    // are computed once and shared by all other parameters.
    for (std::size_t t = 0; t < nT && !stopped; ++t) {
        const std::string& word = L.Targets[t];
        // The word before the slash names the oscillator in which cycles are sought, the one after
        // it the oscillator they are fitted to. Without a slash one serves both. A target with an
        // unreadable number is passed over, and its results keep zero counts.
        const std::size_t slash = word.find('/');
        const int past = BackTestWordNumber(word.substr(0, slash));
        const int future = slash == std::string::npos ? past : BackTestWordNumber(word.substr(slash + 1));
        if (past < 0 || future < 0) continue;
        TTempArray pastValues(N), futureValues(N);
        pastValues.Fill(EmptyValue);
        futureValues.Fill(EmptyValue);
        if (N > 0) {
            CalcIndicator(History, Rpo(past), &pastValues);
            CalcIndicator(History, Rpo(future), &futureValues);
        }
        const std::vector<int> lbcs = PlaceBackTestLbcs(Scenario.Kind, B);
        // Two LBCs per part keep a batch short, so that Pump is heard often. The value of batch
        // does not influence the counts of a completed run.
        const int batch = std::max(1, parts * 2);
        for (std::size_t first = 0; first < lbcs.size() && !stopped;
             first += static_cast<std::size_t>(batch)) {
            const std::size_t last = std::min(lbcs.size(), first + static_cast<std::size_t>(batch));
            const int count = static_cast<int>(last - first);
            const int used = std::min(parts, count);
            // Each part: its own engine and tallies over a contiguous stretch of the batch.
            std::vector<std::vector<Tally>> tallies(static_cast<std::size_t>(used),
                                                    std::vector<Tally>(combinations));
            std::vector<long long> lines(static_cast<std::size_t>(used), 0);
            // Each part writes only to its own slot of tallies and lines and to its own engine,
            // which holds the peaks and fitted sums of its latest call. The oscillators, lists and
            // settings are shared and only read.
            RunParts(used, [&](int Part) {
                TTurboSpectrum engine(History, settings);
                std::vector<Tally>& tally = tallies[static_cast<std::size_t>(Part)];
                // Integer division gives adjoining stretches without gaps or overlap: 8 LBCs in 3
                // parts split into positions 0-1, 2-4 and 5-7.
                const std::size_t from = first + static_cast<std::size_t>(count) * Part / used;
                const std::size_t to = first + static_cast<std::size_t>(count) * (Part + 1) / used;
                std::vector<std::string> cycleLines;
                TOrvuDoubleList line, slope;
                for (std::size_t k = from; k < to; ++k) {
                    const int lbc = lbcs[k];
                    const bool validate = lbc > B.T1;
                    // Numbers the confirmation part of this LBC from 0. With C = 6, T0 = 2989 and
                    // T2 = 4989, bar 3989 gives 6 * 1000 / 2001 = 2, and the last bar gives 5
                    // because the divisor is the range plus one. The 64-bit product avoids
                    // overflow.
                    const int group = std::clamp(
                        static_cast<int>(static_cast<long long>(C) * (lbc - B.T0) / (B.T2 - B.T0 + 1)), 0,
                        TurboConfirmationParts - 1);
                    for (std::size_t m = 0; m < L.MaxPeriods.size(); ++m)
                        for (std::size_t sp = 0; sp < nSmP; ++sp)
                            for (std::size_t ep = 0; ep < nEP; ++ep) {
                                const double smp = L.SmP[sp];
                                // The loops are nested by cost and dependency: the spectrum
                                // depends only on max period, SM(P) and E(P), so it is computed
                                // once and reused for every cycle count, fit and forecast below.
                                // The final 1 keeps the engine on this thread, as the parts
                                // already run side by side.
                                engine.CalcSpectrum(lbc, pastValues, settings.SpectrumSteps, L.MaxPeriods[m],
                                                    settings.SpectrumMinPeriod, L.EP[ep], smp, 1);
                                for (std::size_t x = 0; x < nX; ++x) {
                                    engine.ListStrongCycles(L.Cycles[x], cycleLines, true,
                                                            TurboBackTestCriticalFitness);
                                    for (std::size_t sf = 0; sf < nSmF; ++sf) {
                                        // A fit window longer than the spectrum window is not
                                        // tried: SM(F) 6 is skipped for SM(P) 3. A negative SM(P)
                                        // is in bars and cannot be compared with a count of
                                        // periods, so nothing is skipped for it. Skipped
                                        // combinations keep zero counts.
                                        if (L.SmF[sf] > smp && smp >= 0) continue;
                                        for (std::size_t ef = 0; ef < nEF; ++ef) {
                                            // Called without slope and line, this only fills the
                                            // engine's sums. ForecastLine reads them, so it must
                                            // follow before the next fit overwrites them.
                                            engine.FitCycles(lbc, cycleLines, true, lbc + B.H + 1, nullptr,
                                                             nullptr, futureValues, L.EF[ef], O, L.SmF[sf]);
                                            for (std::size_t o = 0; o < nO; ++o) {
                                                // The prepended empty value makes the list index
                                                // equal the bar number, which the pairing below
                                                // relies on.
                                                engine.ForecastLine(cycleLines, L.Overtones[o], true,
                                                                    lbc + B.H + 1, lbc, &slope, &line);
                                                ++lines[static_cast<std::size_t>(Part)];
                                                for (std::size_t c = 0; c < nC; ++c) {
                                                    const int n = criterionBars[c];
                                                    if (n < 0) continue;
                                                    TOrvuDoubleAndDoubleList pairs;
                                                    // The LBC itself is included, so criterion 10
                                                    // compares up to 11 bars. The "CD" flag does not
                                                    // alter which bars are taken, only the argument
                                                    // given to Correlation.
                                                    for (int b = lbc; b <= lbc + n && b <= N; ++b) {
                                                        if (b >= line.Count()) break;
                                                        const double p = line.GetItem(b);
                                                        if (!IsEmptyValue(p))
                                                            pairs.Add(History.Bar(b)->Close(), p, 0);
                                                    }
                                                    const double r =
                                                        pairs.Count() < 2
                                                            ? EmptyValue
                                                            : pairs.Correlation(criterionCD[c] ? 10 : 0);
                                                    // A correlation that cannot be formed counts neither
                                                    // for nor against. A result of exactly 0 passes this
                                                    // test: it is stored when storage is on, but adds to
                                                    // neither side.
                                                    if (IsEmptyValue(r) || !std::isfinite(r)) continue;
                                                    Tally& y = tally[index(m, t, sp, ep, sf, ef, x, o, c)];
                                                    if (validate) {
                                                        y.PlusB += r > 0;
                                                        y.MinusB += r < 0;
                                                        if (Scenario.Storage)
                                                            y.StoredB.emplace_back(float(r), lbc);
                                                    } else {
                                                        y.PlusA += r > 0;
                                                        y.MinusA += r < 0;
                                                        if (Scenario.Storage)
                                                            y.StoredA.emplace_back(float(r), lbc);
                                                    }
                                                    // The groups take testing and validate LBCs alike,
                                                    // unlike the A and B counts.
                                                    if (r > 0) ++y.GroupPlus[static_cast<std::size_t>(group)];
                                                    if (r < 0)
                                                        ++y.GroupMinus[static_cast<std::size_t>(group)];
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                }
            });
            // Joined in LBC order.
            for (int p = 0; p < used; ++p) {
                progress.LinesDone += lines[static_cast<std::size_t>(p)];
                for (std::size_t i = 0; i < combinations; ++i) {
                    const Tally& y = tallies[static_cast<std::size_t>(p)][i];
                    TBT_Info& r = *Results[i];
                    r.PlusA += y.PlusA;
                    r.MinusA += y.MinusA;
                    r.PlusB += y.PlusB;
                    r.MinusB += y.MinusB;
                    for (int g = 0; g < TurboConfirmationParts; ++g) {
                        r.GroupPlus[static_cast<std::size_t>(g)] += y.GroupPlus[static_cast<std::size_t>(g)];
                        r.GroupMinus[static_cast<std::size_t>(g)] +=
                            y.GroupMinus[static_cast<std::size_t>(g)];
                    }
                    for (const auto& [v, lbc] : y.StoredA)
                        r.ResultsA.Add(v, lbc);
                    for (const auto& [v, lbc] : y.StoredB)
                        r.ResultsB.Add(v, lbc);
                }
            }
            progress.LbcsDone += count;
            progress.LastLbc = lbcs[last - 1];
            // Asked only after a whole batch has been joined, so a stop leaves no half-counted
            // LBC. The emptiness test matters because calling an empty std::function throws. The
            // percentages and statistics below are still computed after a stop.
            if (Pump && !Pump(progress)) stopped = true;
        }
    }
    for (auto& r : Results) {
        for (int g = 0; g < TurboConfirmationParts; ++g) {
            const std::int32_t plus = r->GroupPlus[static_cast<std::size_t>(g)],
                               minus = r->GroupMinus[static_cast<std::size_t>(g)];
            // The share of positive correlations: 3 plus and 1 minus give 75. A group without
            // counts gets 0, which avoids a division by zero.
            r->GroupPercent[static_cast<std::size_t>(g)] =
                plus + minus > 0 ? 100.0 * plus / (plus + minus) : 0;
        }
        r->UpdateStats();
    }
}

} // namespace qv
