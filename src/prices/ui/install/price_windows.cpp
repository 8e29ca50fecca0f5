#include "prices/ui/install/price_windows.hpp"

#include "prices/ui/line_error_dialog.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

namespace qv {

void InstallPriceWindows()
{
    ConnectValueKindNamesToSelector();
    // The price-file loaders ask about bad lines and show messages through these windows.
    InstallLineErrorWindows();
}

} // namespace qv
