/*
 * Tries every combination of four setting lists on a model and ranks them by how well the
 * projection correlates with the target curve. The loops are nested by cost: a spectrum per SM(P),
 * a selection and fit per First and SM(F), and only a new projection per Overtones value. The
 * trials run on the caller's model itself, so its LBC bar, cycle lines and curves are overwritten.
 * RebuildTargets must have been called before, since both the engine and TargetCurve come from it.
 */
#include "models/spectrum/turbomodel/turbo_optimisation.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "models/spectrum/turbo/turbo_spectrum.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>

namespace qv {

// Keeps order and duplicates, so "5 x;10 5" gives 5, 10, 5, and a repeated number is tried again.
// The first empty word ends the loop.
std::vector<int> ParseOptimisationList(std::string_view Text)
{
    static const CharSet delims = MakeCharSet(" ;");
    std::vector<int> values;
    for (int n = 1;; ++n) {
        const std::string word = ExtractWordLong(n, Text, delims);
        if (word.empty()) break;
        std::int32_t v = 0;
        if (TextToIntOk(word, v)) values.push_back(v);
    }
    return values;
}

std::string TTurboOptimisationResult::Text() const
{
    return std::to_string(First) + " " + std::to_string(Overtones) + " " + std::to_string(SmP) + " " +
           std::to_string(SmF);
}

// Shows the correlation as a percentage with one decimal: R = 0.734 reads "r= 73.4%". SM(P) is
// left out here and appears only in Text.
std::string TTurboOptimisationResult::ItemText() const
{
    return "r=" + FormatFloatText("%5.1f", R * 100) + "%  cycles=" + std::to_string(First) +
           " ov=" + std::to_string(Overtones) + " sm(F)=" + std::to_string(SmF);
}

TTurboOptimisation OptimiseTurboModel(TTurboCyclesModel& Model, TTime_Set& History,
                                      const TTurboOptimisationLists& Lists, int LbcBar, int FromBar,
                                      int ToBar, const TTurboCyclesSettings& Base, TurboSettings Grid,
                                      const std::function<void(int, int)>& Pump)
{
    TTurboOptimisation out;
    out.TrialCount =
        static_cast<int>(Lists.First.size() * Lists.Overtones.size() * Lists.SmP.size() * Lists.SmF.size());
    // Set before the check, so the caller gets usable settings even when no trial runs.
    out.LastTrial = Base;
    // One empty list makes the product 0. Returning here also protects the later max_element,
    // whose result could not be dereferenced for an empty Overtones list.
    if (!Model.Engine || LbcBar < 1 || out.TrialCount == 0) return out;
    // The lower bound of 1 keeps the clamps valid for an empty history, since std::clamp needs its
    // low limit not to exceed its high one.
    const int n = std::max(1, History.Count());
    FromBar = std::clamp(FromBar, 1, n);
    ToBar = std::clamp(ToBar, 1, n);
    // The fit takes every harmonic of the list at once: each harmonic's coefficients are its own sums,
    // so a projection with fewer overtones is the one a fit of that many would give.
    const int fitOvertones =
        std::clamp(*std::max_element(Lists.Overtones.begin(), Lists.Overtones.end()), 1, TurboMaxOvertones);
    const auto pump = [&] {
        if (Pump) Pump(out.Trials, out.TrialCount);
    };
    TTurboCyclesSettings s = Base;
    Model.CurrentLbcBar = LbcBar;
    // The spectrum grid the optimisation is handed as it starts (its own copy): the pump may show a
    // window that changes the program's.
    const TurboSettings& grid = Grid;
    // SM(P) is the only one of the four settings that CalcSpectrum takes, so one spectrum serves
    // all the inner loops.
    for (int smp : Lists.SmP) {
        s.SmP = smp;
        pump();
        Model.Engine->CalcSpectrum(LbcBar, Model.SpectrumTargetValues, grid.SpectrumSteps, s.MaxPeriod,
                                   grid.SpectrumMinPeriod, s.EP, s.SmP);
        for (int first : Lists.First)
            for (int smf : Lists.SmF) {
                s.First = first;
                s.SmF = smf;
                // A skipped fit counts once however many overtones are listed, so Trials can end
                // below TrialCount: with one First, three Overtones, SM(P) 6 and SM(F) 3 and 9,
                // the total is 6 but the count ends at 3 + 1 = 4.
                if (smf > smp) {
                    ++out.Trials; // one trial counted for the skipped fit
                    continue;
                }
                pump();
                // The selection repeats the one in Recalculate, manual lines in front included.
                // The two have to stay alike, or a setting found here would give other cycles when
                // applied to the window.
                bool addBest = true;
                for (const std::string& m : Model.ManualCycles)
                    if (m.rfind("1", 0) == 0) addBest = false;
                Model.Engine->ListStrongCycles(s.First, Model.DominantCycles, addBest, s.CriticalF);
                for (auto m = Model.ManualCycles.rbegin(); m != Model.ManualCycles.rend(); ++m)
                    if (m->rfind("1", 0) == 0) Model.DominantCycles.insert(Model.DominantCycles.begin(), *m);
                const std::vector<std::string> lines = Model.LinesForEngine();
                // No curves are asked for: the fit leaves its coefficients in the engine, and
                // ForecastLine draws from them for each overtone count.
                Model.Engine->FitCycles(LbcBar, lines, true, ToBar, nullptr, nullptr,
                                        Model.ForecastTargetValues, s.EF, fitOvertones, s.SmF);
                for (int over : Lists.Overtones) {
                    s.Overtones = over;
                    pump();
                    Model.Engine->ForecastLine(lines, over, true, ToBar, FromBar, &Model.DerivativeCurve,
                                               &Model.ProjectionCurve);
                    TOrvuDoubleAndDoubleList pairs;
                    for (int b = FromBar; b <= ToBar; ++b) {
                        // Both curves are indexed by bar number, so the comparison stops where the
                        // shorter one ends.
                        if (b >= Model.TargetCurve.Count() || b >= Model.ProjectionCurve.Count()) break;
                        const double t = Model.TargetCurve.GetItem(b), p = Model.ProjectionCurve.GetItem(b);
                        if (!IsEmptyValue(t) && !IsEmptyValue(p)) pairs.Add(t, p, 0);
                    }
                    // Fewer than two common bars give 0, which the next test drops.
                    const double r = pairs.Count() > 1 ? pairs.Correlation(0) : 0;
                    // EmptyValue is a large positive number and would pass the first test alone; a
                    // NaN fails it.
                    if (r > 0 && !IsEmptyValue(r)) out.Results.push_back({first, over, smp, smf, r});
                    ++out.Trials;
                    out.LastTrial = s;
                }
            }
    }
    std::stable_sort(
        out.Results.begin(), out.Results.end(),
        [](const TTurboOptimisationResult& A, const TTurboOptimisationResult& B) { return A.R > B.R; });
    pump();
    return out;
}

} // namespace qv
