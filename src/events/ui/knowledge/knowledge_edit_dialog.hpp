#pragma once
// The dialog "Event's Information" (TDD_KnEd): the status of a knowledge item, chosen from the five
// status names with its glyph beside them, a short note, and the description of the event it is
// about. The knowledge base shows it through its services (events/evaluation/knowledge.hpp), which
// InstallKnowledgeServices connects to it and to the program's message boxes.
#include "core/ui/forms/orvu_font_form.hpp"

#include <cstdint>
#include <string>
#include <string_view>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class TFlickerFreePaintBox;

class TDD_KnEd : public TOrvuFontForm
{
public:
    explicit TDD_KnEd(platform::Form* owner = nullptr);

    QLabel* Label1 = nullptr;       // "Status"
    QComboBox* ComboBox1 = nullptr; // the five status names, -2 .. 2
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QGroupBox* GroupBox1 = nullptr; // "Brief Information"
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* GroupBox2 = nullptr; // "Event"
    QLabel* Panel2 = nullptr;       // the event's description
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    // Selects the first status, as every new item begins.
    void FormShow();
    // The memo's lines joined by single blanks, cut to 255 characters.
    std::string NoteText() const;

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the dialog with Status + 2 in the list (the form then selects the first entry) and Caption
// in the event panel; Note is cleared. On OK, Status becomes the chosen entry - 2 (kept when none is
// chosen) and Note the memo's text; the result says whether OK was pressed.
bool ShowKnowledgeEditDialog(std::int32_t& Status, std::string& Note, std::string_view Caption);

// Connects the knowledge base's services to this dialog and to the message boxes (once, when the
// program starts).
void InstallKnowledgeServices();

} // namespace qv
