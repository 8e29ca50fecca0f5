/*
 * Provides a window that composes portfolio definitions and a small one that edits the report file
 * and forecast length. In the first, FormShow fills the lists from the program portfolio and the
 * solutions folder, a timer enables the add button, and adding appends one definition to Items per
 * ticked security. Rows serve as indexes, from the securities list into ProgramPortfolio.Items and
 * from the content list into Items, so a change to Items has to be followed by RefreshContent. The
 * second window takes its record through SetOptions and gives it back through GetOptions, with the
 * fields it does not show carried along.
 */
#include "app/ui/portfolio/portfolio_windows.hpp"

#include "app/nntarget/nn_target.hpp"
#include "app/style/style_files.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "eventcalc/portfolio/portfolio.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ansi_case.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/timer.hpp"
#include "prices/descriptor/descriptor_settings.hpp"
#include "prices/series/time_set.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <fstream>

namespace qv {

namespace {

using platform::A;
using platform::U;

// Returns the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <class T> T* Named(T* Widget, const char* Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// The style list's lines: the line's rectangle filled, the text drawn one pixel right and down of its
// corner at the line's height.
class StyleLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole line itself without calling the base class, so icons, check boxes and a
    // focus frame would not appear. It reads the display text alone; the file name kept under
    // Qt::UserRole is not drawn.
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        const bool selected = (Option.state & QStyle::State_Selected) != 0;
        Painter->fillRect(Option.rect, Option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        QFont font = Option.font;
        // The font follows the line height: an 18 pixel line gives 16 pixel text. The lower bound
        // of 1 is there because QFont accepts only pixel sizes above zero.
        font.setPixelSize(std::max(1, Option.rect.height() - 2));
        Painter->setFont(font);
        Painter->setPen(Option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        Painter->drawText(Option.rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          Index.data(Qt::DisplayRole).toString());
    }
};

} // namespace

// Gives bare file names, without the folder. The error_code forms keep the scan from throwing on
// file system errors, so a missing folder gives an empty list.
std::vector<std::string> FilesWithExtension(const std::string& Folder, const std::string& Extension)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(Folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string name = it->path().filename().string();
        // Compares the end of the name without regard to case: "Gold.qvs" has 8 characters, the
        // last 4 are taken from position 4 and match ".QVS". It does not match ".QV", as its last
        // 3 are "qvs". A name that is nothing but the extension is left out by the strict size
        // test.
        if (name.size() > Extension.size() &&
            platform::SameTextAnsi(name.substr(name.size() - Extension.size()), Extension))
            names.push_back(name);
    }
    // The directory lists in no fixed order here: by name, so the lists read the same every time.
    std::sort(names.begin(), names.end());
    return names;
}

// The description is the first line of the style file up to the character \x02. A file that cannot
// be opened gives an empty line and so ends in the same result as one without a description.
std::string PortfolioStyleDescription(const std::string& StyleFile)
{
    std::ifstream in(ProgramPath(StyleFile), std::ios::binary);
    std::string line;
    std::getline(in, line);
    // Binary mode leaves the carriage return of a Windows line end in place, so it is removed by
    // hand.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The cut comes before the search, so a \x02 after the first 255 characters has no effect.
    line = line.substr(0, 255);
    // Without a \x02, find gives npos and the whole line is the description.
    const std::string description = line.substr(0, line.find('\x02'));
    // A single space stands for "no description"; PortfolioStyleLineText tests for exactly that
    // value.
    return description.empty() ? " " : description;
}

// "Trend" and "a.QVO" give "Trend (a.QVO)", while the single space gives "a.QVO". An empty
// description would not count as missing and would give " (a.QVO)".
std::string PortfolioStyleLineText(const std::string& Description, const std::string& FileName)
{
    return Description == " " ? FileName : Description + " (" + FileName + ")";
}

// --- the Portfolio Maker ---

