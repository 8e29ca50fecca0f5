#pragma once
// The lines of a time-series text export: one (X, Y) point a line, either plain number pairs or a
// moment written as a date and time text, with a delimiter, and with non-trading points kept, left
// out or marked.
#include "core/lists/pair_lists.hpp"
#include "core/time/time_zone.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

enum class WeekendChoice : std::uint8_t { UseAllPoints = 0, ExcludeWeekends = 1, MarkWeekends = 2 };
enum class DelimiterChoice : std::uint8_t { Space = 0, Comma = 1, Semicolon = 2, Tab = 3 };

// The choices of the export window, read once when the lines are built.
struct TimeSeriesExportSettings
{
    std::uint8_t mode = 0;   // 0 = plain pairs, 1 = time series
    std::uint8_t layout = 0; // the date/time layout 0..7
    bool amPm = false;       // "AM/PM" chosen instead of "Military"
    WeekendChoice weekends = WeekendChoice::UseAllPoints;
    DelimiterChoice delimiter = DelimiterChoice::Space;
};

// Three blanks, ",", ";" or a tab.
std::string DelimiterText(DelimiterChoice delimiter);

// The texts of the eight layouts for the sample moment T = 0.999 (26 November 1999, 23:24 UT).
std::vector<std::string> SampleLayoutTexts();

// Builds the lines. Sets the program-wide TextOptions().AmPmDisplay to the settings' clock choice (the window
// puts the former value back when it is destroyed). In mode 0 the delimiter is always three blanks.
std::vector<std::string> BuildTimeSeriesLines(const TimeSeriesExportSettings& settings,
                                              const TOrvuDoubleAndDoubleList& points, const T_TZ* timeZone);

// The name with the extension ".txt" (replacing any other).
std::string WithTxtExtension(const std::string& fileName);

} // namespace qv
