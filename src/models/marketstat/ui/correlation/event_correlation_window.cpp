/*
 * Correlates an event's value at each bar with a price indicator and paints the outcome. The
 * caller sets AstroSeries and calls SetEvent before showing the window; the first show restores
 * the saved indicator choice and runs BitBtn1Click, which fills Result. Paint draws from Result
 * and stores PlotArea, which ReadoutAt needs to turn a mouse point back into values. Bins,
 * critical value, exclusion and sample size lead to a new calculation, the radius just to a
 * repaint.
 */
#include "models/marketstat/ui/correlation/event_correlation_window.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/pair_list_drawing.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/motion/indicator_to_bars.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/tracking_overlay.hpp"
#include "prices/descriptor/descriptor_settings.hpp"
#include "prices/descriptor/indicator_captions.hpp"
#include "prices/series/temp_array.hpp"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace qv {

using platform::Named;

TWWQV_Ev_Corr::TWWQV_Ev_Corr(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("WWQV_Ev_Corr"));
    setWindowTitle(EventCorrelationCaption);
    resize(493, 637);
    // One entry more than there are bars, since bar j sits at index j; the max keeps a negative
    // count from turning into a huge unsigned size.
    EventValues.assign(static_cast<std::size_t>(std::max(GlobalBarCount, 0)) + 1, 0.0);
    auto* root = new QVBoxLayout(this);
    auto* panel1 = new QHBoxLayout;
    Frame_Stock_Index1 = Named(new TFrame_Stock_Index(this), "Frame_Stock_Index1");
    Frame_Stock_Index1->setFont(platform::WidgetFont("Arial"));
    panel1->addWidget(Frame_Stock_Index1, 1);
    auto* right = new QVBoxLayout;
    BitBtn1 = Named(new QPushButton("Calculate", this), "BitBtn1");
    const QString yellow = QStringLiteral("background: #ffff00;");
    Panel4 = Named(new QLabel("****", this), "Panel4");
    Panel3 = Named(new QLabel(this), "Panel3");
    QFont bold = platform::WidgetFont("Arial");
    bold.setBold(true);
    for (QLabel* l : {Panel4, Panel3}) {
        l->setStyleSheet(yellow);
        l->setFont(bold);
    }
    Panel3->hide();
    BitBtn2 = Named(new QPushButton("Close", this), "BitBtn2");
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, Panel4, Panel3, BitBtn2})
        right->addWidget(w);
    right->addStretch();
    panel1->addLayout(right);
    root->addLayout(panel1);

    auto* panel7 = new QGridLayout;
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", 3, 50, 5);
    SpinEdit1->setMaximum(CorrelationMaxBins);
    SpinEdit4 = platform::MakeSpin(this, "SpinEdit4", 1, 30, 4);
    SpinEdit5 = platform::MakeSpin(this, "SpinEdit5", 0, 30, 3);
    SpinEdit3 = platform::MakeSpin(this, "SpinEdit3", 10, 3000, 50, 10);
    SpinEdit2 = platform::MakeSpin(this, "SpinEdit2", 0, 10, 1);
    Label5 = Named(new QLabel("Exclude", this), "Label5");
    Label6 = Named(new QLabel("% extreme points", this), "Label6");
    panel7->addWidget(new QLabel("Amount of bins", this), 0, 0);
    panel7->addWidget(SpinEdit1, 1, 0);
    panel7->addWidget(new QLabel("Critical Chi Sq.", this), 0, 1);
    panel7->addWidget(SpinEdit4, 1, 1);
    panel7->addWidget(Label5, 0, 2);
    panel7->addWidget(SpinEdit5, 1, 2);
    panel7->addWidget(Label6, 1, 3);
    panel7->addWidget(new QLabel("Min Sample Size (amount points one cell)", this), 0, 4);
    panel7->addWidget(SpinEdit3, 1, 4);
    panel7->addWidget(new QLabel("Radius", this), 0, 5);
    panel7->addWidget(SpinEdit2, 1, 5);
    root->addLayout(panel7);
    PaintBox1 = Named(new TFlickerFreePaintBox(this), "PaintBox1");
    PaintBox1->setCursor(Qt::CrossCursor);
    // Without tracking, Qt sends moves only while a button is down, and the readout would not
    // follow a free mouse.
    PaintBox1->setMouseTracking(true);
    PaintBox1->installEventFilter(this);
    PaintBox1->OnPaint = [this](QWidget* Sender, platform::Canvas& Canvas) {
        Paint(Canvas, TRect{0, 0, Sender->width(), Sender->height()});
    };
    root->addWidget(PaintBox1, 1);
    // Has to exist before the first calculation or mouse move, as both use it without a null test.
    Overlay = new platform::TrackingOverlay(PaintBox1);
    CrossCursorReset(Crosshair);
    auto* status = new QHBoxLayout;
    StatusBar1 = Named(new QLabel(this), "StatusBar1");
    StatusBar1->setFixedWidth(150);
    StatusBar1b = new QLabel(this);
    status->addWidget(StatusBar1);
    status->addWidget(StatusBar1b);
    status->addStretch();
    root->addLayout(status);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    for (QSpinBox* s : {SpinEdit1, SpinEdit3, SpinEdit4, SpinEdit5})
        connect(s, &QSpinBox::valueChanged, this, [this] {
            // Until the first show the series frame is not initialised, so a value set earlier
            // must not start a calculation; showEvent runs it then with the values set.
            if (!shown_) return;
            BitBtn1Click();
            PaintBox1->update();
        });
    // The radius is read in Paint alone, so the kept Result is simply drawn again.
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { PaintBox1->update(); });
}

