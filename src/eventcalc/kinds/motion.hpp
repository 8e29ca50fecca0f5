#pragma once
// Kind 1 "Direct/Retro": how a body moves along the ecliptic (coordinate 0) or the equator (1).
// Find mode 0 ("Planets Moving") holds while the body's direction, speed class and acceleration match
// the request's classes (an empty class set always passes); Aux1 is the speed in degrees a day, Aux2 the
// acceleration in degrees a day per day. Find mode 1 ("Change direction or acceleration") holds at the
// step of a station or of a turn of the acceleration asked for; with RefineMoment, Value is the
// moment of the turn, found on the values unwrapped around the current one so that a turn near
// 0 Aries is placed inside the step. Output's class sets become the classes found, within the
// request's. A step of 0 days, another coordinate or a value missing at a moment read: the request
// does not hold.
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

bool EvaluateMotion(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2);
void MotionRequests(DriverCall& Call);

} // namespace qv
