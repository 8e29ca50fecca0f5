/*
 * Registers the cycle window with the model kinds, the commands, the worksheet and the events
 * editor, and chains a step into the main chart's range hook. The callbacks look the windows up in
 * the application's form list when they run, so no list of windows is kept here.
 */
#include "models/marketstat/ui/easycycle/easy_cycle_install.hpp"

#include "app/mainchart/main_chart.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "core/base/empty_value.hpp"
#include "eventsui/editor/easy_cycle_pick.hpp"
#include "models/marketstat/ui/easycycle/easy_cycle_picker.hpp"
#include "models/marketstat/ui/easycycle/easy_cycle_window.hpp"
#include "platform/ui/form_classes.hpp"

#include <QPointer>
#include <QScrollArea>

namespace qv {

namespace {

std::vector<TWW_EdEv_PickCycle1A*> ShownWindows()
{
    std::vector<TWW_EdEv_PickCycle1A*> windows;
    // A closing window can still be in the form list, so it is left out explicitly.
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<TWW_EdEv_PickCycle1A*>(f); w && !w->Closing && w->IsShownOnChart())
            windows.push_back(w);
    return windows;
}

} // namespace

void InstallEasyCycleWindow()
{
    ModelKind kind = WindowModelKind<TWW_EdEv_PickCycle1A>(EasyCycleClass, EasyCycleCaption);
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TWW_EdEv_PickCycle1A*>(&f);
        if (!w) return;
        LinkSeriesWindow(*w, Links);
    };
    kind.ReadPart = [](platform::Form& f, const std::string& File, int) {
        if (auto* w = dynamic_cast<TWW_EdEv_PickCycle1A*>(&f)) w->LoadSettings(File);
    };
    RegisterModelKind(std::move(kind));
    RegisterModelWindowCommand("CreateEasyCycleWindow", EasyCycleClass);

    WorksheetModelKind worksheet;
    worksheet.Prefix = EasyCycleWorksheetPrefix;
    // Gives one writer for each window that is not closing, including those not shown on the
    // chart.
    worksheet.Windows = [] {
        std::vector<WorksheetWindowWriter> writers;
        for (platform::Form* f : platform::ApplicationForms()) {
            auto* w = dynamic_cast<TWW_EdEv_PickCycle1A*>(f);
            if (!w || w->Closing) continue;
            // The writer runs later than this loop; QPointer turns null if the window is destroyed
            // in between, where a raw pointer would dangle.
            writers.push_back([window = QPointer<TWW_EdEv_PickCycle1A>(w)](const WorksheetFiles& Files) {
                if (!window || Files.empty()) return;
                try {
                    window->SaveSettings(Files[0]);
                } catch (const std::exception&) {
                    // An unwritable part is left out of the worksheet.
                }
            });
        }
        return writers;
    };
    worksheet.Open = [](const WorksheetFiles& Files, WorksheetOpening& Opening) {
        if (!Files.empty()) OpenWorksheetModelWindow(EasyCycleClass, Opening, Files[0]);
    };
    RegisterWorksheetModelKind(std::move(worksheet));
    // The events editor's "Create Cycle!".
    platform::RegisterFormClass(EasyCyclePickerClass, [] { return new TWW_EdEv_PickCycle; });
    EasyCyclePicker() = PickEasyCycleWindow;

    // The widening installed before (the strategy curves) runs first.
    static const bool hooked = [] {
        TMainChartHooks& chart = MainChartHooks();
        // The capture copies the earlier hook before the assignment replaces it; looking it up at
        // call time would make the hook call itself.
        chart.ExtendRanges = [previous = chart.ExtendRanges](TMainChartView& View) {
            if (previous) previous(View);
            // Without both view limits there is nothing to widen, though the earlier hook has
            // already run.
            if (IsEmptyValue(View.ViewTMin) || IsEmptyValue(View.ViewTMax)) return;
            const std::uint8_t axis = View.AxisMode == 1 ? CycleBarScale : CycleTimeScale;
            for (TWW_EdEv_PickCycle1A* w : ShownWindows())
                w->ExtendChartScale(axis, View.ViewTMin, View.ViewTMax);
        };
        return true;
    }();
    (void)hooked;
}

} // namespace qv
