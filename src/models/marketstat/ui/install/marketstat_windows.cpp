#include "models/marketstat/ui/install/marketstat_windows.hpp"

#include "app/ui/registry/main_commands.hpp"
#include "models/marketstat/ui/calculator/calculator_window.hpp"
#include "models/marketstat/ui/chaos/chaos_window.hpp"
#include "models/marketstat/ui/zigzag/zigzag_dialog.hpp"

namespace qv {

void InstallMarketStatWindows()
{
    // "Chaos Theory" in "Tools": a new window each time.
    RegisterMainCommand("ChaosTheory1Click", [] { OpenChaosTheoryWindow(); });
    // "Filtered Wave (Zigzag)" for every window that edits a zigzag (the main window's "zig", the
    // series frames).
    InstallZigzagEditor();
    // The trading calculator: registered, no control opens it.
    RegisterMainCommand("Calculator1Click", [] { OpenCalculatorWindow(); });
}

} // namespace qv
