#include "app/ui/options/options_commands.hpp"

#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/options/options_window.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/events/price_events.hpp"

#include <cmath>

namespace qv {

int OpenOptionsDialog(TForm1* Form)
{
    TTime_Set* history = Form && Form->FindDynamic ? &Form->FindDynamic->TimeSet : nullptr;
    TSS_MTOptions dialog(Form, Form ? Form->PaintBoxM : nullptr, history);
    dialog.setFont(MainWindowQFont());
    const int result = dialog.ShowModal();
    if (result == platform::mrOk) {
        if (dialog.AstroChanged) {
            BroadcastToFormsProcessing(platform::WM_DATA_RELEASED, 1, 0);
            if (Form) Form->SpeedButton37Click();
        } else {
            BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
        }
        if (Form && Form->PriceEvents) {
            WorkMonitor animation;
            animation.onProgress = [Form](double fraction) {
                Form->SetGaugePercent(static_cast<int>(std::nearbyint(fraction * 100)));
            };
            Form->ShowGauge(true);
            Form->PriceEvents->Prepare(&animation);
            Form->ShowGauge(false);
        }
        BroadcastToForms(platform::WM_SCROLL_REPEAT_CHANGED, 0, 0);
    }
    if (Form) Form->ApplyFeatureVisibility();
    return result;
}

void InstallOptionsCommands()
{
    RegisterMainCommand("BitBtn4Click", [] { OpenOptionsDialog(Form1); });
}

} // namespace qv
