#pragma once
// "Find Record": finds a chart by a piece of its name in every chart data base of a folder and its
// subfolders, marks the files that hold one, shows the chosen file's charts with the first match
// selected, steps to the next match and hands the chosen file and chart back to the chart data dialog.
#include "core/ui/forms/orvu_font_form.hpp"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace platform {
class Timer;
}

namespace qv {

class TPathLabel;

class TD_FindRecord : public TOrvuFontForm
{
public:
    explicit TD_FindRecord(platform::Form* owner = nullptr);
    ~TD_FindRecord() override;

    QGroupBox* GroupBox1 = nullptr;
    TPathLabel* FolderLabel = nullptr;        // at its top: the folder last scanned
    QComboBox* DriveComboBox1 = nullptr;      // the file system's root
    QListWidget* DirectoryListBox1 = nullptr; // ".." and the subfolders of Folder
    QListWidget* ListBox1 = nullptr;          // the data bases found
    QProgressBar* Animate1 = nullptr;         // shown while scanning or searching
    QComboBox* ComboBox1 = nullptr;           // "Beginning with", "Containing the fragment"
    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;      // "Case sensitive"
    QPushButton* BitBtn3 = nullptr;      // "Find"
    QPushButton* SpeedButton1 = nullptr; // "Next"
    QListWidget* ListBox2 = nullptr;     // the chosen file's charts
    QPushButton* BitBtn1 = nullptr;      // OK
    QPushButton* BitBtn2 = nullptr;      // Cancel

    std::string Folder;            // the folder the folder list shows
    std::vector<std::string> Hits; // the listed files of the last search's matches
    bool Cancelled = false;
    bool Busy = false;

    // Shows the folder in the folder list (not scanned).
    void SetFolder(const std::string& Folder);
    // Scans the folder list's folder: the found files replace the list, the chosen file stays chosen.
    // The hit list is emptied, or, with KeepHits (the scan when the dialog becomes active again, as
    // after the count message of "Find"), keeps the files that are listed again.
    void Scan(bool KeepHits = false);
    void BitBtn3Click();      // "Find"
    void ListBox1Click();     // a file chosen
    void SpeedButton1Click(); // "Next"
    void BitBtn2Click();      // Cancel
    void Timer1Timer();
    // The chosen file (as listed) and chart row; empty and -1 for none.
    std::string ChosenFile() const;
    int ChosenRow() const;
    bool IsHit(const std::string& File) const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FillFolderList();
    std::unique_ptr<platform::Timer> Timer1;
    bool shown_ = false;
};

// Runs the dialog with the font; true when closed with OK while a file and a chart were chosen. Then
// the folder is the chosen file's folder with its final "/", the file its name, the drive the root
// "/", the record its row in the chart data dialog's list; the texts are cut to their capacities.
// With any other end the outputs are untouched.
bool FindRecordDialog(const QFont& Font, char& Drive, std::string& Folder, int& RecordIndex,
                      int FileNameCapacity, std::string& FileName, int FolderCapacity);

} // namespace qv
