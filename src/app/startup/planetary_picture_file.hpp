#pragma once
// "Planetary_Picture.ini" in the program folder: the planetary-picture formula (PictureFormula of
// core/positionformulas) kept between runs, as one line of at most 50 bytes. The formula's bytes are
// body slots 0..39 and the marks 250 (plus) and 251 (minus), so slots 10 and 13 are the bytes of a
// line feed and a carriage return: the file holds the formula followed by one CR LF, and reading
// takes the bytes before that final line end, so no slot of the formula is lost.
#include <string>

namespace qv {

inline constexpr const char* PlanetaryPictureFileName = "Planetary_Picture.ini";
inline constexpr std::size_t PlanetaryPictureCapacity = 50;

// The formula the file's content holds: the bytes before one final CR LF (or LF), at most 50.
std::string PlanetaryPictureFromFileText(const std::string& Text);

// When the file exists and can be read, its formula replaces PictureFormula; true then. A missing or
// unreadable file keeps the formula.
bool LoadPlanetaryPictureFile();
// Rewrites the file (atomically) with PictureFormula and CR LF; a failure is ignored (false).
bool SavePlanetaryPictureFile();

} // namespace qv
