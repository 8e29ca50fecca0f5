#pragma once
// The value of a planetary picture: up to four bodies' coordinates, each times one of the factors
// +1, -1, 0, +1/2, -1/2, +1/3, -1/3, plus a constant, at one of the four moments of an evaluation.
#include "eventcalc/frame/evaluation_inputs.hpp"

#include <cstdint>

namespace qv {

// The factor of a picture's factor code 0..6; the empty value for any other code.
double PictureCoefficient(std::uint8_t Code);

// The picture of the planetary-picture request In.Request (bodies PT1, PT2, PT3, PT35, factor codes
// PT4, PT5, PT6, PT65, constant PT100) at Moment 1..4 (A..D). Sources PT9 0 and 2 take the per-bar
// records, the others the chart records. Coordinate PT12: 0 ecliptic longitude, 1 right ascension,
// 2 heliocentric longitude (these three reduced to 0..360), 4 geocentric latitude, 5 declination
// (not reduced). The empty value when the picture has no value: another coordinate or moment, a
// factor code above 6, or a body with a nonzero factor whose value is empty or not kept.
double PlanetaryPictureValue(const EvaluationInputs& In, std::uint8_t Moment);

} // namespace qv
