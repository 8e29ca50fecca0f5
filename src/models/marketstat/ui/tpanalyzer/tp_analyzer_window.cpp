/*
 * Turns the state of its controls into settings, lets the model recompute turning points and their
 * ratio distribution from History, and redraws its own boxes and the main chart from the result.
 * Control changes that affect the calculation end in Recalculate, while purely visual ones just
 * repaint. The filling_ flag silences most control signals while code itself sets values. Dragging
 * over the distribution adds zones to the model, which are also drawn on the price chart. The main
 * chart reaches the window through DrawOnChart and the column methods. History should be set
 * before the first show, because the starting swing height is chosen then and not again.
 */
#include "models/marketstat/ui/tpanalyzer/tp_analyzer_window.hpp"

#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/stockindex/stock_index.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "models/marketstat/ui/columns/right_columns.hpp"
#include "models/marketstat/ui/tpanalyzer/ratio_statistic_window.hpp"
#include "models/marketstat/ui/tpanalyzer/zigzag_statistic_window.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/tracking_overlay.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

using platform::Named;

namespace {

constexpr double E = 1e10;

QStringList Latin(const std::vector<std::string>& Items)
{
    QStringList list;
    for (const std::string& s : Items)
        list << platform::ToUnicode(s);
    return list;
}

} // namespace

