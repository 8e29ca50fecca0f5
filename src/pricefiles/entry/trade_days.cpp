#include "pricefiles/entry/trade_days.hpp"

#include <iterator>

namespace qv {

namespace {

// Wide, so that a weekday of any integer can be taken one from without overflow.
int ItemIndex(long long Value, int Count)
{
    return Value >= 0 && Value < Count ? static_cast<int>(Value) : -1;
}

} // namespace

TTradeDaysFields TradeDaysFieldsFromRecord(const TTradeTime& Record)
{
    constexpr int kinds = static_cast<int>(std::size(TradeKindItems));
    constexpr int days = static_cast<int>(std::size(TradeWeekdayItems));
    TTradeDaysFields f;
    f.KindIndex = ItemIndex(Record.Kind, kinds);
    f.ExcludeWeekends = Record.NoWeekends != 0;
    f.OpenHour = Record.OpenHour;
    f.CloseHour = Record.CloseHour;
    f.SecondSession = Record.Open2Hour + Record.Close2Hour != 0;
    f.Open2Hour = Record.Open2Hour;
    f.Close2Hour = Record.Close2Hour;
    f.WeekOpenDayIndex = ItemIndex(Record.WeekOpenDay - 1LL, days);
    f.WeekOpenHour = Record.WeekOpenHour;
    f.WeekCloseDayIndex = ItemIndex(Record.WeekCloseDay - 1LL, days);
    f.WeekCloseHour = Record.WeekCloseHour;
    return f;
}

void TradeDaysFieldsToRecord(TTradeDaysFields& Fields, TTradeTime& Record)
{
    if (Fields.KindIndex >= 0) Record.Kind = static_cast<std::uint8_t>(Fields.KindIndex);
    Record.NoWeekends = Fields.ExcludeWeekends ? 1 : 0;
    Record.OpenHour = Fields.OpenHour;
    Record.CloseHour = Fields.CloseHour;
    if (Fields.WeekOpenDayIndex >= 0) Record.WeekOpenDay = Fields.WeekOpenDayIndex + 1;
    Record.WeekOpenHour = Fields.WeekOpenHour;
    if (Fields.WeekCloseDayIndex >= 0) Record.WeekCloseDay = Fields.WeekCloseDayIndex + 1;
    Record.WeekCloseHour = Fields.WeekCloseHour;
    Record.Open2Hour = Fields.SecondSession ? Fields.Open2Hour : 0;
    Record.Close2Hour = Fields.SecondSession ? Fields.Close2Hour : 0;
    Fields.SecondSession = Record.Open2Hour + Record.Close2Hour != 0;
}

TTradeDaysVisibility TradeDaysVisibility(int KindIndex)
{
    return {KindIndex == 0 || KindIndex == 1, KindIndex == 1, KindIndex == 2};
}

} // namespace qv
