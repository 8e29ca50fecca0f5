#pragma once
// "Get Symbol": the symbol and bar of one history download through the Data Feeding window (its
// settings frame with only the bar panel). OK downloads it into the result list; Cancel leaves the
// list empty; "Break" stops the wait for the answer.
#include "platform/ui/form.hpp"

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace qv {

class TFFr_DF;

class TWW_DataFeed_Open : public platform::Form
{
public:
    // HideAmount hides "Amount of Bars" (an update asks for the same request).
    explicit TWW_DataFeed_Open(bool HideAmount = false);

    std::vector<std::string> Result;
    bool Done = false;
    bool BreakFlag = false;

    TFFr_DF* FFr_DF1;
    QPlainTextEdit* Memo1; // the status box
    QPushButton* BitBtn1;  // "OK"
    QPushButton* BitBtn2;  // "Cancel"
    QWidget* Panel2;       // the progress panel: "Wait 1-20 sec ...", the gauge and "Break"
    QProgressBar* Gauge1;
    QPushButton* BitBtn3; // "Break"

    // The showing: the bar list refilled with "D" chosen, the result list cleared.
    void PrepareShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
};

// Shows "Get Symbol" modally near the mouse cursor with the main window's font and gives its result
// list (empty when cancelled or when nothing came).
std::vector<std::string> GetSymbolHistory(bool HideAmount);

} // namespace qv
