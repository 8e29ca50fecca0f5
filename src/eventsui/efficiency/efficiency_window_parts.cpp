/*
 * Runs the mouse, build and paint steps common to the efficiency windows, over state kept in the
 * form. A build goes through BuildTable with a callback; PaintProfile then draws Table and stores
 * the pixel positions of its points in PointPixels, which HitTest reads, so a point can be hit
 * once it has been painted. A press sets FromOffset and the release completes the pair through
 * TakeSecondOffset. ShowListing has to store the pair's trades before CountSelection counts them
 * and fills Distribution. FromOffset also decides the lower box: NoOffset means the stock chart,
 * another value the distribution.
 */
#include "eventsui/efficiency/efficiency_window_parts.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/view_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/curvedrawing/weight_curve_drawing.hpp"
#include "eventcalc/efficiency/efficiency_records.hpp"
#include "eventcalc/efficiency/move_table.hpp"
#include "eventcalc/efficiency/selection.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/single_events_list.hpp"
#include "eventsui/efficiency/efficiency_test_window.hpp"
#include "eventsui/efficiency/events_information_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/ini_file.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/series/visible_ranges_keeper.hpp"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <exception>

namespace qv {

namespace {

constexpr int DesignMaxInterval = 30;
// FillMomentBox pairs this item with EmptyValue in the parallel vector, so choosing it yields no
// real moment.
constexpr const char* BeforeAfterItem = "#Before/After";

} // namespace

TEfficiencyForm::TEfficiencyForm(platform::Form* owner, const char* Caption, int Width, int Height)
    : TAjustXYForm(owner)
{
    // Closing destroys the form, so it has to live on the heap, and a pointer kept to it elsewhere
    // goes stale unless it is a guarded one such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(Caption));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(Width, Height);
}

// Defined here and not in the header because the unique_ptr members point to types the header only
// forward-declares; destroying them needs the complete types.
TEfficiencyForm::~TEfficiencyForm() = default;

void TEfficiencyForm::showEvent(QShowEvent* event)
{
    TAjustXYForm::showEvent(event);
    if (!shown_) {
        // The flag is set before FormShow runs, so a show event arriving from inside FormShow does
        // not start it a second time. Later shows, for example after hiding, skip it too.
        shown_ = true;
        FormShow();
    }
}

void TEfficiencyForm::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TAjustXYForm::OnMessage(message, wParam, lParam);
    // The form works on a series it does not own through the raw pointer FindDynamic, so it closes
    // when the data is released. Qt defers the deletion that follows a close, so returning from
    // this handler is still valid.
    if (message == platform::WM_DATA_RELEASED) close();
}

// Coordinates are those of the widget that received the event, which is what PointPixels uses.
// Other buttons are taken without being handed on. Qt reports the second press of a double click
// as MouseButtonDblClick, which returns false here, so PaintBox1MouseUp can be called without a
// PaintBox1MouseDown just before it.
bool TEfficiencyForm::ProfileMouseEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint p = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
        PaintBox1MouseDown(p.x(), p.y());
    else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
        PaintBox1MouseUp(p.x(), p.y());
    else if (type == QEvent::MouseMove)
        PaintBox1MouseMove(p.x(), p.y());
    return true;
}

void TEfficiencyForm::MakeEventTextPanel(const QFont& Glyphs)
{
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFont(Glyphs);
}

void TEfficiencyForm::MakeIntervalSpin()
{
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, DesignMaxInterval);
    SpinEdit1->setValue(10);
}

void TEfficiencyForm::MakeRecalculateButton()
{
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "ReCalculate");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TEfficiencyForm::MakeProfileBox()
{
    PaintBox1 = EfficiencyPaintBox(this, "PaintBox1", 240);
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintMain(c); };
    PaintBox1->installEventFilter(this);
    // Without tracking, Qt sends moves just while a button is held, and PaintBox1MouseMove would
    // not see the mouse hovering over a point.
    PaintBox1->setMouseTracking(true);
}

