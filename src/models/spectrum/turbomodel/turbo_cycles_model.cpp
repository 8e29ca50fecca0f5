/*
 * Holds the working state of a turbo cycles model: two indicator targets, an engine built over
 * them, a list of cycle lines and the curves projected from those lines. RebuildTargets has to run
 * first, because the other calculations return early while there is no engine. Recalculate then
 * stores the LBC bar, optionally computes the spectrum, lists the strong cycles with the manual
 * ones in front, and ends in RebuildProjection. The tab-separated cycle lines are the shared
 * currency: toggling edits their first word, the table splits them, and the engine receives a copy
 * with the limit on lines in use applied.
 */
#include "models/spectrum/turbomodel/turbo_cycles_model.hpp"

#include "core/base/empty_value.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "core/time/date_texts.hpp"
#include "models/spectrum/turbo/turbo_spectrum.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

constexpr double YearDays = 365.24219879;

} // namespace

TIndicatorDescriptor DefaultForecastDescriptor()
{
    TIndicatorDescriptor d = MakeDefaultRpoDescriptor();
    d.RpoWin2 = 150;
    d.RpoWin3 = 150;
    return d;
}

// The sign of the period carries the unit and is dropped from the number: 30 gives the words "1",
// "30D" and "100", while -40 gives "1", "40" and "100". Zero counts as bars, since only a positive
// period gets the "D".
std::string ManualCycleLine(double Period)
{
    return "1\t" + FloatToCompactText(false, std::fabs(Period)) + (Period > 0 ? "D" : "") + "\t100";
}

std::string CycleWord(const std::string& Line, int N)
{
    static const CharSet tab = MakeCharSet("\t");
    return ExtractWordAnsi(N, Line, tab);
}

std::string CyclePeriodText(const std::string& Line)
{
    std::string word = CycleWord(Line, 2);
    const std::size_t d = word.find_first_of("Dd");
    if (d == std::string::npos) return word + " bars";
    word.erase(d, 1);
    return word + " days";
}

// Picks the unit by size, so that the number shown is not a small fraction of a day: 0.5 becomes
// 12 hours, 0.02 becomes 28.8 minutes and 10 stays 10 days. Years, months and weeks (units 2 to 4)
// are never preselected. Each unit chosen here is converted back to the same period by
// AddCycleResult, so the numbers of the two switches must stay in step.
void AddCyclePreset(double Period, int& Unit, double& Number)
{
    if (Period < 0) {
        Unit = 0;
        Number = -Period;
    } else if (Period < 1.0 / 24) {
        Unit = 6;
        Number = 1440 * Period;
    } else if (Period < 1) {
        Unit = 5;
        Number = 24 * Period;
    } else {
        Unit = 1;
        Number = Period;
    }
}

// Returns days for every unit but bars, which come back negated as the mark that ManualCycleLine
// reads: 40 bars give -40, 2 weeks give 14, and 3 months give about 91.31 days. A unit outside 0
// to 6 gives EmptyValue, which a caller has to test before making a line of it.
double AddCycleResult(int Unit, double Number)
{
    switch (Unit) {
    case 0:
        return -Number;
    case 1:
        return Number;
    case 2:
        return Number * YearDays;
    case 3:
        return Number * YearDays / 12;
    case 4:
        return 7 * Number;
    case 5:
        return Number / 24;
    case 6:
        return Number / 1440;
    default:
        return EmptyValue;
    }
}

// CriticalF, ForecastKind and RpoDivisor are not touched and keep what Settings held before. Only
// SmP is rounded to a whole number; under the default rounding mode a half goes to the even
// neighbour, so 2.5 becomes 2.
void ApplyTurboModel(const TTurboModelParams& Model, TTurboCyclesSettings& Settings)
{
    Settings.First = Model.Cycles;
    Settings.Overtones = Model.Over;
    Settings.SmP = std::nearbyint(Model.sm1);
    Settings.SmF = Model.sm2;
    Settings.MaxPeriod = Model.MaxPeriod;
    Settings.EP = Model.e1;
    Settings.EF = Model.e2;
}

