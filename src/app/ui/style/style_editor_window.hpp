#pragma once
// The analysis style editor (TWWQV_Q_Solutions_Options, "Quorvanes Style"): the program-wide style
// (list entry 0) and the style files of the folder "Solutions", the description, and two pages: the
// astro-cycle criteria with their training regime, and the fixed-cycle options of the spectrum model
// with theirs. A style is also sent by e-mail as hexadecimal lines and read back from a pasted mail
// (TWWQV_Q_Solutions_Options_EMail).
//
// The criteria frame of the spectrum windows, the training-regime frame of the neural-net window and
// the metrics dialog belong to their subsystems, which install them through StyleEditorServices;
// until then the editor keeps the shown style's criteria, regimes and metric as they are.
#include "app/style/analysis_style.hpp"
#include "core/lists/byte_set.hpp"
#include "platform/ui/form.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace qv {

class TFindDynamic;

struct StyleEditorHooks
{
    // The astro-cycle criteria frame: made inside the group, given and read back.
    std::function<QWidget*(QWidget* Parent, TFindDynamic* D)> CreateCriteriaFrame;
    std::function<void(QWidget& Frame, const CompositeCriteriaRec&)> SetCriteria;
    std::function<CompositeCriteriaRec(QWidget& Frame)> GetCriteria;
    // The training-regime frame.
    std::function<QWidget*(QWidget* Parent)> CreateRegimeFrame;
    std::function<void(QWidget& Frame, const TrainingRegimeRec&)> SetRegime;
    std::function<TrainingRegimeRec(QWidget& Frame)> GetRegime;
    // The time-metrics dialog on a metric; true after OK.
    std::function<bool(MetricRec&)> ExecuteMetricDialog;
};
StyleEditorHooks& StyleEditorServices();

// The paste line of a style mail and its end line.
inline constexpr const char* StyleMailPasteLine =
    "********* PASTE THE CONTENT UP TO \"END INFO\" ************";
inline constexpr const char* StyleMailEndLine = "********* END INFO **************************************";
inline constexpr const char* StyleMailBlockName = "QV_STYLE";
// "mailto:?subject=Quorvane: &body=" + the paste line, the hexadecimal lines of the style text (a
// block of the given name) and the end line, each followed by "%0d%0a"; the lines percent-encoded
// whole (every byte but letters, digits and "-._~"), so that no mail program cuts
// the body at a "#" or "&".
std::string StyleMailAddress(const std::string& StyleText, std::string_view BlockName = StyleMailBlockName);
// The style text of the named hexadecimal block in the lines; false when the block is missing or
// damaged.
bool StyleTextFromMail(const std::vector<std::string>& Lines, std::string& StyleText,
                       std::string_view BlockName = StyleMailBlockName);

class TWWQV_Q_Solutions_Options_EMail : public platform::Form
{
public:
    explicit TWWQV_Q_Solutions_Options_EMail(platform::Form* owner = nullptr);
    QLabel* Panel1 = nullptr;        // yellow: the paste line without its asterisks
    QPlainTextEdit* Memo1 = nullptr; // the pasted mail
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

protected:
    void showEvent(QShowEvent* event) override;
};

class TWWQV_Q_Solutions_Options : public platform::Form
{
public:
    explicit TWWQV_Q_Solutions_Options(TFindDynamic* D = nullptr, platform::Form* owner = nullptr);

