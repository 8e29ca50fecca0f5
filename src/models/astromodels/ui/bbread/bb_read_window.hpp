#pragma once
// "Read Black Box Index" (TMM_BB_Read): a modal chooser of model files that lists every file of a
// folder matching the masks, in mask order, with the words of its model header: the file (word 1 up to
// its first "." in lower case), the tradable text (word 2), the description (word 3) and the creation
// text (word 5); word 4, split at "^", is the information box's lines. The folder is listed by name
// filters; the process's current folder is never changed.
#include "platform/ui/form.hpp"

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QTimer;

namespace qv {

inline constexpr const char* BBReadCaption = "Read Black Box Index";
inline constexpr const char* BBReadClosed = "CLOSE";

// The words of one listed file's header + "@" + its file name, split at "@" (empty words left out).
struct BBReadRow
{
    std::string File, Tradable, Description, Created;
    std::vector<std::string> Info;
};
BBReadRow BBReadRowOf(const std::string& Header, const std::string& FileName);

class TMM_BB_Read : public platform::Form
{
public:
    TMM_BB_Read(const std::string& Mask, const std::string& Folder, const std::string& Caption);

    std::string Mask, Folder;
    std::vector<std::string> Headers; // header + "@" + file name, per listed file
    std::vector<std::string> Names;   // the listed file names
    bool Closed = false;
    std::string Result;

    QTableWidget* StringGrid1 = nullptr;
    QTextEdit* Memo1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    QTimer* Timer1 = nullptr;

    // The files of the folder matching the masks, in mask order, and the grid.
    void ListFiles();
    void SelectRow();
    void Timer1Timer();
    void BitBtn1Click(); // OK
    void BitBtn2Click(); // "Create New"
    void BitBtn3Click(); // "Delete"
    void BitBtn4Click(); // "Close"
    // The selected data row's index in Names, or -1.
    int SelectedFile() const;
};

// The chosen file's name (without folder), "" for "Create New" or a window closed otherwise, or
// "CLOSE" for "Close"; Folder is the folder listed.
struct BBReadResult
{
    std::string Name;
    std::string Folder;
};
BBReadResult ExecuteBBRead(const std::string& Mask, const std::string& Folder, const std::string& Caption);

} // namespace qv
