#pragma once
// The edits the Charting Tool's pages make to a figure, without windows: the Fibonacci table and
// zones, the precise anchor moves, the incline of a two-point figure, the "128" shape and the
// pitchfork's moves with their undo list.
#include "prices/figures/figure_helpers.hpp"

#include <string>
#include <utility>
#include <vector>

namespace qv {

class TPrimitive;

// --- the Fibonacci table: the non-empty entries (Value not -1000) stand first ---
inline constexpr double EmptyFibRatio = -1000;
// The number of leading entries that are not empty.
int FibRatioCount(const TFigureLevels& Ratios);
// Entry n (n = the count) takes the value and is shown; false, with nothing changed, when the table
// is full.
bool AddFibRatio(TFigureLevels& Ratios, double Value);
// Empties the entry and moves the later entries up, keeping their order.
void DeleteFibRatio(TFigureLevels& Ratios, int Index);
// "Nor more than 142 retracements!"
std::string FibRatiosFullMessage();

// --- the zones of Fib_AZ ("first,second,colour;" each, at most 120 characters) ---
inline constexpr std::size_t FibZonesCapacity = 120;
inline constexpr const char* FibZonesFullMessage = "The zone list is full (120 characters).";
// "12.50,37.25,255": both percentages with two decimals, the colour in decimal, no blanks.
std::string FibZoneText(double First, double Second, int Color);
// Appends the zone and ";" when the whole of it fits; false, with the list unchanged, otherwise.
bool AddFibZone(std::string& Zones, const std::string& Zone);
// The zones, one per item.
std::vector<std::string> FibZoneItems(const std::string& Zones);

// --- precise positioning: anchors 1..5 are the figure's points; any other moves nothing ---
void MoveAnchor(TPrimitive& Figure, int Anchor, double PriceStep, double TimeStep);
void SetAnchorPrice(TPrimitive& Figure, int Anchor, double Price);
void SetAnchorTime(TPrimitive& Figure, int Anchor, double Time);
// The moment of a calendar date and time of day in the zone of the figure's series (the exchange
// default where no period applies), in the figure's time unit (a bar position for a bar figure).
double AnchorTimeOfDate(const TPrimitive& Figure, int Year, int Month, int Day, int Hour, int Minute,
                        int Second);
// The other way: the calendar date and time of day (to the second) of the anchor's moment in the
// zone of the figure's series, which AnchorTimeOfDate takes back to the moment; false for an anchor
// the figure has not or an empty moment.
struct TAnchorDate
{
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};
bool AnchorDateOfTime(const TPrimitive& Figure, int Anchor, TAnchorDate& Date);

// --- the incline of a figure placed with two clicks ---
// "Incline $/bar" for a bar figure, else "Incline $/day".
std::string InclineCaption(const TPrimitive& Figure);
// The slope from point 1 to point 2 per day (or per bar); false when t_max equals t_min or a value
// is not finite.
bool InclineValue(const TPrimitive& Figure, double& Value);
// price_max such that the line from point 1 to point 2 has the slope.
void ApplyIncline(TPrimitive& Figure, double Value);

// --- the "128" figure ---
// "Low-High-Low" when the middle of points 1 and 2 is at or below point 3, else "High-Low-High".
std::string Figure128Shape(const TPrimitive& Figure);
// Points 1 and 2 onto the extreme within Bars bars of each (highs for "High-Low-High", lows
// otherwise) and point 3 onto the opposite extreme; nothing without a series.
void Snap128(TPrimitive& Figure, int Bars);

// --- the pitchfork ---
using TPointUndoList = std::vector<std::pair<double, double>>; // (t_min, price_min)
// Up: points 2 and 3 move apart by 1 % of their distance each; down: together.
void PitchforkSpin(TPrimitive& Figure, bool Up);
// Mode 0 "%": the price of point 1 moves by p % of the price range towards point 2's side;
// mode 1 "%A-B way": point 1 moves p % of the way to point 2. Point 1 is saved in Undo first.
void PitchforkModify(TPrimitive& Figure, int Mode, double Percent, TPointUndoList& Undo);
// Puts the last saved point 1 back; false when there is none.
bool PitchforkUndo(TPrimitive& Figure, TPointUndoList& Undo);

// --- the text marks ---
// "Nearest High" (High) or "Nearest Low": the extreme within Bars bars of point 2's bar becomes the
// mark's text ("H: " or "L: " and the price for Content 0, the date for 1, both with two blanks
// between for 2) and point 2; the alignment and colour are set (bottom red for a high, top blue for
// a low) even when the search finds nothing, which leaves the text and the point.
void NearestExtremeMark(TPrimitive& Figure, bool High, int Bars, int Content);

// The "Fib" button of the channel page.
inline constexpr const char* ChannelFibRatios = "38.2;50;61.8,50;138.2";

} // namespace qv
