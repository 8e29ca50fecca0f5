/*
 * Resizes the bar table to a new bar count, keeping its block count, and shows progress when the
 * display is on.
 */
#include "eventcalc/ui/allocation_progress.hpp"

#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <string>

namespace qv {

bool AllocateWithProgress(TFindDynamic& Object, int NewN)
{
    if (!ProgressDisplayEnabled) return Object.Allocate(NewN, Object.K);
    ProgressStart(AllocationProgressCaption, "", true);
    WorkMonitor monitor = ProgressWorkMonitor();
    monitor.onText = [](const std::string& text) { ProgressSetText(text); };
    const bool done = Object.Allocate(NewN, Object.K, &monitor);
    // The window is closed before returning, whether or not the allocation succeeded.
    ProgressDone();
    return done;
}

} // namespace qv
