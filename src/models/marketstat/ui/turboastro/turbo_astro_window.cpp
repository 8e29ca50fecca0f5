/*
 * Fits the chosen cycles to an indicator of the price history and paints the resulting projections
 * on the main chart. A changed control, a moved LBC bar or a loaded settings file leads to
 * UpdateModel, which fills either Members[0] (one model) or the members from 1 on (the committee)
 * and asks for a repaint; DrawOnChart then paints these stored projections without computing.
 * LastLbcBar holds the bar the results belong to, and handlers set it to -1 to ask for a new run.
 * Loading starts at 1 and holds UpdateModel back until FormShow or LoadSettings clears it.
 */
#include "models/marketstat/ui/turboastro/turbo_astro_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

constexpr const char* ControlsSection = "Controls";
constexpr const char* OptionsSection = "Options";

// TColor keeps red in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000 is
// blue. QColor takes red first, hence the bytes are taken apart here.
QColor Qt(platform::TColor C)
{
    return QColor(static_cast<int>(C & 0xFF), static_cast<int>((C >> 8) & 0xFF),
                  static_cast<int>((C >> 16) & 0xFF));
}

// The inverse of Qt() above; alpha is dropped, as a TColor built here has only the three colour
// bytes.
platform::TColor FromQt(const QColor& C)
{
    return static_cast<platform::TColor>(C.red() | (C.green() << 8) | (C.blue() << 16));
}

std::filesystem::path DefaultsPath()
{
    return ProgramPath(ProgramFolder() + TurboAstroDefaultsFile);
}

} // namespace

