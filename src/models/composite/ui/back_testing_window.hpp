#pragma once
// "Back Testing" (TSS_S22NNN_SumNew_BT): the settings of the Composite Box's back-test (the LBC's
// step in price bars and the forecast horizons, one per line), then the table of the run: per LBC
// tried and horizon the correlation R and the close direction CD, with their means and signs. The
// settings are kept in "Composite_BT.ini" (program folder): the step in section "OPTIONS", the
// horizons joined with "~" under "MEMO"/"LINES"; without the file or the key the horizons are
// "100", "300", "1000". One window at a time; closed during a run it hides and is freed when the run
// ends; after a run it stays as a report until it is closed.
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/composite/optimization/back_testing.hpp"

#include <QPointer>
#include <string>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class QWidget;

namespace qv {

class TFindDynamic;

inline constexpr const char* BackTestingClass = "TSS_S22NNN_SumNew_BT";
inline constexpr const char* BackTestingSettingsFile = "Composite_BT.ini";

class TSS_S22NNN_SumNew_BT : public TOrvuFontForm
{
public:
    explicit TSS_S22NNN_SumNew_BT(platform::Form* owner = nullptr);
    ~TSS_S22NNN_SumNew_BT() override;

    TFindDynamic* FindDynamic = nullptr;
    int BarsAvailable = 0;
    composite::BackTestTable Table;
    bool Running = false;

    QWidget* Panel1 = nullptr; // the settings
    QSpinBox* SpinEdit1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn6 = nullptr;
    QWidget* Panel10 = nullptr; // the table
    QTableWidget* StringGrid1 = nullptr;
    QTimer* Timer1 = nullptr;

    std::vector<std::string> MemoLines() const;
    void ReadSettings();
    void WriteSettings();
    void Timer1Timer();
    void ShowRunLayout();
    void RefreshTable();
    void BitBtn3Click();
    // The grid as an HTML table in FileName (".htm" put on); false when it cannot be written.
    bool SaveTable(const std::string& FileName);
    void BitBtn6Click();
    // The run has ended: a window closed meanwhile is freed now.
    void RunEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;

private:
    bool closedDuringRun_ = false;
};

// The program's one back-testing window (none when no run was made or it was closed).
inline QPointer<TSS_S22NNN_SumNew_BT> BackTestingWindow;

} // namespace qv
