#pragma once
// Kind 31 "Angle Diff./Orbit": one coordinate of one body, or the difference of the same coordinate of
// two bodies, as a number at every moment, passed through one of 24 functions.
//
// The number is read at the moments A, B, C (and D for the speed's turns) from the natal chart
// records (source 0) or the per-bar records (source 1): the position (times the harmonic), its speed
// per day or its acceleration over one step. Codes 0, 1, 2, 7, 8 are angles (the pair's difference
// folded into (-180, 180]), codes 4, 5, 6, 11, 12 plain numbers (the distances less the body's mean
// distance). Functions 0, 1, 2, 17..20 and 23 give a value (Aux1) and hold whenever evaluated;
// 3..8, 14..16, 21, 22 report a maximum, minimum, extremum or passage through zero between B and C
// (Aux1 1.0, Value the refined moment); 9..13 hold while north, south or beyond the true obliquity.
// As the program always did, a current angular value of exactly 0 computes no function: the value
// functions 0, 1, 2, 18 and 19 then hold with 0 and the others do not.
//
// A request does not hold when a value it reads is empty, or for the codes 3, 9, 10 and any code or
// form without a source (none is defined for them), or a source other than 0 and 1.
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

bool EvaluateAngleSeries(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                         long double& Aux2);

} // namespace qv
