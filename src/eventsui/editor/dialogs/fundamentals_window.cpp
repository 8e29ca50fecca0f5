/*
 * Provides a small text editor for fundamental series, with loading from a chosen file and saving
 * into one fixed program folder. Edits and loads set Changed, a successful save clears it, and
 * CloseQuery reads it to decide whether closing needs a question. Closing runs through closeEvent,
 * CloseQuery and, after a Yes, SaveClick, whose result decides whether the window goes away. A
 * timer keeps the save button in step with the text.
 */
#include "eventsui/editor/dialogs/fundamentals_window.hpp"

#include "core/programpaths/program_paths.hpp"
#include "events/evaluation/fundamental_series.hpp"
#include "platform/atomic_save.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv {

using platform::Named;

TWW_EdEv_Fundamental_Diskr::TWW_EdEv_Fundamental_Diskr()
{
    setObjectName(QStringLiteral("WW_EdEv_Fundamental_Diskr"));
    setWindowTitle(QStringLiteral("Fundamentals: Single Events (*.fnd_d file)"));
    auto* root = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    OpenBtn = Named(new QPushButton(QStringLiteral("Open"), this), "ToolButtonOpen");
    SaveBtn = Named(new QPushButton(QStringLiteral("Save"), this), "ToolButtonSave");
    tools->addWidget(OpenBtn);
    tools->addWidget(SaveBtn);
    tools->addStretch(1);
    root->addLayout(tools);
    RichEdit1 = Named(new QPlainTextEdit(this), "RichEdit1");
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    root->addWidget(RichEdit1, 1);
    connect(OpenBtn, &QPushButton::clicked, this, [this] { OpenClick(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(RichEdit1, &QPlainTextEdit::textChanged, this, [this] { Changed = true; });
    // The timer has no Qt parent; timer_ alone owns it and deletes it with the window.
    timer_ = std::make_unique<QTimer>();
    connect(timer_.get(), &QTimer::timeout, this, [this] { Timer1Timer(); });
    timer_->start(300);
    // Called once directly so that the save button starts out disabled instead of waiting for the
    // first tick.
    Timer1Timer();
    resize(520, 400);
}

// Defined here because the header only forward-declares QTimer, and unique_ptr needs the complete
// type to delete it.
TWW_EdEv_Fundamental_Diskr::~TWW_EdEv_Fundamental_Diskr() = default;

bool TWW_EdEv_Fundamental_Diskr::HasText() const
{
    return !RichEdit1->toPlainText().isEmpty();
}

void TWW_EdEv_Fundamental_Diskr::Timer1Timer()
{
    SaveBtn->setEnabled(HasText());
}

void TWW_EdEv_Fundamental_Diskr::OpenClick()
{
    platform::FileDialogOptions options;
    options.filter = FundamentalsOpenFilter;
    const auto name = platform::OpenFileName(options);
    if (!name) return;
    // Binary mode passes the bytes on unchanged, leaving the conversion to ToUnicode.
    std::ifstream in(std::filesystem::path(*name), std::ios::binary);
    if (!in) {
        platform::ShowMessage("The file " + *name + " cannot be read");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    RichEdit1->setPlainText(platform::ToUnicode(text.str()));
    // Loaded text is not yet a series of the program: closing asks about it.
    Changed = true;
}

// Returns false when the folder cannot be resolved, the dialog is cancelled or the write fails.
// Changed stays set in each of these cases, so closing asks again.
bool TWW_EdEv_Fundamental_Diskr::SaveClick()
{
    std::filesystem::path folder;
    try {
        folder = ProgramPath(ProgramFolder(FundamentalsFolder));
    } catch (const platform::FileError& e) {
        platform::ShowMessage(std::string("The series cannot be saved: ") + e.what());
        return false;
    }
    platform::FileDialogOptions options;
    options.filter = FundamentalsSaveFilter;
    options.initialDir = folder.string();
    const auto name = platform::SaveFileName(options);
    if (!name) return false;
    // The evaluation reads the series of the "Fundamentals" folder only: the file goes there.
    std::filesystem::path file = folder / std::filesystem::path(*name).filename();
    // Only the file name of the choice is kept: picking gold.txt in another directory writes
    // gold.fnd_d in the series folder.
    file.replace_extension(".fnd_d");
    std::string text = platform::FromUnicode(RichEdit1->toPlainText());
    // A last line without a line end gets one; an empty text stays empty.
    if (!text.empty() && text.back() != '\n') text += '\n';
    try {
        platform::SaveFileAtomically(file, text);
    } catch (const platform::FileError& e) {
        platform::ShowMessage(std::string("The series was not saved: ") + e.what());
        return false;
    }
    Changed = false;
    return true;
}

// An empty or unchanged text closes without a question. Any answer but Yes also closes, and the
// edits are lost; after Yes the window closes only if SaveClick wrote the file.
bool TWW_EdEv_Fundamental_Diskr::CloseQuery()
{
    if (!HasText() || !Changed) return true;
    if (platform::MessageBox(FundamentalsSaveQuestion, "", platform::MessageButtons::YesNo) !=
        platform::mrYes)
        return true;
    return SaveClick();
}

void TWW_EdEv_Fundamental_Diskr::closeEvent(QCloseEvent* Event)
{
    if (!CloseQuery()) {
        // Ignoring the event is what keeps the window open in Qt.
        Event->ignore();
        return;
    }
    platform::Form::closeEvent(Event);
}

void ShowFundamentalSingleEvents(const QFont& Font)
{
    TWW_EdEv_Fundamental_Diskr window;
    window.setFont(Font);
    platform::RunModal(window);
}

} // namespace qv
