#include "models/spectrum/ui/install/spectrum_windows.hpp"

#include "app/scripts/script_commands.hpp"
#include "app/session/analysis_session.hpp"
#include "app/style/analysis_style.hpp"
#include "app/ui/mainwindow/chartmouse/chart_mouse.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "app/ui/style/style_editor_window.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/common/ui/criteria/criteria_frame.hpp"
#include "models/common/ui/hooks/model_hooks.hpp"
#include "models/spectrum/ui/analyzer/spectrum_analyzer_window.hpp"
#include "models/spectrum/ui/astrocycle/astronomical_cycle_window.hpp"
#include "models/spectrum/ui/committee/committee_window.hpp"
#include "models/spectrum/ui/metricdialog/metric_dialog.hpp"
#include "models/spectrum/ui/metrics/metrics_file_dialog.hpp"
#include "models/spectrum/ui/terms/planetary_terms_window.hpp"
#include "platform/ui/form_classes.hpp"
#include "prices/descriptor/descriptor_settings.hpp"

#include <QComboBox>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

namespace qv {

TSS_S29N1* OpenSpectrumAnalyzer(TAnalysisSession& Session, TMainWindowView& Main)
{
    PredictorOpening opening;
    opening.Session = &Session;
    opening.ChooseColor = false;
    const auto link = [&Session](TPredictorForm& w) {
        auto& window = static_cast<TSS_S29N1&>(w);
        window.AstroSeries = Session.FindDynamic.get();
        window.Profile = Session.LbcProfile.get();
    };
    return static_cast<TSS_S29N1*>(
        OpenPredictorWindow([] { return new TSS_S29N1; }, Main.Window().font(), link, opening));
}

TTQV_Pl_Terms* OpenPlanetaryTerms(TAnalysisSession& Session, TMainWindowView& Main)
{
    auto* w = new TTQV_Pl_Terms;
    w->setFont(Main.Window().font());
    w->AstroSeries = Session.FindDynamic.get();
    w->Profile = Session.LbcProfile.get();
    w->show();
    return w;
}

void RecalculateSpectrumAnalyzers()
{
    for (platform::Form* f : platform::ApplicationForms()) {
        auto* w = dynamic_cast<TSS_S29N1*>(f);
        if (!w || w->Closing || w->Analysis.Busy || w->Analysis.Computing || !w->Gauge1->isHidden()) continue;
        w->SpeedButton2Click();
    }
}

namespace {

// The spectrum module's program-wide flag that a drop on the first page sets.
int SpectrumDropFlag = 1;

// The analyzer a scenario script opened: held by the run context (freed with it at the run's end).
std::weak_ptr<QPointer<TSS_S29N1>>& ScriptAnalyzerSlot()
{
    static std::weak_ptr<QPointer<TSS_S29N1>> slot;
    return slot;
}

TSS_S29N1* ScriptAnalyzer()
{
    const auto held = ScriptAnalyzerSlot().lock();
    return held ? held->data() : nullptr;
}

void RegisterSpectrumScriptCommands()
{
    RegisterScriptCommand("Run_Spectrum", [](const ScriptCommand&, ScriptRunContext& Run) {
        TAnalysisSession* session = ProgramSession();
        TMainWindowSteps* main = ProgramMainWindow();
        if (!session || !main) return;
        auto held = std::make_shared<QPointer<TSS_S29N1>>(OpenSpectrumAnalyzer(*session, *main));
        Run.ScriptObjectList.push_back(held);
        ScriptAnalyzerSlot() = held;
    });
    RegisterScriptCommand("SPECTRUM_GET_QV_OPTIONS", [](const ScriptCommand&, ScriptRunContext&) {
        if (TSS_S29N1* w = ScriptAnalyzer()) w->ApplySpectrumOptions(CurrentAnalysisStyle.FixedCycles);
    });
    RegisterScriptCommand("SPECTRUM_LOAD_TARGET", [](const ScriptCommand& Command, ScriptRunContext&) {
        TSS_S29N1* w = ScriptAnalyzer();
        if (!w) return;
        // The file is looked for in "Solutions" only: a folder in the argument is dropped. A file that
        // is missing or unreadable leaves the target; the spectrum is recalculated either way.
        const std::string base = std::filesystem::path(Command.Argument).filename().string();
        try {
            const std::filesystem::path file = ProgramPath(ProgramFolder("Solutions") + base);
            std::error_code error;
            if (!base.empty() && base != "." && base != ".." &&
                std::filesystem::is_regular_file(file, error)) {
                const TSpecIniFile ini(file);
                TIndicatorDescriptor target = w->TargetIndicator;
                ReadIndicatorDescriptor(ini, "OUTPUT0", target);
                w->TargetIndicator = target;
                w->Frame_Stock_Index1->SetStockIndex(target);
            }
        } catch (const std::exception&) {
            // The target stays.
        }
        w->SpeedButton2Click();
    });
    RegisterScriptCommand("SPECTRUM_EXTRACT_CYCLES", [](const ScriptCommand&, ScriptRunContext&) {
        if (TSS_S29N1* w = ScriptAnalyzer()) {
            // Options changed since the last calculation leave no spectrum to extract from.
            if (w->Analysis.Spectrum.Count() == 0) w->SpeedButton2Click();
            w->BitBtn1Click();
            w->BitBtn7Click();
        }
    });
    RegisterScriptCommand("SPECTRUM_CLOSE", [](const ScriptCommand&, ScriptRunContext&) {
        if (TSS_S29N1* w = ScriptAnalyzer()) w->close();
    });
}

// The committee's current spectrum for the network wavelets: its selected member, else its first
// ticked one.
const TOrvuDoubleAndDoubleList* CurrentCommitteeSpectrum()
{
    auto* w = dynamic_cast<TWSp_Committee*>(platform::FindFormOfClass(SpectrumCommitteeClass));
    if (!w) return nullptr;
    const TSpectrumCommittee& c = w->Committee;
    const int n = static_cast<int>(c.Members.size());
    if (c.Selected >= 0 && c.Selected < n) return &c.Members[c.Selected];
    for (int i = 0; i < n; ++i)
        if (i < static_cast<int>(c.Checked.size()) && c.Checked[i]) return &c.Members[i];
    return nullptr;
}

void ConnectWaveletCommittee()
{
    WaveletCommitteeSource& source = WaveletCommittee();
    source.HoldsSpectrum = [] { return CurrentCommitteeSpectrum() != nullptr; };
    source.Spectrum = [] {
        const TOrvuDoubleAndDoubleList* s = CurrentCommitteeSpectrum();
        return s ? *s : TOrvuDoubleAndDoubleList{};
    };
    source.Paint = [](platform::Canvas& Canvas, const TRect& Rect, const TOrvuDoubleList& Periods) {
        auto* w = dynamic_cast<TWSp_Committee*>(platform::FindFormOfClass(SpectrumCommitteeClass));
        if (!w) return;
        DrawCommittee(Canvas, Rect, false, w->Committee);
        DrawCommitteeMarks(Canvas, Rect, Periods, w->Committee);
    };
}

} // namespace

void InstallDraggedCycleReader()
{
    DraggedCycleReader() = [](const QMimeData* Data) -> std::optional<DraggedCycle> {
        TSS_S29N1* w = TSS_S29N1::OfCycleDrag(Data);
        if (!w || !w->ListBox1 || w->ListBox1->count() < 1 || w->ListBox1->currentRow() < 0 || !w->ComboBox4)
            return std::nullopt;
        DraggedCycle cycle;
        cycle.View = w->ComboBox4->currentIndex();
        const int row = w->ListBox1->currentRow();
        if (row < static_cast<int>(w->Analysis.CycleTexts.size()))
            cycle.Line = w->Analysis.CycleTexts[static_cast<std::size_t>(row)];
        return cycle;
    };
}

void InstallSpectrumAnalyzer()
{
    RegisterSpectrumScriptCommands();
    ConnectWaveletCommittee();
    InstallDraggedCycleReader();
    platform::RegisterFormClass(SpectrumAnalyzerClass, [] { return new TSS_S29N1; });
    // The committee is one of the standing windows the start-up creates.
    platform::RegisterFormClass(SpectrumCommitteeClass, [] { return new TWSp_Committee; });
    InstallAstronomicalCycle();
    // The main window's answer to a missing metrics file (1407): the "Creating Metrics Data File" dialog.
    InstallMetricsFileDialog();
    // "Tools" "Spectrum Committee" shows the standing window.
    RegisterMainCommand("SpectrumCommittee1Click", [] {
        if (TWSp_Committee* w = ProgramCommitteeWindow()) {
            w->show();
            w->raise();
        }
    });
    // "Tools" "Revealing Astronomical Cycles": the term window over the main window's series.
    InstallPlanetaryTermsWindow();
    RegisterSessionCommand(
        "RevealingAstronomicalCycles1Click",
        [](TAnalysisSession& Session, TMainWindowSteps& Main) { OpenPlanetaryTerms(Session, Main); });
    RegisterSessionCommand("SpeedButtonSpectrumClick", [](TAnalysisSession& Session, TMainWindowSteps& Main) {
        OpenSpectrumAnalyzer(Session, Main);
    });
    ProgramWindowHooks().RecalculateSpectrumWindows = RecalculateSpectrumAnalyzers;
    // The main chart takes the cycle list dropped on it and builds the list's wave model.
    ChartMouseHooks().AcceptsCycleDrop = [](const void* Source) {
        const TSS_S29N1* w = TSS_S29N1::OfCycleDrag(static_cast<const QMimeData*>(Source));
        return w && w->AcceptsCycleDrop();
    };
    ChartMouseHooks().DropCycle = [](const void* Source, bool FirstPage) {
        TSS_S29N1* w = TSS_S29N1::OfCycleDrag(static_cast<const QMimeData*>(Source));
        if (!w || !w->AcceptsCycleDrop()) return;
        if (FirstPage && SpectrumDropFlag == 0) SpectrumDropFlag = 1;
        w->BitBtnWaveClick();
    };
    // The style editor's metric button opens "Time Metrics" on the main window's price history.
    StyleEditorServices().ExecuteMetricDialog = [](MetricRec& Metric) {
        TFindDynamic* series = ProgramSeries();
        return ChooseTimeMetric(Metric, series ? &series->TimeSet : nullptr);
    };
    // The style editor's astro-cycle criteria are edited in the criteria frame.
    InstallCriteriaFrameInStyleEditor();
}

} // namespace qv
