#pragma once
// The "Time Frame" window (the bar grid set by hand: its first and last moment and its bar period),
// the "Random LBC" window (a back-test step by hand or on a timer) and the "Info" window (the
// chart cursor's moment in another zone), with the main window's commands that open them.
#include "app/ui/registry/window_hooks.hpp"
#include "core/time/time_zone.hpp"
#include "platform/ui/form.hpp"

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace platform {
class Timer;
}

namespace qv {

class TFindDynamic;

class TSS_IntervalN : public platform::Form
{
public:
    TSS_IntervalN();

    TFindDynamic* Series = nullptr; // set by the opener before every showing

    QLabel* Panel2;        // the grid's first moment
    QLabel* Panel3;        // the grid's last moment
    QPushButton* BitBtn3;  // "TMin"
    QPushButton* BitBtn9;  // "TMax"
    QComboBox* ComboBox2;  // "Tick Size ="
    QLabel* Panel1;        // N + " records"
    QPushButton* BitBtn12; // the exchange location
    QPushButton* BitBtn1;  // "Close"

    void FormShow();
    void ShowSpan();
    void BitBtn3Click();
    void BitBtn9Click();
    void ComboBox2Click();
    void BitBtn12Click();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    double SelectedStep() const;
    // The date dialog on chart 2 for an end of the grid (First: "TMin"); false when not confirmed.
    bool EditEnd(bool First, double& T);
    // Steps 6 and 7 of a change of the grid's ends: fit, crop and size (FirstEnd: "TMin" and a period
    // choice, which size with one extra point and reset the body flags).
    void ApplySpan(double TMin, double TMax, bool FirstEnd);
    void ShowCount();
};

class TTQV_Random_LBC : public platform::Form
{
public:
    TTQV_Random_LBC();
    ~TTQV_Random_LBC() override; // writes "Random_LBC.ini"

    QTabWidget* PageControl1;  // "Set LBC Randomly" (mode 0) and "Even Shift" (1)
    QTabWidget* PageControl2;  // "Auto" and "Options"
    QSpinBox* SpinEdit1;       // "Use last price bars" %
    QSpinBox* SpinEdit5;       // "Even shift on" bars
    QSpinBox* SpinEdit2;       // before
    QSpinBox* SpinEdit3;       // after
    QSpinBox* SpinEdit6;       // "Delay" msec.
    QSpinBox* SpinEdit4;       // "K steps"
    QCheckBox* CheckBox1;      // "Train NN"
    QCheckBox* CheckBox2;      // "Randomize NN"
    QCheckBox* CheckBox4;      // "Recalculate Spectrum"
    QToolButton* SpeedButton1; // "Auto"
    QCheckBox* CheckBox3;      // "Transp."
    QPushButton* BitBtn1;      // "OK"
    QPushButton* BitBtn2;      // close
    std::unique_ptr<platform::Timer> Timer1;

    // The values the main window's run takes (message 1425).
    RandomLbcRequest Request() const;
    void BitBtn1Click();
    void CheckBox3Click();
    void PageControl1Change();
    void SpinEdit6Change();
    void SpeedButton1Click();
};

class TWW_Current_Info : public platform::Form
{
public:
    TWW_Current_Info();

    QLabel* Panel1;            // the chart cursor's text
    QLabel* Panel3;            // the zone line
    QToolButton* SpeedButton1; // "Exchange location": loads a ".tz" history
    double Moment = 1e10;      // the moment shown; 1e10 none
    std::unique_ptr<T_TZ> ZoneHistory;

    void UpdateZoneLine();
    void SpeedButton1Click();
    // The chart's mouse move: the cursor text, and when the window is visible the moment.
    void ShowCursor(const std::string& Text, double T);
};

// Registers "TSS_IntervalN" and "TWW_Current_Info", the commands "SpeedButton12Click" ("TMin /
// TMax"), "SetRandomLBC1Click" and "CurrentInformation1Click", and the main window's reading of a
// "Random LBC" window for message 1425.
void InstallTimeFrameWindows();

} // namespace qv
