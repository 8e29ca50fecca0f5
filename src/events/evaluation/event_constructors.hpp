#pragma once
// Constructors that fill an event definition of one kind from a few arguments, for the model
// builders, the spectrum and network windows and the events editor. Each writes into a definition
// that the caller supplies. (The one-term body-pair wave, InitPairWaveEvent, is in wave_terms.hpp.)
#include "core/lists/byte_set.hpp"
#include "events/definition/event_def.hpp"

#include <cstdint>

namespace qv {

// A cycle term (kind 44) with W_1..W_6; lag, moment mode, colour and group are cleared, the rest of
// the definition is left as it was.
void InitWaveEvent(std::int32_t W_1, std::int32_t W_2, std::int32_t W_6, TEventDef& d, double W_5, double W_4,
                   double W_3);

// A time cycle (kind 30, NEV1 4, NEV2 1) of period P whose sine culminates at t0: NEV3 = P and
// NEV4 = AngleMod(360, 90 - phi), phi being the phase of t0 (a moment, P in days, for P > 0; a bar
// number, -P in bars, for P < 0). A period of 0, or one so short that the phase overflows, gives t0
// no phase: NEV4 is then 0. Lag, moment mode, colour and group are cleared.
void InitTimeCycleEvent(TEventDef& d, double t0, double P);

// A time wave (kind 33) of the pair Body1, Body2 from the default definition: METR1, METR5 and METR11
// as given, METR4 = 360 / P (0 for a period of 0 or a frequency beyond the double range); lag,
// moment mode and colour cleared.
void InitTimeWaveEvent(std::uint8_t Body1, std::uint8_t Body2, std::uint8_t METR1, TEventDef& d,
                       std::uint8_t METR5, std::uint8_t METR11, double P);

// A planetary hour (kind 32) of the ruling bodies from the default definition: lag 0, the moment
// mode, colour 0, PL_HOURS2 0 (planetary hour) and PL_HOURS3 1.
void InitPlanetaryHourEvent(const TByteSet& Bodies, std::uint8_t MomentMode, TEventDef& d);

// An angle event (kind 8) between two transit bodies from the default definition: the larger slot
// in AN2, the smaller in AN4, AN5 the angle, AN6 the orb, AN7 the coordinate, AN61 0 and AN8 empty;
// lag 0, the colour, and the moment mode 1 (instant) exactly when the orb is 0.
void InitAngleEvent(std::uint8_t BodyA, std::uint8_t BodyB, std::uint8_t Coord, TEventDef& d,
                    std::uint32_t Color, double Orb, double Angle);

} // namespace qv
