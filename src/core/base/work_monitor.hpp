#pragma once
// Long loops report their progress and poll for a break through a WorkMonitor, so that engine code
// stays free of windows; the window layer connects it to a progress window or the main gauge and to
// the program-wide break flag.
#include <functional>

namespace qv {

struct WorkMonitor
{
    std::function<void(double fraction)> onProgress; // fraction of the work done, 0..1
    std::function<bool()> shouldBreak;               // true once the user asked to stop

    void Progress(double fraction) const
    {
        if (onProgress) onProgress(fraction);
    }
    bool BreakRequested() const { return shouldBreak && shouldBreak(); }
};

} // namespace qv
