#pragma once
// Information windows: a list window, a text window with printing, the help
// viewer (the program's local HTML pages in a text browser; web addresses go to the desktop's
// browser) and the dialog that saves a grid or a memo as an HTML document.
#include "core/htmlreport/maker_web_site.hpp"
#include "platform/ui/form.hpp"

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTextBrowser;

namespace qv {

class TWW_Info_Univerial : public platform::Form
{
public:
    TWW_Info_Univerial();
    QListWidget* ListBox1;
    QPushButton* SpeedButton1; // export
    std::string Caption;
    void SpeedButton1Click();
};

// Shows the list window without waiting; it frees itself when closed.
TWW_Info_Univerial* ShowInfoList(const std::string& caption, const std::vector<std::string>& lines,
                                 const std::string& fontName);

class TSS_StpInfo : public platform::Form
{
public:
    TSS_StpInfo();
    QPlainTextEdit* Memo1;
    QPushButton* SpeedButton1;
    void SpeedButton1Click();
};

inline constexpr const char* kHelpIniFileName = "ZODozo_HelpIni.ini";

class TWW_Html_Help : public platform::Form
{
public:
    TWW_Html_Help();
    QLineEdit* Edit1;
    QPushButton* Button1; // 'OK'
    QPushButton* Button2; // the maker's site
    QPushButton* Button3; // home
    QTextBrowser* WebBrowser1;
    QCheckBox* CheckBox1; // 'Do not show me anymore'
    std::string HomeAddress;

    // Local pages are shown here; web addresses go to the desktop's browser.
    void Navigate(const std::string& address);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // What closing does: the check box's state into "ZODozo_HelpIni.ini" when it is shown.
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The desktop's browser opens the address; when none can be started (at once or, with the desktop's
// opener, once it has tried) the user is asked "Can"t get URL: " + address.
void OpenWebAddress(const std::string& address);

// Mode 1: the help window (shown without waiting; freed when closed); mode 0: OpenWebAddress; other
// modes do nothing.
TWW_Html_Help* OpenHelpPage(const std::string& address, bool showCheckBox, int mode);

class TDHTML_PrintTable : public platform::Form
{
public:
    TDHTML_PrintTable();
    QListWidget* ListBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};

void ExecuteHtmlGridDialog(QTableWidget& grid);
void ExecuteHtmlMemoDialog(QPlainTextEdit& memo);

} // namespace qv
