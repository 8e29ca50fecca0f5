/*
 * Runs the Options dialog modally and, after OK, spreads its effects from the session to the
 * charts and the price events. The dialog has already stored the new values when ShowModal returns
 * mrOk, so everything after it works with them. Session and Main may both be null, and each step
 * checks what it needs.
 */
#include "app/ui/options/options_commands.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/options/options_window.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/progress/main_window_progress.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/events/price_events.hpp"

#include <cmath>

namespace qv {

int OpenOptionsDialog(TAnalysisSession* Session, TMainWindowSteps* Main)
{
    // A session counts only together with its main window; without one the dialog gets no history
    // either.
    if (!Main) Session = nullptr;
    TTime_Set* history = Session && Session->FindDynamic ? &Session->FindDynamic->TimeSet : nullptr;
    TSS_MTOptions dialog(Main ? &Main->Window() : nullptr, Main ? Main->ChartBox() : nullptr, history);
    dialog.setFont(MainWindowQFont());
    const int result = dialog.ShowModal();
    if (result == platform::mrOk) {
        if (dialog.AstroChanged) {
            if (Session) Session->ReleaseData(1);
            if (Main) Main->Refresh();
        } else {
            BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
        }
        if (Main && Session && Session->PriceEvents) {
            MainWindowProgress& progress = Main->Progress();
            WorkMonitor animation;
            // The gauge takes whole percents: a fraction of 0.256 becomes 25.6 and is shown as 26.
            animation.onProgress = [&progress](double fraction) {
                progress.SetGaugePercent(static_cast<int>(std::nearbyint(fraction * 100)));
            };
            progress.ShowGauge(true);
            Session->PriceEvents->Prepare(&animation);
            progress.ShowGauge(false);
        }
        BroadcastToForms(platform::WM_SCROLL_REPEAT_CHANGED, 0, 0);
    }
    // Needed after Cancel too, because the dialog's astro box changes the feature set as soon as
    // it is clicked.
    if (Main) Main->ApplyFeatureVisibility();
    return result;
}

void InstallOptionsCommands()
{
    RegisterMainCommand("BitBtn4Click", [] { OpenOptionsDialog(ProgramSession(), ProgramMainWindow()); });
}

} // namespace qv
