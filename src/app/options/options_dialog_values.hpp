#pragma once
// The Options dialog's settings as one plain record: read from the program-wide values when the
// dialog opens, compared with them and stored back by OK. The window maps its controls onto the
// record; everything it decides is here, so that it is tested without a window.
//
// Where the values live: the trader, chart and system options (core/base settings, ChartOptions),
// the fast ephemeris years, the price events' value kinds, the worksheet's eSignal time window, the
// run options (core/base/run_options.hpp); the bar capacity goes to "Max_Bars_In_Quorvane.info".
#include "core/lists/byte_set.hpp"
#include "core/settings/bar_count.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace qv {

// The eclipse kinds (bits 0 total, 1 annular, 2 partial, 3 hybrid) and the captions of the choices.
inline constexpr std::uint8_t EclipseKindTotal = 1;
inline constexpr std::uint8_t AllEclipseKinds = 0x0F;

// The bar-capacity field's limits and step. The price history takes at most MaxBarCapacity bars from
// the capacity file, so the field offers no more.
inline constexpr std::int32_t OptionsBarCapacityMin = 50'000;
inline constexpr std::int32_t OptionsBarCapacityStep = 10'000;
// The "Min coverage" field's limits.
inline constexpr int EclipseCoverageMin = 5;
inline constexpr int EclipseCoverageMax = 99;
// The hidden font-scale field's limits.
inline constexpr int FontScaleFieldMin = 50;
inline constexpr int FontScaleFieldMax = 200;

// Bytes of one price bar and of its astro record, for the memory estimate.
inline constexpr double PriceBarBytes = 314;
inline constexpr double AstroRecordBytes = 636;

inline constexpr const char* FontScaleChangedMessage =
    "You have changed the system font.We recommend you restart the program";

struct TOptionsDialogValues
{
    // "Fonts" (the font itself is previewed on the main window at once).
    bool ChineseWindows = false;
    bool UseAstro = true;
    bool ThisIsMac = false;
    // "Astronomy"; -1 in a list: no item chosen.
    int HouseSystem = 1;
    bool Parallax = false;
    bool Aberration = true;
    int MoonNode = 0; // 0 True, 1 Mean
    int SiderealMode = 1;
    int PlanetaryHours = 1;
    bool Refraction = false;
    int EclipseSearch = 0; // 0 "for some particular place", 1 "anywhere on the Earth"
    double MinCoverage = 0;
    std::uint8_t EclipseKinds = AllEclipseKinds;
    // "Trade Days (Hours)".
    bool TradeDaysOnlyForNN = true;
    // "ZUR".
    int BarBodyProportion = 0;
    int EfficiencyTestKind = 0;
    TByteSet UseIndexes;
    // "Neural Net".
    std::array<double, 4> Noise{};
    int FuzzyMembership = 0;
    double MFImp = 0;
    double NeuralNetVariance = 0;
    double LinearModelVariance = 0;
    int SpectrumFastSolution = 0;
    bool SubOptimizationForWavelets = true;
    std::array<int, 3> ModelVersions{1, 1,
                                     1}; // composite, floating angle, dynamic: 0 "Version 1", 1 "Version 2"
    // "Spectrum".
    int SpectrumWhenLbcChanged = 1;
    // "Memory and Fast ephemeris".
    std::int32_t BarCapacity = 0;
    std::int32_t FastSince = 1950;
    std::int32_t FastTill = 2030;
    // "e-Signal": the times in hours after midnight.
    bool UseSpecificTime = false;
    double TimeMinHours = 9.5;
    double TimeMaxHours = 16;
    // The hidden font-scale field.
    int FontScale = 100;
};

// The record as the program-wide values give it (the bar capacity the present one, the e-Signal
// minutes as hours, the font-scale field the stored scale limited to 50..200).
TOptionsDialogValues ProgramOptionsValues();

// Whether a setting that the astro series depends on differs from its program-wide value: the
// eclipse search, house system, parallax, aberration, moon node, sidereal mode, "Chinese Windows",
// the minimum coverage and the eclipse kinds (an empty choice of kinds counts as "Total").
bool OptionsChangeAstroSeries(const TOptionsDialogValues& Values);

// Stores every value into its program-wide place (step 4 of OK): no house system stores the first,
// no eclipse search or sidereal mode keeps the old one, an empty set of eclipse kinds becomes "Total",
// the e-Signal times go in as whole minutes. Neither the bar capacity nor the font scale (they have
// steps of their own) nor the feature set ("Use Astro" acts at once) is stored here.
void StoreOptionsValues(const TOptionsDialogValues& Values);

// The feature set "Use Astro" gives: all five features when ticked, {0, 2, 3} when cleared.
unsigned FeatureSetForAstro(bool UseAstro);

// Hours after midnight as whole minutes (9.5 gives 570), and back.
std::int32_t HoursToMinutes(double Hours);
double MinutesToHours(std::int32_t Minutes);

// The two capacity read-outs: the capacity in millions in the compact form + "M" ("1.0M"), and
// capacity + " bars use " + the megabytes of a bar and its astro record, compact, + " Mb RAM".
std::string BarCapacityMillionsText(std::int32_t Capacity);
std::string BarCapacityMemoryText(std::int32_t Capacity);
// "You have to restart the program to activate " + capacity / 1000, compact, + " bars version!".
std::string BarCapacityRestartMessage(std::int32_t Capacity);

// "Fuzzy ID" and "ok": the access flag is on for a non-empty text, off for an empty one.
void ApplyFuzzyId(const std::string& Text);

} // namespace qv
