/*
 * Shows the progress of long calculations in one shared window, reached by the Progress routines
 * through TT_Progr, and in a separate gauge-only picture. A calculation reports its percentage,
 * and ProgressSetPercent repaints the gauge and runs pending events, which is how a click on Break
 * gets through during the work. The click only sets a flag; the calculation has to poll it and
 * stop by itself. These are Qt widgets behind an unguarded global pointer, so the routines belong
 * on the GUI thread.
 */
#include "core/ui/forms/progress_window.hpp"

#include "core/settings/view_settings.hpp"
#include "core/ui/forms/wait_about.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/desktop.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// CustomizeWindowHint drops the default title bar buttons, and WindowTitleHint brings back just
// the title.
constexpr Qt::WindowFlags kToolFlags =
    Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Needs the final size, so call it after the window has been sized: 360 x 178 on a 1920 x 1080
// screen goes to (780, 451).
void CentreOnScreen(QWidget& w)
{
    const QSize screen = platform::ScreenSize();
    w.move((screen.width() - w.width()) / 2, (screen.height() - w.height()) / 2);
}

TTT_Progr* gInstance = nullptr;

} // namespace

TTT_Progr::TTT_Progr() : platform::Form(nullptr)
{
    setObjectName("TT_Progr");
    setWindowFlags(kToolFlags);
    setFixedSize(360, 178);

    Gauge1 = new TGauge(this);
    Gauge1->setObjectName("Gauge1");
    Gauge1->setGeometry(0, 0, 360, 49);
    Gauge1->BackColor = platform::RGBColor(255, 255, 164);
    Gauge1->ForeColor = platform::clLime;

    Panel2 = new QFrame(this);
    Panel2->setObjectName("Panel2");
    Panel2->setGeometry(0, 49, 360, 67);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label1 = new QLabel(Panel2);
    Label1->setObjectName("Label1");
    Label1->setGeometry(2, 2, 356, 63);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    // A label does not fill its background by default; without this the Window colour set below
    // would not show.
    Label1->setAutoFillBackground(true);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 198));
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label1->setPalette(pal);

    Panel1 = new QLabel(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 116, 360, 26);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAlignment(Qt::AlignCenter);
    // Stays hidden until ProgressBeginTimer starts a measurement.
    Panel1->hide();

    BitBtn1 = new QPushButton("Break", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(140, 146, 80, 28);
    QObject::connect(BitBtn1, &QPushButton::clicked, [this] { Button1Click(); });
}

TTT_Progr::~TTT_Progr()
{
    // Destroyed with the other application windows at exit: no routine may use it after that.
    if (gInstance == this) gInstance = nullptr;
}

// Stops nothing itself. Cancelled stays set until ProgressStart clears it or ProgressDone replaces
// the window.
void TTT_Progr::Button1Click()
{
    platform::BroadcastToForms(platform::WM_PROGRESS_BREAK, 0, 0);
    Gauge1->SetProgress(0);
    Cancelled = true;
}

void TTT_Progr::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_PROGRESS_GAUGE) Gauge1->SetProgress(wParam);
    platform::Form::OnMessage(message, wParam, lParam);
}

void TTT_Progr::showEvent(QShowEvent* event)
{
    // Stay on top, or a normal window while the application is minimised.
    const bool onTop = !ApplicationMinimized;
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        // Changing a window flag hides the window in Qt, so it must be shown again. The nested
        // show event finds the flag already right and does not repeat this.
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        show();
    }
    platform::Form::showEvent(event);
}

TTT_Progr& TT_Progr()
{
    if (!gInstance) gInstance = new TTT_Progr;
    return *gInstance;
}

void ProgressStart(std::string_view caption, std::string_view message, bool showBreak)
{
    if (ApplicationMinimized) return;
    TTT_Progr& w = TT_Progr();
    w.Cancelled = false;
    w.setWindowTitle(platform::ToUnicode(caption));
    w.Label1->setText(platform::ToUnicode(message));
    w.BitBtn1->setVisible(showBreak);
    w.Gauge1->SetProgress(0);
    // Turns ProgressShowRemaining off until ProgressBeginTimer is called for the new run.
    w.BeginTime = 0;
    w.Panel1->hide();
    w.Panel1->clear();
    CentreOnScreen(w);
    w.show();
}

