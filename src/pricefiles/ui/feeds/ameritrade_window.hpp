#pragma once
// The "Ameri Trade data feed" window: downloads the price history of one symbol through the TD
// Ameritrade client library (pricefiles/feeds/ameritrade_client.hpp; not available on this system)
// and leaves it as price text in its result box, which the caller takes with ResultLines() when the
// window closes with OK.
//
// The asynchronous bar callbacks (kinds 21 and 1) are set on the window's subscriber at
// initialisation, and an asynchronous request keeps the window open until its bars arrive (the
// window then closes with OK) or the user closes it. The account name and password are handed to
// the library only: never stored, shown or logged; the password box is cleared after the start of
// the login.
#include "platform/ui/form.hpp"
#include "pricefiles/feeds/ameritrade_records.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace qv {

class AmeriTradeClient;
struct TdaCallbackArgs;

class TAneriTradeForm : public platform::Form
{
public:
    explicit TAneriTradeForm(platform::Form* owner = nullptr);
    ~TAneriTradeForm() override;

    // Shows the window modally (platform::RunModal): mrOk or mrCancel.
    int ShowModal();
    // The result box's lines (none when it is empty).
    std::vector<std::string> ResultLines() const;
    AmeriTradeClient& Client() { return *client_; }

    // --- the window's state ---
    std::int32_t Connection = 0;
    std::int32_t Subscriber = 0;
    std::uint8_t LoggedIn = 0;
    bool IntradayRequested = false;
    // An asynchronous request waits for its bars.
    bool WaitingForBars = false;

    // --- controls ---
    QTabWidget* PageControl1;
    QWidget* TabSheet1;         // "Data"
    QWidget* TabSheet2;         // "Options"
    QLineEdit* Edit1;           // "Name"
    QLineEdit* Edit2;           // "Password"
    QPushButton* Button1;       // "Step #1 - Initialization"
    QPushButton* Button2;       // "Login"
    QGroupBox* GroupBox1;       // "Historical Data"
    QLineEdit* Edit3;           // "Symbol:"
    QDateEdit* DateTimePicker1; // "From"
    QDateEdit* DateTimePicker2; // "To"
    QComboBox* ComboBox1;       // "Type"
    QRadioButton* RadioButton1; // "ASYNC"
    QRadioButton* RadioButton2; // "SYNC"
    QPushButton* BitBtn1;       // OK
    QGroupBox* GroupBox2;       // "Intraday"
    QRadioButton* RadioButton3; // "from today"
    QRadioButton* RadioButton4; // "range of dates"
    QLabel* Label7;             // "# days back"
    QSpinBox* SpinEdit1;
    QComboBox* ComboBox2; // "bar"
    QGroupBox* GroupBox3; // "Status"
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2; // the result box
    QLineEdit* Edit4;      // "Login/Trade Server"
    QLineEdit* Edit5;      // "SourceApp"

    // --- handlers ---
    void Button1Click();
    void Button2Click();
    void BitBtn1Click();
    void ComboBox1Change();
    void RadioButton3Click();

private:
    void Initialize();
    void HistoricalRequest();
    void IntradayRequest();
    void AddStatus(std::string_view Line);
    void StatusArrived(const TdaCallbackArgs& Args);
    void HistoricalBarsArrived(const TdaCallbackArgs& Args);
    void IntradayBarsArrived(const TdaCallbackArgs& Args);
    void BarsArrived(const TdaCallbackArgs& Args, bool Intraday);
    void ShowSyncAnswer(TdaTextKind Kind, std::int32_t Count, std::int32_t ResultHandle);
    void RefuseShortAnswer(std::int64_t Count);
    void KeepOptions();

    std::unique_ptr<AmeriTradeClient> client_;
};

} // namespace qv
