/*
 * Runs a long piece of work while a window shows its state and the other windows are disabled.
 * RunModalWorkInWindows picks the window, then calls the work directly with a WorkMonitor whose
 * callbacks process pending events. The work must therefore call the monitor often: between those
 * calls this code neither repaints nor notices a click on Break. InstallModalWorkWindows registers
 * the function as the runner and has to be called before work is meant to appear this way.
 */
#include "core/ui/forms/modal_work_window.hpp"

#include "core/ui/forms/progress_window.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/desktop.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace qv {

namespace {

// Disables every visible window for its lifetime; the first of them gets the focus back.
class DisabledWindows
{
public:
    explicit DisabledWindows(const QWidget* keep)
    {
        // Windows that are already disabled are not recorded, so the destructor does not enable
        // something that was disabled for another reason.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != keep && w->isVisible() && w->isEnabled()) {
                w->setEnabled(false);
                windows_.push_back(w);
            }
    }
    ~DisabledWindows()
    {
        // Events run during the work and may destroy a window; its QPointer is then null and is
        // skipped.
        for (const QPointer<QWidget>& w : windows_)
            if (w) w->setEnabled(true);
        if (!windows_.empty() && windows_.front()) {
            windows_.front()->activateWindow();
            windows_.front()->setFocus();
        }
    }
    // A copy would enable the windows again as soon as it was destroyed, while the work still
    // runs.
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    std::vector<QPointer<QWidget>> windows_;
};

void CentreOnScreen(QWidget& w)
{
    const QSize screen = platform::ScreenSize();
    w.move((screen.width() - w.width()) / 2, (screen.height() - w.height()) / 2);
}

} // namespace

TModalWorkWindow::TModalWorkWindow(const ModalWorkWindow& texts) : platform::Form(nullptr)
{
    setObjectName("ModalWork");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(platform::ToUnicode(texts.Caption));
    auto* layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < texts.Lines.size(); ++i) {
        auto* label = new QLabel(platform::ToUnicode(texts.Lines[i]), this);
        label->setObjectName(QString("Label%1").arg(i + 1));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        Lines.push_back(label);
    }
    Panel1 = new QLabel(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setMinimumWidth(320);
    layout->addWidget(Panel1);
    BitBtn1 = new QPushButton("Break", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setVisible(texts.CanBreak);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    // The click sets a flag and stops nothing itself; the work learns of it when it next calls
    // shouldBreak.
    QObject::connect(BitBtn1, &QPushButton::clicked, [this] { BreakPressed = true; });
    adjustSize();
}

bool RunModalWorkInWindows(const ModalWorkWindow& window, const ModalWork& work)
{
    // An empty caption selects the progress picture instead of a window with texts, so exactly one
    // of picture and form is set from here on.
    const bool pictureOnly = window.Caption.empty();
    TProgressPicture* picture = nullptr;
    std::unique_ptr<TProgressPicture> ownPicture;
    std::unique_ptr<TModalWorkWindow> form;
    QWidget* shown = nullptr;
    if (pictureOnly) {
        // The program's progress picture, or one of the work's own while there is none.
        picture = ProgramProgressPicture();
        if (!picture) {
            ownPicture = std::make_unique<TProgressPicture>();
            picture = ownPicture.get();
        }
        shown = picture;
    } else {
        form = std::make_unique<TModalWorkWindow>(window);
        shown = form.get();
    }
    CentreOnScreen(*shown);

    bool ok = false;
    std::string error;
    {
        // The block ends before the messages below: the work's window is hidden first, then the
        // others are enabled again, and a message never opens while they are disabled.
        DisabledWindows disabled(shown);
        shown->show();
        platform::ProcessPendingEvents();

        QElapsedTimer sincePump;
        sincePump.start();
        auto pump = [&] {
            // Processes events at most once per 50 ms, so work that reports thousands of steps is
            // not slowed by each report.
            if (sincePump.elapsed() < 50) return;
            platform::ProcessPendingEvents();
            sincePump.restart();
        };
        WorkMonitor monitor;
        monitor.onProgress = [&](double fraction) {
            // A fraction of 0.456 becomes 46. The window with texts shows no percentage, but the
            // call still processes events.
            if (picture) picture->SetProgress(static_cast<int>(std::lround(fraction * 100)));
            pump();
        };
        monitor.onText = [&](const std::string& text) {
            if (form) form->Panel1->setText(platform::ToUnicode(text));
            pump();
        };
        monitor.shouldBreak = [&] {
            // Events come first, so that a click waiting in the queue can count in this very
            // answer.
            pump();
            return (form && form->BreakPressed) || platform::BreakRequested();
        };
        try {
            // An exception ends the work as a failure, and the code below still hides the window
            // and shows the error text.
            ok = work(monitor);
        } catch (const std::exception& e) {
            error = e.what();
            ok = false;
        }
        shown->hide();
    }
    // An error takes precedence over DoneMessage. Work that returns false without throwing, for
    // instance after a break, ends without any message.
    if (!error.empty())
        platform::MessageBox(error, window.Caption.empty() ? "Error" : window.Caption,
                             platform::MessageButtons::Ok, platform::MessageIcon::Error);
    else if (ok && !window.DoneMessage.empty())
        platform::ShowMessage(window.DoneMessage);
    return ok;
}

void InstallModalWorkWindows()
{
    SetModalWorkRunner(RunModalWorkInWindows);
}

} // namespace qv
