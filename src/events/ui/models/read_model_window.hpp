#pragma once
// 'Read Model': the user picks an events-model file from a folder of their own models or from the
// program's model library (events/models/model_library.hpp). A library template has the user choose
// a body; what is returned is then a copy of the model in the "Ini" folder with the body filled in.
// The window remembers the category, library model and body in "Ini\D_GetHypFile.ini", and the file
// chosen last (LastModelFile) for the run.
#include "platform/ui/form.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class Timer;
}

namespace qv {

class TDD_GetHypFile : public platform::Form
{
public:
    explicit TDD_GetHypFile(platform::Form* owner = nullptr);
    ~TDD_GetHypFile() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // 'Model from File'
    QWidget* TabSheet2 = nullptr; // 'Model from Library'
    QGroupBox* GroupBox1 = nullptr;
    QListWidget* ListBox1 = nullptr; // the folder's model files
    QPushButton* Button1 = nullptr;  // 'Change Directory'
    QGroupBox* GroupBox2 = nullptr;
    QPushButton* Button2 = nullptr; // 'More Information'
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QListWidget* ListBox2 = nullptr; // the categories
    QGroupBox* GroupBox4 = nullptr;
    QListWidget* ListBox3 = nullptr; // the category's library models
    QWidget* Panel1 = nullptr;       // the body choice of a template
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr; // "Sun" .. "Pluto", index = body slot
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
    std::unique_ptr<platform::Timer> Timer1;

    std::string ModelFolder; // the folder of the 'Model from File' page (on the disk)
    std::string FileMask;
    std::string Result; // the chosen file; empty until OK
    std::vector<std::string> ModelPaths;
    std::vector<std::string> CategoryCodes;
    std::vector<std::string> LibraryPaths;
    std::vector<std::string> Replacements;

    void RefreshModelFileList();
    void FormShow();
    void ListBox1Click(); // the memo of the selected file
    void ListBox2Click(); // a category: its models
    void ListBox3Click(); // a library model: its template keys
    void Timer1Timer();   // OK and 'More Information' follow the selection
    void Button1Click();  // 'Change Directory'
    void Button2Click();  // 'More Information'
    void BitBtn1Click();  // OK (also a double click on the file list)
    void FormClose();     // stores the category, library model and body

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool LibraryPage() const;
    std::filesystem::path SelectedModelFile() const;
};

// The window's one entry: FileName is empty unless the user closes it with OK. Mode 1 opens the
// library page (so does every other mode: the window opens on it).
void SelectModelFile(std::string_view Mask, int Mode, std::string& FileName);

} // namespace qv
