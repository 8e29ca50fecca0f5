/*
 * Maps a cycle type number to its sentence by using the number as an index into a fixed list of
 * subjects.
 */
#include "pricefiles/entry/cycle_model_files.hpp"

#include <array>

namespace qv {

std::string CycleTypeText(int CycleType)
{
    // The position is the cycle type (3 gives "moon phases"), so reordering entries would change
    // the sentence shown for existing files.
    static constexpr std::array<const char*, 9> subjects = {"sun rise",
                                                            "new moon",
                                                            "new or full moon",
                                                            "moon phases",
                                                            "phase lunar",
                                                            "solar return",
                                                            "the sun ingr. in cardinal signs",
                                                            "the sun ingr. in any signs",
                                                            "moon rise"};
    // Negative numbers are turned away before the cast, which would make a huge index of them.
    if (CycleType < 0 || CycleType >= static_cast<int>(subjects.size())) return {};
    return std::string("We are analysing the charts for ") + subjects[static_cast<std::size_t>(CycleType)];
}

} // namespace qv
