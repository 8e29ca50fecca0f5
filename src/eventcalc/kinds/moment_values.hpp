#pragma once
// The values of one body at the four moments of an evaluation (0 = A previous, 1 = B current, 2 = C
// next, 3 = D the one after next), from the natal chart records or the per-bar records, by the event
// coordinate codes, and the time base of either side. Every reader gives the empty value 1e10 for a
// value that is not held (a body outside the record's tables, a value not computed, a code it does not
// read).
#include "eventcalc/frame/evaluation_inputs.hpp"

#include <cstdint>

namespace qv {

// The records of moment 0..3 (A..D); any other moment reads D.
const TBarPositions& BarOfMoment(const EvaluationContext& In, int Moment);
const TChartRecord& ChartOfMoment(const EvaluationContext& In, int Moment);

// The ecliptic longitude of a body in a per-bar record (its 6-byte real).
double BarLongitude(const TBarPositions& Bar, int Body);

// A body's value in a coordinate code:
//   0 ecliptic longitude, 1 right ascension, 2 heliocentric longitude, 4 geocentric latitude,
//   5 declination, 6 heliocentric latitude, 8 in-mundo position (bodies 0..14);
// any other code gives the empty value (the phase, sidereal and distance codes are each kind's own).
double NatalCoordinate(const TChartRecord& Chart, std::uint8_t Code, int Body);
double TransitCoordinate(const TBarPositions& Bar, std::uint8_t Code, int Body);

// The same at moment 0..3 of the natal side (Natal) or the transit side.
double CoordinateAt(const EvaluationContext& In, bool Natal, int Moment, std::uint8_t Code, int Body);

// The phase angle 0..360 of bodies 1..9 (PlanetPhase) from the body's longitude, heliocentric
// longitude, latitude and distance and the Sun's slot (the Earth's heliocentric place) of the record.
double NatalPhaseAngle(const TChartRecord& Chart, int Body);
double TransitPhaseAngle(const TBarPositions& Bar, int Body);

// Days between two moments and moment B of a side: (ChartStepDays, ChartT) natal, (BarStepDays, BarT)
// transit.
inline double StepDaysOf(const EvaluationContext& In, bool Natal)
{
    return Natal ? In.ChartStepDays : In.BarStepDays;
}
inline double MomentOf(const EvaluationContext& In, bool Natal)
{
    return Natal ? In.ChartT : In.BarT;
}

} // namespace qv
