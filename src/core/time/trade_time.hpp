#pragma once
// When a market trades: a trade-time record (end-of-day data on every day or on weekdays only, one or
// two daily trading periods of intraday data, or one weekly period from an opening weekday and hour
// to a closing one) and the program-wide table of holidays, with the test of a non-trading moment
// and the text forms that the trader options and the worksheet store.
//
// Weekdays here are numbered 1 Sunday .. 7 Saturday. Hours are decimal hours of local exchange time.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct TTradeTime
{
    std::uint8_t Kind = 0;       // 0 daily end-of-day data, 1 daily intraday periods, 2 one weekly period
    std::uint8_t NoWeekends = 1; // Saturdays and Sundays are non-trading (kinds 0 and 1)
    double OpenHour = 9.5;       // the first daily period opens (kind 1)
    double CloseHour = 16.0;     // and closes; not above OpenHour: the period runs over midnight
    double Open2Hour = 0;        // the second daily period; 0 and 0 = none
    double Close2Hour = 0;
    std::int32_t WeekOpenDay = 2; // the weekly period opens on this weekday (kind 2) ...
    double WeekOpenHour = 9.5;    // ... at this hour
    std::int32_t WeekCloseDay = 6;
    double WeekCloseHour = 16.0;
};

// The record used when a test is given none: Monday to Friday end-of-day data.
inline constexpr TTradeTime DefaultTradeTime{};

// The program's own record (the trader option "Trade_Time"); it begins as DefaultTradeTime.
inline TTradeTime ProgramTradeTime{};

// Holidays: HolidayTable[month - 1][day - 1] = 1 marks a non-trading day in every year (the trader
// option "Gap_Holidays"). Every month has 31 entries; every trade-time test reads the table.
using THolidayTable = std::array<std::array<std::uint8_t, 31>, 12>;
inline THolidayTable HolidayTable{};

// True when the local moment (calendar date of the program's calendar and decimal hour; T is carried
// for the callers) lies outside trading by the record (DefaultTradeTime when none is given).
//   Kind 0: a weekend day when NoWeekends is set and weekendsAsTrading is not, or a holiday.
//   Kind 1: a weekend day when NoWeekends is set, or a holiday; with checkHours also an hour outside
//     both daily periods (ends included; a first period with CloseHour not above OpenHour runs over
//     midnight; the second period counts when both its hours are non-zero).
//   Kind 2: with checkHours the moment lies on the shorter arc of the week (a circle of seven days)
//     between the weekly close and open, ends included; without it the arc runs from the open day's
//     0 h to the end of the close day. Or a holiday.
// A date that does not exist or lies outside the years 1..9999 counts as trading, and so does a kind
// other than 0..2.
bool IsNonTradingTime(const TTradeTime* record, int year, int month, int day, double hour, double T,
                      bool checkHours, bool weekendsAsTrading);
// The same test for a date whose weekday is known: weekday stands for WeekdayOfDate(year, month, day)
// (1 Sunday .. 7 Saturday, 0 for a date that counts as trading), as CalendarMomentOf gives it.
bool IsNonTradingDay(const TTradeTime* record, int weekday, int month, int day, double hour, bool checkHours,
                     bool weekendsAsTrading);

// A description: style 0 the long form (" Daily(EOD),Weekly,Monthly,Yearly(no weekends)",
// "Daily Intraday (Open 9:30  Close 16:00)", "Weekly Intraday (Open Monday 9:30  Close Friday
// 16:00)"), style 1 the short one ("EOD", "Daily Intraday", "Weekly Intraday"), others empty.
std::string TradeTimeText(const TTradeTime& record, int style);

// H:MM of a decimal hour (9.5 gives 9:30, 16 gives 16:00).
std::string TimeOfDayText(double hour);

// The one-line form: Kind;NoWeekends;OpenHour;CloseHour;WeekOpenDay;WeekOpenHour;WeekCloseDay;
// WeekCloseHour;Open2Hour;Close2Hour, integers in decimal and hours as compact number text.
std::string TradeTimeToText(const TTradeTime& record);
// Reads the one-line form field by field; a missing field or one that does not read takes the value
// of that field in ProgramTradeTime, except NoWeekends, which then becomes 1. A NoWeekends field
// other than 0 or 1 reads as 1.
void TradeTimeFromText(TTradeTime& record, std::string_view text);

// Writes the one line, replacing the file atomically (throws platform::FileError). Loading reads the
// first line when the file exists and leaves the record unchanged otherwise (a read error throws).
void SaveTradeTimeToFile(const TTradeTime& record, const std::string& fileName);
void LoadTradeTimeFromFile(TTradeTime& record, const std::string& fileName);

// Same kind and the same fields that the kind uses: 0 NoWeekends; 1 the four daily hours; 2 the weekly
// days and hours.
bool TradeTimeEquals(const TTradeTime& a, const TTradeTime& b);
void TradeTimeAssign(TTradeTime& target, const TTradeTime& source);

// The holiday table as text: "month;day@" for every marked day in calendar order ("1;1@12;25@"), every
// mark written whatever the length.
std::string HolidaysToText();
// Clears the table and marks the day of every "@"-separated item as MarkHolidayLine reads it; other
// items are ignored. Any length is read.
void HolidaysFromText(std::string_view text);

// One line "month;day" for every marked day of the table, month by month and day by day within the
// month, both numbers without leading zeros (25 December gives "12;25").
std::vector<std::string> HolidayLines(const THolidayTable& table);
// Marks the day of one line: its first two words, split at ";" or "," (runs of them count as one),
// are the month and the day; a word that is no whole number counts as -1. Nothing is marked unless
// the month is 1..12 and the day 1..31 (so "2;30" marks 30 February); further words are ignored.
void MarkHolidayLine(THolidayTable& table, std::string_view line);
// Clears the whole table, then marks the day of every line.
void HolidaysFromLines(THolidayTable& table, const std::vector<std::string>& lines);

} // namespace qv
