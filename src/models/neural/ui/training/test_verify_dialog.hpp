#pragma once
// "Set Training/Verifying/Testing Intervals" (TWW_TestVerify): the LBC and the verifying interval on
// the predictor profile. "Verifying Interval" is the program-wide verifying percentage; the "OK"
// beside "LBC Position" places the LBC at that percentage of the history's span; "Auto" places it the
// bars needed after it + 1 before the last bar. The counts of the training, verifying and testing
// intervals are shown beside their colours; the dialog's OK stays disabled while the verifying count
// is short of the least number asked for (checked every 500 ms). Cancel, or closing the window any
// other way, restores the verifying percentage and the LBC it was shown with.
#include "platform/ui/form.hpp"

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace qv {

class TFlickerFreePaintBox;
class TPredictorProfile;

inline constexpr const char* TestVerifyCaption = "Set Training/Verifying/Testing Intervals";

class TWW_TestVerify : public platform::Form
{
public:
    explicit TWW_TestVerify(platform::Form* owner = nullptr);

    int BarsNeededAfterLBC = -1;   // for "Auto"; -1 none
    int LeastVerifyingPoints = -1; // -1 no check
    TPredictorProfile* Profile = nullptr;
    int SavedVerifyingPercent = 50;
    double SavedLBC = 1e10;

    void FormShow();
    // The swatches, the three count labels and the strip.
    void UpdateCounts();
    void SpinEdit1Change(); // "Verifying Interval"
    void BitBtn3Click();    // the "OK" beside "LBC Position"
    void BitBtnAutoClick(); // "Auto"
    void Timer1Timer();     // the dialog's OK enabled while no label is red
    void BitBtn2Click();    // Cancel: the saved percentage and LBC
    void RestoreSaved();
    // A count label shown red (short of what was asked for).
    static bool LabelIsRed(const QLabel& Label);

    QSpinBox* SpinEdit1 = nullptr;        // "Verifying Interval" (%)
    QDoubleSpinBox* FloatEdit1 = nullptr; // "LBC Position" (%)
    QPushButton* BitBtn3 = nullptr;       // "OK" beside "LBC Position"
    QPushButton* BitBtnAuto = nullptr;    // "Auto"
    QLabel* Shape1 = nullptr;             // the training, verifying and testing colours
    QLabel* Shape2 = nullptr;
    QLabel* Shape3 = nullptr;
    QLabel* Label1 = nullptr;       // count + " Training Points"
    QLabel* Label2 = nullptr;       // count + " Verifying Points"
    QLabel* Label3 = nullptr;       // count + " Testing Points"
    QGroupBox* GroupBox1 = nullptr; // "All Available Price Points"
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
    QTimer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

// "Main Window View" closed when shown, the dialog in the main window's font; "Auto" enabled only when
// BarsNeededAfterLBC is given and 1.2 times it is less than the bar count. True on OK; any other end
// restores the verifying percentage and the LBC.
bool ExecuteTestVerifyDialog(int BarsNeededAfterLBC, int LeastVerifyingPoints, TPredictorProfile* Profile);

} // namespace qv