// The controls get their starting values first and the signals are connected last, so building the
// window triggers no calculation. The first real calculation comes from showEvent.
TWW_Zigzag::TWW_Zigzag(platform::Form* owner) : TPredictorForm(owner)
{
    setWindowTitle(TPAnalyzerCaption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // ChooseFirstSwingHeight reads the standard ratios from this file and closeEvent writes them
    // back.
    RatiosFile = ProgramPath(TPZigzagIniName);
    auto* top = new QHBoxLayout(this);
    // The window keeps its designed size whatever the fonts make of its controls.
    top->setSizeConstraint(QLayout::SetNoConstraint);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    // "Zigzags Minimum Swing Height"
    auto* swing = new QGroupBox("Zigzags Minimum Swing Height", this);
    auto* sl = new QGridLayout(swing);
    Label2 = Named(new QLabel("___", swing), "Label2");
    Label4 = Named(new QLabel("___", swing), "Label4");
    for (QLabel* l : {Label2, Label4})
        l->setStyleSheet("color: red; font-weight: bold;");
    sl->addWidget(Label2, 0, 0);
    sl->addWidget(Label4, 0, 1);
    // The range chosen here and the slider position below together give the swing height, through
    // SwingHeightAt.
    ComboBox2 = platform::MakeCombo(swing, "ComboBox2", {}, -1);
    for (const char* n : SwingRangeNames)
        ComboBox2->addItem(n);
    ComboBox2->setCurrentIndex(0);
    sl->addWidget(ComboBox2, 0, 2);
    ScrollBar1 = Named(new QScrollBar(Qt::Horizontal, swing), "ScrollBar1");
    ScrollBar1->setRange(1, SwingSliderMax);
    ScrollBar1->setValue(1);
    sl->addWidget(ScrollBar1, 1, 0, 1, 3);
    sl->addWidget(new QLabel("Last Sw.", swing), 2, 0);
    SpinEdit5 = platform::MakeSpin(swing, "SpinEdit5", 25, 100, 70);
    sl->addWidget(SpinEdit5, 2, 1);
    ComboBox9 = platform::MakeCombo(swing, "ComboBox9", {"Close-Close", "High-Low"}, 0);
    sl->addWidget(ComboBox9, 2, 2);
    CheckBox8 = platform::MakeCheck(swing, "CheckBox8", "Force", true);
    sl->addWidget(CheckBox8, 3, 0);
    left->addWidget(swing);

    // "Ratios"
    auto* ratios = new QGroupBox("Ratios", this);
    auto* rl = new QGridLayout(ratios);
    rl->addWidget(new QLabel("Kind", ratios), 0, 0);
    ComboBox4 = platform::MakeCombo(
        ratios, "ComboBox4",
        {"Retracements Price", "TP Price Levels", "Retracements Time", "Sqr. Root of Price Swing"}, 0);
    rl->addWidget(ComboBox4, 0, 1);
    rl->addWidget(new QLabel("Pattern", ratios), 1, 0);
    ComboBox7 = platform::MakeCombo(ratios, "ComboBox7",
                                    {"2 waves", "4 waves", "6 waves", "8 waves (Elliot)", "10 waves"}, 0);
    rl->addWidget(ComboBox7, 1, 1);
    rl->addWidget(new QLabel("Order", ratios), 2, 0);
    // The items depend on the kind and pattern boxes, so FillOrderList fills this box once those
    // exist.
    ComboBox1 = Named(new QComboBox(ratios), "ComboBox1");
    rl->addWidget(ComboBox1, 2, 1);
    left->addWidget(ratios);

    // "View"
    auto* view = new QGroupBox("View", this);
    auto* vl = new QGridLayout(view);
    CheckBox1 = platform::MakeCheck(view, "CheckBox1", "Histogram", true);
    CheckBox6 = platform::MakeCheck(view, "CheckBox6", "Fib", false);
    CheckBox6->setStyleSheet("color: rgb(255, 0, 255);");
    SpeedButton4 = platform::MakeToolButton(view, "SpeedButton4", "Zigzag Statistic", "Zigzag Statistic");
    vl->addWidget(CheckBox1, 0, 0);
    vl->addWidget(CheckBox6, 0, 1);
    vl->addWidget(SpeedButton4, 0, 2);
    vl->addWidget(new QLabel("Bins", view), 1, 0);
    SpinEdit1 = platform::MakeSpin(view, "SpinEdit1", 5, 500, 100);
    vl->addWidget(SpinEdit1, 1, 1);
    FilterLabel = new QLabel("Filter", view);
    vl->addWidget(FilterLabel, 2, 0);
    SpinEdit2 = platform::MakeSpin(view, "SpinEdit2", 50, 100, 85);
    vl->addWidget(SpinEdit2, 2, 1);
    FilterPercentLabel = new QLabel("%", view);
    vl->addWidget(FilterPercentLabel, 2, 2);
    vl->addWidget(new QLabel("Scale", view), 3, 0);
    ComboBox3 = platform::MakeCombo(view, "ComboBox3", {"Ratio", "Price"}, 0);
    vl->addWidget(ComboBox3, 3, 1);
    Panel7 = Named(new QLabel("****", view), "Panel7");
    Panel7->setAutoFillBackground(true);
    Panel7->setStyleSheet("background-color: rgb(255, 255, 221);");
    vl->addWidget(Panel7, 4, 0, 1, 3);
    left->addWidget(view);
    left->addStretch();

    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    DistributionBox = new QGroupBox("Distribution", this);
    auto* dl = new QVBoxLayout(DistributionBox);
    PaintBox1 = Named(new TFlickerFreePaintBox(DistributionBox), "PaintBox1");
    PaintBox1->setCursor(Qt::CrossCursor);
    PaintBox1->setMouseTracking(true);
    PaintBox1->setMinimumHeight(150);
    PaintBox1->installEventFilter(this);
    dl->addWidget(PaintBox1, 1);
    // The overlay carries the tracking line and the drag edge that the mouse handlers move over
    // the distribution.
    Overlay = new platform::TrackingOverlay(PaintBox1);
    auto* dr = new QHBoxLayout;
    Panel3 = Named(new QLabel("...", DistributionBox), "Panel3");
    Panel3->setAutoFillBackground(true);
    Panel3->setStyleSheet("color: red; font-weight: bold; background-color: rgb(255, 255, 221);");
    dr->addWidget(Panel3, 1);
    CheckBox7 = platform::MakeCheck(DistributionBox, "CheckBox7", "Main", true);
    CheckBox9 = platform::MakeCheck(DistributionBox, "CheckBox9", "LBC", false);
    dr->addWidget(CheckBox7);
    dr->addWidget(CheckBox9);
    dl->addLayout(dr);
    right->addWidget(DistributionBox, 2);

    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    right->addWidget(PageControl1, 1);
    // "Last Swings"
    LastSwingsBox = new QGroupBox("Last Swings", PageControl1);
    auto* lsl = new QVBoxLayout(LastSwingsBox);
    PaintBox4 = Named(new TFlickerFreePaintBox(LastSwingsBox), "PaintBox4");
    lsl->addWidget(PaintBox4);
    PageControl1->addTab(LastSwingsBox, "Last Swings");
    // "View"
    auto* viewPage = new QWidget(PageControl1);
    auto* vpl = new QVBoxLayout(viewPage);
    FlickerFreePaintBox1 = Named(new TFlickerFreePaintBox(viewPage), "FlickerFreePaintBox1");
    vpl->addWidget(FlickerFreePaintBox1, 1);
    auto* vlr = new QHBoxLayout;
    vlr->addWidget(new QLabel("View Last", viewPage));
    SpinEdit3 = platform::MakeSpin(viewPage, "SpinEdit3", 5, 10000, 50);
    vlr->addWidget(SpinEdit3);
    vlr->addWidget(new QLabel("bars", viewPage));
    vpl->addLayout(vlr);
    PageControl1->addTab(viewPage, "View");
    // "Bands"
    auto* bands = new QWidget(PageControl1);
    auto* bl = new QVBoxLayout(bands);
    auto* br = new QHBoxLayout;
    SpeedButton1 = platform::MakeToolButton(bands, "SpeedButton1", "Delete", "Delete");
    SpeedButton2 = platform::MakeToolButton(bands, "SpeedButton2", "Clear", "Clear");
    br->addWidget(SpeedButton1);
    br->addWidget(SpeedButton2);
    br->addStretch();
    bl->addLayout(br);
    ListBox1 = Named(new QListWidget(bands), "ListBox1");
    bl->addWidget(ListBox1, 1);
    PageControl1->addTab(bands, "Bands");
    // "Profile"
    auto* profile = new QWidget(PageControl1);
    auto* pl = new QVBoxLayout(profile);
    CheckBox2 = platform::MakeCheck(profile, "CheckBox2", "View Profile", true);
    pl->addWidget(CheckBox2);
    ProfilePanel = new QWidget(profile);
    auto* ppl = new QGridLayout(ProfilePanel);
    ppl->addWidget(new QLabel("Draw as", ProfilePanel), 0, 0);
    ComboBox5 = platform::MakeCombo(ProfilePanel, "ComboBox5",
                                    {"Stripes", "Histogram", "Colored Diagram", "Stripes+Leading Index"}, 0);
    ppl->addWidget(ComboBox5, 0, 1);
    CheckBox3 = platform::MakeCheck(ProfilePanel, "CheckBox3", "Point Last TP", true);
    CheckBox4 = platform::MakeCheck(ProfilePanel, "CheckBox4", "Zigzag", true);
    ppl->addWidget(CheckBox3, 1, 0);
    ppl->addWidget(CheckBox4, 1, 1);
    ppl->addWidget(new QLabel("Lead. Ind.", ProfilePanel), 2, 0);
    ComboBox8 = platform::MakeCombo(ProfilePanel, "ComboBox8", Latin(SelectorValueKindNames()), 28);
    ppl->addWidget(ComboBox8, 2, 1);
    CheckBox10 = platform::MakeCheck(ProfilePanel, "CheckBox10", "Commulative Distribution", false);
    ppl->addWidget(CheckBox10, 3, 0, 1, 2);
    pl->addWidget(ProfilePanel);
    PageControl1->addTab(profile, "Profile");
    // "Astro"
    auto* astro = new QWidget(PageControl1);
    auto* al = new QVBoxLayout(astro);
    CheckBox5 = platform::MakeCheck(astro, "CheckBox5", "Use Astro Confirmation", false);
    al->addWidget(CheckBox5);
    // The box starts disabled to match the unticked CheckBox5, and GetAstroMode ignores its index
    // until that is ticked.
    ComboBox6 = platform::MakeCombo(
        astro, "ComboBox6", {"Moon Phase (8 phases)", "Moon Phase (4 phases)", "Rising/Desc. Moon"}, 2);
    ComboBox6->setEnabled(false);
    al->addWidget(ComboBox6);
    auto* construction = new QGroupBox("Under Construction !", astro);
    auto* cl = new QGridLayout(construction);
    BitBtn1 = Named(new QPushButton("Stat", construction), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Add", construction), "BitBtn2");
    BitBtn3 = Named(new QPushButton("Sum", construction), "BitBtn3");
    cl->addWidget(BitBtn1, 0, 0);
    cl->addWidget(BitBtn2, 0, 1);
    cl->addWidget(BitBtn3, 0, 2);
    // NumInp1 and NumInp2 are the first and last swing height of the "Sum" sweep and SpinEdit4 is
    // its number of steps. The minimum of 3 steps matters, since BitBtn3Click divides by the steps
    // less one.
    NumInp1 = Named(new NumberField(construction, 2, 0.1, 20), "NumInp1");
    NumInp1->setValue(5);
    NumInp2 = Named(new NumberField(construction, 2, 0.1, 20), "NumInp2");
    NumInp2->setValue(7);
    SpinEdit4 = platform::MakeSpin(construction, "SpinEdit4", 3, 100, 10);
    cl->addWidget(NumInp1, 1, 0);
    cl->addWidget(NumInp2, 1, 1);
    cl->addWidget(SpinEdit4, 1, 2);
    al->addWidget(construction);
    PageControl1->addTab(astro, "Astro");
    // "Ratios"
    auto* ratiosPage = new QWidget(PageControl1);
    auto* rpl = new QVBoxLayout(ratiosPage);
    rpl->addWidget(new QLabel("Standard Ratios", ratiosPage));
    CheckListBox1 = Named(new QListWidget(ratiosPage), "CheckListBox1");
    rpl->addWidget(CheckListBox1, 1);
    auto* rpr = new QHBoxLayout;
    NumInp3 = Named(new NumberField(ratiosPage, 3, 0.001, 100), "NumInp3");
    NumInp3->setValue(0.707);
    BitBtn4 = Named(new QPushButton("Add", ratiosPage), "BitBtn4");
    SpeedButton3 = platform::MakeToolButton(ratiosPage, "SpeedButton3", "Delete", "Delete");
    rpr->addWidget(NumInp3);
    rpr->addWidget(BitBtn4);
    rpr->addWidget(SpeedButton3);
    rpl->addLayout(rpr);
    PageControl1->addTab(ratiosPage, "Ratios");

    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // The window exists from the start though it is not shown yet, so "Add" can collect samples in
    // its pool before "Stat" has been pressed.
    StatWindow = new TWW_Zigzag_Stat(this);
    FillOrderList();
    resize(572, 445);

    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintBox1Paint(c); };
    PaintBox4->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintBox4Paint(c); };
    FlickerFreePaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) { FlickerFreePaintBox1Paint(c); };

    // Many of these signals also fire when code sets a value. The filling_ test keeps one
    // programmatic change from starting a calculation for each control touched.
    const auto recalc = [this] {
        if (!filling_) Recalculate();
    };
    // The order texts are built from the kind and the pattern, so the list is rebuilt before
    // Settings reads its index.
    const auto recalcAndLists = [this] {
        if (filling_) return;
        FillOrderList();
        Recalculate();
    };
    // The activated signal comes only from the user, so this box needs no filling_ test. The
    // slider's valueChanged also comes from setValue and does need one.
    connect(ComboBox2, &QComboBox::activated, this, [this] { ScrollBar1Scroll(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] {
        if (!filling_) ScrollBar1Scroll();
    });
    connect(SpinEdit5, &QSpinBox::valueChanged, this, recalc);
    connect(ComboBox9, &QComboBox::activated, this, recalc);
    connect(CheckBox8, &QCheckBox::clicked, this, recalc);
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, recalcAndLists);
    connect(ComboBox7, &QComboBox::currentIndexChanged, this, recalcAndLists);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, recalc);
    // "Histogram" and "Fib" change only how the existing result is painted, so no recalculation is
    // needed.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
    connect(CheckBox6, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, recalc);
    connect(SpinEdit2, &QSpinBox::valueChanged, this, recalc);
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, recalc);
    connect(CheckBox7, &QCheckBox::toggled, this, [this] { RepaintMainChart(); });
    // This goes through ScrollBar1Scroll, so the swing height is taken again from the range and
    // the slider before the zigzag is recalculated.
    connect(CheckBox9, &QCheckBox::clicked, this, [this] { ScrollBar1Scroll(); });
    connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { FlickerFreePaintBox1->update(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { RepaintMainChart(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { RepaintMainChart(); });
    connect(ComboBox5, &QComboBox::currentIndexChanged, this, recalc);
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { RepaintMainChart(); });
    connect(CheckBox4, &QCheckBox::toggled, this, [this] { RepaintMainChart(); });
    connect(ComboBox8, &QComboBox::currentIndexChanged, this, recalc);
    connect(CheckBox10, &QCheckBox::toggled, this, recalc);
    connect(CheckBox5, &QCheckBox::toggled, this, [this, recalc](bool on) {
        ComboBox6->setEnabled(on);
        recalc();
    });
    connect(ComboBox6, &QComboBox::currentIndexChanged, this, recalc);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    // The signal also fires while FillStandardRatioList sets its items, hence the filling_ test.
    // The slot is taken from the item and not from its row, because empty slots are not listed:
    // with only slots 0 and 2 in use, row 1 is slot 2.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (filling_ || !item) return;
        const int slot = item->data(Qt::UserRole).toInt();
        StandardRatios()[static_cast<std::size_t>(slot)].Enabled = item->checkState() == Qt::Checked;
        RepaintCharts();
    });
}

