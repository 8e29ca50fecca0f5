/*
 * Holds a plain pointer to the registered main window, without owning it.
 */
#include "core/progress/main_window_progress.hpp"

namespace qv {

namespace {
MainWindowProgress* gMain = nullptr;
}

MainWindowProgress* MainProgress()
{
    return gMain;
}
void SetMainProgress(MainWindowProgress* mainWindow)
{
    gMain = mainWindow;
}

} // namespace qv
