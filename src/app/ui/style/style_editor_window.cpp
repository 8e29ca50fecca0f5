/*
 * Edits an analysis style in a modal dialog and turns styles into mail text and back. ShowStyle
 * spreads a T_QV_All_Options over the controls and the private fields, and ReadStyle collects it
 * again; saving, copying, mailing and OK all go through ReadStyle. The list pairs each combo box
 * row with entries_, where row 0 is the program-wide CurrentAnalysisStyle and the later rows are
 * style files. Some frames and the metric dialog come from StyleEditorServices and may be absent,
 * in which case the fields keep the values. EditAnalysisStyle runs the dialog and stores the
 * result only after OK.
 */
#include "app/ui/style/style_editor_window.hpp"

#include "app/style/style_files.hpp"
#include "app/ui/scripts/ask_typed_yes.hpp"
#include "core/settings/view_settings.hpp"
#include "core/text/char_set.hpp"
#include "core/text/hex_text.hpp"
#include "core/text/short_text.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/desktop.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/shell_services.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace qv {

namespace {

using platform::A;
using platform::U;

// Typed text without control characters.
std::string Typed(const QString& Text)
{
    // Characters 0 to 31 are dropped, tabs and line breaks included, so a multi-line text has to
    // be split before it comes here, as ReadStyle does.
    return RemoveCharsAnsi(A(Text), CharRangeSet(0, 31));
}

// The ids run from 0 in the order of the captions and are what a style stores as its kind, so a
// new caption belongs at the end: inserting one earlier would change the meaning of saved styles.
QButtonGroup* Radios(QWidget* Parent, QGroupBox* Box, std::initializer_list<const char*> Captions)
{
    auto* group = new QButtonGroup(Parent);
    auto* layout = new QVBoxLayout(Box);
    int id = 0;
    for (const char* caption : Captions) {
        auto* r = new QRadioButton(QString::fromLatin1(caption), Box);
        group->addButton(r, id++);
        layout->addWidget(r);
    }
    return group;
}

// A row "before" [control] "after".
QHBoxLayout* Row(QWidget* Parent, const char* Before, QWidget* Control, const char* After)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    if (*Before) row->addWidget(new QLabel(QString::fromLatin1(Before), Parent));
    row->addWidget(Control);
    if (*After) row->addWidget(new QLabel(QString::fromLatin1(After), Parent));
    row->addStretch();
    return row;
}

// Every byte but letters, digits and "-._~" as "%" and two hexadecimal digits, so that no mail
// program cuts the text at a "#", "&" or "?".
std::string PercentEncoded(std::string_view Text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: isalnum needs a non-negative value, and the shift below must not
    // carry a sign. A "#", 0x23, splits into 2 and 3 and becomes "%23".
    for (const unsigned char c : Text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

} // namespace

// One set of hooks for the whole program, handed out by reference so that other code can fill it
// in. The frame creators are called in the editor's constructor, so they must be in place before
// an editor is made; a hook that is not set is skipped.
StyleEditorHooks& StyleEditorServices()
{
    static StyleEditorHooks hooks;
    return hooks;
}

// Builds a mailto address whose body is the paste line, the style as hexadecimal lines and the end
// line. The breaks are appended after the encoding, since encoding "%0d%0a" itself would turn each
// "%" into "%25" and the mail would show the codes as text.
std::string StyleMailAddress(const std::string& StyleText, std::string_view BlockName)
{
    std::vector<std::string> lines;
    StringToHexLines(StyleText, lines, BlockName);
    std::string body = PercentEncoded(StyleMailPasteLine) + "%0d%0a";
    for (const std::string& line : lines)
        body += PercentEncoded(line) + "%0d%0a";
    body += PercentEncoded(StyleMailEndLine) + "%0d%0a";
    return "mailto:?subject=Quorvane: &body=" + body;
}

bool StyleTextFromMail(const std::vector<std::string>& Lines, std::string& StyleText,
                       std::string_view BlockName)
{
    // Text that decodes to nothing counts as a failure, so the caller does not apply an empty
    // style.
    return HexLinesToString(Lines, StyleText, BlockName) && !StyleText.empty();
}

// --- the e-mail form ---

TWWQV_Q_Solutions_Options_EMail::TWWQV_Q_Solutions_Options_EMail(platform::Form* owner)
    : platform::Form(owner)
{
    setObjectName(QStringLiteral("WWQV_Q_Solutions_Options_EMail"));
    setWindowTitle(QStringLiteral("Information from e-Mail"));
    resize(520, 360);
    Panel1 = new QLabel(U(TrimShort(RemoveCharAnsi(StyleMailPasteLine, '*'))), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 0));
    Panel1->setPalette(palette);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(Memo1, 1);
    AddModalOkCancelRow(this, layout, BitBtn1, BitBtn2);
}

