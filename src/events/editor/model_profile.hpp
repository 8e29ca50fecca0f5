#pragma once
// The profile of an events model: which pairs of the bodies Sun to Pluto its FAM, aspect and
// towards/from events use, as the cells of five grids (row 0 and column 0 are the headers; rows and
// columns 1..10 stand for the bodies 0..9). The 'Model Profile' window shows them.
#include "core/lists/byte_set.hpp"

#include <array>
#include <string>

namespace qv {

class TEvList;

inline constexpr int ProfileGridCount = 5;
inline constexpr int ProfileGridSize = 11;
// The grids' captions, in order.
inline constexpr std::array<const char*, ProfileGridCount> ProfileGridCaptions = {
    "FAM Geo", "FAM Helio", "FAM Phase", "Aspects", "Move Towards/From"};

using TProfileGrid = std::array<std::array<std::string, ProfileGridSize>, ProfileGridSize>; // [column][row]
using TModelProfile = std::array<TProfileGrid, ProfileGridCount>;

// The cells of the model's items, later items overwriting earlier ones; bodies outside Filter are left
// out. The header cells stay empty (the window writes the glyphs).
TModelProfile FillModelProfile(const TEvList& Model, const TByteSet& Filter = ByteSetRange(0, 9));

} // namespace qv
