/*
 * Runs the dialog: showing it fills the file list, clicking a line loads that file's header and
 * notes, and OK checks the name and writes the notes before closing. The prediction file itself is
 * not written here; ExecuteSavePredictionFile hands its name and description back to the caller.
 * The notes and the existence test reach the disk through DiskPath, where a refused name becomes
 * an empty path that counts as a failure. The chosen name stays in chosen_ from OK until the modal
 * run ends.
 */
#include "eventsui/hypotheses/save_prediction_file.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/text/file_names.hpp"
#include "events/hypotheses/hypothesis_list.hpp"
#include "platform/atomic_save.hpp"
#include "platform/code_page.hpp"
#include "platform/file_bytes.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

constexpr std::size_t NameCapacity = 255;

QString Text(const std::string& text)
{
    return platform::ToUnicode(text);
}

// The file on the disk for a program name; empty when the name is refused.
std::filesystem::path DiskPath(const std::string& name)
{
    // ProgramPath reports a refused name by an exception; turning it into an empty path gives the
    // callers one plain test.
    try {
        return ProgramPath(name);
    } catch (const std::exception&) {
        return {};
    }
}

// The notes file's text with its CR LF line ends made LF; empty when it cannot be read.
QString ReadNotes(const std::string& name)
{
    const std::filesystem::path path = DiskPath(name);
    if (path.empty()) return {};
    const auto bytes = platform::ReadFileBytes(path);
    if (!bytes) return {};
    std::string text(bytes->begin(), bytes->end());
    std::erase(text, '\r');
    return Text(text);
}

// The memo's lines, each ended by CR LF, replacing the file atomically; false when it cannot be
// written.
bool WriteNotes(const std::string& name, const QString& notes)
{
    const std::filesystem::path path = DiskPath(name);
    if (path.empty()) return false;
    std::string data;
    // Splitting an empty text still yields one empty line, so without this test an empty memo
    // would write a lone CR LF instead of an empty file. The lines "a" and "b" become "a", CR LF,
    // "b", CR LF.
    if (!notes.isEmpty()) {
        for (const QString& line : notes.split(QLatin1Char('\n')))
            data += platform::FromUnicode(line) + "\r\n";
    }
    try {
        platform::SaveFileAtomically(path, data);
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

bool FileExists(const std::string& name)
{
    const std::filesystem::path path = DiskPath(name);
    // With an error code the test does not throw: a missing or unreachable file counts as not
    // existing.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

TSS_S20::TSS_S20(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Save Prediction File"));
    resize(520, 400);

    GroupBox1 = Named(new QGroupBox(QStringLiteral("File : "), this), "GroupBox1");
    Label1 = Named(new QLabel(QStringLiteral("File"), GroupBox1), "Label1");
    Edit1 = Named(new QLineEdit(GroupBox1), "Edit1");
    Edit1->setMaxLength(static_cast<int>(NameCapacity));
    FileListBox1 = Named(new QListWidget(GroupBox1), "FileListBox1");
    Label2 = Named(new QLabel(QStringLiteral("Short Description"), this), "Label2");
    Edit2 = Named(new QLineEdit(this), "Edit2");
    Label3 = Named(new QLabel(QStringLiteral("Notes"), this), "Label3");
    Memo1 = Named(new QPlainTextEdit(this), "Memo1");
    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");

    auto* fileLayout = new QGridLayout(GroupBox1);
    fileLayout->addWidget(Label1, 0, 0);
    fileLayout->addWidget(Edit1, 0, 1);
    fileLayout->addWidget(FileListBox1, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addWidget(Label2);
    layout->addWidget(Edit2);
    layout->addWidget(Label3);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);

    connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    // The group title follows Edit1 through this timer, not through the edit's own signal, so it
    // can lag a moment behind the typing.
    timer_ = std::make_unique<platform::Timer>(this, 300);
    timer_->OnTimer = [this] { Timer1Timer(); };

    FormCreated();
}

// Defined here because unique_ptr must see the complete platform::Timer to delete it, and the
// header only declares that class.
TSS_S20::~TSS_S20() = default;

void TSS_S20::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

// Clears the list before filling it, so a second showing does not double the names. Edit2 is left
// alone, which keeps the description put there before the dialog runs.
void TSS_S20::FormShow()
{
    FileListBox1->clear();
    for (const std::string& name : HypothesisFolderFiles(PredictionExtension))
        FileListBox1->addItem(Text(name));
    timer_->SetEnabled(true);
}

void TSS_S20::FileListBox1Click()
{
    const QListWidgetItem* item = FileListBox1->currentItem();
    if (!item) return;
    Edit1->setText(item->text());
    const std::string name = platform::FromUnicode(item->text());
    Edit2->setText(Text(THypothesisList::ReadHeader(ProgramFolder(HypothesisFolder) + name, "")));
    Memo1->setPlainText(ReadNotes(PredictionFolderName(name, PredictionNotesExtension)));
}

void TSS_S20::Timer1Timer()
{
    GroupBox1->setTitle(QStringLiteral("File : ") + Edit1->text());
}

void TSS_S20::BitBtn1Click()
{
    std::string name = ExtractFileName(platform::FromUnicode(Edit1->text()));
    // Edit1's limit counts characters; this one counts bytes after the conversion from Unicode,
    // which can be more.
    if (name.size() > NameCapacity) name.resize(NameCapacity);
    chosen_ = name;
    if (!name.empty()) {
        // chosen_ is already set when the question is asked; No leaves the dialog open, and the
        // next OK or Cancel overwrites it.
        if (FileExists(PredictionFolderName(name, PredictionExtension)) &&
            platform::MessageBox("File " + name + " is already exist , replace(Y) ?", "",
                                 platform::MessageButtons::YesNo) != platform::mrYes)
            return;
        // Writing comes before the closing steps, so a failure leaves the dialog open with the
        // typed notes still in Memo1.
        if (!WriteNotes(PredictionFolderName(name, PredictionNotesExtension), Memo1->toPlainText())) {
            platform::ShowMessage("The file " + ChangeFileExt(name, PredictionNotesExtension) +
                                  " cannot be written!");
            return;
        }
    }
    timer_->SetEnabled(false);
    SetModalResult(platform::mrOk);
}

void TSS_S20::BitBtn2Click()
{
    chosen_.clear();
    timer_->SetEnabled(false);
    SetModalResult(platform::mrCancel);
}

void ExecuteSavePredictionFile(platform::Form* Owner, const QFont& Font, std::string& Description,
                               std::string& FileName, int MaxLength)
{
    TSS_S20 dialog(Owner);
    dialog.setFont(Font);
    dialog.Edit2->setText(Text(Description));
    if (platform::RunModal(dialog) == platform::mrOk) {
        FileName = dialog.ChosenName();
        Description = platform::FromUnicode(dialog.Edit2->text());
        // A negative MaxLength means no limit. With MaxLength 40, a description of 52 bytes keeps
        // its first 40.
        if (MaxLength >= 0 && Description.size() > static_cast<std::size_t>(MaxLength))
            Description.resize(static_cast<std::size_t>(MaxLength));
    } else {
        // An OK with an empty name also gives an empty FileName, but in that case Description has
        // been updated.
        FileName.clear();
    }
}

} // namespace qv
