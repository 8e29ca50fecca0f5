#pragma once
// The info balloon (TWW_InfoHelp): a small borderless, stay-on-top, rounded window that shows one
// help text at the mouse cursor for a time that grows with the text's length and then closes by
// itself. "Next (N)" closes it at once, "Break (X)" also sets the program's break flag (so that a
// caller showing several texts in a row stops), "Pause" holds it while the countdown goes on.
// ShowInfoHelp shows one balloon modally.
#include "platform/ui/form.hpp"

#include <memory>
#include <string>

class QPushButton;
class QWidget;

namespace platform {
class Timer;
}

namespace qv {

// The base time of a text of Length characters: 2000 ms below 15, 3000 up to 70, 4000 up to 100,
// 5000 up to 150, else 7000.
int InfoHelpBaseTime(int Length);
// Where a window of Width x Height opens at the cursor (X, Y) on a screen of ScreenWidth x
// ScreenHeight: at the cursor, or left of it (and above it) when it would reach the screen's right
// (bottom) edge.
struct BalloonPlace
{
    int Left = 0, Top = 0;
};
BalloonPlace PlaceBalloon(int X, int Y, int Width, int Height, int ScreenWidth, int ScreenHeight);

inline constexpr int InfoHelpWidth = 437;
inline constexpr int InfoHelpTextLimit = 1000;

class TWW_InfoHelp : public platform::Form
{
public:
    explicit TWW_InfoHelp(const std::string& Text, platform::Form* owner = nullptr);
    ~TWW_InfoHelp() override;

    std::string Text; // at most 1000 characters
    int CornerRadius = 0;
    int ShowTime = 0; // ms
    int Elapsed = 0;  // ms; -1 once closed by itself

    void Timer1Timer();
    // The keys: "N" closes; "X" (and the codes 247 and 215) sets the break flag and ends the time.
    void KeyChar(int Code);
    void SpeedButton1Click(); // "Next (N)"
    void SpeedButton2Click(); // "Break (X)"
    void SpeedButton3Click(); // "Pause" / "Continue"
    bool Paused() const;

    QWidget* PaintBox1 = nullptr; // the text, word-wrapped in bold red on light yellow
    QWidget* Panel1 = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    std::unique_ptr<platform::Timer> Timer1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Finish();
};

// Shows Text in a balloon at the cursor for round(base time x Factor) ms, modally; returns when it
// has closed.
void ShowInfoHelp(const std::string& Text, double Factor);

} // namespace qv
