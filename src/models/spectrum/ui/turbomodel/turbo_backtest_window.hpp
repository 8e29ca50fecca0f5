#pragma once
// "Dozaz Avivar Back Testing" (TTTQV_Turbo_Spectrum_BT): the scenario and the run ("BT"), the sorted
// and filtered results ("Back Testing Results"), the sign-inversion analysis ("Inversions"), the
// per-parameter statistic ("Statistic") and the engine's fixed settings ("Fixed Parameters"). The
// "*" button of a Dozaz Avivar window opens it as a viewer of saved results with "Set Model".
#include "models/spectrum/turbomodel/turbo_backtest.hpp"
#include "models/spectrum/turbomodel/turbo_results.hpp"
#include "platform/ui/form.hpp"

#include <QPointer>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace qv {

class TNumInp;
class TTime_Set;

inline constexpr const char* TurboBackTestClass = "TTTQV_Turbo_Spectrum_BT";

class TTTQV_Turbo_Spectrum_BT : public platform::Form
{
public:
    explicit TTTQV_Turbo_Spectrum_BT(platform::Form* owner = nullptr);
    ~TTTQV_Turbo_Spectrum_BT() override;

    TTime_Set* PriceData = nullptr;
    QPointer<QWidget> CallerWindow;
    TTurboResults Results;
    bool StopRun = false;
    bool Running = false;
    // The clock of the run's speed and remaining-time read-out (the steady clock; tests set their own).
    std::function<std::chrono::steady_clock::time_point()> RunClock = [] {
        return std::chrono::steady_clock::now();
    };

    QTabWidget* PageControl1 = nullptr;
    // --- "BT" ---
    QSpinBox* SpinEdit1 = nullptr;  // "Sample Size"
    QComboBox* ComboBox1 = nullptr; // "Kind"
    QSpinBox *SpinEdit2 = nullptr, *SpinEdit3 = nullptr, *SpinEdit6 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit8 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
              *Edit5 = nullptr, *Edit6 = nullptr, *Edit7 = nullptr, *Edit11 = nullptr, *Edit14 = nullptr;
    QCheckBox* CheckBox1 = nullptr;              // "Storage"
    QLabel *Panel1 = nullptr, *Panel2 = nullptr; // "Info"
    QPushButton* BitBtn2 = nullptr;              // "Calculate"
    QPushButton* BitBtn3 = nullptr;              // "Break"
    QProgressBar* Gauge1 = nullptr;
    QLabel *Panel5 = nullptr, *Panel11 = nullptr;
    QToolButton* SpeedButton1 = nullptr;                                    // "Pause"
    QPushButton *BitBtn7 = nullptr, *BitBtn8 = nullptr, *BitBtn9 = nullptr; // scenario open, save, default
    QSpinBox* SpinEdit7 = nullptr;   // automatic save every 1000 x this many LBCs
    QPushButton* BitBtn16 = nullptr; // "!!!"
    // --- "Back Testing Results" ---
    QComboBox* ComboBox2 = nullptr;  // "Sort by"
    QPushButton* BitBtn4 = nullptr;  // "Ok" (sort)
    QLineEdit* Edit9 = nullptr;      // key word
    QSpinBox* SpinEdit5 = nullptr;   // "Critical effect %"
    QPushButton* BitBtn10 = nullptr; // "OK" (display)
    QListWidget* ListBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;                                   // "Intervals confirmation"
    QPushButton* BitBtn12 = nullptr;                                   // "Set Model"
    QLineEdit *Edit10 = nullptr, *Edit12 = nullptr, *Edit13 = nullptr; // instrument, bar, horizon
    QPushButton* BitBtn15 = nullptr;                                   // "->"
    QLabel* Panel10 = nullptr;
    QToolButton *SpeedButton4 = nullptr, *SpeedButton5 = nullptr; // open, save results
    QPushButton* BitBtn14 = nullptr;                              // save filtered
    QPushButton *BitBtnCl1 = nullptr, *BitBtnCl2 = nullptr;       // "Cl": the details, the list
    // --- "Inversions" ---
    QSpinBox* SpinEdit4 = nullptr; // "Memory"
    QPushButton* BitBtn5 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    // --- "Statistic" ---
    QLineEdit* Edit15 = nullptr; // "Horizon="
    TNumInp* NumInp2 = nullptr;  // "Critical Effect="
    QPushButton* BitBtn17 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    // --- "Fixed Parameters" ---
    TNumInp *NumInpMin = nullptr, *NumInpNyquist = nullptr, *NumInpHistory = nullptr;
    QSpinBox *SpinEditSmooth = nullptr, *SpinEditExtraction = nullptr, *SpinEditQuality = nullptr;
    QPushButton* BitBtn11 = nullptr;

    TTurboBackTestScenario Scenario() const;
    void UpdateInfo();
    void BitBtn2Click(); // the run
    void SortResults(bool Recompute);
    void ShowResults();
    void ListBox1Click();
    void BitBtn12Click(); // "Set Model"
    void BitBtn15Click(); // "->"
    void BitBtn5Click();  // inversions
    void BitBtn17Click(); // statistic
    void BitBtn11Click(); // fixed parameters
    bool SaveResults(const std::string& Name);
    // The results that pass the filter, without the scenario file.
    bool SaveFilteredResults(const std::string& Name);
    bool OpenResults(const std::string& FileName);
    void SaveScenario(const std::string& FileName);
    void LoadScenario(const std::string& FileName);

private:
    std::vector<QObject*> ScenarioControls() const;
    std::vector<QWidget*> RunLockedControls() const;
    std::vector<TBT_Info*> shown_;
};

// The viewer of saved results for a Dozaz Avivar window (not modal; it frees itself when closed).
TTTQV_Turbo_Spectrum_BT* ExecuteTurboBackTesting(TTime_Set* PriceData, QWidget* Caller);

} // namespace qv
