#pragma once
// What the ephemeris layer installs: the ephemeris window's class and the main command
// "Ephemeris1Click", which opens a new ephemeris window at each use with the main window's font, the
// astro series object and the chart kinds of "Orvundel.scn".
namespace qv {

class TWW_EphemN;

void InstallEphemerisServices();

// The command's work: a new window, shown; the window frees itself when closed.
TWW_EphemN* OpenEphemerisWindow();

} // namespace qv
