/*
 * Shows small self-closing windows at the pointer and glides the pointer onto controls. RunAdvisor
 * runs a window modally, records it as the current one and deletes it afterwards, while
 * ShowAdvisorNote returns at once and leaves the window to its caller, who frees it with
 * CloseAdvisorNote. Timer, keys and clicks all end in CloseAdvisor, which acts only once. The
 * animation functions differ just in their target and step count and share Glide.
 */
#include "core/ui/dialogs/advisor_window.hpp"

#include "core/geometry/pixel_mapping.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/desktop.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/timer.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPolygon>
#include <QRegion>
#include <QThread>
#include <QVBoxLayout>

namespace qv {

namespace {

// Returns a reference, so that RunAdvisor can assign the shared pointer and the destructor can
// clear it.
TWW_MergeText1*& Current()
{
    static TWW_MergeText1* current = nullptr;
    return current;
}

} // namespace

std::int64_t AdvisorMessageDuration(const std::string& text)
{
    // size() counts bytes: 14 give 4000 ms, 15 give 9000 ms.
    return text.size() >= 15 ? 9000 : 4000;
}

std::int64_t AdvisorBriefDuration(const std::string& text)
{
    return text.size() >= 15 ? 5000 : 3000;
}

bool IsAdvisorBreakChar(char16_t ch)
{
    return ch == u'x' || ch == u'X' || ch == platform::ToUnicodeChar(247, platform::CodePage::Windows1251) ||
           ch == platform::ToUnicodeChar(215, platform::CodePage::Windows1251);
}

TWW_MergeText1::TWW_MergeText1()
{
    setObjectName("WW_MergeText1");
    setWindowTitle("Quorvane Advisor");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    setPalette(pal);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(3, 3, 3, 3);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label1->installEventFilter(this);
    top->addWidget(Label1, 1);
    auto* panel = new QLabel("Press any key to continue or X to break", this);
    panel->setObjectName("Panel1");
    panel->setAlignment(Qt::AlignCenter);
    Panel1 = panel;
    top->addWidget(Panel1);
    resize(300, 120);
    timer_ = std::make_unique<platform::Timer>(this, 300);
    timer_->OnTimer = [this] { Timer1Timer(); };
}

TWW_MergeText1::~TWW_MergeText1()
{
    // A note from ShowAdvisorNote is not recorded here, so destroying it must leave another
    // window's entry alone.
    if (Current() == this) Current() = nullptr;
}

void TWW_MergeText1::Start()
{
    StartTime = platform::MillisecondsNow();
    timer_->SetEnabled(true);
}

void TWW_MergeText1::Timer1Timer()
{
    // Checked only on ticks 300 ms apart, so a Duration of 4000 ends at about 4200.
    if (platform::MillisecondsNow() - StartTime >= Duration) CloseAdvisor();
}

void TWW_MergeText1::KeyPressed(char16_t ch)
{
    // BreakFlag is null for briefs and notes. Otherwise it must stay valid until the window has
    // closed.
    if (BreakFlag && IsAdvisorBreakChar(ch)) *BreakFlag = true;
    CloseAdvisor();
}

void TWW_MergeText1::CloseAdvisor()
{
    if (closed_) return;
    // Set before close(), so that a call arriving during the closing returns at once.
    closed_ = true;
    timer_->SetEnabled(false);
    SetModalResult(platform::mrOk);
    close();
}

void TWW_MergeText1::keyPressEvent(QKeyEvent* event)
{
    const QString t = event->text();
    // A key without text, such as an arrow, is passed as 0: it closes the window but cannot match
    // a break character.
    KeyPressed(t.isEmpty() ? char16_t(0) : char16_t(t.at(0).unicode()));
}

void TWW_MergeText1::mousePressEvent(QMouseEvent*)
{
    CloseAdvisor();
}

bool TWW_MergeText1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonPress) {
        CloseAdvisor();
        // Returning true keeps the label from handling the click as well.
        return true;
    }
    return platform::Form::eventFilter(watched, event);
}

void TWW_MergeText1::resizeEvent(QResizeEvent* event)
{
    const int w = width(), h = height();
    QPolygon octagon;
    // Cuts 5 pixels off each corner. At 300 by 120 the right edge runs from (299, 5) to (299,
    // 114).
    octagon << QPoint(0, 5) << QPoint(5, 0) << QPoint(w - 6, 0) << QPoint(w - 1, 5) << QPoint(w - 1, h - 6)
            << QPoint(w - 6, h - 1) << QPoint(5, h - 1) << QPoint(0, h - 6);
    setMask(QRegion(octagon, Qt::OddEvenFill));
    platform::Form::resizeEvent(event);
}

