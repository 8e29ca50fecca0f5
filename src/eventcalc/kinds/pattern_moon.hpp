#pragma once
// Configurations of several bodies at once: named planetary patterns anchored on a body (kind 10
// "Pl. Patterns"), the void-of-course Moon (15 "Void of Course") and the Moon's first, last or last
// aspect before it leaves its sign (25 "First/Last Moon A."). Longitudes come from the natal chart
// records (chart byte 0) or the per-bar records (1) at the current and the next moment.
#include "core/lists/byte_set.hpp"
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "eventcalc/frame/event_settings.hpp"
#include "events/definition/planetary_patterns.hpp"

#include <array>
#include <cstdint>

namespace qv {

// ---------------------------------------------------------------------------------------------------
// Planetary patterns (kind 10)

// Row 0..9 of PlanetaryPatterns for a pattern number 1..10 of the definitions; -1 for another number.
int PatternRowOfNumber(int Number);

// Ecliptic longitudes of the 40 body slots; the empty value where a body has none.
using SlotLongitudes = std::array<double, ChartSlotCount>;

// The bodies of Bodies whose position is not empty and lies within Orb of Point (ends included), as a
// mask of slots; true when there is one.
bool BodiesNearPoint(const SlotLongitudes& Positions, std::uint64_t Bodies, double Point, double Orb,
                     std::uint64_t& Near);

// For every ordered pair i of A, j of B, i other than j: the deviation of their distance from the
// distance of the angle L; within Orb the settings' orb figure adds its weight to Sum, or 1.0 where the
// figure fails (an orb of 0).
void PatternPairSum(const SlotLongitudes& Positions, std::uint64_t A, std::uint64_t B, double L, double Orb,
                    long double& Sum, const EventSettings& Settings = ProgramEventSettings());

// Whether the pattern stands on the anchor at X0 with bodies of Bodies at its further vertices
// (X0 + the row's angles, a chain of pairs linked vertex to vertex); rows of Flag 0 are also tried
// mirrored (X0 - the angles). Sum is the strength of the last link. Any other flag: false.
bool PatternStrength(const TPlanetaryPattern& Row, const SlotLongitudes& Positions, std::uint64_t Bodies,
                     double X0, double Orb, long double& Sum,
                     const EventSettings& Settings = ProgramEventSettings());

// Kind 10: the pattern F5 (1..10) anchored on body F2 of chart F1, with the bodies F4 of chart F3,
// geocentric (F7 0) or heliocentric (1) longitudes at the current moment; Aux1 the strength. Another
// coordinate, pattern number or an empty anchor: no value.
bool EvaluatePlanetaryPattern(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                              long double& Aux2);
// Its driver case: for each pattern of F5 and each anchor of F2 the coordinate admits (heliocentric:
// slots 0 and 2..14), ascending, one request in state mode, the other bodies restricted alike and
// without the anchor when both groups are of one chart; only anchors that meet the position condition
// F2A.
void PlanetaryPatternRequests(DriverCall& Call);

// ---------------------------------------------------------------------------------------------------
// The Moon's aspects before it leaves its sign (kinds 15, 25)

// Whether the Moon (A1 now, A2 at the next moment) meets the aspect point (B1, B2) before it leaves
// its present sign: the point at most 30 degrees from the Moon, the meeting (straight through the two
// moments) not before now, the Moon still in its sign at the meeting, the point not behind it in the
// sign.
bool MeetsWithinSign(double A1, double A2, double B1, double B2);

// Whether the Moon still perfects an aspect of Aspects (kinds 1..AspectsInUse, the declination and
// antiscia kinds left out) with the body before it leaves its sign; a Moon moving more than 30 degrees
// in the step always does.
bool MoonPerfectsAspectInSign(const TByteSet& Aspects, double Moon1, double Moon2, double Body1,
                              double Body2);

// The fraction of the step at which A (A1 now, A2 next) meets B, straight through the two moments;
// behind, one turn of the relative motion later. Bodies at the same speed (or a fraction that is no
// number): the empty value.
double NextMeetingFraction(double B1, double B2, double A1, double A2);

// One aspect of the Moon's order of aspects before it leaves its sign.
struct MoonAspectItem
{
    double Fraction; // of the step, from now
    std::uint8_t Body;
    std::uint8_t Aspect;
};

// The Moon's aspects 1..5 (conjunction, sextile, square, trine, opposition) to the bodies of Bodies
// (slots 0..9 but the Moon, with positions now and next) that perfect before the Moon enters the next
// sign, sorted by their fraction (ties in body and aspect order); their count.
int MoonAspectOrder(const SlotLongitudes& Now, const SlotLongitudes& Next, std::uint64_t Bodies,
                    std::array<MoonAspectItem, 72>& Items);

// Kind 15: holds while no body of VC1 (other than the Moon, with its longitudes now and next) passes
// MoonPerfectsAspectInSign with the aspects VC2. A chart byte other than 0 and 1 holds; an empty Moon
// has no value.
bool EvaluateVoidOfCourse(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                          long double& Aux2);

// Kind 25: the first (MA2 0), the last (1) or, from the first on, the first passing (2) of the Moon's
// order of aspects to the bodies MA3A holds must be to a body of MA3, of an aspect of MA5, the body
// meeting the position condition MA4. When it holds the output's MA3 holds the body and MA5 the
// aspect alone. A Moon that is empty or stands still has no value.
bool EvaluateMoonFirstLastAspect(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                                 long double& Aux2);

} // namespace qv