TWW_Zigzag::~TWW_Zigzag() = default;

// --- the model's operations ------------------------------------------------------------------------

bool TWW_Zigzag::IsTimeKind() const
{
    // Index 2 is "Retracements Time". Reordering the items of ComboBox4 would break this test as
    // well as the indexes set by BitBtn3Click.
    return ComboBox4->currentIndex() == 2;
}

bool TWW_Zigzag::IsTimeScale() const
{
    // Under a time kind the second scale item is labelled "TP Time" by FillOrderList, but its
    // index stays 1.
    return IsTimeKind() && ComboBox3->currentIndex() == 1;
}

int TWW_Zigzag::GetAstroMode() const
{
    // The value -1 means no astro confirmation; otherwise it is the index, 0 to 2, of the chosen
    // moon division.
    return CheckBox5->isChecked() ? ComboBox6->currentIndex() : -1;
}

TTPAnalyzerSettings TWW_Zigzag::Settings() const
{
    TTPAnalyzerSettings s;
    // A combo box without a selection reports -1, which would be no valid order, so it is raised
    // to the first one.
    s.Order = std::max(0, ComboBox1->currentIndex());
    s.Kind = ComboBox4->currentIndex();
    s.Pattern = ComboBox7->currentIndex();
    s.Force = CheckBox8->isChecked();
    s.LastSwingPercent = SpinEdit5->value();
    s.Confirmation = ComboBox9->currentIndex();
    s.AstroMode = GetAstroMode();
    // The profile is handed over only while "LBC" is ticked; a null pointer tells the model to
    // work without it.
    s.Profile = CheckBox9->isChecked() ? PredictorProfile : nullptr;
    s.FilterPercent = SpinEdit2->value();
    s.Bins = SpinEdit1->value();
    s.Cumulative = CheckBox10->isChecked();
    s.DrawAs = ComboBox5->currentIndex();
    s.LeadKind = ComboBox8->currentIndex();
    return s;
}

