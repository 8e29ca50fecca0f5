/*
 * Browses folders for chart files of a chosen foreign format, loads the clicked file into Lists
 * and writes Lists.Charts out through one of three writers. A change of format or folder goes
 * through DirectoryListBox1Change, which refills both browsing lists but leaves the loaded charts
 * alone. The convert buttons share WriteList, which asks for the name and reports the outcome.
 * "Set Transit event" changes a chart name in memory only, so it has to come before the conversion
 * that is to contain it.
 */
#include "chartdata/ui/converter/chart_converter_window.hpp"

#include "core/text/file_masks.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "core/ui/controls/path_label.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace fs = std::filesystem;
using platform::FromUnicode;
using platform::Named;
using platform::ToUnicode;

std::string ReplaceFileQuestion(const std::string& Name)
{
    return Name + " already exists.\nDo you want to replace it?";
}

// At most 20 notes are spelled out: 23 notes give "23 charts read", the first 20 lines and "...
// and 3 more". A single note gives "1 chart reads".
std::string ChangedChartsText(const std::string& File, const std::vector<std::string>& Notes)
{
    constexpr std::size_t Shown = 20;
    std::string text = File + " is written; " + std::to_string(Notes.size()) +
                       (Notes.size() == 1 ? " chart reads" : " charts read") + " back otherwise:";
    for (std::size_t i = 0; i < Notes.size() && i < Shown; ++i)
        text += "\n" + Notes[i];
    if (Notes.size() > Shown) text += "\n... and " + std::to_string(Notes.size() - Shown) + " more";
    return text;
}

TFormSolarFireConvert::TFormSolarFireConvert(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Kvralen Convertor"));
    resize(367, 677);
    GroupBox1 = Named(new QGroupBox(QStringLiteral("Files"), this), "GroupBox1");
    ComboBox1 = Named(new QComboBox(GroupBox1), "ComboBox1");
    // The entries are added in table order because the combo box index is later used as the index
    // into ForeignFormats.
    for (const ForeignFormatEntry& format : ForeignFormats)
        ComboBox1->addItem(QString::fromLatin1(format.Entry));
    DirectoryLabel = Named(new TPathLabel(GroupBox1), "DirectoryLabel");
    DirectoryListBox1 = Named(new QListWidget(GroupBox1), "DirectoryListBox1");
    FileListBox1 = Named(new QListWidget(GroupBox1), "FileListBox1");
    BitBtn1 =
        Named(new QPushButton(QStringLiteral("Convert to Kvralen Format (*.KVR)"), GroupBox1), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("Convert to Zet Format (*.ZBS)"), GroupBox1), "BitBtn2");
    BitBtn3 = Named(new QPushButton(QStringLiteral("Convert to Solar Fire ASC Format (*.ASC)"), GroupBox1),
                    "BitBtn3");
    Panel2 = Named(new QFrame(this), "Panel2");
    DateTimePicker1 = Named(new QDateEdit(QDate::currentDate(), Panel2), "DateTimePicker1");
    DateTimePicker1->setCalendarPopup(true);
    QFont bold = DateTimePicker1->font();
    bold.setBold(true);
    DateTimePicker1->setFont(bold);
    BitBtn4 = Named(new QPushButton(QStringLiteral("Set Transit event"), Panel2), "BitBtn4");
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    StatusBar1 = Named(new QLabel(this), "StatusBar1");
    StatusBar1->setMinimumWidth(50);
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    GroupBox2 = Named(new QGroupBox(QStringLiteral("Errors "), this), "GroupBox2");
    GroupBox2->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
    ListBox2 = Named(new QListWidget(GroupBox2), "ListBox2");
    GroupBox2->setVisible(false);

    auto* files = new QVBoxLayout(GroupBox1);
    files->addWidget(ComboBox1);
    files->addWidget(DirectoryLabel);
    auto* lists = new QHBoxLayout;
    lists->addWidget(DirectoryListBox1);
    lists->addWidget(FileListBox1);
    files->addLayout(lists, 1);
    files->addWidget(BitBtn1);
    files->addWidget(BitBtn2);
    files->addWidget(BitBtn3);
    auto* transit = new QHBoxLayout(Panel2);
    transit->setContentsMargins(0, 0, 0, 0);
    transit->addWidget(DateTimePicker1, 1);
    transit->addWidget(BitBtn4);
    auto* errors = new QVBoxLayout(GroupBox2);
    errors->addWidget(ListBox2);
    auto* column = new QVBoxLayout(this);
    column->addWidget(GroupBox1, 2);
    column->addWidget(Panel2);
    column->addWidget(ListBox1, 2);
    column->addWidget(GroupBox2, 1);
    column->addWidget(StatusBar1);

    connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { DirectoryListBox1Change(); });
    connect(DirectoryListBox1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The new path is a separate value, complete before SetFolder runs; that call refills the
        // list and thereby deletes item.
        SetFolder(item->text() == QStringLiteral("..") ? Folder.parent_path()
                                                       : Folder / FromUnicode(item->text()));
    });
    connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });

    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);

    // The browsing starts in the program folder (the process's own folder is never the user's).
    try {
        Folder = platform::ProgramFolder();
    } catch (const platform::FileError&) {
    }
    ComboBox1->setCurrentIndex(0);
    // Adding the first entry already made index 0 current, so the line above emits no change
    // signal and the lists have to be filled by this call.
    DirectoryListBox1Change();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFormSolarFireConvert::~TFormSolarFireConvert()
{
    ClearConvertedList(Lists);
}

