#pragma once
// The stage list window of a scenario run (TWWQV_Q_Solutions): a stay-on-top tool window without
// border icons that lists the stages of the script and marks the one reached, with "Break",
// "Continue" (while the run waits) and "Help" (while a help topic is set), and a panel with the mode.
#include "platform/ui/form.hpp"

#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace qv {

class TWWQV_Q_Solutions : public platform::Form
{
public:
    explicit TWWQV_Q_Solutions(platform::Form* owner = nullptr);

    QGroupBox* GroupBox1 = nullptr;  // "Stages"
    QListWidget* ListBox1 = nullptr; // the stages, owner-drawn, items 17 pixels high
    QPushButton* BitBtn1 = nullptr;  // "Break"
    QPushButton* BitBtn2 = nullptr;  // "Continue"
    QPushButton* BitBtn3 = nullptr;  // "Help"
    QLabel* Panel1 = nullptr;        // the mode
    QTimer* Timer1 = nullptr;        // 300 ms

    // The flags the window works on; by default its own. The runner points them at its run context.
    bool* BreakFlag = &ownBreak_;
    bool* BreakFlag2 = nullptr; // a second break flag (none in this program)
    bool* Waiting = &ownWaiting_;
    std::string* HelpTopic = &ownHelpTopic_;

    std::vector<std::string> ReachedStages;
    std::string CurrentStage;
    int StageIndex = -1;

    // A non-empty text is added to the reached stages and the next item becomes the current one; the
    // text is always kept as the current stage text and the list repainted.
    void ShowStage(const std::string& Text);
    // "Back Testing Mode" (white on blue) or "Final Forecast Mode" (yellow on red).
    void SetMode(bool FinalForecast);

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Timer1Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The break flags set, the waiting flag cleared ("Break" and closing).
    void SetBreak();

    bool ownBreak_ = false;
    bool ownWaiting_ = false;
    std::string ownHelpTopic_;
};

} // namespace qv
