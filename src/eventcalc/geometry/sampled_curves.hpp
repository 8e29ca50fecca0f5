#pragma once
// Moments read off sampled curves: the extremum of a parabola and the inflection of a cubic through
// equally spaced samples, the moment a moving value meets a level, and the level and zone test of one
// evaluation. Times are T (Julian centuries from 1900.0).
#include "core/geometry/interpolation.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "events/evaluation/simple_event.hpp"

#include <cstdint>

namespace qv {

// The moment of the extremum of the parabola through (T0, Y0), (T1, Y1), (T2, Y2) at equal steps;
// T2 is not read. Samples on a straight line give the empty value.
inline double ParabolaVertexTime(double T0, double Y0, double T1, double Y1, double T2, double Y2)
{
    return ParabolaVertexX(T0, Y0, T1, Y1, T2, Y2);
}

// The moment of the inflection of the cubic through four samples at equal steps; T2 and T3 are not
// read. A cubic without one (the third difference 0) gives the empty value.
double CubicInflectionTime(double T0, double Y0, double T1, double Y1, double T2, double Y2, double T3,
                           double Y3);

// The moment at which an angle going from V2 (at T2) to V3 (at T3) meets L, linear in the differences
// folded into (-180, 180]; T2 when V2 = V3.
double CrossingTime(double T2, double V2, double T3, double V3, double L);

// Whether the value V1, V2, V3 at the moments A, B, C meets the zone Z1..Z2, or the level Z1 = Z2.
//   Level: met between B and C. With RefineMoment, Output.Value becomes the moment of the crossing
//   between B and the next moment, on the natal time base (ChartT, ChartStepDays) or, when Transit,
//   on the transit one (BarT, BarStepDays).
//   Zone: when it is wider than the last move V1 -> V2, V2 lies in it; otherwise its first end was
//   passed in the last move and its second end is passed in the next one or was passed in the last.
// Mode 1 takes the values as angles (the zone is the shorter arc from Z1 to Z2), Mode 0 as plain
// numbers; any other mode does not hold.
bool LevelCrossTest(const EvaluationInputs& In, TSimpleEvent& Output, bool Transit, std::uint8_t Mode,
                    double V1, double V2, double V3, double Z1, double Z2);

} // namespace qv
