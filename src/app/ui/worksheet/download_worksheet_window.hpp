#pragma once
// The "Download QV Worksheet" window (TWWTSK_Dowload): a folder list and the worksheets in it, how
// many of the history's bars to keep, and whether to run the real-time feed afterwards. It keeps its
// folder and file in "Ini\TWWTSK_Dowload.ini" (section OPTIONS, keys "DirectoryListBox1" and
// "FileListBox1"). There are no drives to choose on this system, so there is no drive box.
#include "core/ui/forms/orvu_font_form.hpp"

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qv {

inline constexpr const char* DownloadWorksheetSettingsFile = "Ini\\TWWTSK_Dowload.ini";

class TWWTSK_Dowload : public TOrvuFontForm
{
public:
    explicit TWWTSK_Dowload(platform::Form* owner = nullptr);

    QListWidget* DirectoryListBox1 = nullptr; // ".." and the folders of the current folder
    QLabel* LabelFolder = nullptr;            // the current folder
    QListWidget* FileListBox1 = nullptr;      // the files of the folder matching the mask
    QPushButton* BitBtn1 = nullptr;           // OK (disabled at first)
    QPushButton* BitBtn2 = nullptr;           // Cancel
    QComboBox* ComboBox1 = nullptr;           // keep all bars, or only the last ones
    QSpinBox* SpinEdit1 = nullptr;            // the number of last bars
    QCheckBox* CheckBox1 = nullptr;           // "Run Real Time"

    // The chosen file with its folder; empty after creation and after Cancel.
    std::string FileName;

    // The file mask ("*.wqv;": patterns separated by ";", letter case not regarded) and the folder.
    void SetMask(const std::string& Mask);
    void SetFolder(const std::string& Folder);
    const std::string& Folder() const { return folder_; }
    // Selects the file of the list of that name (without folder); false when there is none.
    bool SelectFile(const std::string& Name);
    // The selected file with its folder, empty when none is selected.
    std::string SelectedFile() const;

    void FormCreate();
    void FormShow();
    void FormClose();
    void FileListBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void ComboBox1Change();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FillLists();
    std::string folder_;
    std::string mask_ = "*.*";
};

// Sets the window's mask and folder.
void PrepareWorksheetBrowser(TWWTSK_Dowload& Window, const std::string& Mask, const std::string& Folder);

} // namespace qv