void TWWQV_Q_Solutions_Options_EMail::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    Memo1->setFocus();
}

// --- the editor ---

TWWQV_Q_Solutions_Options::TWWQV_Q_Solutions_Options(TFindDynamic* D, platform::Form* owner)
    : platform::Form(owner), findDynamic_(D)
{
    setObjectName(QStringLiteral("WWQV_Q_Solutions_Options"));
    setWindowTitle(QStringLiteral("Quorvanes Style"));
    resize(652, 644);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(90);
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "OK");
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Cancel");
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "Details ...");
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    SpeedButton1->setToolTip(QStringLiteral("Send Style by e-mail"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    SpeedButton2->setToolTip(QStringLiteral("get Style"));
    Button1 = platform::MakeButton(this, "Button1", "cl->");
    Button2 = platform::MakeButton(this, "Button2", "Add Style");
    Button3 = platform::MakeButton(this, "Button3", "Default");
    Button4 = platform::MakeButton(this, "Button4", "Restore Default");
    Button5 = platform::MakeButton(this, "Button5", "Delete Style");
    Button6 = platform::MakeButton(this, "Button6", "Save Style");
    Button5->setEnabled(false);
    Button6->setEnabled(false);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Astro Cycles"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Spectrum Model (Fixed Cycles)"));

    const StyleEditorHooks& hooks = StyleEditorServices();
    auto group = [](QWidget* Parent, const char* Name, const char* Caption) {
        auto* g = new QGroupBox(QString::fromLatin1(Caption), Parent);
        g->setObjectName(QString::fromLatin1(Name));
        return g;
    };
    // Returns null when no hook is set or the hook makes no frame; the group box then stays empty,
    // and ShowStyle and ReadStyle fall back on regime1_ or regime2_.
    auto regimeFrame = [&](QGroupBox* Box) -> QWidget* {
        auto* layout = new QVBoxLayout(Box);
        QWidget* frame = hooks.CreateRegimeFrame ? hooks.CreateRegimeFrame(Box) : nullptr;
        if (frame) layout->addWidget(frame);
        return frame;
    };
    // The astro page.
    GroupBox1 = group(TabSheet1, "GroupBox1", "Extract Astro Cycles");
    GroupBox2 = group(TabSheet1, "GroupBox2", "Neural Net Training Regime");
    {
        auto* layout = new QVBoxLayout(GroupBox1);
        CriteriaFrame = hooks.CreateCriteriaFrame ? hooks.CreateCriteriaFrame(GroupBox1, D) : nullptr;
        if (CriteriaFrame) layout->addWidget(CriteriaFrame);
        RegimeFrame1 = regimeFrame(GroupBox2);
        auto* page = new QVBoxLayout(TabSheet1);
        page->addWidget(GroupBox1, 2);
        page->addWidget(GroupBox2, 1);
    }
    // The spectrum page.
    GroupBox3 = group(TabSheet2, "GroupBox3", "Extract Fixed Cycles");
    GroupBox4 = group(TabSheet2, "GroupBox4", "Neural Net Training Regime");
    {
        auto* bi = group(GroupBox3, "RadioGroup1", "Basic Interval (BI)");
        RadioGroup1 = Radios(this, bi, {"Use All Points", "Depending on Period", "Last %x Bars"});
        SpinEdit1 = platform::MakeSpin(GroupBox3, "SpinEdit1", 100, 1'000'000, 100);
        Edit1 = new QDoubleSpinBox(GroupBox3);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        // A style's value goes through this control, so it is read back within the range and
        // rounded to two decimals: 0.001 is shown and returned as 0.01.
        Edit1->setRange(0.01, 100000);
        Edit1->setDecimals(2);
        SpinEdit2 = platform::MakeSpin(GroupBox3, "SpinEdit2", 1, 100, 1);
        SpinEdit3 = platform::MakeSpin(GroupBox3, "SpinEdit3", 1, 1000, 1);
        SpinEdit4 = platform::MakeSpin(GroupBox3, "SpinEdit4", 2, 10000, 2);
        SpinEdit5 = platform::MakeSpin(GroupBox3, "SpinEdit5", 0, 100000, 0);
        auto* metric = group(GroupBox3, "RadioGroup2", "");
        RadioGroup2 = Radios(this, metric, {"Metric: Time", "Metric: Bars", "Other Metrics ..."});
        BitBtnMetric = platform::MakeButton(GroupBox3, "BitBtnMetric", "");
        BitBtnMetricMenu = platform::MakeButton(GroupBox3, "BitBtnMetricMenu", "*");
        PopupMenu1 = new QMenu(this);
        PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
        // Each row holds the caption, the body number and the coordinate passed to SetMenuMetric.
        // The numbers do not follow the menu order (Moon is 1 but comes sixth), and body 0 stands
        // for the Sun with coordinate 0 and for Earth Helio with coordinate 1.
        const struct
        {
            const char* caption;
            int body, coordinate;
        } metrics[] = {{"Sun Time", 0, 0},         {"Mercury Time", 2, 0},       {"Venus Time", 3, 0},
                       {"Mars Time", 4, 0},        {"Jupiter Time", 5, 0},       {"Moon Time", 1, 0},
                       {"Earth Helio Time", 0, 1}, {"Mercury Helio Time", 2, 1}, {"Venus Helio Time", 3, 1},
                       {"Mars Helio Time", 4, 1},  {"Jupiter Helio Time", 5, 1}};
        for (const auto& m : metrics) {
            // The table is gone by the time a menu item is clicked, so the lambda captures copies.
            const int body = m.body, coordinate = m.coordinate;
            PopupMenu1->addAction(QString::fromLatin1(m.caption), this,
                                  [this, body, coordinate] { SetMenuMetric(body, coordinate); });
        }
        SpinEdit6 = platform::MakeSpin(GroupBox3, "SpinEdit6", 0, 50, 0);
        SpinEdit7 = platform::MakeSpin(GroupBox3, "SpinEdit7", 100, 1'000'000, 100);
        ComboBox2 = platform::MakeCombo(GroupBox3, "ComboBox2", {"Sin", "Step", "Triang.", "Saw"});
        ComboBox3 = platform::MakeCombo(GroupBox3, "ComboBox3", {"None", "Back", "Back/Front"});
        SpinEdit8 = platform::MakeSpin(GroupBox3, "SpinEdit8", 1, 500, 1);

        auto* grid = new QGridLayout(GroupBox3);
        grid->addWidget(bi, 0, 0, 3, 1);
        // These two rows are widgets rather than bare layouts, because UpdateControlStates hides
        // each one whole, labels included, and a layout cannot be hidden.
        cyclesRow_ = new QWidget(GroupBox3);
        cyclesRow_->setLayout(Row(cyclesRow_, "Cycles (stock market memory)", Edit1, ""));
        barsRow_ = new QWidget(GroupBox3);
        barsRow_->setLayout(Row(barsRow_, "Last", SpinEdit1, "bars"));
        grid->addWidget(cyclesRow_, 0, 1);
        grid->addWidget(barsRow_, 1, 1);
        grid->addLayout(Row(GroupBox3, "Use", SpinEdit2, "overtones"), 3, 0);
        grid->addLayout(Row(GroupBox3, "Min overtone", SpinEdit3, "ticks"), 3, 1);
        grid->addLayout(Row(GroupBox3, "Min cycle=", SpinEdit4, "ticks"), 4, 0);
        grid->addLayout(Row(GroupBox3, "Critical Period to calculate Spectr. dencity", SpinEdit5, "ticks"), 4,
                        1);
        grid->addWidget(metric, 5, 0, 3, 1);
        auto* metricRow = new QHBoxLayout;
        metricRow->addWidget(BitBtnMetric, 1);
        metricRow->addWidget(BitBtnMetricMenu);
        grid->addLayout(metricRow, 5, 1);
        grid->addLayout(Row(GroupBox3, "Extract first", SpinEdit6, "Wavelet Cycles (Astro)"), 6, 1);
        grid->addLayout(Row(GroupBox3, "Restriction", SpinEdit7, ""), 8, 0);
        grid->addLayout(Row(GroupBox3, "Extract", SpinEdit8, "strongest cycles"), 8, 1);
        grid->addLayout(Row(GroupBox3, "Wave Form", ComboBox2, ""), 9, 0);
        grid->addLayout(Row(GroupBox3, "Wave Form Borders", ComboBox3, ""), 9, 1);
        RegimeFrame2 = regimeFrame(GroupBox4);
        auto* page = new QVBoxLayout(TabSheet2);
        page->addWidget(GroupBox3, 3);
        page->addWidget(GroupBox4, 1);
    }

    auto* column = new QVBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5, Button6})
        column->addWidget(b);
    column->addStretch();
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(new QLabel(QStringLiteral("Style"), this));
    styleRow->addWidget(ComboBox1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(styleRow);
    left->addWidget(Memo1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    left->addLayout(buttons);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(column);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1, 1);

    // activated comes only from the user's own choice, not from setCurrentIndex, so FillStyleList
    // has to call ComboBox1Change itself.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(BitBtnMetric, &QPushButton::clicked, this, [this] { BitBtnMetricClick(); });
    connect(BitBtnMetricMenu, &QPushButton::clicked, this, [this] {
        PopupMenu1->popup(BitBtnMetricMenu->mapToGlobal(QPoint(0, BitBtnMetricMenu->height())));
    });
    // idClicked is not sent for setChecked either; ShowStyle therefore ends with its own call of
    // UpdateControlStates.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { UpdateControlStates(); });
    connect(RadioGroup2, &QButtonGroup::idClicked, this, [this] { UpdateControlStates(); });

    ShowStyle(CurrentAnalysisStyle);
    // BitBtn3Click flips this flag, so it is set to true first and the call leaves the pages
    // hidden.
    pagesShown_ = true;
    BitBtn3Click(); // the pages stay hidden until "Details ..."
}