void TWW_Zigzag::FillOrderList()
{
    // The earlier flag is saved and put back, not simply cleared, so this method may run inside a
    // stretch that is already filling controls. Clearing and refilling ComboBox1 would otherwise
    // start several calculations.
    const bool was = filling_;
    filling_ = true;
    const int at = std::max(0, ComboBox1->currentIndex());
    ComboBox1->clear();
    for (const TProportion_Def& row : StandardProportions) {
        TProportion_Def d = row;
        d.Kind = ComboBox4->currentIndex();
        // The pattern items go up in pairs of waves, and Waves is the index plus one: "6 waves" at
        // index 2 gives 3.
        d.Waves = ComboBox7->currentIndex() + 1;
        ComboBox1->addItem(platform::ToUnicode(ProportionDefText(d)));
    }
    ComboBox1->setCurrentIndex(at);
    const int scale = ComboBox3->currentIndex();
    // Only the label of the second scale item follows the kind. The chosen index is kept, so
    // switching between price and time kinds does not change the scale setting.
    ComboBox3->setItemText(1, IsTimeKind() ? "TP Time" : "Price");
    ComboBox3->setCurrentIndex(scale);
    filling_ = was;
}

void TWW_Zigzag::Recalculate()
{
    // Before a history is set there is nothing to compute, and every caller may rely on this quiet
    // return. After the model has run, the labels are filled from its new state, so the order of
    // the two parts matters.
    if (!History) return;
    Model.Recalculate(*History, Settings());
    Label4->setText(QString::number(Model.TPList.Count()) + " TP");
    // The forecast colour is cut to its 24 colour bits and written as hex padded to six digits.
    // Pure blue, 0x0000FF, would otherwise come out as "ff", which is not a valid style sheet
    // colour.
    const QString colour =
        QString("color: #%1;")
            .arg(QString::number(platform::ToQColor(Model.TPList.ForecastColor(0)).rgb() & 0xFFFFFF, 16)
                     .rightJustified(6, '0'));
    LastSwingsBox->setStyleSheet(colour);
    Panel7->setStyleSheet(colour + " background-color: rgb(255, 255, 221);");
    LastSwingsBox->setTitle(platform::ToUnicode(Model.LastSwingsCaption()));
    Panel7->setText(platform::ToUnicode(Model.ForecastText()));
    PaintBox1->update();
    PaintBox4->update();
    FlickerFreePaintBox1->update();
    // The main chart is redrawn from here only while the profile is viewed, which spares it a
    // repaint for each calculation made with the profile off.
    if (CheckBox2->isChecked()) RepaintMainChart();
}

