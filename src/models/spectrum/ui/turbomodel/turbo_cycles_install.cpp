/*
 * Enters the turbo cycles window in the program's registries: form classes that can be created by
 * name, a model kind that ties a window to its price history, and a worksheet kind that writes the
 * open windows to files and opens them again. The registered functions run after the install call
 * has returned, so they capture no local variable by reference.
 */
#include "models/spectrum/ui/turbomodel/turbo_cycles_install.hpp"

#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "models/spectrum/ui/turbomodel/turbo_backtest_window.hpp"
#include "models/spectrum/ui/turbomodel/turbo_cycles_window.hpp"
#include "models/spectrum/ui/turbomodel/turbo_dialogs.hpp"
#include "platform/ui/form_classes.hpp"

#include <QPointer>
#include <QScrollArea>

namespace qv {

namespace {

} // namespace

void InstallTurboCyclesWindow()
{
    platform::RegisterFormClass("TTTQV_Turbo_Models", [] { return new TTTQV_Turbo_Models; });
    platform::RegisterFormClass("TDD_Add_Cycle", [] { return new TDD_Add_Cycle; });
    platform::RegisterFormClass(TurboBackTestClass, [] { return new TTTQV_Turbo_Spectrum_BT; });
    ModelKind kind = WindowModelKind<TTTQV_Turbo_Spectrum10>(TurboCyclesClass, TurboCyclesCaption);
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TTTQV_Turbo_Spectrum10*>(&f);
        if (!w) return;
        // Without PriceData the window's Recalculate returns at once and its table stays empty.
        w->PriceData = Links.History;
        LinkSeriesWindow(*w, Links);
    };
    kind.ReadPart = [](platform::Form& f, const std::string& File, int) {
        if (auto* w = dynamic_cast<TTTQV_Turbo_Spectrum10*>(&f)) w->LoadSettings(File);
    };
    // The kind is moved away here, so its callbacks have to be set above this line.
    RegisterModelKind(std::move(kind));
    RegisterModelWindowCommand("CreateTurboCyclesWindow", TurboCyclesClass);

    WorksheetModelKind worksheet;
    worksheet.Prefix = TurboCyclesWorksheetPrefix;
    worksheet.Windows = [] {
        std::vector<WorksheetWindowWriter> writers;
        // One writer for each open window. The window may be gone when its writer runs; the
        // guarded pointer is then null and nothing is written.
        for (TTTQV_Turbo_Spectrum10* w : TurboCyclesWindows())
            writers.push_back([window = QPointer<TTTQV_Turbo_Spectrum10>(w)](const WorksheetFiles& Files) {
                if (!window || Files.empty()) return;
                try {
                    window->SaveSettings(Files[0]);
                } catch (const std::exception&) {
                    // An unwritable part is left out of the worksheet.
                }
            });
        return writers;
    };
    worksheet.Open = [](const WorksheetFiles& Files, WorksheetOpening& Opening) {
        if (!Files.empty()) OpenWorksheetModelWindow(TurboCyclesClass, Opening, Files[0]);
    };
    RegisterWorksheetModelKind(std::move(worksheet));
}

} // namespace qv
