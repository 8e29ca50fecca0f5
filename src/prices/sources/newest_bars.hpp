#pragma once
// Taking a source's newest bars into a series that already holds the older ones: the bar that repeats
// the series' last bar updates it, the later ones are appended. The text refresh and the eSignal
// update share it.
#include <array>
#include <cstddef>
#include <vector>

namespace qv {

class TTime_Set;

// A bar of a source: its moment (universal time) and its six market values.
struct TNewestBar
{
    double Time = 0;
    std::array<double, 6> Values{};
};

// Bars oldest first. When Match is the index of a bar, the series' last bar takes its moment and six
// values (a change when its Close differs). Every bar after Match (every bar when Match is -1) whose
// moment is later than the series' last bar at that point and not later than UpTo (empty: no limit)
// is appended while the series holds fewer than its capacity minus one bars, its other slots empty;
// each is a change. The number of changes.
int ApplyNewestBars(TTime_Set& Series, const std::vector<TNewestBar>& Bars, std::ptrdiff_t Match,
                    double UpTo);

} // namespace qv