TMMM_Form_Comp::TMMM_Form_Comp(platform::Form* owner) : TPredictorForm(owner)
{
    setWindowTitle(TurboAstroCaption);
    resize(330, 250);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1, 1);
    ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    top->addWidget(ProgressBar1);

    // "Data"
    auto* data = Named(new QWidget(PageControl1), "TabSheet1");
    PageControl1->addTab(data, "Data");
    auto* dl = new QHBoxLayout(data);
    auto* left = new QVBoxLayout;
    InfoShape = new TServeShape(data, TServeShape::Kind::RoundSquare, LineColor, platform::clBlack);
    InfoShape->setObjectName("InfoShape");
    InfoShape->setFixedSize(16, 16);
    left->addWidget(InfoShape);
    SpeedButton2 = Named(new QToolButton(data), "SpeedButton2");
    SpeedButton2->setToolTip("Line style");
    left->addWidget(SpeedButton2);
    BitBtn1 = Named(new QPushButton(data), "BitBtn1");
    BitBtn1->setToolTip("Use as Default");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    left->addWidget(BitBtn1);
    left->addStretch();
    dl->addLayout(left);
    CheckListBox1 = Named(new TCheckListBox(data), "CheckListBox1");
    for (const char* name : TurboAstroCycleNames)
        CheckListBox1->AddItem(name);
    // The first cycle is ticked before the signals are connected further down, so setting the
    // initial state does not call ModelChanged.
    CheckListBox1->SetChecked(0, true);
    dl->addWidget(CheckListBox1, 1);

    // "Options"
    auto* options = Named(new QWidget(PageControl1), "TabSheet2");
    PageControl1->addTab(options, "Options");
    auto* ol = new QVBoxLayout(options);
    auto* row = new QHBoxLayout;
    row->addWidget(Named(new QLabel("Overtones", options), "Label1"));
    SpinEdit1 = Named(new QSpinBox(options), "SpinEdit1");
    SpinEdit1->setRange(1, TurboAstroMaxOvertones);
    SpinEdit1->setValue(12);
    row->addWidget(SpinEdit1);
    row->addWidget(Named(new QLabel("Min", options), "Label2"));
    SpinEdit2 = Named(new QSpinBox(options), "SpinEdit2");
    SpinEdit2->setRange(2, 100);
    SpinEdit2->setValue(12);
    row->addWidget(SpinEdit2);
    ol->addLayout(row);
    GroupBox1 = Named(new QGroupBox("Committee", options), "GroupBox1");
    auto* gl = new QVBoxLayout(GroupBox1);
    CheckBox1 = Named(new QCheckBox("View committee", GroupBox1), "CheckBox1");
    gl->addWidget(CheckBox1);
    auto* buttons = new QHBoxLayout;
    // The text colour of these buttons is itself the stored setting: ButtonColor reads it back
    // from the palette and MemberColor grades the committee between the two, so restyling the text
    // would change the chart.
    const auto smButton = [&](const char* name, const char* caption, platform::TColor colour) {
        auto* b = Named(new QToolButton(GroupBox1), name);
        b->setText(caption);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        SetButtonColor(b, colour);
        buttons->addWidget(b);
        return b;
    };
    // The committee runs from red (member 1) to blue (member 4) until another colour is chosen.
    SpeedButton1 = smButton("SpeedButton1", "SM=1", 0x0000FF);
    SpeedButton3 = smButton("SpeedButton3", "SM=20", 0xFF0000);
    Label3 = Named(new QLabel("Color legend", GroupBox1), "Label3");
    buttons->addWidget(Label3);
    gl->addLayout(buttons);
    CheckListBox2 = Named(new TCheckListBox(GroupBox1), "CheckListBox2");
    for (const char* item : {"SM=1", "SM=3", "SM=7", "SM=20"})
        CheckListBox2->AddItem(item);
    // Row k stands for member k + 1, because member 0 is the single model and has no row.
    // DrawOnChart relies on this shift.
    for (int k = 0; k < 4; ++k)
        CheckListBox2->SetChecked(k, true);
    CheckListBox2->setFlow(QListView::TopToBottom);
    gl->addWidget(CheckListBox2);
    ol->addWidget(GroupBox1);
    // The committee controls stay hidden while "View committee" is off; CheckBox1Click and
    // LoadSettings show them again.
    for (QWidget* w : std::initializer_list<QWidget*>{CheckListBox2, SpeedButton1, SpeedButton3, Label3})
        w->hide();

    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { ModelChanged(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { ModelChanged(); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { ModelChanged(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    // The ticks of the committee only select what is painted. UpdateModel computes all its members
    // whatever is ticked here, so a repaint is enough.
    connect(CheckListBox2, &QListWidget::itemChanged, this, [this] { RepaintMainChart(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton1Click(SpeedButton3); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

TMMM_Form_Comp::~TMMM_Form_Comp() = default;

TTurboAstroSettings TMMM_Form_Comp::Settings() const
{
    TTurboAstroSettings s;
    for (int c = 0; c < TurboAstroCycleCount; ++c)
        s.Cycles[static_cast<std::size_t>(c)] = CheckListBox1->Checked(c);
    s.Overtones = SpinEdit1->value();
    s.MinPeriodBars = SpinEdit2->value();
    return s;
}

platform::TColor TMMM_Form_Comp::ButtonColor(const QToolButton* Button) const
{
    return FromQt(Button->palette().color(QPalette::ButtonText));
}

void TMMM_Form_Comp::SetButtonColor(QToolButton* Button, platform::TColor Color)
{
    QPalette p = Button->palette();
    p.setColor(QPalette::ButtonText, Qt(Color));
    Button->setPalette(p);
}

// With LineWidth 2 the members 1 to 4 get 2, 1, 1, 2; with LineWidth 1 the lower bound keeps all
// four at 1.
int TMMM_Form_Comp::MemberWidth(int Member) const
{
    return Member == 1 || Member == 4 ? LineWidth : std::max(1, LineWidth - 1);
}

// The member number is used directly as the position between the end values 1 and 4, so member 0
// must not be passed.
platform::TColor TMMM_Form_Comp::MemberColor(int Member) const
{
    return InterpolateColor(ButtonColor(SpeedButton1), ButtonColor(SpeedButton3), 1, 4, Member);
}

// Recomputes the projections if the LBC bar differs from the one last computed for. Without a
// profile the bar is -1, which equals the reset value of LastLbcBar, so a reset alone starts
// nothing in that case.
void TMMM_Form_Comp::UpdateModel()
{
    if (Loading || !AstroSeries) return;
    const int L = PredictorProfile ? PredictorProfile->FindLastBarBeforeLBC() : -1;
    if (L == LastLbcBar) return;
    // The progress lets window messages through: a request meanwhile does not start another.
    platform::BusyGuard busy(this);
    if (!busy) return;
    ++Computations;
    TTime_Set& history = AstroSeries->TimeSet;
    // One value per bar, all preset to EmptyValue, so a bar the indicator leaves unset reads as
    // empty and not as a price of 0.
    TTempArray x(history.Count());
    x.Fill(EmptyValue);
    if (history.Count() > 0) CalcIndicator(history, DefaultRpoDescriptor, &x);
    const double lbcT = PredictorProfile ? PredictorProfile->GetLBC() : EmptyValue;
    // The controls are copied once, before the progress callback first lets messages through. All
    // committee members are thus computed with the same settings even if a control changes
    // meanwhile.
    const TTurboAstroSettings s = Settings();
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // Whole percent, rounded down: 3 of 8 gives 37. A Total of 0 shows 100 and avoids the division
    // by zero.
    const auto progress = [this](long Done, long Total) {
        ProgressBar1->setValue(Total > 0 ? static_cast<int>(Done * 100 / Total) : 100);
        platform::ProcessPendingEvents();
    };
    // The set that is not chosen keeps its former projections. They are not painted, and switching
    // the check box forces a new run before the other set is needed.
    if (!CheckBox1->isChecked()) {
        ComputeCycleModel(*AstroSeries, x, L, lbcT, s, TurboAstroMemberPeriods[0], Members[0], progress);
    } else {
        for (int m = 1; m < TurboAstroMemberCount; ++m)
            ComputeCycleModel(*AstroSeries, x, L, lbcT, s, TurboAstroMemberPeriods[m],
                              Members[static_cast<std::size_t>(m)], progress);
    }
    ProgressBar1->hide();
    LastLbcBar = L;
    RepaintMainChart();
}

// Saving and loading share this list, so a control added here takes part in both. Colours and line
// width are not controls in this sense and are handled under WithOptions.
std::vector<QObject*> TMMM_Form_Comp::StoredControls() const
{
    return {CheckListBox1, CheckListBox2, CheckBox1, SpinEdit1, SpinEdit2};
}

void TMMM_Form_Comp::SaveSettings(const std::string& FileName, bool WithOptions)
{
    TSpecIniFile ini(FileName);
    WriteControls(ini, ControlsSection, StoredControls());
    if (WithOptions) {
        ini.WriteInteger(OptionsSection, "SpeedButton1", static_cast<int>(ButtonColor(SpeedButton1)));
        // The key "SpeedButton2" holds the colour of SpeedButton3, and LoadSettings reads it under
        // the same key. Changing one side alone would lose the stored colour.
        ini.WriteInteger(OptionsSection, "SpeedButton2", static_cast<int>(ButtonColor(SpeedButton3)));
        WriteLineColorKey(ini, OptionsSection);
        ini.WriteInteger(OptionsSection, "NWidth", LineWidth);
    }
    ini.UpdateFile();
}

// Loads a settings file and then recomputes once. Loading is set for the whole reading, so an
// UpdateModel call in between returns at once.
void TMMM_Form_Comp::LoadSettings(const std::string& FileName, bool WithOptions)
{
    Loading = 1;
    try {
        const TSpecIniFile ini(FileName);
        {
            // The controls' own handlers would recompute on every value read.
            const QSignalBlocker b1(CheckListBox1), b2(CheckListBox2), b3(CheckBox1), b4(SpinEdit1),
                b5(SpinEdit2);
            ReadControls(ini, ControlsSection, StoredControls());
        }
        // The blocked signals also kept CheckBox1Click from running, so the visibility of the
        // committee controls has to follow the loaded check box here.
        for (QWidget* w : std::initializer_list<QWidget*>{CheckListBox2, SpeedButton1, SpeedButton3, Label3})
            w->setVisible(CheckBox1->isChecked());
        if (WithOptions) {
            // The present colour is passed as the default, so a file without the key leaves the
            // button as it is.
            SetButtonColor(SpeedButton1,
                           static_cast<platform::TColor>(ini.ReadInteger(
                               OptionsSection, "SpeedButton1", static_cast<int>(ButtonColor(SpeedButton1)))));
            SetButtonColor(SpeedButton3,
                           static_cast<platform::TColor>(ini.ReadInteger(
                               OptionsSection, "SpeedButton2", static_cast<int>(ButtonColor(SpeedButton3)))));
            ReadLineColorKey(ini, OptionsSection);
            // The width is held to 1..20 whatever the file says: 0 becomes 1 and 35 becomes 20.
            LineWidth = std::clamp(ini.ReadInteger(OptionsSection, "NWidth", LineWidth), 1, 20);
        }
    } catch (const std::exception&) {
        // A file that cannot be read ends the reading: what was read so far stays.
    }
    // Placed after the catch, so a failed reading does not leave the window locked. The reset of
    // LastLbcBar is needed because the settings may have changed while the bar did not.
    Loading = 0;
    LastLbcBar = -1;
    UpdateModel();
}

void TMMM_Form_Comp::CreateServicePanel(QWidget* Column)
{
    // ServePanel is a QPointer and turns null when the panel is deleted, so a second call makes a
    // new panel only after the old one is gone.
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, false);
    ServePanel->show();
}

void TMMM_Form_Comp::RepaintMainChart()
{
    MainView.RepaintMainChart();
}

void TMMM_Form_Comp::ModelChanged()
{
    LastLbcBar = -1;
    UpdateModel();
}

void TMMM_Form_Comp::CheckBox1Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CheckListBox2, SpeedButton1, SpeedButton3, Label3})
        w->setVisible(CheckBox1->isChecked());
    // The single model and the committee live in different members, so the set now chosen has to
    // be computed even though the LBC bar is the same.
    LastLbcBar = -1;
    UpdateModel();
}

// Serves both colour buttons. A cancelled dialog returns no colour and changes nothing; a new
// colour needs a repaint but no new model.
void TMMM_Form_Comp::SpeedButton1Click(QToolButton* Button)
{
    if (const auto c = platform::ChooseColor(ButtonColor(Button))) {
        SetButtonColor(Button, *c);
        RepaintMainChart();
    }
}

void TMMM_Form_Comp::SpeedButton2Click()
{
    // The dialog works on local copies of colour, width and title, so cancelling leaves the window
    // untouched. On confirmation the title goes to both the window and the service panel.
    auto colour = static_cast<std::int32_t>(InfoShape->BrushColor);
    std::int32_t width = LineWidth;
    std::string header = platform::FromUnicode(windowTitle());
    if (!EditLineColorAndWidthWithHeader(colour, width, header, 50)) return;
    ApplyLineColor(static_cast<platform::TColor>(colour));
    setWindowTitle(platform::ToUnicode(header));
    if (ServePanel) ServePanel->SetCaption(header);
    LineWidth = std::max(1, static_cast<int>(width));
    RepaintMainChart();
}

void TMMM_Form_Comp::BitBtn1Click()
{
    // The defaults are written without the colours and the width. A write error is shown to the
    // user, since an exception must not leave a handler called by Qt.
    try {
        SaveSettings(DefaultsPath().string(), false);
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The defaults could not be saved: ") + e.what());
    }
}

// Ends the loading phase on the first show. The order matters: a worksheet takes precedence over
// the defaults file, and only without either is the model computed from the initial control
// values.
void TMMM_Form_Comp::FormShow()
{
    if (FromWorksheet) {
        // The main window reads the worksheet part next.
        Loading = 0;
        return;
    }
    // The error_code overload answers false for a path that cannot be examined, where the other
    // overload would throw.
    std::error_code error;
    if (std::filesystem::is_regular_file(DefaultsPath(), error)) {
        LoadSettings(DefaultsPath().string(), false);
        return;
    }
    Loading = 0;
    UpdateModel();
}

void TMMM_Form_Comp::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    // Qt sends a show event each time the window reappears; the flag keeps later ones from loading
    // the defaults over the user's settings.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TMMM_Form_Comp::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_DATA_RELEASED) {
        close();
        return;
    }
    if (message == platform::WM_MODEL_WINDOWS || message == platform::WM_PRICE_RECORDS_ADDED) {
        // These messages need no test of what changed, because UpdateModel returns early while the
        // LBC bar is the same. A closing window starts no new run.
        if (!Closing) UpdateModel();
        return;
    }
    TPredictorForm::OnModelMessage(message, wParam, lParam);
}

void TMMM_Form_Comp::DrawMember(platform::Canvas& Canvas, const TRect& R, bool BarAxis, int Member)
{
    const TCycleProjection& p = Members[static_cast<std::size_t>(Member)];
    // An empty projection means this member has not been computed, for instance when painting
    // comes before the first run.
    if (p.AstroProjection.Count() == 0 || !View) return;
    // On the bar axis the projection is indexed by bar, otherwise by the astro series index, so
    // each needs its own pair of view limits. Mixing them would shift the curve.
    if (BarAxis)
        DrawRange(p.BarProjection, Canvas, R, View->ViewFirstBar, View->ViewLastBar);
    else
        DrawRange(p.AstroProjection, Canvas, R, View->ViewFirstIdx, View->ViewLastIdx);
}

void TMMM_Form_Comp::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool BarAxis,
                                 int)
{
    Canvas.pen.Style = platform::PenStyle::Solid;
    if (!CheckBox1->isChecked()) {
        Canvas.pen.Color = LineColor;
        Canvas.pen.Width = LineWidth;
        DrawMember(Canvas, R, BarAxis, 0);
    } else {
        for (int m = 1; m < TurboAstroMemberCount; ++m) {
            // Member m is ticked in row m - 1: member 4 ("SM=20") is row 3.
            if (!CheckListBox2->Checked(m - 1)) continue;
            Canvas.pen.Color = MemberColor(m);
            Canvas.pen.Width = MemberWidth(m);
            DrawMember(Canvas, R, BarAxis, m);
        }
    }
    // The canvas is handed in from outside, so the pen goes back to width 1 for whatever is drawn
    // next.
    Canvas.pen.Width = 1;
}

bool TMMM_Form_Comp::IsShownOnChart() const
{
    // Without a service panel the model counts as not shown.
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TMMM_Form_Comp::GetServePanel()
{
    return ServePanel;
}

bool TMMM_Form_Comp::IsInSeparatePanel() const
{
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

} // namespace qv