// Constructor and destructor are defined here because the header only forward-declares
// TTurboSpectrum, and the unique_ptr needs the complete type to delete the engine.
TTurboCyclesModel::TTurboCyclesModel() = default;
TTurboCyclesModel::~TTurboCyclesModel() = default;

// Must be called again whenever the history, a target descriptor or the grid changes, since the
// values and the engine are computed from them here. VariableTargetValues is only sized and set to
// empty.
void TTurboCyclesModel::RebuildTargets(TTime_Set& History, const TurboSettings& Grid)
{
    const int n = History.Count();
    SpectrumTargetValues = TTempArray(n);
    ForecastTargetValues = TTempArray(n);
    VariableTargetValues = TTempArray(n);
    SpectrumTargetValues.Fill(EmptyValue);
    ForecastTargetValues.Fill(EmptyValue);
    VariableTargetValues.Fill(EmptyValue);
    if (n > 0) {
        CalcIndicator(History, SpectrumTarget, &SpectrumTargetValues);
        CalcIndicator(History, ForecastTarget, &ForecastTargetValues);
    }
    TargetCurve.Clear();
    // The leading empty item makes the index equal to the bar number, so the target of bar b is
    // item b, as the optimisation reads it.
    TargetCurve.Add(EmptyValue);
    for (int i = 1; i <= ForecastTargetValues.Count(); ++i)
        TargetCurve.Add(ForecastTargetValues[i]);
    // Pads the curve beyond the last priced bar up to the end of the bar-time axis. With 100 bars
    // and 130 bar times, 32 empty items follow, 133 in all, and bars 101 to 132 read as empty.
    for (int k = 0; k < History.BarTimes.Count() - n + 2; ++k)
        TargetCurve.Add(EmptyValue);
    Engine = std::make_unique<TTurboSpectrum>(History, Grid);
}

// Only the status character of the copy changes, so line positions and the list length stay the
// same. LineInUse counts in DominantCycles, not in the copy, so clearing one line cannot shift the
// count for the next.
std::vector<std::string> TTurboCyclesModel::LinesForEngine() const
{
    std::vector<std::string> lines = DominantCycles;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty() && lines[i][0] == '1' && !LineInUse(static_cast<int>(i))) lines[i][0] = '0';
    return lines;
}

bool TTurboCyclesModel::LineInUse(int Index) const
{
    if (Index < 0 || Index >= static_cast<int>(DominantCycles.size())) return false;
    if (DominantCycles[static_cast<std::size_t>(Index)].rfind("1", 0) != 0) return false;
    // Counts the lines in use from the top through Index itself, so the 51st still passes and the
    // 52nd does not. Switching off an earlier line therefore lets a later one back in.
    int used = 0;
    for (int i = 0; i <= Index; ++i)
        used += DominantCycles[static_cast<std::size_t>(i)].rfind("1", 0) == 0;
    return used <= TurboLinesInUse;
}

// Replaces the first word and keeps everything from the first tab on. The curves are not
// recomputed here; RebuildProjection does that from the changed lines.
void TTurboCyclesModel::ToggleStatus(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(DominantCycles.size())) return;
    std::string& line = DominantCycles[static_cast<std::size_t>(Index)];
    const bool off = line.rfind("0", 0) == 0;
    const std::size_t tab = line.find('\t');
    line = std::string(off ? "1" : "0") + (tab == std::string::npos ? std::string() : line.substr(tab));
}

void TTurboCyclesModel::RebuildProjection(TTime_Set& History, const TTurboCyclesSettings& Settings)
{
    if (!Engine || CurrentLbcBar < 1) return;
    // The axis of bar times can be longer than the priced bars, which carries the projection past
    // the last price.
    const int to = History.BarTimes.Count();
    const std::vector<std::string> lines = LinesForEngine();
    // Kind 1 fits on the variable oscillator and is the only one that uses RpoDivisor; any other
    // kind fits the values of the forecast target.
    if (Settings.ForecastKind == 1)
        Engine->FitCyclesOnOscillator(History, CurrentLbcBar, true, to, &DerivativeCurve, &ProjectionCurve,
                                      Settings.RpoDivisor, VariableTargetValues, Settings.EF,
                                      Settings.Overtones, Settings.SmF, lines);
    else
        Engine->FitCycles(CurrentLbcBar, lines, true, to, &DerivativeCurve, &ProjectionCurve,
                          ForecastTargetValues, Settings.EF, Settings.Overtones, Settings.SmF);
}

