#pragma once
// The stars users pick from (Customize Objects): 162 stars of the Swiss Ephemeris catalogue, each its
// name, catalogue designation and visual magnitude; the 30 stars of the contact table come first in
// their order (generated from the catalogue by tools/fixed_stars).
#include <array>
#include <string>

namespace qv {

inline constexpr int FixedStarCatalogueCount = 162;

struct FixedStarEntry
{
    const char* Name;        // at most 20 characters
    const char* Designation; // at most 20 characters, as the catalogue writes it ("alTau")
    double Magnitude;
};

extern const std::array<FixedStarEntry, FixedStarCatalogueCount> FixedStarCatalogue;

// The entry's line in the star list: its name, "  ( ", its designation and " )"; empty outside
// 0..FixedStarCatalogueCount - 1.
std::string FixedStarDisplayName(int Index);

// The name the ephemeris finds a star by: "," and the designation when there is one (the catalogue's
// own key), else the name.
std::string FixedStarLookupName(const std::string& Name, const std::string& Designation);

} // namespace qv
