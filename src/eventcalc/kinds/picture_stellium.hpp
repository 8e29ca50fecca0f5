#pragma once
// Planetary picture aspects (kind 16): the picture of up to four bodies (PlanetaryPictureValue) in an
// aspect to a body, in orb or at the step it becomes exact; and stelliums (kind 23): at least N bodies
// of a set within an arc, around a given centre or anywhere.
#include "core/chart/chart_record.hpp"
#include "core/lists/byte_set.hpp"
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

#include <array>
#include <cstdint>

namespace qv {

// One picture request: aspect PT7 of body PT8 to the picture, harmonic PT11, coordinate PT12 (0 ecliptic
// longitude, 1 right ascension, 2 heliocentric longitude, 4 geocentric latitude, 5 declination; 3 and
// above 5 never hold), sources PT9 (0 transit picture to natal bodies, 1 natal picture to transit
// bodies, 2 transit to transit, 3 natal to natal). Picture and body are read at each moment's record
// and taken as AngleMod(H x value), latitudes and declinations too.
//   In orb (mode 0): found within max(orb, 5) at the previous and the current moment; below an orb of 5
//   a sign change of the deviation holds at Aux1 1.0, otherwise the aspect must be within the orb at
//   both, Aux1 the program's orb figure at the current deviation and Aux2 that deviation.
//   Culmination (mode 1): found within CulminationSearchOrb (harmonic 1, else 120) at the current and
//   the next moment and exact between them; Aux1 1.0 and, with RefineMoment, Output.Value the moment
//   (natal time base when PT9 is 3).
// Output keeps the aspect in PT7. An empty value at a moment the mode reads, a fault of the orb figure,
// or another mode does not hold.
bool EvaluatePictureAspect(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                           long double& Aux2);

// The driver case: every body of PT8 (0..39) and, for each, every aspect 1..AspectKindsInUse() of PT7.
void PictureAspectRequests(DriverCall& Call);

// The stellium's values of the 40 slots: empty, or AngleMod(H x value) of ChartCur (IS1 0) or CurBar
// (any other source): ecliptic longitudes of all slots for coordinate 0, heliocentric longitudes of
// slots 0 and 2..14 for coordinate 1 (the Moon stays empty); any other coordinate leaves every slot empty.
using StelliumValues = std::array<double, ChartSlotCount>;
StelliumValues StelliumPositions(const EvaluationInputs& In);

// The members of Bodies (slots 0..39) with a value strictly within Arc / 2 of Centre on either side.
int StelliumCount(const StelliumValues& Values, const TByteSet& Bodies, double Centre, double Arc);

// Whether some centre i / 10 (i = 0..3599) has at least N members within the arc: the values are sorted
// and, for each run of N neighbours, only the grid centres between the run's last value minus Arc / 2
// and its first plus Arc / 2 are tried with StelliumCount. The answer of trying all 3,600 centres.
bool StelliumAnywhere(const StelliumValues& Values, const TByteSet& Bodies, int N, double Arc);

// One stellium request: at least IS4 bodies of IS3 within the arc IS5 around the centre IS6, or
// anywhere when IS6 is empty. Aux1 and Aux2 stay 0.
bool EvaluateStellium(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2);

} // namespace qv
