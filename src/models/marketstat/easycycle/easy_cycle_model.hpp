#pragma once
// The Duvo Duzod model: the cycle list kept sorted by period (trend lines first), the check marks of
// its items, the temporary element a drag makes under the chosen mouse action, the precise steps, the
// composite curve of the ticked cycles, the widening of the price scale and the strategy curve, and
// the cycles' worksheet section. The window maps its controls onto the fields below.
#include "core/geometry/rect.hpp"
#include "models/marketstat/easycycle/single_cycle.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TSpecIniFile;

// The drawing and zoom tools of the tool bar (one of them down at a time).
enum class TEasyCycleTool : std::uint8_t { Harmonic, Triangle, Line, Zoom };

// The mouse actions of "Mouse Action", in item order.
inline constexpr int MouseTopTop = 0;
inline constexpr int MouseBottomBottom = 1;
inline constexpr int MouseBeginningBeginning = 2;
inline constexpr int MouseHalfWayHalfWay = 3;
inline constexpr int MouseBottomTop = 4;

// "2%" ... "0.025%" of the "Precise" tab as fractions; item 2 ("0.5%") is the default.
double PreciseStepOfItem(int Item);

// The features of a wave whose top lies at A and whose next top lies at B, in the order of the mouse
// actions and of the pickers' choices: top, bottom, beginning (rising midpoint), half way (falling).
// ShiftByFeature moves both ends by 0, d/2, d/4 or 3d/4 of d = B - A, so that a span from one
// feature to the next becomes a span from top to top. FeatureOffset is where feature F lies after
// a top, in fractions of the period: 0, 1/2, -1/4, -3/4.
void ShiftByFeature(int Feature, double& A, double& B);
double FeatureOffset(int Feature);

// A view range moved to NewA..NewB: each end limited to Lo..Hi on its own (rounded to whole numbers
// with Round), taken only when the new span is at least 3 Span. True when taken.
bool MoveViewRange(double& A, double& B, double NewA, double NewB, double Lo, double Hi, double Span,
                   bool Round);

struct TEasyCycleModel
{
    std::vector<TSingleCycle> Cycles;
    // The check mark of each item of the cycle list (reset from Enabled at every rebuild).
    std::vector<bool> Checked;

    double TempX1 = 1e10, TempX2 = 1e10;
    double TempBarX1 = 1e10, TempBarX2 = 1e10;
    double TempY1 = 0, TempY2 = 0;
    double WinTimeFrom = 0, WinTimeTo = 0;
    int WinBarFrom = 1, WinBarTo = 1;
    double ViewMinClose = 0, ViewMaxClose = 0;
    // The price chart area, set by the painter; the client width of the chart for the pixel mapping.
    TRect ChartRect{};
    int ClientWidth = 1;

    std::uint8_t ViewMode = CycleTimeScale;
    int MouseAction = MouseBottomTop;
    TEasyCycleTool Tool = TEasyCycleTool::Harmonic;
    double PreciseStep = 0.005;

    bool HasTemp() const { return TempX1 != 1e10; }
    // Whether the temporary element's pair of the view mode exists (what its precise buttons need).
    bool HasTempOfView() const { return ViewMode == CycleTimeScale ? TempX1 != 1e10 : TempBarX1 != 1e10; }
    void ClearTemp();
    // The temporary element of a drag from pixel (X0, Y0) to (X1, Y1). CloseMin and CloseMax: the
    // lowest and highest close of the range last computed for the chart.
    void MakeTempCycle(int X0, int X1, int Y0, int Y1, double CloseMin, double CloseMax);
    // The temporary element's pair of the view mode.
    double TempA() const { return ViewMode == CycleTimeScale ? TempX1 : TempBarX1; }
    double TempB() const { return ViewMode == CycleTimeScale ? TempX2 : TempBarX2; }
    // "Add": the temporary element as a cycle of the tool's kind, appended and sorted, the marks
    // rebuilt and the element emptied. False without a temporary element.
    bool AddTemp();
    // Appends, sorts (stable, longest first) and rebuilds the marks.
    void Append(const TSingleCycle& Cycle);
    void SortCycles();
    void RefreshMarks();
    void Delete(int Index);
    void Clear();

    // The precise buttons of the temporary element (Sign +1 up, -1 down): nothing without it.
    void TempAmplitude(int Sign);
    void TempPhase(int Sign);
    void TempPeriod(int Sign);
    // The buttons of the selected cycle; nothing for an index outside the list.
    void CycleAmplitude(int Index, int Sign);
    void CyclePhase(int Index, int Sign);
    void CyclePeriod(int Index, int Sign);

    // The sum of the ticked, enabled cycles of scale S at T: the first at its full value, the others
    // their oscillation; 1e10 when the sum is 0.
    double Composite(double T, std::uint8_t S) const;
    // Widens the named price-scale slots' ranges (in view and whole history) of the history to hold
    // the composite between two moments; nothing unless AScale is the view mode. True when widened.
    bool ExtendChartScale(TTime_Set& History, std::uint8_t AScale, double From, double To) const;
    // One value per bar 1..BarCount of the astro series object (entry i - 1 is bar i): the composite
    // at the bar's moment (time mode) or at its position in the history (bar mode, empty outside).
    std::vector<float> StrategyCurve(const TFindDynamic& AstroSeries) const;

    // Section ELEMENTS: Count, then E0.. the cycles' lines; the reader keeps the file's order.
    void SaveElements(TSpecIniFile& Ini) const;
    void LoadElements(const TSpecIniFile& Ini);
    // Why a settings file's cycles cannot be taken (its Count is more than the keys of ELEMENTS);
    // empty when they can. The window asks before it takes anything of the file.
    static std::string ElementsDamage(const TSpecIniFile& Ini, std::string_view FileName);
};

} // namespace qv
