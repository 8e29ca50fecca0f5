/*
 * Searches an astronomical series for planetary terms and shows them as a spectrum plot, a list
 * with a composite drawing, and a table of body pairs. FormShow creates the search from
 * AstroSeries and Profile, so both must be set first; the calculate button then runs it and
 * refills the views. List rows index Search->Terms directly, and Busy keeps the composite blank
 * until a run has ended. Results leave through the events clipboard, either as waves for the
 * selected rows or as network inputs, optionally followed by a request to build the network. A
 * window is opened modally for inputs, run once and closed, or created through the form registry.
 */
#include "models/spectrum/ui/terms/planetary_terms_window.hpp"

#include "app/eventsmodel/events_model_editor_link.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "app/nntarget/nn_target.hpp"
#include "app/style/analysis_style.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/drawing/zodiac_scale.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/settings/run_options.hpp"
#include "core/time/date_texts.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/common/ui/criteria/criteria_frame.hpp"
#include "models/spectrum/terms/term_outputs.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// In days; it turns periods into years for the plot's scale.
constexpr double TropicalYear = 365.24219879;
// The colours hold blue in the high byte and red in the low one: 0x808000 is blue 80, green 80,
// red 0, the same teal as the #008080 of Panel6.
constexpr platform::TColor Teal = 0x808000;
constexpr platform::TColor Grey = 0x808080;
constexpr platform::TColor LightRed = 0xA5A6FF;

// Takes the text as UTF-8 with its length given, so it does not stop at a zero byte.
QString Q(const std::string& Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Returns the widget in its own type, so creating, naming and assigning fit in one expression.
template <class T> T* Named(T* Widget, const char* Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// The spectrum plot: the paint box that reports the mouse.
class TTermSpectrumBox : public TFlickerFreePaintBox
{
public:
    using TFlickerFreePaintBox::TFlickerFreePaintBox;
    // May stay empty; mouse moves are then ignored.
    std::function<void(int, int)> OnMove;

protected:
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (OnMove) OnMove(e->position().toPoint().x(), e->position().toPoint().y());
    }
};

// Maps V from From..To onto the pixels A..B. B may be smaller than A, which turns the axis upwards
// for heights: 0.5 in 0..1 on 300..100 gives 300 - 100 = 200. Values outside the range are not
// clamped and land beyond the ends.
int Scale(double V, double From, double To, int A, int B)
{
    // An empty range has no slope; returning A avoids a division by zero.
    if (!(To != From)) return A;
    return A + static_cast<int>(std::lround((V - From) / (To - From) * (B - A)));
}

} // namespace

// The ten bodies 0 to 9, and two more on intraday bars: the Ascendant and the Midheaven go round
// the zodiac in about a day, so longer bars cannot follow them.
TByteSet PlanetaryTermBodies(bool Intraday)
{
    TByteSet bodies = MakeByteSet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    if (Intraday) {
        bodies.set(18);
        bodies.set(27);
    }
    return bodies;
}