void TEfficiencyForm::MakeDetailsList()
{
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Qt reports row -1 when the list loses its current row; ListBox1Click rejects that value.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) { ListBox1Click(row); });
}

void TEfficiencyForm::MakeTradeBox()
{
    PaintBox2 = EfficiencyPaintBox(this, "PaintBox2", 120);
    PaintBox2->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintChart(c); };
}

void TEfficiencyForm::MakeChartWidthSpin()
{
    SpinEdit2 = new QSpinBox(this);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(2, 50);
    SpinEdit2->setValue(10);
    // Connected after setValue, so the initial 10 triggers no repaint. The lambda reads PaintBox2
    // when the signal comes, so the two controls can be made in either order as long as both exist
    // before the first change.
    connect(SpinEdit2, qOverload<int>(&QSpinBox::valueChanged), this, [this] { PaintBox2->update(); });
}

QToolButton* TEfficiencyForm::MakeChartBackButton()
{
    QToolButton* button = platform::MakeToolButton(this, "SpeedButton2", "<", "Stock Chart");
    connect(button, &QToolButton::clicked, this, [this] {
        // Clearing FromOffset is enough to switch the lower box to the stock chart and to make
        // PairSelected false, since that needs both offsets. ToOffset keeps its value until the
        // next press or release changes it.
        FromOffset = NoOffset;
        PaintBox2->update();
    });
    return button;
}

void TEfficiencyForm::StartTimer()
{
    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
}

EfficiencySettings TEfficiencyForm::TestSettings(OffsetMode Mode) const
{
    EfficiencySettings s;
    s.N = SpinEdit1->value();
    s.Mode = Mode;
    s.TestFrom = Testing.From;
    s.TestTo = Testing.To;
    s.AvailableBytes = MemoryLimit;
    return s;
}

// Item i of Box and BoxMoments[i] must describe the same moment. Moments {a, EmptyValue, b} give
// the items a, b, "#Before/After" and BoxMoments {a, b, EmptyValue}, with index 2 chosen. With no
// usable moment the closing item stands alone at index 0.
void TEfficiencyForm::FillMomentBox(QComboBox* Box, std::vector<double>& BoxMoments,
                                    const std::vector<double>& Moments)
{
    // QComboBox changes its current index during clear and addItem; held signals keep a handler
    // from looking up BoxMoments while it is half filled.
    Box->blockSignals(true);
    Box->clear();
    BoxMoments.clear();
    for (double t : Moments) {
        if (t == EmptyValue) continue;
        Box->addItem(platform::ToUnicode(FindDynamic->TimeSet.DateTimeText(0, false, t, false, false, 0)));
        BoxMoments.push_back(t);
    }
    BoxMoments.push_back(EmptyValue);
    Box->addItem(QString::fromLatin1(BeforeAfterItem));
    Box->setCurrentIndex(Box->count() - 1);
    Box->blockSignals(false);
}

BuildOutcome TEfficiencyForm::BuildTable(bool Breakable,
                                         const std::function<BuildOutcome(const WorkMonitor*)>& Build)
{
    // Read once, so that ProgressStart and ProgressDone stay paired even if the switch changes
    // while Build runs and pending events are processed.
    const bool progress = ProgressDisplayEnabled;
    const WorkMonitor shared = ProgressWorkMonitor();
    WorkMonitor monitor = PumpingWorkMonitor(shared);
    // PumpingWorkMonitor leaves shouldBreak empty, so a build that is not Breakable has no break
    // test to consult. With progress off, Build gets a null monitor and must cope with it.
    if (Breakable) monitor.shouldBreak = shared.shouldBreak;
    if (progress) ProgressStart("", "", Breakable);
    const BuildOutcome outcome = Build(progress ? &monitor : nullptr);
    if (progress) ProgressDone();
    if (outcome == BuildOutcome::OutOfMemory) platform::ShowMessage("Out of memory !");
    return outcome;
}

