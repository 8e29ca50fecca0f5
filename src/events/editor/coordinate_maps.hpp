#pragma once
// The editor's coordinate lists and the maps between a definition's coordinate code and the item a
// list shows. A code without an item gives -1 (the list keeps its selection); an item without a code
// gives the code the map names for it.
#include <cstdint>

namespace qv {

// Map A ("Ecliptic", "Right Asc", "Helio", "Siderial", "In Mundo"): codes 0, 1, 2, 10, 8; the code's
// low seven bits are used.
int CoordCodeToIndexA(std::uint8_t Code);
std::uint8_t CoordIndexToCodeA(int Index);
// Map B ("Ecliptic", "In Right Asc", "Helio", "Declination"): codes 0, 1, 2, 5.
int CoordCodeToIndexB(std::uint8_t Code);
std::uint8_t CoordIndexToCodeB(int Index);
// Map C ("Geo Longitude", "Right Asc", "Helio Longitude", "Geo Latitude", "Declination"): codes 0, 1,
// 2, 4, 5; the code's low seven bits are used.
int CoordCodeToIndexC(std::uint8_t Code);
std::uint8_t CoordIndexToCodeC(int Index);

// The "Aspects" page's list: the ten coordinate words and "Sidereal" (ItemCount items); code 13 is
// the second-to-last item, 10 the last, any other code its own index.
int AspectCoordCodeToIndex(std::uint8_t Code, int ItemCount);
std::uint8_t AspectCoordIndexToCode(int Index, int ItemCount);

// The "Angle Diff./Orbit" page's list ("Geo", "Helio", "Declination", "Phase", "In Mundo",
// "Geo Latitude", "Helio Latitude", "Distance to Earth", "Distance to Sun", "Right Ascension"):
// codes 0, 2, 5, 7, 8, 4, 6, 11, 12, 1; any other item 0.
int AngleDiffCodeToIndex(std::uint8_t Code);
std::uint8_t AngleDiffIndexToCode(int Index);

// The "Terms/Faces/Decanates" page's list ("Geo", "Helio", "In Mundo"): codes 0, 2, 8; any other
// item 0.
int TermsCodeToIndex(std::uint8_t Code);
std::uint8_t TermsIndexToCode(int Index);

// The coordinate words of the lists the window fills when it is shown.
inline constexpr const char* CoordinateWordsA = "Ecliptic&Right Asc&Helio&Siderial&In Mundo";
inline constexpr const char* CoordinateWordsTen =
    "Ecliptic&In Right Asc&Helio&Spheric Angle&Geo Latitude&Declination&Helio Lat.&Phase&In Mundo&Dec Long";
inline constexpr const char* CoordinateWordsB = "Ecliptic&In Right Asc&Helio&Declination";

} // namespace qv
