#pragma once
// TWWQV_NN_BT_TrainingInt "The Best Training Interval": the settings of the search, then its grid
// of correlations per tried window, the diagram of the selected column and the adoption of the
// selected window as the training regime.
#include "models/neural/backtestrun/training_interval.hpp"
#include "platform/ui/form.hpp"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace qv {

class TTQV_NN_Window;

class TWWQV_NN_BT_TrainingInt : public platform::Form
{
public:
    explicit TWWQV_NN_BT_TrainingInt(platform::Form* owner = nullptr);

    TTrainingIntervalSearch Search() const;
    // The grid from the results (the best row selected); nothing without results.
    void ShowResults(const TTrainingIntervalResults& Results, const std::vector<std::string>& OutputNames,
                     double DaysPerBar);
    // The length of the selected data row (-1 none).
    int SelectedLength() const;
    void Timer1Timer();

    QSpinBox* SpinEdit1 = nullptr; // "Min  Training Interval"
    QSpinBox* SpinEdit2 = nullptr; // "Test"
    QSpinBox* SpinEdit3 = nullptr; // "Train"
    QSpinBox* SpinEdit4 = nullptr; // "Verify on"
    QLabel* Label8 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK, then "Set Training Int."
    QPushButton* BitBtn2 = nullptr; // Cancel
    QTableWidget* StringGrid1 = nullptr;
    QLabel* Panel2 = nullptr;
    QComboBox* ComboBox1 = nullptr; // "Days", "Bars"
    QWidget* PaintBox1 = nullptr;
    std::vector<double> Series; // the diagram: the selected column over the tests

private:
    TTrainingIntervalResults results_;
    double daysPerBar_ = 1;
    void GridClick();
};

// 'Fiding the best Training Interval (fixed LBC)' on the window: nothing when fewer than 5 bars
// follow the LBC.
void FidingthebestTrainingIntervalfixedLBC1Click(TTQV_NN_Window& Window);

} // namespace qv