// Stores and displays the height without recalculating, so callers must follow it with
// Recalculate. The slider is not moved either, which lets the "Sum" sweep use heights between its
// positions.
void TWW_Zigzag::SetSwingHeight(double Height)
{
    Model.SwingHeight = Height;
    Label2->setText(platform::ToUnicode(SwingHeightText(Height)));
}

void TWW_Zigzag::ScrollBar1Scroll()
{
    SetSwingHeight(SwingHeightAt(ComboBox2->currentIndex(), ScrollBar1->value()));
    Recalculate();
}

// Lets the model try out swing heights through a callback that mirrors each candidate in the
// controls and recalculates, so the model can judge a height by its result. It then picks the
// drawing style, recalculates and loads the standard ratios.
void TWW_Zigzag::ChooseFirstSwingHeight()
{
    filling_ = true;
    ComboBox9->setCurrentIndex(0);
    // The value -10000 lies far outside any box and means that no drag is under way.
    DragX0 = -10000;
    filling_ = false;
    const bool many = Model.ChooseFirstSwingHeight([this](double h) {
        // The setters below would each send a signal and start a calculation with half-set
        // controls. The flag holds them back so that each candidate costs the single Recalculate
        // at the end.
        filling_ = true;
        const int item = SwingRangeFor(h, ComboBox2->currentIndex());
        ComboBox2->setCurrentIndex(item);
        ScrollBar1->setValue(SwingSliderFor(item, h));
        ComboBox3->setCurrentIndex(1);
        filling_ = false;
        // The model gets h itself and not the height read back from the slider, which can hold
        // only whole positions.
        SetSwingHeight(h);
        Recalculate();
    });
    filling_ = true;
    // When the model reports true the profile starts as "Colored Diagram", otherwise as "Stripes".
    ComboBox5->setCurrentIndex(many ? 2 : 0);
    filling_ = false;
    Recalculate();
    // StandardRatios is one table shared with the ratio statistic window, so loading it here also
    // changes the "Fib" lines there.
    LoadStandardRatios(StandardRatios(), RatiosFile);
    FillStandardRatioList();
}

void TWW_Zigzag::ClearZones()
{
    // No chart is repainted here; a caller that wants the zones gone from the screen must do that
    // itself, as SpeedButton2Click does.
    Model.Zones.clear();
    FillZoneList();
}

void TWW_Zigzag::FillZoneList()
{
    ListBox1->clear();
    // Row k of the list must stay Model.Zones[k], because deleting and highlighting a zone both go
    // by the row. Without a history a zone therefore still gets a row, only with empty text.
    for (const TLine_Type& z : Model.Zones)
        ListBox1->addItem(platform::ToUnicode(History ? z.GetText(*History) : std::string()));
}

void TWW_Zigzag::AddZone(const TLine_Type& Zone)
{
    Model.Zones.push_back(Zone);
    FillZoneList();
    RepaintCharts();
}

