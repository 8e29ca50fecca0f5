/*
 * Turns a time span and a bar step into a bar grid: the ends of the span are moved onto whole
 * steps, the bars are counted, and SizeGrid allocates the series table for that count. SizeGrid
 * takes the span from the series and the step from its history, so both must be set before it
 * runs.
 */
#include "app/timeframe/time_frame.hpp"

#include "core/base/delphi_math.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/bar_count.hpp"
#include "core/text/numbers.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "pricefiles/open/open_file_engine.hpp"
#include "prices/barperiods/standard_bar_periods.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

int NearestStandardPeriod(double Step)
{
    return OpeningBarRow(Step);
}

bool FitSpanToPeriod(const TTime_Set& History, double& TMin, double& TMax, int MaxSteps, double Step)
{
    // Written as a negation so that a NaN step is refused too.
    if (!(Step > 0) || !std::isfinite(TMin) || !std::isfinite(TMax)) return false;
    double lo = TMin, hi = TMax;
    double k = 0;
    if (History.Loaded != 0 && History.Count() > 0) {
        const double a = History.Bar(1)->Time;
        // With the first bar at 100 and a step of 2, the span 95.2..110.9 becomes 96..110 and k is
        // 7.
        lo = a - static_cast<double>(Round((a - lo) / Step)) * Step;
        hi = a + static_cast<double>(Round((hi - a) / Step)) * Step;
        k = static_cast<double>(Round((hi - lo) / Step));
    } else {
        k = static_cast<double>(Round((hi - lo) / Step));
        hi = lo + k * Step;
    }
    if (k < 2 || k > MaxSteps) return false;
    TMin = lo;
    TMax = hi;
    return true;
}

int GridBarsPlusOne(double S, double& Step)
{
    long long n = Round(S / Step) + 1;
    if (n > MaxGridBars) {
        n = MaxGridBars;
        Step = S / (MaxGridBars - 1);
    } else if (n > 1) {
        // S = 10 and a step of 3 give n = 4 and a step of 10 / 3, so the last point falls on the
        // end of the span. For n = 1 the step stays, as n - 1 would be zero.
        Step = S / static_cast<double>(n - 1);
    }
    return static_cast<int>(std::max<long long>(n, 1));
}

int GridBarsPlain(double S, double Step)
{
    return static_cast<int>(std::clamp<long long>(Round(S / Step), 1, MaxGridBars));
}

int SizeGrid(TFindDynamic& Series, bool PlusOne)
{
    TTime_Set& history = Series.TimeSet;
    const double S = Series.TMax - Series.TMin;
    // Read before Allocate, because the fallback below needs the old count.
    const int previous = GlobalBarCount;
    double step = history.BarPeriod;
    const int n = PlusOne ? GridBarsPlusOne(S, step) : GridBarsPlain(S, step);
    if (PlusOne) history.BarPeriod = step;
    if (!Series.Allocate(n, Series.K)) {
        Series.Allocate(previous, Series.K);
        if (!PlusOne && previous > 0) history.BarPeriod = S / previous;
    }
    Series.TableComputed = false;
    return GlobalBarCount;
}

int RandomLbcBar(int C, int Percent, double R)
{
    // C = 1000 and Percent = 20 give P1 = 800, so R = 0.5 lands on bar 900. Percent = 100 gives P1
    // = 0, and the limit below lifts a result of 0 to bar 1.
    const int p1 = static_cast<int>(Round(C * (100.0 - Percent) / 100.0));
    const int b = ValueToPixel(p1, C, 0.0, 1.0, R);
    return ClampInt(1, C, b);
}

} // namespace qv
