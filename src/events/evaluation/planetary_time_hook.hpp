#pragma once
// The program's planetary-time object as the wave events reach it: one instance, absent until it is
// loaded. The planetary-time unit plugs its object in with SetPlanetaryTimeSource; until then every
// query answers "not loaded".
#include "core/base/empty_value.hpp"

namespace qv {

class PlanetaryTimeSource
{
public:
    virtual ~PlanetaryTimeSource() = default;
    // Loads what the queries read, on the windows' thread before an evaluation that may run in parts
    // (the program's object may open its progress window or offer to build a missing file); the
    // queries then only read, and may be asked side by side.
    virtual void Prepare() const {}
    // The continuous angle of the pair at T in the coordinate kind; 1e10 when there is none. The
    // place (Longitude, Latitude) matters only for the ascendant and the midheaven.
    virtual double PairAngle(int Body1, int Body2, double Longitude, double Latitude, double T,
                             int Kind) const = 0;
    // The mean period of the pair in the kind, in days; 1e10 when there is no record (the default).
    virtual double PairPeriod(int /*Body1*/, int /*Body2*/, int /*Kind*/) const { return EmptyValue; }
    // The record's mean |angle change| per step of its grid, in degrees; 1e10 when there is no record
    // (the default).
    virtual double PairAverageStep(int /*Body1*/, int /*Body2*/, int /*Kind*/) const { return EmptyValue; }
};

// The loaded object, or nullptr when none is loaded.
const PlanetaryTimeSource* LoadedPlanetaryTime();
// Makes `source` the loaded object (nullptr: none); the caller keeps it alive while it is set.
void SetPlanetaryTimeSource(const PlanetaryTimeSource* source);

} // namespace qv
