#pragma once
// Guesses of a price history's trade time from its bars, for the worksheet reader and the price-file
// window: the kind of the trade-time record, and the opening and closing hours of its sessions.
#include "core/time/trade_time.hpp"

namespace qv {

class TTime_Set;

// -1 with fewer than 10 bars; 0 (daily) when BarPeriod is above half a day; else 1 (daily intraday),
// or 2 (weekly intraday) when the gaps between neighbouring bars of different local days, in whole
// minutes, most often measure 1440 or more, at least twice.
int GuessTradeTimeKind(const TTime_Set& Series, double BarPeriod);

// TradeTime := the series' record with the guessed kind; for the intraday kinds the opening and
// closing hours are the most frequent local first and last minute of the days (over the newest 50
// day changes), as the daily hours (kind 1, no second session) or the week's hours (kind 2). False
// for kind -1, and for the intraday kinds unless that closing minute occurs at least twice; true for
// kind 0.
bool GuessTradeTime(const TTime_Set& Series, TTradeTime& TradeTime, double BarPeriod);

// The series' custom-trade-time mark (Flags[2]): 1 when the kind of its trade-time record differs
// from the kind its bars and bar period suggest, else 0.
void MarkCustomTradeTime(TTime_Set& Series);

} // namespace qv
