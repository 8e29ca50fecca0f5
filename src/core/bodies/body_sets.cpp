/*
 * Turns body sets into a chart's flag words and back, and decides which pairs of two sets are
 * taken. A set can hold 256 members, but the loops visit slots 0..39 alone, so higher members
 * never reach the flag words.
 */
#include "core/bodies/body_sets.hpp"

namespace qv {

namespace {
bool Has(const TBodySet& s, int m)
{
    return m >= 0 && m < 256 && s.test(static_cast<std::size_t>(m));
}
} // namespace

void FlagWordsToSet(const ChartFlagWords& words, TBodySet& out)
{
    out.reset();
    for (int i = 0; i < ChartSlotCount; ++i)
        if (words[i] != 0) out.set(static_cast<std::size_t>(i));
}

void FlagWordsFromSets(const TBodySet& A, const TBodySet& B, ChartFlagWords& words)
{
    words.fill(0);
    for (int i = 0; i < ChartSlotCount; ++i) {
        // A is tested first, so a slot in both sets gets 1, not 9.
        if (Has(A, i))
            words[i] = 1;
        else if (Has(B, i))
            words[i] = 9;
    }
}

void SetChartBodyFlags(TChartRecord& chart, const TBodySet& A, const TBodySet& B)
{
    FlagWordsFromSets(A, B, chart.BodyOn);
}

void ComputedBodiesSet(const TChartRecord& chart, TBodySet& out)
{
    for (int i = 0; i < ChartSlotCount; ++i)
        if (!IsEmptyValue(chart.Lon[i])) out.set(static_cast<std::size_t>(i));
}

int SetCount(const TBodySet& set)
{
    return static_cast<int>(set.count());
}

void BodySetAll(TBodySet& out)
{
    out.reset();
    for (int i = 0; i < ChartSlotCount; ++i)
        out.set(static_cast<std::size_t>(i));
}

bool BodyPairSelected(int A, const TBodySet& set1, int B, const TBodySet& set2, int mode)
{
    if (mode != 0 && mode != 1) return false;
    if (!Has(set1, A) || !Has(set2, B)) return false;
    // With slots 0 and 1 in both sets, mode 0 takes (0, 1) but neither (1, 0) nor (0, 0); mode 1
    // takes (0, 0) as well.
    if (Has(set2, A) && Has(set1, B)) return mode == 0 ? B > A : B >= A;
    return true;
}

} // namespace qv
