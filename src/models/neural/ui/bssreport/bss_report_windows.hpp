#pragma once
// The strategy report: "Choose Index" (TWUQV_BSS_Report_Index) picks a line of the neural-net window
// and the interval; "Quorvane Strategy Report" (TWUQV_BSS_Report) shows the engine's three report
// pages as rich text, saves the page showing as RTF (our own writer) and prints it.
#include "models/neural/bsssearch/bss_editor_view.hpp"
#include "models/neural/signals/bss.hpp"
#include "platform/ui/form.hpp"

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimer;

namespace qv {

class TWUQV_BSS_Report_Index : public platform::Form
{
public:
    explicit TWUQV_BSS_Report_Index(std::vector<TBSSReportItem> Items, platform::Form* owner = nullptr);
    void Timer1Timer(); // OK enabled exactly when the selected item may be chosen

    std::vector<TBSSReportItem> Items;
    QListWidget* ListBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr; // "Report covers"
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTimer* timer_ = nullptr;
};

class TWUQV_BSS_Report : public platform::Form
{
public:
    // The report of Trades; Covers is the interval's text, HostCaption the "Neural Net" form's; the
    // third page is hidden for "VERIFYING interval only".
    TWUQV_BSS_Report(const TBSS& Trades, const std::string& Covers, const std::string& HostCaption,
                     bool WithRecommended, platform::Form* owner = nullptr);

    // "Save Report": the page showing as RTF into the name with ".rtf"; false with the message
    // shown when it cannot be written.
    bool SaveReport(const std::string& FileName);
    void SpeedButton1Click();
    void SpeedButton2Click();
    QTextEdit* ShowingPage() const;

    QTabWidget* PageControl1 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QTextEdit* RichEdit2 = nullptr;
    QTextEdit* RichEdit3 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QLabel* Panel2 = nullptr;
};

// The report flow of a neural-net window: lines (2k the net's, 2k + 1 the linear model's line of
// output k over the whole axis), the records of the outputs, the part flags, the indexes and the
// names; Calculate runs the window's result calculation before the report is made. The report window
// is shown (not modal) and frees itself when closed; null when nothing was chosen.
struct TBSSReportRequest
{
    const TTime_Set* History = nullptr;
    TOrvuDoubleList TimeAxis;
    std::vector<std::string> OutputNames;
    std::vector<TBSSAlgorithmRec> Records;
    bool NetOn = true, LinearOn = true;
    int LBCIndex = 0, LastIndex = 0, TestBorderIndex = 0;
    std::string HostCaption;
    std::function<const TOrvuDoubleList*(int Line)> LineValues; // after Calculate
    std::function<void()> Calculate;
};
TWUQV_BSS_Report* ShowStrategyReport(const TBSSReportRequest& Request, platform::Form* Owner = nullptr);

inline constexpr const char* StrategyReportDocumentName = "Quorvane Strategy Report";

} // namespace qv
