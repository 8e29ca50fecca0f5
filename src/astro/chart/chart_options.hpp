#pragma once
// The options of the chart computation. TChartOptions holds the chart options (section CALCULATION,
// and the eclipse settings of the options dialog) with their defaults; ChartComputeOptions is the
// one record a computation takes: those options, the house options, the sidereal system and the
// picture formula. The program-wide stored values (ChartOptions here, HouseSystemSetting,
// HighLatitudeHouseSetting and AyanamsaSystem of the core settings, PictureFormula of the position
// formulas) are what the windows edit; callers pass them in, as ProgramChartComputeOptions() gathers
// them, or a changed copy (a builder that needs other options never changes the program-wide ones).
#include "astro/basics/houses.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/positionformulas/position_formulas.hpp"
#include "core/settings/astro_settings.hpp"

#include <cstdint>
#include <string>

// Folder of the Swiss Ephemeris data files installed by the system's data package. The build sets
// it in one place (the cache variable QUORVANE_SWE_DEFAULT_PATH, handed on by the ephemeris binding's
// library to everything that links it), so that no copy here can disagree with it.
#ifndef QUORVANE_SWE_DEFAULT_PATH
#error "QUORVANE_SWE_DEFAULT_PATH comes from the build: link quorvane_astro_swisseph"
#endif

namespace qv {

// Eclipse place mode: 0 "Eclipse: for some particular place", 1 "Eclipse: anywhere on the Earth".
inline constexpr std::int32_t EclipseForPlace = 0;
inline constexpr std::int32_t EclipseAnywhere = 1;

struct TChartOptions
{
    // 0 own theories only; 1 own theories, Pluto from the Swiss Ephemeris before 1897 and after 2050;
    // 2 Sun, Moon, planets, nodes and Black Moon from the Swiss Ephemeris.
    std::int32_t Use_Swiss_Ephem_Status = 1;
    // Node formula: 0 true node, 1 mean node.
    std::uint8_t Mean_Moon_Node = 0;
    // 1: White Moon from its own linear formula instead of Black Moon + 180.
    std::int32_t Algorithm_Calculate_White_Moon = 0;
    // "Take parallax into account ": topocentric positions.
    bool Paralaks_Detect = false;
    // "Take aberration into account".
    bool Use_V_Light = true;
    // Night formulas of the Parts for night charts.
    bool Pars_UseDayNight = true;
    // Heliocentric values of the house cusps: 0 empty, 1 equal cusps 0, 30, ..., 330, 2 the geocentric cusps.
    std::uint8_t Helio_Cusps = 1;
    // Main and second folder of the Swiss Ephemeris data files, kept whole whatever their length. An
    // empty main folder is the folder of the system's data package (QUORVANE_SWE_DEFAULT_PATH), so
    // that the options files name no folder until the user chooses one.
    std::string Swess_Path;
    std::string Swess_Path_Add;
    // Whether the Swiss Ephemeris is available. The library is linked, so it is on; tests and the
    // options switch it off to run the program's own theories alone.
    bool Swiss_Ephem_Loaded = true;
    // Eclipse settings: place mode, least obscured share of the Sun's disc in percent (0..100), and the
    // accepted kinds for the test anywhere on the Earth (bit k: kind k; 0 total, 1 annular, 2 partial,
    // 3 hybrid). Kept for the run only; a run starts anywhere on the Earth at 50 %, as the options
    // dialog shows them.
    std::int32_t Eclipse_Place_Mode = EclipseAnywhere;
    double Eclipse_Min_Percent = 50.0;
    std::uint8_t Eclipse_Kinds = 0x0F;
};

// The program-wide chart options.
inline TChartOptions ChartOptions;

// What the Swiss Ephemeris binding needs of the chart options.
inline SwissEphemSettings SwissSettingsOf(const TChartOptions& o)
{
    SwissEphemSettings s;
    s.Loaded = o.Swiss_Ephem_Loaded;
    s.Aberration = o.Use_V_Light;
    s.MainFolder = o.Swess_Path.empty() ? std::string(QUORVANE_SWE_DEFAULT_PATH) : o.Swess_Path;
    s.SecondFolder = o.Swess_Path_Add;
    return s;
}

// Everything a chart computation reads.
struct ChartComputeOptions
{
    TChartOptions Chart;
    HouseOptions Houses;
    std::int32_t Ayanamsa = 1;                                           // sidereal system 0..17
    std::string PictureFormula = std::string("\x00\xFA\x01\xFB\x02", 5); // Sun + Moon - Mercury
};

// The program-wide stored values as one record.
inline ChartComputeOptions ProgramChartComputeOptions()
{
    ChartComputeOptions o;
    o.Chart = ChartOptions;
    o.Houses = ProgramHouseOptions();
    o.Ayanamsa = AyanamsaSystem;
    o.PictureFormula = PictureFormula;
    return o;
}

} // namespace qv
