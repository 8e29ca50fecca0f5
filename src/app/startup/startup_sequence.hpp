#pragma once
// The program's life outside its windows: what the start-up reads and sets before the windows are
// made, and what the shut-down writes back after the message loop, each in its fixed order. The
// window half (the application object, the standing windows, the message loop) is ProgramStartup in
// app/ui/startup.
#include "platform/local_clock.hpp"

#include <string>

namespace qv {

// The application title (as the program has always spelled it).
inline constexpr const char* ApplicationTitle = "Quorvane Pattern Rocognition";
// The program's name on its windows.
inline constexpr const char* ProgramTitle = "Quorvane Pattern Recognition";
// The build text: "(Version " + the version + ")".
std::string ProgramBuildText();

// Chart 0 at the clock's moment shown in New York's zone: name "No Name 1"; the reading of the
// computer's clock (in the computer's zone) taken to universal time and shown in zone -5 as the
// date and the time of day in H.MMSS (whole seconds); latitude 40.4251, longitude -74.0023, height 0,
// place "New York".
void SetChartToNewYorkNow(const platform::LocalClockTime& Now);

// The start-up before the windows, in this order: the picture formula file; the system options; the
// wheel styles; the work areas; chart 0's body flags (Sun..Pluto and the cusps and North Node taken
// into aspects, the cusps other than Asc and MC computed but left out); the chart options (groups 0,
// 1 and 2 of "TraderOptions2_V10_39AV5.ini", the wheel colours of "Orvundel9_V10_39AV5.ini"); the
// neural nets' advanced options; chart 0 at Now in New York; the first wheel style back to its
// built-in look; the orbs file; house system 0; chart 0's Chiron, Ceres, Juno, Pallas and Vesta off;
// chart 0 computed from its date, chart 1 ("No Name 2") and chart 2 ("Event-1") copies of it, chart 1
// computed from its moment; the aspects between charts 0 and 1 into the first aspect table; the
// operating charts; "TZ.tz_def" read again into the program's time zone.
void StartupOptionsAndCharts(const platform::LocalClockTime& Now);

// The shut-down after the message loop, in this order: groups 0, 1 and 2 of the chart options; the
// orbs file; the work areas freed; the wheel colours (groups 4 and 25); the system options; the
// neural nets' advanced options; the picture formula file. A file that cannot be written is reported
// by its saver and the others are still written.
void ShutdownWriteBack();

} // namespace qv
