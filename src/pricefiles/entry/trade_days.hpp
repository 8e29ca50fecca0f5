#pragma once
// What the "Trade Days (Hours)" window holds, without the window: its controls' values as one
// struct, taken from a trade-time record and given back to it on OK. The holiday memo's lines are
// HolidayLines and HolidaysFromLines (core/time/trade_time.hpp).
#include "core/time/trade_time.hpp"

#include <string>
#include <vector>

namespace qv {

// The kinds of the kind list, in item order.
inline constexpr const char* TradeKindItems[] = {"Daily (EOD), Weekly, Monthly", "Daily Intraday",
                                                 "Weekly Intraday"};
// The weekday lists' items, Sunday first ("Wd" is Wednesday).
inline constexpr const char* TradeWeekdayItems[] = {"Su", "Mo", "Tu", "Wd", "Th", "Fr", "Sa"};

struct TTradeDaysFields
{
    int KindIndex = 0;           // the kind list's item (-1: none)
    bool ExcludeWeekends = true; // "Exclude Saturday, Sunday"
    double OpenHour = 9.5;       // the first session "from" and "to" (decimal hours)
    double CloseHour = 16.0;
    bool SecondSession = false; // "And"
    double Open2Hour = 0;       // the second session "from" and "to"
    double Close2Hour = 0;
    int WeekOpenDayIndex = 1; // the weekly start day's item: day - 1 (-1: none)
    double WeekOpenHour = 9.5;
    int WeekCloseDayIndex = 5; // the weekly end day's item
    double WeekCloseHour = 16.0;
};

// The fields showing the record: "And" is checked exactly when second open + second close is not 0;
// a kind or weekday the lists do not hold selects no item.
TTradeDaysFields TradeDaysFieldsFromRecord(const TTradeTime& Record);

// OK: the record takes the kind, the weekend flag, the first session, the weekly start and end
// (day = item + 1) and, with "And" checked, the second session, else 0 and 0; then "And" becomes
// (second open + second close is not 0). A list with no item selected leaves its field as it was.
void TradeDaysFieldsToRecord(TTradeDaysFields& Fields, TTradeTime& Record);

// Which parts the kind shows: "Exclude Saturday, Sunday" for kinds 0 and 1, the daily hours for kind
// 1, the weekly hours for kind 2.
struct TTradeDaysVisibility
{
    bool Weekends = false;
    bool DailyHours = false;
    bool WeeklyHours = false;
};
TTradeDaysVisibility TradeDaysVisibility(int KindIndex);

} // namespace qv
