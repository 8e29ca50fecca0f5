#pragma once
// The asteroid lists of the 'Asteroid Asp.' page: the 48 most important asteroids, and the check of
// a list against the Swiss Ephemeris data that is installed.
#include "astro/swisseph/swiss_ephemeris.hpp"

#include <string>
#include <vector>

namespace qv {

// The 48 lines, one asteroid number each, in the page's order.
std::vector<std::string> ImportantAsteroidLines();

// The extension of the asteroid list files.
inline constexpr const char* AsteroidListExtension = ".asteroid_list";

// For every asteroid number the lines name (up to a word that is neither a number nor a range), in
// ascending order, "# n (name) available" when its position on 1 January 1990 can be computed with the
// settings, else "# n unvailable". The settings are the caller's own: nothing program-wide changes.
std::vector<std::string> CheckAsteroids(const std::vector<std::string>& Lines,
                                        const SwissEphemSettings& Settings);

// Whether asteroid ephemerides can be used with the settings: the library is used and the data files
// give Ceres (asteroid 1) on 1 January 1990.
bool AsteroidEphemeridesUsable(const SwissEphemSettings& Settings);
// Sets the program-wide AsteroidsAvailable from the program's chart options, so that asteroid aspects
// hold once the Swiss Ephemeris and its asteroid files can be used (and nothing holds otherwise).
void RefreshAsteroidsAvailable();

} // namespace qv
