/*
 * Runs the dialog in which the user picks an outlook script, its variants, styles, target and
 * sizes. FillLists reads the "Solutions" folder once, at the first show, and ShowScriptInfo
 * rebuilds the variant lists, the target box and the description page whenever a script is chosen.
 * A timer keeps the OK button in step with the selection and the shift. OKClick stores the target
 * before it closes the dialog, after which the Selected methods report the choices from the
 * widgets themselves.
 */
#include "app/ui/solutions/scenario_preview_window.hpp"

#include "app/nntarget/nn_target.hpp"
#include "app/outlook/outlook_scripts.hpp"
#include "app/style/style_files.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "prices/descriptor/descriptor_settings.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <fstream>

namespace qv {

using platform::FromUnicode;
using platform::Named;
using platform::ToUnicode;

namespace {

// Extension must come in upper case with its dot. The whole extension is compared, so ".QV" takes
// "a.qv" but not "a.qvo", which keeps scripts and styles apart.
bool HasExtension(const std::filesystem::path& File, std::string_view Extension)
{
    std::string ext = File.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext == Extension;
}

// The files of "Solutions" with the extension (upper case, any letter case on the disk), by name.
std::vector<std::filesystem::path> SolutionFiles(std::string_view Extension)
{
    std::vector<std::filesystem::path> files;
    const std::string folder = SolutionsFolder();
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception.
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && HasExtension(entry.path(), Extension)) files.push_back(entry.path());
    // The directory iterator promises no order, so without the sort the rows could differ from one
    // run to the next.
    std::sort(files.begin(), files.end());
    return files;
}

// The style name of a style file: its first line up to the first character of code 2 (one blank
// for an empty name).
std::string StyleTitle(const std::filesystem::path& File)
{
    // Read as binary, so a Windows line end leaves its '\r' on the line; it is removed below when
    // no code 2 came before it.
    std::ifstream in(File, std::ios::binary);
    std::string line;
    std::getline(in, line);
    // Cut before the search, so a code 2 beyond the first 255 characters is not found. A first
    // line "Plain", code 2, "12" gives "Plain"; an unreadable file gives the single blank.
    if (line.size() > 255) line.resize(255);
    std::string title = line.substr(0, line.find('\x02'));
    if (!title.empty() && title.back() == '\r') title.pop_back();
    return title.empty() ? " " : title;
}

} // namespace

