/*
 * Decides for each dialog whether a script, a default result or a real window answers it, and runs
 * the real ones. A dialog function first calls DecideDialog, which asks the installed DialogScript
 * through Take, refuses on a display-less platform, or tells the caller to show the window.
 * Scripted answers form a queue, filled by the Answer functions and used front first. The
 * installed script and the failure handler are shared by the whole process, so a script has to be
 * installed before the code that opens dialogs runs.
 */
#include "platform/ui/dialogs.hpp"

#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/path_resolver.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keyboard.hpp"
#include "platform/ui/window_placement.hpp"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <iostream>

namespace platform {

namespace {

// Not owned: a script puts itself here in its constructor and takes itself out in its destructor.
// Null means that no script is installed.
DialogScript* gScript = nullptr;

std::function<void(const std::string&)>& FailureHandler()
{
    static std::function<void(const std::string&)> handler;
    return handler;
}

void Report(const std::string& message)
{
    if (FailureHandler())
        FailureHandler()(message);
    else
        std::cerr << "quorvane: " << message << '\n';
}

bool DisplayLess()
{
    const QString name = QGuiApplication::platformName();
    return !qApp || name == "offscreen" || name == "minimal";
}

QString Caption(std::string_view caption)
{
    return caption.empty() ? QCoreApplication::applicationName() : ToUnicode(caption);
}

// "Text files (*.txt)|*.txt|All files|*.*" becomes Qt's "Text files (*.txt);;All files (*.*)".
QString QtFilter(const std::string& filter)
{
    const QString f = ToUnicode(filter);
    if (!f.contains('|')) return f;
    const QStringList parts = f.split('|');
    QStringList out;
    // Labels and patterns alternate, and a last label without patterns is dropped.
    // "Text|*.txt;*.log" gives "Text (*.txt *.log)": Qt separates patterns by spaces, and a label
    // that already has a parenthesis is kept as written.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        if (!label.contains('(')) label += " (" + patterns + ")";
        out << label;
    }
    return out.join(";;");
}

} // namespace

// Compares pattern texts, not wildcards: "Report.TXT" becomes "*.TXT" and matches "*.txt", while
// "*.*" does not take it. The first matching entry wins and is returned as QtFilter wrote it, so
// that selectNameFilter meets the same text in the dialog.
std::string FilterOfName(const std::string& Filter, const std::string& Name)
{
    const auto dot = Name.find_last_of('.');
    // In "Work.d/Report" the last dot belongs to the folder, as a separator follows it, so the
    // name has no extension.
    if (dot == std::string::npos || Name.find_first_of("/\\", dot) != std::string::npos) return {};
    const QString wanted = "*" + ToUnicode(Name.substr(dot));
    for (const QString& label : QtFilter(Filter).split(";;")) {
        // The last parentheses hold the patterns; earlier ones, as in "Text (old) (*.txt)", belong
        // to the label.
        const int open = label.lastIndexOf('('), close = label.lastIndexOf(')');
        if (open < 0 || close < open) continue;
        for (const QString& pattern : label.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts))
            if (pattern.compare(wanted, Qt::CaseInsensitive) == 0) return FromUnicode(label);
    }
    return {};
}