// Brings visibility, enabling and the metric caption in line with the radio buttons and metric_.
// With interval 0 neither input row is shown, with 1 the cycles, with 2 the bars.
void TWWQV_Q_Solutions_Options::UpdateControlStates()
{
    const int interval = RadioGroup1->checkedId();
    cyclesRow_->setVisible(interval == 1);
    barsRow_->setVisible(interval == 2);
    const bool other = RadioGroup2->checkedId() == 2;
    // The dialog button needs a dialog hook as well as "Other Metrics ...", while the menu works
    // without a hook.
    BitBtnMetric->setEnabled(other && static_cast<bool>(StyleEditorServices().ExecuteMetricDialog));
    BitBtnMetricMenu->setEnabled(other);
    BitBtnMetric->setText(U(MetricCaption(metric_)));
}

// Loads a style into the controls without touching the program-wide style. What has no control of
// its own, or whose frame is missing, goes into name_, metric_, criteria_, regime1_ and regime2_,
// so that ReadStyle can give it back.
void TWWQV_Q_Solutions_Options::ShowStyle(const T_QV_All_Options& Style)
{
    const StyleEditorHooks& hooks = StyleEditorServices();
    QStringList lines;
    for (const std::string& line : DescriptionLines(Style.Description))
        lines << U(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    criteria_ = Style.AstroCriteria;
    regime1_ = Style.AstroRegime;
    regime2_ = Style.SpectrumRegime;
    if (CriteriaFrame && hooks.SetCriteria) hooks.SetCriteria(*CriteriaFrame, criteria_);
    if (RegimeFrame1 && hooks.SetRegime) hooks.SetRegime(*RegimeFrame1, regime1_);
    if (RegimeFrame2 && hooks.SetRegime) hooks.SetRegime(*RegimeFrame2, regime2_);

    const FixedCycleOptionsRec& o = Style.FixedCycles;
    // button() returns null for an id the group does not have; the previous choice then stays
    // checked.
    if (QAbstractButton* b = RadioGroup1->button(o.BasicIntervalKind)) b->setChecked(true);
    SpinEdit1->setValue(o.IntervalBars);
    Edit1->setValue(o.IntervalCycles);
    SpinEdit2->setValue(o.Overtones);
    SpinEdit3->setValue(o.MinOvertone);
    SpinEdit4->setValue(o.MinCycle);
    SpinEdit5->setValue(o.CriticalPeriod);
    if (QAbstractButton* b = RadioGroup2->button(o.MetricKind)) b->setChecked(true);
    SpinEdit6->setValue(o.WaveletCycles);
    SpinEdit7->setValue(o.Restriction);
    ComboBox2->setCurrentIndex(o.WaveForm);
    ComboBox3->setCurrentIndex(o.WaveFormBorders);
    SpinEdit8->setValue(o.StrongestCycles);
    name_ = Style.Name;
    // Must precede UpdateControlStates, which writes the caption of metric_ on the button.
    metric_ = o.Metric;
    UpdateControlStates();
}

// Collects the style as the dialog holds it, edits not yet saved included. Hidden controls count
// too: the description is read from the memo although ComboBox1Change hides it for the current
// style, and the regimes are read although a reduced editor hides their groups.
T_QV_All_Options TWWQV_Q_Solutions_Options::ReadStyle() const
{
    const StyleEditorHooks& hooks = StyleEditorServices();
    T_QV_All_Options s;
    s.Name = LeftChars(name_, static_cast<int>(StyleNameCapacity));
    std::vector<std::string> lines;
    const QString text = Memo1->toPlainText();
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            lines.push_back(Typed(line));
    s.Description = DescriptionFromLines(lines);
    // A frame that exists is asked for its present value; otherwise the copy kept by ShowStyle is
    // returned.
    s.AstroCriteria = CriteriaFrame && hooks.GetCriteria ? hooks.GetCriteria(*CriteriaFrame) : criteria_;
    s.AstroRegime = RegimeFrame1 && hooks.GetRegime ? hooks.GetRegime(*RegimeFrame1) : regime1_;
    s.SpectrumRegime = RegimeFrame2 && hooks.GetRegime ? hooks.GetRegime(*RegimeFrame2) : regime2_;

    FixedCycleOptionsRec& o = s.FixedCycles;
    // checkedId is -1 when no button is checked, and such a state is stored as 0.
    o.BasicIntervalKind = std::max(0, RadioGroup1->checkedId());
    o.IntervalBars = SpinEdit1->value();
    o.IntervalCycles = Edit1->value();
    o.Overtones = SpinEdit2->value();
    o.MinOvertone = SpinEdit3->value();
    o.MinCycle = SpinEdit4->value();
    o.CriticalPeriod = SpinEdit5->value();
    o.MetricKind = std::max(0, RadioGroup2->checkedId());
    o.Metric = metric_;
    // Wavelet cycles are kept only with "Metric: Time": with 7 in the box, metric kind 0 stores 7,
    // while kinds 1 and 2 store 0.
    o.WaveletCycles = o.MetricKind == 0 ? SpinEdit6->value() : 0;
    o.Restriction = SpinEdit7->value();
    o.WaveForm = std::max(0, ComboBox2->currentIndex());
    o.WaveFormBorders = std::max(0, ComboBox3->currentIndex());
    o.StrongestCycles = SpinEdit8->value();
    return s;
}

// Rebuilds entries_ and the combo box in step, so that row and index are the same number. Unsaved
// edits in the controls are replaced, as the selected entry is shown at the end.
void TWWQV_Q_Solutions_Options::FillStyleList(const std::string& SelectFile)
{
    entries_.clear();
    entries_.push_back({"", CurrentAnalysisStyle});
    for (const std::string& file : StyleFilesInSolutions()) {
        Entry e{file, {}};
        LoadStyleFile(e.Style, file);
        entries_.push_back(std::move(e));
    }
    ComboBox1->clear();
    int selected = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (i == 0) {
            // The 59 characters include the nine of "Current: ", which leaves 50 for the name.
            ComboBox1->addItem(U(LeftChars("Current: " + e.Style.Name, 59)));
            continue;
        }
        ComboBox1->addItem(U(e.Style.Name + " (" + std::filesystem::path(e.File).filename().string() + ")"));
        std::error_code ec;
        // equivalent compares the files themselves, so two spellings of one path match; on an
        // error it returns false and the row is not selected.
        if (!SelectFile.empty() && std::filesystem::equivalent(e.File, SelectFile, ec))
            selected = static_cast<int>(i);
    }
    ComboBox1->setCurrentIndex(selected);
    ComboBox1Change();
}

