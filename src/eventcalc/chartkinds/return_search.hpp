#pragma once
// The return charts of the chart kinds: the quantities whose last passage through a target before a
// moment gives the moment of the return chart, and the two backward passage searches.
//
// Support types (the chart kind's SupportChart 1..15), with the quantity, the coarse step and the
// target:
//    1 Sun's longitude, 30 days, the natal Sun       2 Sun's declination, 30 days, natal value
//    3 Moon's longitude, 2 days, natal value         4 Moon minus Sun, 2 days, natal value
//    5 Moon minus Sun, 2 days, 0 (New Moon)          6 Mercury's longitude, 2 days, natal value
//    7 Mercury's declination, 2 days, natal value    8 Venus's longitude, 2 days, natal value
//    9 Venus's declination, 2 days, natal value     10 2 x (Moon - Sun), 1 day, 0 (New or Full Moon)
//   11 4 x (Moon - Sun), 1 day, 0 (any quarter)     12 Sun in mundo, 30 minutes, 0 (rising)
//   13 Sun in mundo, 30 minutes, 270 (culminating)  14 Moon in mundo, 30 minutes, 0
//   15 Moon in mundo, 30 minutes, 270
// Types 1 and 2 take the first search, the others the second; types 12 to 15 search finely. Every
// quantity is an angle in [0, 360) (declinations too, reduced as angles).
//
// A search walks back from its start by the coarse step until the quantity passes its target, then
// refines. It is bounded at about two periods of its quantity (two years for types 1, 2 and 6 to 9,
// sixty days for 3, 4, 5, 10 and 11, two days for 12 to 15): a quantity that never reaches its target
// there (the in-mundo position of a circumpolar body) ends the search without a moment.
#include "astro/bodyvalues/body_values.hpp"
#include "core/chart/chart_record.hpp"

#include <functional>

namespace qv {

inline constexpr int FirstReturnType = 1;
inline constexpr int LastReturnType = 15;

// The quantity of a support type at a place (decimal degrees, east and north positive) and moment.
using ReturnQuantity = std::function<double(int Type, double Latitude, double Longitude, double T)>;

// The bodies' values through the one-body queries of the context (BodyValueAt), reduced to [0, 360);
// the empty value for a type outside 1..15 or an empty body value. Without a context: through the
// program-wide scratch chart and the stored options.
double ReturnQuantityAt(BodyQueryContext& Queries, int Type, double Latitude, double Longitude, double T);
double ReturnQuantityAt(int Type, double Latitude, double Longitude, double T);

// What a type searches: coarse step and bound in days, the second search or the first, and the fine
// tolerances. All zero for a type outside 1..15.
struct ReturnSearchPlan
{
    double StepDays = 0;
    double BoundDays = 0;
    bool SecondSearch = false;
    bool Fine = false;
};
ReturnSearchPlan ReturnSearchPlanOf(int Type);

// The target of a type: the natal chart's Sun for type 1, the fixed targets of types 5 and 10 to 15,
// and the quantity at the natal chart's moment and place (Quantity) for the others; the empty value
// for a type outside 1..15 or an empty natal value.
double ReturnTarget(int Type, const TChartRecord& Natal, const ReturnQuantity& Quantity);

// The moment of the last passage of F through X before Start, searched back from Start in steps of
// StepT (T units) and refined: the first search divides the step by 5 after each bracket until it
// is below one second (two seconds when fine), the second by 2.7 until it is below six seconds (one
// second when fine). Each bracket [t - S, t] holds X on the shorter arc from F(t - S) to F(t); the
// moment in it is InterpolateByAngle. The empty value when the walk would pass below Lowest, when F
// gives an empty value or no number, or when StepT is not positive.
double LastPassageBefore(const std::function<double(double T)>& F, double X, double Start, double StepT,
                         bool SecondSearch, bool Fine, double Lowest);

} // namespace qv