TWWQV_Q_Solutions_Preview::TWWQV_Q_Solutions_Preview(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("WWQV_Q_Solutions_Preview"));
    setWindowTitle(QStringLiteral("Quorvanes Outlook Report"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    resize(678, 601);
    Target = DefaultRpoDescriptor;

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);

    PanelVariant = Named(new QWidget(this), "PanelVariant");
    PanelVariant->setFixedHeight(81);
    auto* variantRow = new QHBoxLayout(PanelVariant);
    auto* circle = Named(new QLabel(PanelVariant), "Shape1");
    circle->setFixedSize(23, 23);
    circle->setStyleSheet(QStringLiteral("background: red; border-radius: 11px;"));
    variantRow->addWidget(circle, 0, Qt::AlignTop);
    auto* variantStack = new QWidget(PanelVariant);
    auto* stack = new QStackedLayout(variantStack);
    // StackAll lets both variant lists occupy the same place. Which of them shows is then a matter
    // of hiding or showing the check list, as ShowScriptInfo does for each script.
    stack->setStackingMode(QStackedLayout::StackAll);
    ComboVariants = Named(new QComboBox(variantStack), "ComboBoxVariants");
    ComboVariants->setFixedWidth(407);
    CheckListVariants = Named(new QListWidget(variantStack), "CheckListBoxVariants");
    CheckListVariants->setFixedSize(407, 74);
    stack->addWidget(ComboVariants);
    stack->addWidget(CheckListVariants);
    CheckListVariants->hide();
    variantRow->addWidget(variantStack, 1);
    left->addWidget(PanelVariant);
    WebBrowser1 = Named(new QTextBrowser(this), "WebBrowser1");
    // A click on a link in the description does not replace the page.
    WebBrowser1->setOpenLinks(false);
    left->addWidget(WebBrowser1, 1);

    auto* right = new QVBoxLayout;
    auto* column = new QWidget(this);
    column->setFixedWidth(231);
    column->setLayout(right);
    top->addWidget(column);

    auto* scripts = Named(new QGroupBox(QStringLiteral("QV Scenario Scripts"), column), "GroupBoxScripts");
    scripts->setFixedHeight(100);
    ListBoxScripts = Named(new QListWidget(scripts), "ListBoxScripts");
    (new QVBoxLayout(scripts))->addWidget(ListBoxScripts);
    right->addWidget(scripts);

    auto* styles = Named(new QGroupBox(QStringLiteral("Styles"), column), "GroupBoxStyles");
    styles->setFixedHeight(93);
    CheckListStyles = Named(new QListWidget(styles), "CheckListBoxStyles");
    (new QVBoxLayout(styles))->addWidget(CheckListStyles);
    right->addWidget(styles);

    GroupBoxTarget = Named(new QGroupBox(QStringLiteral("Target"), column), "GroupBoxTarget");
    GroupBoxTarget->setFixedHeight(190);
    FrameTarget = Named(new TFrame_Stock_Index(GroupBoxTarget), "Frame_Stock_Index1");
    (new QVBoxLayout(GroupBoxTarget))->addWidget(FrameTarget);
    right->addWidget(GroupBoxTarget);

    auto* options = Named(new QGroupBox(QStringLiteral("Options"), column), "GroupBoxOptions");
    options->setFixedHeight(127);
    auto* form = new QFormLayout(options);
    form->setVerticalSpacing(1);
    SpinShift = platform::MakeSpin(options, "SpinShift", 2, 100, 10);
    SpinBefore = platform::MakeSpin(options, "SpinBefore", 0, 10000, 50);
    SpinAfter = platform::MakeSpin(options, "SpinAfter", 10, 10000, 100);
    SpinWidth = platform::MakeSpin(options, "SpinWidth", 50, 5000, 450);
    SpinHeight = platform::MakeSpin(options, "SpinHeight", 50, 5000, 250);
    SpinShift->setSuffix(QStringLiteral(" times"));
    SpinBefore->setSuffix(QStringLiteral(" ticks"));
    SpinAfter->setSuffix(QStringLiteral(" ticks"));
    form->addRow(QStringLiteral("Shift LBC"), SpinShift);
    form->addRow(QStringLiteral("View before LBC"), SpinBefore);
    form->addRow(QStringLiteral("View after LBC"), SpinAfter);
    form->addRow(QStringLiteral("Width"), SpinWidth);
    form->addRow(QStringLiteral("Height"), SpinHeight);
    right->addWidget(options);

    auto* buttons = new QHBoxLayout;
    BitBtnOK = Named(new QPushButton(QStringLiteral("OK"), column), "BitBtnOK");
    BitBtnOK->setFixedSize(115, 44);
    // Stays disabled until Timer1Timer finds a selected script and an allowed shift.
    BitBtnOK->setEnabled(false);
    BitBtnCancel = Named(new QPushButton(QStringLiteral("Cancel"), column), "BitBtnCancel");
    BitBtnCancel->setFixedSize(105, 43);
    buttons->addWidget(BitBtnOK);
    buttons->addWidget(BitBtnCancel);
    right->addLayout(buttons);
    right->addStretch(1);

    Timer1 = new QTimer(this);
    // Polling covers the script row, SpinShift and BarsAfterLbc together; the last is a plain
    // field that gives no signal when it is set.
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // Clicking the row that is already current does not emit currentRowChanged, so this connection
    // shows its page again, for instance after the user has scrolled it. A click on another row
    // runs ShowScriptInfo through both connections.
    connect(ListBoxScripts, &QListWidget::itemClicked, this, [this] {
        ListBoxScripts->setFocus();
        ShowScriptInfo();
    });
    connect(ListBoxScripts, &QListWidget::currentRowChanged, this, [this] { ShowScriptInfo(); });
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    Timer1->start();
}

void TWWQV_Q_Solutions_Preview::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    // A window can be shown more than once; the flag keeps a later show from rebuilding the lists
    // and losing the selection.
    if (!filled_) FillLists();
}

void TWWQV_Q_Solutions_Preview::FillLists()
{
    filled_ = true;
    ListBoxScripts->clear();
    VaryTarget.clear();
    Menus.clear();
    for (const auto& file : SolutionFiles(".QV")) {
        ListBoxScripts->addItem(QString::fromStdString(file.filename().string()));
        const OutlookScriptHeader header = ReadOutlookScriptHeader(file.string());
        // VaryTarget and Menus get one entry for each row in the same order, so a row number
        // indexes all three. Menus is extended last, and ShowScriptInfo checks its size.
        VaryTarget.push_back(header.VaryTarget);
        Menus.push_back(header.Menu);
    }
    // The default is set first, so a missing target file leaves a usable descriptor rather than
    // the one from an earlier fill.
    Target = DefaultRpoDescriptor;
    std::error_code ec;
    const std::filesystem::path targetFile = ProgramPath(ScenarioTargetFile());
    if (std::filesystem::is_regular_file(targetFile, ec)) {
        const TSpecIniFile ini(targetFile);
        ReadIndicatorDescriptor(ini, "OUTPUT0", Target);
    }
    // Offers the frame all kinds, 0 to StockIndexKindCount - 1.
    std::set<int> all;
    for (int k = 0; k < StockIndexKindCount; ++k)
        all.insert(k);
    FrameTarget->Init(-1, this, nullptr, all);
    FrameTarget->SetStockIndex(Target);
    ShowScriptInfo();
    CheckListStyles->clear();
    StyleTitles.clear();
    for (const auto& file : SolutionFiles(".QVO")) {
        const std::string title = StyleTitle(file);
        const std::string name = file.filename().string();
        StyleTitles.push_back(title);
        // A single blank marks a style without a name, which is listed by its file name alone.
        // Otherwise title "Plain" of plain.qvo becomes "Plain (plain.qvo)", while StyleTitles
        // keeps the bare title.
        auto* item = new QListWidgetItem(ToUnicode(title == " " ? name : title + " (" + name + ")"));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        CheckListStyles->addItem(item);
    }
}