std::string TWWQV_Q_Solutions_Options::EntryFile(int Index) const
{
    // Row 0 has no file, so it, -1 and any index past the end all give an empty string, which the
    // callers take as nothing to delete or save.
    return Index > 0 && Index < static_cast<int>(entries_.size())
               ? entries_[static_cast<std::size_t>(Index)].File
               : std::string();
}

void TWWQV_Q_Solutions_Options::ComboBox1Change()
{
    const int i = ComboBox1->currentIndex();
    if (i < 0 || i >= static_cast<int>(entries_.size())) return;
    ShowStyle(entries_[static_cast<std::size_t>(i)].Style);
    // Deleting and saving need a file; restoring the default is offered for the current style
    // only, whose description memo is hidden.
    Button5->setEnabled(i > 0);
    Button6->setEnabled(i > 0);
    Button4->setEnabled(i == 0);
    Memo1->setVisible(i > 0);
}

// Shows the changed program-wide style and refreshes row 0 without reading the style files again.
// entries_ is empty until the first showEvent, and then there is no row to update.
void TWWQV_Q_Solutions_Options::ShowEntry0()
{
    ShowStyle(CurrentAnalysisStyle);
    if (entries_.empty()) return;
    entries_[0].Style = CurrentAnalysisStyle;
    ComboBox1->setItemText(0, U(LeftChars("Current: " + CurrentAnalysisStyle.Name, 59)));
}