void TWW_Zigzag::FillStandardRatioList()
{
    // Setting the check states fires itemChanged, which would write back to the table and repaint
    // for each item. The flag is simply cleared at the end, so this method should not be called
    // while another one is still filling controls.
    filling_ = true;
    CheckListBox1->clear();
    const TStandardRatioTable& t = StandardRatios();
    for (int k = 0; k < StandardRatioSlots; ++k) {
        const TStandardRatio& s = t[static_cast<std::size_t>(k)];
        if (s.Value == EmptyRatioSlot) continue;
        auto* item = new QListWidgetItem(platform::ToUnicode(StandardRatioText(s.Value)), CheckListBox1);
        // The slot number travels with the item, since the skipped empty slots make rows and slots
        // differ.
        item->setData(Qt::UserRole, k);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(s.Enabled ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

void TWW_Zigzag::CreateServicePanel(QWidget* Column)
{
    // The panel is created once; later calls return and leave the existing one with its state.
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, false);
    // Zones and the profile strip go onto the price chart itself.
    ServePanel->SeparateButton->hide();
    ServePanel->show();
}

void TWW_Zigzag::RepaintMainChart()
{
    MainView.RepaintMainChart();
}

void TWW_Zigzag::RepaintCharts()
{
    PaintBox1->update();
    RepaintMainChart();
}

TAnalyzerChartFrame TWW_Zigzag::ChartFrame() const
{
    TAnalyzerChartFrame f;
    f.History = History;
    // The price range needs a history and the time and bar limits need a view, so each part is
    // filled only when its source exists. The other fields keep their defaults.
    if (History) ChartCloseRange(*History, View, AstroSeries, f.PriceLo, f.PriceHi);
    if (View) {
        f.TLeft = View->ViewTMin;
        f.TRight = View->ViewTMax;
        f.FirstBar = View->ViewFirstBar;
        f.LastBar = View->ViewLastBar;
    }
    return f;
}

TAnalyzerChartOptions TWW_Zigzag::ChartOptions() const
{
    TAnalyzerChartOptions o;
    o.ViewProfile = CheckBox2->isChecked();
    o.Main = CheckBox7->isChecked();
    o.WindowVisible = isVisible();
    o.PointLastTP = CheckBox3->isChecked();
    o.Zigzag = CheckBox4->isChecked();
    o.DrawAs = ComboBox5->currentIndex();
    o.LeadKind = ComboBox8->currentIndex();
    // The row is -1 when no zone is selected.
    o.SelectedZone = ListBox1->currentRow();
    o.SwingText = platform::FromUnicode(Label2->text());
    return o;
}

TDistributionOptions TWW_Zigzag::DistributionOptions() const
{
    TDistributionOptions o;
    o.Histogram = CheckBox1->isChecked();
    o.Fib = CheckBox6->isChecked();
    o.Scale = ComboBox3->currentIndex() == 1 ? 1 : 0;
    o.Cumulative = CheckBox10->isChecked();
    o.OrderText = platform::FromUnicode(ComboBox1->currentText());
    // The options point to the shared table itself, so a paint sees ratios that were ticked or
    // added since the last one.
    o.Ratios = &StandardRatios();
    o.History = History;
    return o;
}

// --- handlers --------------------------------------------------------------------------------------

void TWW_Zigzag::Timer1Timer()
{
    // The filter controls are usable only from ten samples in range upwards. Polling once a second
    // keeps these enabled states right whichever path changed the model, at the cost of a short
    // delay.
    const bool filter = Model.InRangeCount >= 10;
    SpinEdit2->setEnabled(filter);
    FilterLabel->setEnabled(filter);
    FilterPercentLabel->setEnabled(filter);
    DistributionBox->setTitle("Drag mouse to choose active zones");
    ProfilePanel->setEnabled(CheckBox2->isChecked());
    // Index 3 is "Stripes+Leading Index", the one drawing style that shows a leading index.
    ComboBox8->setEnabled(ComboBox5->currentIndex() == 3);
}

void TWW_Zigzag::SpeedButton1Click()
{
    const int k = ListBox1->currentRow();
    // With nothing selected the row is -1, and then the zones stay as they are.
    if (k >= 0 && k < static_cast<int>(Model.Zones.size())) Model.Zones.erase(Model.Zones.begin() + k);
    FillZoneList();
    RepaintCharts();
}

void TWW_Zigzag::SpeedButton2Click()
{
    ClearZones();
    RepaintCharts();
}

void TWW_Zigzag::BitBtn1Click()
{
    // The font is taken over at each opening, so the window follows a font changed in the
    // meantime.
    StatWindow->setFont(font());
    StatWindow->show();
}

void TWW_Zigzag::BitBtn2Click()
{
    // Adds whatever sample the last Recalculate left in the model, so the kind and swing height
    // must be set and calculated before this is called.
    StatWindow->Pool.Add(Model.Sample);
    StatWindow->Repaint();
}

// Sweeps the swing height between two bounds and pools the price ratios and then the time ratios
// found at each accepted height. The starting height is restored at the end.
void TWW_Zigzag::BitBtn3Click()
{
    // The steps let window messages through: no second "Sum", and no closing, meanwhile.
    if (!CheckNumberInputs(this)) return;
    platform::BusyGuard busy(this);
    // The guard tests false when a sweep is already running on this window. While it is held,
    // closeEvent refuses to close, so the window outlives the loop.
    if (!busy || !History) return;
    BitBtn1Click();
    const double kept = Model.SwingHeight;
    const int phase0 = Model.TPList.LastPhase;
    const int n = SpinEdit4->value();
    int previous = -1;
    for (int k = 0; k < n; ++k) {
        // The heights are evenly spaced with both ends included. From 5 to 7 in 10 steps, k = 0
        // gives 5, k = 1 about 5.22 and k = 9 gives 7.
        SetSwingHeight(NumInp1->value() + k * (NumInp2->value() - NumInp1->value()) / (n - 1));
        platform::ProcessPendingEvents();
        ComboBox4->setCurrentIndex(0);
        // The call is needed even though changing the kind recalculates by signal: when the index
        // is already 0 no signal comes, yet the swing height has changed.
        Recalculate();
        // Neighbouring heights often give the same zigzag, so a height whose sample count equals
        // that of the last pooled one is passed over. Counts of 40, 40 and 35 pool the first and
        // the third. The last phase must also match the one found before the sweep.
        if (Model.Sample.Ratios.Count() != previous && Model.TPList.LastPhase == phase0) {
            platform::ProcessPendingEvents();
            // The count is noted while the price kind is still set, so the next comparison is
            // again between price samples.
            previous = Model.Sample.Ratios.Count();
            BitBtn2Click();
            ComboBox4->setCurrentIndex(2);
            Recalculate();
            platform::ProcessPendingEvents();
            BitBtn2Click();
            platform::ProcessPendingEvents();
        }
    }
    // The sweep bypassed the slider, so the starting height has to be put back explicitly and
    // calculated again.
    SetSwingHeight(kept);
    Recalculate();
}

void TWW_Zigzag::BitBtn4Click()
{
    if (!CheckNumberInputs(this)) return;
    // When the table does not take the value, the list and the charts are left unchanged.
    if (!AddStandardRatio(StandardRatios(), NumInp3->value())) return;
    FillStandardRatioList();
    RepaintCharts();
}

void TWW_Zigzag::SpeedButton3Click()
{
    QListWidgetItem* item = CheckListBox1->currentItem();
    if (!item) return;
    // The slot is overwritten and not removed from the table, so the slot numbers held by the
    // other items stay valid.
    StandardRatios()[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())] = TStandardRatio{};
    FillStandardRatioList();
    RepaintCharts();
}

void TWW_Zigzag::SpeedButton4Click()
{
    if (!History) return;
    auto* info = new TWW_Zigzag_Info(this);
    // The window deletes itself on closing. It works on the model's own turning point list and not
    // on a copy, and being modal it ends before this handler returns.
    info->setAttribute(Qt::WA_DeleteOnClose);
    info->setFont(font());
    info->TPList = &Model.TPList;
    info->History = History;
    info->SwingHeight = Model.SwingHeight;
    info->FilterPercent = SpinEdit2->value();
    platform::RunModal(*info);
}

void TWW_Zigzag::PaintBox1Paint(platform::Canvas& Canvas)
{
    // The mouse handlers do nothing until ChartReady is set, because they depend on the TickRect
    // of a finished paint. It stays false when the model has no information to show.
    ChartReady = false;
    TickRect = PaintDistribution(Canvas, TRect{0, 0, PaintBox1->width(), PaintBox1->height()}, Model,
                                 DistributionOptions());
    ChartReady = Model.HasInfo();
}

void TWW_Zigzag::PaintBox1MouseDown(int X)
{
    if (!ChartReady) return;
    // Both ends start at the same column, so a plain click is a drag of no width. Whether that
    // makes a zone is left to ZoneOfDrag.
    DragX0 = DragX1 = X;
}

// Updates the read-out and the tracking line on each move, and during a drag also the edge line.
// The View box and, with "Main" ticked, the main chart are repainted along with it.
void TWW_Zigzag::PaintBox1MouseMove(int X, bool ButtonDown)
{
    if (!ChartReady || !History) return;
    const TRect box{0, 0, PaintBox1->width(), PaintBox1->height()};
    Panel3->setText(platform::ToUnicode(
        TrackDistribution(Model, TickRect, X, ComboBox3->currentIndex() == 1 ? 1 : 0, *History)));
    LineCursorMove(TrackingLine, X, false, box, *Overlay);
    FlickerFreePaintBox1->update();
    if (DragX0 != -10000) {
        DragX1 = X;
        LineCursorMove(DragEdge, X, !ButtonDown, box, *Overlay);
        // A move with no button held means the release did not arrive here. The drag is dropped
        // without making a zone, so a later release cannot complete it.
        if (!ButtonDown) DragX0 = -10000;
    }
    if (CheckBox7->isChecked()) RepaintMainChart();
}

void TWW_Zigzag::PaintBox1MouseUp(int X)
{
    if (!ChartReady) return;
    DragX1 = X;
    if (DragX0 != -10000) {
        // ZoneOfDrag may return nothing, in which case the drag just ends. The zone is pushed
        // directly and not through AddZone, since the list and the charts are refreshed below in
        // either case.
        if (const auto zone =
                ZoneOfDrag(Model, TickRect, DragX0, DragX1, ComboBox3->currentIndex() == 1 ? 1 : 0))
            Model.Zones.push_back(*zone);
    }
    DragX0 = -10000;
    LineCursorMove(DragEdge, X, true, TRect{0, 0, PaintBox1->width(), PaintBox1->height()}, *Overlay);
    FillZoneList();
    RepaintCharts();
}

void TWW_Zigzag::PaintBox4Paint(platform::Canvas& Canvas)
{
    const TRect client{0, 0, PaintBox4->width(), PaintBox4->height()};
    // Without a history there is nothing to plot, but the box must still be filled so that no old
    // picture remains.
    if (!History) {
        Canvas.brush.Color = platform::RGBColor(255, 221, 221);
        Canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
        return;
    }
    PaintLastSwings(Model.TPList, *History, Canvas, Model.Def, client);
}

void TWW_Zigzag::FlickerFreePaintBox1Paint(platform::Canvas& Canvas)
{
    const TRect client{0, 0, FlickerFreePaintBox1->width(), FlickerFreePaintBox1->height()};
    if (!History) {
        Canvas.brush.Color = platform::clWhite;
        Canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
        return;
    }
    PaintAnalyzerView(Canvas, client, Model, *History, SpinEdit3->value());
}

bool TWW_Zigzag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PaintBox1) {
        // The event is a mouse event only in the cases of the mouse.
        const auto m = [event] { return static_cast<const QMouseEvent*>(event); };
        // The left and the right button both count as held during a move. The event is passed on
        // to the base class in every case.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            PaintBox1MouseDown(m()->position().toPoint().x());
            break;
        case QEvent::MouseMove:
            PaintBox1MouseMove(m()->position().toPoint().x(),
                               m()->buttons() & (Qt::LeftButton | Qt::RightButton));
            break;
        case QEvent::MouseButtonRelease:
            PaintBox1MouseUp(m()->position().toPoint().x());
            break;
        default:
            break;
        }
    }
    return TPredictorForm::eventFilter(watched, event);
}

