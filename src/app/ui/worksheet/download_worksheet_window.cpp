/*
 * Lets the user walk through folders and pick a worksheet, and leaves the full path of the choice
 * in FileName. SetMask and SetFolder both end in FillLists, which rebuilds the two lists from
 * folder_ and mask_ and then has FileListBox1Change decide whether OK can be pressed. Showing the
 * window reads the remembered folder and file from the settings file, and OK, Cancel and closing
 * it write them back. The caller reads FileName, and the bar-count and real-time controls, after
 * the modal run ends.
 */
#include "app/ui/worksheet/download_worksheet_window.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "platform/ansi_case.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

namespace qv {

namespace {

constexpr const char* Section = "OPTIONS";

std::filesystem::path SettingsFile()
{
    return ProgramPath(ProgramFolder() + DownloadWorksheetSettingsFile);
}

// An empty path is rejected before the file system is asked. The error_code overload does not
// throw, so a folder that cannot be examined simply counts as no folder.
bool IsFolder(const std::string& Path)
{
    std::error_code ec;
    return !Path.empty() && std::filesystem::is_directory(Path, ec);
}

} // namespace

// The signals are connected after the controls have their first values, so building the window
// runs none of the handlers. FormCreate comes last because it hides SpinEdit1, which must exist by
// then.
TWWTSK_Dowload::TWWTSK_Dowload(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Download QV Worksheet"));
    resize(520, 360);
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    auto* folders = new QVBoxLayout;
    LabelFolder = platform::Named(new QLabel(this), "LabelFolder");
    LabelFolder->setWordWrap(true);
    folders->addWidget(LabelFolder);
    DirectoryListBox1 = platform::Named(new QListWidget(this), "DirectoryListBox1");
    folders->addWidget(DirectoryListBox1, 1);
    lists->addLayout(folders, 1);
    FileListBox1 = platform::Named(new QListWidget(this), "FileListBox1");
    lists->addWidget(FileListBox1, 1);
    layout->addLayout(lists, 1);

    auto* bars = new QHBoxLayout;
    ComboBox1 = platform::Named(new QComboBox(this), "ComboBox1");
    ComboBox1->addItem(QStringLiteral("Download all price bars"));
    ComboBox1->addItem(QStringLiteral("Download lat %X bars"));
    ComboBox1->setCurrentIndex(0);
    bars->addWidget(ComboBox1);
    SpinEdit1 = platform::Named(new QSpinBox(this), "SpinEdit1");
    SpinEdit1->setRange(10, 1000000);
    SpinEdit1->setValue(1000);
    bars->addWidget(SpinEdit1);
    CheckBox1 = platform::Named(new QCheckBox(QStringLiteral("Run Real Time"), this), "CheckBox1");
    bars->addWidget(CheckBox1);
    bars->addStretch();
    layout->addLayout(bars);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BitBtn1 = platform::Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn1->setEnabled(false);
    BitBtn2 = platform::Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    connect(FileListBox1, &QListWidget::currentRowChanged, this, [this] { FileListBox1Change(); });
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        // A double click takes the same way as OK, and only while OK is enabled, so a file of
        // another type cannot be accepted by it.
        if (BitBtn1->isEnabled()) BitBtn1Click();
    });
    connect(DirectoryListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const std::string name = platform::FromUnicode(item->text());
        // parent_path goes up one level only because folder_ has no trailing slash: "/work/a"
        // gives "/work", while "/work/a/" would give "/work/a" again.
        SetFolder(name == ".." ? std::filesystem::path(folder_).parent_path().string()
                               : (std::filesystem::path(folder_) / name).string());
    });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    FormCreated();
    FormCreate();
}

void TWWTSK_Dowload::FormCreate()
{
    FileName.clear();
    SpinEdit1->setVisible(false);
}

void TWWTSK_Dowload::SetMask(const std::string& Mask)
{
    mask_ = Mask;
    FillLists();
}

