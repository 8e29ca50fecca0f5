/*
 * Builds the progress dialog of a back-testing run and passes the user's wishes on to that run.
 * Attach ties the dialog to a run and its scenario, and Detach unties them; in between, the run
 * writes progress and text through the setters. The buttons mostly do not act on the run directly:
 * Break and Skip set flags on it, and Pause is a checked state that WaitWhilePaused polls. This
 * works because the dialog handles window events from inside calls such as ShowRunProgress. Both
 * pointers are borrowed, so Detach must come before the run or the scenario is destroyed.
 */
#include "models/neural/ui/backtest/bt_run_dialog.hpp"

#include "app/ui/registry/main_window_view.hpp"
#include "core/settings/run_options.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "models/common/ui/transparency/transparency_window.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/backtestrun/backtest_run.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "models/neural/ui/backtest/bt_small_dialogs.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv {

// One hook serves the whole program. It is created on first use and returned by reference, so that
// it can be assigned through this call. An empty function tests as false, and the callers here
// test it before calling.
std::function<void(TBack_Testing_Info&, QWidget*)>& TWWQV_NN_BT_3::ResultsViewerHook()
{
    static std::function<void(TBack_Testing_Info&, QWidget*)> hook;
    return hook;
}

TWWQV_NN_BT_3::TWWQV_NN_BT_3(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("WWQV_NN_BT_3"));
    setWindowTitle(QStringLiteral("Back Testing"));
    // With CustomizeWindowHint just the hints named here apply, so the title bar carries no close
    // button.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(platform::WidgetFont("Arial", 8));
    auto* top = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    top->addWidget(PageControl1);

    auto* process = new QWidget(PageControl1);
    auto* p = new QVBoxLayout(process);
    StaticText1 = new QLabel(QStringLiteral("Back Testing in Progress ..."), process);
    p->addWidget(StaticText1);
    Gauge1 = new QProgressBar(process);
    Gauge1->setRange(0, 100);
    p->addWidget(Gauge1);
    auto* model = new QGroupBox(QStringLiteral("Current Model"), process);
    auto* m = new QVBoxLayout(model);
    Label1 = new QLabel(model);
    Label1->setWordWrap(true);
    m->addWidget(Label1);
    p->addWidget(model);
    Label2 = new QLabel(process);
    p->addWidget(Label2);
    ProgressBar1 = new QProgressBar(process);
    ProgressBar1->setRange(0, 100);
    p->addWidget(ProgressBar1);

    auto* margins = new QGridLayout;
    margins->addWidget(new QLabel(QStringLiteral("Left margin"), process), 0, 0);
    SpinEdit1 = platform::MakeSpin(process, "SpinEdit1", 0, 30000, 0);
    margins->addWidget(SpinEdit1, 0, 1);
    margins->addWidget(new QLabel(QStringLiteral("Right margin"), process), 0, 2);
    SpinEdit3 = platform::MakeSpin(process, "SpinEdit3", 0, 30000, 0);
    margins->addWidget(SpinEdit3, 0, 3);
    margins->addWidget(new QLabel(QStringLiteral("Delay"), process), 0, 4);
    SpinEdit2 = platform::MakeSpin(process, "SpinEdit2", 0, 3000, 0);
    margins->addWidget(SpinEdit2, 0, 5);
    p->addLayout(margins);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = platform::MakeButton(process, "BitBtn1", "Break");
    SpeedButton1 = platform::Checkable(platform::MakeButton(process, "SpeedButton1", "Pause"), true);
    BitBtn3 = platform::MakeButton(process, "BitBtn3", "Skip");
    BitBtn4 = platform::MakeButton(process, "BitBtn4", "Backup");
    BitBtn2 = platform::MakeButton(process, "BitBtn2", "Preview");
    SpeedButton2 = platform::Checkable(platform::MakeButton(process, "SpeedButton2", "Background"), true);
    SpeedButton10 = platform::Checkable(platform::MakeButton(process, "SpeedButton10", "Debug"), true);
    BitBtn6 = platform::MakeButton(process, "BitBtn6", "T");
    BitBtn6->setToolTip(QStringLiteral("Transparency"));
    BitBtn7 = platform::MakeButton(process, "BitBtn7", "G");
    BitBtn7->setToolTip(QStringLiteral("General Options"));
    for (QPushButton* b :
         {BitBtn1, SpeedButton1, BitBtn3, BitBtn4, BitBtn2, SpeedButton2, SpeedButton10, BitBtn6, BitBtn7})
        buttons->addWidget(b);
    p->addLayout(buttons);
    // Stays off until EnablePreview finds both a viewer and a scenario.
    BitBtn2->setEnabled(false);

    auto* validate = new QGroupBox(QStringLiteral("Validate Correlations"), process);
    auto* v = new QVBoxLayout(validate);
    RichEdit1 = new QPlainTextEdit(validate);
    RichEdit1->setReadOnly(true);
    v->addWidget(RichEdit1);
    p->addWidget(validate);
    // The group is hidden, but RichEdit1 exists and still takes the text of AddLogLine.
    validate->hide();
    auto* best = new QGroupBox(QStringLiteral("Current Best"), process);
    auto* b = new QVBoxLayout(best);
    Memo1 = new QPlainTextEdit(best);
    Memo1->setReadOnly(true);
    b->addWidget(Memo1);
    p->addWidget(best);
    Panel2 = new QLabel(process);
    p->addWidget(Panel2);
    Panel1 = new QLabel(process);
    p->addWidget(Panel1);
    PageControl1->addTab(process, QStringLiteral("Process"));

    auto* history = new QWidget(PageControl1);
    auto* h = new QVBoxLayout(history);
    RichEdit2 = new QPlainTextEdit(history);
    RichEdit2->setReadOnly(true);
    h->addWidget(RichEdit2);
    BitBtn5 = platform::MakeButton(history, "BitBtn5", "Clear");
    h->addWidget(BitBtn5);
    PageControl1->addTab(history, QStringLiteral("History"));

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    // "Debug": the running scenario's flag.
    connect(SpeedButton10, &QPushButton::toggled, this, [this](bool Down) {
        // toggled also fires when code changes the button, as Attach does. With no scenario
        // attached, the button changes nothing else.
        if (info_ != nullptr) info_->Debug = Down ? 1 : 0;
    });
}

