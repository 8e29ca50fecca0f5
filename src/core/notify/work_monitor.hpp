#pragma once
// Long loops report their progress and poll for a break through a WorkMonitor, so that engine code
// stays free of windows; the window layer connects it to a progress window or the main gauge and to
// the program-wide break flag.
#include <functional>
#include <string>

namespace qv {

struct WorkMonitor
{
    std::function<void(double fraction)> onProgress;     // fraction of the work done, 0..1
    std::function<bool()> shouldBreak;                   // true once the user asked to stop
    std::function<void(const std::string& text)> onText; // a line of progress text (a label, a panel)

    void Progress(double fraction) const
    {
        if (onProgress) onProgress(fraction);
    }
    bool BreakRequested() const { return shouldBreak && shouldBreak(); }
    void Text(const std::string& text) const
    {
        if (onText) onText(text);
    }
};

} // namespace qv
