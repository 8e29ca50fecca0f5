/*
 * Turns a mouse drag into one cycle period, held as the moments T1 and T2 of two tops, and that
 * pair into a cycle event. Pick orders the pixels, converts them and shifts the span from the
 * chosen feature to the tops; Shift and Definition work on the stored pair and do nothing without
 * one.
 */
#include "models/marketstat/easycycle/cycle_pick.hpp"

#include "core/geometry/interpolation.hpp"
#include "events/evaluation/event_constructors.hpp"
#include "models/marketstat/easycycle/easy_cycle_model.hpp"

#include <algorithm>

namespace qv {

namespace {

// Moments count in centuries: a span of 0.01 is 365.25 days.
constexpr double DaysPerCentury = 36525.0;

} // namespace

double TCyclePick::MomentAt(int X) const
{
    return static_cast<double>(LinearInterp(ViewFrom, ViewTo, 0, std::max(1, Width), X));
}

void TCyclePick::Pick(int X1, int X2)
{
    Clear();
    if (X1 == X2) return;
    Reversed = X1 > X2;
    if (Reversed) std::swap(X1, X2);
    double a = MomentAt(X1), b = MomentAt(X2);
    ShiftByFeature(Feature, a, b);
    T1 = a;
    T2 = b;
}

void TCyclePick::Shift(int X)
{
    if (!HasCycle()) return;
    const double P = T2 - T1;
    T1 = MomentAt(X);
    T2 = T1 + P;
}

double TCyclePick::BarPosition(double T) const
{
    return static_cast<double>(LinearInterp(ViewBarsFrom, ViewBarsTo, ViewFrom, ViewTo, T));
}

double TCyclePick::PeriodDays() const
{
    return (T2 - T1) * DaysPerCentury;
}

double TCyclePick::PeriodBars() const
{
    return BarPosition(T2) - BarPosition(T1);
}

bool TCyclePick::Definition(TEventDef& Def) const
{
    if (!HasCycle()) return false;
    // A drag to the left anchors the event on the later top.
    const double reference = Reversed ? T2 : T1;
    if (BarView)
        InitTimeCycleEvent(Def, BarPosition(reference), -PeriodBars());
    else
        InitTimeCycleEvent(Def, reference, PeriodDays());
    return true;
}

} // namespace qv
