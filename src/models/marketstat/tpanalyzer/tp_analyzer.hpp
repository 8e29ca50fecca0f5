#pragma once
// The model of the "Turning Points (TP) Analyzer": the zigzag of the history at a swing height, the
// sample of one swing proportion at the past turning points like the last one, its trimmed range,
// and the forecast profile of the next turning point (a density of the ratios mapped through the
// proportion onto prices or moments). Also the swing height's slider scale and its automatic first
// choice, the active zones marked on the distribution, the program-wide standard ratios with their
// file "TP_Zigzag.ini", and the pool of the "Ratio Statistic" window. No widgets here.
#include "core/lists/pair_lists.hpp"
#include "models/marketstat/zigzag/turn_points.hpp"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class TPredictorProfile;
class TTime_Set;

inline constexpr const char* TPAnalyzerCaption = "Turning Points (TP) Analyzer";
inline constexpr const char* TPZigzagIniName = "TP_Zigzag.ini";
inline constexpr const char* NoInfoText = "No info! Decrease the Zigzags swing height.";

// --- the standard ratios ---------------------------------------------------------------------------
inline constexpr int StandardRatioSlots = 30;
inline constexpr double EmptyRatioSlot = -1000;
struct TStandardRatio
{
    double Value = EmptyRatioSlot;
    bool Enabled = false;
};
using TStandardRatioTable = std::array<TStandardRatio, StandardRatioSlots>;
// 0.382, 0.5, 0.618, 1, 1.618, 2, 2.618, 3 and 4.236, enabled, then empty slots.
TStandardRatioTable DefaultStandardRatios();
// The program-wide table the analyzer and the ratio statistic window read.
TStandardRatioTable& StandardRatios();
// Section [FIB], keys V0..V29 (value, missing -1000) and B0..B29 (enabled, missing false); read only
// when the file exists. The save replaces the file atomically (platform::FileError when it fails).
void LoadStandardRatios(TStandardRatioTable& Table, const std::filesystem::path& File);
void SaveStandardRatios(const TStandardRatioTable& Table, const std::filesystem::path& File);
// The value into the first empty slot, enabled; false when every slot is taken.
bool AddStandardRatio(TStandardRatioTable& Table, double Value);
// "%6.4f" trimmed.
std::string StandardRatioText(double Value);

// --- the swing height's scale ----------------------------------------------------------------------
inline constexpr int SwingSliderMax = 400;
extern const std::array<const char*, 4> SwingRangeNames; // "0% - 20%", "0% - 10%", "0% - 2% ", "0%- 0.5%"
// Position / 20, times 0.5, 0.1 or 0.025 for the range items 1, 2, 3.
double SwingHeightAt(int RangeItem, int Position);
// The range item for a height (3 up to 0.25, 2 up to 1, 1 up to 5, else Current) and the slider
// position for it (the nearest integer of height x 20, 40, 200 or 800).
int SwingRangeFor(double Height, int Current);
int SwingSliderFor(int RangeItem, double Height);
// "%6.3f" + "%".
std::string SwingHeightText(double Height);
// The heights the automatic first choice tries, in order.
inline constexpr std::array<double, 6> AutomaticSwingHeights = {5, 2, 1, 0.5, 0.25, 0.1};

// --- the model -------------------------------------------------------------------------------------
// What the window's controls give a recalculation.
struct TTPAnalyzerSettings
{
    int Order = 0;   // row of StandardProportions
    int Kind = 0;    // 0 price retracement, 1 price level, 2 time retracement, 3 root of the swing
    int Pattern = 0; // "2 waves" .. "10 waves": Waves = Pattern + 1
    bool Force = true;
    int LastSwingPercent = 70; // limited to 25..100
    int Confirmation = 0;      // 0 close to close, 1 high to low
    int AstroMode = -1;
    const TPredictorProfile* Profile = nullptr; // the LBC limit, or none
    int FilterPercent = 85;
    int Bins = 100;
    bool Cumulative = false;
    int DrawAs = 0; // "Stripes", "Histogram", "Colored Diagram", "Stripes+Leading Index"
    int LeadKind = 28;
};

class TTPAnalyzerModel
{
public:
    double SwingHeight = 5;
    TTurnPoint_Info_List TPList;
    TProportion_2Terms Sample;
    TProportion_Def Def;
    double RatioMin = 0, RatioMax = 0;
    int InRangeCount = 0;
    TOrvuDoubleAndDoubleList Profile; // X forecast value, Y density
    double ValueMin = 0, ValueMax = 0, DensityMin = 0, DensityMax = 0;
    double LeadMin = 1e10, LeadMax = -1e10;
    double CursorPrice = 1e10, CursorTime = 1e10;
    std::vector<TLine_Type> Zones;

    // The proportion of the settings (the "Order" row with Kind and Waves).
    static TProportion_Def ProportionOf(const TTPAnalyzerSettings& S);
    // Zigzag, sample, trimmed range, density and profile from the settings.
    void Recalculate(const TTime_Set& History, const TTPAnalyzerSettings& S);
    bool IsTimeKind() const { return Def.Kind == 2; }
    // The distribution can be drawn: at least 3 ratios in a range that is not empty.
    bool HasInfo() const { return InRangeCount >= 3 && RatioMin < RatioMax; }
    int LastIndex() const { return TPList.Count() - 1; }
    // The proportion's forecast at the last turning point for ratio R (1e10 when none).
    double Forecast(double R) const;
    // The ratio of a forecast value at the last turning point (1e10 when the proportion has none).
    double RatioOf(double V) const;
    // "Forecast TOP" / "Forecast BOTTOM" and the Last Swings caption.
    std::string ForecastText() const;
    std::string LastSwingsCaption() const;

    // A zone dragged from A to B (ratios when ValueScale is false, else values): Value1 <= Value2,
    // the count and share of the sample inside.
    TLine_Type MakeZone(double A, double B, bool ValueScale) const;
    // The automatic first height: tries the heights in order until the sample holds more than 50
    // ratios or the sixth was tried; Apply sets the controls and recalculates for a height. Gives
    // whether the last sample holds more than 50 ratios ("Colored Diagram", else "Stripes").
    bool ChooseFirstSwingHeight(const std::function<void(double Height)>& Apply);
};

// The price zones' and the profile's range; false when there is none (Lo >= Hi).
bool AnalyzerPriceExtent(const TTPAnalyzerModel& Model, bool ViewProfile, double& Lo, double& Hi);
// Widens every named slot of scale flag 1, over all bars and over the visible bars, to the extent.
void ExtendChartRange(TTime_Set& History, const TTPAnalyzerModel& Model, bool ViewProfile);

// --- the "Ratio Statistic" pool --------------------------------------------------------------------
struct TRatioPool
{
    TOrvuDoubleList PriceRatios;
    TOrvuDoubleList TimeRatios;
    int ZigzagCount = 0;
    // The sample's ratios to the time pool for kinds 2 and 3, else to the price pool (one more zigzag).
    void Add(const TProportion_2Terms& Sample);
    void Clear();
};
// The range of a pool painting: 85 % kept, at most 100 items left out; false when min is not below max.
bool PoolRange(const TOrvuDoubleList& List, double& Min, double& Max);

} // namespace qv
