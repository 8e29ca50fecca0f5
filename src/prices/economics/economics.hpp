#pragma once
// What one trade costs and earns: the trade economics record, the booking of one long or short
// trade against a running capital, and the chart markers of a buy and a sell signal.
#include "platform/canvas/canvas.hpp"

#include <cstdint>

namespace qv {

class TTime_Set;

struct TEconomic_Info
{
    double Capital = 100.0;          // initial capital in dollars
    double Spread = 0;               // in price units, paid on entry and on exit
    double Commission = 0;           // dollars, or percent of the capital (CommissionKind 1)
    std::int32_t Leverage = 100;     // share of the capital traded, percent
    std::int32_t Reinvest = 0;       // percent of each result added to the running capital
    std::int32_t CommissionKind = 0; // 0 dollars, 1 percent of the capital before the trade
};

// Sets the defaults above.
void InitEconomicInfo(TEconomic_Info& Info);

// Book one trade from Entry to Exit: the profit sum grows by the result, the capital by Reinvest
// percent of it. An entry price of 0 or the empty value books nothing and returns false (the caller
// counts no trade).
bool LongTradeProfit(const TEconomic_Info& Info, double& Capital, double& ProfitSum, double Entry,
                     double Exit);
bool ShortTradeProfit(const TEconomic_Info& Info, double& Capital, double& ProfitSum, double Entry,
                      double Exit);

// The half width of a marker of Size pixels: Size x 0.7 rounded, a half to the even neighbour.
int MarkerHalfWidth(int Size);

// An upward green triangle with its apex Size pixels above Y (Y kept between the rectangle's top +
// Size and its bottom), framed in black when Framed; with a series and Bar in 1..Count, the bar's
// close beside it.
void DrawBuyMarker(platform::Canvas& Canvas, int X, int Y, const platform::CanvasRect& Rect, int Size,
                   const TTime_Set* Series, int Bar, bool Framed);
// A downward red triangle with its apex Size pixels below Y (Y kept between the rectangle's top and
// its bottom - Size); otherwise as the buy marker.
void DrawSellMarker(platform::Canvas& Canvas, int X, int Y, const platform::CanvasRect& Rect, int Size,
                    const TTime_Set* Series, int Bar, bool Framed);

} // namespace qv
