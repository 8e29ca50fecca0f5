/*
 * Carries out a back-testing run on one "Neural Net" window. RunBackTestingOn builds the run
 * dialog, a WindowHost over window, dialog and scenario, and the TBackTestRun, then blocks in Run
 * until the run ends. The run reaches the screen through the host: CreateUnit supplies the units,
 * Begin and End change and restore the windows, and the other calls pass texts and progress to the
 * dialog. Since Pump and Wait process events in the middle of the run, the program stays
 * responsive, and activeDialog, shared by the whole unit, turns away a second start.
 */
#include "models/neural/ui/backtest/bt_window_run.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/pictures/picture_files.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_records.hpp"
#include "core/ui/filehelpers/file_helpers.hpp"
#include "core/ui/forms/wait_about.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/backtestrun/nn_backtest_unit.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_chart.hpp"
#include "models/neural/panel/nn_panel_library.hpp"
#include "models/neural/ui/backtest/bt_run_dialog.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/system_memory.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <memory>

namespace qv {

namespace {

// Non-null also means that a run is going on, which RunBackTestingOn tests. As a QPointer it falls
// back to null by itself if the dialog is destroyed.
QPointer<TWWQV_NN_BT_3> activeDialog;

// Holds references to the window, its panel, the dialog and the scenario, and owns none of them;
// it is a local of RunBackTestingOn and serves a single run.
class WindowHost : public TBackTestHost
{
public:
    WindowHost(TWWQV_NN& Window, TWWQV_NN_BT_3& Dialog, TBack_Testing_Info& Info)
        : window_(Window), panel_(*Window.QV_NN_Window1), dialog_(Dialog), info_(Info)
    {
    }
    // Filled in after construction, because TBackTestRun takes the host in its own constructor.
    // Wait therefore checks it for null.
    TBackTestRun* Run = nullptr;

    // The setup is gathered at the first call and reused for every later unit, so the units work
    // with the same settings and the same SharedInputs object. A margin changed in the dialog
    // afterwards shows in LeftMargin() and RightMargin(), but no longer in setup_.
    std::unique_ptr<TBackTestUnit> CreateUnit(int Model, std::uint32_t Seed) override
    {
        if (!setupReady_) {
            TNNPanelModel& m = panel_.Model;
            setup_.Series = m.FindDynamic;
            setup_.Profile = m.Profile;
            setup_.Window = &m;
            setup_.Info = &info_;
            setup_.Events = panel_.EventSource();
            setup_.Settings = panel_.ReadSettings();
            setup_.Training = panel_.ReadTrainingRun(false, NeuralSettings());
            setup_.StrictlyStyle = BackTestOptions().StrictlyStyle;
            setup_.FastCalculations = BackTestOptions().FastCalculations;
            setup_.TradeBars = NeuralSettings().TradeSignalBars;
            setup_.LeftMargin = dialog_.SpinEdit1->value();
            setup_.RightMargin = dialog_.SpinEdit3->value();
            setup_.ValidateBars = BackTestOptions().ValidateBars;
            setup_.MinR = BackTestOptions().ValidateMinR;
            setup_.SharedInputs = std::make_shared<TNNSharedInputs>();
            const TNNChartOptions options = panel_.ChartOptions();
            // Works in two steps: the call draws the chart into an image at once, and the function
            // it returns writes that image to a file later. The image is held by shared_ptr, so it
            // lives as long as the returned function, and the panel may change in between. The
            // chart options are captured by value, as they stood when the setup was made.
            setup_.Picture = [options](const TNNPanelModel& Panel, const TOrvuDoubleAndDoubleList&) {
                auto image =
                    std::make_shared<QImage>(BackTestOptions().ImageWidth + 1,
                                             BackTestOptions().ImageHeight + 1, QImage::Format_RGB32);
                // The chart fills (0, 0, W, H); the last row and column take its white ground too.
                image->fill(Qt::white);
                {
                    // The inner block ends the canvas before the image is handed on, so nothing is
                    // still painting on it when it is saved.
                    platform::Canvas canvas(image.get());
                    DrawNNChart(Panel, options, canvas,
                                TRect{0, 0, BackTestOptions().ImageWidth, BackTestOptions().ImageHeight},
                                true);
                }
                return [image](const std::filesystem::path& File) {
                    try {
                        // An empty result from SaveBitmapAsJpeg counts as a failure, just as a
                        // FileError does; both come back as false instead of an exception.
                        return !SaveBitmapAsJpeg(*image, File.string(), BackTestOptions().ImageQuality)
                                    .empty();
                    } catch (const platform::FileError&) {
                        return false;
                    }
                };
            };
            setupReady_ = true;
        }
        return std::make_unique<TNNBackTestUnit>(setup_, Model, Seed);
    }

