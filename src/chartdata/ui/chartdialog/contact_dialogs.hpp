#pragma once
// The chart data dialog's companions: the "Address" dialog (the contact block), the "Notes" dialog
// (a chart's notes file) and the mail link.
#include "core/chart/chart_record.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <filesystem>
#include <string>

class QFont;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class TD_DataMemo : public TOrvuFontForm
{
public:
    explicit TD_DataMemo(platform::Form* owner = nullptr);
    QLineEdit* Edit1 = nullptr;      // "Address"
    QPlainTextEdit* Memo1 = nullptr; // "E-Mail "
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    void ShowBlock(const TContactBlock& Block);
    TContactBlock Block() const;
};

class TDD_Data2 : public TOrvuFontForm
{
public:
    explicit TDD_Data2(platform::Form* owner = nullptr);
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

// Shows "Address" on the block; OK writes it back (true), Cancel leaves it.
bool EditContactBlock(const QFont& Font, TContactBlock& Block);
// Shows "Notes" on the file; OK with at least one line saves it (atomically), an empty memo leaves
// the file. Throws platform::FileError when it cannot be written.
bool EditNotesFile(const std::filesystem::path& FileName);
// Hands the mail link (MailLink) to the desktop; its answer is not examined.
void OpenMailLink(const std::string& Address, const std::string& Subject, const std::string& Body);

} // namespace qv
