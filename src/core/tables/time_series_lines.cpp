/*
 * Turns a list of points into the text lines of a time-series export. Mode 1 shifts a point by its
 * zone offset, writes the moment as date text and, unless all points are wanted, asks the
 * trading-time test whether to drop or mark the line; other modes write plain number pairs. The
 * clock choice is a program-wide option, so building lines changes state outside this code.
 */
#include "core/tables/time_series_lines.hpp"

#include "core/settings/settings_records.hpp"
#include "core/text/file_names.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/trade_time.hpp"

namespace qv {

std::string DelimiterText(DelimiterChoice delimiter)
{
    switch (delimiter) {
    case DelimiterChoice::Comma:
        return ",";
    case DelimiterChoice::Semicolon:
        return ";";
    case DelimiterChoice::Tab:
        return "\t";
    case DelimiterChoice::Space:
        break;
    }
    // Reached for Space and also for a value outside the enumeration.
    return "   ";
}

std::vector<std::string> SampleLayoutTexts()
{
    std::vector<std::string> texts;
    for (std::uint8_t layout = 0; layout < 8; ++layout) {
        // The position in the result equals the layout number.
        texts.push_back(FormatDateTimeText(layout, false, 0.999, 0.0));
    }
    return texts;
}

std::vector<std::string> BuildTimeSeriesLines(const TimeSeriesExportSettings& settings,
                                              const TOrvuDoubleAndDoubleList& points, const T_TZ* timeZone)
{
    // Set before the loop because the date texts depend on this option; it stays changed after the
    // return.
    TextOptions().AmPmDisplay = settings.amPm ? 1 : 0;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(points.Count()));
    const std::string d =
        settings.mode == 1 ? DelimiterText(settings.delimiter) : DelimiterText(DelimiterChoice::Space);
    for (int i = 0; i < points.Count(); ++i) {
        const auto& p = points.GetItem(i);
        const std::string yText = TrimShort(FloatToFixedText(12, 7, p.Y));
        if (settings.mode != 1) {
            lines.push_back(FloatToFixedText(12, 7, p.X) + d + yText);
            continue;
        }
        const double offset = timeZone ? timeZone->OffsetAtT(p.X, 0.0) : 0.0;
        int year = 0, month = 0, day = 0;
        double hour = 0, hms = 0;
        // The offset is in hours, so 3 adds an eighth of a day. The calendar fields are local:
        // Friday 22:30 then counts as Saturday 01:30 in the trading test.
        CalendarFromJulian(year, month, day, p.X + offset * OneDayJC / 24.0, hour, hms);
        const std::string line = FormatDateTimeText(settings.layout, false, p.X, offset) + d + yText;
        if (settings.weekends == WeekendChoice::UseAllPoints) {
            lines.push_back(line);
            continue;
        }
        // The program's own trade-time record, by day: weekends (when it closes them) and holidays.
        const bool nonTrading =
            IsNonTradingTime(&ProgramTradeTime, year, month, day, hour, p.X, false, false);
        // Dropped points make the result shorter than the point list.
        if (settings.weekends == WeekendChoice::ExcludeWeekends) {
            if (!nonTrading) lines.push_back(line);
        } else {
            lines.push_back(nonTrading ? "* " + line : line);
        }
    }
    return lines;
}

std::string WithTxtExtension(const std::string& fileName)
{
    return ChangeFileExt(fileName, ".txt");
}

} // namespace qv
