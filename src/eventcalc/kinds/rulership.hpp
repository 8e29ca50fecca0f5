#pragma once
// House, reception, rulership and dignity events: states of one moment tested against the house cusps,
// the signs' rulers and the dignity tables (core/dignities/dignities.hpp, program-wide and editable).
//   17 "First Planet Before": body 2 is the planet (Sun .. Pluto) nearest behind body 1, less than
//      half a turn away, so that it rises just before body 1;
//   18 "Interception": a body in a sign that holds neither cusp of its house (test 0), or one of the
//      chosen houses spans a whole sign (test 1);
//   19 "Zodiac Reception": each body stands in a sign the other rules;
//   20 "House Reception": a ruler of each house's cusp sign stands in the other house;
//   21 "Rule Status": a ruler of a house's cusp sign meets one of seven tests (sign, house, direction,
//      aspect to the rulers of another house, dignity by sign or house, intercepted sign);
//   24 "Planets Dignity": a body has the chosen dignity by its sign or its house;
//   27 distance: body 1 stands the chosen number of signs, houses or sidereal signs after body 2.
//
// Positions: source 0 the 40 longitudes of ChartCur, any other value those of CurBar (the next
// moment's ChartNext or NextBar where a test needs motion). All seven are state tests: Mode is not
// read, Value stays empty, Aux1 and Aux2 stay 0. An empty position or needed cusp, incomplete cusps
// where the twelve are required, and a test, position kind or distance kind outside its list: the
// request does not hold.
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

bool EvaluateFirstRisingBefore(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                               long double& Aux2);
bool EvaluateInterception(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                          long double& Aux2);
bool EvaluateZodiacReception(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                             long double& Aux2);
bool EvaluateHouseReception(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                            long double& Aux2);
// Test 1 ("In House") files the one house in which the passing ruler stands as the request's house set.
bool EvaluateHouseRuler(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                        long double& Aux2);
bool EvaluateDignity(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2);
bool EvaluateDistance(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2);

// Kind 24: one request per body 0..39 of the definition's set, ascending.
void DignityRequests(DriverCall& Call);
// Kind 27: one request per body 1, body 2 and distance 0..11 of the definition's sets, nested in that
// order. When both bodies come from the same positions (both natal or both transit) a body is never
// paired with itself; every other pair, mirrored ones included, is tried.
void DistanceRequests(DriverCall& Call);

} // namespace qv
