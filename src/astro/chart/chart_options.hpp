#pragma once
// The chart options that the chart computation and the Swiss Ephemeris binding read (section
// CALCULATION of the chart options, and the eclipse settings of the options dialog), with their
// defaults. The options windows will own and load them; until then these are the values in force.
// Header only, so that the ephemeris binding can read it without linking the chart computation.
//
// The house system and the sidereal system are core settings: qv::HouseSystemSetting and
// qv::AyanamsaSystem (core/base/program_settings.hpp).
#include <cstdint>
#include <string>

// Folder of the Swiss Ephemeris data files installed by the system's data package. The build sets
// it in one place (the cache variable QUORVANE_SWE_DEFAULT_PATH, handed on by the ephemeris binding's
// library to everything that links it), so that no copy here can disagree with it.
#ifndef QUORVANE_SWE_DEFAULT_PATH
#error "QUORVANE_SWE_DEFAULT_PATH comes from the build: link quorvane_astro_swisseph"
#endif

namespace qv {

// Capacity of the two ephemeris folder texts.
inline constexpr std::size_t SwessPathCapacity = 81;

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
    // Main and second folder of the Swiss Ephemeris data files (at most SwessPathCapacity characters).
    std::string Swess_Path = QUORVANE_SWE_DEFAULT_PATH;
    std::string Swess_Path_Add;
    // Whether the Swiss Ephemeris is available. The library is linked, so it is on; tests and the
    // options switch it off to run the program's own theories alone.
    bool Swiss_Ephem_Loaded = true;
    // Eclipse settings: place mode, least obscured share of the Sun's disc in percent (0..100), and the
    // accepted kinds for the test anywhere on the Earth (bit k: kind k; 0 total, 1 annular, 2 partial,
    // 3 hybrid).
    std::int32_t Eclipse_Place_Mode = EclipseForPlace;
    double Eclipse_Min_Percent = 0.0;
    std::uint8_t Eclipse_Kinds = 0x0F;
};

// The program-wide chart options.
inline TChartOptions ChartOptions;

} // namespace qv
