#pragma once
// Where a body stands in its own cycle: its phase towards the Sun (kind 7 "Planetary Phase") and its
// passage over a point of its orbit (kind 9 "Orbit").
//
// Kind 7 holds when the body's phase angle lies in the request's phase (45 degrees each, 1..8) and in
// one of its thirds (15 degrees each, 1..3); the Moon's phase is its elongation from the Sun, the
// planets' (2..9) that of PlanetPhase; every other body never holds. Aux1 = 1.0 on a hit.
//
// Kind 9 holds when the body passes its perihelion (point 0), aphelion (1), ascending (2) or
// descending node (3) in heliocentric longitude, within the orb or, with orb 0, during the step to the
// next moment (Value the moment of passage when refined); or when its geocentric distance is at a
// strict extremum of the three moments, a perigee (4) or an apogee (5), Value the vertex of the
// parabola through them, refined five times on the lunar theory for the Moon at steps of one hour to
// two days. The Moon has no orbital elements (points 0..3 never hold); points 6 and 7 never hold.
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

// The longitude of orbit point 0..3 of body 2..9 (Mercury..Pluto) at T (Julian centuries from 1900.0)
// from the mean elements of 1950.0 and their rates per century; 1e10 for any other body or point.
double OrbitPointLongitude(int Body, int Point, double T);

bool EvaluatePlanetaryPhase(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                            long double& Aux2);
// One request per phase of F2 (1..8), with the body F0, the chart F1 and the thirds F3.
void PlanetaryPhaseRequests(DriverCall& Call);

bool EvaluateOrbitPoint(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                        long double& Aux2);
// One request per orbit point of O3 (0..7, outer) and body of O2 (0..39, inner).
void OrbitPointRequests(DriverCall& Call);

} // namespace qv
