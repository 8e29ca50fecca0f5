#include "models/marketstat/ui/install/marketstat_windows.hpp"

#include "app/ui/registry/main_commands.hpp"
#include "models/marketstat/ui/chaos/chaos_window.hpp"

namespace qv {

void InstallMarketStatWindows()
{
    // "Chaos Theory" in "Tools": a new window each time.
    RegisterMainCommand("ChaosTheory1Click", [] { OpenChaosTheoryWindow(); });
}

} // namespace qv
