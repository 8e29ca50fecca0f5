/*
 * Gathers what the outlook report needs from the running program and registers the commands that
 * open this unit's windows. MakeOutlookReport checks the history, asks for a file, then for the
 * settings in the modal preview, and packs both into a request. RunOutlookReport gets that request
 * together with MainWindowOutlookHost, whose overrides forward the report's steps to the session
 * and the main window. The session and the main window are fetched when a command runs, not when
 * it is registered, so InstallSolutionCommands may run before either exists.
 */
#include "app/ui/solutions/solution_commands.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/outlook/outlook_report.hpp"
#include "app/scripts/script_commands.hpp"
#include "app/scripts/script_runner.hpp"
#include "app/session/analysis_session.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/solutions/scenario_preview_window.hpp"
#include "app/ui/solutions/solution_maker_window.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "core/ui/filehelpers/file_helpers.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"

#include <QScreen>
#include <QSpinBox>
#include <algorithm>
#include <memory>

namespace qv {

namespace {

// Serves both as the guard of MakeOutlookReport and as the enabled test of its command. The
// pointers are tested before they are followed, so the order of the terms matters; at least one
// bar and a computed table are required.
bool HistoryReady()
{
    const TAnalysisSession* session = ProgramSession();
    return ProgramMainWindow() && session && session->FindDynamic && session->LbcProfile &&
           session->FindDynamic->TimeSet.Count() > 0 && session->FindDynamic->TableComputed;
}

// The report's steps on the main window.
class MainWindowOutlookHost : public OutlookReportHost
{
public:
    // Keeps references only, so the session and the main window must outlive the host.
    MainWindowOutlookHost(TAnalysisSession& Session, TMainWindowSteps& Main) : session_(Session), main_(Main)
    {
    }

    double Lbc() const override { return session_.LbcProfile->GetLBC(); }
    void SetLbc(double Moment) override { main_.SetLbcAtMoment(Moment); }
    void ProcessMessages() override { platform::ProcessPendingEvents(); }
    std::string MomentText(double Moment) const override
    {
        return session_.FindDynamic->TimeSet.DateTimeTextFull(0, true, false, false, false, Moment);
    }
    void RunScript(const std::string& File, const TByteSet& Set, int Variant) override
    {
        RunSolutionScript(File, Set, Variant, false);
    }
    void PrepareChart(int Before, int After) override
    {
        // The neural-net windows, whose buy/sell signals and draw buttons are reset here, do not
        // exist in this program yet.
        main_.ViewBarsAroundLBC(Before, After);
    }
    bool SaveChartPicture(const std::string& File, int Width, int Height) override
    {
        return main_.SaveMainChartPicture(Width, Height, File);
    }
    void CloseModels() override
    {
        session_.ReleaseData(1);
        main_.CloseModelsAndStrategies();
    }
    bool ScriptStopped() const override { return ScriptRun().ScriptBreak; }
    void ShowError(const std::string& Text) override { platform::ShowMessage(Text); }
    void OpenReport(const std::string& File) override { OpenHelpPage(File, false, 0); }

private:
    TAnalysisSession& session_;
    TMainWindowSteps& main_;
};

} // namespace

void MakeOutlookReport()
{
    // Past this guard the session, its FindDynamic and LbcProfile, and the main window are all
    // non-null, which the dereferences below rely on.
    if (!HistoryReady()) return;
    TAnalysisSession& session = *ProgramSession();
    TMainWindowSteps& main = *ProgramMainWindow();
    auto preview = std::make_unique<TWWQV_Q_Solutions_Preview>();
    preview->setFont(main.Window().font());
    const TTime_Set& bars = session.FindDynamic->TimeSet;
    const int last = session.LbcProfile->FindLastBarBeforeLBC();
    // The distance from the bar found before the LBC to the bar count: 1000 bars with last at 990
    // give 10.
    preview->BarsAfterLbc = bars.Count() - last;
    std::string reports;
    try {
        reports = ProgramFolder("Reports");
    } catch (const std::exception&) {
        // Without a reports folder the command ends silently, before any dialog has appeared.
        return;
    }
    WriteFolderInfoFile(reports, "Reports");

    platform::FileDialogOptions options;
    options.filter = "HTML Report|*.htm";
    options.initialDir = ProgramPath(reports).string();
    options.defaultName = (ProgramPath(reports) / "outlook.htm").string();
    const auto chosen = platform::SaveFileName(options);
    // The file is asked for first, so cancelling here means the preview never appears.
    if (!chosen) return;
    if (const QScreen* screen = preview->screen())
        preview->move(screen->availableGeometry().center() - preview->rect().center());
    if (platform::RunModal(*preview) != platform::mrOk) return;

    OutlookReportRequest request;
    // Positions are bar indexes while the request holds times, so each index is turned into the
    // time of its bar.
    for (int bar : OutlookLbcPositions(last, bars.Count(), preview->SpinShift->value()))
        request.Moments.push_back(bars.Bar(bar)->Time);
    request.Variant = preview->SelectedVariant();
    request.VariantSet = preview->SelectedVariantSet();
    request.ScriptFile = preview->SelectedScriptFile();
    request.ViewBefore = preview->SpinBefore->value();
    request.ViewAfter = preview->SpinAfter->value();
    request.Width = preview->SpinWidth->value();
    request.Height = preview->SpinHeight->value();
    request.ReportFile = OutlookReportFile(*chosen);
    MainWindowOutlookHost host(session, main);
    RunOutlookReport(request, host);
}

void InstallSolutionCommands()
{
    platform::RegisterFormClass("TWWQV_Make_QV", [] { return new TWWQV_Make_QV; });
    platform::RegisterFormClass("TWWQV_Q_Solutions_Preview", [] { return new TWWQV_Q_Solutions_Preview; });
    RegisterMainCommand(
        "SolutionMaker1Click",
        [] {
            TMainWindowSteps* main = ProgramMainWindow();
            TAnalysisSession* session = ProgramSession();
            // Checked here too, since the enabled test below asks only for the window. The
            // Solution Maker gets plain pointers; the session keeps ownership.
            if (main && session)
                OpenSolutionMaker(session->FindDynamic.get(), session->LbcProfile.get(),
                                  main->Window().font());
        },
        [] { return ProgramMainWindow() != nullptr; });
    RegisterMainCommand(
        "QuorvaneOutlook1Click", [] { MakeOutlookReport(); }, [] { return HistoryReady(); });
}

} // namespace qv
