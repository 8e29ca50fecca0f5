/*
 * Keeps one non-owning pointer, null at start; the getter returns whatever the setter stored last.
 */
#include "events/evaluation/planetary_time_hook.hpp"

namespace qv {

namespace {
const PlanetaryTimeSource* loaded = nullptr;
}

const PlanetaryTimeSource* LoadedPlanetaryTime()
{
    return loaded;
}

void SetPlanetaryTimeSource(const PlanetaryTimeSource* source)
{
    loaded = source;
}

} // namespace qv
