#pragma once
// The values of a composite term: one body or a pair, seen in a coordinate and taken at a harmonic,
// at every bar of the astro series object's grid. Also whether the term can be computed, the value
// range its distributions cover, its cycle in days and the cycles between the first bar and the LBC.
//
// Coordinate codes: 0 Geo, 1 Right Asc, 2 Helio, 4 Geo Lat, 5 Decl, 6 Helio Lat, 7 Phase, 8 In Mundo,
// 10 Sidereal; 4, 5 and 6 are linear, the others circular. A circular term lives on the circle
// P = 360 / H of its harmonic H.
#include "events/evaluation/bar_positions.hpp"

#include <array>
#include <cstdint>

namespace qv {

class TDArray;
class TFindDynamic;
struct TChartRecord;

// The coordinate list's items "Geo", "Right Asc", "Helio", "Decl", "Geo Lat", "Phase", "In Mundo",
// "Helio Lat", "Sidereal" and their codes.
inline constexpr std::array<const char*, 9> CoordinateItems = {
    "Geo", "Right Asc", "Helio", "Decl", "Geo Lat", "Phase", "In Mundo", "Helio Lat", "Sidereal"};
inline constexpr std::array<int, 9> CoordinateItemCodes = {0, 1, 2, 5, 4, 7, 8, 6, 10};
// The code of a list item; no selection (or an index outside the list) is "Geo".
int CoordinateCodeOfItem(int Item);
// Codes 4, 5 and 6.
bool IsLinearCoordinate(int Code);
// Codes 0, 1, 2, 7, 8 and 10: the harmonic divides their cycle and their orb.
bool IsHarmonicCoordinate(int Code);

double CircleForHarmonic(double H);
// X modulo P in [0, P).
double ReduceToCircle(double X, double P);

// What a term is made of, read once from the window's controls.
struct TermDefinition
{
    int Body1 = 0, Body2 = 0;
    int Code = 0;               // the coordinate code
    int HarmonicItem = 0;       // index of the harmonic list (-1: none)
    double Harmonic = 1;        // H
    double Circle = 360;        // P = 360 / H
    bool Midpoint = false;      // the pair as a mid-point ("/"), else as a difference ("-")
    bool DoubleMidpoint = true; // "Middle point moves twice as fast (to exclude 180 deg jumps)"

    bool OneBody() const { return Body1 == Body2; }
    // Sun-Mercury, Sun-Venus, Mercury-Venus (0, 1, 8, 10) and Jupiter-North Node (2).
    bool Bounded() const;
    // A bounded pair taken as a difference: a signed difference within -180..180, no harmonic.
    bool BoundedDifference() const { return !OneBody() && Bounded() && !Midpoint; }
};

// How the values are taken. The window's own term uses the defaults; a term of the Composite Box
// may keep its first body at its position in a chart (natal mode: the term is then always a pair),
// unwraps every circular term that is not a bounded difference, and allows the North Node (slot 30)
// in "Helio" and the Sun and the Moon in "Helio Lat".
struct TermValuePolicy
{
    const TChartRecord* NatalChart = nullptr; // natal mode: the first body's value from this chart
    bool AlwaysUnwrap = false;
    bool BoxBodyRules = false;
    bool Natal() const { return NatalChart != nullptr; }
};
// A bounded pair taken as a difference under the policy (a natal term is a pair of equal slots too).
bool IsBoundedDifference(const TermDefinition& Term, const TermValuePolicy& Policy);

// Definition from the list choices (H from HarmonicOfIndex).
TermDefinition MakeTermDefinition(int Body1, int Body2, int CoordinateItem, int HarmonicItem, bool Midpoint,
                                  bool DoubleMidpoint);

// The bodies suit the coordinate: codes 0 and 10 any slot; others both below 15; 7 both in 1..9;
// 2 each 0 or 2..14; 6 both in 2..14.
bool TermBodiesAllowed(const TermDefinition& Term, const TermValuePolicy& Policy = {});
// The value of one body in the term's coordinate (code 10: the geocentric longitude).
double TermBodyValue(const TermDefinition& Term, const TBarPositions& Bar, int Body);
// The body rule holds and the bodies' values at Bar (bar 1) are computed.
bool TermIsValid(const TermDefinition& Term, const TBarPositions& Bar, const TermValuePolicy& Policy = {});
// The term's value from one bar record; T is the bar's moment (the ayanamsa of a "Sidereal" body).
// 1e10 when a body value is empty.
double TermValueAt(const TermDefinition& Term, const TBarPositions& Bar, double T,
                   const TermValuePolicy& Policy = {});
// The range of the term's distributions: for linear codes and bounded differences the rounded
// extremes over bars 1..N minus and plus 1, else 0..P.
void TermRange(const TermDefinition& Term, const TFindDynamic& Series, double& Min, double& Max,
               const TermValuePolicy& Policy = {});
// AstroSeries[i] for bars 1..N; a fractional harmonic of a circular term (not a bounded difference)
// is unwrapped, then reduced again to the circle.
void FillTermSeries(const TermDefinition& Term, const TFindDynamic& Series, TDArray& AstroSeries,
                    const TermValuePolicy& Policy = {});

// The cycle in days (the synodic period, divided by H for the harmonic codes); 1e10 without a period.
double TermPeriodInDays(const TermDefinition& Term);
// Cycles from FirstT to LBC (times H for the harmonic codes); 1e10 without a period or an LBC.
double CountTrainingCycles(const TermDefinition& Term, double LBC, double FirstT);

} // namespace qv
