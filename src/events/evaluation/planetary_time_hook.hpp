#pragma once
// The program's planetary-time object as the wave events reach it: one instance, absent until it is
// loaded. The planetary-time unit plugs its object in with SetPlanetaryTimeSource; until then every
// query answers "not loaded".
namespace qv {

class PlanetaryTimeSource
{
public:
    virtual ~PlanetaryTimeSource() = default;
    // The continuous angle of the pair at T in the coordinate kind; 1e10 when there is none. The
    // place (Longitude, Latitude) matters only for the ascendant and the midheaven.
    virtual double PairAngle(int Body1, int Body2, double Longitude, double Latitude, double T,
                             int Kind) const = 0;
};

// The loaded object, or nullptr when none is loaded.
const PlanetaryTimeSource* LoadedPlanetaryTime();
// Makes `source` the loaded object (nullptr: none); the caller keeps it alive while it is set.
void SetPlanetaryTimeSource(const PlanetaryTimeSource* source);

} // namespace qv
