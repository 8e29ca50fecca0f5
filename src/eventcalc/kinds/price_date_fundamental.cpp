/*
 * Tests one request against the price bars, the date or a fundamental series, and reports a
 * strength or value in Aux1. The price tests work on the bar that In.PriceSource is positioned on,
 * and a hit puts the bar's moment in Output.Value. The date test needs nothing but that moment,
 * while the fundamental test looks up a named series at a shifted time. That series has to be
 * loaded first, which FundamentalRequests sees to before it submits.
 */
#include "eventcalc/kinds/price_date_fundamental.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "core/base/empty_value.hpp"
#include "core/stockindex/stock_index.hpp"
#include "core/time/julian_time.hpp"
#include "events/evaluation/fundamental_series.hpp"
#include "prices/events/price_events.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace qv {

namespace {

constexpr double kMillisecondsPerHour = 3600000;

// The price source when the moment falls in one of its bars.
const TPrice_Ev_Abstract* PositionedSource(const EvaluationInputs& In)
{
    // A BarNumber of -1 means no bar. Turning that into null leaves callers a single check before
    // they do arithmetic on the number.
    const TPrice_Ev_Abstract* source = In.PriceSource;
    return source != nullptr && source->BarNumber != -1 ? source : nullptr;
}

// Whether a remainder (Delphi's mod: negative for a negative dividend) is in the set.
bool RemainderIn(const TByteSet& Set, std::int64_t Remainder)
{
    // The range is checked first, since a negative remainder cast to size_t would be a huge index.
    // -1 % 5 is -1 here, not 4, and so is no member.
    return Remainder >= 0 && Remainder < static_cast<std::int64_t>(Set.size()) &&
           Set.test(static_cast<std::size_t>(Remainder));
}

} // namespace

bool EvaluatePriceMove(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double&)
{
    const TPrice_Ev_Abstract* source = PositionedSource(In);
    if (source == nullptr) return false;
    const TPriceMoveParams& p = In.Request.PriceMove;
    const TChangeCondition& c = p.PRICE3;
    // PRICE0 counts bars back: at bar 100 a value of 3 tests bar 97.
    const int bar = source->BarNumber - p.PRICE0;
    Aux1 = 0;
    // The signed-kind test last: it reads the program's table.
    if (c.Mode == ChangeValueItself || c.Grade != 0 || p.PRICE2 != 0 || !ValueKindIsSigned(p.PRICE5)) {
        long double result = 0;
        if (!source->TestValueKind(bar, p.PRICE2, result, c, p.PRICE5)) return false;
        Aux1 = result;
    } else {
        // What is left is a signed kind with grade 0, PRICE2 0 and a condition other than the
        // value itself. The answer is then a plain yes or no, hence a fixed strength of 1 and no
        // measured result.
        if (!source->SignChange(bar, p.PRICE5)) return false;
        Aux1 = 1;
    }
    Output.Value = In.BarT;
    return true;
}

bool EvaluatePriceBarShape(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double&)
{
    if (In.PriceSource == nullptr) return false;
    const TPriceBarShapeParams& p = In.Request.PriceBarShape;
    Aux1 = 0;
    int year = 0, month = 0, day = 0;
    double hour = 0, time = 0;
    // TzOffset is in hours, and both filters below work on the shifted time: at +2, Monday 23:30
    // is read as Tuesday 1:30.
    CalendarFromJulian(year, month, day, In.BarT + In.TzOffset * OneDayT / 24, hour, time);
    // To the millisecond: a bar at 1:00 comes out of the calendar a few nanoseconds short of it, and
    // would pass the filter of the hour before. A bar a moment before midnight reaches 24.0.
    hour = std::nearbyint(hour * kMillisecondsPerHour) / kMillisecondsPerHour;
    if (p.PRICE8 != -1 && WeekdayNumber(year, month, day) != p.PRICE8) return false;
    // PRICE9 names an hour by its end: 10 takes 9:00 up to, but not including, 10:00. An hour
    // rounded up to 24.0 fits no such span and is added to hour 24; the date is not moved on, so
    // the weekday remains that of the day just ending. -1 switches the filter off.
    if (p.PRICE9 != -1 && !(hour >= p.PRICE9 - 1 && hour < p.PRICE9) && !(hour == 24.0 && p.PRICE9 == 24))
        return false;
    const TPrice_Ev_Abstract* source = PositionedSource(In);
    if (source == nullptr) return false;
    const int bar = source->BarNumber - p.PRICE1;
    using Test = bool (TPrice_Ev_Abstract::*)(int, const TChangeCondition&, long double&) const;
    // Pairs each test with its own condition, so that one loop can run all three.
    const struct
    {
        Test Run;
        const TChangeCondition& Condition;
    } tests[] = {{&TPrice_Ev_Abstract::TestRangeToClose, p.PRICE3},
                 {&TPrice_Ev_Abstract::TestBodyToRange, p.PRICE5},
                 {&TPrice_Ev_Abstract::TestOpenInRange, p.PRICE7}};
    long double sum = 0;
    for (const auto& t : tests) {
        if (!ChangeConditionUsed(t.Condition)) continue; // counts 0
        long double result = 0;
        // Every condition in use must hold; one failure ends the request with Aux1 still 0.
        if (!(source->*t.Run)(bar, t.Condition, result)) return false;
        sum += result;
    }
    // The divisor stays 3 however many tests ran: a single one giving 0.9 yields 0.3.
    Aux1 = sum / 3;
    Output.Value = In.BarT;
    return true;
}