void TWW_MergeText1::showEvent(QShowEvent* event)
{
    // Restarts the clock, so that Duration is counted from the moment the window is shown.
    Start();
    platform::Form::showEvent(event);
}

TWW_MergeText1* CurrentAdvisorWindow()
{
    return Current();
}

namespace {

void RunAdvisor(const std::string& text, bool* breakFlag, std::int64_t duration, bool panel)
{
    auto* w = new TWW_MergeText1;
    Current() = w;
    PlaceControlAtCursor(w, true, true);
    w->Panel1->setVisible(panel);
    // Must be set before the clock runs: Duration starts as 0, and the first tick would close the
    // window.
    w->Duration = duration;
    w->BreakFlag = breakFlag;
    w->Label1->setText(platform::ToUnicode(text));
    w->Start();
    platform::RunModal(*w);
    delete w; // closing frees the window
}

} // namespace

void ShowAdvisorMessage(const std::string& text, bool* BreakFlag)
{
    RunAdvisor(text, BreakFlag, AdvisorMessageDuration(text), BreakFlag != nullptr);
}

void ShowAdvisorBrief(const std::string& text)
{
    RunAdvisor(text, nullptr, AdvisorBriefDuration(text), true);
}

void ShowAdvisorNote(const std::string& text, TWW_MergeText1*& window)
{
    // The old pointer is overwritten unseen, so an earlier note has to be closed with
    // CloseAdvisorNote first.
    window = new TWW_MergeText1;
    window->Label1->setText(platform::ToUnicode(text));
    PlaceControlAtCursor(window, true, true);
    window->Panel1->setVisible(false);
    window->Duration = AdvisorNoteDuration;
    window->show();
    // Lets the note paint now, even if the caller goes on working without returning to the event
    // loop.
    QApplication::processEvents();
}

void CloseAdvisorNote(TWW_MergeText1*& window)
{
    delete window;
    // Resetting the pointer makes a second call harmless, as deleting null does nothing.
    window = nullptr;
}

QPoint GlideTargetInControl(const QRect& controlRect, bool listBox)
{
    return QPoint(controlRect.width() / 2, listBox ? 5 : controlRect.height() / 2);
}

QPoint GlidePoint(QPoint start, QPoint target, int i, int n)
{
    // Avoids mapping over an empty range. Otherwise, from x = 100 to x = 170 with n = 70, step 10
    // gives 110.
    if (n <= 0) return target;
    return QPoint(ValueToPixel(start.x(), target.x(), 0, n, i), ValueToPixel(start.y(), target.y(), 0, n, i));
}

namespace {

int Glide(QWidget* from, QPoint target, int n)
{
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    const QPoint start =
        from ? from->mapToGlobal(GlideTargetInControl(from->rect(), false)) : platform::CursorPosition();
    int steps = 0;
    // Both ends are included, so n = 70 sets the pointer up to 71 times, the last time on the
    // target.
    for (int i = 0; i <= n; ++i) {
        // Leaves the loop rather than the function, so the override cursor is still restored
        // below.
        if (platform::BreakRequested()) break;
        platform::SetCursorPosition(GlidePoint(start, target, i, n));
        ++steps;
        QThread::msleep(4);
        // Event handlers may run here; the loop uses only the points computed beforehand and does
        // not touch the widgets.
        if (i % 10 == 0) QApplication::processEvents();
    }
    QApplication::restoreOverrideCursor();
    return steps;
}

QPoint TargetOf(QWidget* to)
{
    // Without a control the target is the pointer's present position, read before Glide moves it.
    if (!to) return platform::CursorPosition();
    return to->mapToGlobal(GlideTargetInControl(to->rect(), qobject_cast<QListWidget*>(to) != nullptr));
}

} // namespace

int AnimateCursorToControl(QWidget* from, QWidget* to)
{
    return Glide(from, TargetOf(to), 70);
}

int AnimateCursorToControl2(QWidget* from, QWidget* to)
{
    return Glide(from, TargetOf(to), 70);
}

int AnimateCursorToControlSlow(QWidget* from, QWidget* to)
{
    return Glide(from, TargetOf(to), 300);
}

int AnimateCursorToPoint(QWidget* from, QPoint target)
{
    return Glide(from, target, 300);
}

int GlideCursorToControl(QWidget* from, QWidget* to)
{
    return Glide(from, TargetOf(to), 60);
}

} // namespace qv