TWWPortfolio_Maker::TWWPortfolio_Maker(platform::Form* owner, TFindDynamic* FindDynamic,
                                       TPredictorProfile* Profile)
    : TOrvuFontForm(owner), WindowTarget(DefaultRpoDescriptor), findDynamic_(FindDynamic), profile_(Profile)
{
    setWindowTitle(QStringLiteral("Portfolio Maker"));
    resize(820, 520);

    auto* securities = Named(new QGroupBox(QStringLiteral("Price History Data"), this), "GroupBox1");
    CheckListBox1 = Named(new QListWidget(securities), "CheckListBox1");
    (new QVBoxLayout(securities))->addWidget(CheckListBox1);

    auto* forecast = Named(new QGroupBox(QStringLiteral("Forecast Based on ..."), this), "GroupBox2");
    ListBoxScripts = Named(new QListWidget(forecast), "ListBoxScripts");
    ListBoxStyles = Named(new QListWidget(forecast), "ListBoxStyles");
    // The view does not take ownership of a delegate, so the list is also made its parent and
    // deletes it.
    ListBoxStyles->setItemDelegate(new StyleLineDelegate(ListBoxStyles));
    auto* forecastLayout = new QGridLayout(forecast);
    forecastLayout->addWidget(new QLabel(QStringLiteral("Solution's Script"), forecast), 0, 0);
    forecastLayout->addWidget(new QLabel(QStringLiteral("Solution's Style"), forecast), 0, 1);
    forecastLayout->addWidget(ListBoxScripts, 1, 0);
    forecastLayout->addWidget(ListBoxStyles, 1, 1);

    auto* target = Named(new QGroupBox(QStringLiteral("Target"), this), "GroupBox3");
    Frame_Stock_Index1 = Named(new TFrame_Stock_Index(target), "Frame_Stock_Index1");
    (new QVBoxLayout(target))->addWidget(Frame_Stock_Index1);

    auto* info = Named(new QGroupBox(QStringLiteral("Info"), this), "GroupBox4");
    EditName = Named(new QLineEdit(info), "EditName");
    EditComment = Named(new QLineEdit(info), "EditComment");
    auto* infoLayout = new QGridLayout(info);
    infoLayout->addWidget(new QLabel(QStringLiteral("Name"), info), 0, 0);
    infoLayout->addWidget(EditName, 0, 1);
    infoLayout->addWidget(new QLabel(QStringLiteral("Comment"), info), 1, 0);
    infoLayout->addWidget(EditComment, 1, 1);

    SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral(">>"));
    SpeedButton1->setToolTip(QStringLiteral("Add to Portfolio"));
    // Stays disabled until Timer1Timer finds a ticked security, a script and a style.
    SpeedButton1->setEnabled(false);

    auto* content = Named(new QGroupBox(QStringLiteral("Portfolio Content"), this), "GroupBox5");
    BitBtnOpen = platform::MakeButton(content, "BitBtnOpen", "Open Portfolio");
    BitBtnSave = platform::MakeButton(content, "BitBtnSave", "Save Portfolio");
    BitBtnDelete = platform::MakeButton(content, "BitBtnDelete", "Delete");
    BitBtnClear = platform::MakeButton(content, "BitBtnClear", "Clear");
    ListBoxContent = Named(new QListWidget(content), "ListBoxContent");
    auto* contentButtons = new QHBoxLayout;
    for (QPushButton* b : {BitBtnOpen, BitBtnSave, BitBtnDelete, BitBtnClear})
        contentButtons->addWidget(b);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addLayout(contentButtons);
    contentLayout->addWidget(ListBoxContent);

    auto* left = new QVBoxLayout;
    left->addWidget(securities);
    left->addWidget(forecast);
    left->addWidget(target);
    left->addWidget(info);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addWidget(SpeedButton1);
    layout->addWidget(content, 2);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(BitBtnOpen, &QPushButton::clicked, this, [this] { BitBtnOpenClick(); });
    connect(BitBtnSave, &QPushButton::clicked, this, [this] { BitBtnSaveClick(); });
    connect(BitBtnDelete, &QPushButton::clicked, this, [this] { BitBtnDeleteClick(); });
    connect(BitBtnClear, &QPushButton::clicked, this, [this] { BitBtnClearClick(); });

    // The add button depends on three lists, so its state is polled by the timer instead of being
    // tied to signals of each list.
    Timer1 = std::make_unique<platform::Timer>(this, 500);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);
    FormCreated();
}

// Defined where platform::Timer is a complete type, which the unique_ptr in Timer1 needs to delete
// it.
TWWPortfolio_Maker::~TWWPortfolio_Maker() = default;

void TWWPortfolio_Maker::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

