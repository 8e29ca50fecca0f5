#pragma once
// The ".www" export of a price series: fixed records of 175 bytes, little-endian, no header; one
// record (kind 1) per bar of the history, then one (kind 0) per trading moment among the next 1200
// bar steps after the last bar.
//   0    10  the moment, Julian centuries since 1900.0, 80-bit extended real
//   10    1  kind: 1 a bar of the history, 0 a future moment
//   11   24  Open, High, Low, Close, 6-byte reals
//   35   12  reserved, zeros
//   47   24  EMA10, EMA50, EMA100, EMA500 of Close, 6-byte reals: EMAn = EMAn x (n - 1) / (n + 1) +
//            Close x 2 / (n + 1), on the first bar the Close
//   71   24  OSC10, OSC50, OSC100, OSC500 = 100 x (Close - EMAn) / EMAn from bar n / 2 + 1 on, else 0
//   95   40  cycle block A, ten singles: the phase of a one-year cycle, (T x 36000) mod 360
//            degrees, then nine zeros
//   135  40  cycle block B, ten singles: zeros, the second the empty value 1e10
// A future record repeats the prices, averages and oscillators of the last bar.
#include "core/notify/work_monitor.hpp"
#include "core/time/trade_time.hpp"

#include <filesystem>
#include <string_view>

namespace qv {

class TTime_Set;

inline constexpr int WwwRecordSize = 175;
inline constexpr int WwwFutureSteps = 1200;

// What WriteWwwFile answers.
inline constexpr int WwwWritten = 0;
inline constexpr int WwwNoBars = 1; // nothing written

inline constexpr const char* WwwNoBarsMessage = "The price history has no bars to export.";

// The export's file for a series of that name: "WWW\" + the name with its extension replaced by
// ".www", in the program folder ("/" and "\" of the name become "_", so that it stays one file name
// in that folder).
std::filesystem::path WwwExportFileName(std::string_view SeriesName);

// The trade-time record that decides which future moments are written: a copy of the program's
// record (ProgramTradeTime) taken when the export is first used.
const TTradeTime& WwwTradeTime();

class TInstrument
{
public:
    // Writes the series as a .www file through the atomic save (a missing folder is created); Step
    // is the bar period in Julian centuries (days x 1/36525). A future moment is written when, in the
    // series' local time, WwwTradeTime() marks it as trading with the hours checked. The monitor
    // hears the progress after every fifth bar and after future steps 1, 6, 11, ... when written.
    // WwwNoBars for a series without bars; a file error throws platform::FileError, a price beyond
    // the 6-byte real's range std::overflow_error, and the old file then stays.
    static int WriteWwwFile(const std::filesystem::path& FileName, const TTime_Set& Series,
                            const WorkMonitor* Monitor, double Step);
};

} // namespace qv
