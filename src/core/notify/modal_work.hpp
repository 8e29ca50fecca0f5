#pragma once
// Long work that keeps the main window disabled and shows a progress window while it runs (loading a
// large table, building the ephemeris files). Engines describe the window and hand over the work;
// the window layer installs the runner that disables the main window, shows the window, connects
// the work's monitor to it (gauge, progress text, "Break", pending window messages), closes it,
// enables the main window and gives it the focus, and shows the closing message when the work
// succeeded. A work that throws (a file that cannot be written) has failed: the runner shows the
// exception's text as an error message. Without a runner (headless use, tests) the work runs with a
// monitor that shows nothing and never breaks, and an exception counts as failure.
#include "core/notify/work_monitor.hpp"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

struct ModalWorkWindow
{
    std::string Caption;            // empty: the program's gauge-only progress picture
    std::vector<std::string> Lines; // texts above the progress text
    bool CanBreak = false;          // a "Break" button
    std::string DoneMessage;        // shown after the work succeeded (empty: none)
};

// Runs the work; true when the work says it succeeded.
using ModalWork = std::function<bool(const WorkMonitor& monitor)>;
using ModalWorkRunner = std::function<bool(const ModalWorkWindow& window, const ModalWork& work)>;

inline ModalWorkRunner& ModalWorkRunnerHook()
{
    static ModalWorkRunner runner;
    return runner;
}

inline void SetModalWorkRunner(ModalWorkRunner Runner)
{
    ModalWorkRunnerHook() = std::move(Runner);
}

inline bool RunModalWork(const ModalWorkWindow& Window, const ModalWork& Work)
{
    if (ModalWorkRunnerHook()) return ModalWorkRunnerHook()(Window, Work);
    try {
        return Work(WorkMonitor{});
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace qv
