/*
 * Builds the two texts made from a star's name and designation: its list line and its ephemeris
 * search key.
 */
#include "astro/bodyvalues/fixed_star_catalogue.hpp"

namespace qv {

std::string FixedStarDisplayName(int Index)
{
    if (Index < 0 || Index >= FixedStarCatalogueCount) return {};
    const FixedStarEntry& e = FixedStarCatalogue[static_cast<std::size_t>(Index)];
    return std::string(e.Name) + "  ( " + e.Designation + " )";
}

std::string FixedStarLookupName(const std::string& Name, const std::string& Designation)
{
    if (Designation.empty()) return Name;
    // "alTau" and ",alTau" both give ",alTau", so the comma is not doubled.
    return Designation.front() == ',' ? Designation : "," + Designation;
}

} // namespace qv
