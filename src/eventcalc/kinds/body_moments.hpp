#pragma once
// The value of a body in an event coordinate at the moments of one evaluation, from the natal chart
// records or the per-bar records, and the time base of the step from the current to the next moment.
// The two-body kinds (aspects, angles, midpoints, pictures) read their bodies through these.
//
// Coordinate codes and where a value comes from (natal: chart record; transit: per-bar record):
//   0 "GEO", 3 "SPHERIC"  ecliptic longitude                (natal Lon; transit 6-byte longitude)
//   1 "R ASC"             right ascension                   (natal RA; transit ChartRightAscension)
//   2 "HELIO"             heliocentric longitude            (natal HelioLon; transit Lon2, slots 0..14)
//   4 "GEO LAT"           geocentric latitude               (natal Lat; transit Lat)
//   5 "DECLIN"            declination                       (natal Dec; transit ChartDeclination)
//   6 "HELIO LAT"         heliocentric latitude             (natal HelioLat; transit Extra3)
//   7 "PHASE"             phase angle                       (natal Phase, slots 0..9; transit
//                                                            ChartAngleFromSun)
//   8 "IN MUNDO"          in-mundo position                 (natal MundanePos; transit Extra4)
//   10 "SIDEREAL"         ecliptic longitude - AyanamsaAt(T), not reduced
//   13 "DEC LONG"         declination longitude             (natal DecLon; transit DeclinationLongitude)
// Codes 9, 11, 12 and above 13 have no value here: they give the empty value, as does a slot the code
// does not serve or a value the record leaves empty. Chart kinds: 0 natal, any other value transit.
#include "eventcalc/frame/evaluation_inputs.hpp"

#include <array>
#include <cstdint>

namespace qv {

// A value at the moments A (previous), B (current) and C (next), in that order.
using ThreeMoments = std::array<double, 3>;

// The value of Body in Code from a chart record or a per-bar record. T is the moment whose ayanamsa
// (code 10) or obliquity (code 13, transit) the value takes.
double NatalCoordinateValue(const TChartRecord& Chart, std::uint8_t Code, int Body, double T);
double TransitCoordinateValue(const TBarPositions& Bar, std::uint8_t Code, int Body, double T);

// Whether the natal bodies of a two-body request move with ChartPrev, ChartCur and ChartNext: when
// both chart kinds are natal, or when the context says natal bodies move (NatalMotion); otherwise a
// natal body stands at ChartCur at every moment.
bool NatalSideMoves(const EvaluationInputs& In, std::uint8_t ChartKind1, std::uint8_t ChartKind2);

// Body's value in Code at one moment, 0 A, 1 B, 2 C, 3 D (any other moment: empty), by the rules of
// BodyValuesAtThreeMoments; for a kind that samples only some of the moments.
double BodyValueAt(const EvaluationInputs& In, std::uint8_t ChartKind, int Body, std::uint8_t Code,
                   bool NatalMoves, int Moment);

// Body's value in Code at A, B and C: a transit body from PrevBar, CurBar, NextBar (ayanamsa and
// obliquity of BarT); a natal one from ChartPrev, ChartCur, ChartNext when NatalMoves, else ChartCur
// three times (ayanamsa of ChartT). Empty values are passed on; the caller tests the moments it uses.
ThreeMoments BodyValuesAtThreeMoments(const EvaluationInputs& In, std::uint8_t ChartKind, int Body,
                                      std::uint8_t Code, bool NatalMoves);

// The records of moment 0..3 (A previous, B current, C next, D the one after next); any other moment
// reads D.
const TBarPositions& BarOfMoment(const EvaluationInputs& In, int Moment);
const TChartRecord& ChartOfMoment(const EvaluationInputs& In, int Moment);

// Days from one moment to the next: ChartStepDays on the natal side, BarStepDays on the transit one.
double StepDaysOf(const EvaluationInputs& In, bool Natal);

// The moments of the current and the next sample, Julian centuries: on the natal time base (ChartT,
// ChartT + ChartStepDays days) when both bodies are natal, else on the transit one (BarT, BarT +
// BarStepDays days).
void StepMoments(const EvaluationInputs& In, bool BothNatal, double& T, double& TNext);

// The phase angle 0..360 of bodies 1..9 (PlanetPhase) in one record, from the body's longitude,
// heliocentric longitude, latitude and distance and the Sun's slot (which holds the Earth's
// heliocentric place); 1e10 when a value is missing or the body is another.
double NatalPhaseAngle(const TChartRecord& Chart, int Body);
double TransitPhaseAngle(const TBarPositions& Bar, int Body);

// The diurnal parallax in longitude of body 0..14 at the current bar, for the evaluation's place:
// the topocentric less the geocentric longitude (TopocentricParallax of the bar's longitude, latitude
// and geocentric distance at BarT), degrees in (-180, 180]; 1e10 when a value is missing or the
// distance is not above 0.
double BarParallaxInLongitude(const EvaluationInputs& In, int Body);

} // namespace qv