bool EvaluatePriceBarPattern(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                             long double&)
{
    const TPrice_Ev_Abstract* source = PositionedSource(In);
    if (source == nullptr) return false;
    const TPriceBarPatternParams& p = In.Request.PriceBarPattern;
    const std::int64_t N = p.PR_M1;
    if (N < 1) return false; // no count to take a remainder of
    Aux1 = 0;
    bool set = false;
    if (p.PR_M0 == 0) {
        const std::int64_t n = source->BarNumber;
        auto near = [&](std::int64_t Distance) {
            return RemainderIn(p.PR_M2, (n + Distance) % N) || RemainderIn(p.PR_M2, (n - Distance) % N);
        };
        // Nearest match first, so the strength falls with distance. With N 10 and the set {0}, bar
        // 20 gives 1, bars 19 and 21 give 0.6, 18 and 22 give 0.4, 17 and 23 give 0.2, and bar 25
        // does not hold.
        if (RemainderIn(p.PR_M2, n % N)) {
            Aux1 = 1;
            set = true;
        } else if (N != 2 && near(1)) {
            Aux1 = 0.6L;
            set = true;
        } else if (N != 2 && N != 3 && near(2)) {
            // Short cycles skip distances that reach no new remainder: with N 3, two bars ahead
            // falls on the same remainder as one bar back, and with N 4 so does three bars ahead.
            Aux1 = 0.4L;
            set = true;
        } else if (N != 2 && N != 3 && N != 4 && near(3)) {
            Aux1 = 0.2L;
            set = true;
        }
    } else if (p.PR_M0 == 1) {
        // Counts the bar within its day instead of the whole series. Only exact members hold here;
        // neighbours earn nothing.
        const std::int64_t m = source->IndexInDay(source->BarNumber);
        if (m == -1) return false;
        if (RemainderIn(p.PR_M2, m % N)) {
            Aux1 = 1;
            set = true;
        }
    }
    if (!set) return false;
    Output.Value = In.BarT;
    return true;
}

bool EvaluateImportantPoint(const EvaluationInputs& In, TSimpleEvent&, long double& Aux1, long double&)
{
    // The empty value is an ordinary large number and would otherwise pass as later than
    // IMPORTANT_T2.
    if (IsEmptyValue(In.BarT)) return false;
    const TImportantPointParams& p = In.Request.ImportantPoint;
    bool holds = false;
    // A moment equal to IMPORTANT_T2 belongs to this side, so the two kinds never hold together.
    if (p.IMPORTANT_T1 == 0)
        holds = In.BarT <= p.IMPORTANT_T2;
    else if (p.IMPORTANT_T1 == 1)
        holds = In.BarT > p.IMPORTANT_T2;
    if (holds) Aux1 = 1;
    return holds;
}

bool EvaluateFundamental(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double&)
{
    if (FundamentalSeries() == nullptr) return false;
    const TFundamentalParams& p = In.Request.Fundamental;
    const std::string_view name = p.F_1.View();
    // F_2 is a lag in days: 3 reads the series three days before the bar.
    const double t = In.BarT - p.F_2 * OneDayT;
    double value = 0;
    if (In.Request.Mode == 0) {
        switch (p.F_6) {
        case 0:
            value = FundamentalValueAt(name, t);
            break;
        case 1:
            value = FundamentalValueAt(name, t);
            if (!IsEmptyValue(value) && value > 0) {
                value = std::log(value);
                if (!std::isfinite(value)) value = EmptyValue;
            }
            break;
        case 2:
            value = FundamentalRateAt(name, t);
            break;
        default:
            break;
        }
        if (!IsEmptyValue(value) && value != 0) {
            // Negative strictly between the bounds and positive outside, whichever bound is
            // larger. With bounds 2 and 5 a value of 3 gives 1 * -2 = -2, so F_5 1 keeps it and
            // F_5 2 drops it. A value on a bound gives 0 and passes both.
            const double product = (value - p.F_3) * (value - p.F_4);
            if ((p.F_5 == 1 && product > 0) || (p.F_5 == 2 && product < 0)) value = EmptyValue;
        }
    } else if (In.Request.Mode == 1) {
        // The bar's length in the time unit of t, as the discrete lookups take it.
        const double step = In.BarStepDays * OneDayT;
        double moment = EmptyValue;
        switch (p.F_7) {
        case 0:
            value = DiscreteFundamentalValue(name, t, step, moment);
            Output.Value = moment;
            break;
        case 1:
        case 2:
            value = DiscreteFundamentalChange(name, p.F_7, t, step, moment);
            Output.Value = moment;
            break;
        default:
            break;
        }
    }
    // 0 counts as no value. An unknown mode, F_6 or F_7 also ends here, because value then still
    // has its initial 0.
    if (!IsUsableValue(value) || value == 0) return false;
    Aux1 = value;
    return true;
}

void FundamentalRequests(DriverCall& Call)
{
    // The request is submitted even if loading leaves no series; the evaluator then does not hold.
    if (FundamentalSeries() == nullptr) LoadFundamentalSeries();
    Call.Request.Fundamental = Call.Definition.Fundamental;
    Call.Submit();
}

} // namespace qv
