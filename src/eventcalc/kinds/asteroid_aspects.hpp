#pragma once
// Asteroid aspect events (kind 26): a numbered minor planet of a list in an aspect of a set to one of a
// set of bodies, in orb with a strength or at the step it becomes exact. The asteroids are not in the
// position records: their places come from the Swiss Ephemeris by catalogue number (body
// AsteroidBodyOffset + number), and nothing holds while AsteroidsAvailable is off.
//
// Coordinates (ATA7): 0 geocentric longitude, 1 heliocentric longitude, 2 declination, 3 geocentric
// latitude, 4 heliocentric latitude, taken as they come (latitudes and declinations as angles, no
// reduction, no harmonic); other codes have no value and never hold.
#include "astro/chart/chart_options.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

#include <cstdint>

namespace qv {

// One request: asteroid ATA2 (chart kind ATA1) in aspect ATA3 with orb ATA6 to body ATA5 (chart kind
// ATA4) in coordinate ATA7. Find mode 0: found within the orb at the current moment; Aux1 the strength
// of the program's orb figure (0 on a fault of the figure), Aux2 the signed deviation. Find mode 1: the
// aspect found within CulminationSearchOrb at the current and the next moment and exact between them;
// Aux1 1.0 and Output.Value the moment of exactness, whether RefineMoment is set or not. The body comes
// from ChartCur and ChartNext (natal) or CurBar and NextBar (transit); the asteroid at ChartCur's and
// ChartNext's moments (natal) or at BarT and BarT + BarStepDays days (transit). A position that cannot
// be computed or is empty at a moment the mode reads, an orb that is not positive, or another find mode
// does not hold.
bool EvaluateAsteroidAspect(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                            long double& Aux2);

// The driver case: every body of ATA5 (0..39), every aspect 1..AspectKindsInUse() of ATA3, every
// asteroid of ATA2 in list order (slots holding 0 skipped). Each asteroid's place at a moment is computed
// once for the whole call and shared by all its bodies and aspects.
void AsteroidAspectRequests(DriverCall& Call);

// The same loop; with SharePositions false every evaluation computes its asteroid's places itself (the
// comparison of the benchmark; the hits are the same).
void SubmitAsteroidAspects(DriverCall& Call, bool SharePositions);

// Asteroid Number's eight results at universal moment T under the chart options Options (without
// them the program's, SwissSettingsOf(ChartOptions)): inside a driver call of AsteroidAspectRequests the
// place computed once for the call, else a new computation. False, with every result empty, when the
// library cannot compute it.
bool AsteroidPosition(std::int32_t Number, double T, SwissResults& Results, const TChartOptions& Options);
bool AsteroidPosition(std::int32_t Number, double T, SwissResults& Results);

// How many places this thread has asked the library for through AsteroidPosition.
std::uint64_t AsteroidEphemerisCalls();

} // namespace qv