// --- the model window's operations -----------------------------------------------------------------

void TWW_Zigzag::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool BarAxis, int)
{
    // Zones are drawn for every kind, while the profile itself normally comes through DrawColumn.
    if (!History) return;
    DrawZonesOnMainChart(Canvas, R, Model, ChartOptions(), ChartFrame());
    // A time kind reserves no strip of its own; while another analyzer shows one, its zigzag and last
    // turning point are drawn all the same (the strip begins right of the plot).
    if (IsTimeKind() && CheckBox2->isChecked() && AnotherStripShown())
        DrawProfileOnMainChart(Canvas, TRect{R.Right + 1, R.Top, R.Right + 1, R.Bottom}, BarAxis, 1, R, Model,
                               ChartOptions(), ChartFrame());
}

bool TWW_Zigzag::AnotherStripShown() const
{
    for (TChartColumn* c : ShownAnalyzers()) {
        // Only another analyzer counts, and only one that views its profile with a price kind,
        // since a time kind has no strip.
        const auto* w = dynamic_cast<const TWW_Zigzag*>(c);
        if (w && w != this && w->CheckBox2->isChecked() && !w->IsTimeKind()) return true;
    }
    return false;
}

bool TWW_Zigzag::IsShownOnChart() const
{
    // An analyzer without its service panel counts as not shown, so CreateServicePanel has to run
    // before the window takes part in the chart.
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TWW_Zigzag::GetServePanel()
{
    return ServePanel;
}

void TWW_Zigzag::PrepareColumn()
{
    // Called so that the chart's range can be widened for the model before the column is drawn.
    if (History) ExtendChartRange(*History, Model, CheckBox2->isChecked());
}

int TWW_Zigzag::ColumnWidth(platform::Canvas& Canvas, int PriceWidth)
{
    // A width of 0 reserves no strip. Closing is tested too, so that a window on its way out no
    // longer takes up room.
    if (!IsShownOnChart() || Closing) return 0;
    return ProfileStripWidth(Canvas, PriceWidth, CheckBox2->isChecked(), IsTimeKind());
}

void TWW_Zigzag::DrawColumn(platform::Canvas& Canvas, int AxisMode, int Number, const TRect& PriceRect,
                            const TRect& Column)
{
    if (!History) return;
    DrawProfileOnMainChart(Canvas, Column, AxisMode == 1, Number, PriceRect, Model, ChartOptions(),
                           ChartFrame());
}

void TWW_Zigzag::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_DATA_RELEASED) {
        // The history is going away, so the window closes and the message is not passed on to the
        // base class.
        close();
        return;
    }
    // The model windows' requests and new price records move the LBC or the bars: with "LBC" ticked
    // the zigzag is drawn again up to it.
    if ((message == platform::WM_MODEL_WINDOWS || message == platform::WM_PRICE_RECORDS_ADDED) &&
        CheckBox9->isChecked())
        ScrollBar1Scroll();
    TPredictorForm::OnModelMessage(message, wParam, lParam);
}

