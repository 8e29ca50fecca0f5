/*
 * Joins the scenario runner to the user interface through one host object, which makes, fills,
 * shows and destroys a single stage window and reads bar numbers from the session. The window
 * works directly on the run's break, waiting and help fields, so its buttons and timer act on the
 * run without passing through the host. OpenStageWindow must come first; the other stage calls do
 * nothing while there is no window.
 */
#include "app/ui/scripts/script_host.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/scripts/script_runner.hpp"
#include "app/session/analysis_session.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/scripts/stage_window.hpp"
#include "app/ui/worksheet/worksheet_commands.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/desktop.hpp"

#include <QListWidget>
#include <QWidget>
#include <memory>

namespace qv {

namespace {

std::unique_ptr<TWWQV_Q_Solutions>& Window()
{
    static std::unique_ptr<TWWQV_Q_Solutions> window;
    return window;
}

class MainWindowScriptHost : public ScriptRunHost
{
public:
    void OpenStageWindow(ScriptRunContext& Run) override
    {
        Window() = std::make_unique<TWWQV_Q_Solutions>();
        // The window borrows these pointers and its timer reads them every 300 ms, so Run must
        // outlive the window or CloseStageWindow must come first.
        Window()->BreakFlag = &Run.ScriptBreak;
        Window()->Waiting = &Run.Waiting;
        Window()->HelpTopic = &Run.HelpTopic;
    }
    void AddStageItem(const std::string& Text) override
    {
        if (Window()) Window()->ListBox1->addItem(platform::ToUnicode(Text));
    }
    void SetLbcAtLastBar() override
    {
        if (TMainWindowSteps* main = ProgramMainWindow()) main->SetLbcAtLastBar();
    }
    void ShowStageWindow(const std::string& ScriptName, bool FinalForecast) override
    {
        TWWQV_Q_Solutions* w = Window().get();
        if (!w) return;
        w->setFont(MainWindowQFont());
        w->move(1, 1);
        w->setWindowTitle(platform::ToUnicode("Quorvane: " + ScriptName));
        w->SetMode(FinalForecast);
        // 180 / 255 gives an opacity of about 0.71.
        w->setWindowOpacity(MainWindowMinimisedByCommand ? 180.0 / 255.0 : 1.0);
        w->show();
    }
    void ShowStage(const std::string& Text) override
    {
        if (Window()) Window()->ShowStage(Text);
    }
    int BarCount() const override
    {
        const TAnalysisSession* session = ProgramMainWindow() ? ProgramSession() : nullptr;
        // Without a main window, a session or its FindDynamic the count is 0, so the runner can
        // ask before any of them exists.
        return session && session->FindDynamic ? session->FindDynamic->TimeSet.Count() : 0;
    }
    int LbcBarIndex() const override
    {
        const TAnalysisSession* session = ProgramMainWindow() ? ProgramSession() : nullptr;
        return session && session->LbcProfile ? session->LbcProfile->FindLastBarBeforeLBC() : 0;
    }
    // Destroying the window does not pass through its closeEvent, so the end of a run does not set
    // the break flag.
    void CloseStageWindow() override { Window().reset(); }
    void RestoreBorderIcons(QObject& Target) override
    {
        if (auto* widget = qobject_cast<QWidget*>(&Target)) platform::RestoreBorderIcons(*widget);
    }
};

} // namespace

TWWQV_Q_Solutions* StageWindow()
{
    return Window().get();
}

void InstallScriptRunner()
{
    // Static because the runner is given its address, which has to stay valid after this function
    // returns.
    static MainWindowScriptHost host;
    SetScriptRunHost(&host);
    WorksheetScriptRunner() = [](const std::string& Script) {
        RunSolutionScript(Script, ByteSetRange(0, 250), 0, false);
    };
}

} // namespace qv
