#include "prices/ui/install/price_windows.hpp"

#include "prices/ui/choose_figure_window.hpp"
#include "prices/ui/line_error_dialog.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

namespace qv {

void InstallPriceWindows()
{
    ConnectValueKindNamesToSelector();
    // A click near several chart figures lets the user choose one in a window.
    InstallFigureChoiceWindow();
    // The price-file loaders ask about bad lines and show messages through these windows.
    InstallLineErrorWindows();
}

} // namespace qv