TWWQV_Ev_Corr::~TWWQV_Ev_Corr()
{
    // Covers a window destroyed without a close event. The frame can still be read here, because
    // Qt deletes child widgets later, in the base class destructor.
    SaveChoice();
}

std::string TWWQV_Ev_Corr::SettingsFile()
{
    return ProgramFolder("Ini") + "Correlation_ZUR.ini";
}

// Stores copies and calculates nothing: called on a window already shown, it takes effect in
// Result at the next BitBtn1Click. The caption is cut to 255 bytes.
void TWWQV_Ev_Corr::SetEvent(const std::vector<double>& Values, const std::string& Caption)
{
    EventValues = Values;
    EventCaption = Caption.substr(0, 255);
}

void TWWQV_Ev_Corr::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    // A show event comes again after the window was hidden; restoring the file's choice then would
    // discard what the user has picked since.
    if (shown_) return;
    std::set<int> kinds;
    for (int k = 0; k <= 200; ++k)
        kinds.insert(k);
    Frame_Stock_Index1->Init(-1, nullptr, nullptr, kinds);
    // Set before the file is looked at, so a missing or unreadable file leaves the frame with a
    // usable choice.
    Frame_Stock_Index1->SetStockIndex(DefaultRpoDescriptor);
    try {
        const std::filesystem::path file = ProgramPath(SettingsFile());
        if (std::filesystem::exists(file)) {
            const TSpecIniFile ini(file);
            // Read into a local copy first: if reading throws, the member and the frame are still
            // as they were.
            TIndicatorDescriptor d = DefaultRpoDescriptor;
            ReadIndicatorDescriptor(ini, "CORRELATION", d);
            IndicatorDescriptor = d;
            Frame_Stock_Index1->SetStockIndex(d);
        }
    } catch (const std::exception&) {
        // An unreadable choice leaves the default one.
    }
    // From here on the spin boxes recalculate and SaveChoice may write. A window that was never
    // shown keeps this false, so its uninitialised frame cannot overwrite the saved choice.
    shown_ = true;
    BitBtn1Click();
    // With many bars the points are drawn at radius 0: 5001 bars switch to it, 5000 keep the spin
    // box's value. The change causes a repaint but no second calculation.
    if (AstroSeries && AstroSeries->TimeSet.Count() > 5000) SpinEdit2->setValue(0);
}

