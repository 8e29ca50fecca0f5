#include "pricefiles/ui/install/price_file_windows.hpp"

#include "pricefiles/ui/open/open_file_window.hpp"

namespace qv {

void InstallPriceFileWindows()
{
    // Every window that needs a price history opens the Open File manager.
    InstallOpenFileManager();
}

} // namespace qv