TTQV_Pl_Terms::TTQV_Pl_Terms(platform::Form* Owner) : platform::Form(Owner)
{
    setWindowTitle(QString::fromLatin1(PlanetaryTermsCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(525, 549);
    auto* root = new QVBoxLayout(this);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    root->addWidget(PageControl1);

    // "Revealing Astro Cycles"
    auto* main = new QWidget;
    auto* mainLayout = new QVBoxLayout(main);
    auto* top = new QHBoxLayout;
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Create NN Projection Line"), main), "CheckBox1");
    BitBtn1 = Named(new QPushButton(QStringLiteral("Calculate"), main), "BitBtn1");
    top->addWidget(CheckBox1);
    top->addStretch();
    top->addWidget(BitBtn1);
    mainLayout->addLayout(top);
    PageControl2 = Named(new QTabWidget(main), "PageControl2");
    PageControl2->setTabPosition(QTabWidget::West);
    mainLayout->addWidget(PageControl2, 1);

    auto* spectrum = new QWidget;
    auto* spectrumLayout = new QVBoxLayout(spectrum);
    // Kept in a variable of its own type as well, because OnMove belongs to this class and not to
    // the plain paint box.
    auto* box = new TTermSpectrumBox(spectrum);
    PaintBox1 = Named(box, "PaintBox1");
    // Without tracking, Qt reports moves only while a button is held, and the period under the
    // cursor would not follow the mouse.
    PaintBox1->setMouseTracking(true);
    PaintBox1->setMinimumSize(300, 200);
    // The lambda calls a virtual method, so a derived window's painting is used without connecting
    // again.
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintBox1Paint(c); };
    box->OnMove = [this](int x, int y) { PaintBox1MouseMove(x, y); };
    spectrumLayout->addWidget(PaintBox1, 1);
    auto* strip = new QHBoxLayout;
    Panel7 = Named(new QLabel(spectrum), "Panel7");
    Panel5 = Named(new QLabel(spectrum), "Panel5");
    // Panel5 shows a term as body glyphs, which need the glyph font.
    Panel5->setFont(QFont(QString::fromLatin1(GlyphFontName)));
    Panel6 = Named(new QLabel(QStringLiteral("Simple Spectrum"), spectrum), "Panel6");
    Panel6->setStyleSheet(QStringLiteral("color: #008080"));
    Panel4 = Named(new QLabel(QStringLiteral("Red stripes - planetary terms"), spectrum), "Panel4");
    Panel4->setStyleSheet(QStringLiteral("color: red"));
    for (QLabel* l : {Panel7, Panel5, Panel6, Panel4})
        strip->addWidget(l, 1);
    spectrumLayout->addLayout(strip);
    PageControl2->addTab(spectrum, QStringLiteral("Planetary Spectrum"));

    auto* cycles = new QWidget;
    auto* cyclesLayout = new QVBoxLayout(cycles);
    ListBox1 = Named(new QListWidget(cycles), "ListBox1");
    QFont bold = platform::WidgetFont("Arial");
    bold.setBold(true);
    ListBox1->setFont(bold);
    cyclesLayout->addWidget(ListBox1, 1);
    auto* composite = new QHBoxLayout;
    PaintBox2 = Named(new TFlickerFreePaintBox(cycles), "PaintBox2");
    PaintBox2->setMinimumHeight(120);
    PaintBox2->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintBox2Paint(c); };
    BitBtn2 = Named(new QPushButton(QStringLiteral("Wave"), cycles), "BitBtn2");
    BitBtn2->setToolTip(QStringLiteral("Create Planetary Wave"));
    composite->addWidget(PaintBox2, 1);
    composite->addWidget(BitBtn2);
    cyclesLayout->addWidget(new QLabel(QStringLiteral("Composite"), cycles));
    cyclesLayout->addLayout(composite);
    PageControl2->addTab(cycles, QStringLiteral("Active cycles"));

    auto* table = new QWidget;
    auto* tableLayout = new QVBoxLayout(table);
    StringGrid1 = Named(new QTableWidget(table), "StringGrid1");
    QFont glyphs(QString::fromLatin1(GlyphFontName));
    glyphs.setBold(true);
    StringGrid1->setFont(glyphs);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Stays hidden until FillViews has a result to put in it.
    StringGrid1->hide();
    Panel8 = Named(new QLabel(QStringLiteral("G - Geo H- Helio P- Planetary Phase"), table), "Panel8");
    tableLayout->addWidget(StringGrid1, 1);
    tableLayout->addWidget(Panel8);
    PageControl2->addTab(table, QStringLiteral("Table"));

    auto* bottom = new QHBoxLayout;
    Panel2 = Named(new QLabel(main), "Panel2");
    Gauge1 = Named(new QProgressBar(main), "Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->hide();
    bottom->addWidget(Panel2, 1);
    bottom->addWidget(Gauge1, 1);
    mainLayout->addLayout(bottom);
    PageControl1->addTab(main, QStringLiteral("Revealing Astro Cycles"));

    // "Option": the criteria of this window (2 independent intervals, overtones 6 from 1).
    TFrame_Composite_Criteria1 = Named(new TTFrame_Composite_Criteria(nullptr), "TFrame_Composite_Criteria1");
    // The frame is created without a parent; adding it as a tab gives it one, which then owns it.
    PageControl1->addTab(TFrame_Composite_Criteria1, QStringLiteral("Option"));
    // "Target": the automatic oscillators (a manual target is chosen through the search's own array).
    auto* target = new QWidget;
    auto* targetLayout = new QVBoxLayout(target);
    // The order matters: index 1 means a manual target in PrepareTarget, BitBtn1Click and
    // ComboBox1Change.
    ComboBox1 = Named(new QComboBox(target), "ComboBox1");
    ComboBox1->addItem(QStringLiteral("Auto Ajust Oscillator"));
    ComboBox1->addItem(QStringLiteral("Manually"));
    targetLayout->addWidget(ComboBox1);
    Frame_Stock_Index1 = Named(new TFrame_Stock_Index(target), "Frame_Stock_Index1");
    Frame_Stock_Index1->hide();
    targetLayout->addWidget(Frame_Stock_Index1);
    // Connected after the items are added, as the first addItem already changes the index.
    QObject::connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    targetLayout->addStretch();
    PageControl1->addTab(target, QStringLiteral("Target"));

    // FormCreate: a copy of the style's criteria; the style itself stays as it is.
    CompositeCriteriaRec criteria = CurrentAnalysisStyle.AstroCriteria;
    criteria.VerificationIntervals = 2;
    criteria.Overtones = 6;
    criteria.MinOvertone = 1;
    // No series is known yet; FormShow sets the frame again with the real one.
    TFrame_Composite_Criteria1->SetSettings(criteria, nullptr);

    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // A double click does the same as "Wave"; at that moment the clicked row is normally the
    // selected one.
    QObject::connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn2Click(); });
    QObject::connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    // Sets the button's state at once instead of at the first tick.
    Timer1Timer();
}