// Resolves the path and accepts it only if it is an existing folder. On any error the old folder
// and its lists stay, so a folder that vanished after it was listed does no more than ignore the
// activation. The error_code overloads keep these checks from throwing.
void TFormSolarFireConvert::SetFolder(const fs::path& NewFolder)
{
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(NewFolder, error);
    if (error || !fs::is_directory(folder, error)) return;
    Folder = folder;
    DirectoryListBox1Change();
}

void TFormSolarFireConvert::DirectoryListBox1Change()
{
    // currentIndex is -1 when no entry is current; that falls back to the first format, so the
    // table is not indexed below zero.
    FormatIndex = std::max(0, ComboBox1->currentIndex());
    DirectoryLabel->SetPath(ToUnicode(Folder.string()));
    FillFolderLists(DirectoryListBox1, FileListBox1, Folder, ForeignFormats[FormatIndex].Mask);
}

// Folders are sorted, with ".." ahead of them. An unreadable folder ends the loop instead of
// throwing, and an entry whose type cannot be read is passed over, because increment resets error
// before the loop tests it.
void FillFolderLists(QListWidget* Folders, QListWidget* Files, const fs::path& Folder, std::string_view Mask)
{
    Folders->clear();
    Files->clear();
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(Folder, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    // The second test is needed because the parent path of "/" is "/" itself. An empty Folder has
    // no parent and gets no ".." either.
    if (Folder.has_parent_path() && Folder != Folder.root_path()) Folders->addItem(QStringLiteral(".."));
    for (const std::string& name : names)
        Folders->addItem(ToUnicode(name));
    for (const std::string& name : ListMaskedFiles(Folder.string(), Mask))
        Files->addItem(ToUnicode(name));
}

// Name is the bare file name as listed, not a path. The click handler is called directly because
// setCurrentItem does not emit itemClicked. If the name is not listed, the selection and the
// loaded charts stay as they are.
bool TFormSolarFireConvert::SelectFile(const std::string& Name)
{
    const auto found = FileListBox1->findItems(ToUnicode(Name), Qt::MatchExactly);
    if (found.isEmpty()) return false;
    FileListBox1->setCurrentItem(found.front());
    FileListBox1Click();
    return true;
}

// An empty string stands for "no file selected"; the callers test for it before they use the path.
std::string TFormSolarFireConvert::CurrentFile() const
{
    const QListWidgetItem* item = FileListBox1->currentItem();
    return item ? (Folder / FromUnicode(item->text())).string() : std::string();
}

void TFormSolarFireConvert::FileListBox1Click()
{
    const std::string file = CurrentFile();
    if (file.empty()) return;
    // A failed load is reported but does not end the handler: the lists and the count below are
    // refilled from whatever Lists then holds, so the window and Lists agree.
    if (!LoadForeignCharts(Lists, FormatIndex, file)) platform::ShowMessage(CannotReadForeignFileText(file));
    ListBox1->clear();
    for (const TConvertedChart& chart : Lists.Charts)
        ListBox1->addItem(ToUnicode(chart.Name));
    ListBox2->clear();
    for (const std::string& line : Lists.Rejected)
        ListBox2->addItem(ToUnicode(line));
    GroupBox2->setVisible(ListBox2->count() > 0);
    StatusBar1->setText(QString::number(Lists.Charts.size()) + QStringLiteral(" records"));
}

// Asks for a name, forces the extension, confirms replacement and calls Writer. Cancelling the
// dialog or answering No returns before anything is written or remembered.
void TFormSolarFireConvert::WriteList(const char* Filter, const char* Extension, const std::string& Preset,
                                      ChartSaveNotes (*Writer)(const std::vector<TConvertedChart>&,
                                                               const std::string&))
{
    platform::FileDialogOptions options;
    options.filter = Filter;
    // A preset name opens its own folder; without one the dialog opens in the folder browsed.
    const fs::path preset(Preset);
    options.initialDir = preset.has_parent_path() ? preset.parent_path().string() : Folder.string();
    options.defaultName = preset.filename().string();
    options.confirmOverwrite = false; // asked below about the name actually written
    const std::optional<std::string> chosen = platform::SaveFileName(options);
    if (!chosen) return;
    fs::path target(*chosen);
    // Whatever follows the last dot is replaced: "smith.txt" and "smith.1970" both become
    // "smith.KVR" for the chart base. This must come before the existence test, or the question
    // would be about another file than the one written.
    target.replace_extension(Extension);
    std::error_code error;
    if (fs::exists(target, error) && !platform::AskYesNo(ReplaceFileQuestion(target.string()))) return;
    try {
        const ChartSaveNotes notes = Writer(Lists.Charts, target.string());
        // Notes do not mean failure: the file has been written, and they list the charts that
        // differ when read back.
        if (!notes.empty()) platform::ShowMessage(ChangedChartsText(target.string(), notes));
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
    // Only the ASC name is remembered, as the preset for the next BitBtn3Click, and this also
    // happens after a reported write error. The other two buttons derive their preset from the
    // selected source file.
    if (Writer == SaveAsSolarFireAsc) ascName_ = target.string();
}

void TFormSolarFireConvert::BitBtn1Click()
{
    // The preset is the source file with its extension exchanged, in the same folder. Without a
    // selection it is empty, and WriteList then starts in the folder being browsed.
    const std::string file = CurrentFile();
    WriteList("Kvralen File|*.KVR", ".KVR",
              file.empty() ? "" : fs::path(file).replace_extension(".KVR").string(), SaveAsChartBase);
}

void TFormSolarFireConvert::BitBtn2Click()
{
    const std::string file = CurrentFile();
    WriteList("Zet Format|*.ZET", ".ZBS",
              file.empty() ? "" : fs::path(file).replace_extension(".ZBS").string(), SaveAsZet);
}

void TFormSolarFireConvert::BitBtn3Click()
{
    WriteList("ASC File|*.ASC", ".ASC", ascName_, SaveAsSolarFireAsc);
    // Refilling the list drops its current row, so the number is kept and set again, provided the
    // new list is long enough. Setting the row is not a click, so the charts in Lists are not
    // loaded again.
    const int row = FileListBox1->currentRow();
    DirectoryListBox1Change(); // the new file shows in the list
    if (row >= 0 && row < FileListBox1->count()) FileListBox1->setCurrentRow(row);
}

void TFormSolarFireConvert::BitBtn4Click()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(Lists.Charts.size())) return;
    const QDate date = DateTimePicker1->date();
    TConvertedChart& chart = Lists.Charts[static_cast<std::size_t>(row)];
    static const CharSet bar = MakeCharSet("|");
    // Only the first word before a bar is kept, so a second use replaces the date instead of
    // adding another: with 15 November 2024 chosen, "Name|1.2.1990" becomes "Name|15.11.2024".
    chart.Name = ExtractWord(1, chart.Name, bar) + "|" + IntToShortText(date.day()) + "." +
                 IntToShortText(date.month()) + "." + IntToShortText(date.year());
    // Cut after the date is attached, so the limit holds for the whole text, not only for the name
    // part.
    if (chart.Name.size() > ConvertedNameCapacity) chart.Name.resize(ConvertedNameCapacity);
    ListBox1->item(row)->setText(ToUnicode(chart.Name));
}

// The button states are polled from Lists, so code that loads or clears charts need not update
// them itself.
void TFormSolarFireConvert::Timer1Timer()
{
    const bool any = !Lists.Charts.empty();
    BitBtn1->setEnabled(any);
    BitBtn2->setEnabled(any);
    BitBtn3->setEnabled(any);
}

// The window lives on the stack for the modal run, so loaded charts and the remembered ASC name
// end with it. A null FontOwner leaves the default font.
void RunChartConverter(const QWidget* FontOwner)
{
    TFormSolarFireConvert window;
    if (FontOwner) window.setFont(FontOwner->font());
    platform::RunModal(window);
}

} // namespace qv
