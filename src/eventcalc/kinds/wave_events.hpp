#pragma once
// The periodic kinds: a short burst around a phase of a regular cycle (kind 40 "Wavelet"), a pure wave
// form limited to some cycles around a reference bar (44 "Wave Form"), and a wave of up to twelve
// harmonic terms driven by time, bars, a planetary picture or the planetary time of a pair (41
// "Wave"). The value goes into Aux1; the output's Value stays empty and the request's Mode is not
// looked at. Bar-based cycles count the bars of the evaluation's price source.
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

// Kind 40: the cycle of period INTERACT_1 (days when positive, counted from 1900-01-01 0:00; bars of
// the price source when 0 or below, its absolute value) within INTERACT_3 degrees of the phase
// INTERACT_2. Aux2 the phase less the cycle's angle, folded into (-180, 180]; Aux1 the synodic curve
// (INTERACT_4 0) or the Mexican wavelet with coefficient 2 (1) over the width, any other figure 0. No
// value: a period of 0, a bar cycle without a bar, a width the figure cannot take.
bool EvaluateWavelet(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2);

// Kind 44: form W_1 (0 sine, 1 square, 2 triangle, 3 sawtooth rising from -1 to +1) of period W_3 in
// days from T = 0 (W_2 0) or in bars (1), phase W_4 degrees. With a price source, memory W_6 1 keeps
// the cycles from W_5 (rounded) before the reference bar's cycle on, 2 also no more than W_5 after it;
// other cycles have no value, nor has any cycle without a reference moment. A bar-based form without a
// bar holds with 0 (but not with a memory). A period of 0 has no value.
bool EvaluateCycleTerm(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                       long double& Aux2);

// Kind 41: the wave UWAVE. Planetary picture (time base 0): the weighted sum S of the bodies' values in
// the bar's record (coordinate 0 longitude of slots 0..39; 1 heliocentric longitude, 2 in-mundo
// position, 3 angle from the Sun of slots 0..14), Aux2 S reduced to [0, 360) and Aux1 the wave at that
// angle; an empty value or a body outside its arrays has no value. Time and bars (1, 2): Aux1 the wave
// at the moment or the price source's bar (0 without one), Aux2 1. Planetary time (3): Aux2 the pair's
// planetary time p, Aux1 the wave at the period times p; none without a loaded planetary time. Any
// other time base holds with 0.
bool EvaluateWave(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2);

} // namespace qv
