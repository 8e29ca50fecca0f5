/*
 * Steps and orders bar ranges by plain arithmetic on their edges, with no state kept between
 * calls. A step is worked out on copies, clamped to the existing bars and written back only once
 * its width has passed the minimum.
 */
#include "models/composite/painting/view_window.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Rounded to the nearest integer, an exact half to the even neighbour.
int RoundEven(double V)
{
    const double f = std::floor(V);
    const double d = V - f;
    if (d > 0.5) return static_cast<int>(f) + 1;
    if (d < 0.5) return static_cast<int>(f);
    return static_cast<int>(f) % 2 == 0 ? static_cast<int>(f) : static_cast<int>(f) + 1;
}

} // namespace

bool StepViewWindow(ViewStep Step, int& First, int& Last, int BarCount, int WidenMinimum)
{
    const int w = Last - First;
    int first = First, last = Last, minimum = 5;
    switch (Step) {
    case ViewStep::Widen: {
        const int d = std::max(RoundEven(w * 0.065), 1);
        first -= d;
        last += d;
        minimum = WidenMinimum;
        break;
    }
    case ViewStep::Narrow: {
        const int d = RoundEven(w * 0.06);
        first += d;
        last -= d;
        break;
    }
    case ViewStep::Forward: {
        const int d = std::max(RoundEven(w * 0.06), 1);
        first += d;
        last += d;
        break;
    }
    case ViewStep::Back: {
        const int d = std::max(RoundEven(w * 0.06), 1);
        first -= d;
        last -= d;
        break;
    }
    }
    // Each edge is clamped by itself, so a shift at the border narrows the window: 98..198 of 200
    // bars moves forward by 6 to 104..204 and ends as 104..200.
    first = std::max(first, 1);
    last = std::min(last, BarCount);
    if (last - first < minimum) return false;
    First = first;
    Last = last;
    return true;
}

void OrderedBarRange(int BarA, int BarB, int BarCount, int& First, int& Last)
{
    First = std::max(std::min(BarA, BarB), 1);
    Last = std::min(std::max(BarA, BarB), BarCount);
}

} // namespace qv
