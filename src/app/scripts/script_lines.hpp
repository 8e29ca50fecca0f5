#pragma once
// The lines of a scenario script (".qv" in the folder "Solutions"): words separated by "@" after
// "RunMacro", numbers after keywords ending in ":", the variant blocks and the two built-in macros.
// Keyword tests are made on the upper-case line from its first character.
#include "core/lists/byte_set.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr const char* CommandLinePrefix = "RUNMACRO@";
inline constexpr const char* SpectrumNNMacro = "MACRO_SPECTRUM_NN_MODEL";
inline constexpr const char* SpectrumNNMacroPZ = "MACRO_SPECTRUM_NN_MODEL_PZ";

// The line in upper case.
std::string ScriptLineUpper(std::string_view Line);
// True when the upper-case line starts with the keyword (upper case).
bool ScriptLineStartsWith(std::string_view Line, std::string_view Keyword);

// Word N (from 1) of a line split at "@" (separators in a row count as one); empty when absent.
std::string ScriptWord(std::string_view Line, int N);
// The integer of the second ":"-word, or -1 when it is no number.
int ScriptKeywordNumber(std::string_view Line);

// The macro called by a line: the second macro for a line starting with
// "RUNMACRO@MACRO_SPECTRUM_NN_MODEL_PZ", the first for one starting with
// "RUNMACRO@MACRO_SPECTRUM_NN_MODEL" (in any case), else empty.
std::string MacroCalledBy(std::string_view Line);

// The lines of a built-in macro by its exact name ("MACRO_SPECTRUM_NN_MODEL": 15 lines,
// "MACRO_SPECTRUM_NN_MODEL_PZ": 16 lines); any other name gives nothing.
std::optional<std::vector<std::string>> BuildSpectrumNNMacro(std::string_view Name);

// The variant blocks of a script while it is stepped through.
struct ScriptVariantState
{
    int Current = -1; // -1: no block
    int Kind = 0;     // 0 "VARIANT:" (n up to the selected), 1 "EXCLUDE_VARIANT:" (n exactly),
                      // 2 "MULTISELECTION_VARIANT:" (n in the selected set)

    // Takes a block keyword line ("VARIANT_END:" ends the block); other lines change nothing. True when
    // the line was a block keyword.
    bool Take(std::string_view Line);
    bool Active(int SelectedVariant, const TByteSet& SelectedSet) const;
};

} // namespace qv
