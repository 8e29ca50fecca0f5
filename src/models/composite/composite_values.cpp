/*
 * Turns list indices into numbers and entry texts, and supplies one shared event that means no
 * context. An index outside a list, such as -1 for no selection, gets a fallback value instead of
 * reading past a table. The harmonic's number and text split the index at the same bounds, so both
 * must change together.
 */
#include "models/composite/composite_values.hpp"

#include "core/lists/byte_set.hpp"

#include <string>

namespace qv {

int EmphasisAdditionsOf(int Index)
{
    return Index >= 0 && Index < static_cast<int>(EmphasisAdditions.size())
               ? EmphasisAdditions[static_cast<std::size_t>(Index)]
               : 0;
}

double AccuracyOfIndex(int Index)
{
    return Index >= 0 && Index < static_cast<int>(CompositeAccuracies.size())
               ? CompositeAccuracies[static_cast<std::size_t>(Index)]
               : CompositeAccuracies[0];
}

namespace {

// Same order as kFractionTexts, one entry per index from 100 to 110: index 104 picks entry 4,
// giving 0.75 and "3/4H".
constexpr std::array<double, 11> kFractions = {1.0 / 2, 1.0 / 3, 2.0 / 3, 1.0 / 4,  3.0 / 4, 1.0 / 5,
                                               2.0 / 5, 3.0 / 5, 4.0 / 5, 1.0 / 10, 1.0 / 12};
constexpr std::array<const char*, 11> kFractionTexts = {"1/2H", "1/3H", "2/3H", "1/4H",  "3/4H", "1/5H",
                                                        "2/5H", "3/5H", "4/5H", "1/10H", "1/12H"};

} // namespace

double HarmonicOfIndex(int Index)
{
    if (Index >= 0 && Index < FirstFractionalHarmonic) return Index + 1;
    if (Index >= FirstFractionalHarmonic && Index < ManualHarmonicItem)
        return kFractions[static_cast<std::size_t>(Index - FirstFractionalHarmonic)];
    // Read at each call, so a changed ManualHarmonic takes effect at the next lookup.
    if (Index == ManualHarmonicItem) return ManualHarmonic;
    return 1;
}

const char* HarmonicItemText(int Index)
{
    // Built once and kept, because callers receive pointers into these strings.
    static const std::array<std::string, FirstFractionalHarmonic> whole = [] {
        std::array<std::string, FirstFractionalHarmonic> t;
        for (int i = 0; i < FirstFractionalHarmonic; ++i)
            t[static_cast<std::size_t>(i)] = std::to_string(i + 1) + "H";
        return t;
    }();
    if (Index >= 0 && Index < FirstFractionalHarmonic) return whole[static_cast<std::size_t>(Index)].c_str();
    if (Index >= FirstFractionalHarmonic && Index < ManualHarmonicItem)
        return kFractionTexts[static_cast<std::size_t>(Index - FirstFractionalHarmonic)];
    if (Index == ManualHarmonicItem) return "Manual 1";
    return "";
}

const TEventDef& NeutralContext()
{
    // Built on the first call; later calls return the same object.
    static const TEventDef neutral = [] {
        TEventDef e;
        e._T = 30;
        e._C = 0x0000FF;
        e._COF = 100;
        e.ZodiacPosition.P1 = MakeByteSet({0, 57, 58, 59, 60, 61, 70});
        return e;
    }();
    return neutral;
}

} // namespace qv
