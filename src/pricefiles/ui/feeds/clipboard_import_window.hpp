#pragma once
// The "Download from Clipboard and Yahoo" window: price text pasted from the clipboard, and the web
// query of daily quotes whose answer the user copies into the paste area. The window only gathers the
// text; its caller takes Lines() when it closes with OK.
//
// The query page's answer is shown by a quote page (pricefiles/feeds/quote_service.hpp; not available
// on this system); "Symbol lookup" opens the service's lookup page with the desktop's browser. The
// symbol box ("Edit1") is kept in section "CONTROLS" of "Ini\FF_Open7_Clip.ini" by the store button.
#include "platform/local_clock.hpp"
#include "platform/ui/form.hpp"

#include <QDate>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace platform {
class Timer;
}

namespace qv {

class QuoteService;

inline constexpr const char* ClipboardImportSettingsFile = "FF_Open7_Clip.ini";
inline constexpr const char* ClipboardImportSection = "CONTROLS";
inline constexpr const char* DefaultQuoteSymbol = "^DJI";
// The most characters the paste area holds.
inline constexpr int PasteAreaLimit = 10000000;

class TFF_Open7_Clip : public platform::Form
{
public:
    explicit TFF_Open7_Clip(platform::Form* owner = nullptr);
    ~TFF_Open7_Clip() override;

    // Shows the window modally (platform::RunModal): mrOk or mrCancel.
    int ShowModal();
    // The paste area's lines (none when it is empty).
    std::vector<std::string> Lines() const;
    QuoteService& Service() { return *service_; }

    // The calendar's today (tests fix it).
    std::function<QDate()> Today = [] { return platform::LocalDateToday(); };

    // --- controls (named as the settings file names them) ---
    QTabWidget* PageControl1;
    QWidget* TabSheet1; // "Download from clipboard"
    QWidget* TabSheet2; // "Download from Yahoo"
    QLabel* Label1;
    QPushButton* Button1; // "Paste"
    QPushButton* Button2; // "Clear"
    QPlainTextEdit* Memo1;
    QLineEdit* Edit1; // the symbol
    QLabel* Label2;   // "Since"
    QDateEdit* DateTimePicker1;
    QPushButton* Button3; // "Download data"
    QComboBox* ComboBox1;
    QToolButton* SpeedButton1; // stores the symbol
    QPushButton* Button4;      // "Symbol lookup"
    QPlainTextEdit* WebBrowser1;
    QLabel* Label3;       // the hint under the page
    QPushButton* BitBtn1; // OK
    QPushButton* BitBtn2; // Cancel
    platform::Timer* Timer1;

    // --- handlers ---
    void FormCreate();
    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void ComboBox1Click();
    void SpeedButton1Click();
    void Button4Click();
    void Timer1Timer();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowPage();
    void KeepPasteLimit();

    std::unique_ptr<QuoteService> service_;
    std::unique_ptr<platform::Timer> timer_;
    std::string shownPage_;
};

} // namespace qv
