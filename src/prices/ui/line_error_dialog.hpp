#pragma once
// The import error dialog: a line of a price text file that does not read is shown, and the user
// gives up the load (Exit), skips the line (Ignore) or skips every further bad line of the load
// (Ignore All). Closing the window is Exit.
#include "platform/ui/form.hpp"

#include <cstdint>
#include <string_view>

class QFont;
class QLabel;
class QPushButton;

namespace qv {

class TFF_Err : public platform::Form
{
public:
    explicit TFF_Err(platform::Form* owner = nullptr);

    QLabel* Label1 = nullptr;       // the line's text
    QPushButton* BitBtn1 = nullptr; // "Exit"
    QPushButton* BitBtn2 = nullptr; // "Ignore"
    QPushButton* BitBtn3 = nullptr; // "Ignore All"

    // 0 Exit, 1 Ignore, 2 Ignore All.
    std::int32_t Choice = 0;

    void FormShow() { Choice = 0; }
    void BitBtn1Click() { Choose(0); }
    void BitBtn2Click() { Choose(1); }
    void BitBtn3Click() { Choose(2); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Choose(std::int32_t choice);
};

// Shows the dialog modally with the caller's font (none: the application's), the caption "Error in
// the line " and the number, and the line (at most 255 characters); the user's choice.
std::int32_t ShowLineErrorDialog(std::string_view LineText, std::int32_t LineNumber,
                                 const QFont* Font = nullptr);

// Makes the dialog, the program's message box and its event pump the services of the price-file
// loaders (FileServices).
void InstallLineErrorWindows();

} // namespace qv
