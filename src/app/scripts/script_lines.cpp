/*
 * Reads the text lines of scenario scripts: command words split at "@", keyword numbers split at
 * ":", and calls of the built-in macros, which it expands into ordinary command lines. It also
 * tracks the variant block a line stands in; Take has to see each line in script order before
 * Active is asked about it.
 */
#include "app/scripts/script_lines.hpp"

#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"

namespace qv {

namespace {

const CharSet WordSeparators = MakeCharSet("@");
const CharSet KeywordSeparators = MakeCharSet(":");

// The lines both macros begin with.
const std::vector<std::string>& MacroOpening()
{
    // The lone space between two "@" keeps word 3 present. Without it the separators would count
    // as one and the stage text would move from word 4 to word 3.
    static const std::vector<std::string> lines = {
        "RunMacro@Run_Spectrum",
        "RunMacro@SPECTRUM_GET_QV_OPTIONS",
        "RunMacro@SPECTRUM_LOAD_TARGET@Target.out",
        "RunMacro@SPECTRUM_EXTRACT_CYCLES@ @Extracting the Cycles",
        "RunMacro@SPECTRUM_CLOSE",
        "RunMacro@RUN_NN@5",
        "RunMacro@NN_MODEL_FROM_CLIPBOARD",
        "RunMacro@NN_GET_OUTPUTS@Target.out@",
        "RunMacro@NN_SET_VISIBLE_TARGETS@",
        "RunMacro@NN_SET_CAPTION@Spectrum Model",
        "RunMacro@NN_GET_QV_OPTIONS_SPECTRUM",
    };
    return lines;
}

} // namespace

std::string ScriptLineUpper(std::string_view Line)
{
    return UpperCaseAscii(Line);
}

bool ScriptLineStartsWith(std::string_view Line, std::string_view Keyword)
{
    // Only the line is put in upper case, so a keyword with small letters would never match.
    return Line.size() >= Keyword.size() && ScriptLineUpper(Line.substr(0, Keyword.size())) == Keyword;
}

std::string ScriptWord(std::string_view Line, int N)
{
    return ExtractWordLong(N, Line, WordSeparators);
}

int ScriptKeywordNumber(std::string_view Line)
{
    std::int32_t n = 0;
    return TextToIntOk(ExtractWordLong(2, Line, KeywordSeparators), n) ? n : -1;
}

std::string MacroCalledBy(std::string_view Line)
{
    // The longer name is tested first because it begins with the shorter one; in the other order a
    // PZ call would be taken for the plain macro.
    if (ScriptLineStartsWith(Line, std::string(CommandLinePrefix) + SpectrumNNMacroPZ))
        return SpectrumNNMacroPZ;
    if (ScriptLineStartsWith(Line, std::string(CommandLinePrefix) + SpectrumNNMacro)) return SpectrumNNMacro;
    return {};
}

// Eleven opening lines, then one or two training lines, then three closing ones: 15 or 16 in all.
// The name is compared exactly, so callers pass the constant from MacroCalledBy and not the
// script's own spelling.
std::optional<std::vector<std::string>> BuildSpectrumNNMacro(std::string_view Name)
{
    std::vector<std::string> lines = MacroOpening();
    if (Name == SpectrumNNMacro) {
        lines.insert(lines.end(), {"RunMacro@NN_TRAIN@7000@Training Neural Net. Please wait."});
    } else if (Name == SpectrumNNMacroPZ) {
        lines.insert(lines.end(),
                     {"RunMacro@NN_HIGHLIGHT_FIRST_BARS@50",
                      "RunMacro@NN_TRAIN_WITH_PZ@5000,90,3000@Training Neural Net. Please wait."});
    } else {
        return std::nullopt;
    }
    lines.insert(lines.end(),
                 {"RunMacro@NN_HIDE_INFO_PANEL",
                  "RunMacro@NN_TO_MAIN_WINDOW@ @Calculating the projection line", "RunMacro@NN_MINIMIZE"});
    return lines;
}

bool ScriptVariantState::Take(std::string_view Line)
{
    static const struct
    {
        const char* keyword;
        int kind;
    } blocks[] = {{"VARIANT:", 0}, {"EXCLUDE_VARIANT:", 1}, {"MULTISELECTION_VARIANT:", 2}};
    for (const auto& b : blocks)
        if (ScriptLineStartsWith(Line, b.keyword)) {
            // Blocks do not nest: a new block keyword replaces the block before it, even without a
            // "VARIANT_END:".
            Current = ScriptKeywordNumber(Line);
            Kind = b.kind;
            return true;
        }
    if (ScriptLineStartsWith(Line, "VARIANT_END:")) {
        // Kind may stay as it is, since Active does not look at it while Current is -1.
        Current = -1;
        return true;
    }
    return false;
}

bool ScriptVariantState::Active(int SelectedVariant, const TByteSet& SelectedSet) const
{
    // Lines outside a block belong to all variants. With variant 2 selected, "VARIANT:1" and
    // "VARIANT:2" are active and "VARIANT:3" is not, while of the "EXCLUDE_VARIANT:" blocks just
    // number 2 is.
    if (Current == -1) return true;
    switch (Kind) {
    case 0:
        return Current <= SelectedVariant;
    case 1:
        return Current == SelectedVariant;
    default:
        // The range test comes first, so the set is asked only for numbers 0 to 255.
        return Current >= 0 && Current <= 255 && SelectedSet.test(static_cast<std::size_t>(Current));
    }
}

} // namespace qv