// A path that is not an existing folder is ignored, and the window stays on the folder it had.
void TWWTSK_Dowload::SetFolder(const std::string& Folder)
{
    if (!IsFolder(Folder)) return;
    folder_ = std::filesystem::path(Folder).lexically_normal().string();
    // lexically_normal keeps a trailing slash: "/work/./a/" becomes "/work/a/", then "/work/a"
    // here. The size test leaves the root "/" whole.
    if (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    FillLists();
}

// With no valid folder, as when SetMask runs before the first SetFolder, both lists end up empty
// and OK is disabled.
void TWWTSK_Dowload::FillLists()
{
    LabelFolder->setText(platform::ToUnicode(folder_));
    DirectoryListBox1->clear();
    FileListBox1->clear();
    if (!IsFolder(folder_)) {
        FileListBox1Change();
        return;
    }
    QDir dir(platform::ToUnicode(folder_));
    // The root needs its own test because std::filesystem gives "/" a parent path, namely itself;
    // without the test ".." would lead nowhere.
    if (std::filesystem::path(folder_).has_parent_path() && folder_ != "/")
        DirectoryListBox1->addItem(QStringLiteral(".."));
    DirectoryListBox1->addItems(
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    // A mask of "*.wqv;" gives one pattern, since the empty part after the semicolon is skipped.
    // QDir matches these patterns without regard to case, so "A.WQV" is listed too.
    QStringList patterns;
    for (const QString& p : platform::ToUnicode(mask_).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << p.trimmed();
    FileListBox1->addItems(dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
    FileListBox1->setCurrentRow(-1);
    // Called directly because currentRowChanged is not emitted when the row was already -1, and OK
    // must still follow the new list.
    FileListBox1Change();
}

// The name must match exactly, including letter case. The direct call of FileListBox1Change covers
// a row that was already current, for which the list emits no signal.
bool TWWTSK_Dowload::SelectFile(const std::string& Name)
{
    for (int i = 0; i < FileListBox1->count(); ++i)
        if (platform::FromUnicode(FileListBox1->item(i)->text()) == Name) {
            FileListBox1->setCurrentRow(i);
            FileListBox1Change();
            return true;
        }
    return false;
}

std::string TWWTSK_Dowload::SelectedFile() const
{
    const QListWidgetItem* item = FileListBox1->currentItem();
    if (!item || FileListBox1->currentRow() < 0) return {};
    return (std::filesystem::path(folder_) / platform::FromUnicode(item->text())).string();
}

// Runs on each show event, after PrepareWorksheetBrowser, so a remembered folder that still exists
// replaces the one the caller set. Without a settings file the caller's folder stays.
void TWWTSK_Dowload::FormShow()
{
    SpinEdit1->setVisible(ComboBox1->currentIndex() == 1);
    try {
        const std::filesystem::path file = SettingsFile();
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) return;
        const TSpecIniFile ini(file.string());
        // The folder must be set before the file is selected, because SetFolder refills the list
        // and drops the selection.
        SetFolder(ini.ReadString(Section, "DirectoryListBox1", folder_));
        const std::string selected = ini.ReadString(Section, "FileListBox1", SelectedFile());
        // The list holds names without folders, so just the last part of the stored path is looked
        // up; a file that has since been removed is skipped.
        if (!selected.empty() && std::filesystem::is_regular_file(selected, ec))
            SelectFile(std::filesystem::path(selected).filename().string());
    } catch (const std::exception&) {
        // A settings file that does not read leaves the window as it was.
    }
}

// Cancel comes here too, so the folder last visited is remembered even when no worksheet was
// opened. Without a selection an empty file name is stored.
void TWWTSK_Dowload::FormClose()
{
    try {
        TSpecIniFile ini(SettingsFile().string());
        ini.WriteString(Section, "DirectoryListBox1", folder_);
        ini.WriteString(Section, "FileListBox1", SelectedFile());
        ini.UpdateFile();
    } catch (const std::exception&) {
        // Not remembered: nothing else depends on it.
    }
}

void TWWTSK_Dowload::FileListBox1Change()
{
    const std::string file = SelectedFile();
    const std::string extension = std::filesystem::path(file).extension().string();
    // The extension is tested apart from the mask, since a mask may let other files into the list.
    // "gold.wqv" and "gold.Wqv" both compare as ".WQV".
    BitBtn1->setEnabled(!file.empty() && platform::UpperCaseAnsi(extension) == ".WQV");
}

void TWWTSK_Dowload::BitBtn1Click()
{
    FileName = SelectedFile();
    FormClose();
    SetModalResult(platform::mrOk);
}

void TWWTSK_Dowload::BitBtn2Click()
{
    FileName.clear();
    FormClose();
    SetModalResult(platform::mrCancel);
}

void TWWTSK_Dowload::ComboBox1Change()
{
    SpinEdit1->setVisible(ComboBox1->currentIndex() == 1);
}

void TWWTSK_Dowload::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

void TWWTSK_Dowload::closeEvent(QCloseEvent* event)
{
    FormClose();
    TOrvuFontForm::closeEvent(event);
}

// Setting the mask first means the folder is listed once with the right patterns; on a new window
// the refill inside SetMask finds no folder yet.
void PrepareWorksheetBrowser(TWWTSK_Dowload& Window, const std::string& Mask, const std::string& Folder)
{
    Window.SetMask(Mask);
    Window.SetFolder(Folder);
}

} // namespace qv
