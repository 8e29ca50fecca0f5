#pragma once
// The table export window 'Save Table ...' (TWW_TabInf): sends the lines of a memo or the cells of a
// string grid to a text file, the clipboard or the printer; and two small list services.
#include "core/lists/pair_lists.hpp"
#include "core/tables/table_text.hpp"
#include "platform/ui/form.hpp"

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace qv {

// The file name remembered between exports ("Info.txt" at first).
std::string& TableFileName();
// The file OK writes: the name typed as a whole path when it is one, else inside the folder shown
// (a typed folder part included).
std::string TableTargetFile(const std::string& Folder, const std::string& Typed);

// Turns a symbol-font line into readable text: the glyph formula text (FormulaToText) unless a test
// or a caller sets another; an empty function restores it.
void SetSymbolTextReader(std::function<std::string(std::string_view)> reader);

class TWW_TabInf : public platform::Form
{
public:
    TWW_TabInf();

    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1; // "Dos File"
    QRadioButton* RadioButton2; // "Windows File"
    QGroupBox* RadioGroup2;
    QRadioButton* RadioButton3; // "File"
    QRadioButton* RadioButton4; // "Clipboard"
    QRadioButton* RadioButton5; // "Print"
    QWidget* Panel1;
    QLabel* Label2;
    QSpinBox* SpinEdit1;
    QPushButton* SpeedButton1;
    QCheckBox* CheckBox1;
    QLineEdit* Edit2;
    QGroupBox* GroupBox2;
    QPlainTextEdit* RichEdit1;
    QCheckBox* CheckBox2;
    QComboBox* DriveComboBox1;
    QLabel* LabelFolder; // the folder the lists show
    QListWidget* DirectoryListBox1;
    QListWidget* FileListBox1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    bool DosDisabled = false;
    std::uint8_t UseWindowsCharset = 1;
    std::string FileName;
    std::uint8_t Destination = 0;
    bool Tabulation = false;
    bool TabulationAllowed = false;
    QPlainTextEdit* SourceMemo = nullptr;
    // The memo's lines and font name (set from SourceMemo, or given for a list of lines).
    bool HasSourceLines = false;
    std::vector<std::string> SourceLines;
    std::string SourceFontName;
    std::string Header;

    // The font names of the preview and of the main window.
    std::string PreviewFontName;

    void FormShow();
    void CheckBox2Click();
    void RadioButton1Click();
    void RadioButton3Click();
    void SpeedButton1Click();
    void FileListBox1Click();
    void DriveComboBox1Change();
    void DirectoryListBox1Change();
    void BitBtn1Click();

    // The folder the file and folder lists show.
    const std::string& Folder() const { return folder_; }
    void SetFolder(const std::string& folder);
    // The preview's lines (what a memo export writes).
    std::vector<std::string> PreviewLines() const;

private:
    void FillPreview();
    std::string folder_;
    std::vector<std::string> previewLines_;
};

// Shows the window for the memo's lines and writes them on OK. Throws platform::FileError when the
// file or the printer cannot be written.
void ExecuteTableExport(QPlainTextEdit& Source, const std::string& Title);
// The same for lines shown in a font (a list window's lines).
void ExecuteTableExportLines(const std::vector<std::string>& Lines, const std::string& FontName,
                             const std::string& Title);
// Shows the window for the grid and writes it on OK.
void ExecuteGridExport(QTableWidget& Grid, const std::string& Title);

// All lines, each followed by CR LF, on the clipboard; an empty list leaves the clipboard alone.
void CopyStringsToClipboard(const std::vector<std::string>& Lines);

// Clears the menu (created when null), adds one item per entry (Tag = the index, kept as the
// action's data) and pops it up at (X, Y).
void PopupListMenu(QMenu*& Popup, QWidget* Owner, const std::vector<std::string>& Items,
                   const std::function<void(int)>& OnClick, int X, int Y);

// The same for a pair list: one item per entry, the caption its Text.
void PopupListMenu(QMenu*& Popup, QWidget* Owner, const TOrvuDoubleAndStringList& Items,
                   const std::function<void(int)>& OnClick, int X, int Y);

// The grid's cells as [column][row].
TArray2String GridCells(const QTableWidget& grid);

} // namespace qv