    QComboBox* ComboBox1 = nullptr;      // "Style": entry 0 the program-wide style, then the files
    QPlainTextEdit* Memo1 = nullptr;     // the description
    QPushButton* BitBtn1 = nullptr;      // OK
    QPushButton* BitBtn2 = nullptr;      // Cancel
    QPushButton* BitBtn3 = nullptr;      // "Details ..."
    QToolButton* SpeedButton1 = nullptr; // "Send Style by e-mail"
    QToolButton* SpeedButton2 = nullptr; // "get Style"
    QPushButton* Button1 = nullptr;      // "cl->"
    QPushButton* Button2 = nullptr;      // "Add Style"
    QPushButton* Button3 = nullptr;      // "Default"
    QPushButton* Button4 = nullptr;      // "Restore Default"
    QPushButton* Button5 = nullptr;      // "Delete Style"
    QPushButton* Button6 = nullptr;      // "Save Style"
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;     // "Astro Cycles"
    QWidget* TabSheet2 = nullptr;     // "Spectrum Model (Fixed Cycles)"
    QGroupBox* GroupBox1 = nullptr;   // "Extract Astro Cycles"
    QGroupBox* GroupBox2 = nullptr;   // "Neural Net Training Regime" (astro page)
    QGroupBox* GroupBox3 = nullptr;   // "Extract Fixed Cycles"
    QGroupBox* GroupBox4 = nullptr;   // "Neural Net Training Regime" (spectrum page)
    QWidget* CriteriaFrame = nullptr; // when its subsystem installed it
    QWidget* RegimeFrame1 = nullptr;
    QWidget* RegimeFrame2 = nullptr;
    // The fixed-cycle controls.
    QButtonGroup* RadioGroup1 = nullptr;     // "Basic Interval (BI)": 0..2
    QSpinBox* SpinEdit1 = nullptr;           // bars for kind 2
    QDoubleSpinBox* Edit1 = nullptr;         // "Cycles (stock market memory)" for kind 1
    QSpinBox* SpinEdit2 = nullptr;           // overtones
    QSpinBox* SpinEdit3 = nullptr;           // minimal overtone
    QSpinBox* SpinEdit4 = nullptr;           // "Min cycle="
    QSpinBox* SpinEdit5 = nullptr;           // critical period
    QButtonGroup* RadioGroup2 = nullptr;     // "Metric: Time", "Metric: Bars", "Other Metrics ..."
    QSpinBox* SpinEdit6 = nullptr;           // wavelet cycles
    QSpinBox* SpinEdit7 = nullptr;           // "Restriction"
    QComboBox* ComboBox2 = nullptr;          // "Wave Form"
    QComboBox* ComboBox3 = nullptr;          // "Wave Form Borders"
    QSpinBox* SpinEdit8 = nullptr;           // strongest cycles
    QPushButton* BitBtnMetric = nullptr;     // the metric (its dialog)
    QPushButton* BitBtnMetricMenu = nullptr; // "*"
    QMenu* PopupMenu1 = nullptr;             // the metrics of "*"

    // Style into the controls and back.
    void ShowStyle(const T_QV_All_Options& Style);
    T_QV_All_Options ReadStyle() const;
    const MetricRec& EditorMetric() const { return metric_; }

    // The list: entry 0 and one entry per style file; the entry of SelectFile (a full name) selected,
    // else entry 0.
    void FillStyleList(const std::string& SelectFile = {});
    // The style file of a list entry (empty for entry 0).
    std::string EntryFile(int Index) const;

    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn3Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtnMetricClick();
    // A metric of the "*" menu: kind 0, both bodies Body, the coordinate.
    void SetMenuMetric(int Body, int Coordinate);

    bool PagesShown() const { return pagesShown_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Entry
    {
        std::string File;
        T_QV_All_Options Style;
    };
    void UpdateControlStates();
    void ShowEntry0();

    TFindDynamic* findDynamic_ = nullptr;
    QWidget* cyclesRow_ = nullptr; // the basic interval's cycles (kind 1) and bars (kind 2)
    QWidget* barsRow_ = nullptr;
    std::vector<Entry> entries_;
    // What the editor keeps of the shown style.
    std::string name_;
    MetricRec metric_;
    CompositeCriteriaRec criteria_;
    TrainingRegimeRec regime1_, regime2_;
    bool pagesShown_ = false;
};

// The editor on the program-wide style with the pages in Pages (1 "Astro Cycles", 2 "Spectrum Model
// (Fixed Cycles)"), in the reduced form when Reduced; true after OK, which took the editor's style as
// the program-wide one.
bool EditAnalysisStyle(TFindDynamic* D, const TByteSet& Pages, bool Reduced);

} // namespace qv
