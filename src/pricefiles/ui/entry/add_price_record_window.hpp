#pragma once
// "Add Price Record": extends the loaded history. The page "Add Price" takes a typed bar into the
// history ("Add Record") and deletes the bar of the selected row of the last-bars list ("Delete
// Record"); the page "Add from File" tests which layout reads a clicked ASCII file, marks the layout
// lists and appends the file's bars ("Add from File"); "Save to File" writes the whole history as an
// ".ASC" file. Every change is in force at once.
#include "platform/ui/form.hpp"
#include "pricefiles/entry/add_price_record.hpp"
#include "pricefiles/layout/text_layout_detection.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace platform {
class Timer;
}

namespace qv {

class TAddPreviewBox;

class TFF_Add : public platform::Form
{
public:
    explicit TFF_Add(TAddPriceHistory History);
    ~TFF_Add() override;

    TAddPriceHistory History;
    int FEditDateLayout = 8;
    std::array<std::string, 6> Formats; // slots 0..5 (SlotFormat)
    std::array<std::uint8_t, 7> FColumnOrder{1, 2, 3, 4, 5, 6, 7};
    bool FAutoDetect = true;
    TLayoutDetection Detection; // FLayoutChecks: Detection.Candidates

    // --- controls ---
    QSpinBox* SpinEdit1;       // "Show last" 5..200
    QTableWidget* StringGrid1; // the last bars
    TAddPreviewBox* PaintBox1;
    QTabWidget* PageControl1;
    QTableWidget* StringGrid2; // the edit grid
    QPushButton* BitBtn1;      // "Add Record"
    QPushButton* BitBtn5;      // "Delete Record"
    QListWidget* DirectoryListBox1;
    QListWidget* FileListBox1;
    QLabel* Panel3;   // "Preview" / "Unknown Format !"
    QWidget* Panel14; // busy panel with an indeterminate progress bar
    QProgressBar* ProgressBar14;
    QLabel* Panel15;                // the reader's progress text
    QPushButton* BitBtn4;           // "Add from File"
    QComboBox* ComboBox1;           // date layout
    QComboBox* ComboBox3;           // time layout
    QComboBox* ComboBox4;           // prefix variant
    QRadioButton* RadioButtonPoint; // "5.49"
    QRadioButton* RadioButtonComma; // "5,49"
    QGroupBox* GroupBoxDayChange;   // "Day changes at", hidden
    QSpinBox* SpinEdit2;
    QPushButton* BitBtn7; // "Format"
    QCheckBox* CheckBox2; // "0,1..y means 2000,2001..y"
    QCheckBox* CheckBox1; // "Exclude weekend"
    QPushButton* BitBtn3; // "Save to File"
    QPushButton* BitBtn2; // "Exit"
    QLabel* LabelFrom;    // blue "from ..."
    QLabel* LabelTo;      // red "to ..."
    QLabel* LabelCount;   // "<n>  Records"
    std::unique_ptr<platform::Timer> Timer1;

    // --- handlers ---
    void FormShow();
    void FillLastBarsGrid();
    void ShowFrameLabels();
    void SetEditRowDate();
    void BitBtn1Click();
    void BitBtn5Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn7Click();
    void SpinEdit1Change();
    void Timer1Timer();
    void FileListBox1Click();
    void ComboBox3Click(); // BuildDateLayoutItems
    void SetFolder(const std::string& Folder);
    const std::string& CurrentFolder() const { return folder_; }
    bool SelectFile(const std::string& Name);
    void RepaintPreview();
    // The selected row of the last-bars list (0: none or the heading).
    int SelectedRow() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AfterHistoryChanged();
    std::string folder_;
    bool detecting_ = false;
};

// Shows the window modally on the history; the result is true for an OK close, which the window
// never gives ("Exit" closes it).
bool ExecuteAddPriceRecord(TAddPriceHistory History);

} // namespace qv
