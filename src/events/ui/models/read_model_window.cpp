/*
 * Fills the lists of models when the window is shown, follows the user's selection, and works out
 * the chosen path on OK. Each list has a vector of paths or codes beside it in which row i belongs
 * to entry i, so a list and its vector are cleared and filled together. A timer, not the click
 * handlers, enables the buttons. SelectModelFile sets the mask before the modal run, because
 * showing the window reads it, and takes Result afterwards.
 */
#include "events/ui/models/read_model_window.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/text/file_masks.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "events/models/model_library.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/shell_services.hpp"
#include "platform/ui/timer.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>
#include <system_error>

namespace qv {

using platform::Named;

namespace {

// The row of the list's selected entry, -1 for none.
int SelectedRow(const QListWidget* List)
{
    // Clearing a selection can leave the current row set, so the entry must be selected as well.
    // The row is tested first because item(-1) is null.
    const int row = List->currentRow();
    return row >= 0 && List->item(row)->isSelected() ? row : -1;
}

// A row outside the list, such as a stored one from a time when the list was longer, clears the
// selection instead of failing.
void SelectRow(QListWidget* List, int Row)
{
    if (Row >= 0 && Row < List->count()) {
        List->setCurrentRow(Row);
    } else {
        List->clearSelection();
        List->setCurrentRow(-1);
    }
}

} // namespace

// Only builds and connects the controls. The lists stay empty until FormShow, since FileMask is
// still empty here.
TDD_GetHypFile::TDD_GetHypFile(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Read Model"));
    resize(560, 420);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");

    TabSheet1 = Named(new QWidget, "TabSheet1");
    GroupBox1 = Named(new QGroupBox(QStringLiteral("Models"), TabSheet1), "GroupBox1");
    ListBox1 = Named(new QListWidget(GroupBox1), "ListBox1");
    Button1 = Named(new QPushButton(QStringLiteral("Change Directory"), GroupBox1), "Button1");
    auto* g1 = new QVBoxLayout(GroupBox1);
    g1->addWidget(ListBox1, 1);
    g1->addWidget(Button1);
    GroupBox2 = Named(new QGroupBox(QStringLiteral("Model Description"), TabSheet1), "GroupBox2");
    Button2 = Named(new QPushButton(QStringLiteral("More Information"), GroupBox2), "Button2");
    Button2->setEnabled(false);
    Memo1 = Named(new QPlainTextEdit(GroupBox2), "Memo1");
    Memo1->setReadOnly(true);
    auto* g2 = new QVBoxLayout(GroupBox2);
    g2->addWidget(Button2);
    g2->addWidget(Memo1, 1);
    auto* page1 = new QHBoxLayout(TabSheet1);
    page1->addWidget(GroupBox1, 1);
    page1->addWidget(GroupBox2, 1);

    TabSheet2 = Named(new QWidget, "TabSheet2");
    GroupBox3 = Named(new QGroupBox(QStringLiteral("Category"), TabSheet2), "GroupBox3");
    ListBox2 = Named(new QListWidget(GroupBox3), "ListBox2");
    (new QVBoxLayout(GroupBox3))->addWidget(ListBox2);
    GroupBox4 = Named(new QGroupBox(QStringLiteral("Models"), TabSheet2), "GroupBox4");
    Panel1 = Named(new QWidget(GroupBox4), "Panel1");
    Label1 = Named(new QLabel(Panel1), "Label1");
    ComboBox1 = platform::MakeCombo(
        Panel1, "ComboBox1",
        {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"}, 1);
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(Label1);
    panel->addWidget(ComboBox1, 1);
    Panel1->hide();
    ListBox3 = Named(new QListWidget(GroupBox4), "ListBox3");
    auto* g4 = new QVBoxLayout(GroupBox4);
    g4->addWidget(Panel1);
    g4->addWidget(ListBox3, 1);
    auto* page2 = new QHBoxLayout(TabSheet2);
    page2->addWidget(GroupBox3, 1);
    page2->addWidget(GroupBox4, 1);

    PageControl1->addTab(TabSheet1, QStringLiteral("Model from File"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Model from Library"));
    PageControl1->setCurrentIndex(1);

    auto* top = new QVBoxLayout(this);
    top->addWidget(PageControl1, 1);
    AddOkCancelRow(this, top, BitBtn1, BitBtn2);
    BitBtn1->setEnabled(false);

    // Looks at the selection every 500 ms, so a button can lag half a second behind it. OK starts
    // disabled and waits for the first tick that finds a model selected.
    Timer1 = std::make_unique<platform::Timer>(this, 500);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);

    ModelFolder = ProgramPath(ProgramFolder("DYN")).string();

    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    // Covers moves with the keyboard and rows selected by the program, for which itemClicked is
    // not sent.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
    connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
    connect(ListBox3, &QListWidget::itemClicked, this, [this] { ListBox3Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // The order matters: Result must be ready before the modal result lets SelectModelFile read
    // it.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        BitBtn1Click();
        SetModalResult(platform::mrOk);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
}

TDD_GetHypFile::~TDD_GetHypFile() = default;

void TDD_GetHypFile::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Refilling the lists then would lose the user's selection.
    if (!event->spontaneous()) FormShow();
}

// Lists the files of ModelFolder that match FileMask. Result is dropped too, so no file of the
// former folder can be returned by mistake.
void TDD_GetHypFile::RefreshModelFileList()
{
    Result.clear();
    ModelPaths.clear();
    ListBox1->clear();
    Memo1->clear();
    const std::filesystem::path folder(ModelFolder);
    for (const std::string& name : ListMaskedFiles(ModelFolder, FileMask)) {
        // The path goes in before its row, so a row handler that runs during the filling finds its
        // entry.
        ModelPaths.push_back((folder / name).string());
        ListBox1->addItem(platform::ToUnicode(name));
    }
    // Whole paths are compared, so the last file is selected again only when it lies in the folder
    // now listed.
    if (!LastModelFile.empty())
        for (std::size_t i = 0; i < ModelPaths.size(); ++i)
            if (ModelPaths[i] == LastModelFile) SelectRow(ListBox1, static_cast<int>(i));
    setWindowTitle(platform::ToUnicode("Read Model : " + ModelFolder));
}

// Fills both pages, selects the first category as a default and then lays the stored choices over
// it. With no categories it stops early and the stored choices are not read.
void TDD_GetHypFile::FormShow()
{
    RefreshModelFileList();
    CategoryCodes.clear();
    ListBox2->clear();
    for (const TModelCategory& category : ReadModelCategories(ModelLibraryPath() / ModelLibraryIndexFile)) {
        CategoryCodes.push_back(category.Code);
        ListBox2->addItem(platform::ToUnicode(category.Caption));
    }
    if (ListBox2->count() == 0) return;
    SelectRow(ListBox2, 0);
    ListBox2Click();
    const auto choices = LoadReadModelChoices({-1, -1, ComboBox1->currentIndex()});
    if (!choices) return;
    if (choices->Category != -1) {
        SelectRow(ListBox2, choices->Category);
        // SelectRow sends no itemClicked, so the handler is called directly. It has to refill
        // ListBox3 before the stored model is selected, because that row counts within this
        // category's models.
        ListBox2Click();
        platform::ProcessPendingEvents();
        if (choices->Model != -1) {
            SelectRow(ListBox3, choices->Model);
            ListBox3Click();
        }
    }
    ChooseItem(ComboBox1, choices->Body);
}

// The memo is emptied first, so it stays blank when no file is selected.
void TDD_GetHypFile::ListBox1Click()
{
    Memo1->clear();
    const int row = SelectedRow(ListBox1);
    if (row < 0) return;
    Memo1->setPlainText(platform::ToUnicode(ModelDescription(ModelPaths[static_cast<std::size_t>(row)])));
}

void TDD_GetHypFile::ListBox2Click()
{
    ListBox3->clear();
    LibraryPaths.clear();
    const int row = SelectedRow(ListBox2);
    if (row >= 0)
        for (const TLibraryModel& model :
             ListLibraryModels(ModelLibraryPath(), CategoryCodes[static_cast<std::size_t>(row)], FileMask)) {
            LibraryPaths.push_back(model.File.string());
            ListBox3->addItem(platform::ToUnicode(model.Name));
        }
    // The keys were read from a model of the list just emptied, so they and the body choice go
    // with it.
    Replacements.clear();
    Panel1->setVisible(false);
}

// Reads the template keys of the selected model. A model without keys is an ordinary file and
// needs no body, so the panel appears only when Replacements is not empty.
void TDD_GetHypFile::ListBox3Click()
{
    Replacements.clear();
    const int row = SelectedRow(ListBox3);
    if (row >= 0) {
        const TModelTemplate tpl = ReadModelTemplate(LibraryPaths[static_cast<std::size_t>(row)]);
        Replacements = tpl.Replacements;
        Label1->setText(platform::ToUnicode(tpl.ObjectCaption));
        for (int i = 0; i < 3; ++i)
            platform::ProcessPendingEvents();
    }
    Panel1->setVisible(!Replacements.empty());
}

bool TDD_GetHypFile::LibraryPage() const
{
    return PageControl1->currentWidget() == TabSheet2;
}

std::filesystem::path TDD_GetHypFile::SelectedModelFile() const
{
    const int row = SelectedRow(ListBox1);
    return row < 0 ? std::filesystem::path()
                   : std::filesystem::path(ModelPaths[static_cast<std::size_t>(row)]);
}

void TDD_GetHypFile::Timer1Timer()
{
    if (LibraryPage()) {
        BitBtn1->setEnabled(SelectedRow(ListBox3) >= 0);
        // Button2 is on the other page, so its state can wait until that page is in front.
        return;
    }
    const std::filesystem::path file = SelectedModelFile();
    BitBtn1->setEnabled(!file.empty());
    Button2->setEnabled(!file.empty() && ModelDocument(file).has_value());
}

void TDD_GetHypFile::Button1Click()
{
    // The folder is kept whole: a cut one would name another folder.
    std::string folder;
    ExecuteDirDialog(ModelFolder, folder);
    ModelFolder = folder;
    RefreshModelFileList();
}

// Asks for the selection and its document again instead of relying on the button's state, which
// may be up to one timer tick old.
void TDD_GetHypFile::Button2Click()
{
    const std::filesystem::path file = SelectedModelFile();
    if (file.empty()) return;
    if (const auto document = ModelDocument(file)) platform::OpenDocument(document->string());
}

// Works out Result from the page in front. A file from the folder, or a library model without
// keys, gives its own path; a library template gives the path of a filled-in copy. Result stays
// empty when nothing is selected or the copy fails.
void TDD_GetHypFile::BitBtn1Click()
{
    Result.clear();
    bool fromLibrary = false;
    if (!LibraryPage()) {
        Result = SelectedModelFile().string();
    } else if (const int row = SelectedRow(ListBox3); row >= 0) {
        Result = LibraryPaths[static_cast<std::size_t>(row)];
        fromLibrary = true;
    }
    if (Result.empty()) return;
    // Stored before Result may change to the copy, so the model the user picked is remembered and
    // not the generated file.
    LastModelFile = Result;
    // With an error code, is_regular_file reports false for a path it cannot examine instead of
    // throwing, and the chosen path is then returned unchanged.
    std::error_code ec;
    // A template is filled in only for a model of the library: a file of the user's own folder is
    // returned as it is, whatever library model was looked at before.
    if (!fromLibrary || Replacements.empty() || !std::filesystem::is_regular_file(Result, ec)) return;
    try {
        platform::ProcessPendingEvents();
        // The list position is the body slot itself: Sun is 0, Mars is 4. Reordering the names in
        // ComboBox1 would fill in the wrong body.
        Result = MakeTemplateCopy(Result, Replacements, ComboBox1->currentIndex()).string();
        platform::ProcessPendingEvents();
    } catch (const std::exception& error) {
        // An empty Result keeps the caller from receiving a template whose keys were not filled
        // in.
        Result.clear();
        platform::ShowMessage(error.what());
    }
}

// Stores list positions, with -1 where nothing is selected. SelectModelFile calls it after Cancel
// as well as after OK.
void TDD_GetHypFile::FormClose()
{
    SaveReadModelChoices({SelectedRow(ListBox2), SelectedRow(ListBox3), ComboBox1->currentIndex()});
}

void SelectModelFile(std::string_view Mask, int Mode, std::string& FileName)
{
    FileName.clear();
    TDD_GetHypFile window;
    if (Mode == 1) window.PageControl1->setCurrentWidget(window.TabSheet2);
    window.FileMask = std::string(Mask);
    window.setFont(MainWindowQFont());
    const int result = platform::RunModal(window);
    // Must run while the window still exists, since the choices are read from its lists.
    window.FormClose();
    if (result == platform::mrOk) FileName = window.Result;
}

} // namespace qv