// View is a copy whose table, series and offsets are overwritten here, so the caller has just the
// look to set.
EfficiencyDiagramResult TEfficiencyForm::PaintProfile(platform::Canvas& Canvas, EfficiencyDiagramView View,
                                                      bool ZeroProfile)
{
    View.Table = &Table;
    View.Series = FindDynamic;
    View.FromOffset = FromOffset;
    View.ToOffset = ToOffset;
    const TRect client{0, 0, PaintBox1->width(), PaintBox1->height()};
    if (!Table.AvgChange.empty()) {
        EfficiencyDiagramResult r = PaintEfficiencyDiagram(Canvas, client, View);
        // The points are moved out, so the result returned to the caller no longer carries them;
        // read them from PointPixels.
        PointPixels = std::move(r.Points);
        return r;
    }
    // Clearing the old pixels keeps HitTest from finding points of a profile that is no longer on
    // the screen. The flat profile below does not store its points either.
    PointPixels.clear();
    if (!ZeroProfile) {
        Canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
        return {};
    }
    // A profile holds 2 * N + 1 offsets, so N = 1 needs 3 values, for -1, 0 and 1. The table is
    // local, and View points to it just for the paint call below.
    MoveTable empty;
    empty.N = 1;
    empty.AvgChange.assign(3, 0.0);
    empty.ControlChange.assign(3, 0.0);
    View.Table = &empty;
    return PaintEfficiencyDiagram(Canvas, client, View);
}

void TEfficiencyForm::PaintSelectionBox(platform::Canvas& Canvas, const std::string& Down,
                                        const std::string& Up)
{
    PaintTradeBox(Canvas, TRect{0, 0, PaintBox2->width(), PaintBox2->height()}, FromOffset == NoOffset,
                  Distribution.get(), FindDynamic, SelectedBar, SpinEdit2->value(), SelectedMoment, Down, Up);
}

int TEfficiencyForm::HitTest(int X, int Y) const
{
    return HitTestProfile(PointPixels, Table.N, X, Y, hitTolerance_);
}

void TEfficiencyForm::PaintBox1MouseDown(int X, int Y)
{
    if (!Instant() || !Table.Selectable()) return;
    const int h = HitTest(X, Y);
    if (h == NoOffset) return;
    // Dropping the second offset leaves the pair open until the release. A press that misses the
    // points returns earlier and leaves both offsets as they were.
    ToOffset = NoOffset;
    FromOffset = h;
}

// Row indexes Trades directly, so the lines in 'Details' must stand in the same order as the
// trades. ChartMoment is virtual, so a window can centre the chart on another moment than the
// event's.
void TEfficiencyForm::ListBox1Click(int Row)
{
    if (!FindDynamic || Row < 0 || Row >= static_cast<int>(Trades.size())) return;
    SelectedMoment = ChartMoment(Trades[static_cast<std::size_t>(Row)]);
    SelectedBar = FindDynamic->IndexOfT(SelectedMoment);
    PaintBox2->update();
}

void TEfficiencyForm::ClearTrades()
{
    // The list is emptied first, with its signals held, so no row change arrives while Trades is
    // being cleared. SelectedBar and SelectedMoment keep the last chosen trade.
    ShowTradeLines(ListBox1, {});
    Trades.clear();
}

// A press on 5 and a release on -2 give FromOffset -2 and ToOffset 5 after the swap. A release on
// 5 again makes the offsets equal, and both go back to NoOffset, as they do for a release off the
// points. Without a first offset, H is not stored.
void TEfficiencyForm::TakeSecondOffset(int H)
{
    if (H != NoOffset && FromOffset != NoOffset) {
        ToOffset = H;
        if (ToOffset < FromOffset) std::swap(FromOffset, ToOffset);
    }
    if (H == NoOffset || FromOffset == ToOffset) FromOffset = ToOffset = NoOffset;
}

