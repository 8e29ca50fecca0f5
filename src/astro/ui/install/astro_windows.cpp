#include "astro/ui/install/astro_windows.hpp"

#include "astro/ui/atlas/exchange_location_window.hpp"

namespace qv {

void InstallAstroWindows()
{
    // The price loaders ask for the exchange location through this window.
    InstallExchangeLocationWindow();
}

} // namespace qv
