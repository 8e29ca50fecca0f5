#pragma once
// The advisor: a self-closing note window ("Quorvane Advisor") and the glide of the mouse pointer
// onto the control an advice is about.
#include "platform/ui/form.hpp"

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>

class QLabel;
class QWidget;

namespace platform {
class Timer;
}

namespace qv {

// How long an advisor window stays: ShowAdvisorMessage 9000 ms from 15 characters on, else 4000;
// ShowAdvisorBrief 5000 and 3000; a note 40,000,000,000 ms (it does not close by itself).
std::int64_t AdvisorMessageDuration(const std::string& text);
std::int64_t AdvisorBriefDuration(const std::string& text);
inline constexpr std::int64_t AdvisorNoteDuration = 40000000000LL;

// True for 'x', 'X' and the Cyrillic letter on that key (bytes 247 and 215 of Windows-1251).
bool IsAdvisorBreakChar(char16_t ch);

class TWW_MergeText1 : public platform::Form
{
public:
    TWW_MergeText1();
    ~TWW_MergeText1() override;

    QLabel* Label1;
    QWidget* Panel1; // "Press any key to continue or X to break"

    std::int64_t StartTime = 0;
    std::int64_t Duration = 0;
    bool* BreakFlag = nullptr;

    // Starts the clock (when the window is shown).
    void Start();
    // The 300 ms timer: closes the window once Duration has passed.
    void Timer1Timer();
    // A key: any closes; the break key also sets the flag.
    void KeyPressed(char16_t ch);
    void CloseAdvisor();
    bool Closed() const { return closed_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<platform::Timer> timer_;
    bool closed_ = false;
};

// The advisor window opened by ShowAdvisorMessage or ShowAdvisorBrief, while it is open.
TWW_MergeText1* CurrentAdvisorWindow();

void ShowAdvisorMessage(const std::string& text, bool* BreakFlag);
void ShowAdvisorBrief(const std::string& text);
void ShowAdvisorNote(const std::string& text, TWW_MergeText1*& window);
void CloseAdvisorNote(TWW_MergeText1*& window);

// The point the pointer glides to: the control's centre, or for a list box half its width and 5
// pixels below its top (in the control's own coordinates).
QPoint GlideTargetInControl(const QRect& controlRect, bool listBox);
// Step i of n from start to target, each coordinate rounded.
QPoint GlidePoint(QPoint start, QPoint target, int i, int n);

// The pointer glides in 70 steps (Slow and ToPoint: 300) with 4 ms pauses; it stops early when the
// program-wide break flag is set. Returns the number of steps made.
int AnimateCursorToControl(QWidget* from, QWidget* to);
int AnimateCursorToControl2(QWidget* from, QWidget* to);
int AnimateCursorToControlSlow(QWidget* from, QWidget* to);
int AnimateCursorToPoint(QWidget* from, QPoint target);
// The same glide in 61 steps (i = 0 .. 60), as the chart data dialog moves the pointer onto a list.
int GlideCursorToControl(QWidget* from, QWidget* to);

} // namespace qv