// ShowTradeLines appends, so call ClearTrades first; otherwise old lines stay above the new ones
// and rows no longer match Trades.
void TEfficiencyForm::ShowListing(TradeListing Listing)
{
    Trades = std::move(Listing.Trades);
    ShowTradeLines(ListBox1, Listing.Lines);
}

// Reads Trades, so the listing of the current pair must be stored beforehand. If WhenCases is set
// and Cases is 0, Distribution is left with its earlier content.
SelectionStatistics TEfficiencyForm::CountSelection(int Occurrences, bool WhenCases)
{
    const SelectionStatistics s = ComputeSelectionStatistics(FindDynamic->TimeSet, Trades, FromOffset,
                                                             ToOffset, Testing.From, Testing.To);
    if ((!WhenCases || s.Cases >= 1) && Distribution)
        BuildSelectionDistribution(*Distribution, Table.OccurrenceChanges, Table.ArraysN, FromOffset,
                                   ToOffset, Occurrences);
    return s;
}

void TEfficiencyForm::TakeWholeTestingInterval(QWidget* Strip)
{
    if (!FindDynamic) return;
    Testing = WholeTestingInterval(*FindDynamic);
    Strip->update();
}

// AnchorX and ReleaseX are pixels in Strip's own coordinates, because the interval is derived from
// a rectangle that starts at 0. FindDynamic must be set.
void TEfficiencyForm::TakeDraggedInterval(QWidget* Strip, int AnchorX, int ReleaseX)
{
    Testing =
        StripDragInterval(*FindDynamic, TRect{0, 0, Strip->width(), Strip->height()}, AnchorX, ReleaseX);
    Strip->update();
}

void TEfficiencyForm::SaveInterval()
{
    try {
        platform::IniFile ini(EfficiencySettingsPath());
        ini.WriteInteger("OPTIONS", "EffTest", SpinEdit1->value());
        ini.UpdateFile();
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The settings file \"") + EfficiencyTestSettingsFile +
                              "\" cannot be written: " + e.what());
    }
}

// The text is three formats plus 6 fixed characters. A format of 5 characters gives 21; one of 13
// gives exactly 45, and from 14 on the cut removes the end, first the closing "$".
std::string TradePriceTemplate(const TFindDynamic& Series)
{
    const std::string f = Series.TimeSet.SlotFormat(EfficiencyPriceSlot);
    return (f + "$->" + f + "$=" + f + "$").substr(0, 45);
}

// Empty entries stay in the result, in the order of the list found, so callers have to test for
// EmptyValue, as FillMomentBox and NewEventsInformation do.
std::vector<double> FindOccurrences(const TFindDynamic& Series, const TEventDef& Event,
                                    TPrice_Ev_TTime_Set* PriceEvents, bool Breakable)
{
    TSingleEventsList found;
    const WorkMonitor monitor = ProgressWorkMonitor();
    const bool progress = ProgressDisplayEnabled;
    if (progress) ProgressStart("", "", Breakable);
    ComputeEventSeries(Series, Event, found, progress ? &monitor : nullptr, true, PriceEvents);
    if (progress) ProgressDone();
    std::vector<double> moments;
    for (int i = 0; i < found.Count(); ++i)
        moments.push_back(found.Item(i).Value);
    return moments;
}

void OpenInvolvedPrices(QWidget* Owner)
{
    if (const auto& dialog = EfficiencyInvolvedPricesDialog())
        dialog(Owner);
    else
        platform::ShowMessage("The price-inclusion dialog is not available on this system");
}

