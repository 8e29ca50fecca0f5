#pragma once
// Kind 0 "Zodiac": a body in one of a set of signs or houses (find mode 0, "Position in") or entering
// one during the step after the current moment (find mode 1, "Ingress in"), read in the ecliptic
// longitude (0), right ascension (1), heliocentric longitude (2), in-mundo position (8) or sidereal
// longitude (10); houses from the natal chart (source 0) or the bar's own cusps (source 1).
//
// One request per body of P1. Position mode gives the body's value in Aux1 and the house found in
// Aux2; ingress mode gives, with RefineMoment, the moment of the ingress in Value. Output's sign and
// house sets become the sign and house found, each within the request's. A code the kind reads no
// value for, another house source, a value missing at a moment read, and an ingress type asked for
// where no direction was found (both sets empty): the request does not hold.
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

bool EvaluateZodiacPosition(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                            long double& Aux2);
void ZodiacPositionRequests(DriverCall& Call);

} // namespace qv
