/*
 * Converts the parameter record of a cycle model to text and back, and gives its caption and its
 * numeric parameters by index. The text is read by word position, so writer and reader must change
 * together; a missing or unreadable number takes its default, and reading has no failure result.
 * The index order of names and values is separate from the word order of the text.
 */
#include "models/spectrum/turbo/turbo_model.hpp"

#include "core/settings/settings_records.hpp"
#include "core/text/number_text.hpp"

#include <string>
#include <vector>

namespace qv {

namespace {

// The target texts must not contain this character, since a split inside them would shift the
// words that follow.
constexpr char kParamSeparator = '\x01';

// Empty words are kept so that positions hold: two separators in a row give an empty word between
// them, and an empty text gives one empty word. The views point into Text, which has to outlive
// them.
std::vector<std::string_view> SplitAt(std::string_view Text, char Separator)
{
    std::vector<std::string_view> words;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = Text.find(Separator, from);
        words.push_back(Text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return words;
}

std::string Compact(double Value)
{
    return FloatToCompactText(false, Value);
}

std::int32_t IntOr(std::string_view Text, std::int32_t Default)
{
    std::int32_t v = 0;
    return TextToIntOk(Text, v) ? v : Default;
}

} // namespace

TurboSettings CurrentTurboSettings()
{
    return TheProgramSettings().Turbo;
}

std::string TurboParamsToText(const TTurboModelParams& P)
{
    const char s = kParamSeparator;
    return Compact(P.sm1) + s + Compact(P.e1) + s + Compact(P.sm2) + s + Compact(P.e2) + s +
           std::to_string(P.Over) + s + std::to_string(P.Cycles) + s + P.Target1 + s + P.Target2 + s +
           std::to_string(P.MaxPeriod);
}

TTurboModelParams TurboParamsFromText(std::string_view Text)
{
    const auto words = SplitAt(Text, kParamSeparator);
    auto word = [&](std::size_t k) { return k < words.size() ? words[k] : std::string_view{}; };
    TTurboModelParams p;
    p.sm1 = TextToFloatDef(word(0), 6.0);
    p.e1 = TextToFloatDef(word(1), 6.0);
    p.sm2 = TextToFloatDef(word(2), 6.0);
    p.e2 = TextToFloatDef(word(3), 6.0);
    p.Over = IntOr(word(4), 1);
    p.Cycles = IntOr(word(5), 1);
    // The views are copied into strings here, so the record does not depend on Text afterwards.
    p.Target1 = std::string(word(6).substr(0, TurboTargetTextLength));
    p.Target2 = std::string(word(7).substr(0, TurboTargetTextLength));
    p.MaxPeriod = IntOr(word(8), 750);
    return p;
}

std::string TurboParamsCaption(const TTurboModelParams& P)
{
    return "Past:(" + Compact(P.sm1) + ";" + Compact(P.e1) + ") Future(" + Compact(P.sm2) + ";" +
           Compact(P.e2) + ") Ov=" + std::to_string(P.Over) + " %X=" + std::to_string(P.Cycles) +
           " %P=" + std::to_string(P.MaxPeriod) + " Target: " + P.Target2 + "  Forecast: " + P.Target1;
}

// The order must match the cases of TurboParamValue. MaxPeriod is index 6 here but word 8 of the
// text, where the two targets come before it.
std::string TurboParamName(int Index)
{
    static const char* const names[TurboParamCount] = {"sm1",  "e1",     "sm2",      "e2",
                                                       "Over", "Cycles", "MaxPeriod"};
    return Index >= 0 && Index < TurboParamCount ? names[Index] : "";
}

double TurboParamValue(const TTurboModelParams& P, int Index)
{
    switch (Index) {
    case 0:
        return P.sm1;
    case 1:
        return P.e1;
    case 2:
        return P.sm2;
    case 3:
        return P.e2;
    case 4:
        return P.Over;
    case 5:
        return P.Cycles;
    case 6:
        return P.MaxPeriod;
    default:
        return 0;
    }
}

std::int32_t TurboTargetNumber(const TTurboModelParams& P)
{
    std::string digits;
    // Only the letters A to Z are removed, in either case; other characters stay, and digits
    // around letters run together: "A1B2" gives 12.
    for (const char c : P.Target1)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) digits += c;
    return IntOr(digits, 1);
}

} // namespace qv
