#pragma once
// The Portfolio Maker (TWWPortfolio_Maker), where the user puts portfolio definitions together from
// the program's portfolio list, the scripts and styles of the folder "Solutions" and a target, and
// the Portfolio Options window (TWWPortfolio_Options), which edits the report file and the bars
// ahead of portfolio runs.
#include "app/portfolio/portfolio_definitions.hpp"
#include "app/portfolio/portfolio_report.hpp"
#include "core/stockindex/stock_index.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace platform {
class Timer;
}

namespace qv {

class TFindDynamic;
class TFrame_Stock_Index;
class TPredictorProfile;

class TWWPortfolio_Maker : public TOrvuFontForm
{
public:
    TWWPortfolio_Maker(platform::Form* owner, TFindDynamic* FindDynamic, TPredictorProfile* Profile);
    ~TWWPortfolio_Maker() override;

    // What the window fills when it shows (also run by showEvent).
    void FormShow();
    // The add button is enabled exactly when a security is ticked and a script and a style are chosen.
    void Timer1Timer();
    void SpeedButton1Click(); // add
    void RefreshContent();
    void BitBtnDeleteClick();
    void BitBtnClearClick();
    void BitBtnOpenClick();
    void BitBtnSaveClick();

    TPortfolioDefinitions Items;
    std::vector<std::string> StyleDescriptions; // one a style file; " " when its first line has none
    TIndicatorDescriptor WindowTarget;

    QListWidget* CheckListBox1 = nullptr;  // "Price History Data"
    QListWidget* ListBoxScripts = nullptr; // "Solution's Script"
    QListWidget* ListBoxStyles = nullptr;  // "Solution's Style"
    TFrame_Stock_Index* Frame_Stock_Index1 = nullptr;
    QLineEdit* EditName = nullptr;
    QLineEdit* EditComment = nullptr;
    QToolButton* SpeedButton1 = nullptr; // add
    QPushButton* BitBtnOpen = nullptr;   // "Open Portfolio"
    QPushButton* BitBtnSave = nullptr;   // "Save Portfolio"
    QPushButton* BitBtnDelete = nullptr; // "Delete"
    QPushButton* BitBtnClear = nullptr;  // "Clear"
    QListWidget* ListBoxContent = nullptr;
    std::unique_ptr<platform::Timer> Timer1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TFindDynamic* findDynamic_ = nullptr;
    TPredictorProfile* profile_ = nullptr;
    IndicatorSlots slots_;
};

// The text a style line shows: the description, " (", the file name and ")", or the file name alone
// when the description is the blank.
std::string PortfolioStyleLineText(const std::string& Description, const std::string& FileName);
// The description of a style file: its first line (up to 255 characters) up to the first character of
// code 2; " " when that is empty.
std::string PortfolioStyleDescription(const std::string& StyleFile);
// The names of the files of Folder whose extension is Extension in any letter case, in the order
// the folder lists them.
std::vector<std::string> FilesWithExtension(const std::string& Folder, const std::string& Extension);

class TWWPortfolio_Options : public TOrvuFontForm
{
public:
    explicit TWWPortfolio_Options(platform::Form* owner = nullptr);

    void SetOptions(const TPortfolioOutputStruct& Options);
    TPortfolioOutputStruct GetOptions() const;
    // The browse button: a save dialog over the current report file; the chosen name gets ".htm".
    void SpeedButton1Click();
    // Shows the window modally; platform::mrOk after OK.
    int ShowModal();

    QLabel* Panel1 = nullptr;            // the report file
    QToolButton* SpeedButton1 = nullptr; // browse
    QSpinBox* SpinEdit1 = nullptr;       // bars ahead, 5..100000
    QPushButton* BitBtn1 = nullptr;      // OK
    QPushButton* BitBtn2 = nullptr;      // Cancel

private:
    TPortfolioOutputStruct kept_;
    std::string reportFile_;
};

} // namespace qv
