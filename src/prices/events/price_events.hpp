#pragma once
// Price events: conditions on one bar of a price history, as an events model states them (the Close
// rose by more than 2 % against two bars before; the bar's range lies in the top fifth of all ranges;
// the body is small against the range). The event evaluator reaches them only through
// TPrice_Ev_Abstract; TPrice_Ev_TTime_Set answers them on a price series. It keeps, for every bar
// value kind, the distribution of its values and of their one-bar and two-bar changes, so that a
// condition may ask for a quantile bin instead of a fixed threshold.
//
// Order of use: Prepare after the history is loaded (again after another one is loaded), PrepareBins
// after Prepare and whenever the model's price events change; the tests only read.
#include "core/base/empty_value.hpp"
#include "core/lists/byte_set.hpp"
#include "core/lists/distributed_list.hpp"
#include "prices/eventdef/price_event_def.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace qv {

class TTime_Set;
struct WorkMonitor;

inline constexpr int PriceValueKindCount = 111; // bar value kinds 0..110

// The value kinds whose distributions Prepare fills (the events model sets them; none at first).
inline TByteSet PriceKindsInUse;
// The value kinds whose change is a plain difference; every other kind (the prices, volume, open
// interest and the four price combinations, 0..5 and 10..13) changes relatively.
inline TByteSet PriceKindsByDifference =
    ByteSetRange(0, PriceValueKindCount - 1) & ~ByteSetRange(0, 5) & ~ByteSetRange(10, 13);

// The price events of a model, gathered before an evaluation.
class TPrice_Ev_Calculate_Info
{
public:
    // Appends a copy of the event; its index in Events.
    int AddItem(const TPriceEventDef& Event);

    // Per value kind: the numbers of bins that some value-kind event of that kind asks for.
    std::array<TByteSet, PriceValueKindCount> BinCounts{};
    // The same for the three bar-shape criteria.
    std::array<TByteSet, 3> ShapeBinCounts{};
    std::vector<TPriceEventDef> Events;
};

// The price-event source of the event evaluator. Results are in the evaluator's convention: 0 when a
// condition fails, 1 when a threshold condition holds, the located position for bins and ranges.
class TPrice_Ev_Abstract
{
public:
    virtual ~TPrice_Ev_Abstract() = default;

    // In this order (the evaluator's table of them).
    virtual int FirstIndex() const = 0;
    virtual int LastIndex() const = 0;
    // Animation, when given, hears the progress of the work.
    virtual void Prepare(const WorkMonitor* Animation) = 0;
    virtual void PrepareBins(const TPrice_Ev_Calculate_Info& Info) = 0;
    virtual bool TestValueKind(int Bar, int Lag, long double& Result, const TChangeCondition& Condition,
                               int Kind) const = 0;
    virtual bool SignChange(int Bar, int Kind) const = 0;
    virtual bool TestRangeToClose(int Bar, const TChangeCondition& Condition, long double& Result) const = 0;
    virtual bool TestBodyToRange(int Bar, const TChangeCondition& Condition, long double& Result) const = 0;
    virtual bool TestOpenInRange(int Bar, const TChangeCondition& Condition, long double& Result) const = 0;
    virtual double BarShapeValue(const TPriceEventDef& Event, int Bar) const = 0;
    virtual int IndexInDay(int Bar) const = 0;
    // The moment of a bar, Julian centuries (the wave-form events take the reference bar's); empty
    // when the source has no moments or the bar is not one of its bars.
    virtual double BarMoment(int /*Bar*/) const { return EmptyValue; }

    // Where the owner has positioned the source before an evaluation: the bar of the tested moment
    // (-1 when the moment falls in no bar) and the reference bar.
    std::int32_t BarNumber = -1;
    std::int32_t ReferenceBar = -1;
};

class TPrice_Ev_TTime_Set : public TPrice_Ev_Abstract
{
public:
    // Reads Series (not owned), which must outlive it.
    explicit TPrice_Ev_TTime_Set(TTime_Set& Series);

    // 1.
    int FirstIndex() const override { return 1; }
    // The series' bar count, or the last usable bar when one is set inside it.
    int LastIndex() const override;
    // The last bar the owner lets the events use (the last bar before the LBC); -1: every bar.
    std::int32_t LastUsableBar = -1;
    // Clears and fills every distribution: for the kinds in use the values (present and non-zero)
    // and their changes over one and two bars (a difference, or for the relatively changing kinds the
    // change in parts of the later value; unchanged pairs and zeros left out); for every bar its
    // present, non-zero range to close, body to range and open in range. Runs as modal work
    // (RunModalWork: the main window is disabled and the progress picture shows the kinds done).
    void Prepare(const WorkMonitor* Animation) override;
    // The range of every distribution and its bin tables for the bin counts the events ask for.
    void PrepareBins(const TPrice_Ev_Calculate_Info& Info) override;
    // A value-kind condition at Bar against the bar Lag bars before (both in 1..Count, the values
    // present, and for the relatively changing kinds the value at Bar non-zero). Mode 0 the plain
    // value or difference, mode 1 the value for the lag (the relative change for those kinds) against
    // threshold / 100: a positive threshold holds from it up, one of 0 or below from it down. Mode 2
    // the value's bin in the lag's distribution (lags 0..2; bin counts 2..20), Result its place
    // between the bin's bounds (0..1). Mode 3 never holds. Mode 4 always holds, Result the place of
    // the value between the smallest and largest value of the kind.
    bool TestValueKind(int Bar, int Lag, long double& Result, const TChangeCondition& Condition,
                       int Kind) const override;
    // The kind's values at Bar and Bar - 1 are present and of opposite signs.
    bool SignChange(int Bar, int Kind) const override;
    // The bar-shape criteria: mode 0 High - Low, Close - Open, Open - Low against the threshold; mode
    // 1 the bar's range to close, body to range, open in range against threshold / 100; mode 2 that
    // ratio's bin in its distribution. Other modes fail.
    bool TestRangeToClose(int Bar, const TChangeCondition& Condition, long double& Result) const override;
    bool TestBodyToRange(int Bar, const TChangeCondition& Condition, long double& Result) const override;
    bool TestOpenInRange(int Bar, const TChangeCondition& Condition, long double& Result) const override;
    // A bar-shape event at Bar less its lag: the mean of the three criteria's results (one not used
    // counts 0); empty when a criterion in use fails or the event is no bar-shape event.
    double BarShapeValue(const TPriceEventDef& Event, int Bar) const override;
    // The bars directly before Bar in its segment (TTime_Set::BarsEarlierInSegment).
    int IndexInDay(int Bar) const override;
    // The bar's Time; empty outside 1..Count.
    double BarMoment(int Bar) const override;

    TTime_Set* Series;
    // Per value kind: the values, their changes over one bar and over two bars.
    std::vector<TOrvuDoubleDistributedListCentral> Levels;
    std::vector<TOrvuDoubleDistributedListCentral> Changes1;
    std::vector<TOrvuDoubleDistributedListCentral> Changes2;
    TOrvuDoubleDistributedListCentral RangeToCloseDist;
    TOrvuDoubleDistributedListCentral BodyToRangeDist;
    TOrvuDoubleDistributedListCentral OpenInRangeDist;

private:
    void Fill(const WorkMonitor& Monitor, const WorkMonitor* Animation);
    // Shape criterion 0..2 at Bar.
    bool TestShape(int Criterion, int Bar, const TChangeCondition& Condition, long double& Result) const;
};

} // namespace qv