TWWQV_NN_BT_3::~TWWQV_NN_BT_3() = default;

// Readies the dialog for a run, and clears the texts of an earlier one so that it can be used
// again. A null Info is accepted and leaves "Debug" up.
void TWWQV_NN_BT_3::Attach(TBackTestRun* Run, TBack_Testing_Info* Info)
{
    run_ = Run;
    // Must be set before SpeedButton10 is changed below: the toggle handler writes through info_,
    // and would otherwise write into the scenario attached before.
    info_ = Info;
    RichEdit1->clear();
    RichEdit2->clear();
    Memo1->clear();
    BitBtn2->setEnabled(false);
    SpeedButton10->setChecked(Info != nullptr && Info->Debug != 0);
}

// Drops the borrowed pointers, after which the Break, Skip, Backup and Preview handlers return at
// once. The history and the best results stay readable until the next Attach.
void TWWQV_NN_BT_3::Detach()
{
    run_ = nullptr;
    info_ = nullptr;
    // Releases "Pause", so that a later run does not start out held.
    SpeedButton1->setChecked(false);
    BitBtn2->setEnabled(false);
}

void TWWQV_NN_BT_3::EnablePreview()
{
    BitBtn2->setEnabled(static_cast<bool>(ResultsViewerHook()) && info_ != nullptr);
}

void TWWQV_NN_BT_3::SetDonePercent(int Percent)
{
    // QProgressBar ignores a value outside its range, so without the clamp 104 would leave the
    // gauge where it was instead of showing 100.
    Gauge1->setValue(std::clamp(Percent, 0, 100));
}

// Rewrites the options line from the current neural settings and, with a scenario attached, the
// best results. The model argument is not used.
void TWWQV_NN_BT_3::ShowRunProgress(int /*Model*/)
{
    Panel2->setText(platform::U(
        "LR=" + TrimShort(FormatFloatText("%7.6f", NeuralSettings().LearningRate)) +
        "  Momentum=" + FormatFloatText("%f", NeuralSettings().Momentum) +
        "   NN Variance=" + TrimShort(FormatFloatText("%7.6f", NeuralSettings().RandomWeightsVariance))));
    if (info_ != nullptr) Memo1->setPlainText(platform::U(info_->BestWorstText(-1)));
    // Clicks are handled inside this call, so the run's flags may have changed when it returns.
    // Without it the buttons would not react while the run is computing.
    QApplication::processEvents();
}

void TWWQV_NN_BT_3::AddHistoryLine(const std::string& Line)
{
    RichEdit2->appendPlainText(platform::U(Line));
}