TFlickerFreePaintBox* EfficiencyPaintBox(QWidget* parent, const char* name, int minHeight)
{
    auto* p = new TFlickerFreePaintBox(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setMinimumHeight(minHeight);
    return p;
}

std::filesystem::path EfficiencySettingsPath()
{
    return ProgramPath(ProgramFolder() + EfficiencyTestSettingsFile);
}

void ReadEfficiencyInterval(QSpinBox* SpinEdit)
{
    try {
        const std::filesystem::path file = EfficiencySettingsPath();
        if (std::filesystem::exists(file)) {
            const platform::IniFile ini(file);
            // The current value serves as the default, so a missing key changes nothing. QSpinBox
            // clamps to its range, so widen the range before calling: with 1..30 a stored 45 would
            // become 30.
            SpinEdit->setValue(ini.ReadInteger("OPTIONS", "EffTest", SpinEdit->value()));
        }
    } catch (const std::exception&) {
    }
}

// The callback is copied into the lambda, so the result does not depend on Shared staying alive.
// Pending events are processed at each progress report, which means other handlers can run in the
// middle of the work. Shared's shouldBreak is not taken over.
WorkMonitor PumpingWorkMonitor(const WorkMonitor& Shared)
{
    WorkMonitor monitor;
    monitor.onProgress = [onProgress = Shared.onProgress](double f) {
        if (onProgress) onProgress(f);
        platform::ProcessPendingEvents();
    };
    return monitor;
}

int HitTestProfile(const std::vector<QPoint>& PointPixels, int N, int X, int Y, int Tolerance)
{
    std::vector<OffsetPixel> pixels;
    pixels.reserve(PointPixels.size());
    for (const QPoint& p : PointPixels)
        pixels.push_back({p.x(), p.y()});
    return HitTestOffset(pixels, N, X, Y, Tolerance);
}

// Lines that are not empty are added below those already there; just an empty vector clears the
// list. Held signals keep ListBox1Click from running while the list and Trades differ.
void ShowTradeLines(QListWidget* ListBox, const std::vector<std::string>& Lines)
{
    ListBox->blockSignals(true);
    if (Lines.empty()) ListBox->clear();
    for (const std::string& line : Lines)
        ListBox->addItem(platform::ToUnicode(line));
    ListBox->blockSignals(false);
}

QLabel* NewPointPicture(QWidget* PaintBox)
{
    // An odd size gives a true centre pixel: Middle is 11, with 11 pixels on either side. The
    // disc's bounds run from 6 to 17.
    constexpr int Size = 23, Middle = Size / 2;
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is turned into a pixmap. Drawing order
        // matters too: the cross comes last so that it lies over the disc.
        QPainter painter(&image);
        platform::Canvas canvas(&painter);
        canvas.pen.Color = platform::clBlack;
        canvas.brush.Style = platform::BrushStyle::Clear;
        canvas.Rectangle(0, 0, Size, Size);
        canvas.pen.Color = platform::RGBColor(128, 0, 128);
        canvas.brush.Style = platform::BrushStyle::Solid;
        canvas.brush.Color = platform::RGBColor(255, 255, 0);
        canvas.Ellipse(Middle - 5, Middle - 5, Middle + 6, Middle + 6);
        canvas.pen.Color = platform::clBlack;
        canvas.MoveTo(Middle, 2);
        canvas.LineTo(Middle, Size - 2);
        canvas.MoveTo(2, Middle);
        canvas.LineTo(Size - 2, Middle);
    }
    auto* picture = new QLabel(PaintBox);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QPixmap::fromImage(image));
    picture->hide();
    return picture;
}

void ShowPointPicture(QLabel* Picture, QWidget* PaintBox, bool OverPoint)
{
    if (OverPoint) {
        // The label must take the pixmap's size before its width is used. In a box 500 pixels
        // wide, the 23 pixel picture goes to x = 500 - 23 - 2 = 475.
        Picture->adjustSize();
        Picture->move(PaintBox->width() - Picture->width() - 2, 2);
        Picture->show();
        PaintBox->setCursor(Qt::CrossCursor);
    } else {
        Picture->hide();
        PaintBox->unsetCursor();
    }
}

