#pragma once
// The "File Manager": the program's data files by kind, a preview of the selected file (events in
// the symbol glyphs, red), deletion with a Bradley model's companions, and printing of the preview.
// It stays on top of the other windows and frees itself when closed.
#include "core/ui/forms/orvu_font_form.hpp"
#include "pricefiles/entry/file_preview.hpp"

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QTextEdit;

namespace qv {

class TSS_S36 : public TAjustXYForm
{
public:
    explicit TSS_S36(platform::Form* owner = nullptr);
    ~TSS_S36() override;

    QListWidget* DirectoryListBox1 = nullptr; // ".." and the sub-folders; a double click enters one
    QListWidget* FileListBox1 = nullptr;      // several files may be selected
    QPushButton* BitBtn1 = nullptr;           // "Delete"
    QPushButton* BitBtn2 = nullptr;           // "Print"
    QPushButton* BitBtn3 = nullptr;           // "Update"
    QComboBox* ComboBox2 = nullptr;           // the kind
    QComboBox* ComboBox1 = nullptr;           // "Symbols", "Text" (information files only)
    QLabel* Label1 = nullptr;                 // "Preview"
    QWidget* Panel4 = nullptr;                // a Bradley model's picture
    QWidget* PaintBox1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTextEdit* RichEdit1 = nullptr; // the preview, read-only

    void FormShow();
    void ComboBox2Change();
    void DirectoryListBox1Change();
    void FileListBox1Click();
    void ComboBox1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    // The folder the lists show (a folder on the disk) and the file mask.
    const std::filesystem::path& Directory() const { return directory_; }
    void SetDirectory(const std::filesystem::path& Folder);
    const std::string& Mask() const { return mask_; }
    // The preview shown last (what the rich-text box holds).
    const TFilePreview& Preview() const { return preview_; }
    // The Bradley model's picture (null when none is loaded).
    const QImage& Picture() const { return picture_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::filesystem::path SelectedFile(int Row) const;
    void ShowPreview();

    std::filesystem::path directory_;
    std::string mask_;
    TFilePreview preview_;
    QImage picture_;
};

// The main window's "File Manager" button: makes the window when there is none (with the main
// window's font, centred on the screen) and shows it.
void ShowFileManager();

} // namespace qv
