/*
 * Does the arithmetic behind the line windows: widening a price range, stepping the shown bars and
 * filling in scale captions. The functions share no state and work only on their arguments.
 */
#include "models/ephemeris/lines/line_view.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

void WidenLinePriceRange(double& Low, double& High)
{
    // Taken before either bound changes: 2..102 gives d = 1, hence 114 and -5, raised to 0.
    const double d = (High - Low) / 100.0;
    High += 12 * d;
    Low -= 7 * d;
    if (Low < 0) Low = 0;
}

bool StepLineView(LineViewStep Step, int& First, int& Last, int N)
{
    // For bars 20..25 0.3 rounds to 0, so zooming out gives 19..26.
    const int d = static_cast<int>(std::nearbyint(0.06 * (Last - First)));
    int first = First, last = Last;
    auto move = [](int& v, int by, int extra) { v = by != 0 ? v + by : v + extra; };
    switch (Step) {
    case LineViewStep::ZoomOut:
        move(first, -d, -1);
        move(last, d, 1);
        break;
    case LineViewStep::ZoomIn:
        first += d;
        last -= d;
        break;
    case LineViewStep::Later:
        move(first, d, 1);
        move(last, d, 1);
        break;
    case LineViewStep::Earlier:
        move(first, -d, -1);
        move(last, -d, -1);
        break;
    }
    last = std::min(last, N);
    first = std::max(first, 1);
    // Working on copies leaves First and Last untouched when the step is refused.
    if (last - first < 5) return false;
    First = first;
    Last = last;
    return true;
}

std::string ScaleCaption(const std::string& Template, int H, bool Multiply)
{
    const std::string factor = std::to_string(H) + " x ";
    std::string out;
    for (char c : Template) {
        if (c == '@') {
            if (H > 1 && !Multiply) out += factor;
        } else if (c == '#') {
            if (H > 1 && Multiply) out += factor;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace qv