void TWWQV_Q_Solutions_Preview::ShowScriptInfo()
{
    const int row = ListBoxScripts->currentRow();
    // Covers the state with no selection (-1) and a row just added whose entry in Menus does not
    // exist yet.
    if (row < 0 || row >= static_cast<int>(Menus.size())) return;
    const std::string& menu = Menus[static_cast<std::size_t>(row)];
    PanelVariant->setVisible(OutlookVariantPanelVisible(menu));
    ComboVariants->clear();
    CheckListVariants->clear();
    // Both lists get the same words in the same order, so index i means the same variant in
    // SelectedVariant and SelectedVariantSet. Filling them anew also drops the choices made for
    // the previous script.
    for (const std::string& word : OutlookVariants(menu)) {
        ComboVariants->addItem(ToUnicode(word));
        auto* item = new QListWidgetItem(ToUnicode(word));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        CheckListVariants->addItem(item);
    }
    if (ComboVariants->count() > 0) ComboVariants->setCurrentIndex(0);
    CheckListVariants->hide();
    // OKClick later takes this visibility as the sign that the target has to be saved.
    GroupBoxTarget->setVisible(VaryTarget[static_cast<std::size_t>(row)]);
    const OutlookScriptInfo info = ReadOutlookScriptInfo(ListBoxScripts->item(row)->text().toStdString());
    if (!info.DescriptionFile.empty()) {
        WebBrowser1->setSource(QUrl::fromLocalFile(QString::fromStdString(info.DescriptionFile)));
        return;
    }
    if (info.MultiSelection) CheckListVariants->show();
    WebBrowser1->setHtml(ToUnicode(info.PageText));
}

void TWWQV_Q_Solutions_Preview::Timer1Timer()
{
    BitBtnOK->setEnabled(ListBoxScripts->currentRow() >= 0 &&
                         OutlookShiftAllowed(BarsAfterLbc, SpinShift->value()));
}

void TWWQV_Q_Solutions_Preview::OKClick()
{
    // isHidden reports the box's own hidden state, whatever its parents' state. With the box
    // hidden, Target keeps the value FillLists gave it and no file is written.
    if (!GroupBoxTarget->isHidden()) {
        FrameTarget->GetStockIndex(Target);
        try {
            WriteScenarioTarget(Target);
        } catch (const std::exception& error) {
            // If writing fails the dialog stays open without a result, so the user can try again
            // or cancel.
            platform::ShowMessage(error.what());
            return;
        }
    }
    SetModalResult(platform::mrOk);
}

// Counts from 0 in the order of the script's variants; -1 tells the caller that the script has
// none.
int TWWQV_Q_Solutions_Preview::SelectedVariant() const
{
    return ComboVariants->count() == 0 ? -1 : ComboVariants->currentIndex();
}

TByteSet TWWQV_Q_Solutions_Preview::SelectedVariantSet() const
{
    TByteSet set;
    // Indexes stop at 255, the last one a byte set is filled with here. Three variants with the
    // second unchecked give {0, 2}. The check list is filled even while hidden, with its items
    // checked, so a script that does not show it yields all its variants up to that limit.
    for (int i = 0; i < CheckListVariants->count() && i < 256; ++i)
        if (CheckListVariants->item(i)->checkState() == Qt::Checked) set.set(static_cast<std::size_t>(i));
    return set;
}

std::string TWWQV_Q_Solutions_Preview::SelectedScriptFile() const
{
    const int row = ListBoxScripts->currentRow();
    // Without a current row item(row) would be null. The row text is the bare file name as
    // FillLists added it, so joining it to the folder gives the file that was listed.
    if (row < 0) return {};
    return (std::filesystem::path(SolutionsFolder()) / ListBoxScripts->item(row)->text().toStdString())
        .string();
}

} // namespace qv
