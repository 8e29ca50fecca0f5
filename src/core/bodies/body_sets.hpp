#pragma once
// Sets of body slots (0..39 of 256 members) and the flag words that say which slots to compute.
#include "core/chart/chart_record.hpp"
#include "core/lists/byte_set.hpp"

namespace qv {

using TBodySet = TByteSet;

// Slots whose word is not 0.
void FlagWordsToSet(const ChartFlagWords& words, TBodySet& out);
// Words cleared, then 1 for the slots in A, else 9 for the slots in B.
void FlagWordsFromSets(const TBodySet& A, const TBodySet& B, ChartFlagWords& words);
void SetChartBodyFlags(TChartRecord& chart, const TBodySet& A, const TBodySet& B);
// Adds the slots whose longitude is computed (the set is not cleared first).
void ComputedBodiesSet(const TChartRecord& chart, TBodySet& out);
int SetCount(const TBodySet& set);
void BodySetAll(TBodySet& out);
// A in set 1 and B in set 2; when the pair is possible the other way round too, mode 0 needs B > A
// and mode 1 B >= A, so that a pair is taken once. Other modes give false.
bool BodyPairSelected(int A, const TBodySet& set1, int B, const TBodySet& set2, int mode);

} // namespace qv
