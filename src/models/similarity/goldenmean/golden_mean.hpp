#pragma once
// The golden mean analyzer's engine: the program-wide retracement table (18 fixed proportions and 15
// of the user's), the bar view and its navigation, the pixel/moment/price conversions of the chart
// area, the swing's ratios, the calculator's lines and the price points chosen by an astronomical
// filter (every bar, New Moons, the Moon's quarters, the stations of Mercury .. Saturn).
#include "core/geometry/rect.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class TTime_Set;

inline constexpr int RetracementSlotCount = 33;
inline constexpr int FixedRetracementSlots = 18;
inline constexpr int RetracementNameLength = 21;

struct TRetracementSlot
{
    double Ratio = 1;
    std::string Name; // empty: a free slot
};
using TRetracement = std::array<TRetracementSlot, RetracementSlotCount>;

// The table shared by every analyzer window for the run: slots 0..17 fixed, named by their ratios in
// the shortest decimal form; 18..32 free (ratio 1, no name) at the start.
TRetracement& Retracement();
// The table as the program begins.
TRetracement DefaultRetracement();
// The shortest decimal text of X ("0.618", "2", "-0.25").
std::string ShortestDecimalText(double X);
// The first free slot, -1 when none.
int FirstFreeRetracementSlot(const TRetracement& Table);
// The name a new proportion takes: Name, or the ratio "%7.4f" when Name is empty.
std::string RetracementProportionName(const std::string& Name, double Ratio);
// Puts Name (cut to 21 characters) and Ratio into the first free slot; its number, -1 when the table
// is full or the name empty.
int AddRetracement(TRetracement& Table, const std::string& Name, double Ratio);
// Frees a user slot (18..32); false for a fixed slot or a number outside the table.
bool FreeRetracement(TRetracement& Table, int Slot);
// Frees slots 18..32.
void ClearUserRetracements(TRetracement& Table);

// The calculator: for every ticked slot with a name, name + " : " cut to 24 characters and the price
// Bottom + ratio x (Top - Bottom) as "%11.4f".
std::vector<std::string> CalculatorLines(const TRetracement& Table,
                                         const std::array<bool, RetracementSlotCount>& Ticked, double Top,
                                         double Bottom);

// --- the view ---
struct TBarView
{
    int First = 1; // 1-based bar numbers
    int Last = 1;
};
enum class TViewStep { Whole, ZoomOut, ZoomIn, Later, Earlier };
// The step of a view: 0.06 x (Last - First) rounded to the nearest integer, halves to even.
int ViewStep(const TBarView& View);
// The view after Step over BarCount bars: clamped to 1..BarCount and taken only when Last exceeds
// First by at least 5; false (View unchanged) otherwise.
bool NavigateView(TBarView& View, TViewStep Step, int BarCount);
// The zoom band from pixel X1 to X2 over the chart from Left to Right showing View: the bars under
// both ends, ordered and clamped to 1..BarCount, taken when they differ by 2 or more.
bool ZoomBandView(TBarView& View, int X1, int X2, int Left, int Right, int BarCount);
// The moment of bar number Bar: linear between bar 1 at T0 and bar BarCount at T1.
double ViewMoment(int Bar, int BarCount, double T0, double T1);

// --- the chart area's conversions ---
struct TChartMapping
{
    TRect Area;
    double T1 = 0, T2 = 1; // visible moments, left to right
    double P1 = 0, P2 = 1; // lowest and highest close, bottom to top
    int XOfMoment(double T) const;
    double MomentOfX(double X) const;
    int YOfPrice(double P) const;
    double PriceOfY(double Y) const;
};

// (V - A) / (B - A); 0 when the span is zero.
double SwingRatio(double V, double A, double B);
// A + Ratio x (B - A).
double SwingLevel(double A, double B, double Ratio);

// --- price points ---
enum class TPricePointFilter {
    AllPoints,
    NewMoon,
    QuarterOfMoon,
    MercuryChange,
    VenusChange,
    MarsChange,
    JupiterChange,
    SaturnChange
};
// The filters' captions in the list's order.
const std::vector<std::string>& PricePointFilterNames();
struct TPricePoint
{
    int Bar = 0; // 1-based
    std::string Text;
};
// The geocentric longitude of body (0 Sun, 1 Moon, 2 Mercury .. 6 Saturn) at moment T.
using TBodyLongitude = std::function<double(int Body, double T)>;
// A maker of longitude readers: each part of a filter run reads through one of its own.
using TBodyLongitudeMaker = std::function<TBodyLongitude()>;
// The program's own: the program's chart options (read once, here) at the history's place, each
// reader with a query context of its own.
TBodyLongitudeMaker HistoryBodyLongitudes(const TTime_Set& History);
TBodyLongitude HistoryBodyLongitude(const TTime_Set& History);
// The points of Filter over the bars of History. Each bar's bodies are read once (at the bar's moment
// and, for the stations, 0.1 day later) and reused for both of its neighbours; the bars are read in
// Parts parts (0: as many as the machine runs at once), each with a reader of Make's. The points are
// the same for any number of parts. The ephemeris takes one query at a time, so more parts than one
// only pay where the readers compute without it.
std::vector<TPricePoint> FilterPricePoints(const TTime_Set& History, TPricePointFilter Filter,
                                           const TBodyLongitudeMaker& Make, int Parts = 1);
// The same with one reader, in one part.
std::vector<TPricePoint> FilterPricePoints(const TTime_Set& History, TPricePointFilter Filter,
                                           const TBodyLongitude& Longitude);
// The full date-time text of a bar's moment.
std::string PricePointDateText(const TTime_Set& History, double T);

} // namespace qv