void TWWQV_Ev_Corr::closeEvent(QCloseEvent* event)
{
    SaveChoice();
    platform::Form::closeEvent(event);
}

// Runs from both closeEvent and the destructor, and writes at most once. The flag is set before
// the attempt, so a failed write is not repeated on destruction.
void TWWQV_Ev_Corr::SaveChoice()
{
    if (saved_ || !shown_) return;
    saved_ = true;
    try {
        TIndicatorDescriptor d;
        Frame_Stock_Index1->GetStockIndex(d);
        const std::filesystem::path file = ProgramPath(SettingsFile());
        // The settings folder may not exist yet on a first run.
        std::filesystem::create_directories(file.parent_path());
        TSpecIniFile ini(file);
        WriteIndicatorDescriptor(ini, "CORRELATION", d);
        ini.UpdateFile();
    } catch (const std::exception&) {
        // An unwritable choice is not kept; nothing is lost besides it.
    }
}

// Gathers the frame's choice, the indicator per bar and the spin box values, replaces Result, then
// refreshes the labels, the crosshair and the plot to match it.
void TWWQV_Ev_Corr::BitBtn1Click()
{
    Frame_Stock_Index1->GetStockIndex(IndicatorDescriptor);
    StatusBar1b->clear();
    std::vector<double> indicator;
    if (AstroSeries) {
        TTempArray a(GlobalBarCount);
        // Without a series, or on a negative return, the vector stays empty and is still passed
        // on, so Result never remains from an earlier indicator.
        if (IndicatorToBars(*AstroSeries, IndicatorDescriptor, a) >= 0) {
            // Entry 0 and bars the indicator does not reach keep 1e10 rather than a plausible 0:
            // with 1000 bars and 900 values, entries 901 to 1000 keep it.
            indicator.assign(static_cast<std::size_t>(GlobalBarCount) + 1, 1e10);
            for (int j = 1; j <= GlobalBarCount && j <= a.Count(); ++j)
                indicator[static_cast<std::size_t>(j)] = a[j];
        }
    }
    EventCorrelationSettings s;
    s.Bins = SpinEdit1->value();
    s.Critical = SpinEdit4->value();
    s.ExcludePercent = SpinEdit5->value();
    s.MinSample = SpinEdit3->value();
    s.DetrendedZigzag = IndicatorDescriptor.Kind == 5 && IndicatorDescriptor.ZzMode != 0;
    Result = CorrelateEventWithIndicator(EventValues, indicator, s);
    Panel4->setText(platform::ToUnicode(Result.CorrelationText));
    Panel3->setText(platform::ToUnicode(Result.TText));
    Panel3->setVisible(!Result.TText.empty());
    // The percentage is still handed over in this mode; the controls are greyed so that the user
    // cannot change it.
    SpinEdit5->setEnabled(!s.DetrendedZigzag);
    Label5->setEnabled(!s.DetrendedZigzag);
    Label6->setEnabled(!s.DetrendedZigzag);
    // The drawn cross and its stored state go together; clearing one alone would leave the next
    // mouse move working from a cross that is not there.
    Overlay->Clear();
    CrossCursorReset(Crosshair);
    PaintBox1->update();
}

