#pragma once
// The back-testing scenario editor TWWQV_NN_BT "Neural Net Backtesting " with its "Add Input"
// (TWWQV_NN_BT_1) and "Add Backtesting Criteria" (TWWQV_NN_BT_2) dialogs: outputs, model
// definitions, criteria, how the LBC moves, the files of "Lib". "Close and Execute" ends with OK and
// the "Neural Net" window runs the scenario.
#include "app/style/analysis_style.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/backtestrun/scenario_editing.hpp"
#include "platform/ui/form.hpp"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qv {

class TFindDynamic;
class TPredictorProfile;
class TOrvuDoubleList;

inline constexpr const char* BTSaveQuestion = "Do you want to save this Back Testing scenario into file?";
inline constexpr const char* BTAddInputIni = "bt1.ini";
inline constexpr const char* BTAddCriteriaIni = "bt2.ini";

// The text of a lengths or horizons box with Value appended after a blank unless it is among
// Present already.
std::string AppendIntervalLength(const std::string& Text, int Value, const std::vector<int>& Present);

// "Calculator": a training and a testing interval in bars with the dates they span before and
// after the LBC; "Add Training Interval" / "Add Testing Interval" end it with OK.
class TWWQV_NN_BT_Calc : public platform::Form
{
public:
    TWWQV_NN_BT_Calc(TFindDynamic* Series, const TOrvuDoubleList* Axis, const TPredictorProfile* Profile,
                     platform::Form* owner = nullptr);
    void UpdateIntervals();
    QSpinBox* SpinEdit1 = nullptr; // "Training Interval"
    QSpinBox* SpinEdit2 = nullptr; // "Testing Interval"
    QLabel* Panel1 = nullptr;
    QLabel* Panel2 = nullptr;
    QLabel* Panel3 = nullptr;
    QLabel* Panel4 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Add Training Interval"
    QPushButton* BitBtn2 = nullptr; // "Add Testing Interval"
    QPushButton* BitBtn3 = nullptr; // Cancel

private:
    TFindDynamic* series_;
    const TOrvuDoubleList* axis_;
    const TPredictorProfile* profile_;
};

// "Add Input".
class TWWQV_NN_BT_1 : public platform::Form
{
public:
    // With TwoEvents the window's model is offered first as "Current Model".
    explicit TWWQV_NN_BT_1(bool TwoEvents, platform::Form* owner = nullptr);
    // The Calculator's references (none: its button does nothing).
    TFindDynamic* Series = nullptr;
    const TOrvuDoubleList* Axis = nullptr;
    const TPredictorProfile* Profile = nullptr;
    void CalculatorClick();
    QPushButton* BitBtn4 = nullptr; // "Calculator"
    TModelDefinitionRequest Request() const;
    void Timer1Timer();
    // The name and the image of each model item: 0 "Current Model", 1 "*.hpp", 2 "*.hyp", 3 the
    // built-in models (drawn beside the item's coded text).
    std::vector<std::string> Names;
    std::vector<int> ItemImages;
    // The dialog's copy of the analysis style, taken at creation and kept in "bt1.ini": its spectrum
    // calculation and cycle-model options go into the definitions.
    T_QV_All_Options Style;
    // "Spectrum Options" / "Astro Options" (or a double click on the list): the style options window
    // on the copy, for the selected built-in model.
    void OptionsClick();
    // "BI" only when the spectrum's basic interval is counted in cycles ("Last Cycles") or bars
    // ("Last Bars").
    void ApplyBIVisibility();
    QWidget* GroupBox3 = nullptr;   // shown for the two built-in models
    QPushButton* BitBtn5 = nullptr; // "Spectrum Options" / "Astro Options"
    QLabel* Panel4 = nullptr;       // the options' caption
    QLabel* LabelBI = nullptr;

    QComboBox* ComboBox1 = nullptr;    // "Training Regime"
    QLineEdit* Edit1 = nullptr;        // the lengths
    QSpinBox* SpinEdit2 = nullptr;     // training steps
    QSpinBox* SpinEdit3 = nullptr;     // retraining steps
    QSpinBox* SpinEdit4 = nullptr;     // hidden units
    QComboBox* ComboBox2 = nullptr;    // "NN+LIN", "NN", "LIN"
    QComboBox* ComboBox3 = nullptr;    // "Steps", "Epoh"
    QDoubleSpinBox* NumInp1 = nullptr; // "Stock Market Memory"
    QListWidget* CheckListBox1 = nullptr;
    QLabel* Panel3 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "More": the group "Spectrum Options"
    QWidget* GroupBox4 = nullptr;
    QLineEdit* Edit2 = nullptr;     // "BI"
    QLineEdit* Edit3 = nullptr;     // "N Overtones"
    QLineEdit* Edit4 = nullptr;     // "Min Overtone"
    QCheckBox* CheckBox2 = nullptr; // "R"
    QSpinBox* SpinEdit1 = nullptr;  // the draws of "R"
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

protected:
    // Showing reads "bt1.ini" (when it exists); hiding (OK or Cancel) writes it.
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
};