TTQV_Pl_Terms::~TTQV_Pl_Terms() = default;

void TTQV_Pl_Terms::showEvent(QShowEvent* Event)
{
    platform::Form::showEvent(Event);
    // Qt sends a show event again after a minimise and restore, which MakeNeuralNetInputs itself
    // causes. Running FormShow twice would replace the search and lose its terms.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// The attribute is set only once the close is accepted; Qt looks at it after this event and then
// deletes the window. Windows created on the stack must set KeepAfterClose before they are shown.
void TTQV_Pl_Terms::closeEvent(QCloseEvent* Event)
{
    platform::Form::closeEvent(Event);
    if (Event->isAccepted() && !KeepAfterClose) setAttribute(Qt::WA_DeleteOnClose, true);
}

void TTQV_Pl_Terms::OnMessage(int Message, platform::WParam, platform::LParam)
{
    // A new price history: the terms belong to the old one.
    if (Message == platform::WM_DATA_RELEASED) close();
}

// Prepares a fresh search and the two settings frames. It runs on the first show, and again from
// the calculate button as long as no search exists.
void TTQV_Pl_Terms::FormShow()
{
    // Without both inputs Search stays null, which the other methods test before they use it.
    if (!AstroSeries || !Profile) return;
    Search = std::make_unique<TTermSearch>(*AstroSeries, *Profile);
    Search->BuildTargets();
    // One value per bar, in place before a manual target is ever calculated.
    Search->Manual = TTempArray(AstroSeries->TimeSet.Count());
    // The window's own bodies on its own criteria (the program-wide style keeps its set).
    CompositeCriteriaRec criteria;
    TFrame_Composite_Criteria1->GetSettings(criteria);
    criteria.Objects = PlanetaryTermBodies(AstroSeries->TimeSet.IsIntraday());
    // Read, changed and written back, so that only the bodies differ from what the frame held.
    TFrame_Composite_Criteria1->SetSettings(criteria, AstroSeries);
    // The selector frame over the series' indicators, every kind allowed; the automatic target.
    slots_ = {};
    // Names and descriptors are copied slot by slot under the same index, so a name stays with its
    // indicator.
    for (std::size_t s = 0; s < slots_.names.size(); ++s) {
        slots_.names[s] = AstroSeries->TimeSet.SlotNames[s];
        slots_.descriptors[s] = AstroSeries->TimeSet.Indicators[s];
    }
    std::set<int> kinds;
    for (int k = 0; k < StockIndexKindCount; ++k)
        kinds.insert(k);
    // The frame gets the address of a member, which lives as long as the window; a local copy
    // would be gone when this method returns.
    Frame_Stock_Index1->Init(0, this, &slots_, kinds);
    WorkingTarget = DefaultRpoDescriptor;
    Frame_Stock_Index1->SetStockIndex(WorkingTarget);
    ComboBox1Change();
    // Keeps the composite blank from the first show until a run has finished.
    Busy = true;
}

void TTQV_Pl_Terms::ComboBox1Change()
{
    Frame_Stock_Index1->setVisible(ComboBox1->currentIndex() == 1);
}

// Fills the manual target from the indicator chosen in the frame. With the automatic choice it
// leaves everything as it is.
void TTQV_Pl_Terms::PrepareTarget()
{
    if (!Search || !AstroSeries || ComboBox1->currentIndex() != 1) return;
    Frame_Stock_Index1->GetStockIndex(WorkingTarget);
    // A new array, so nothing from a previously chosen indicator is carried over.
    Search->Manual = TTempArray(AstroSeries->TimeSet.Count());
    CalcIndicator(AstroSeries->TimeSet, WorkingTarget, &Search->Manual);
}

// Takes intervals, overtones and the rest from the program-wide style but keeps the window's
// bodies. Execute calls it after the show, when FormShow has already set those bodies.
void TTQV_Pl_Terms::LoadStyleCriteria()
{
    CompositeCriteriaRec own;
    TFrame_Composite_Criteria1->GetSettings(own);
    CompositeCriteriaRec criteria = CurrentAnalysisStyle.AstroCriteria;
    criteria.Objects = own.Objects;
    TFrame_Composite_Criteria1->SetSettings(criteria, AstroSeries);
}

// The whole run, from clearing the list to copying the inputs. It works synchronously and returns
// when the search is over.
void TTQV_Pl_Terms::BitBtn1Click()
{
    // Covers a window whose series and profile were set after it was shown, or which was not shown
    // at all.
    if (!Search) FormShow();
    if (!Search) return;
    Busy = true;
    ListBox1->clear();
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Gauge1->setValue(0);
    Gauge1->show();
    CompositeCriteriaRec criteria;
    TFrame_Composite_Criteria1->GetSettings(criteria);
    // Must come before Run, which is told below to use the manual array when that choice is made.
    PrepareTarget();
    TermSearchOptions options;
    options.ManualTarget = ComboBox1->currentIndex() == 1;
    options.SpectrumPeriods = 151;
    options.RetryWithFewerIntervals = true;
    // Runs inside Search->Run. Handling events here moves the gauge, but it also lets paint events
    // in, which is why Busy is set during the run.
    options.Progress = [this](int Percent) {
        Gauge1->setValue(Percent);
        platform::ProcessPendingEvents();
    };
    Search->Run(criteria, options);
    // The retry may have lowered the intervals: the frame shows what the run used.
    CompositeCriteriaRec shown;
    // The frame is read again and only the interval count is replaced: when the run went down from
    // 2 to 1, the frame shows 1 and keeps its other settings.
    TFrame_Composite_Criteria1->GetSettings(shown);
    shown.VerificationIntervals = criteria.VerificationIntervals;
    TFrame_Composite_Criteria1->SetSettings(shown, AstroSeries);
    FillViews();
    // Must be cleared before PaintBox2 is repainted, or the composite would stay blank.
    Busy = false;
    Gauge1->hide();
    // Several rows can be chosen once there is a result, since a wave may combine several terms.
    if (ListBox1->count() > 0) ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    PaintBox1->update();
    PaintBox2->update();
    // The inputs go to the clipboard after every completed run; the check box decides only whether
    // a network is requested too.
    MakeNeuralNetInputs(CheckBox1->isChecked(), nullptr);
    // In the modal use one calculation is the whole dialogue, so the run itself confirms it.
    if (forNeuralNet_) SetModalResult(platform::mrOk);
}

// Rebuilds the list, the pair table and the summary line from Search->Terms. It needs a search,
// and it adds the rows in term order because other methods use the row as the term's index.
void TTQV_Pl_Terms::FillViews()
{
    ListBox1->clear();
    for (const TTerm& t : Search->Terms)
        ListBox1->addItem(Q(TermText(t, SingleBodyTab)));
    const TermPairTable table = BuildTermPairTable(Search->Terms);
    // One extra row and column hold the headers: four bodies give a 5 by 5 grid.
    const int n = static_cast<int>(table.Bodies.size()) + 1;
    const QFontMetrics glyphs(StringGrid1->font());
    StringGrid1->clear();
    StringGrid1->setRowCount(n);
    StringGrid1->setColumnCount(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            // The headers are the bodies' glyphs; the cells the coordinates' letters.
            QString text;
            if (r == 0 && c > 0)
                text = platform::SymbolText(
                    BodyGlyphs[static_cast<std::size_t>(table.Bodies[static_cast<std::size_t>(c - 1)])],
                    &glyphs);
            else if (c == 0 && r > 0)
                text = platform::SymbolText(
                    BodyGlyphs[static_cast<std::size_t>(table.Bodies[static_cast<std::size_t>(r - 1)])],
                    &glyphs);
            else if (r > 0)
                text = Q(table.Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            // The table takes ownership of the item in setItem; the next clear deletes it.
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Above the diagonal the cells are grey, and on or below it the filled ones are light
            // red. Row 1, column 2 is grey; row 2, column 1 is red if it holds a letter.
            if (r > 0 && c > 0) {
                if (r < c)
                    item->setBackground(platform::ToQColor(Grey));
                else if (!text.isEmpty())
                    item->setBackground(platform::ToQColor(LightRed));
            }
            StringGrid1->setItem(r, c, item);
        }
    StringGrid1->show();
    // Windows without the single-body option stop here and are spared the count of inputs.
    if (!SingleBodyTab) {
        Panel2->setText(Q(std::to_string(Search->Terms.size()) + " terms"));
        return;
    }
    Panel2->setText(Q(std::to_string(Search->Terms.size()) + " terms, " +
                      std::to_string(CountNeuralNetInputs()) + " inputs for NN"));
}

int TTQV_Pl_Terms::CountNeuralNetInputs() const
{
    // Before a search exists the answer is 1, not 0.
    if (!Search) return 1;
    CompositeCriteriaRec criteria;
    TFrame_Composite_Criteria1->GetSettings(criteria);
    // The qualifier is needed: the member of the same name hides the free function inside the
    // class.
    return qv::CountNeuralNetInputs(Search->Terms, criteria);
}

// Polled by the timer, so the button follows the current row with a short delay; BitBtn2Click
// therefore checks the row itself.
void TTQV_Pl_Terms::Timer1Timer()
{
    BitBtn2->setEnabled(ListBox1->currentRow() >= 0);
}

// The signal also comes with row -1 when the list is cleared, and then no repaint is asked for.
void TTQV_Pl_Terms::ListBox1Click()
{
    if (ListBox1->currentRow() >= 0) PaintBox2->update();
}

// Draws a red stripe for each term, placed by period and as high as its correlation, and over them
// the spectrum as a teal line.
void TTQV_Pl_Terms::PaintBox1Paint(platform::Canvas& Canvas)
{
    const int w = PaintBox1->width(), h = PaintBox1->height();
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(0, 0, w, h);
    if (!Search || Search->Terms.empty()) return;
    // Kept as a member because the mouse handler turns pixels back into periods with it. A box of
    // 500 by 300 gives left 10, top 6, right 490, bottom 210; the scale takes the strip below.
    PlotRect = {w * 2 / 100, h * 2 / 100, w * 98 / 100, h * 70 / 100};
    const TRect strip{w * 2 / 100, h * 70 / 100, w * 98 / 100, h * 99 / 100};
    Canvas.pen.Color = platform::clBlack;
    Canvas.MoveTo(PlotRect.Left, PlotRect.Bottom);
    Canvas.LineTo(PlotRect.Right, PlotRect.Bottom);
    const double lo = Search->MinPeriod, hi = Search->MaxPeriod;
    // The limit is about 548 days. A longest period of 500 is labelled in days, while one of 730
    // is labelled as about 2 years.
    if (hi > 1.5 * TropicalYear)
        DrawValueScale(Canvas, strip, "y", lo / TropicalYear, hi / TropicalYear, 0);
    else
        DrawValueScale(Canvas, strip, "d", lo, hi, 0);
    Canvas.pen.Color = platform::clRed;
    for (const TTerm& t : Search->Terms) {
        const int x = Scale(t.PeriodDays, lo, hi, PlotRect.Left, PlotRect.Right);
        Canvas.MoveTo(x, PlotRect.Bottom);
        Canvas.LineTo(x,
                      Scale(t.Correlation, Search->MinCorr, Search->MaxCorr, PlotRect.Bottom, PlotRect.Top));
    }
    const TOrvuDoubleList& s = Search->Spectrum;
    // A line needs two points; with a single one the index range below would also be empty.
    if (s.Count() > 1) {
        double vmin = 0, vmax = 0;
        s.MinMax(vmin, vmax);
        Canvas.pen.Color = Teal;
        for (int i = 0; i < s.Count(); ++i) {
            // The points are spread evenly by index over the full width, and their heights use the
            // spectrum's own minimum and maximum, not those of the correlations.
            const int x = Scale(i, 0, s.Count() - 1, PlotRect.Left, PlotRect.Right);
            const int y = Scale(s.GetItem(i), vmin, vmax, PlotRect.Bottom, PlotRect.Top);
            if (i == 0)
                Canvas.MoveTo(x, y);
            else
                Canvas.LineTo(x, y);
        }
    }
}

void TTQV_Pl_Terms::PaintBox1MouseMove(int X, int)
{
    // The rectangle is set by painting; the test also keeps its width, the divisor below, above
    // zero.
    if (!Search || Search->Terms.empty() || PlotRect.Right <= PlotRect.Left) return;
    const double lo = Search->MinPeriod, hi = Search->MaxPeriod;
    // The reverse of Scale, with the cast preventing an integer division. On a plot from 10 to 490
    // with periods 100 to 580, X = 250 gives 100 + 240 / 480 * 480 = 340 days.
    const double p = lo + double(X - PlotRect.Left) / (PlotRect.Right - PlotRect.Left) * (hi - lo);
    Panel7->setText(Q(DurationToText(0, p)));
    const TTerm* nearest = nullptr;
    // Only a term closer than one hundredth of the range counts, 4.8 days in a range of 480. Each
    // hit narrows the limit, so the nearest remains, and on a tie the first.
    double best = (hi - lo) / 100;
    for (const TTerm& t : Search->Terms)
        if (std::fabs(t.PeriodDays - p) < best) {
            best = std::fabs(t.PeriodDays - p);
            nearest = &t;
        }
    const QFontMetrics glyphs(Panel5->font());
    // With no term close enough the label is emptied, so an old name does not stay.
    Panel5->setText(nearest ? platform::SymbolText(TermGlyphText(*nearest), &glyphs) : QString());
}

void TTQV_Pl_Terms::PaintBox2Paint(platform::Canvas& Canvas)
{
    const int w = PaintBox2->width(), h = PaintBox2->height();
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(0, 0, w, h);
    if (Busy) return;
    DrawCurrentTerm(Canvas);
}

// Draws the term of the current row and leaves the background to the caller. Derived windows use
// it with their own rule for when to draw.
void TTQV_Pl_Terms::DrawCurrentTerm(platform::Canvas& Canvas)
{
    const int w = PaintBox2->width(), h = PaintBox2->height();
    const int row = ListBox1->currentRow();
    if (!Search || row < 0 || row >= static_cast<int>(Search->Terms.size())) return;
    Search->Terms[static_cast<std::size_t>(row)].Draw(Canvas,
                                                      {w * 5 / 100, h * 5 / 100, w * 95 / 100, h * 70 / 100});
    // The scale has the same left and right edges as the drawing above it, so degrees 0 to 360
    // stand under the matching part of the curve.
    DrawZodiacScale(Canvas, {w * 5 / 100, h * 75 / 100, w * 95 / 100, h}, "", 0, 360, nullptr, 0, 1);
}

// Makes waves from all selected rows, puts them on the events clipboard and tells the other forms.
void TTQV_Pl_Terms::BitBtn2Click()
{
    if (!Search || ListBox1->currentRow() < 0) return;
    std::vector<int> selected;
    // Row numbers are gathered in ascending order and passed as indices into Terms.
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->isSelected()) selected.push_back(i);
    TEvList list;
    AddPlanetaryWaves(Search->Terms, selected, list);
    EventsClipboardCopy(list); // a refused copy leaves the clipboard as it was
    platform::ProcessPendingEvents();
    const std::string formula = PlanetaryWaveFormula(list.Count());
    if (list.Count() == 0) return;
    // The formula is set only when an events model editor is open; the cast gives null for a
    // missing form or one of another kind. The broadcast below goes out either way.
    if (!formula.empty())
        if (auto* editor =
                dynamic_cast<TEventsModelEditorLink*>(platform::FindFormOfClass(EventsModelEditorClass))) {
            editor->SetFormula(formula);
            editor->RefreshFormula();
        }
    // Sent last, when the clipboard and the editor's formula are already in place.
    platform::BroadcastToForms(platform::WM_ADOPT_EVENTS_CLIPBOARD, 0, 0);
}

// Builds the network inputs from the found terms and copies them to the clipboard; with
// CreateNetwork it also asks for a network to be trained. Extra may be null, as it is when called
// after a run.
void TTQV_Pl_Terms::MakeNeuralNetInputs(bool CreateNetwork, TEvList* Extra)
{
    if (!Search) return;
    CompositeCriteriaRec criteria;
    TFrame_Composite_Criteria1->GetSettings(criteria);
    NeuralNetInputOptions options;
    options.FamVersion = FloatingAngleModelVersion;
    options.MinTerms = MinTerms;
    // These come from the search rather than the frame, so they belong to the terms being
    // converted.
    options.Harmonics = Search->Harmonics;
    options.ShortestHarmonic = Search->ShortestHarmonic;
    TEvList list;
    BuildNeuralNetInputs(Search->Terms, criteria, options, list, Extra);
    EventsClipboardCopy(list);
    platform::ProcessPendingEvents();
    if (!CreateNetwork) return;
    // The window stays on top of others, so it is minimised while the request is handled and
    // restored at the end.
    showMinimized();
    const TrainingRegimeRec& regime = CurrentAnalysisStyle.AstroRegime;
    TNNRequest request;
    request.ShowNN = 1;
    request.ShowBB = 0;
    request.ToAstroModel = 0;
    request.RegimeKind = static_cast<std::uint16_t>(regime.Kind);
    // Limited before the cast, because a larger number would wrap round: 70000 becomes 65535 and
    // not 4464. The hidden units below are held within 16 signed bits in the same way.
    request.RegimeBars = static_cast<std::uint16_t>(std::clamp(regime.Bars, 0, 65535));
    request.RegimeFactor = regime.MarketMemory;
    request.HiddenNeurons = static_cast<std::int16_t>(std::clamp(regime.HiddenUnits, 0, 32767));
    request.Title = "Astro Model";
    std::int32_t wParam = 0;
    std::intptr_t lParam = 0;
    // The request travels as the two integers of a window message, so all its fields must be set
    // before this call.
    PackNNRequest(request, wParam, lParam);
    // An installed handler takes the request; otherwise it goes to the main form as a message.
    if (SendNNRequest)
        SendNNRequest(wParam, lParam);
    else
        platform::PerformOnMainForm(platform::WM_NN_FOR_TARGET, wParam, lParam);
    showNormal();
}

// Lets the user run one search modally and adds the resulting inputs to the caller's list. The
// series and profile are set before RunModal because showing the window builds the search from
// them.
bool TTQV_Pl_Terms::ExecuteForNeuralNet(TFindDynamic* D, TPredictorProfile* Profile, TEvList* Inputs)
{
    TTQV_Pl_Terms w;
    w.AstroSeries = D;
    w.Profile = Profile;
    // The window is on the stack, so closing it must not delete it.
    w.KeepAfterClose = true;
    w.forNeuralNet_ = true;
    // Unchecked so that the run does not request a network, and hidden so that the user cannot
    // turn it on.
    w.CheckBox1->setChecked(false);
    w.CheckBox1->hide();
    w.BitBtn1->setText(QStringLiteral("OK"));
    w.setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    w.move(QCursor::pos());
    const int result = platform::RunModal(w);
    w.hide();
    // Closed without a calculation: the caller's list has not been touched.
    if (result != platform::mrOk) return false;
    // The run already copied the inputs to the clipboard but passed no extra list; this second
    // call fills the caller's.
    w.MakeNeuralNetInputs(false, Inputs);
    return true;
}

// Shows the window, runs one search without waiting for the user and closes it again. The fields
// are set before the show, and the style's criteria are loaded after it and before the run.
void TTQV_Pl_Terms::Execute(TFindDynamic* D, TPredictorProfile* Profile, int MinTerms, bool UseCurrentStyle,
                            bool CreateNetwork)
{
    auto* w = new TTQV_Pl_Terms;
    w->AstroSeries = D;
    w->Profile = Profile;
    w->MinTerms = MinTerms;
    w->CheckBox1->setChecked(CreateNetwork);
    w->show();
    if (UseCurrentStyle) w->LoadStyleCriteria();
    w->BitBtn1Click();
    // The window was created with new; closeEvent arranges its deletion unless KeepAfterClose is
    // set, so w must not be used after this.
    w->close();
}

// The factory gives a window without series or profile; it shows no terms and cannot search until
// both are assigned.
void InstallPlanetaryTermsWindow()
{
    platform::RegisterFormClass(PlanetaryTermsClass, [] { return new TTQV_Pl_Terms; });
}

} // namespace qv