// Paints from back to front: white ground, coloured cells, points, scales, captions. The order
// matters, since the filled cells would otherwise cover the points.
void TWWQV_Ev_Corr::Paint(platform::Canvas& Canvas, const TRect& Client)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    // With no pairs the plot stays white, and PlotArea keeps its former value.
    if (Result.Pairs.Count() == 0) return;
    // The layout is given on a grid of 1 to 100 and mapped to the client area, so it follows the
    // window's size. The axes share the edges 17, 80 and 99 with the plot, which lines the scales
    // up with it.
    const TRect frame{1, 1, 100, 100};
    MapRect(frame, TRect{17, 2, 99, 80}, Client, PlotArea);
    TRect xAxis, yAxis;
    MapRect(frame, TRect{17, 80, 99, 100}, Client, xAxis);
    MapRect(frame, TRect{2, 2, 17, 80}, Client, yAxis);
    const EventCorrelation& c = Result;
    // Equal limits would give the value mapping a zero width; the negated form also stops on NaN.
    if (!(c.MaxX > c.MinX && c.MaxY > c.MinY)) return;
    // Matches the value Result was calculated with, as a change of this spin box recalculates
    // before it repaints.
    const double critical = SpinEdit4->value();
    for (int i = 0; i < c.Bins; ++i)
        for (int k = 0; k < c.Bins; ++k) {
            const TCorrCell& cell = c.Cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
            if (cell.Chi == 0) continue;
            // Colours are written blue, green, red: 0xD3D4FF is a pale red. The shade runs from
            // the critical value to the extreme of the same sign; negative cells use magnitudes,
            // so they too run upwards from the critical value.
            Canvas.brush.Color = cell.Chi > 0
                                     ? InterpolateColor(0xD3D4FF, 0xA1A0FF, critical, c.ChiMax, cell.Chi)
                                     : InterpolateColor(0xFFD4D6, 0xFF979A, critical, std::fabs(c.ChiMin),
                                                        std::fabs(cell.Chi));
            // Pixel rows grow downwards, so Bottom is paired with YLo and the cell's YHigh gives
            // the upper edge of the rectangle.
            Canvas.FillRect(ValueToPixel(PlotArea.Left, PlotArea.Right, c.XLo, c.XHi, cell.XLow),
                            ValueToPixel(PlotArea.Bottom, PlotArea.Top, c.YLo, c.YHi, cell.YHigh),
                            ValueToPixel(PlotArea.Left, PlotArea.Right, c.XLo, c.XHi, cell.XHigh),
                            ValueToPixel(PlotArea.Bottom, PlotArea.Top, c.YLo, c.YHi, cell.YLow));
        }
    Canvas.brush.Color = 0x00FFFF;
    Canvas.pen.Color = 0x0000FF;
    DrawPoints(c.Pairs, Canvas, PlotArea, -1, SpinEdit2->value(), c.MinX, c.MaxX, c.MinY, c.MaxY);
    // Text is drawn without a filled background, which would blot out what lies under it.
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    DrawValueScale(Canvas, xAxis, "", c.MinX, c.MaxX, 0);
    DrawPriceScale(Canvas, yAxis, 1, c.MinY, c.MaxY, "");
    Canvas.font.Name = platform::kSymbolFontName;
    Canvas.font.SetSize(8);
    Canvas.font.Color = platform::clBlack;
    // Measured after the font is set, or the centring would be off: on an axis 400 pixels wide a
    // text of 100 starts 150 from its left.
    const int w = Canvas.TextWidth(EventCaption);
    Canvas.TextOut(xAxis.Left + (xAxis.Right - xAxis.Left - w) / 2,
                   xAxis.Bottom - Canvas.TextHeight(EventCaption) - 2, EventCaption);
    Canvas.font.Name = "Arial";
    Canvas.TextOut(yAxis.Left + 1, yAxis.Top + 1, c.InsideText);
    std::string caption;
    IndicatorCaption(IndicatorDescriptor, caption);
    DrawVerticalCaption(Canvas, yAxis, caption, "Arial", 8);
    // Leaves a filling brush for later drawing on this canvas.
    Canvas.brush.Style = platform::BrushStyle::Solid;
}

