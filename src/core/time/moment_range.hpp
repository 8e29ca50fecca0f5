#pragma once
// The moments the program accepts: the years -9999..9999, that is T (Julian centuries from 1900.0)
// from -9999-01-01 0h (Julian calendar) to 9999-12-31 23:59:59, about -118.98 to 80.998. Routines that
// take a moment give the empty value for one outside this range or one that is not a number, the
// empty value 1e10 itself among them. The ends are those of the dates: a moment whose date the
// calendar routines refuse is refused as a moment too.
namespace qv {

inline constexpr double FirstUsableT = -4345731.5 / 36525;               // -9999-01-01 0h
inline constexpr double LastUsableT = (2958464.5 - 1.0 / 86400) / 36525; // 9999-12-31 23:59:59

inline bool UsableMoment(double T)
{
    return T >= FirstUsableT && T <= LastUsableT; // false for NaN
}

// The moments that the positions of bodies are computed for: the accepted range widened by ten
// centuries on either side, so that a search around an accepted moment (the new moons and eclipses
// before and after it) can reach beyond its edge.
inline constexpr double SearchMarginT = 10.0;

inline bool UsableSearchMoment(double T)
{
    return T >= FirstUsableT - SearchMarginT && T <= LastUsableT + SearchMarginT;
}

} // namespace qv
