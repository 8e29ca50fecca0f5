#pragma once
// The visible window of the composite time line: the steps of its zoom and scroll buttons and the
// bar range a drag across the time line selects.

namespace qv {

enum class ViewStep { Widen, Narrow, Forward, Back };

// One step on First..Last within 1..BarCount: widen by 6.5 % of the width on each side (at least one
// bar), narrow by 6 %, or shift by 6 % (at least one bar) later or earlier. The step is applied only
// when the result keeps at least WidenMinimum bars between the edges (widening) or 5 (the others);
// false, with nothing changed, otherwise. The composite window widens down to 3, the Box to 5.
bool StepViewWindow(ViewStep Step, int& First, int& Last, int BarCount, int WidenMinimum = 3);

// The bars between two pixels' bars, in order and within 1..BarCount.
void OrderedBarRange(int BarA, int BarB, int BarCount, int& First, int& Last);

} // namespace qv