void TWWQV_NN_BT_3::AddLogLine(const std::string& Line)
{
    RichEdit1->appendPlainText(platform::U(Line));
}

void TWWQV_NN_BT_3::SetStatus(const std::string& Text)
{
    Panel1->setText(platform::U(Text));
}

// Returns at once when "Pause" is up. Otherwise it keeps handling events, since the click that
// releases the button has to arrive through this same loop.
void TWWQV_NN_BT_3::WaitWhilePaused()
{
    // Hiding the dialog also ends the hold, as there would be no button left to release it. A
    // minimized window still counts as visible in Qt, so going to the background does not end a
    // pause.
    while (SpeedButton1->isChecked() && isVisible()) {
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
}

void TWWQV_NN_BT_3::BitBtn1Click()
{
    if (run_ == nullptr) return;
    if (platform::MessageBox(BTBreakQuestion, "", platform::MessageButtons::YesNo) != platform::mrYes) return;
    // Just a request: the run has to read the flag to stop.
    run_->BreakFlag = true;
    // Releases "Pause" too; otherwise a run held in WaitWhilePaused would stay there and not get
    // to the flag.
    SpeedButton1->setChecked(false);
    QApplication::processEvents();
}

// Asks no question and leaves "Pause" as it is, so a run held in WaitWhilePaused stays held until
// the button is released.
void TWWQV_NN_BT_3::BitBtn3Click()
{
    if (run_ == nullptr) return;
    run_->SkipFlag = true;
    QApplication::processEvents();
}

void TWWQV_NN_BT_3::ShowBacktestViewer()
{
    if (info_ != nullptr && ResultsViewerHook()) ResultsViewerHook()(*info_, this);
}

// Scores the results before the viewer opens on the same scenario. The count that comes back is
// not used here.
void TWWQV_NN_BT_3::BitBtn2Click()
{
    if (info_ == nullptr || !ResultsViewerHook()) return;
    std::int32_t count = 0;
    info_->ScoreResults(nullptr, count, nullptr);
    ShowBacktestViewer();
}

void TWWQV_NN_BT_3::BitBtn4Click()
{
    if (run_ == nullptr) return;
    std::string message;
    // A failed backup is reported and leaves the run's flags alone; a successful one gives no
    // message.
    if (!run_->SaveBackup(message)) platform::MessageBox(message, "");
    QApplication::processEvents();
}

void TWWQV_NN_BT_3::SpeedButton2Click()
{
    if (SpeedButton2->isChecked()) {
        // The flag is set before the broadcast because windows read it while handling that
        // message. The other branch also clears it before its own broadcast.
        BTBackground = true;
        platform::BroadcastToForms(platform::WM_MAIN_WINDOW_MINIMIZED, 0, 0);
        // Minimizes the visible top-level windows, this dialog included if it is showing. Hidden
        // ones are left alone, since showMinimized() would make them visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->showMinimized();
        QApplication::processEvents();
    } else {
        BTBackground = false;
        // Brings back just the main window, if there is one. The broadcast below, with 1 instead
        // of 0, tells the other forms.
        if (TMainWindowSteps* main = ProgramMainWindow()) main->Window().showMaximized();
        QApplication::processEvents();
        platform::BroadcastToForms(platform::WM_MAIN_WINDOW_MINIMIZED, 1, 0);
    }
}

void TWWQV_NN_BT_3::BitBtn6Click()
{
    ShowTransparencyWindow();
}

void TWWQV_NN_BT_3::BitBtn7Click()
{
    if (info_ == nullptr) return;
    ExecuteBackTestGeneralOptions(info_->GeneralOptions);
    // Redraws after OK and Cancel alike; the -1 has no effect, as the argument is ignored.
    ShowRunProgress(-1);
}

void TWWQV_NN_BT_3::showEvent(QShowEvent* Event)
{
    platform::Form::showEvent(Event);
    // Read at each showing, so an opacity changed while the dialog was hidden is picked up.
    setWindowOpacity(TransparencyOpacity());
}

// Applies a new opacity while the dialog is open, then passes the message on to the base class,
// this one included.
void TWWQV_NN_BT_3::OnMessage(int Message, platform::WParam W, platform::LParam L)
{
    if (Message == WM_APPLY_TRANSPARENCY) setWindowOpacity(TransparencyOpacity());
    platform::Form::OnMessage(Message, W, L);
}

void TWWQV_NN_BT_3::BitBtn5Click()
{
    RichEdit2->clear();
}

} // namespace qv
