/*
 * Decides whether a moment lies outside trading, and converts the trade-time record and the
 * holiday table to and from text. The date form of the test only finds the weekday and hands over
 * to IsNonTradingDay, which combines the record with the shared HolidayTable. A saved record comes
 * back through TradeTimeFromText, which fills gaps from ProgramTradeTime, so that record should
 * hold its intended values before a load. Both holiday readers clear their table and then mark it
 * through MarkHolidayLine.
 */
#include "core/time/trade_time.hpp"

#include "core/geometry/angles.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "core/time/date_time_text.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"

#include <filesystem>
#include <fstream>
#include <vector>

namespace qv {

namespace {

// Degrees of one day on the week circle, about 51.43. Weekday n begins at (n - 1) times this, so
// Sunday 0 h is 0 and Friday 0 h is about 257.14.
constexpr double DayAngle = 360.0 / 7.0;

// Slot 0 is filler, so that weekdays 1..7 index the array directly.
constexpr std::array<const char*, 8> DayNames = {"",          "Sunday",   "Monday", "Tuesday",
                                                 "Wednesday", "Thursday", "Friday", "Saturnday"};

// The record's days can come from text and be any integer, so the range is tested before indexing;
// other numbers give an empty name.
const char* DayName(std::int32_t day)
{
    return day >= 1 && day <= 7 ? DayNames[static_cast<std::size_t>(day)] : "";
}

bool InPeriod(double open, double close, double hour)
{
    // With open 22 and close 6 the second return applies: 23 passes its first half, 3 its second,
    // and 12 neither. Equal hours also go there and cover the whole day.
    if (close > open) return open <= hour && hour <= close;
    return (open <= hour && hour <= 24) || (0 <= hour && hour <= close);
}

} // namespace

bool IsNonTradingTime(const TTradeTime* record, int year, int month, int day, double hour, double /*T*/,
                      bool checkHours, bool weekendsAsTrading)
{
    return IsNonTradingDay(record, WeekdayOfDate(year, month, day), month, day, hour, checkHours,
                           weekendsAsTrading);
}

bool IsNonTradingDay(const TTradeTime* record, int weekday, int month, int day, double hour, bool checkHours,
                     bool weekendsAsTrading)
{
    const TTradeTime& r = record ? *record : DefaultTradeTime;
    // Leaves before the table lookup, so month and day of a date with weekday 0 never index it.
    // For other weekdays they must be 1..12 and 1..31, since operator[] checks nothing.
    if (weekday == 0) return false;
    const bool weekend = weekday == 1 || weekday == 7;
    const bool holiday =
        HolidayTable[static_cast<std::size_t>(month - 1)][static_cast<std::size_t>(day - 1)] != 0;
    switch (r.Kind) {
    case 0:
        // weekendsAsTrading lifts only the weekend rule: a holiday stays non-trading. Kind 1 does
        // not look at this flag.
        return (r.NoWeekends != 0 && weekend && !weekendsAsTrading) || holiday;
    case 1: {
        if ((r.NoWeekends != 0 && weekend) || holiday) return true;
        if (!checkHours) return false;
        if (InPeriod(r.OpenHour, r.CloseHour, hour)) return false;
        // Reached only when the hour missed the first period. This comparison does not wrap over
        // midnight.
        if (r.Open2Hour != 0 && r.Close2Hour != 0) return !(r.Open2Hour <= hour && hour <= r.Close2Hour);
        return true;
    }
    case 2: {
        // In doubles: the days come from texts and may be any integer, the arc takes them modulo 7.
        const double openDay = r.WeekOpenDay, closeDay = r.WeekCloseDay;
        // Monday to Friday without hours gives an open of 51.43 and a close of 308.57, the end of
        // Friday. With 9.5 and 16 as hours they become 71.79 and 291.43.
        double open = (openDay - 1) * DayAngle;
        double close = closeDay * DayAngle;
        if (checkHours) {
            open += r.WeekOpenHour / 24 * DayAngle;
            close = (closeDay - 1) * DayAngle + r.WeekCloseHour / 24 * DayAngle;
        }
        const double moment = (static_cast<double>(weekday) - 1) * DayAngle + hour / 24 * DayAngle;
        // The arc from close to open is the non-trading part of the week: with the hours above,
        // Sunday noon at 25.71 lies between 291.43 and 71.79 across 0.
        return AngleInArc(open, moment, close) || holiday;
    }
    default:
        return false;
    }
}

std::string TimeOfDayText(double hour)
{
    // The minutes are first written as decimals: 9.5 becomes 9.30, and the point then turns into a
    // colon.
    std::string text = TrimShort(FloatToFixedText(0, 2, DecimalToDms(hour)));
    const auto point = text.find('.');
    if (point != std::string::npos) text[point] = ':';
    return text;
}

std::string TradeTimeText(const TTradeTime& record, int style)
{
    if (style == 1) {
        switch (record.Kind) {
        case 0:
            return "EOD";
        case 1:
            return "Daily Intraday";
        case 2:
            return "Weekly Intraday";
        default:
            return {};
        }
    }
    if (style != 0) return {};
    switch (record.Kind) {
    case 0:
        return std::string(" Daily(EOD),Weekly,Monthly,Yearly") +
               (record.NoWeekends != 0 ? "(no weekends)" : "");
    case 1:
        return "Daily Intraday (Open " + TimeOfDayText(record.OpenHour) + "  Close " +
               TimeOfDayText(record.CloseHour) + ")";
    case 2:
        return "Weekly Intraday (Open " + std::string(DayName(record.WeekOpenDay)) + " " +
               TimeOfDayText(record.WeekOpenHour) + "  Close " + DayName(record.WeekCloseDay) + " " +
               TimeOfDayText(record.WeekCloseHour) + ")";
    default:
        return {};
    }
}

std::string TradeTimeToText(const TTradeTime& record)
{
    const auto hours = [](double h) { return FloatToCompactText(false, h); };
    // Kind promotes to int, so std::to_string writes a number, not a character. The second daily
    // period comes last, after the weekly fields; TradeTimeFromText relies on these same
    // positions.
    return std::to_string(record.Kind) + ";" + (record.NoWeekends != 0 ? "1" : "0") + ";" +
           hours(record.OpenHour) + ";" + hours(record.CloseHour) + ";" + std::to_string(record.WeekOpenDay) +
           ";" + hours(record.WeekOpenHour) + ";" + std::to_string(record.WeekCloseDay) + ";" +
           hours(record.WeekCloseHour) + ";" + hours(record.Open2Hour) + ";" + hours(record.Close2Hour);
}

void TradeTimeFromText(TTradeTime& record, std::string_view text)
{
    const TTradeTime fallback = ProgramTradeTime;
    const std::vector<std::string_view> fields = TextFields(text, ';');
    // A position past the last field gives an empty view, which the readers below treat as
    // unreadable. Text of "1;0" therefore takes positions 2 to 9 from ProgramTradeTime.
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    const auto integer = [&](std::size_t i, std::int32_t otherwise) {
        std::int32_t v = 0;
        return TextToIntOk(field(i), v) ? v : otherwise;
    };
    const auto hours = [&](std::size_t i, double otherwise) {
        double v = 0;
        TextToFloatTry(field(i), v, otherwise);
        return v;
    };
    // The fields gather in a local record that is stored in one step at the end, so the caller may
    // pass ProgramTradeTime itself.
    TTradeTime r;
    r.Kind = static_cast<std::uint8_t>(integer(0, fallback.Kind));
    // Outside the format's 0 and 1, any non-zero value means weekends are closed.
    r.NoWeekends = integer(1, 1) != 0 ? 1 : 0;
    r.OpenHour = hours(2, fallback.OpenHour);
    r.CloseHour = hours(3, fallback.CloseHour);
    r.WeekOpenDay = integer(4, fallback.WeekOpenDay);
    r.WeekOpenHour = hours(5, fallback.WeekOpenHour);
    r.WeekCloseDay = integer(6, fallback.WeekCloseDay);
    r.WeekCloseHour = hours(7, fallback.WeekCloseHour);
    r.Open2Hour = hours(8, fallback.Open2Hour);
    r.Close2Hour = hours(9, fallback.Close2Hour);
    record = r;
}

void SaveTradeTimeToFile(const TTradeTime& record, const std::string& fileName)
{
    platform::SaveFileAtomically(fileName, TradeTimeToText(record) + "\r\n");
}

void LoadTradeTimeFromFile(TTradeTime& record, const std::string& fileName)
{
    std::error_code ec;
    // With an error code the check does not throw: a path that cannot be examined counts as absent
    // and leaves the record as it was.
    if (!std::filesystem::exists(fileName, ec)) return;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw platform::FileError("cannot open the trade-time file \"" + fileName + "\"");
    std::string line;
    std::getline(in, line);
    // Only a real read error throws. An empty file merely ends the stream and leaves an empty
    // line, which then reads as a record with all fields missing.
    if (in.bad()) throw platform::FileError("cannot read the trade-time file \"" + fileName + "\"");
    // Binary mode keeps the carriage return that saving writes; left in place it would cling to
    // the last field, Close2Hour.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    TradeTimeFromText(record, line);
}

bool TradeTimeEquals(const TTradeTime& a, const TTradeTime& b)
{
    // Kinds must match first, since the kind selects the fields compared. Equal records may thus
    // still differ in fields of another kind; hours are compared exactly, without tolerance.
    if (a.Kind != b.Kind) return false;
    switch (a.Kind) {
    case 0:
        return a.NoWeekends == b.NoWeekends;
    case 1:
        return a.OpenHour == b.OpenHour && a.CloseHour == b.CloseHour && a.Open2Hour == b.Open2Hour &&
               a.Close2Hour == b.Close2Hour;
    case 2:
        return a.WeekOpenDay == b.WeekOpenDay && a.WeekOpenHour == b.WeekOpenHour &&
               a.WeekCloseDay == b.WeekCloseDay && a.WeekCloseHour == b.WeekCloseHour;
    default:
        // For a kind outside 0..2 IsNonTradingDay uses no other field, so the same kind is enough.
        return true;
    }
}

void TradeTimeAssign(TTradeTime& target, const TTradeTime& source)
{
    target = source;
}

std::string HolidaysToText()
{
    std::string text;
    for (const std::string& line : HolidayLines(HolidayTable))
        text += line + "@";
    return text;
}

void HolidaysFromText(std::string_view text)
{
    // MarkHolidayLine only ever sets marks, so without this clearing the old holidays would remain
    // beside the new ones.
    for (auto& month : HolidayTable)
        month.fill(0);
    for (std::string_view item : TextFields(text, '@'))
        MarkHolidayLine(HolidayTable, item);
}

std::vector<std::string> HolidayLines(const THolidayTable& table)
{
    std::vector<std::string> lines;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d)
            if (table[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(d - 1)] != 0)
                lines.push_back(std::to_string(m) + ";" + std::to_string(d));
    return lines;
}

void MarkHolidayLine(THolidayTable& table, std::string_view line)
{
    static const CharSet separators = MakeCharSet(";,");
    auto number = [&](int n) {
        std::int32_t v = 0;
        // A word that fails to read becomes -1 and so fails the range test below, which also keeps
        // the table index in bounds.
        return TextToIntOk(ExtractWordLong(n, line, separators), v) ? v : -1;
    };
    const std::int32_t month = number(1), day = number(2);
    if (month >= 1 && month <= 12 && day >= 1 && day <= 31)
        table[static_cast<std::size_t>(month - 1)][static_cast<std::size_t>(day - 1)] = 1;
}

void HolidaysFromLines(THolidayTable& table, const std::vector<std::string>& lines)
{
    // Works on the table passed in, whereas HolidaysFromText rewrites the global one. An empty
    // list leaves no holidays.
    for (auto& month : table)
        month.fill(0);
    for (const std::string& line : lines)
        MarkHolidayLine(table, line);
}

} // namespace qv
