#pragma once
// "Save Prediction File" (TSS_S20): the user names a prediction file of the program folder's "DYN\"
// sub-folder (Edit1, or a click in the list of the ".PRD" files there, which also fetches that file's
// description and notes), types its short description (Edit2) and notes (Memo1). OK with the name of
// an existing prediction file asks "File <name> is already exist , replace(Y) ?"; No keeps the dialog
// open. Once the name is accepted, a non-empty name's notes are written to its ".INF" file; an empty
// name writes nothing.
#include "core/ui/forms/orvu_font_form.hpp"

#include <memory>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class Timer;
}

namespace qv {

class TSS_S20 : public TOrvuFontForm
{
public:
    explicit TSS_S20(platform::Form* owner = nullptr);
    ~TSS_S20() override;

    QLabel* Label1 = nullptr; // "File"
    QLineEdit* Edit1 = nullptr;
    QListWidget* FileListBox1 = nullptr; // "*.PRD" of "DYN\"
    QGroupBox* GroupBox1 = nullptr;      // "File : " + Edit1
    QLabel* Label2 = nullptr;            // "Short Description"
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr; // "Notes"
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    // The name chosen by OK (without folder, at most 255 characters); empty after Cancel.
    const std::string& ChosenName() const { return chosen_; }

    void FormShow();
    void FileListBox1Click();
    void Timer1Timer();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string chosen_;
    std::unique_ptr<platform::Timer> timer_;
};

// Shows the dialog modally with the owner and the font, Edit2 holding Description. After OK,
// FileName is the chosen name and Description the text of Edit2 cut to MaxLength; otherwise FileName
// is empty and Description stays.
void ExecuteSavePredictionFile(platform::Form* Owner, const QFont& Font, std::string& Description,
                               std::string& FileName, int MaxLength);

} // namespace qv
