#pragma once
// What the ephemeris layer installs: the ephemeris window's class and the main command
// "Ephemeris1Click", which opens a new ephemeris window at each use with the main window's font, the
// astro series object and the chart kinds of "Orvundel.scn"; the planetary lines analyzer's class and
// "PlanetaryLines1Click".
namespace qv {

class TWW_EphemN;
class TSS_S37_Tit;

void InstallEphemerisServices();

// The command's work: a new window, shown; the window frees itself when closed.
TWW_EphemN* OpenEphemerisWindow();
// "PlanetaryLines1Click": a new "Planetary Lines Analyzer" on the astro series object with the main
// window's font, shown (not modal); it frees itself when closed.
TSS_S37_Tit* OpenPlanetaryLinesAnalyzer();

} // namespace qv
