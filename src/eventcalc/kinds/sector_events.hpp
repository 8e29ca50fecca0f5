#pragma once
// Events of the circle's divisions: a position, or the angle between two bodies, in a sector of a
// traditional table (kind 42 "Terms/Faces/Decanates"), the diurnal parallax in longitude (kind 50
// "Parallax") and two bodies in given signs or decanates at once (kind 51 "Double Position"). Their
// evaluations and the driver cases of the kinds with several requests.
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

// Kind 42. The angle is body U_R_2's position, or U_R_2 minus U_R_3 for a pair, in coordinate U_R_6
// (0 ecliptic longitude, 2 heliocentric longitude, 8 in-mundo position) times the harmonic U_R_7, from
// the chart records (source U_R_1 0) or the per-bar records (1). State (mode 0): the sector of table
// U_R_4 holding the angle at B belongs to planet U_R_5. Moment (1): it does at B and did not at A; with
// moments refined, Value is the moment the angle crossed the sector boundary. Aux1 = Aux2 = 1 on a hit.
// An empty value, another source or coordinate, and in-mundo positions of slots 15 and up: no hit.
bool EvaluateSignRulership(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                           long double& Aux2);
// One request per planet 0..39 of U_R_5, ascending.
void SignRulershipRequests(DriverCall& Call);

// Kind 50: Aux1 is the diurnal parallax in longitude of body PAR_1 (slots 0..9) at the place of the
// evaluation, topocentric minus geocentric longitude of the bar record's body, in arc minutes (PAR_2 0)
// or seconds (1). It holds whenever the body has a longitude, latitude and distance.
bool EvaluateParallax(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2);

// The decanate 1..36 of an angle in [0, 360]: Trunc(x / 10) + 1, 360 itself in decanate 1.
int DecanateOf(double X);

// Kind 51 on the bar records in coordinate DZ_5 (0 ecliptic longitude, 1 heliocentric longitude,
// 2 in-mundo position). State (mode 0): body DZ_1 is in division DZ_6 and body DZ_2 in division DZ_7
// (division kinds DZ_3, DZ_4: 0 the zodiac sign, else the decanate). Moment (1), body DZ_2 being in its
// division: body DZ_1 crosses either boundary of division DZ_6 between B and C; with moments refined,
// Value is the moment of the crossing. Aux1 = 1 on a hit.
bool EvaluateDoublePosition(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                            long double& Aux2);
// One request for every body of DZ_1 and DZ_2 (0..39) and number of DZ_6 and DZ_7 (1..50), nested in
// that order.
void DoublePositionRequests(DriverCall& Call);

} // namespace qv
