// The dialogs service: every message box, question, modal window and file dialog of the program
// goes through here, so that tests answer them from a script instead of a person.
//
// With a DialogScript installed, each dialog takes the next scripted answer; the answer must be of
// the dialog's kind (and may require a text in the dialog's message). A dialog the script does not
// expect (none left, wrong kind, other text) is a failure: it is recorded in the script, reported
// to the failure handler (tests make it a test failure) and answered as cancelled (mrCancel, "No",
// no file), so nothing blocks. Without a script, on a display-less platform ("offscreen",
// "minimal") the same happens instead of showing a window that nobody could answer.
//
// Texts are the engine's single-byte strings (Windows-1252).
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace platform {

// The component library's modal results.
enum ModalResultCode : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };

enum class DialogKind { Message, Modal, OpenFile, SaveFile, Folder, Color, Printer, Input };

const char* DialogKindName(DialogKind kind);

// A message box; the result is one of the modal results of its buttons.
int MessageBox(std::string_view text, std::string_view caption, MessageButtons buttons = MessageButtons::Ok,
               MessageIcon icon = MessageIcon::None);
// A message with an OK button and the program's name as caption.
void ShowMessage(std::string_view text);
// A Yes/No question: true for Yes.
bool AskYesNo(std::string_view text, std::string_view caption = "Confirm");

// Shows the window modally and gives its modal result (a platform::Form's SetModalResult, a
// QDialog's result; mrCancel when closed otherwise).
int RunModal(QWidget& window);

struct FileDialogOptions
{
    std::string title;
    std::string filter;      // "Text files (*.txt)|*.txt|All files (*.*)|*.*" or Qt's form
    std::string initialDir;  // a folder on the disk
    std::string defaultName; // proposed file name
    // A save dialog asks before an existing file is chosen; a caller that settles the final name
    // afterwards (a forced extension) turns this off and asks about that name itself.
    bool confirmOverwrite = true;
};
// Where a file dialog opens: the folder given when it is an absolute folder on the disk, a relative
// one (a name of the program's: "Work", "Ini\Templates") inside the program folder, and the program
// folder itself when none is given or it is missing -- never the process's current folder. A
// proposed name that names folders opens in them (when they exist) and proposes its last part.
struct FileDialogStart
{
    std::filesystem::path folder;
    std::string name;
};
FileDialogStart FileDialogStartOf(const FileDialogOptions& options);
// The entry of a filter (in Qt's form, "Kvralen (*.kvr)") whose patterns take the extension of Name,
// compared without regard to case; empty when none does. A file dialog shows that entry first.
std::string FilterOfName(const std::string& Filter, const std::string& Name);
// The chosen file's full name, or nothing when cancelled.
std::optional<std::string> OpenFileName(const FileDialogOptions& options);
std::optional<std::string> SaveFileName(const FileDialogOptions& options);
std::optional<std::string> SelectFolder(const FileDialogOptions& options);
// A colour dialog preset with `color` (0x00BBGGRR); the chosen colour or nothing.
std::optional<unsigned> ChooseColor(unsigned color);

// An input box with the caption, the prompt and the default text: the text typed on OK, the
// default on Cancel.
std::string InputBox(std::string_view caption, std::string_view prompt, std::string_view defaultText);

// One dialog as it was met.
struct DialogRecord
{
    DialogKind kind = DialogKind::Message;
    std::string caption;
    std::string text;
    bool expected = true;
    std::string folder; // a file dialog's initial folder
};

class DialogScript
{
public:
    // Installs itself as the answering script (one at a time; the newest wins until destroyed).
    DialogScript();
    // Uninstalls; answers left unused are reported to the failure handler.
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // The next message box is answered with `result`; when `textContains` is not empty the box's
    // text must contain it.
    DialogScript& AnswerMessage(int result = mrOk, std::string textContains = {});
    DialogScript& AnswerYesNo(bool yes, std::string textContains = {});
    // The next modal window is handed to `answer`, which may set its controls or click its buttons
    // and gives the modal result. The window is shown first (its show handler runs, as for a person)
    // and hidden afterwards; nothing waits for it.
    DialogScript& AnswerModal(std::function<int(QWidget&)> answer);
    // The next file, folder dialog: the name, or nothing for cancel.
    DialogScript& AnswerFile(DialogKind kind, std::optional<std::string> name);
    DialogScript& AnswerColor(std::optional<unsigned> color);
    // The next input box: the typed text, or nothing for Cancel.
    DialogScript& AnswerInput(std::optional<std::string> text);
    // The next printer dialog (platform/ui/printing.hpp): the PDF file the printer is to write, or
    // nothing for Cancel.
    DialogScript& AnswerPrinter(std::optional<std::string> pdfFile);

    // Every dialog met once the answers above are used up, whatever its kind: the result `fallback`
    // gives (for a modal window, handed the window as AnswerModal does; no file for a file dialog, the
    // default text for an input box). Such dialogs are recorded as expected.
    DialogScript& AnswerEveryOther(std::function<int(DialogKind kind, QWidget* modal)> fallback);

    const std::vector<DialogRecord>& Seen() const { return seen_; }
    const std::vector<std::string>& Failures() const { return failures_; }
    std::size_t Remaining() const { return answers_.size(); }

    // Where failures are reported (tests: a test failure); by default stderr.
    static void SetFailureHandler(std::function<void(const std::string&)> handler);

    struct Answer
    {
        DialogKind kind = DialogKind::Message;
        int result = mrOk;
        std::string textContains;
        std::function<int(QWidget&)> modal;
        std::optional<std::string> name;
        std::optional<unsigned> color;
    };

    // Used by the service: the answer for one dialog, or nothing after recording a failure.
    std::optional<Answer> Take(DialogKind kind, std::string_view caption, std::string_view text,
                               std::string_view folder = {});

private:
    void Fail(const std::string& message);

    std::deque<Answer> answers_;
    std::function<int(DialogKind, QWidget*)> fallback_;
    std::vector<DialogRecord> seen_;
    std::vector<std::string> failures_;
    DialogScript* previous_ = nullptr;
};

// For services that show dialogs of their own (the printer dialog): with a script installed, its
// answer for the dialog (nothing once a failure is recorded); without one, nothing on a display-less
// platform (reported as a failure) and `showReal` otherwise, where the caller shows the real dialog.
struct DialogDecision
{
    bool showReal = false;
    std::optional<DialogScript::Answer> answer;
};
DialogDecision DecideDialog(DialogKind kind, std::string_view caption, std::string_view text,
                            std::string_view folder = {});

} // namespace platform