void TWW_Zigzag::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    // Hiding and showing again must not discard the user's swing height and settings, so the
    // set-up below runs on the first show only.
    if (shown_) return;
    shown_ = true;
    ChooseFirstSwingHeight();
    // Called directly once, so the enabled states are right straight away and not only after the
    // timer's first second.
    Timer1Timer();
    Timer1->start();
}

void TWW_Zigzag::closeEvent(QCloseEvent* event)
{
    // "Sum" lets window messages through while it runs. Closing in the middle of it would pull the
    // window away from under the loop.
    if (platform::BusyGuard::IsBusy(this)) {
        event->ignore();
        return;
    }
    Timer1->stop();
    // A failed write must not keep the window from closing, so the exception ends here and the
    // base class still gets the event.
    try {
        SaveStandardRatios(StandardRatios(), RatiosFile);
    } catch (const std::exception&) {
        // The ratios stay as they are in this session; the file keeps what it had.
    }
    TPredictorForm::closeEvent(event);
}

std::vector<TChartColumn*> ShownAnalyzers()
{
    std::vector<TChartColumn*> shown;
    // Windows that are closing, carry Tag 1000 or have their show box unticked are left out. The
    // returned pointers are not owned, so the list should be fetched anew for each use and not
    // kept.
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<TWW_Zigzag*>(f); w && !w->Closing && w->Tag != 1000 && w->IsShownOnChart())
            shown.push_back(w);
    return shown;
}

} // namespace qv