TSS_S34A* NewEventsInformation(platform::Form* Owner, TFindDynamic* Series, const QString& EventText,
                               const MoveTable& Table, const TestingInterval& Testing,
                               const std::vector<double>& Moments, int BuyOffset, int SellOffset)
{
    auto* w = new TSS_S34A(Owner);
    w->setFont(Owner->font());
    w->FindDynamic = Series;
    w->Panel1->setText(EventText);
    w->SetOffsetRange(Table.N);
    w->PeriodFrom = w->HoldFrom = Testing.From;
    w->PeriodTo = w->HoldTo = Testing.To;
    for (double t : Moments)
        if (t != EmptyValue) w->Points.push_back({t});
    // AvgChange has offset 0 at index MaxAvgOffset, so N = 10 fills the indexes from MaxAvgOffset
    // - 10 to MaxAvgOffset + 10. Table.N must not exceed MaxAvgOffset, or the index leaves the
    // array.
    for (int j = -Table.N; j <= Table.N; ++j)
        w->AvgChange[static_cast<std::size_t>(j + MaxAvgOffset)] = Table.Avg(j);
    w->BuyOffset = BuyOffset;
    w->SellOffset = SellOffset;
    return w;
}

void PaintTradeMoment(platform::Canvas& Canvas, const TRect& Client, TFindDynamic* Series, int SelectedBar,
                      int K, double SelectedMoment)
{
    if (SelectedBar == -1 || !Series || Series->TimeSet.Count() == 0) return;
    // At least 2, because the mapping divides by the distance between bar 1 and the last bar.
    const int bars = std::max(2, Series->BarCount());
    const auto momentOf = [&](int b) {
        return static_cast<double>(LinearInterp(Series->TMin, Series->TMax, 1, bars, b));
    };
    // Bar 1 lies at TMin. With 101 bars over 100 days, SelectedBar 50 and K 10 span bars 40 to 60,
    // that is TMin + 39 to TMin + 59 days.
    const double tFrom = momentOf(SelectedBar - K), tTo = momentOf(SelectedBar + K);
    // Stops an empty span, such as K = 0 gives, before tTo - tFrom is used as a divisor below.
    // Written as a negation, the test also rejects NaN.
    if (!(tTo > tFrom)) return;
    constexpr int CloseSlot = 3;
    TTime_Set& s = Series->TimeSet;
    // The ranges of the chart's own period, the main chart's put back afterwards.
    const TVisibleRangesKeeper keeper(s);
    // This overwrites the visible ranges inside the shared series, so the keeper has to exist
    // before the call, and the price scale, which reads them, has to come after it.
    s.CalcRangesInPeriod(false, tFrom, tTo, 10000.0);

    // Bars in the top 75 % (50 % with the volume shown, the volume below them down to 75 %), the time
    // axis below, the price scale in the left 20 %.
    const int w = Client.Right - Client.Left, h = Client.Bottom - Client.Top;
    const bool volume = s.ShownSlots.test(HistoryVolumeSlot);
    // Multiplying before dividing keeps the integer arithmetic from dropping to 0. A client of 400
    // x 200 gives left 80, axisTop 150 and barsBottom 100 with the volume or 150 without it, where
    // the bars reach down to the axis.
    const int left = Client.Left + w * 20 / 100;
    const int barsBottom = Client.Top + h * (volume ? 50 : 75) / 100;
    const int axisTop = Client.Top + h * 75 / 100;
    const TRect chart{left, Client.Top, Client.Right, barsBottom};
    const TChartLook look = ProgramChartLook();
    // A period whose closes do not vary has no range to scale and gets no price scale. An
    // exception from the scale is dropped so that the rest of the chart is still drawn.
    if (s.VisibleMax[CloseSlot] > s.VisibleMin[CloseSlot]) {
        try {
            Canvas.pen.Color = platform::clBlack;
            DrawPriceScale(Canvas, TRect{Client.Left, Client.Top, left, barsBottom}, 1,
                           s.VisibleMin[CloseSlot], s.VisibleMax[CloseSlot], "");
        } catch (const std::exception&) {
        }
    }
    if (PriceBarsShown)
        PaintBars(s, Canvas, chart, TRect{0, 0, 0, 0}, static_cast<platform::TColor>(s.SlotColor[CloseSlot]),
                  static_cast<platform::TColor>(s.SlotColor2[CloseSlot]), tFrom, tTo, 0, 10000.0, look);
    TByteSet indicators = s.ShownSlots;
    // The volume has its own strip below; left in this set it would also be drawn over the bars.
    // The set is a copy, so the series' ShownSlots stays unchanged.
    indicators.reset(HistoryVolumeSlot);
    PaintSlots(s, Canvas, chart, indicators, s.SlotColor, s.SlotColor2, SlotPolyline, tFrom, tTo, 0, 10000.0);
    if (volume) {
        const auto v = static_cast<std::size_t>(HistoryVolumeSlot);
        PaintSlot(s, Canvas, TRect{left, barsBottom, Client.Right, axisTop}, HistoryVolumeSlot,
                  static_cast<platform::TColor>(s.SlotColor[v]),
                  static_cast<platform::TColor>(s.SlotColor2[v]), SlotPolyline, tFrom, tTo, 0, 10000.0);
    }
    // The chosen moment, the base line under the bars and the time axis.
    const int x = left + static_cast<int>(
                             std::lround((SelectedMoment - tFrom) / (tTo - tFrom) * (Client.Right - left)));
    Canvas.pen = platform::Pen{};
    Canvas.pen.Color = platform::clRed;
    Canvas.pen.Width = 2;
    // x places the moment linearly between left and Client.Right: with left 80, right 400 and a
    // moment halfway through the period, it is 80 + 160 = 240.
    Canvas.MoveTo(x, Client.Top);
    Canvas.LineTo(x, barsBottom);
    Canvas.pen = platform::Pen{};
    Canvas.MoveTo(left, barsBottom);
    Canvas.LineTo(Client.Right, barsBottom);
    // The axis gets the same left and right edges and the same period as the bars, which keeps its
    // times under the matching bars.
    Series->DrawTimeScale(Canvas, TRect{left, axisTop, Client.Right, Client.Bottom}, tFrom, tTo);
    Canvas.pen = platform::Pen{};
}