void TWWQV_Q_Solutions_Options::BitBtn1Click()
{
    SetModalResult(platform::mrOk);
}

void TWWQV_Q_Solutions_Options::BitBtn3Click()
{
    pagesShown_ = !pagesShown_;
    PageControl1->setVisible(pagesShown_);
    // The height with the pages open is 600 at a scale of 100 and 750 at 125. Collapsed, the page
    // control's preferred height is taken off, but the result never goes below 160: 600 less 450
    // would be 150, so 160 is used.
    const int full = ControlScalePercent * 600 / 100;
    resize(width(), pagesShown_ ? full : std::max(160, full - PageControl1->sizeHint().height()));
}

void TWWQV_Q_Solutions_Options::Button1Click()
{
    platform::SetClipboardText(AnalysisStyleToText(ReadStyle()));
}

void TWWQV_Q_Solutions_Options::Button2Click()
{
    platform::FileDialogOptions options;
    options.filter = "Quorvanes Style|*.qvo";
    options.initialDir = SolutionsFolder();
    const auto chosen = platform::SaveFileName(options);
    if (!chosen) return;
    QInputDialog input(this);
    input.setWindowTitle(QStringLiteral("Quorvane Style"));
    input.setLabelText(QStringLiteral("Input Short Name"));
    if (platform::RunModal(input) != platform::mrOk) return;
    T_QV_All_Options style = ReadStyle();
    style.Name = LeftChars(Typed(input.textValue()), static_cast<int>(StyleNameCapacity));
    // replace_extension swaps whatever follows the last dot, so a name typed as "fast.trend" loses
    // ".trend".
    const std::string file = std::filesystem::path(*chosen).replace_extension(StyleFileExtension).string();
    if (SaveStyleFile(style, file)) FillStyleList(file);
}

