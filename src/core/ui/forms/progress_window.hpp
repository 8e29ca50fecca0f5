// The shared progress window of long calculations and the gauge-only progress picture.
//
// One program-wide hidden instance of TTT_Progr serves every calculation through the Progress...
// routines: open it, update the gauge and the message, show the remaining time, poll the cancelled
// flag, close it with ProgressDone (which leaves a fresh hidden instance). Its Break button
// broadcasts 1809, sets the gauge to 0 and the cancelled flag. While ApplicationMinimized is set no
// progress window is shown or kept on top.
#pragma once

#include "core/notify/work_monitor.hpp"
#include "core/ui/forms/gauge.hpp"
#include "platform/ui/form.hpp"

#include <cstdint>
#include <string_view>

class QLabel;
class QPushButton;
class QFrame;

namespace qv {

class TTT_Progr : public platform::Form
{
public:
    TTT_Progr();
    ~TTT_Progr() override;

    TGauge* Gauge1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Panel1 = nullptr; // the remaining time
    QPushButton* BitBtn1 = nullptr;

    bool Cancelled = false;
    std::int32_t FirstItem = 0;
    std::int32_t LastItem = 0;
    std::int64_t BeginTime = 0; // milliseconds; 0 = no measurement

    // The Break button.
    void Button1Click();

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
};

// The shared instance (made on first use, hidden).
TTT_Progr& TT_Progr();

// The program's progress display: while false, the calculations that would open the shared window
// (the bar table's allocation among them) run without it.
inline bool ProgressDisplayEnabled = true;

void ProgressStart(std::string_view caption, std::string_view message, bool showBreak);
void ProgressSetPercent(int percent); // 0..255
void ProgressSetText(std::string_view text);
bool ProgressCancelled();
void ProgressDone();
void ProgressBeginTimer(std::int32_t first, std::int32_t last);
void ProgressShowRemaining(std::int32_t current);

// A work monitor for engine loops that reports to the shared window (percent of the work) and
// polls its Break button and the program-wide break flag.
qv::WorkMonitor ProgressWorkMonitor();

class TProgressPicture : public platform::Form
{
public:
    TProgressPicture();
    TGauge* Gauge1 = nullptr;
    void SetProgress(int percent);

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
};

// The program's progress picture: the first TProgressPicture among the program's forms, or nullptr
// while none exists.
TProgressPicture* ProgramProgressPicture();

} // namespace qv
