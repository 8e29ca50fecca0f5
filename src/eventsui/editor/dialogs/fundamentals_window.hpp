#pragma once
// "Fundamentals: Single Events (*.fnd_d file)": a plain text of dated single events with values that
// the user types or loads and saves as a discrete fundamental series (".fnd_d") in the program's
// "Fundamentals" folder, where the event evaluation finds it by name.
#include "platform/ui/form.hpp"

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace qv {

inline constexpr const char* FundamentalsOpenFilter = "Text File|*.txt;*.csv;*.acs;*.prn;*.lst;*.fnd_d";
inline constexpr const char* FundamentalsSaveFilter = "Fundamentals: Single Events|*.fnd_d";
inline constexpr const char* FundamentalsSaveQuestion = "Do you want to save your work into file?";

class TWW_EdEv_Fundamental_Diskr : public platform::Form
{
public:
    TWW_EdEv_Fundamental_Diskr();
    ~TWW_EdEv_Fundamental_Diskr() override;

    // The open button: the chosen file's lines replace the text.
    void OpenClick();
    // The save button: the chosen name with the extension ".fnd_d" in the "Fundamentals" folder;
    // true when the file was written.
    bool SaveClick();
    // The save button is enabled exactly while the text has a line (every 300 ms).
    void Timer1Timer();
    // Whether the window may close: with unsaved text the user is asked; Yes saves, and a save that
    // was cancelled or failed keeps the window open.
    bool CloseQuery();

    // The text differs from what was last saved (every edit and every load set it, a save clears it).
    bool Changed = false;

    QPushButton* OpenBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPlainTextEdit* RichEdit1 = nullptr;

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    bool HasText() const;
    std::unique_ptr<QTimer> timer_;
};

// Opens the window modally with the given font (the editor's) and frees it afterwards.
void ShowFundamentalSingleEvents(const QFont& Font);

} // namespace qv
