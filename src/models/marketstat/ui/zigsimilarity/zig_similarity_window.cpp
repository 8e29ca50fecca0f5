/*
 * Searches the price history for stretches whose zigzag resembles the latest one, lists them, and
 * lays the selected one over the main chart. Calculate passes a snapshot of the controls to
 * Search, which holds the results, and fills ListBox1 from them; the selected row is the index of
 * the result that DrawOnChart turns into an overlay. Results and list must therefore be cleared
 * and filled together. A search lets window messages through while it runs, so a busy guard on the
 * window keeps a second one from starting. Results belong to the axis mode they were calculated in
 * and are not drawn in the other.
 */
#include "models/marketstat/ui/zigsimilarity/zig_similarity_window.hpp"

#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/chart/series_time_axis.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"
#include "prices/series/visible_ranges_keeper.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

using platform::Named;

namespace {

// The value slot of the close.
constexpr int CloseSlot = 3;

// The lowest and highest close the history holds over the period T1..T2, by its per-period slot
// ranges. The history's visible ranges are left as they were: the main chart paints from them.
bool VisibleCloseRange(TTime_Set& History, double T1, double T2, double& Lo, double& Hi)
{
    // CalcRangesInPeriod writes its result into the history itself; the keeper puts the former
    // ranges back when the function returns, so Lo and Hi must be copied out before that.
    const TVisibleRangesKeeper keep(History);
    History.CalcRangesInPeriod(false, T1, T2, 10000.0);
    Lo = History.VisibleMin[CloseSlot];
    Hi = History.VisibleMax[CloseSlot];
    // A minimum above the maximum is taken as no usable range, and the caller then leaves the
    // basis zigzag out.
    return Hi >= Lo;
}

} // namespace