// "Add Backtesting Criteria".
class TWWQV_NN_BT_2 : public platform::Form
{
public:
    explicit TWWQV_NN_BT_2(platform::Form* owner = nullptr);
    TFindDynamic* Series = nullptr;
    const TOrvuDoubleList* Axis = nullptr;
    const TPredictorProfile* Profile = nullptr;
    void CalculatorClick();
    QPushButton* BitBtn4 = nullptr; // "Calculator"
    TBT_Test_Info Template() const;
    std::vector<int> Horizons() const;
    // Which parameter groups the kind shows.
    void ApplyKind();
    void Timer1Timer();

    QComboBox* ComboBox1 = nullptr; // the criterion kind
    QWidget* Panel1 = nullptr;      // the horizons
    QLineEdit* Edit1 = nullptr;
    QWidget* DirectionPanel = nullptr;
    QComboBox* ComboBox2 = nullptr; // direction method
    QWidget* TradesPanel = nullptr;
    QSpinBox* SpinEdit1 = nullptr;     // "Amount of trades"
    QDoubleSpinBox* NumInp1 = nullptr; // "Min Swing"
    QComboBox* ComboBox3 = nullptr;    // "Normal", "Exclude first trade after LBC"
    QCheckBox* CheckBox1 = nullptr;    // "Inv."
    QWidget* TwoTradesPanel = nullptr;
    QSpinBox* SpinEdit2 = nullptr; // "Two trades within"
    QWidget* ComparePanel = nullptr;
    QComboBox* ComboBox4 = nullptr; // compare mode
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

protected:
    // The same with "bt2.ini".
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
};

class TWWQV_NN_BT : public platform::Form
{
public:
    // Intervals: the "Neural Net" window's LBC filter intervals, edited by "LBC Filter" (none: the
    // button does nothing).
    // Profile: the window's LBC, which "Training/Testing Intervals" may move.
    TWWQV_NN_BT(TFindDynamic* Series, const TOrvuDoubleList* Axis, TPredictorProfile* Profile, bool TwoEvents,
                std::vector<std::pair<double, double>>* Intervals = nullptr, platform::Form* owner = nullptr);

    TBack_Testing_Info Info;
    bool Changed = false;
    int Available = 0; // testing points

    void RefreshEditor();
    void UpdateTestingPoints();
    void Timer1Timer();
    // The buttons.
    void AddOutputClick();
    void AddInputsClick();
    void AddCriteriaClick();
    void NewClick();
    bool SaveClick();
    void SaveAsClick();
    void OpenClick();
    // "Close and Execute": refused, with the number box's message, while "Increment LBC" is 0.
    void CloseAndExecuteClick();
    // "Training/Testing Intervals": the intervals dialog over the scenario's steps; on OK the testing
    // points are counted again after the LBC it set and every window repaints its charts (1349).
    void IntervalsClick();

    QLineEdit* Edit1 = nullptr; // the name
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QListWidget* ListBox3 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;        // "Increment LBC" ... "times"
    QSpinBox* SpinEdit2 = nullptr;        // "Shift LBC" ... "bars ahead"
    QCheckBox* CheckBox1 = nullptr;       // "Randomize before Training"
    QComboBox* ComboBox1 = nullptr;       // the LBC mode
    QCheckBox* CheckBox2 = nullptr;       // "Create Pictures"
    QCheckBox* CheckBox3 = nullptr;       // "Detailed"
    QSpinBox* SpinEdit4 = nullptr;        // "Singular Shift"
    QLabel* Panel13 = nullptr;            // the status line
    QPushButton* BitBtn8 = nullptr;       // "Training/Testing Intervals", beside the status line
    QPushButton* BitBtn7 = nullptr;       // "Options" (the program's back-testing options)
    QPushButton* SpeedButton10 = nullptr; // "Debug" (a toggle: the scenario's debug flag)
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QPushButton *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr;
    QPushButton *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton9 = nullptr;
    QPushButton* BitBtn12 = nullptr;      // "General"
    QPushButton* BitBtn13 = nullptr;      // "Auto Break"
    QPushButton* SpeedButton11 = nullptr; // "Modify"
    QPushButton* BitBtn10 = nullptr;      // "LBC Filter"
    QPushButton* BitBtn9 = nullptr;       // "Calculate!" (the naive forecast test, message 1412)
    QDoubleSpinBox* NumInp1 = nullptr;    // "Time Filter (military time 0..24)" from
    QDoubleSpinBox* NumInp2 = nullptr;    // to
    QPushButton* BitBtn11 = nullptr;      // its "OK"
    QLabel* Panel16 = nullptr;            // the list counts
    QLabel* Panel17 = nullptr;
    QLabel* Panel19 = nullptr;
    // The "Neural Net" form that runs the naive forecast test (none: "Calculate!" does nothing).
    platform::Form* NeuralNetForm = nullptr;
    QPushButton* BitBtn5 = nullptr; // "New"
    QPushButton* BitBtn3 = nullptr; // "Open"
    QPushButton* BitBtn4 = nullptr; // "Save"
    QPushButton* BitBtn6 = nullptr; // "Save As"
    QPushButton* BitBtn1 = nullptr; // "Close and Execute"
    QPushButton* BitBtn2 = nullptr; // "Close"

private:
    TFindDynamic* series_;
    const TOrvuDoubleList* axis_;
    TPredictorProfile* profile_;
    bool twoEvents_;
    std::vector<std::pair<double, double>>* intervals_;
    bool refreshing_ = false;
    void StoreControls();
};

} // namespace qv