void ProgressSetPercent(int percent)
{
    TTT_Progr& w = TT_Progr();
    if (!w.isVisible()) ProgressStart("", "", true);
    // The limit is 255, not 100: -5 becomes 0 and 300 becomes 255.
    w.Gauge1->SetProgress(percent < 0 ? 0 : (percent > 255 ? 255 : percent));
    w.Gauge1->repaint();
    // Handlers run in here and may call ProgressDone, which deletes the window, so w must not be
    // used after this call.
    platform::ProcessPendingEvents();
}

void ProgressSetText(std::string_view text)
{
    TTT_Progr& w = TT_Progr();
    if (!w.isVisible()) ProgressStart("", "", true);
    w.Label1->setText(platform::ToUnicode(text));
}

bool ProgressCancelled()
{
    return TT_Progr().Cancelled;
}

void ProgressDone()
{
    // References obtained from TT_Progr() before this point dangle afterwards, and the new window
    // starts with Cancelled false.
    delete gInstance; // clears gInstance
    gInstance = new TTT_Progr;
}

void ProgressBeginTimer(std::int32_t first, std::int32_t last)
{
    TTT_Progr& w = TT_Progr();
    w.FirstItem = first;
    w.LastItem = last;
    w.BeginTime = platform::MillisecondsNow();
    w.Panel1->show();
}

void ProgressShowRemaining(std::int32_t current)
{
    TTT_Progr& w = TT_Progr();
    if (w.BeginTime == 0) return;
    const std::string text =
        RemainingTimeText(w.FirstItem, w.LastItem, current, w.BeginTime, platform::MillisecondsNow());
    w.Panel1->setText(platform::ToUnicode(text));
}

WorkMonitor ProgressWorkMonitor()
{
    WorkMonitor monitor;
    monitor.onProgress = [](double fraction) {
        // Adding 0.5 rounds to the nearest percent: 0.126 gives 13.
        const int percent = static_cast<int>(fraction * 100.0 + 0.5);
        // An unchanged percentage is skipped while the window is visible, which spares a tight
        // loop a repaint and an event run at each step.
        if (percent != TT_Progr().Gauge1->Progress() || !TT_Progr().isVisible()) ProgressSetPercent(percent);
    };
    // Neither lambda holds on to the window; both look it up on each call, so the monitor still
    // works after ProgressDone has replaced it.
    monitor.shouldBreak = [] { return ProgressCancelled() || platform::BreakRequested(); };
    return monitor;
}

TProgressPicture::TProgressPicture() : platform::Form(nullptr)
{
    setObjectName("ProgressPicture");
    setWindowFlags(kToolFlags);
    setWindowTitle("....");
    setFixedSize(274, 48);
    Gauge1 = new TGauge(this);
    Gauge1->setObjectName("Gauge1");
    Gauge1->setGeometry(0, 0, 274, 48);
    Gauge1->BackColor = platform::RGBColor(255, 255, 164);
    Gauge1->ForeColor = platform::clLime;
    CentreOnScreen(*this);
}

void TProgressPicture::SetProgress(int percent)
{
    // Show first: showEvent sets the gauge to 0 and would wipe out a value set before it.
    if (!isVisible()) show();
    Gauge1->SetProgress(percent);
}

void TProgressPicture::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_PROGRESS_GAUGE) Gauge1->SetProgress(wParam);
    platform::Form::OnMessage(message, wParam, lParam);
}

void TProgressPicture::showEvent(QShowEvent* event)
{
    Gauge1->SetProgress(0);
    platform::Form::showEvent(event);
}

TProgressPicture* ProgramProgressPicture()
{
    for (platform::Form* form : platform::AllForms())
        if (auto* picture = dynamic_cast<TProgressPicture*>(form)) return picture;
    return nullptr;
}

} // namespace qv