namespace {

std::optional<std::string> FileDialog(DialogKind kind, const FileDialogOptions& o)
{
    DialogDecision d = DecideDialog(kind, o.title, o.defaultName, o.initialDir);
    if (!d.showReal) {
        // An answer without a name counts as cancelled; the answers made from the AnswerEveryOther
        // fallback are of that sort.
        if (d.answer) return d.answer->name;
        return std::nullopt;
    }
    const FileDialogStart start = FileDialogStartOf(o);
    QString dir = QString::fromStdString(start.folder.string());
    if (!start.name.empty()) dir += "/" + ToUnicode(start.name);
    QFileDialog dialog(DialogOwner(), ToUnicode(o.title), dir, QtFilter(o.filter));
    // The filter shown first is the one of the proposed name's extension.
    if (const std::string selected = FilterOfName(o.filter, o.defaultName); !selected.empty())
        dialog.selectNameFilter(ToUnicode(selected));
    switch (kind) {
    case DialogKind::OpenFile:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case DialogKind::SaveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt's option is the negative of ours: setting it switches the question off.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !o.confirmOverwrite);
        break;
    default:
        // The path given to the constructor may end in a proposed name; a folder dialog has to
        // start from the folder alone.
        dialog.setDirectory(QString::fromStdString(start.folder.string()));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    if (ExecPlacedDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    if (chosen.isEmpty()) return std::nullopt;
    return FromUnicode(chosen);
}

} // namespace

// Each step replaces the folder only when the new one exists, so a bad name leaves the last good
// folder, at first the program folder. With initialDir "Work" and defaultName "Sub\x.qv" it opens
// in Work, or in Work/Sub if that exists, and proposes "x.qv" either way.
FileDialogStart FileDialogStartOf(const FileDialogOptions& o)
{
    namespace fs = std::filesystem;
    const fs::path home = ProgramFolder();
    auto existingFolder = [](const fs::path& p) {
        std::error_code ec;
        return !p.empty() && fs::is_directory(p, ec);
    };
    auto inProgramFolder = [&](const std::string& name) -> fs::path {
        try {
            return ResolveInProgramFolder(name).path;
        } catch (const FileError&) {
            // An empty path fails existingFolder, so a name that cannot be resolved leaves the
            // program folder in place.
            return {};
        }
    };
    FileDialogStart start;
    start.folder = home;
    if (!o.initialDir.empty()) {
        const fs::path given = ToUnicode(o.initialDir).toStdString();
        const fs::path folder = given.is_absolute() ? given : inProgramFolder(o.initialDir);
        if (existingFolder(folder)) start.folder = folder;
    }
    std::string name = o.defaultName;
    const std::size_t cut = name.find_last_of("\\/");
    if (cut != std::string::npos) {
        // A proposed name with folders: an absolute one stands as given, a relative one (the Windows
        // way, "Work\x.qv") inside the folder the dialog opens in.
        const std::string folderPart = name.substr(0, cut);
        const fs::path given = ToUnicode(folderPart).toStdString();
        fs::path folder;
        if (given.is_absolute())
            folder = given;
        else if (!folderPart.empty()) {
            // Resolved against start.folder, which initialDir may already have moved, so
            // initialDir has to be handled first. A name such as "\x.qv" has an empty folder part
            // and does not get here.
            try {
                folder = ResolveName(start.folder, folderPart).path;
            } catch (const FileError&) {
            }
        }
        if (existingFolder(folder)) start.folder = folder;
        name = name.substr(cut + 1);
    }
    start.name = name;
    return start;
}

// Has three outcomes: showReal, where the caller opens the window; an answer from the script; or
// neither, after a reported failure, where the caller returns its cancelled result at once. The
// script is asked before the platform is looked at, so scripted dialogs are answered the same way
// with or without a display.
DialogDecision DecideDialog(DialogKind kind, std::string_view caption, std::string_view text,
                            std::string_view folder)
{
    DialogDecision d;
    if (gScript) {
        d.answer = gScript->Take(kind, caption, text, folder);
        return d;
    }
    if (DisplayLess()) {
        Report(std::string("unexpected ") + DialogKindName(kind) + " dialog without a dialog script: \"" +
               std::string(caption) + "\" " + std::string(text));
        return d;
    }
    d.showReal = true;
    return d;
}

const char* DialogKindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message:
        return "message";
    case DialogKind::Modal:
        return "modal window";
    case DialogKind::OpenFile:
        return "open file";
    case DialogKind::SaveFile:
        return "save file";
    case DialogKind::Folder:
        return "folder";
    case DialogKind::Color:
        return "colour";
    case DialogKind::Printer:
        return "printer";
    case DialogKind::Input:
        return "input box";
    }
    return "?";
}

