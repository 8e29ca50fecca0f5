#pragma once
// The "Save Task" window (TWTSK_Save): the worksheet's file name and the task fields of the price
// series that decide what happens when the worksheet is opened again; and the progress window of
// saving and opening (TWTSK_Process).
#include "core/ui/forms/orvu_font_form.hpp"

#include <memory>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace platform {
class Timer;
}

namespace qv {

class TFFr_DF;
class TTime_Set;

class TWTSK_Save : public TOrvuFontForm
{
public:
    explicit TWTSK_Save(platform::Form* owner = nullptr);
    ~TWTSK_Save() override;

    TTime_Set* Series = nullptr; // the series whose task fields it edits

    QLineEdit* Edit1 = nullptr; // "Save to File"
    QToolButton* SpeedButton1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;   // "Forecast Horizon" ... "bars"
    QPushButton* BitBtn12 = nullptr; // "Exchange Time Zone"
    QPushButton* BitBtn3 = nullptr;  // "Objects"
    QCheckBox* CheckBox2 = nullptr;  // "Set LBC to last price bar"
    QGroupBox* GroupBox1 = nullptr;  // "Update"
    QCheckBox* CheckBox1 = nullptr;  // "Update Automatically"
    TFFr_DF* FFr_DF1 = nullptr;      // the data source of the update
    QLineEdit* Edit2 = nullptr;      // "Run Solution"
    QToolButton* SpeedButton2 = nullptr;
    QPushButton* BitBtn1 = nullptr;          // OK
    QPushButton* BitBtn2 = nullptr;          // Cancel
    std::unique_ptr<platform::Timer> Timer1; // 500 ms: OK enabled while a file name is given

    void FormCreate();
    void Timer1Timer();
    void CheckBox1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn12Click();
    void BitBtn3Click();
};

// Shows the Save Task window for the task fields of the series; true when it was closed with OK.
// Only OK copies the window's values back: the data source, the file name (extension ".wqv", a
// name without a folder put in the folder "Work" of the program folder), the automatic update, the
// horizon, the LBC on the last bar and the script to run. Cancel leaves every task field as it was.
bool ExecuteSaveTaskDialog(TTime_Set& Series);

// The progress window: on top, without a close button, light yellow, its two panels in bold red
// Arial, each 36 pixels narrower than the window.
class TWTSK_Process : public TOrvuFontForm
{
public:
    explicit TWTSK_Process(platform::Form* owner = nullptr);

    QLabel* Panel1 = nullptr; // the step
    QLabel* Panel2 = nullptr; // a second line
    void FormCreate();
    // Panel1's text, shown at once.
    void Step(const std::string& Text);
};

inline constexpr std::uint32_t ProcessWindowColor = 8454143; // light yellow

} // namespace qv
