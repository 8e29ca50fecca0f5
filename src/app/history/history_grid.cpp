/*
 * Fits the program-wide bar grid to a loaded price history and keeps its indicators in step with
 * it. WorksheetGridRange gives the first and last moment, SizeBarGrid turns such a range into a
 * point count and an even step, and AllocateBarGrid puts count and range into the series object or
 * goes back to the previous grid. PrepareHistoryForFeed and RefreshHistoryAfterFeed belong
 * together, one before and one after new bars arrive.
 */
#include "app/history/history_grid.hpp"

#include "core/base/empty_value.hpp"
#include "core/programpaths/options_files.hpp"
#include "core/programpaths/read_only_file.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/intervals/shared_routines.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/file_error.hpp"
#include "prices/barperiods/standard_bar_periods.hpp"
#include "prices/series/trade_time_guess.hpp"
#include "prices/worksheet/task_file.hpp"

#include <cmath>
#include <limits>

namespace qv {

namespace {

int GridPoints(double Span, double Step)
{
    // The count is compared as a double before the cast, so a huge quotient cannot overflow the
    // int. Halves round to even by default: a span of 10 and a step of 4 give 2 + 1 = 3 points.
    const double n = std::nearbyint(Span / Step) + 1;
    return n > MaxGridBars ? MaxGridBars + 1 : static_cast<int>(n); // above the limit is all we need
}

} // namespace

TGridSize SizeBarGrid(double First, double Last, double Step, int Bars)
{
    const double span = Last - First;
    // The negated comparison also catches a NaN span, which a plain span <= 0 would let through.
    if (!(span > 0) || !std::isfinite(span)) return TGridSize{1, Step};
    if (!(Step > 0) || !std::isfinite(Step)) return TGridSize{2, span};
    int n = GridPoints(span, Step);
    for (int k = 0; k < 2 && n < Bars; ++k) {
        Step = NearestStandardCycle(Step);
        n = GridPoints(span, Step);
    }
    if (n > MaxGridBars) n = MaxGridBars;
    if (n < 2) return TGridSize{1, Step}; // a span below half a step: one point, nothing to divide
    // The step is stretched or shrunk so that the last point falls on Last: a span of 10 with a
    // step of 3 gives 4 points and a step of 3.33.
    return TGridSize{n, span / (n - 1)};
}

double WorksheetGridEnd(const TTime_Set& Series, double Step, int Horizon)
{
    if (Series.Count() < 1) return EmptyValue;
    const double last = MomentToTheSecond(Series.Bar(Series.Count())->Time);
    if (GuessTradeTimeKind(Series, Series.BarPeriod) != Series.TradeTime.Kind || !(Step > 0))
        return last + Horizon * Step;
    // The step limit is computed in 64 bits, so a large horizon does not overflow.
    return Series.TradingStepsEnd(Series.OwnTimeZone, last, Step, Horizon, 10LL * Horizon,
                                  std::numeric_limits<double>::infinity());
}

TGridRange WorksheetGridRange(const TTime_Set& Series)
{
    if (Series.Count() < 1) return TGridRange{EmptyValue, EmptyValue};
    return TGridRange{MomentToTheSecond(Series.Bar(1)->Time),
                      WorksheetGridEnd(Series, Series.BarPeriod, Series.Horizon)};
}

bool AllocateBarGrid(TFindDynamic& Object, double First, double Last, int N)
{
    const double oldFirst = Object.TMin, oldLast = Object.TMax;
    const int previous = GlobalBarCount;
    // Allocate receives only the count, so the range has to be in place before the call, both here
    // and on the way back.
    Object.TMin = First;
    Object.TMax = Last;
    const bool taken = Object.Allocate(N, 0);
    if (!taken) {
        Object.TMin = oldFirst;
        Object.TMax = oldLast;
        GlobalBarCount = previous;
        Object.Allocate(previous, 0);
    }
    Object.InitOptions(true, false);
    Object.TableComputed = false;
    return taken;
}

std::string DefaultIndicatorProfileFile()
{
    return "Ini\\" + StockIndexIniFileName();
}

bool SaveDefaultIndicators(const TTime_Set& Series, std::string& Message)
{
    const std::string file = DefaultIndicatorProfileFile();
    if (FileIsReadOnlyOnDisk(file)) {
        Message = ReadOnlyFileMessage(file);
        return false;
    }
    // The file can still fail to open or write after the check above; that failure gives the user
    // the same message.
    try {
        SaveIndicatorProfile(Series, file);
    } catch (const platform::FileError&) {
        Message = ReadOnlyFileMessage(file);
        return false;
    }
    return true;
}

void LoadDefaultIndicators(TTime_Set& Series)
{
    // The reset comes first so that no indicator of the former history survives, and the ranges
    // come last because they depend on the slot values.
    ResetIndicators(Series);
    LoadIndicatorProfile(Series, DefaultIndicatorProfileFile());
    Series.CalcRanges();
}

std::string HistoryCaption(const std::string& Name, double Step)
{
    std::string caption = "Quorvane Patern Recognition:  " + Name;
    const int row = NearestStandardPeriodRow(Step);
    // A negative row means no standard period matches, and the caption then ends with the name.
    if (row == DailyBarPeriodRow)
        caption += "  daily";
    else if (row >= 0)
        caption += "  " + std::string(StandardBarPeriods[static_cast<std::size_t>(row)].Name);
    return caption;
}

} // namespace qv

namespace qv {

void PrepareHistoryForFeed(TTime_Set& Series)
{
    Series.SaveSlotSetup();
    Series.CalcTimeBounds();
}

void RefreshHistoryAfterFeed(TTime_Set& Series, double GridEnd)
{
    Series.RestoreSlotSetup();
    for (int slot = 7; slot < ValueSlotCount; ++slot) {
        const TIndicatorDescriptor& d = Series.Indicators[static_cast<std::size_t>(slot)];
        // Slots without an indicator or without a name are skipped; the others need new values
        // because the bars have changed.
        if (d.Kind != -1 && !Series.SlotNames[static_cast<std::size_t>(slot)].empty())
            ComputeIndicatorSlot(Series, slot, d);
    }
    Series.CalcTimeBounds();
    Series.CalcRanges();
    Series.BuildBarTimes(GridEnd);
}

} // namespace qv