void TWWQV_Q_Solutions_Options::Button3Click()
{
    SaveDefaultStyle(ReadStyle());
}

void TWWQV_Q_Solutions_Options::Button4Click()
{
    // Changes the program-wide style at once, without waiting for OK; Cancel skips only the final
    // assignment in EditAnalysisStyle and does not bring the old values back.
    ResetStyle(CurrentAnalysisStyle);
    ShowEntry0();
}

void TWWQV_Q_Solutions_Options::Button5Click()
{
    const std::string file = EntryFile(ComboBox1->currentIndex());
    if (file.empty() || !AskTypedYes()) return;
    std::error_code ec;
    std::filesystem::remove(file, ec);
    FillStyleList();
}

void TWWQV_Q_Solutions_Options::Button6Click()
{
    const int i = ComboBox1->currentIndex();
    const std::string entryFile = EntryFile(i);
    if (entryFile.empty()) return;
    T_QV_All_Options style = ReadStyle();
    // name_ follows whatever ShowStyle showed last, which after ShowEntry0 is the current style,
    // so the name is taken from the selected entry to keep the file's own.
    style.Name = entries_[static_cast<std::size_t>(i)].Style.Name;
    const std::string file =
        (std::filesystem::path(SolutionsFolder()) / std::filesystem::path(entryFile).filename()).string();
    if (SaveStyleFile(style, file)) FillStyleList(file);
}