void TTurboCyclesModel::Recalculate(TTime_Set& History, int LbcBar, unsigned Steps,
                                    const TTurboCyclesSettings& Settings, const TurboSettings& Grid)
{
    // The bar is stored and the curves are emptied before the check, so an early return or a run
    // of the spectrum step alone leaves no projection of an earlier bar behind.
    CurrentLbcBar = LbcBar;
    ProjectionCurve.Clear();
    DerivativeCurve.Clear();
    if (!Engine || LbcBar < 1) return;
    if (Steps & TurboStepSpectrum) {
        Engine->CalcSpectrum(LbcBar, SpectrumTargetValues, Grid.SpectrumSteps, Settings.MaxPeriod,
                             Grid.SpectrumMinPeriod, Settings.EP, Settings.SmP);
    }
    // The listing is given no spectrum and works from what the engine holds, which is why the
    // spectrum step comes before it when both are asked for.
    if (Steps & TurboStepCycles) {
        // One manual line in use is enough to switch the flag off.
        bool addBest = true;
        for (const std::string& m : ManualCycles)
            if (m.rfind("1", 0) == 0) addBest = false;
        Engine->ListStrongCycles(Settings.First, DominantCycles, addBest, Settings.CriticalF);
        // Walking backwards while inserting at the front keeps the manual order: A and B end up as
        // A, B, then the found cycles. Being first, they also take their places under the limit of
        // lines in use before the found ones.
        for (auto m = ManualCycles.rbegin(); m != ManualCycles.rend(); ++m)
            if (m->rfind("1", 0) == 0) DominantCycles.insert(DominantCycles.begin(), *m);
        RebuildProjection(History, Settings);
    }
}

std::string TTurboCyclesModel::GroupCaption() const
{
    return "Dominant Cycles (total=" + std::to_string(DominantCycles.size()) + " cycles)";
}

std::vector<std::vector<std::string>> TTurboCyclesModel::TableTexts(const TTime_Set& History) const
{
    const bool daily = !History.IsIntraday();
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header = {"Status", "Period", "Fitness"};
    if (daily) header.push_back("Period (days)");
    rows.push_back(header);
    const int n = History.Count();
    // Average length of a bar in days, with times in Julian centuries of 36525 days: 250 bars
    // spanning 0.01 century (365.25 days) give 1.461. Without bars it is 0.
    const double barDays = n > 0 ? (History.Bar(n)->Time - History.Bar(1)->Time) / (n * (1 / 36525.0)) : 0;
    for (std::size_t i = 0; i < DominantCycles.size(); ++i) {
        const std::string& line = DominantCycles[i];
        std::vector<std::string> row;
        // Shows the effective state, so a line with status "1" beyond the limit reads "no".
        row.push_back(LineInUse(static_cast<int>(i)) ? "use" : "no");
        const std::string period = CyclePeriodText(line);
        row.push_back(period);
        std::string fitness = CycleWord(line, 3) + "%";
        // A fitness of exactly 100 is the mark of a manual line, as ManualCycleLine writes it.
        if (fitness == "100%") fitness = "Manual.";
        row.push_back(fitness);
        if (daily) {
            std::string days;
            double bars = 0;
            const std::string first = period.substr(0, period.find(' '));
            // Only found cycles measured in bars get an estimate in days; the cell stays blank for
            // manual lines and for periods already in days.
            if (fitness != "Manual." && period.find(" bars") != std::string::npos &&
                TextToFloatOk(first, bars))
                days = "~" + DurationToText(0, bars * barDays);
            row.push_back(days);
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace qv
