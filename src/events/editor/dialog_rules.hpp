#pragma once
// The rules of the small dialogs the editor and other windows share, where they need no control:
// the units of 'Time Interval', the curves of the 'Orb Figure' preview and the bars the price-point
// rules pick in their picture.
#include <array>
#include <cstdint>
#include <vector>

namespace qv {

// --- 'Time Interval' ---
enum class TimeUnit { Days = 0, Years, Weeks, Hours, Minutes, Bars };
inline constexpr std::array<const char*, 6> TimeUnitNames = {"Days",  "Years",   "Weeks",
                                                             "Hours", "Minutes", "Bars"};
// The unit an interval opens in ("Years" from 1.5 years up, else "Days") and the number shown.
TimeUnit TimeIntervalOpeningUnit(double Days, double& Shown);
// The number entered in the unit as days; bars give the number negated (a negative interval counts bars).
double TimeIntervalDays(double Value, TimeUnit Unit);

// --- 'Orb Figure' ---
inline constexpr int OrbPreviewPoints = 201;
inline constexpr double OrbPreviewOrb = 10.0;
// The kinds of the five preview curves: the chosen one first, then the others of 0..4 in order.
std::array<std::uint8_t, 5> OrbPreviewKinds(int Chosen);
// The 201 strengths at d = -10 .. +10 in steps of 0.1 (orb 10, centre 0) of the kind.
std::vector<double> OrbPreviewCurve(std::uint8_t Kind, double Coefficient);
// Whether the coefficient applies to the kind (2 "Normal Distribution Curve", 4 "Mexican wavelet").
bool OrbFigureUsesCoefficient(int Kind);

// --- 'Algorithm to calculate price points' ---
// The rules -1 "Nearest  LEFT Price", 0 "Nearest Price", 1 "Nearest RIGHT Price".
inline constexpr std::array<const char*, 3> PricePointRuleNames = {"Nearest  LEFT Price", "Nearest Price",
                                                                   "Nearest RIGHT Price"};
inline constexpr std::array<const char*, 4> PricePointKindNames = {"Close", "Open", "High", "Low"};
// The picture's six sample prices at the bars 0..5, the left and right moments.
inline constexpr std::array<double, 6> PricePointSamples = {3, 4, 2, 1, 2.8, 5.9};
inline constexpr double PricePointLeftMoment = 1.7;
inline constexpr double PricePointRightMoment = 4.3;
// The bar the left rule picks (1 for "Nearest  LEFT Price", else 2) and the right rule (5 for
// "Nearest RIGHT Price", else 4).
int LeftPricePointBar(int Rule);
int RightPricePointBar(int Rule);

} // namespace qv