// Runs at each show and rebuilds the lists from the current portfolio and folder, so ticks and
// selections start anew. Items is not touched: the composed portfolio survives hiding and showing
// the window.
void TWWPortfolio_Maker::FormShow()
{
    CheckListBox1->clear();
    // One row per entry, in the same order and with none skipped, because SpeedButton1Click uses
    // the row number as the index into ProgramPortfolio.Items.
    for (const std::string& entry : ProgramPortfolio.Items) {
        auto* item = new QListWidgetItem(U(PortfolioEntryFile(entry)), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so this is needed besides the
        // flag.
        item->setCheckState(Qt::Unchecked);
    }
    if (CheckListBox1->count() > 0) CheckListBox1->setCurrentRow(0);

    const std::string folder = SolutionsFolder();
    ListBoxScripts->clear();
    // Sorting is within each extension: all ".QVS" names come first, then the ".QV" names.
    for (const char* extension : {".QVS", ".QV"})
        for (const std::string& name : FilesWithExtension(folder, extension))
            ListBoxScripts->addItem(U(name));
    if (ListBoxScripts->count() > 0) ListBoxScripts->setCurrentRow(0);

    // Reset first, so that a missing or unreadable scenario file leaves the default and not the
    // target of an earlier show.
    WindowTarget = DefaultRpoDescriptor;
    std::error_code error;
    if (std::filesystem::is_regular_file(ProgramPath(ScenarioTargetFile()), error)) {
        try {
            const TSpecIniFile ini(ProgramPath(ScenarioTargetFile()));
            ReadIndicatorDescriptor(ini, "OUTPUT0", WindowTarget);
        } catch (const platform::FileError&) {
            // The default target stays.
        }
    }
    // Cleared first, so without a TFindDynamic the frame gets empty slots and not those of an
    // earlier show.
    slots_ = {};
    if (findDynamic_) {
        const TTime_Set& history = findDynamic_->TimeSet;
        // The bound comes from slots_, so the history's SlotNames and Indicators must have at
        // least as many entries.
        for (std::size_t s = 0; s < slots_.names.size(); ++s) {
            slots_.names[s] = history.SlotNames[s];
            slots_.descriptors[s] = history.Indicators[s];
        }
    }
    std::set<int> kinds;
    for (int k = 0; k < StockIndexKindCount; ++k)
        kinds.insert(k);
    // The frame receives slots_ by address and the allowed kinds, here all from 0 to
    // StockIndexKindCount - 1, so both are filled before this call. The target is set after it.
    Frame_Stock_Index1->Init(0, this, &slots_, kinds);
    Frame_Stock_Index1->SetStockIndex(WindowTarget);

    ListBoxStyles->clear();
    // Runs parallel to the rows of ListBoxStyles, so both are cleared and filled together.
    StyleDescriptions.clear();
    for (const std::string& name : FilesWithExtension(folder, ".QVO")) {
        StyleDescriptions.push_back(
            PortfolioStyleDescription((std::filesystem::path(folder) / name).string()));
        ListBoxStyles->addItem(U(PortfolioStyleLineText(StyleDescriptions.back(), name)));
        // The visible text may hold a description as well, so the bare file name is kept with the
        // item for SpeedButton1Click to read back.
        ListBoxStyles->item(ListBoxStyles->count() - 1)->setData(Qt::UserRole, U(name));
    }
    if (ListBoxStyles->count() > 0) ListBoxStyles->setCurrentRow(0);
    RefreshContent();
}

void TWWPortfolio_Maker::Timer1Timer()
{
    // One ticked security is enough, and the loop stops at the first. For the other two lists a
    // current row of -1 means that nothing is chosen.
    bool ticked = false;
    for (int i = 0; i < CheckListBox1->count() && !ticked; ++i)
        ticked = CheckListBox1->item(i)->checkState() == Qt::Checked;
    SpeedButton1->setEnabled(ticked && ListBoxScripts->currentRow() >= 0 && ListBoxStyles->currentRow() >= 0);
}

void TWWPortfolio_Maker::SpeedButton1Click()
{
    // Reads the target from the frame at the moment of adding, so later changes in the frame do
    // not alter definitions already made.
    Frame_Stock_Index1->GetStockIndex(WindowTarget);
    const int script = ListBoxScripts->currentRow();
    const int style = ListBoxStyles->currentRow();
    // The button's state is only as fresh as the last timer tick, so the selection is tested again
    // before the rows are used.
    if (script < 0 || style < 0) return;
    const std::string scriptName = A(ListBoxScripts->item(script)->text());
    const std::string styleName = A(ListBoxStyles->item(style)->data(Qt::UserRole).toString());
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        if (CheckListBox1->item(i)->checkState() != Qt::Checked) continue;
        // The rows date from the last show. If the program portfolio has become shorter since,
        // this row and the ones after it have no entry.
        if (i >= static_cast<int>(ProgramPortfolio.Items.size())) break;
        // The ticked securities share the name, comment, target, style and script: three ticks
        // append three definitions. There is no test for duplicates, so a second click appends the
        // same ones again.
        Items.emplace_back(ProgramPortfolio.Items[static_cast<std::size_t>(i)], A(EditName->text()),
                           A(EditComment->text()), WindowTarget, styleName, scriptName);
    }
    RefreshContent();
}

