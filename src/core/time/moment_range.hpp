#pragma once
// The moments the program accepts: years -9999..9999, that is T (Julian centuries from 1900.0) within
// [-119, 81]. Routines that take a moment give the empty value for one outside this range or one that
// is not a number, the empty value 1e10 itself among them.
namespace qv {

inline constexpr double FirstUsableT = -119.0;
inline constexpr double LastUsableT = 81.0;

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
