#pragma once
// The model of a "Dozaz Avivar" window: the two targets over the price history (the spectrum target
// and the forecast target, relative price oscillators of 50 and 150 bars by default), the dominant
// cycles that the turbo engine finds before the LBC bar, the cycles added by hand, and the sum of the
// chosen cycles with their overtones over the whole bar-time axis (the projection) with its slope.
//
// A cycle line is a status ("1" in use, "0" listed only), a TAB, the period (bars, or a number and
// "D" for days) and a TAB and the fitness in percent ("100" for a manual cycle).
#include "core/lists/double_list.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "models/spectrum/turbo/turbo_model.hpp"
#include "prices/series/temp_array.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qv {

class TTime_Set;
class TTurboSpectrum;

// The settings of the window's "Basic" and "Advanced" pages, read once per action.
struct TTurboCyclesSettings
{
    int First = 5;            // "First" ... "cycles"
    int Overtones = 12;       // "Overtones"
    double SmP = 6;           // "SM(P)=": periods, negative bars
    double SmF = 3;           // "SM(F)="
    int MaxPeriod = 750;      // "Max", bars
    double CriticalF = 7;     // "Critical F", percent
    double EP = 0, EF = 0;    // "E(P)", "E(F)"
    int ForecastKind = 0;     // "Indicator", "Variable RPO"
    double RpoDivisor = 0.25; // the divisor of the variable oscillator
};

// The step sets of Recalculate.
inline constexpr unsigned TurboStepSpectrum = 1u; // step 0
inline constexpr unsigned TurboStepCycles = 2u;   // step 1

// The most cycle lines in use that reach the engine; later ones in use count as not used.
inline constexpr int TurboLinesInUse = 51;

// The forecast target's default: the relative price oscillator of 150 bars.
TIndicatorDescriptor DefaultForecastDescriptor();

// The manual line of a period (days > 0, bars < 0): "1", TAB, |period| compactly, "D" for days, TAB, "100".
std::string ManualCycleLine(double Period);
// The period word shown: the number followed by " days" (its "D" removed) or " bars".
std::string CyclePeriodText(const std::string& Line);
// Word N (1..3) of a line split at TAB.
std::string CycleWord(const std::string& Line, int N);

// The "Add Cycle" dialog's units: "Bars", "Days", "Years", "Months", "Weeks", "Hours", "Minutes".
// The unit and number that a period preselects, and the period of a number in a unit (1e10 for
// none).
void AddCyclePreset(double Period, int& Unit, double& Number);
double AddCycleResult(int Unit, double Number);

// The settings a model of the back-testing window or the library gives (its targets not applied).
void ApplyTurboModel(const TTurboModelParams& Model, TTurboCyclesSettings& Settings);

class TTurboCyclesModel
{
public:
    TTurboCyclesModel();
    ~TTurboCyclesModel();

    TIndicatorDescriptor SpectrumTarget = DefaultRpoDescriptor;
    TIndicatorDescriptor ForecastTarget = DefaultForecastDescriptor();
    TTempArray SpectrumTargetValues, ForecastTargetValues, VariableTargetValues;
    TOrvuDoubleList TargetCurve, ProjectionCurve, DerivativeCurve;
    std::unique_ptr<TTurboSpectrum> Engine;
    std::vector<std::string> DominantCycles, ManualCycles;
    int CurrentLbcBar = -1;

    // The targets over the history; the engine made anew for it with the turbo settings Grid.
    void RebuildTargets(TTime_Set& History, const TurboSettings& Grid);
    // Steps of TurboStepSpectrum and TurboStepCycles at the LBC bar; the spectrum over the grid of
    // the turbo settings Grid the run is handed.
    void Recalculate(TTime_Set& History, int LbcBar, unsigned Steps, const TTurboCyclesSettings& Settings,
                     const TurboSettings& Grid);
    // The projection of the present lines at the current LBC bar, without a new spectrum or selection.
    void RebuildProjection(TTime_Set& History, const TTurboCyclesSettings& Settings);
    // The lines that reach the engine: those in use beyond the first 51 in use set to not used.
    std::vector<std::string> LinesForEngine() const;
    // Whether line Index counts as in use (its status "1" and among the first 51 in use).
    bool LineInUse(int Index) const;
    // Toggles the status of a dominant line ("0" to "1", anything else to "0").
    void ToggleStatus(int Index);

    // The table: a header row and one row per line; 4 columns for daily data, 3 for intraday.
    std::vector<std::vector<std::string>> TableTexts(const TTime_Set& History) const;
    std::string GroupCaption() const;
};

} // namespace qv

namespace qv {

// The model the back-testing window or the models library hands to a "Dozaz Avivar" window with
// message 1431 (WM_TURBO_MODEL_TRANSFER); nothing else reads or writes it.
inline TTurboModelParams TurboModelTransfer;

} // namespace qv
