#pragma once
// The eleven program-wide colours of the composite diagrams ($00BBGGRR numbers): hot and cold parts
// of the term distribution, the markers of top and bottom points, the clustering of those points and
// the predictable zones. They start with their defaults and live in "CompositeIni.ini" (section
// "COLORS") of the program folder.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace qv {

class TDistribution;

enum CompositeColorIndex : int {
    MinHotColor = 0,
    MaxHotColor,
    MinColdColor,
    MaxColdColor,
    TopPointColor,
    BottomPointColor,
    ClusteringHighColor,
    ClusteringLowColor,
    PredictabilityLowColor,
    PredictabilityHighColor,
    InactiveZonesColor,
    CompositeColorCount
};

using CompositeColorTable = std::array<std::int32_t, CompositeColorCount>;

// The settings, program-wide.
CompositeColorTable& CompositeColors();
const CompositeColorTable& DefaultCompositeColors();
// The key of a setting in "COLORS" ("Composite_Min_Hot_Color" ...), in the file's order.
const char* CompositeColorKey(int Index);
void RestoreDefaultCompositeColors();

// "CompositeIni.ini" in the program folder.
std::filesystem::path CompositeColorsFile();
// Each key read as a decimal number, or hexadecimal after "$" or "0x"; a missing or unreadable key
// keeps the current value. A missing file changes nothing.
void ReadCompositeColors(const std::filesystem::path& File);
void ReadCompositeColors();
// The eleven keys in decimal, in the table's order; the file is replaced atomically (a failure
// throws platform::FileError).
void WriteCompositeColors(const std::filesystem::path& File);
void WriteCompositeColors();

// The term distribution takes the four composite colours; the mark distributions take the two
// clustering colours as their second and third colours. Any may be null.
void ApplyCompositeTermColors(TDistribution* Term);
void ApplyCompositeClusteringColors(TDistribution* Up, TDistribution* Down);

} // namespace qv
