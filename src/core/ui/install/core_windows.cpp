#include "core/ui/install/core_windows.hpp"

#include "core/notify/form_messages.hpp"
#include "core/notify/user_messages.hpp"
#include "core/time/time_zone.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/forms/modal_work_window.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"

#include <iostream>

namespace qv {

void InstallCoreWindows()
{
    // The program-wide time-zone history; without "TZ.tz_def" it stays empty.
    try {
        LoadProgramTimeZone();
    } catch (const platform::FileError& e) {
        std::cerr << "quorvane: " << e.what() << '\n';
    }
    // Engines reach the windows through their hooks.
    SetFormMessageSender([](int message, std::int32_t wParam, std::intptr_t lParam) {
        platform::BroadcastToForms(message, wParam, lParam);
    });
    SetUserMessageSink([](const std::string& text) { platform::ShowMessage(text); });
    // Long engine tasks (the metrics file, the fast ephemeris) disable the windows and show progress.
    InstallModalWorkWindows();
    // A modal form closing with OK takes no typed number that is refused.
    InstallNumberInputCheck();
}

} // namespace qv
