#pragma once
// "Kvralen Convertor": the user picks a source format, browses to a folder, clicks a file, sees the
// charts read and the entries rejected, may mark a chart with a transit date, and writes the whole
// list as a chart data base (.KVR), a Zet file (.ZBS) or a Solar Fire ASC file (.ASC). The chart data
// dialog's "Convertor" button shows it.
#include "chartdata/foreign/foreign_charts.hpp"
#include "platform/ui/form.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace platform {
class Timer;
}

namespace qv {

class TPathLabel;

class TFormSolarFireConvert : public platform::Form
{
public:
    explicit TFormSolarFireConvert(platform::Form* owner = nullptr);
    ~TFormSolarFireConvert() override;

    QGroupBox* GroupBox1 = nullptr; // "Files"
    QComboBox* ComboBox1 = nullptr; // the formats
    TPathLabel* DirectoryLabel = nullptr;
    QListWidget* DirectoryListBox1 = nullptr;
    QListWidget* FileListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // to .KVR
    QPushButton* BitBtn2 = nullptr; // to .ZBS
    QPushButton* BitBtn3 = nullptr; // to .ASC
    QFrame* Panel2 = nullptr;
    QDateEdit* DateTimePicker1 = nullptr;
    QPushButton* BitBtn4 = nullptr;  // "Set Transit event"
    QListWidget* ListBox1 = nullptr; // the charts' names
    QLabel* StatusBar1 = nullptr;    // "<n> records"
    QGroupBox* GroupBox2 = nullptr;  // "Errors "
    QListWidget* ListBox2 = nullptr; // the rejected entries

    int FormatIndex = 0;
    std::filesystem::path Folder;
    TConvertedCharts Lists;

    // The folder to browse (its file list filled with the format's mask).
    void SetFolder(const std::filesystem::path& NewFolder);
    // Selects the file of that name in the file list and reads it; false when it is not listed.
    bool SelectFile(const std::string& Name);
    void DirectoryListBox1Change(); // also the format list's change
    void FileListBox1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void Timer1Timer();

private:
    std::string CurrentFile() const;
    // The save dialog, the forced extension, the question before replacing, the writer.
    void WriteList(const char* Filter, const char* Extension, const std::string& Preset,
                   ChartSaveNotes (*Writer)(const std::vector<TConvertedChart>&, const std::string&));

    std::unique_ptr<platform::Timer> Timer1;
    std::string ascName_; // the ASC dialog keeps the name it last had
};

// "<name> already exists.\nDo you want to replace it?"
std::string ReplaceFileQuestion(const std::string& Name);
// After a save whose charts do not all read back as they were: "<file> is written; 2 charts read back
// otherwise:" and a line per chart (at most 20, then "... and n more").
std::string ChangedChartsText(const std::string& File, const std::vector<std::string>& Notes);

// The folder browser's lists of Folder: its subfolders (sorted, ".." first when it has a parent) in
// Folders and its files matching Mask in Files.
void FillFolderLists(QListWidget* Folders, QListWidget* Files, const std::filesystem::path& Folder,
                     std::string_view Mask);

// Creates the converter with the caller's font, shows it modally and frees it.
void RunChartConverter(const QWidget* FontOwner);

} // namespace qv