    // The captions are saved before they are overwritten, since End puts back exactly these two
    // strings. The main window may be absent, and its part is then skipped.
    void Begin(const TBack_Testing_Info& Info) override
    {
        TMainWindowSteps* main = ProgramMainWindow();
        // The application's title here is the main window's caption (an application display name
        // would stay appended to every window's caption after the run).
        if (main != nullptr) mainCaption_ = main->Window().windowTitle();
        windowCaption_ = window_.windowTitle();
        const QString name = platform::U(Info.Name);
        if (main != nullptr) main->Window().setWindowTitle(name);
        window_.setWindowTitle(name);
        Lock(false);
        // "Current Model" is read back from this file by each unit.
        try {
            panel_.Model.InputEvents.SaveToFile(ProgramPath(ProgramFolder() + "Qv_Inp_1$.SSS").string(), "");
        } catch (const platform::FileError&) {
        }
        dialog_.setWindowTitle(platform::U("Neural Net BackTesting: " + Info.Name));
        dialog_.setFont(window_.font());
        dialog_.move(1, 1);
        dialog_.show();
    }

    // Undoes Begin: the temporary inputs file is erased, the dialog hidden, the windows unlocked
    // and the captions restored.
    void End(const TBack_Testing_Info&) override
    {
        EraseFileIfExists(ProgramFolder() + "Qv_Inp_1$.SSS");
        dialog_.hide();
        Lock(true);
        BTBackground = false;
        if (TMainWindowSteps* main = ProgramMainWindow()) {
            main->Window().setWindowTitle(mainCaption_);
            // The status bar shows the LBC where it stands again, not the last step's.
            if (panel_.Model.Profile != nullptr) {
                const std::string lbc = LbcStatusText(*panel_.Model.Profile);
                if (!lbc.empty()) main->SetStatusPanelText(1, lbc);
                main->RepaintStatusBar();
            }
        }
        window_.setWindowTitle(windowCaption_);
        platform::BroadcastToForms(platform::WM_MAIN_WINDOW_MINIMIZED, 1, 0);
    }