TMM_ZigSimilarity1::TMM_ZigSimilarity1(platform::Form* owner) : TPredictorForm(owner)
{
    setWindowTitle(ZigSimilarityCaption);
    resize(411, 172);
    QFont f = font();
    f.setFamily("Arial");
    setFont(f);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1);

    // "Model"
    auto* model = new QWidget(PageControl1);
    PageControl1->addTab(model, "Model");
    auto* ml = new QHBoxLayout(model);
    auto* left = new QVBoxLayout;
    ml->addLayout(left);
    InfoShape = new TServeShape(model, TServeShape::Kind::RoundSquare, LineColor, platform::clBlack);
    InfoShape->setObjectName("InfoShape");
    InfoShape->setFixedSize(16, 16);
    auto* row = new QHBoxLayout;
    row->addWidget(InfoShape);
    row->addWidget(new QLabel("Zigzag", model));
    NumInp1 = Named(new NumberField(model, 2, 0.001, 300), "NumInp1");
    NumInp1->setValue(5);
    row->addWidget(NumInp1);
    row->addWidget(new QLabel("%", model));
    BitBtn1 = Named(new QPushButton("Calculate", model), "BitBtn1");
    BitBtn1->setToolTip("Calculate");
    row->addWidget(BitBtn1);
    left->addLayout(row);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(new QLabel("Pattern length (order)", model));
    SpinEdit1 = platform::MakeSpin(model, "SpinEdit1", 2, 100, 4);
    row2->addWidget(SpinEdit1);
    left->addLayout(row2);
    CheckBox3 = Named(new QCheckBox("Force", model), "CheckBox3");
    left->addWidget(CheckBox3);
    ListBox1 = Named(new QListWidget(model), "ListBox1");
    ml->addWidget(ListBox1, 1);
    ProgressBar1 = Named(new QProgressBar(model), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    // The bar belongs to no layout and lies over the page at a fixed place, so showing it moves no
    // other control. Calculate raises it above its siblings.
    ProgressBar1->setGeometry(0, 0, 150, 16);
    ProgressBar1->hide();

    // "View"
    auto* view = new QWidget(PageControl1);
    PageControl1->addTab(view, "View");
    auto* vl = new QVBoxLayout(view);
    const auto viewRow = [&](QCheckBox* Box, QToolButton* Button) {
        auto* r = new QHBoxLayout;
        r->addWidget(Box);
        r->addWidget(Button);
        vl->addLayout(r);
    };
    CheckBox4 = platform::MakeCheck(view, "CheckBox4", "View Similarity Price chart", true);
    SpeedButton3 = platform::MakeToolButton(view, "SpeedButton3", "", "Color");
    viewRow(CheckBox4, SpeedButton3);
    CheckBox2 = platform::MakeCheck(view, "CheckBox2", "View Similarity Zigzag", true);
    SpeedButton1 = platform::MakeToolButton(view, "SpeedButton1", "", "Color");
    viewRow(CheckBox2, SpeedButton1);
    CheckBox1 = platform::MakeCheck(view, "CheckBox1", "View Basis Zigzag", true);
    SpeedButton2 = platform::MakeToolButton(view, "SpeedButton2", "", "Color");
    viewRow(CheckBox1, SpeedButton2);
    auto* wr = new QHBoxLayout;
    wr->addWidget(new QLabel("Width", view));
    SpinEdit2 = platform::MakeSpin(view, "SpinEdit2", 1, 10, 2);
    wr->addWidget(SpinEdit2);
    vl->addLayout(wr);

    // "Algorithm"
    auto* algorithm = new QWidget(PageControl1);
    PageControl1->addTab(algorithm, "Algorithm");
    auto* al = new QHBoxLayout(algorithm);
    auto* variable = new QGroupBox("Variable Zigzag", algorithm);
    auto* gl = new QVBoxLayout(variable);
    auto* rr = new QHBoxLayout;
    rr->addWidget(new QLabel("Range to vary", variable));
    SpinEdit3 = platform::MakeSpin(variable, "SpinEdit3", 5, 95, 70);
    rr->addWidget(SpinEdit3);
    rr->addWidget(new QLabel("%", variable));
    gl->addLayout(rr);
    ComboBox1 = Named(new QComboBox(variable), "ComboBox1");
    // The index of the chosen item goes into the settings as DetailItem, so the order of these
    // texts carries meaning.
    ComboBox1->addItems({"Draft", "Normal", "Detailed", "Super detailed"});
    ComboBox1->setCurrentIndex(1);
    gl->addWidget(ComboBox1);
    al->addWidget(variable);
    auto* neighbourhood = new QGroupBox("Neighbourhood Function", algorithm);
    auto* nl = new QVBoxLayout(neighbourhood);
    TrackBar1 = Named(new QSlider(Qt::Horizontal, neighbourhood), "TrackBar1");
    TrackBar1->setRange(100, 1000);
    TrackBar1->setValue(300);
    nl->addWidget(TrackBar1);
    auto* er = new QHBoxLayout;
    er->addWidget(new QLabel("Even", neighbourhood));
    er->addStretch();
    er->addWidget(new QLabel("Not Even", neighbourhood));
    nl->addLayout(er);
    BitBtn2 = Named(new QPushButton("Ok", neighbourhood), "BitBtn2");
    nl->addWidget(BitBtn2);
    al->addWidget(neighbourhood);

    // The signals are connected after the initial values are set, so building the window starts no
    // search. The zigzag height, the detail list and the slider have no handler of their own: a
    // change there takes effect with the next calculation, for example through "Calculate" or
    // "Ok".
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { RecalculateClick(); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { RecalculateClick(); });
    connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { RecalculateClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { RecalculateClick(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { RepaintMainChart(); });
    // The signal clicked comes from the user's action and not from setChecked, and these boxes
    // only choose what is painted, so no search is needed.
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox4})
        connect(c, &QCheckBox::clicked, this, [this] { RepaintMainChart(); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { RepaintMainChart(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
}

TMM_ZigSimilarity1::~TMM_ZigSimilarity1() = default;

// Answers 1 for an axis counted in bars and 0 for one in time. An unset ViewTimeChoice, or any
// other choice, counts as 0.
int TMM_ZigSimilarity1::AxisMode() const
{
    return ViewTimeChoice && ViewTimeChoice() == 1 ? 1 : 0;
}

TZigSimilaritySettings TMM_ZigSimilarity1::Settings() const
{
    TZigSimilaritySettings s;
    s.SwingHeight = NumInp1->value();
    s.PatternLength = SpinEdit1->value();
    s.Force = CheckBox3->isChecked();
    s.RangeToVary = SpinEdit3->value();
    s.DetailItem = ComboBox1->currentIndex();
    s.EndWeightPosition = TrackBar1->value();
    s.AxisMode = AxisMode();
    return s;
}

// The row number in the list serves as the index into the search results, so one must not be
// cleared without the other.
void TMM_ZigSimilarity1::ClearResults()
{
    Search.ClearResults();
    ListBox1->clear();
}

void TMM_ZigSimilarity1::Calculate()
{
    // The search lets window messages through: a second request meanwhile does not start another.
    platform::BusyGuard busy(this);
    // The guard is tested before anything is cleared, so a refused request leaves the running
    // search and its results alone.
    if (!busy || !History) return;
    ClearResults();
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    ProgressBar1->raise();
    const bool found = Search.Calculate(*History, Settings(), 0, [this](int Done, int Of) {
        // Done counts from 0 up to Of - 1: with Of = 11, Done = 5 gives 50 and Done = 10 gives
        // 100. A single step shows 100 at once and avoids the division by zero.
        ProgressBar1->setValue(Of > 1 ? static_cast<int>(std::lround(Done * 100.0 / (Of - 1))) : 100);
        platform::ProcessPendingEvents();
    });
    // If nothing is found, the list stays empty and the titles keep the percentage of the last
    // successful search.
    if (found) {
        for (const std::string& line : Search.ListLines(*History))
            ListBox1->addItem(platform::ToUnicode(line));
        // DrawOnChart paints nothing without a selected row, so the first result is selected to
        // make the overlay appear.
        if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
        RepaintMainChart();
        // The title takes the number as the field shows it, so it names the zigzag height used for
        // these results.
        const std::string caption =
            std::string(ZigSimilarityCaption) + " (" + platform::FromUnicode(NumInp1->text()) + "%)";
        setWindowTitle(platform::ToUnicode(caption));
        if (ServePanel) ServePanel->SetCaption(caption);
    }
    ProgressBar1->hide();
}

void TMM_ZigSimilarity1::CreateServicePanel(QWidget* Column)
{
    // The pointer is tested first so that repeated calls keep the one panel already made.
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, true);
    ServePanel->show();
}

void TMM_ZigSimilarity1::RepaintMainChart()
{
    MainView.RepaintMainChart();
}

// --- handlers ---------------------------------------------------------------------------------------

void TMM_ZigSimilarity1::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    // Only the first show starts a search; when the window reappears, the results and the user's
    // zigzag height are kept.
    if (shown_) return;
    shown_ = true;
    // Intraday data starts with a zigzag height of 1 % in place of 5 %. This has to precede
    // Calculate, which reads the field.
    if (History && History->IsIntraday()) NumInp1->setValue(1);
    Calculate();
    RepaintMainChart();
}

void TMM_ZigSimilarity1::BitBtn1Click()
{
    // A failed check of the number fields ends the command before the old results are touched.
    if (!CheckNumberInputs(this)) return;
    Calculate();
}

void TMM_ZigSimilarity1::RecalculateClick()
{
    // Calculate has its own guard, but it would come too late here: ClearResults would already
    // have emptied the results while a running search is still filling them.
    if (platform::BusyGuard::IsBusy(this) || !CheckNumberInputs(this)) return;
    ClearResults();
    Calculate();
    // Calculate asks for a repaint only when it found something, so this one removes the old
    // overlay when it did not.
    RepaintMainChart();
}

// The chosen colour is kept in a field that DrawOnChart reads, so a repaint shows it and the
// search results stay valid.
void TMM_ZigSimilarity1::SpeedButton1Click()
{
    if (const auto c = platform::ChooseColor(SimilarityZigzagColor)) {
        SimilarityZigzagColor = *c;
        RepaintMainChart();
    }
}

void TMM_ZigSimilarity1::SpeedButton2Click()
{
    if (const auto c = platform::ChooseColor(BasisZigzagColor)) {
        BasisZigzagColor = *c;
        RepaintMainChart();
    }
}

void TMM_ZigSimilarity1::SpeedButton3Click()
{
    const auto c = platform::ChooseColor(LineColor);
    if (!c) return;
    ApplyLineColor(*c);
    // The line colour of the model is announced to the other forms as well, while the two zigzag
    // colours concern the main chart alone.
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
    RepaintMainChart();
}

void TMM_ZigSimilarity1::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // The window holds pointers to data it does not own, so it closes when that data is released.
    if (message == platform::WM_DATA_RELEASED) {
        close();
        return;
    }
    TPredictorForm::OnModelMessage(message, wParam, lParam);
}

// --- the model window's operations -----------------------------------------------------------------

void TMM_ZigSimilarity1::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool, int)
{
    const int selected = ListBox1->currentRow();
    // A selected row of -1 means an empty list or no choice; it must not reach ComputeZigOverlay
    // as an index.
    if (!History || !View || !ViewPlotRect || selected < 0) return;
    const int mode = AxisMode();
    // The results hold positions for the axis they were searched on. After a switch between bars
    // and time they would land in the wrong place, so nothing is drawn until a new calculation.
    if (mode != Search.CalcViewMode) return;
    const TRect& P = *ViewPlotRect;
    const double left = mode == 1 ? View->ViewFirstBar : View->ViewTMin;
    const double right = mode == 1 ? View->ViewLastBar : View->ViewTMax;
    const TZigOverlay o = ComputeZigOverlay(Search, *History, selected, mode, left, right);
    if (!o.Valid) return;
    // Both maps use the whole plot rectangle. Bottom is given before Top because pixel rows grow
    // downwards while prices grow upwards. The price limits are parameters because the overlay and
    // the basis zigzag are scaled separately.
    const auto x = [&](double H) { return ValueToPixel(P.Left, P.Right, left, right, H); };
    const auto y = [&](double Lo, double Hi, double Price) {
        return ValueToPixel(P.Bottom, P.Top, Lo, Hi, Price);
    };

    // The shifted history, in the line colour.
    Canvas.pen.Color = LineColor;
    // With no overlaid points these start values stay, and neither the grey area nor the dates are
    // drawn.
    int xf = R.Left, xl = R.Right;
    if (!o.H.empty()) {
        xf = x(o.H.front());
        xl = x(o.H.back());
    }
    if (CheckBox4->isChecked() && !o.H.empty()) {
        std::vector<QPoint> line;
        for (std::size_t k = 0; k < o.H.size(); ++k)
            line.emplace_back(x(o.H[k]), y(o.Low, o.High, o.Closes[k]));
        Canvas.Polyline(line);
    }
    // Where the overlay has no past.
    if (xf != R.Left) {
        Canvas.brush.Color = 0xEEEEEE;
        Canvas.FillRect(R.Left, R.Top, xf, R.Bottom);
    }
    // The overlaid history's own dates under it.
    if (xf < xl && !o.H.empty()) {
        // The overlay sits at its own position plus Shift, so Shift is subtracted to label it with
        // the original dates: with MinH 350 and Shift 200 the scale starts at bar 150. Bar numbers
        // are whole, hence the rounding in that mode.
        const TRect scale{xf, R.Top, xl, R.Bottom};
        const TChartLook look = ProgramChartLook();
        if (mode == 1)
            DrawTimeScaleForBars(*History, Canvas, scale, static_cast<int>(std::lround(o.MinH - o.Shift)),
                                 static_cast<int>(std::lround(o.MaxH - o.Shift)), nullptr, look);
        else
            DrawTimeScale(*History, Canvas, scale, o.MinH - o.Shift, o.MaxH - o.Shift, nullptr, {}, look);
    }

    // The marker radius grows with the line: width 2 gives 5, an ellipse 10 pixels across.
    const int r = SpinEdit2->value() + 3;
    // The length comes from the search and not from the spin box, so the markers match the results
    // shown.
    const int L = Search.Settings.PatternLength;
    const auto marker = [&](int X, int Y) { Canvas.Ellipse(X - r, Y - r, X + r, Y + r); };
    // The lines contain points outside the visible interval too, so they are clipped to the plot.
    // Pen width and clipping are reset afterwards, as later drawing uses the same canvas.
    const auto zigzag = [&](const std::vector<QPoint>& Line, platform::TColor Color) {
        Canvas.pen.Width = SpinEdit2->value();
        Canvas.pen.Color = Color;
        Canvas.SetClipRect({P.Left, P.Top, P.Right, P.Bottom});
        Canvas.Polyline(Line);
        Canvas.pen.Width = 1;
        Canvas.ClearClipRect();
    };
    if (CheckBox2->isChecked()) {
        const TTurnPoint_Info_List& V = Search.VariantZigzags[static_cast<std::size_t>(o.Variant)];
        Canvas.pen.Width = 1;
        Canvas.pen.Color = 0xFF0000;
        Canvas.brush.Color = 0x00FFFF;
        std::vector<QPoint> line;
        for (int k = 0; k < V.Count(); ++k) {
            const TTurnPoint_Info& t = V.GetItem(k);
            const double h = ZigCoordinate(t, mode) + o.Shift;
            const QPoint p(x(h), y(o.Low, o.High, t.Price));
            // Marks the L turning points that end at J0: with J0 = 10 and L = 4 these are 7, 8, 9
            // and 10. Markers are drawn without clipping, so those outside the interval are left
            // out here, while their points still go into the line to keep the segments that cross
            // the edge.
            if (k > o.J0 - L && k <= o.J0 && InVisibleRange(h, left, right)) marker(p.x(), p.y());
            line.push_back(p);
        }
        zigzag(line, SimilarityZigzagColor);
    }
    if (CheckBox1->isChecked()) {
        double lo = 0, hi = 0;
        // The basis zigzag is scaled by the closes visible in the main chart's period and is not
        // shifted, unlike the overlay, which has its own Low and High.
        if (VisibleCloseRange(*History, View->ViewTMin, View->ViewTMax, lo, hi)) {
            const TTurnPoint_Info_List& B = Search.BasisZigzag;
            Canvas.pen.Width = 1;
            Canvas.pen.Color = 0x0000FF;
            Canvas.brush.Color = 0x00FF00;
            std::vector<QPoint> line;
            for (int k = 0; k < B.Count(); ++k) {
                const TTurnPoint_Info& t = B.GetItem(k);
                const double h = ZigCoordinate(t, mode);
                const QPoint p(x(h), y(lo, hi, t.Price));
                // Marks the last L turning points: of 12 with L = 4 these are 8 to 11. If there
                // are fewer than L, all visible ones are marked.
                if (k >= B.Count() - L && InVisibleRange(h, left, right)) marker(p.x(), p.y());
                line.push_back(p);
            }
            zigzag(line, BasisZigzagColor);
        }
    }
    Canvas.pen.Style = platform::PenStyle::Solid;
    // In a separate panel a small square in the line colour at the top left shows which model the
    // panel belongs to.
    if (IsInSeparatePanel()) {
        Canvas.brush.Color = LineColor;
        Canvas.RoundRect(R.Left, R.Top, R.Left + 12, R.Top + 12, 3, 3);
    }
}

bool TMM_ZigSimilarity1::IsShownOnChart() const
{
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TMM_ZigSimilarity1::GetServePanel()
{
    return ServePanel;
}

bool TMM_ZigSimilarity1::IsInSeparatePanel() const
{
    // A missing service panel means the overlay is drawn in the main chart's own area.
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

} // namespace qv
