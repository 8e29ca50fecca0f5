#pragma once
// Dignity and sign-group events: a batch of ruler events (kind 42) saying that a body's position, or
// the angle between two bodies, lies in a sector that a given planet rules under one of the dignity
// schemes (astro/dignity), and sign-group events (kind 0) saying that a body lies in one of the
// classical groups of signs. The batch only describes the events; the evaluator decides later what
// each one means at a bar.
//
// A run appends, never clears, and appends again what is already in the list. Order: group (the
// table in the .cpp), then body or ordered pair, then ruler, then coordinate (geocentric,
// heliocentric, in mundo), then harmonic or sign group.
#include "core/lists/byte_set.hpp"

#include <cstdint>

namespace qv {

class TEvList;

// Domicile, detriment and duad rulers.
enum class RulerTable : std::uint8_t { Classical = 0, Modern = 1, Both = 2 };

struct DignityEventSettings
{
    TByteSet TransitObjects = ByteSetRange(0, 6); // body slots; members 0..39 are used
    TByteSet Harmonics = MakeByteSet({1});        // members 1..255 are used
    bool SignGroups = true;                       // triplicity, cardinality, hemispheres, day/night
    bool Domicile = true;
    bool Detriment = true;
    bool Exaltation = true;
    bool Fall = true;
    bool EgyptianTerms = true;
    bool PtolemyTerms = true;
    bool Faces = true;
    bool Decanates = true;
    bool Duads = false;
    bool AngleEgyptianTerms = false;
    bool AnglePtolemyTerms = false;
    bool AngleFaces = false;
    bool AngleDecanates = false;
    bool Geo = true;
    bool Helio = false;
    bool InMundo = false;
    bool MutualRulership = false; // false: a position group takes only the body's own rulership
    RulerTable DomicileRulers = RulerTable::Classical;
    RulerTable DuadRulers = RulerTable::Classical;
    // The bar length of the astro series' price series in Julian centuries; 0 or less when there is
    // no series object (the fixed motions 3 and 1 degrees a bar are taken then).
    double BarPeriod = 0;
};

// Appends the batch to List.
void AddDignityEvents(const DignityEventSettings& Settings, TEvList& List);

} // namespace qv