int MessageBox(std::string_view text, std::string_view caption, MessageButtons buttons, MessageIcon icon)
{
    DialogDecision d = DecideDialog(DialogKind::Message, caption, text);
    if (!d.showReal) {
        if (d.answer) return d.answer->result;
        // Without an answer the box gives a declining result: mrOk where that is the sole choice,
        // mrNo for Yes/No, and mrCancel otherwise, even for Abort/Retry/Ignore, which has no such
        // button.
        return (buttons == MessageButtons::Ok) ? mrOk : (buttons == MessageButtons::YesNo ? mrNo : mrCancel);
    }
    QMessageBox box(DialogOwner());
    box.setWindowTitle(Caption(caption));
    box.setText(ToUnicode(text));
    switch (icon) {
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::None:
        break;
    }
    struct B
    {
        QMessageBox::StandardButton button;
        int result;
    };
    // These pairs drive both the buttons shown and the translation of the pressed one into a modal
    // result, so the two cannot drift apart.
    std::vector<B> list;
    switch (buttons) {
    case MessageButtons::Ok:
        list = {{QMessageBox::Ok, mrOk}};
        break;
    case MessageButtons::OkCancel:
        list = {{QMessageBox::Ok, mrOk}, {QMessageBox::Cancel, mrCancel}};
        break;
    case MessageButtons::YesNo:
        list = {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}};
        break;
    case MessageButtons::YesNoCancel:
        list = {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}, {QMessageBox::Cancel, mrCancel}};
        break;
    case MessageButtons::AbortRetryIgnore:
        list = {
            {QMessageBox::Abort, mrAbort}, {QMessageBox::Retry, mrRetry}, {QMessageBox::Ignore, mrIgnore}};
        break;
    case MessageButtons::RetryCancel:
        list = {{QMessageBox::Retry, mrRetry}, {QMessageBox::Cancel, mrCancel}};
        break;
    }
    QMessageBox::StandardButtons set;
    for (const B& b : list)
        set |= b.button;
    box.setStandardButtons(set);
    const int pressed = ExecPlacedDialog(box);
    for (const B& b : list)
        if (pressed == b.button) return b.result;
    // Reached when the value from the box matches no listed button: a single-button box still
    // gives its one result, the others mrCancel.
    return list.size() == 1 ? list.front().result : mrCancel;
}

void ShowMessage(std::string_view text)
{
    // A script sees the caption as empty; Caption puts in the program's name for the real box
    // alone.
    MessageBox(text, "", MessageButtons::Ok);
}

bool AskYesNo(std::string_view text, std::string_view caption)
{
    return MessageBox(text, caption, MessageButtons::YesNo, MessageIcon::Question) == mrYes;
}

// Takes one of three paths: a scripted callback that works on the shown window; exec for a
// QDialog, where whatever is not Accepted becomes mrCancel; or a local event loop for other
// windows, ended by a modal result, by hiding or by destruction.
int RunModal(QWidget& window)
{
    const std::string caption = FromUnicode(window.windowTitle());
    DialogDecision d = DecideDialog(DialogKind::Modal, caption, window.objectName().toStdString());
    if (!d.showReal) {
        if (d.answer && d.answer->modal) {
            // Shown, so that its show handler prepares it as for a person, and hidden again.
            QPointer<QWidget> guard(&window);
            const bool onTop = window.windowFlags() & Qt::WindowStaysOnTopHint;
            PrepareDialog(window);
            window.show();
            ActivateDialog(window);
            const auto* keys = qobject_cast<QDialog*>(&window) ? nullptr : new DialogKeys(window);
            // The callback may destroy the window, so the cleanup after it is done only while the
            // guard still holds.
            const int result = d.answer->modal(window);
            if (guard) delete keys;
            if (guard) {
                guard->hide();
                guard->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
            }
            return result;
        }
        if (d.answer) return d.answer->result;
        return mrCancel;
    }
    const bool onTop = window.windowFlags() & Qt::WindowStaysOnTopHint;
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        const int r = ExecPlacedDialog(*dialog);
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        return r == QDialog::Accepted ? mrOk : mrCancel;
    }
    auto* form = dynamic_cast<Form*>(&window);
    // A result left from an earlier run would end the loop below before its first turn. Zero
    // passes SetModalResult without the accept check and does not hide the window.
    if (form) form->SetModalResult(0);
    QPointer<QWidget> guard(&window);
    window.setWindowModality(Qt::ApplicationModal);
    PrepareDialog(window);
    window.show();
    ActivateDialog(window);
    auto* keys = new DialogKeys(window);
    QEventLoop loop;
    // The guard is tested first, as neither window nor form may be touched once destroyed. An
    // accepted SetModalResult(mrOk) stores 1 and hides the modal window, which ends the loop;
    // closing the window hides it with the result still 0, which gives mrCancel below.
    // WaitForMoreEvents sleeps until something happens instead of spinning.
    while (guard && guard->isVisible() && (!form || form->ModalResult() == 0))
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    if (!guard) return mrCancel;
    delete keys;
    window.hide();
    window.setWindowModality(Qt::NonModal);
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (form && form->ModalResult() != 0) return form->ModalResult();
    return mrCancel;
}

