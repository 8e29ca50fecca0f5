/*
 * Takes a chart from a file in three steps: the radio buttons choose a kind and its file name,
 * BitBtn1Click lists the names, and PickChart reads the selected record into PickedRecord.
 * LoadedFile and LoadedKind remember what the list was filled from, so a later change of radio
 * button or file name does not alter what a row refers to. PickedFlag, rather than the modal
 * result, tells whether a record was taken.
 */
#include "chartdata/ui/chartimport/chart_import_window.hpp"

#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/path_resolver.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <filesystem>

namespace qv {

using platform::FromUnicode;
using platform::Named;
using platform::ToUnicode;

namespace {

// When the name cannot be resolved, the plain path in the program folder is used, so the window
// still has a name to show and the failure is reported only when the file is opened.
std::string ProgramFile(const char* Name)
{
    try {
        return platform::ResolveInProgramFolder(Name).path.string();
    } catch (const platform::FileError&) {
        return (platform::ProgramFolder() / Name).string();
    }
}

} // namespace

TTT_Import::TTT_Import(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Import Chart"));
    resize(626, 350);
    GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
    RadioButtonOrvuFile =
        Named(new QRadioButton(QStringLiteral("Orvundel For Windows"), GroupBox1), "RadioButtonOrvuFile");
    RadioButtonLumbrelFile =
        Named(new QRadioButton(QStringLiteral("Lumbrel For Windows"), GroupBox1), "RadioButtonLumbrelFile");
    RadioButtonOrvuFile->setChecked(true);
    BitBtn1 = Named(new QPushButton(QStringLiteral("Open"), this), "BitBtn1");
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    Label1 = Named(new QLabel(QStringLiteral("File "), this), "Label1");
    Edit1 = Named(new QLineEdit(this), "Edit1");
    Edit1->setEnabled(false);
    BitBtn2 = Named(new QPushButton(QStringLiteral("Load File"), this), "BitBtn2");
    BitBtn3 = Named(new QPushButton(QStringLiteral("Load Chart (Event)"), this), "BitBtn3");
    BitBtn3->setEnabled(false);

    auto* kinds = new QVBoxLayout(GroupBox1);
    kinds->addWidget(RadioButtonOrvuFile);
    kinds->addWidget(RadioButtonLumbrelFile);
    auto* left = new QVBoxLayout;
    left->addWidget(GroupBox1);
    left->addWidget(BitBtn1);
    left->addStretch();
    auto* file = new QHBoxLayout;
    file->addWidget(Label1);
    file->addWidget(Edit1, 1);
    file->addWidget(BitBtn2);
    auto* right = new QVBoxLayout;
    right->addWidget(ListBox1, 1);
    right->addLayout(file);
    right->addWidget(BitBtn3, 0, Qt::AlignRight);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(right, 1);

    // clicked is not emitted by setChecked, so code that switches the kind itself must call
    // RefreshImportFile afterwards.
    connect(RadioButtonOrvuFile, &QRadioButton::clicked, this, [this] { RefreshImportFile(); });
    connect(RadioButtonLumbrelFile, &QRadioButton::clicked, this, [this] { RefreshImportFile(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });

    // Both names must be set before RefreshImportFile, which copies one of them into Edit1.
    FileNames[ImportWdd] = ProgramFile("ORVUNDEL.WDD");
    FileNames[ImportTsj] = ProgramFile("VESKOR.TSJ");
    RefreshImportFile();
}

void TTT_Import::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    // move takes the top left corner, hence the subtraction of half the form. On a 1920 by 1040
    // area at 0,0 a 626 by 350 form goes to 959 - 312 = 647 and 519 - 174 = 345.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    RefreshImportFile();
    // A pick from an earlier showing no longer counts; the bytes in PickedRecord stay.
    PickedFlag = 0;
}

int TTT_Import::ImportKind() const
{
    return RadioButtonLumbrelFile->isChecked() ? ImportTsj : ImportWdd;
}

void TTT_Import::RefreshImportFile()
{
    Edit1->setText(ToUnicode(FileNames[ImportKind()]));
    BitBtn2->setEnabled(true);
}

void TTT_Import::LoadImportList(const std::string& FileName, int Kind)
{
    // List and LoadedFile are cleared before reading, so after a failed read PickChart finds no
    // file and takes nothing, even if BitBtn3 is still enabled from an earlier load.
    ListBox1->clear();
    LoadedFile.clear();
    // The qualifier is needed: inside the class the bare name means this method, not the free
    // function.
    const auto names = qv::LoadImportList(FileName, Kind);
    if (!names) {
        platform::ShowMessage(CannotReadFileText(FileName));
        return;
    }
    for (const std::string& name : *names)
        ListBox1->addItem(ToUnicode(name));
    LoadedFile = FileName;
    LoadedKind = Kind;
    BitBtn3->setEnabled(true);
}

void TTT_Import::BitBtn1Click()
{
    LoadImportList(FromUnicode(Edit1->text()), ImportKind());
}

// Only chooses the name; the list keeps the previous file until BitBtn1Click. Each kind has its
// own name, so switching kinds and back finds it again, and cancelling the file dialog leaves it
// as it was.
void TTT_Import::BitBtn2Click()
{
    platform::FileDialogOptions options;
    options.defaultName = ImportKind() == ImportTsj ? "*.tsj" : "*.wdd";
    options.filter = ImportKind() == ImportTsj ? "*.tsj|*.tsj" : "*.wdd|*.wdd";
    options.initialDir = std::filesystem::path(FileNames[ImportKind()]).parent_path().string();
    const std::optional<std::string> chosen = platform::OpenFileName(options);
    if (chosen) {
        std::filesystem::path name(*chosen);
        if (name.extension().empty()) name += ".wdd"; // the dialog's default extension, for both kinds
        FileNames[ImportKind()] = name.string();
    }
    RefreshImportFile();
    PickedFlag = 0;
}

void TTT_Import::PickChart()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || LoadedFile.empty()) return;
    // Names were added in file order, so the row is the record index. The file is read anew, and
    // if it has become too short for that record since it was listed, the message below appears
    // and the flag is not set.
    const auto record = ReadImportRecord(LoadedFile, LoadedKind, row);
    if (!record) {
        platform::ShowMessage(CannotReadFileText(LoadedFile));
        return;
    }
    PickedRecord = *record;
    PickedFlag = 1;
}

void TTT_Import::BitBtn3Click()
{
    PickChart();
    SetModalResult(platform::mrOk);
}

void TTT_Import::ListBox1DblClick()
{
    PickChart();
    SetModalResult(platform::mrCancel);
}

void InstallChartImportWindow()
{
    platform::RegisterFormClass("TTT_Import", [] { return new TTT_Import; });
}

} // namespace qv