// Inverts the linear mapping from values to pixels; the result is empty when the value range or
// the plot has no extent, which also avoids dividing by zero.
std::string TWWQV_Ev_Corr::ReadoutAt(int X, int Y) const
{
    const EventCorrelation& c = Result;
    if (!(c.MaxX > c.MinX && c.MaxY > c.MinY) || PlotArea.Right == PlotArea.Left ||
        PlotArea.Top == PlotArea.Bottom)
        return {};
    // For values 0 to 10 over pixels 100 to 300, X = 150 gives 10 * 50 / 200 = 2.5. The double
    // factor comes first, so no integer division cuts the fraction off.
    const double x = c.MinX + (c.MaxX - c.MinX) * (X - PlotArea.Left) / (PlotArea.Right - PlotArea.Left);
    const double y = c.MinY + (c.MaxY - c.MinY) * (Y - PlotArea.Bottom) / (PlotArea.Top - PlotArea.Bottom);
    return "X=" + TrimShort(FloatToCompactText(false, x)) + "  Y=" + TrimShort(FloatToCompactText(false, y));
}

void TWWQV_Ev_Corr::PaintBox1MouseMove(int X, int Y, bool Held)
{
    StatusBar1->setText(platform::ToUnicode(ReadoutAt(X, Y)));
    CrossCursorMove(Crosshair, X, Y, false, Held, TRect{0, 0, PaintBox1->width(), PaintBox1->height()},
                    *Overlay);
}

bool TWWQV_Ev_Corr::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == PaintBox1 && Event->type() == QEvent::MouseMove) {
        const auto* m = static_cast<QMouseEvent*>(Event);
        const QPoint at = m->position().toPoint();
        PaintBox1MouseMove(at.x(), at.y(), m->buttons() != Qt::NoButton || m->modifiers() != Qt::NoModifier);
    }
    // Passed on even after a handled move, so the paint box still gets its own events.
    return platform::Form::eventFilter(Watched, Event);
}

namespace {

// Opens nothing without a series or when Curve is outside its list. The window lives on the stack,
// so it is gone, its choice saved, once RunModal has returned.
void OpenCorrelation(TAnalysisSession& Session, TMainWindowView& Main, const std::string& Caption, int Curve)
{
    TFindDynamic* series = Session.FindDynamic.get();
    if (!series || Curve < 0 || Curve >= static_cast<int>(series->Curves.size())) return;
    TWWQV_Ev_Corr window(&Main.Window());
    window.setWindowFlag(Qt::Window);
    window.move(QCursor::pos());
    window.AstroSeries = series;
    std::vector<double> values(static_cast<std::size_t>(std::max(GlobalBarCount, 0)) + 1, 0.0);
    const auto& curve = series->Curves[static_cast<std::size_t>(Curve)].Values;
    // Bars beyond a shorter curve stay 0: with 1000 bars and a curve of 901 entries, bars 1 to 900
    // are copied.
    for (int j = 1; j <= GlobalBarCount && j < static_cast<int>(curve.size()); ++j)
        values[static_cast<std::size_t>(j)] = curve[static_cast<std::size_t>(j)];
    // Must come before RunModal, because the first show already calculates.
    window.SetEvent(values, Caption);
    window.setFont(Main.Window().font());
    platform::RunModal(window);
}

} // namespace

void InstallEventCorrelation()
{
    RegisterSessionCommand("BitBtn16Click", [](TAnalysisSession& Session, TMainWindowSteps& Main) {
        std::string caption;
        const int chosen = Main.ChosenModelEvent(caption);
        if (chosen >= 0) OpenCorrelation(Session, Main, caption, chosen);
    });
    RegisterSessionCommand("BitBtn3Click", [](TAnalysisSession& Session, TMainWindowSteps& Main) {
        // Upper-cased as Unicode text, so letters outside ASCII change too, then turned back into
        // the program's byte encoding.
        const std::string formula =
            platform::FromUnicode(platform::ToUnicode(Main.ModelFormulaText()).toUpper());
        OpenCorrelation(Session, Main, formula, FormulaResultCurve);
    });
}

} // namespace qv