std::optional<std::string> OpenFileName(const FileDialogOptions& options)
{
    return FileDialog(DialogKind::OpenFile, options);
}
std::optional<std::string> SaveFileName(const FileDialogOptions& options)
{
    return FileDialog(DialogKind::SaveFile, options);
}
std::optional<std::string> SelectFolder(const FileDialogOptions& options)
{
    return FileDialog(DialogKind::Folder, options);
}

std::optional<unsigned> ChooseColor(unsigned color)
{
    DialogDecision d = DecideDialog(DialogKind::Color, "Color", "");
    if (!d.showReal) {
        if (d.answer) return d.answer->color;
        return std::nullopt;
    }
    QColorDialog dialog(ToQColor(color), DialogOwner());
    if (ExecPlacedDialog(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return FromQColor(dialog.selectedColor());
}

std::string InputBox(std::string_view caption, std::string_view prompt, std::string_view defaultText)
{
    DialogDecision d = DecideDialog(DialogKind::Input, caption, prompt);
    if (!d.showReal) {
        // An empty typed text differs from Cancel: AnswerInput("") gives "",
        // AnswerInput(std::nullopt) gives defaultText.
        if (d.answer && d.answer->name) return *d.answer->name;
        return std::string(defaultText);
    }
    QInputDialog dialog(DialogOwner());
    dialog.setWindowTitle(QString::fromStdString(std::string(caption)));
    dialog.setLabelText(QString::fromStdString(std::string(prompt)));
    dialog.setTextValue(QString::fromStdString(std::string(defaultText)));
    if (ExecPlacedDialog(dialog) != QDialog::Accepted) return std::string(defaultText);
    return dialog.textValue().toStdString();
}

// --- the script

DialogScript::DialogScript() : previous_(gScript)
{
    // The script active until now was kept in previous_, so scripts can be nested; they have to
    // end in the reverse order of their creation for it to be restored correctly.
    gScript = this;
}

DialogScript::~DialogScript()
{
    if (!answers_.empty())
        Fail(std::to_string(answers_.size()) +
             " scripted dialog answer(s) were not used (the next one for a " +
             DialogKindName(answers_.front().kind) + " dialog)");
    if (gScript == this) gScript = previous_;
}

DialogScript& DialogScript::AnswerMessage(int result, std::string textContains)
{
    Answer a;
    a.kind = DialogKind::Message;
    a.result = result;
    a.textContains = std::move(textContains);
    answers_.push_back(std::move(a));
    return *this;
}

DialogScript& DialogScript::AnswerEveryOther(std::function<int(DialogKind, QWidget*)> fallback)
{
    // May be called before or after the other Answer functions, as Take turns to the fallback only
    // when the queue is empty. A second call replaces the first.
    fallback_ = std::move(fallback);
    return *this;
}

DialogScript& DialogScript::AnswerYesNo(bool yes, std::string textContains)
{
    return AnswerMessage(yes ? mrYes : mrNo, std::move(textContains));
}

DialogScript& DialogScript::AnswerModal(std::function<int(QWidget&)> answer)
{
    Answer a;
    a.kind = DialogKind::Modal;
    a.modal = std::move(answer);
    answers_.push_back(std::move(a));
    return *this;
}

DialogScript& DialogScript::AnswerFile(DialogKind kind, std::optional<std::string> name)
{
    Answer a;
    a.kind = kind;
    a.name = std::move(name);
    answers_.push_back(std::move(a));
    return *this;
}

DialogScript& DialogScript::AnswerColor(std::optional<unsigned> color)
{
    Answer a;
    a.kind = DialogKind::Color;
    a.color = color;
    answers_.push_back(std::move(a));
    return *this;
}

DialogScript& DialogScript::AnswerInput(std::optional<std::string> text)
{
    Answer a;
    a.kind = DialogKind::Input;
    a.name = std::move(text);
    answers_.push_back(std::move(a));
    return *this;
}

DialogScript& DialogScript::AnswerPrinter(std::optional<std::string> pdfFile)
{
    Answer a;
    a.kind = DialogKind::Printer;
    a.name = std::move(pdfFile);
    answers_.push_back(std::move(a));
    return *this;
}

void DialogScript::SetFailureHandler(std::function<void(const std::string&)> handler)
{
    // One handler serves every script and also the display-less failures outside a script; an
    // empty function brings stderr back.
    FailureHandler() = std::move(handler);
}

void DialogScript::Fail(const std::string& message)
{
    // Recorded before it is reported, so the failure is kept even if the handler throws.
    failures_.push_back(message);
    Report(message);
}

// Records the dialog in seen_ whatever the outcome, then gives the front answer or fails. A wrong
// kind leaves that answer in the queue, while a wrong text uses it up. With a Message and an
// OpenFile answer queued, an unexpected Color dialog fails, and the next message box still gets
// its answer.
std::optional<DialogScript::Answer> DialogScript::Take(DialogKind kind, std::string_view caption,
                                                       std::string_view text, std::string_view folder)
{
    DialogRecord record{kind, std::string(caption), std::string(text), true, std::string(folder)};
    const std::string what =
        std::string(DialogKindName(kind)) + " dialog \"" + record.caption + "\" (" + record.text + ")";
    if (answers_.empty() && fallback_) {
        seen_.push_back(record);
        Answer a;
        a.kind = kind;
        if (kind == DialogKind::Modal) {
            // For a modal window the fallback runs later, once RunModal has shown it, so a copy
            // travels in the answer. For the other kinds it runs at once, with no window.
            a.modal = [fallback = fallback_](QWidget& window) {
                return fallback(DialogKind::Modal, &window);
            };
        } else {
            a.result = fallback_(kind, nullptr);
        }
        return a;
    }
    if (answers_.empty()) {
        record.expected = false;
        seen_.push_back(record);
        Fail("unexpected " + what + ": the dialog script has no answer left");
        return std::nullopt;
    }
    const Answer& next = answers_.front();
    if (next.kind != kind) {
        record.expected = false;
        seen_.push_back(record);
        Fail("unexpected " + what + ": the script expected a " + DialogKindName(next.kind) + " dialog");
        return std::nullopt;
    }
    // The search is case-sensitive and looks at the text alone, not at the caption.
    if (!next.textContains.empty() && record.text.find(next.textContains) == std::string::npos) {
        record.expected = false;
        seen_.push_back(record);
        // The message reads next, a reference into the queue, so it has to be built before
        // pop_front destroys that element.
        Fail("unexpected " + what + ": the script expected a text with \"" + next.textContains + "\"");
        answers_.pop_front();
        return std::nullopt;
    }
    seen_.push_back(record);
    Answer a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

} // namespace platform
