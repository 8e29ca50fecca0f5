#pragma once
// TWWQV_NN_BT_3 "Back Testing": the modeless, stay-on-top dialog of a back-testing run. It shows the
// run's progress, the current model and LBC, the current best results and a history of the steps;
// its buttons pause, skip or break the run, back up the results so far, open the results viewer and
// send the program to the background. The run (TBackTestRun) reads its "Delay" and margins.
#include "platform/ui/form.hpp"

#include <atomic>
#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qv {

class TBack_Testing_Info;
class TBackTestRun;

inline constexpr const char* BTBreakQuestion = "Do you really want to break the Back Testing procedure?";

// Set while "Background" is down: each window restores its style from it on message 1424.
inline bool BTBackground = false;

class TWWQV_NN_BT_3 : public platform::Form
{
public:
    explicit TWWQV_NN_BT_3(platform::Form* owner = nullptr);
    ~TWWQV_NN_BT_3() override;

    // The results viewer over a scenario (modal). Empty: "Preview" stays disabled and the run's end
    // shows nothing.
    static std::function<void(TBack_Testing_Info& Info, QWidget* Parent)>& ResultsViewerHook();

    // The run it follows (its flags, its backup) and the scenario.
    void Attach(TBackTestRun* Run, TBack_Testing_Info* Info);
    void Detach();

    // The run's writes.
    void SetDonePercent(int Percent);
    void ShowRunProgress(int Model);
    void AddHistoryLine(const std::string& Line);
    void AddLogLine(const std::string& Line);
    void SetStatus(const std::string& Text);
    // The results viewer over the scenario, when there is one.
    void ShowBacktestViewer();

    // Holds the run while "Pause" is down (handling window messages).
    void WaitWhilePaused();

    // The buttons.
    void BitBtn1Click();      // "Break"
    void BitBtn3Click();      // "Skip"
    void BitBtn2Click();      // "Preview"
    void BitBtn4Click();      // "Backup"
    void SpeedButton2Click(); // "Background"
    void BitBtn5Click();      // "Clear"

    QLabel* StaticText1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* Label1 = nullptr; // "Current Model"
    QLabel* Label2 = nullptr; // the LBC
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BitBtn1 = nullptr;      // "Break"
    QPushButton* SpeedButton1 = nullptr; // "Pause"
    QPushButton* BitBtn2 = nullptr;      // "Preview"
    QPushButton* BitBtn4 = nullptr;      // "Backup"
    QPushButton* SpeedButton2 = nullptr; // "Background"
    QPushButton* BitBtn3 = nullptr;      // "Skip"
    QSpinBox* SpinEdit1 = nullptr;       // "Left margin"
    QSpinBox* SpinEdit3 = nullptr;       // "Right margin"
    QSpinBox* SpinEdit2 = nullptr;       // "Delay"
    QPlainTextEdit* RichEdit1 = nullptr; // "Validate Correlations" (hidden)
    QPlainTextEdit* Memo1 = nullptr;     // "Current Best"
    QLabel* Panel1 = nullptr;            // the estimate and the free memory
    QLabel* Panel2 = nullptr;            // the options line
    QPlainTextEdit* RichEdit2 = nullptr; // page "History"
    QPushButton* BitBtn5 = nullptr;      // "Clear"
    QTabWidget* PageControl1 = nullptr;

    // The preview may run once the run has something to show.
    void EnablePreview();

private:
    TBackTestRun* run_ = nullptr;
    TBack_Testing_Info* info_ = nullptr;
};

} // namespace qv
