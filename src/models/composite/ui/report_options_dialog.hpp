#pragma once
// "Report" (TSS_S22_AddSum1A): the options of the composite window's variation run: the coordinates
// and pair modes swept, the bodies (the window's own set, edited in place), the harmonics, whether a
// page is written and how, the filter of the kept terms and its explanation, and whether the kept
// terms go into the Composite Box. The 23 controls are read from "QV_Composite_Report1.ini"
// (program folder, section "OPTIONS") every time the dialog shows; "Save" writes them with the bodies
// under "OBJECTS", which is never read back.
#include "core/lists/byte_set.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/composite/report/report_options.hpp"

#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QWidget;

namespace qv {

class TCheckListBox;
class TFindDynamic;
class TNumInp;

inline constexpr const char* ReportOptionsClass = "TSS_S22_AddSum1A";
inline constexpr const char* ReportOptionsFile = "QV_Composite_Report1.ini";

class TSS_S22_AddSum1A : public TOrvuFontForm
{
public:
    explicit TSS_S22_AddSum1A(platform::Form* owner = nullptr);

    // --- set by the window before showing ---
    TByteSet* BodySet = nullptr;
    TFindDynamic* FindDynamic = nullptr;
    int IntervalIndex = 0;
    bool CorrelationComputable = true;
    bool PredictableComputed = true;
    std::string IntervalName = "Training";
    bool AutomatedStart = false;

    // --- controls (objectName = the member's name) ---
    QCheckBox *CheckBox15 = nullptr, *CheckBox16 = nullptr, *CheckBox1 = nullptr, *CheckBox8 = nullptr,
              *CheckBox10 = nullptr, *CheckBox9 = nullptr, *CheckBox18 = nullptr, *CheckBox6 = nullptr;
    QPushButton* BitBtn3 = nullptr; // the bodies
    TCheckListBox* CheckListBox1 = nullptr;
    QGroupBox* GroupBoxReport = nullptr; // "Report"
    QComboBox* ComboBox2 = nullptr;      // "Action"
    QWidget* PanelReportOptions = nullptr;
    QCheckBox *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QScrollBar* ScrollBar1 = nullptr; // "Pictures Quality"
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr;
    TNumInp* NumInp2 = nullptr;     // "Min number Cycles (A)"
    QComboBox* ComboBox1 = nullptr; // "Filter"
    QLabel* Label10 = nullptr;      // "Calculates correlation on"
    QComboBox* ComboBox10 = nullptr;
    TNumInp* NumInpMinCorrelation = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox *CheckBox12 = nullptr, *CheckBoxNN = nullptr, *CheckBox7 = nullptr;
    QWidget* Panel2 = nullptr;
    TNumInp* NumInp1 = nullptr; // "XF"
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn5 = nullptr;

    // The 23 controls of the defaults file, in their order.
    std::vector<QObject*> DefaultControls() const;
    void ReadDefaults(const std::string& FileName);
    void WriteDef(const std::string& FileName);
    void Save1Click();
    void UpdateFilterState();
    void ComboBox2Change();
    void CheckBoxNNClick();
    void BitBtn3Click();
    void ShowBodies();
    // The choices as the run reads them.
    composite::ReportOptions Options() const;
    std::vector<bool> CheckedHarmonics() const;
    bool ReportWanted() const;
    // The lines of the harmonics list (the window's harmonic list), the first checked.
    void SetHarmonics(const std::vector<std::string>& Lines);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace qv
