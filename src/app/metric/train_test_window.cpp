/*
 * Finds the training and testing stretches of one walk-back step for a cycle period. Both public
 * functions share one template and differ only in whether moments are looked up as price bars or
 * as grid indices. The three outputs may already be written when the result is false, so callers
 * should use them only on true.
 */
#include "app/metric/train_test_window.hpp"

#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The window of step K with moments found by IndexOf and read back by MomentOf.
template <class IndexOf, class MomentOf>
bool FindWindow(const CompositeCriteriaRec& Criteria, const TFindDynamic& D, double LBC, double PeriodDays,
                int K, int& TrainStart, int& TrainEnd, int& TestEnd, IndexOf&& Index, MomentOf&& Moment)
{
    if (!IsUsableValue(PeriodDays) || PeriodDays == 0 || !IsUsableValue(LBC)) return false;
    const double P = PeriodDays * OneDayJC;
    const double floor = LBC - Criteria.Restriction * D.TimeSet.BarPeriod;
    const double V = Criteria.VerificationCycles, C = Criteria.ProjectionCycles;
    // With the LBC at day 1000, a period of 100 days, V 1.2, C 6 and K 1, testing ends at day 880,
    // training ends at day 760 and starts at day 160, unless the floor is later.
    TestEnd = Index(std::max(LBC - V * P * K, floor));
    TrainEnd = Index(std::max(LBC - V * P * (K + 1), floor));
    TrainStart = Index(std::max(LBC - V * P * (K + 1) - C * P, floor));
    if (Criteria.Algorithm == 0) TrainStart = 1;
    // This has to precede the moment lookup below, which needs valid indices.
    if (TestEnd == -1 || TrainEnd == -1 || TrainStart == -1) return false;
    if (TrainEnd - TrainStart < 25 || TestEnd - TrainEnd < 10) return false;
    return (Moment(TrainEnd) - Moment(TrainStart)) / P >= 2;
}

} // namespace

bool FindTrainTestWindow(const CompositeCriteriaRec& Criteria, const TFindDynamic& D, double LBC,
                         double PeriodDays, int K, int& TrainStart, int& TrainEnd, int& TestEnd)
{
    const TTime_Set& prices = D.TimeSet;
    return FindWindow(
        Criteria, D, LBC, PeriodDays, K, TrainStart, TrainEnd, TestEnd,
        [&](double T) { return prices.Count() > 0 ? prices.IndexOfTime(0, T) : -1; },
        [&](int Bar) { return prices.Bar(Bar)->Time; });
}

bool FindTrainTestWindowJD(const CompositeCriteriaRec& Criteria, const TFindDynamic& D, double LBC,
                           double PeriodDays, int K, int& TrainStart, int& TrainEnd, int& TestEnd)
{
    return FindWindow(
        Criteria, D, LBC, PeriodDays, K, TrainStart, TrainEnd, TestEnd,
        [&](double T) { return D.IndexOfT(T); }, [&](int Index) { return D.TOfIndex(Index); });
}

} // namespace qv