// Rebuilds the list in full, so that row k shows Items[k], which BitBtnDeleteClick relies on. The
// selection is not carried over.
void TWWPortfolio_Maker::RefreshContent()
{
    ListBoxContent->clear();
    for (const TPortfolioOneSecurity& item : Items)
        ListBoxContent->addItem(U(item.GetText()));
}

void TWWPortfolio_Maker::BitBtnDeleteClick()
{
    const int k = ListBoxContent->currentRow();
    // The row is -1 when nothing is selected, and erase needs a position inside the list.
    if (k < 0 || k >= static_cast<int>(Items.size())) return;
    Items.erase(Items.begin() + k);
    RefreshContent();
}

void TWWPortfolio_Maker::BitBtnClearClick()
{
    FreePortfolioDefinitions(Items);
    RefreshContent();
}

namespace {

// The open and save dialogs of definitions files.
platform::FileDialogOptions DefinitionsDialog()
{
    // Shared by opening and saving, so both start in the same folder with the same filter.
    platform::FileDialogOptions options;
    options.filter = PortfolioDefinitionsFilter;
    options.initialDir = ProgramPath(ProgramFolder("Portfolio_Data")).string();
    return options;
}

} // namespace

void TWWPortfolio_Maker::BitBtnOpenClick()
{
    const std::optional<std::string> file = platform::OpenFileName(DefinitionsDialog());
    if (!file) return;
    try {
        LoadPortfolioDefinitions(Items, *file);
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
    // Also runs after a failed load, so the list shows whatever Items holds at that point.
    RefreshContent();
}

void TWWPortfolio_Maker::BitBtnSaveClick()
{
    const std::optional<std::string> file = platform::SaveFileName(DefinitionsDialog());
    if (!file) return;
    // The last extension typed is replaced, not added to: "Mix" and "Mix.txt" lead to the same
    // file name.
    const std::string name =
        std::filesystem::path(*file).replace_extension(PortfolioDefinitionsExtension).string();
    try {
        SavePortfolioDefinitions(Items, name);
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

// --- the Portfolio Options window ---

TWWPortfolio_Options::TWWPortfolio_Options(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Portfolio Options"));
    resize(460, 130);
    Panel1 = Named(new QLabel(this), "Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    SpinEdit1 = Named(new QSpinBox(this), "SpinEdit1");
    // The spin box enforces these limits: SetOptions with a number outside them shows the nearest
    // limit.
    SpinEdit1->setRange(PortfolioBarsAheadMin, PortfolioBarsAheadMax);
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "OK");
    BitBtn1->setDefault(true);
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Cancel");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Save To"), this), 0, 0);
    grid->addWidget(Panel1, 0, 1, 1, 2);
    grid->addWidget(SpeedButton1, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Forecast"), this), 1, 0);
    grid->addWidget(SpinEdit1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("price bars ahead"), this), 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        SetModalResult(platform::mrOk);
        close();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        SetModalResult(platform::mrCancel);
        close();
    });
    FormCreated();
}

void TWWPortfolio_Options::SetOptions(const TPortfolioOutputStruct& Options)
{
    // The whole record is kept because the window edits two fields; GetOptions starts from it, so
    // the others come back unchanged.
    kept_ = Options;
    // The path is held here and the label just displays it, so a new path has to be written to
    // both.
    reportFile_ = Options.ReportFile;
    Panel1->setText(U(reportFile_));
    SpinEdit1->setValue(Options.BarsAhead);
}

// Reads the present state whatever button ended the window, so the caller has to check the modal
// result before using it.
TPortfolioOutputStruct TWWPortfolio_Options::GetOptions() const
{
    TPortfolioOutputStruct options = kept_;
    options.ReportFile = reportFile_;
    options.BarsAhead = SpinEdit1->value();
    return options;
}

void TWWPortfolio_Options::SpeedButton1Click()
{
    platform::FileDialogOptions options;
    // The dialog opens at the report file now set, with its name and folder split from the
    // resolved path.
    const std::filesystem::path current = ProgramPath(reportFile_);
    options.defaultName = current.filename().string();
    options.initialDir = current.parent_path().string();
    options.filter = "HTML File|*.htm";
    const std::optional<std::string> file = platform::SaveFileName(options);
    if (!file) return;
    // The ending becomes ".htm" whatever was typed: "report.html" turns into "report.htm". The
    // name is only remembered here; no file is written.
    reportFile_ = std::filesystem::path(*file).replace_extension(".htm").string();
    Panel1->setText(U(reportFile_));
}

// Nothing is loaded on show, so SetOptions has to be called first for the window to display the
// caller's values.
int TWWPortfolio_Options::ShowModal()
{
    return platform::RunModal(*this);
}

} // namespace qv