void PaintDistributionCounts(platform::Canvas& Canvas, const TRect& Area, int FontSize, int Margin,
                             const std::string& Down, const std::string& Up)
{
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(FontSize);
    Canvas.font.Bold = true;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.font.Color = platform::clBlue;
    Canvas.TextOut(Margin, Area.Bottom - 20, Down);
    if (Up.empty()) return;
    Canvas.font.Color = platform::clRed;
    // TextWidth depends on the font, so name, size and weight must be set before this. With
    // Area.Right 300, Margin 5 and a text 40 wide, Up starts at 255 and ends 5 pixels before the
    // edge.
    Canvas.TextOut(Area.Right - Margin - Canvas.TextWidth(Up), Area.Bottom - 20, Up);
}

void PaintTradeBox(platform::Canvas& Canvas, const TRect& Client, bool ChartShown,
                   TSpecDistribution* Distribution, TFindDynamic* Series, int SelectedBar, int K,
                   double SelectedMoment, const std::string& Down, const std::string& Up)
{
    // Brush and pen are reset first because the canvas may still carry settings from earlier
    // drawing, and the fill would use them.
    Canvas.brush = platform::Brush{};
    Canvas.pen = platform::Pen{};
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    if (ChartShown) {
        PaintTradeMoment(Canvas, Client, Series, SelectedBar, K, SelectedMoment);
        return;
    }
    if (Distribution) Distribution->DrawHistogram(Canvas, Client);
    // The counts are drawn even without a Distribution. The call leaves the brush style at Clear,
    // hence the reset after it.
    PaintDistributionCounts(Canvas, Client, 11, 5, Down, Up);
    Canvas.brush = platform::Brush{};
}

} // namespace qv
