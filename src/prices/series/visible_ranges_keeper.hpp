#pragma once
// Keeps a history's visible slot ranges (VisibleMin, VisibleMax) for the time of a picture that
// computes its own (CalcRangesInPeriod over another period) while the main chart is being painted
// from the ones it set: they are put back when the keeper goes, also on an exception. The history's
// own SaveRanges/RestoreRanges pair belongs to the main chart's paint and is not touched.
#include "prices/series/time_set.hpp"

namespace qv {

class TVisibleRangesKeeper
{
public:
    explicit TVisibleRangesKeeper(TTime_Set& History)
        : history_(History), min_(History.VisibleMin), max_(History.VisibleMax)
    {
    }
    ~TVisibleRangesKeeper()
    {
        history_.VisibleMin = min_;
        history_.VisibleMax = max_;
    }
    TVisibleRangesKeeper(const TVisibleRangesKeeper&) = delete;
    TVisibleRangesKeeper& operator=(const TVisibleRangesKeeper&) = delete;

private:
    TTime_Set& history_;
    TSlotTable<double> min_, max_;
};

} // namespace qv