    // Events go first, so that a pause clicked since the last call is already known when
    // WaitWhilePaused looks for it.
    void Pump() override
    {
        QApplication::processEvents();
        dialog_.WaitWhilePaused();
    }
    void SetDonePercent(int Percent) override { dialog_.SetDonePercent(Percent); }
    void StepRefresh(int Model, const std::string& Label1) override
    {
        dialog_.Label1->setText(platform::U(Label1));
        dialog_.ShowRunProgress(Model);
    }
    void SetLBCLabel(const std::string& Label2) override { dialog_.Label2->setText(platform::U(Label2)); }
    void SetProgressBar(bool Visible, int Position) override
    {
        dialog_.ProgressBar1->setVisible(Visible);
        dialog_.ProgressBar1->setValue(Position);
    }
    void HistoryLine(const std::string& Line) override { dialog_.AddHistoryLine(Line); }
    void LogLine(const std::string& Line) override { dialog_.AddLogLine(Line); }
    // The estimator starts at the first call, because Total is not known to the host earlier. With
    // Estimate false the step does not feed the estimate, yet the status line with the free memory
    // is still refreshed. For Total = 200 the first call runs Begin(0, 200), and a counted fifth
    // step then gives Update(5).
    void StepDone(std::int64_t Done, std::int64_t Total, bool Estimate) override
    {
        if (!estimating_) {
            estimator_.Begin(0, Total);
            estimating_ = true;
        }
        if (Estimate) estimator_.Update(Done);
        dialog_.SetStatus(BackTestStatusText(estimator_.GetText(), platform::AvailableMemoryBytes()));
        // "Current Best" with the step just scored (the refresh at a step's start lacks it, so after
        // the last step it would disagree with the results).
        dialog_.ShowRunProgress(-1);
    }
    std::filesystem::path ReportsFolder() override
    {
        WriteFolderInfoFile(ProgramFolder("Reports"), "BT Reports");
        return TBackTestHost::ReportsFolder();
    }
    void EnablePreview() override { dialog_.EnablePreview(); }
    int DelaySeconds() const override { return dialog_.SpinEdit2->value(); }
    int LeftMargin() const override { return dialog_.SpinEdit1->value(); }
    int RightMargin() const override { return dialog_.SpinEdit3->value(); }
    // Waits in slices of up to 20 ms of event handling, which keeps the dialog alive and lets a
    // break end the wait early: after BreakFlag is set, the loop stops at its next test.
    void Wait(int Milliseconds) override
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < Milliseconds && !(Run != nullptr && Run->BreakFlag))
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    void LBCChanged(const std::string& Text) override
    {
        if (TMainWindowSteps* main = ProgramMainWindow()) {
            main->SetStatusPanelText(1, "LBC: " + Text);
            main->RepaintStatusBar();
        }
    }
    void Message(const std::string& Text, const std::string& Caption) override
    {
        platform::MessageBox(Text, Caption);
    }
    void ClosingDisplay(TBack_Testing_Info&) override { dialog_.ShowBacktestViewer(); }
    // An Output outside the scenario's range still gives a target for building the inputs, namely
    // the first output, but leaves the panel's outputs as they are. With three outputs, Output = 5
    // builds for output 0 and skips SetOutputs. "Current Model" keeps the inputs the panel has. If
    // the inputs can't be applied, false is returned before any output is touched.
    bool ApplyModel(const TBT_Model_Info& Model, int Output) override
    {
        TNNPanelModel& m = panel_.Model;
        TOutputDefinition target;
        if (info_.OutputCount() > 0)
            target = info_
                         .Outputs[static_cast<std::size_t>(
                             Output >= 0 && Output < info_.OutputCount() ? Output : 0)]
                         ->Definition();
        if (Model.Name != CurrentModelName &&
            m.ApplyModelInputs(Model.Name, Model.Hidden, Model.ModelKind,
                               ModelBuildersFor(m, Model, target, false)) != 0)
            return false;
        if (Output >= 0 && Output < info_.OutputCount()) {
            // A copy of the definition, so setting FullName on it does not alter the scenario's
            // own output.
            TOutputDefinition d = info_.Outputs[static_cast<std::size_t>(Output)]->Definition();
            d.FullName = info_.Outputs[static_cast<std::size_t>(Output)]->FullName;
            m.SetOutputs({d}, true);
            panel_.RefreshOutputs();
        }
        return true;
    }

private:
    // The dialog is not among the locked widgets, so it can still be operated during the run. The
    // "Neural Net" window itself stays enabled too; just its pages and BitBtn1 are switched.
    void Lock(bool Enable)
    {
        if (TMainWindowSteps* main = ProgramMainWindow()) {
            main->Window().setEnabled(Enable);
            main->Window().Perform(platform::WM_SIDE_PANELS, Enable ? 1 : 0, 0);
        }
        panel_.PageControl1->setEnabled(Enable);
        window_.BitBtn1->setEnabled(Enable);
    }
    TWWQV_NN& window_;
    TTQV_NN_Window& panel_;
    TWWQV_NN_BT_3& dialog_;
    TBack_Testing_Info& info_;
    // Keeps plain pointers to the panel's model and to the scenario, so both must outlive the
    // units made from it.
    TNNBackTestSetup setup_;
    bool setupReady_ = false;
    TWaitAbout estimator_;
    bool estimating_ = false;
    QString mainCaption_, windowCaption_;
};

} // namespace

TWWQV_NN_BT_3* ActiveBackTestDialog()
{
    return activeDialog.data();
}

// Returns without a word if a run is on, the panel is training or there is no series. The
// declaration order matters: dialog, host and run refer to one another, and as locals they are
// destroyed in reverse, the run first and the dialog last.
void RunBackTestingOn(TWWQV_NN& Window, TBack_Testing_Info& Info, bool Resume, int Parts)
{
    TTQV_NN_Window& panel = *Window.QV_NN_Window1;
    if (activeDialog || panel.Model.TrainingRunning || panel.Model.FindDynamic == nullptr) return;
    auto dialog = std::make_unique<TWWQV_NN_BT_3>();
    activeDialog = dialog.get();
    WindowHost host(Window, *dialog, Info);
    TBackTestRunOptions options;
    options.ReportName = BackTestOptions().ReportName;
    options.BackupName = BackTestOptions().BackupName;
    options.SaveAfter = BackTestOptions().BackupAfterSteps;
    options.Parts = Parts;
    TBackTestRun run(Info, host, options);
    host.Run = &run;
    // The dialog gets the address of a local, so Detach must follow Run before this function
    // returns.
    dialog->Attach(&run, &Info);
    // Raised for exactly the time Run takes, so code that handles events meanwhile can see on the
    // panel's model that a back test is going on.
    panel.Model.BackTestRunning = true;
    run.Run(Resume);
    panel.Model.BackTestRunning = false;
    dialog->Detach();
    activeDialog = nullptr;
}

} // namespace qv
