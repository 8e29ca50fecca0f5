#pragma once
// Aspect events (kind 2, "Aspects"): a body of one set makes an aspect of a chosen set to a body of
// another, each natal or transit, in one of the event coordinates and a harmonic.
//
// Find mode 0 (in orb) holds at every moment the aspect is within its orb, with the orb figure's
// strength in Aux1, the signed deviation in Aux2 and the direction set of the output replaced by the
// classified one ({0} applying, {1} separating). Find mode 1 (culmination) holds in the one step in
// which the aspect becomes exact, with Aux1 = 1 and, when moments are refined, the interpolated moment
// of exactness in Value. The spheric coordinate (3) judges its conjunction and opposition on the
// closest approach over the step, in find mode 0 only.
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

// The evaluation of one request. Does not hold for an empty value at a moment it uses, for the
// coordinates without a value source (9, 11, 12), for an orb that is not positive, and for a fault of
// the orb figure.
bool EvaluateAspect(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2);

// The driver case: one request per body of A1, body of A4 and aspect kind of A2 (1 .. the aspect rows
// in use), after the natal-aspect filter (A57), the pair rule of the two sides, the pre-check and the
// position conditions of both bodies. A horary definition (A55 = 1) is evaluated on HoraryRecords.
void AspectRequests(DriverCall& Call);

// The natal-aspect filter of a pair in one aspect kind: A57 = 1 passes when the two bodies make the
// aspect in Natal too (within Orb, the mirror rows within one degree), 2 when they do not; an empty
// natal value, a request with both chart kinds natal and any other A57 pass. The bodies' natal values
// are read in Code without harmonic, the longitude for codes 0, 3 and 10.
bool NatalAspectFilterPasses(std::int32_t Filter, const TChartRecord& Natal, std::uint8_t Code, int Body1,
                             int Body2, int Aspect, double Orb, bool BothNatal);

} // namespace qv
