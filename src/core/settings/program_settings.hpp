#pragma once
// Program-wide settings that the core reads. The options windows own them and set them (the trader
// options, the system options window, the orbs and aspects settings, the main window's menu); until
// a window sets them they hold their defaults.
#include <array>
#include <bitset>
#include <cstdint>

namespace qv {

// Delta T applied (1) or not (0). On; no window of the program changes it.
inline std::uint8_t DeltaTSetting = 1;

// The 12-hour clock flag of HourTo12h (1 = on: hours 1..12). On; no window of the program changes it.
inline std::uint8_t TwelveHourClockSetting = 1;

// Date order of the date texts: 0 = day first, 1 = month first (the default).
inline std::uint8_t DateOrderSetting = 1;

// 12-hour clock with "AM"/"PM" in the date and time texts (a trader option; off until set).
inline std::uint8_t AmPmDisplayOption = 0;

// Density of the time-axis labels in percent: larger values give sparser labels (the trader option
// "Time_Scale_Dencity1"; 100 until set).
inline std::int32_t TimeLabelDensity = 100;

// Ayanamsa system 0..17 (default 1).
inline std::int32_t AyanamsaSystem = 1;

// Scale of the window controls in percent (default 100).
inline std::uint8_t ControlScalePercent = 100;

// Tracking lines and cross-hairs (on at start).
inline std::uint8_t CrosshairSetting = 1;

// Number of rows of the aspect table in use (default 24).
inline std::int32_t AspectsInUse = 24;

// Glyphs drawn from the bitmap glyph library (initially false).
inline bool UseGlyphLibrary = false;

// Angle of slanted period-axis labels in tenths of a degree (initially 540).
inline std::int32_t AxisLabelAngle = 540;

// The user has minimised the application: no progress window is shown or kept on top.
inline bool ApplicationMinimized = false;

// House system 0..12, an index into the thirteen systems ("TOPOCENTR", "PLACIDUS", ...); 1 until the
// options set it (the start-up makes it 0 before the first chart, and the trader options then read
// the one saved last).
inline std::uint8_t HouseSystemSetting = 1;

inline constexpr int HouseSystemCount = 13;

// The program's names of the thirteen house systems, by value.
inline constexpr std::array<const char*, HouseSystemCount> HouseSystemNames = {
    "TOPOCENTR",        "PLACIDUS",        "REGIMONT", "CAMPANUS", "KOCH",
    "EQUAL HOUSES ASC", "EQUAL HOUSES MC", "SOLAR",    "30-EP",    "1 DAY - 12 EP",
    "MORINUS",          "WHOLE HOUSE",     "PORPHYRY"};

// Orb of parallels and contraparallels of declination in degrees (10 arc minutes until the orbs and
// aspects settings change it; stored with the chart options as "DeclinationOrbis" of "CALCULATION").
inline double DeclinationOrb = 1.0 / 6.0;

// The aspects the orbs and aspects settings choose for the chart's aspect list, bit k for row k of the
// aspect table (rows 1..5 by default).
inline std::bitset<256> NatalAspectSelection = std::bitset<256>(0x3E);

// Orbs of the chart's aspect list in tenths of a degree: a row per aspect row 1..84 (OrbTable[k - 1]),
// a byte per body slot 0..39; 20 (2 degrees) everywhere until the orbs and aspects settings are read.
using OrbTableRows = std::array<std::array<std::uint8_t, 40>, 84>;
inline OrbTableRows OrbTable = [] {
    OrbTableRows t;
    for (auto& row : t)
        row.fill(20);
    return t;
}();

// Order of the chart's aspect list: 0 as found, 1 by bodies, 2 by exactness (chart options,
// "CALCULATION").
inline std::uint8_t Aspects_Order = 0;

// Rising and setting (section "OPTIONS" of the chart options): 1 the upper limb of the disc (0.26666
// degree above the centre), 0 the centre; refraction at the horizon (0.58333 degree) on or off (off
// until the options set it).
inline std::uint8_t Rising_Algorithm_Kind = 0;
inline bool Rising_Algorithm_Use_Refraction = false;

// Planetary hours: 0 twelve day and twelve night hours, 1 four quarters of six hours (the trader
// option "Planetary_Hours_Algorithm"; 1 until set).
inline std::uint8_t PlanetaryHoursDivision = 1;

// Days per year of the progression key (the tropical year until the options change it).
inline double ProgressionDaysPerYear = 365.24219879;

// Event options read by the event predicates and the price conditions until their windows exist.
// Wavelet events (kind 40) are graded and depend on an orb (trader options,
// "ZUR_SupOptimiztion_For_Wavelets"; on until set).
inline bool ZUR_SupOptimiztion_For_Wavelets = true;
// The orb figure, the curve of the orb influence (system options, section "OPTIONS"): the kernel
// kind 0..5 ("OrbFifure_Kind", 1 until set), the coefficient K of kinds 2 and 4
// ("OrbFifure_DefaultExpCoof", 2.7) and whether kind 2 is rescaled to reach 0 at the orb
// ("OrbFigure_ForExpEqZero", on).
inline std::uint8_t OrbFigureKind = 1;
inline double OrbFigureCoef = 2.7;
inline bool OrbFigureZeroAtOrb = true;
// The "Dynamic Model" version of the system options: 0 "Version 1", 1 "Version 2" (1 until set).
inline std::int32_t DynamicModelVersion = 1;
// Search orb of the aspect events' culmination mode at harmonic 1 and outer bound of their spheric
// conjunction and opposition, in degrees: 17 at launch; the daily-aspects window sets 14 when it
// computes its list, for the rest of the run.
inline double CulminationSearchOrb = 17.0;
// Whether asteroid ephemerides can be used: false at launch; the Swiss Ephemeris settings window sets
// it. The asteroid aspect events hold nothing while it is false.
inline bool AsteroidsAvailable = false;
// Membership figure of the fuzzy price grades: 0 Gaussian, 1 triangle, 2 rectangle (trader options).
inline std::uint8_t QV_Fuzzy_Membership_Function = 0;

// Price bars and series (the trader and program options set them; these are the defaults).
// The exchange's offset in hours, east positive, where a zone history has no entry.
inline double DefaultExchangeOffset = -5.0;
// Bar moments from text: 0 through the series' zone history, 1 with the fixed DefaultExchangeOffset.
inline std::uint8_t TimeZoneMode = 0;
// Price texts with a decimal comma (1) or a decimal point (0).
inline std::uint8_t DecimalCommaMode = 0;
// The main window's view option "Price Chart": price bars are drawn in the charts that follow it.
inline bool PriceChartViewOption = true;
// Body-to-range formula of a bar: 0 (Close - Open) / (High - Low), 1 (Close - Open) / Close.
inline std::uint8_t BodyToRangeMode = 0;
// Hurst exponent of a bar: 0 from the trend deviation of the running sum, 1 from the absolute changes.
inline std::uint8_t HurstMethod = 1;
// Period of the relative volume and open interest averages.
inline std::int32_t RelativeVolumePeriod = 50;
// Averaging methods of the MACD (1 exponential) and of the stochastic %D (0 simple).
inline std::uint8_t MacdAverageMethod = 1;
inline std::uint8_t StochDAverageMethod = 0;
// The most bars a price series holds (1..10,000,000); a series created later reads it.
inline std::int32_t BarCapacity = 250000;
// The program's bar count: the steps of the astro series object's bar table (at least the loaded
// history's bars), set by the main window when a history is loaded; 0 before. Per-bar arrays take it.
inline std::int32_t GlobalBarCount = 0;
// Zigzag segments drawn between turning points: 1 straight in time (by bar moment), 0 straight in
// bar index; any other value draws none.
inline std::uint8_t ZigzagInterpolationMode = 1;
// 1 after the main window's "Minimize" minimised the program, 0 after it restored it.
inline std::uint8_t MainWindowMinimized = 0;

// Price series on the chart (trader options; these are the defaults).
// Future bar slots of the position layout: 0 every slot, 1 trading slots only, other values none.
inline std::uint8_t Exclude_Weekends_In_NN = 1;
// Margins of the price scale group above and below its range, in per cent of the range, halved.
inline std::int32_t Expand_MaxV_For_Close = 6; // whole per cent 0..3000
inline std::int32_t Expand_MinV_For_Close = 5;
// Bars before the first visible bar that the visible value range also covers.
inline std::int32_t LBC_View_Left_Margin_For_MinV_MaxV = 30;
// The chart view shows the price bars (the price range then comes from the Close).
inline bool PriceBarsShown = true;

// The data-feed frame's fixed time window of eSignal histories (kept with the worksheet options):
// whether it is used, and its beginning and end in minutes after midnight.
inline bool EsignalUseSpecificTime = false;
inline std::int32_t EsignalSpecificTimeMin = 570;
inline std::int32_t EsignalSpecificTimeMax = 960;

} // namespace qv
