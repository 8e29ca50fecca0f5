#pragma once
// The least the time-series export needs of the chart computation's time services: the date and
// time text of a moment in eight layouts, a time zone's offset at a moment, and the test for a
// non-trading moment.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Writes the date and time text of the local moment T + offset / 24 days in layout 0..7 (written
// with DD, MM, Y (no leading zeros), YYYY (four digits), hh, mm, ss and a double blank between date
// and time): 0 DD.MM.Y  hh:mm:ss; 1 DD.MM.Y  hh:mm; 2 hh:mm; 3 DD.MM  hh:mm; 4 DD.MM.Y; 5 hh:mm:ss;
// 6 YYYYDDMM; 7 YYYYDDMM  hh:mm. With DateOrderSetting on month first DD and MM change places.
// Layouts 1, 2, 3, 7 round to the minute, 0 and 5 to the second, carrying into the date. With
// AmPmDisplayOption on, hours are 1..12 and every layout with a time ends in " AM" or " PM". The
// weekday flag appends a blank and the weekday's name in capitals. Another layout, and a moment that
// is no date (the empty value, not finite, a year beyond -9999..9999), give an empty text.
void FormatDateTimeText(std::uint8_t layout, bool withWeekday, std::string& text, double offset, double T);

// A time zone: its name and the periods of its history, each with the moment it starts.
class T_TZ
{
public:
    struct Period
    {
        double fromT = 0;  // the moment the period starts (Julian centuries since 1900.0)
        double offset = 0; // hours, east positive
    };

    std::string Name;            // at most 111 characters
    std::vector<Period> Periods; // in time order

    // The offset of the latest period that has started at T (the first period before its start);
    // `defaultOffset` when the zone holds no period.
    double OffsetAtT(double defaultOffset, double T) const;
};

// What the program knows of trading times without a trade-time record: a daily record with the
// weekends closed. (No holiday table exists yet; intraday records are the price history's.)
struct TTradeTimeRecord
{
    bool weekendsClosed = true;
};

// 0 = Sunday .. 6 = Saturday of a calendar date.
int WeekdayOfDate(int year, int month, int day);

// True when the local moment lies outside trading by the record (none = the program's current one).
bool IsNonTradingTime(const TTradeTimeRecord* record, int year, int month, int day, double hour, double T,
                      int flag1, int flag2);

} // namespace qv