void TWWQV_Q_Solutions_Options::SpeedButton1Click()
{
    platform::OpenDocument(StyleMailAddress(AnalysisStyleToText(ReadStyle())),
                           [] { platform::ShowMessage("Error!"); });
}

void TWWQV_Q_Solutions_Options::SpeedButton2Click()
{
    TWWQV_Q_Solutions_Options_EMail form;
    if (platform::RunModal(form) != platform::mrOk) return;
    std::vector<std::string> lines;
    for (const QString& line : form.Memo1->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(A(line));
    std::string text;
    // The text is decoded before the style is touched, so an incomplete paste changes nothing.
    if (!StyleTextFromMail(lines, text)) {
        platform::ShowMessage("The pasted text holds no complete style; the style is kept.");
        return;
    }
    // Written straight into the program-wide style, as in Button4Click; OK is not needed for it to
    // take effect.
    AnalysisStyleFromText(CurrentAnalysisStyle, text);
    ShowEntry0();
}

void TWWQV_Q_Solutions_Options::BitBtnMetricClick()
{
    const auto& dialog = StyleEditorServices().ExecuteMetricDialog;
    // The caption is redrawn only when the dialog returns true; without a hook the click does
    // nothing.
    if (dialog && dialog(metric_)) UpdateControlStates();
}

void TWWQV_Q_Solutions_Options::SetMenuMetric(int Body, int Coordinate)
{
    // One body fills both fields: "Mars Helio Time" sets Body1 and Body2 to 4 and Coordinate to 1.
    metric_.Kind = 0;
    metric_.Body1 = metric_.Body2 = Body;
    metric_.Coordinate = Coordinate;
    UpdateControlStates();
}

void TWWQV_Q_Solutions_Options::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    FillStyleList();
}

// Runs the editor modally for the pages named in the set and returns true only after OK. Reduced
// hides the training regimes and five of the style buttons, and opens the pages from the start.
bool EditAnalysisStyle(TFindDynamic* D, const TByteSet& Pages, bool Reduced)
{
    TWWQV_Q_Solutions_Options editor(D);
    editor.setFont(MainWindowQFont());
    PlaceControlAtCursor(&editor, true, true);
    // Keeps the horizontal place found at the cursor and moves the window to the lower end of the
    // screen: a height of 300 on a screen of 1080 gives y = 780.
    editor.move(editor.x(), platform::ScreenSize().height() - editor.height());
    // Set numbers are one higher than tab indexes: page 1 is tab 0 and page 2 is tab 1.
    const bool astro = Pages.test(1), spectrum = Pages.test(2);
    editor.PageControl1->setTabVisible(0, astro);
    editor.PageControl1->setTabVisible(1, spectrum);
    if (spectrum && !astro) editor.PageControl1->setCurrentIndex(1);
    if (Reduced) {
        if (astro && spectrum) {
            editor.PageControl1->setTabText(0, QStringLiteral("Extracting Wavelet Cycles"));
            editor.PageControl1->setCurrentIndex(1);
        }
        editor.GroupBox4->hide();
        // The constructor left the pages collapsed, so this one toggle opens them.
        editor.BitBtn3Click();
        for (QPushButton* b :
             {editor.Button6, editor.Button2, editor.Button5, editor.Button3, editor.Button4})
            b->hide();
        editor.GroupBox2->hide();
    }
    if (platform::RunModal(editor) != platform::mrOk) return false;
    CurrentAnalysisStyle = editor.ReadStyle();
    return true;
}

} // namespace qv
