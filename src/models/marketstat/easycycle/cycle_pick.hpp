#pragma once
// The "Duvo Duzod" period picker of the events editor ("Create Cycle!"): a drag over the price chart
// marks one period of a cycle from one feature to the next, which becomes a cycle event definition.
// Pixels always map linearly onto the shown time range (in both views); the bar position of a moment
// is its linear image from the time range onto the shown bar range.
#include <cstdint>

namespace qv {

struct TEventDef;

struct TCyclePick
{
    double ViewFrom = 0, ViewTo = 0;      // the shown time range
    int ViewBarsFrom = 1, ViewBarsTo = 1; // the shown bar range ("Bar" view)
    double T1 = 1e10, T2 = 1e10;          // a top and the next one; T1 empty: no cycle
    bool Reversed = false;                // the drag went from right to left
    int Feature = 0;                      // "Pick up Top", "Bottom", "Beginning", "Half Way"
    bool BarView = false;                 // "Bar" shown
    int Width = 1;                        // the paint box's client width

    bool HasCycle() const { return T1 != 1e10; }
    void Clear() { T1 = 1e10; }
    // The moment at pixel X.
    double MomentAt(int X) const;
    // The cycle of a drag from X1 to X2 (either order): no cycle for equal X.
    void Pick(int X1, int X2);
    // "Shift Cycle": the top to the moment at X, the period kept.
    void Shift(int X);
    double BarPosition(double T) const;
    // The period: days in "Time" view, bars (positive) in "Bar" view.
    double PeriodDays() const;
    double PeriodBars() const;
    // The cycle event (kind 30, subtype 4) of the picked cycle; false without one.
    bool Definition(TEventDef& Def) const;
};

} // namespace qv
