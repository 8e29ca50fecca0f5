/*
 * Lets the user define one output of the network, try it on the price history and hand it over.
 * Each show runs Prepare, which makes empty results; Try then fills Definition from the current
 * page, builds a TStockEventStruct from it and copies out either event bars or a value series.
 * SeriesMode decides which of the two counts, for the OK button, the preview and the final result.
 * OkClick drops the other one, and ExecuteOutputsMaster moves what is left to the caller. The time
 * axis and the series belong to the caller and must stay alive while the window uses them.
 */
#include "models/neural/ui/outputsmaster/outputs_master_window.hpp"

#include "astro/darray/d_array.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/geometry/rect.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/integer_list.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_time_text.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/outputs/outputs_file.hpp"
#include "models/neural/signals/bss_algorithm.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/descriptor/descriptor_settings.hpp"
#include "prices/descriptor/indicator_captions.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <set>

namespace qv {

using platform::Named;

namespace {

// Marks a place in Series that has no value yet. It is compared with ==, so it must be stored and
// tested as exactly this constant.
constexpr double Empty = 1e10;

// The preview box: paints through the window and shows the date under the mouse.
class PreviewBox : public QWidget
{
public:
    explicit PreviewBox(TDSS_50Add_New* Owner) : QWidget(Owner), owner_(Owner)
    {
        // Without tracking, Qt sends move events only while a mouse button is held, and the date
        // would not follow the pointer.
        setMouseTracking(true);
        setMinimumSize(300, 140);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        platform::Canvas canvas(&painter);
        owner_->PaintPreview(canvas, TRect{0, 0, width(), height()});
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Both moments are 0 until a series with bars is prepared, so there is no date to show
        // then. Otherwise the position is scaled linearly: x = 100 in a box 400 wide is a quarter
        // of the way from FirstMoment to LastMoment.
        if (owner_->LastMoment <= owner_->FirstMoment || width() <= 0) return;
        const double t = owner_->FirstMoment + (owner_->LastMoment - owner_->FirstMoment) *
                                                   event->position().x() / static_cast<double>(width());
        owner_->StatusBar->setText(QString::fromStdString(JulianCenturiesToDateText(t)));
    }

private:
    TDSS_50Add_New* owner_;
};

// Bit k of the mask stands for kind k, so a mask of 10 (binary 1010) gives the kinds 1 and 3. Bits
// 0 to 30 are read; the sign bit is left out.
std::set<int> KindsOfMask(int Mask)
{
    std::set<int> kinds;
    for (int k = 0; k < 31; ++k)
        if ((Mask >> k) & 1) kinds.insert(k);
    return kinds;
}

int TimeAxisCount(const TOrvuDoubleList* Axis)
{
    return Axis ? Axis->Count() : 0;
}

} // namespace

std::string OutputFigureText(double Value)
{
    return FormatFloatText("%f", Value);
}

TOutputsMasterResult::TOutputsMasterResult() = default;
TOutputsMasterResult::~TOutputsMasterResult() = default;

TDSS_50Add_New::TDSS_50Add_New(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("DSS_50Add_New"));
    setWindowTitle(QString::fromLatin1(OutputsMasterCaption));

    // The handlers compare the current tab index with PercentPage, TurningPointsPage and
    // PriceIndicesPage, so the order in which the tabs are added below has to agree with those
    // constants.
    Pages = Named(new QTabWidget(this), "NoteBook");
    auto* percent = new QWidget(Pages);
    ComboBox1 = Named(new QComboBox(percent), "ComboBox1");
    ComboBox1->addItems({QStringLiteral("Up"), QStringLiteral("Down")});
    ComboBox1->setCurrentIndex(0);
    NumInp1 = Named(new TNumInp(percent), "NumInp1");
    NumInp1->SetDecimals(4);
    NumInp1->SetMax(100);
    NumInp1->SetValue(3);
    ComboBox3 = Named(new QComboBox(percent), "ComboBox3");
    ComboBox3->addItems({QStringLiteral("Prior Close to Current Close"), QStringLiteral("Open and Close")});
    ComboBox3->setCurrentIndex(0);
    auto* percentLayout = new QVBoxLayout(percent);
    auto* changes = new QGroupBox(QStringLiteral("Price Changes"), percent);
    auto* changesLayout = new QHBoxLayout(changes);
    changesLayout->addWidget(ComboBox1);
    changesLayout->addWidget(new QLabel(QStringLiteral("on"), changes));
    changesLayout->addWidget(NumInp1);
    changesLayout->addWidget(new QLabel(QStringLiteral("%"), changes));
    percentLayout->addWidget(changes);
    auto* compare = new QHBoxLayout;
    compare->addWidget(new QLabel(QStringLiteral("Compare"), percent));
    compare->addWidget(ComboBox3, 1);
    percentLayout->addLayout(compare);
    percentLayout->addStretch();
    Pages->addTab(percent, QStringLiteral("Up/Down Percent"));

    auto* turning = new QWidget(Pages);
    auto* kindBox = new QGroupBox(QStringLiteral("Turning Points Kind"), turning);
    SpeedButton1 = platform::Checkable(
        platform::MakeToolButton(kindBox, "SpeedButton1", QStringLiteral("\u25B2"), "TOP points"));
    SpeedButton2 = platform::Checkable(
        platform::MakeToolButton(kindBox, "SpeedButton2", QStringLiteral("\u25BC"), "BOTTOM points"));
    SpeedButton3 = platform::Checkable(
        platform::MakeToolButton(kindBox, "SpeedButton3", QStringLiteral("\u25C6"), "Abs Trend changes"));
    SpeedButton4 = platform::Checkable(
        platform::MakeToolButton(kindBox, "SpeedButton4", QStringLiteral("\u00B1"), "Trend changes"));
    SpeedButton5 = platform::Checkable(
        platform::MakeToolButton(kindBox, "SpeedButton5", QStringLiteral("\u223F"), "Detr Zigzag"));
    SpeedButton5->setChecked(true);
    auto* group = new QButtonGroup(this);
    // With one button checked beforehand, the exclusive group keeps exactly one shape down.
    // TryTurningPoints relies on this when it looks for the checked button.
    group->setExclusive(true);
    auto* kindLayout = new QHBoxLayout(kindBox);
    for (int i = 0; i < 5; ++i) {
        group->addButton(ShapeButton(i));
        kindLayout->addWidget(ShapeButton(i));
    }
    auto* turningLayout = new QVBoxLayout(turning);
    turningLayout->addWidget(kindBox);
    turningLayout->addStretch();
    Pages->addTab(turning, QStringLiteral("Turning Points"));

    Frame = new TFrame_Stock_Index(Pages);
    Frame->setObjectName(QStringLiteral("Frame_Stock_Index1"));
    // The mask leaves out the kind of the program's default series record, which the frame shows
    // first: that kind is offered as well.
    std::set<int> kinds = KindsOfMask(OutputsFrameKindMask);
    kinds.insert(DefaultRpoDescriptor.Kind);
    Frame->Init(-1, this, nullptr, kinds);
    Frame->SetStockIndex(DefaultRpoDescriptor);
    Pages->addTab(Frame, QStringLiteral("Price Indices"));
    Pages->setCurrentIndex(PriceIndicesPage);

    BitBtn6 = Named(new QPushButton(QStringLiteral("Try"), this), "BitBtn6");
    BitBtn2 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn2");
    BitBtn3 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn3");
    BitBtn7 = Named(new QPushButton(QStringLiteral("Default"), this), "BitBtn7");
    BitBtn7->setToolTip(QStringLiteral("Default"));
    BitBtn2->setEnabled(false);

    auto* dates = new QGroupBox(QStringLiteral("Dates"), this);
    PaintBox1 = new PreviewBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    auto* datesLayout = new QVBoxLayout(dates);
    datesLayout->addWidget(PaintBox1);
    StaticText1 = Named(new QLabel(this), "StaticText1");
    StatusBar = Named(new QLabel(this), "StatusBar1");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn6);
    buttons->addWidget(StaticText1, 1);
    buttons->addWidget(BitBtn7);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addWidget(dates, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar);

    connect(BitBtn6, &QPushButton::clicked, this, [this] { TryClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { DefaultClick(); });

    // Changing the page or the shape button can switch SeriesMode without a new Try, and neither
    // is connected to RefreshOk. The timer brings the OK button up to date within about 1.5
    // seconds.
    auto* timer = new QTimer(this);
    timer->setInterval(1500);
    connect(timer, &QTimer::timeout, this, [this] {
        if (isVisible()) RefreshOk();
    });
    timer->start();
}

TDSS_50Add_New::~TDSS_50Add_New() = default;

QToolButton* TDSS_50Add_New::ShapeButton(int Index) const
{
    QToolButton* const buttons[] = {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5};
    return buttons[Index];
}

void TDSS_50Add_New::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    Prepare();
}

// Starts a fresh round: new empty results replace the old ones, with one series slot for each
// moment of the time axis. It runs on each show, and also from the Try methods when Bars does not
// exist. The saved defaults are read here too, so they replace the choices left in the form from
// an earlier show.
void TDSS_50Add_New::Prepare()
{
    Bars = std::make_unique<TOrvuIntegerList>();
    const int n = TimeAxisCount(TimeAxis);
    Series = std::make_unique<TDArray>(0, n - 1);
    Series->Fill(Empty);
    FirstMoment = LastMoment = 0;
    if (AstroSeries && AstroSeries->TimeSet.Count() > 0) {
        const TTime_Set& h = AstroSeries->TimeSet;
        // Bars of the time set count from 1, so the last one is Bar(Count); the items of the time
        // axis count from 0.
        FirstMoment = h.Bar(1)->Time;
        LastMoment = h.Bar(h.Count())->Time;
    }
    ReadDefaults();
    RefreshOk();
}

void TDSS_50Add_New::keyPressEvent(QKeyEvent* event)
{
    if (platform::IsBreakKey(event->key(), event->text())) platform::SetBreakFlag(true);
    platform::Form::keyPressEvent(event);
}

// True when the current choice yields a value for each moment rather than a list of event bars. On
// the turning points page this holds for the last two shapes; TOP, BOTTOM and Abs Trend changes
// give bars.
bool TDSS_50Add_New::SeriesMode() const
{
    switch (Pages->currentIndex()) {
    case PriceIndicesPage:
        return true;
    case TurningPointsPage:
        return SpeedButton4->isChecked() || SpeedButton5->isChecked();
    default:
        return false;
    }
}

void TDSS_50Add_New::SetCommon()
{
    Definition.OutBSS = DefaultBSSAlgorithm;
}

bool TDSS_50Add_New::TryClick()
{
    switch (Pages->currentIndex()) {
    case PercentPage:
        return TryPercent();
    case TurningPointsPage:
        return TryTurningPoints();
    default:
        return TryPriceIndex();
    }
}

bool TDSS_50Add_New::TryPercent()
{
    TOutputDefinition& d = Definition;
    d.OutKind = 0;
    SetCommon();
    const double figure = NumInp1->AsDouble();
    // The percentage becomes a positive fraction, 3 giving 0.03; the direction is carried by
    // ComboBox1ItemIndex and Kind instead.
    d.CriticalChange = std::fabs(figure) / 100.0;
    d.ComboBox1ItemIndex = ComboBox1->currentIndex();
    d.ComboBox3ItemIndex = ComboBox3->currentIndex();
    const std::string v = OutputFigureText(figure);
    const bool down = d.ComboBox1ItemIndex == 1;
    // Kind runs opposite to the combo box: "Up" is item 0 but Kind 1, and "Down" is item 1 but
    // Kind 0.
    d.Kind = down ? 0 : 1;
    d.FullName = (down ? "Price goes down " : "Price goes up ") + v + " %";
    d.ShortName = (down ? "Down " : "Up ") + v + " %";
    if (!Bars) Prepare();
    Bars->Clear();
    if (AstroSeries) {
        // The event struct does the search in its constructor or on request and lives only in this
        // block, so the bar numbers are copied into Bars before it goes.
        const TStockEventStruct target(AstroSeries->TimeSet, d, TimeAxisCount(TimeAxis));
        for (const std::int32_t bar : target.EventBars())
            Bars->Add(bar);
    }
    StaticText1->setText(QString::number(Bars->Count()) + QStringLiteral(" points"));
    PaintBox1->update();
    RefreshOk();
    return Bars->Count() > 0;
}

// Asks for the zigzag settings first and returns false when that dialog is left, with Definition
// and the earlier results untouched. After that it copies the settings into Definition and fills
// both Bars and Series, leaving the choice between them to SeriesMode.
bool TDSS_50Add_New::TryTurningPoints()
{
    if (!Bars) Prepare();
    // The program's zigzag descriptor is edited with its flag byte 1; the byte is put back however
    // the preview ends.
    struct FlagRestore
    {
        std::uint8_t saved = ZigzagSettings.ZzFlag;
        ~FlagRestore() { ZigzagSettings.ZzFlag = saved; }
    } restore;
    ZigzagSettings.ZzFlag = 1;
    if (!EditZigzagIndicator(font(), ZigzagSettings, nullptr, 0)) return false;

    TOutputDefinition& d = Definition;
    d.OutKind = 1;
    SetCommon();
    d.Indicator = ZigzagSettings;
    // The copy must not inherit the 1 that was set only for editing; it gets its flag back below
    // for "Detr Zigzag" alone.
    d.Indicator.ZzFlag = 0;
    for (int i = 0; i < 5; ++i)
        d.SpeedButtonDown[static_cast<std::size_t>(i)] = ShapeButton(i)->isChecked();
    const std::string z = OutputFigureText(ZigzagSettings.ZzPercent);
    struct Choice
    {
        std::int32_t code;
        const char* longName;
        const char* shortName;
    };
    // The entries stand in the order of ShapeButton, since the same index i picks both the button
    // and its codes and names.
    static constexpr Choice choices[] = {{2, "TOP point (", "Trend->TOP "},
                                         {3, "BOTTOM point (", "Trend->BOTTOM "},
                                         {10, "Abs Trend changes (", "Abs Trend Changes "},
                                         {11, "Trend changes (", "Trend Changes "},
                                         {12, "Detr Zigzag (", "Detr Zigzag "}};
    for (int i = 0; i < 5; ++i) {
        if (!ShapeButton(i)->isChecked()) continue;
        d.Kind = choices[i].code;
        d.FullName = choices[i].longName + z + "%)";
        d.ShortName = choices[i].shortName + z + "%";
        if (i == 4) d.Indicator.ZzFlag = 1;
        break;
    }
    Series->Fill(Empty);
    Bars->Clear();
    if (AstroSeries) {
        const TStockEventStruct target(AstroSeries->TimeSet, d, TimeAxisCount(TimeAxis));
        for (const std::int32_t bar : target.EventBars())
            Bars->Add(bar);
        // Stops at the shorter of the two: a target of 500 values on an axis of 400 moments fills
        // 400.
        for (int j = 0; j < target.SeriesCount() && j < Series->Count(); ++j)
            Series->SetValue(j, target.ValueAt(j));
    }
    // Places the target did not fill become 0, so the series handed over from this page holds no
    // Empty marks. TryPriceIndex leaves its marks in place.
    for (int j = 0; j < Series->Count(); ++j)
        if (Series->GetValue(j) == Empty) Series->SetValue(j, 0.0);
    StaticText1->clear();
    PaintBox1->update();
    RefreshOk();
    return ResultUsable();
}

// Takes the indicator from the frame and lets the caption functions write both names. Only Series
// is refilled; Bars is not used on this page, because SeriesMode is true for it.
bool TDSS_50Add_New::TryPriceIndex()
{
    if (!Bars) Prepare();
    TOutputDefinition& d = Definition;
    d.Kind = 4;
    d.OutKind = 2;
    SetCommon();
    Frame->GetStockIndex(d.Indicator);
    IndicatorCaption(d.Indicator, d.FullName);
    IndicatorShortCaption(d.Indicator, d.ShortName);
    Series->Fill(Empty);
    if (AstroSeries) {
        const TStockEventStruct target(AstroSeries->TimeSet, d, TimeAxisCount(TimeAxis));
        for (int j = 0; j < target.SeriesCount() && j < Series->Count(); ++j)
            Series->SetValue(j, target.ValueAt(j));
    }
    PaintBox1->update();
    RefreshOk();
    return ResultUsable();
}

// Judges by the page and shape chosen now, as SeriesMode reads them from the controls at the time
// of the call. Missing results count as unusable, which covers the time after OK or Cancel has
// released them.
bool TDSS_50Add_New::ResultUsable() const
{
    if (SeriesMode())
        return Series && Series->Count() > 0 && Series->HasData(0, static_cast<int>(Series->Count()) - 1);
    return Bars && Bars->Count() > 0;
}

void TDSS_50Add_New::RefreshOk()
{
    BitBtn2->setEnabled(ResultUsable());
}

void TDSS_50Add_New::OkClick()
{
    // SeriesMode must be asked while the controls still show the user's choice. Just one result
    // survives, and ExecuteOutputsMaster tells by the null pointer which kind it has.
    if (SeriesMode())
        Bars.reset();
    else
        Series.reset();
    OutputColourPreset(Definition, OutputCount);
    SetModalResult(platform::mrOk);
}

void TDSS_50Add_New::CancelClick()
{
    Bars.reset();
    Series.reset();
    SetModalResult(platform::mrCancel);
}

// Stores the present choices as the new defaults; it does not bring the old ones back. The frame's
// indicator, the percent page's controls and the page index are written, but not the turning point
// shape. File errors are caught here and shown, as an exception must not leave a Qt slot.
void TDSS_50Add_New::DefaultClick()
{
    try {
        TSpecIniFile ini(ProgramPath(OutputsDefaultsFile));
        TIndicatorDescriptor rec;
        Frame->GetStockIndex(rec);
        WriteIndicatorDescriptor(ini, OutputsIndexSection, rec);
        WriteControls(ini, OutputsControlsSection, {ComboBox1, ComboBox3, NumInp1});
        ini.WriteInteger(OutputsPageSection, "PageIndex", Pages->currentIndex());
        ini.UpdateFile();
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

void TDSS_50Add_New::ReadDefaults()
{
    const std::filesystem::path file = ProgramPath(OutputsDefaultsFile);
    std::error_code error;
    // The overload with an error code does not throw, so a missing or unreachable file just means
    // no defaults.
    if (!std::filesystem::exists(file, error)) return;
    try {
        const TSpecIniFile ini(file);
        TIndicatorDescriptor rec;
        // The record starts from what the frame shows, so any field the read leaves alone keeps
        // its present value.
        Frame->GetStockIndex(rec);
        ReadIndicatorDescriptor(ini, OutputsIndexSection, rec);
        Frame->SetStockIndex(rec);
        ReadControls(ini, OutputsControlsSection, {ComboBox1, ComboBox3, NumInp1});
        const int page = ini.ReadInteger(OutputsPageSection, "PageIndex", Pages->currentIndex());
        // A stored page is taken only if it exists and is visible. ExecuteOutputsMaster may have
        // hidden the price indices tab before the show, and a default saved on that tab must not
        // bring it up.
        if (page >= 0 && page < Pages->count() && Pages->isTabVisible(page)) Pages->setCurrentIndex(page);
    } catch (const platform::FileError&) {
        // An unreadable file leaves the form's choices.
    }
}

void TDSS_50Add_New::PaintPreview(platform::Canvas& C, const TRect& R) const
{
    C.brush.Color = platform::clWhite;
    C.brush.Style = platform::BrushStyle::Solid;
    C.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    if (!AstroSeries || !(LastMoment > FirstMoment) || R.Right <= R.Left || R.Bottom <= R.Top) return;
    const double span = LastMoment - FirstMoment;
    const int width = R.Right - R.Left;
    // Maps a moment to a pixel column, halfway through the span giving the middle of the box. The
    // check above guarantees that span is not zero.
    auto xOf = [&](double t) {
        return R.Left + static_cast<int>(std::lround((t - FirstMoment) / span * width));
    };
    TTime_Set& h = AstroSeries->TimeSet;
    const int axis = TimeAxisCount(TimeAxis);
    // Kept as a lambda because the two modes need the bars at different depths: over the red event
    // lines in one, between the band and the red curve in the other.
    auto bars = [&] {
        h.CalcRangesInPeriod(false, FirstMoment, LastMoment, 10000.0);
        PaintBars(h, C, R, TRect{}, platform::clBlack, 0, FirstMoment, LastMoment, 0, 10000.0,
                  ProgramChartLook());
    };
    if (!SeriesMode()) {
        C.pen.Color = platform::clRed;
        C.pen.Width = 1;
        if (Bars)
            for (int i = 0; i < Bars->Count(); ++i) {
                const int b = Bars->GetItem(i);
                // Event bars index the time axis from 0; a number outside it is skipped rather
                // than looked up.
                if (b < 0 || b >= axis) continue;
                const int x = xOf(TimeAxis->GetItem(b));
                C.MoveTo(x, R.Top);
                C.LineTo(x, R.Bottom);
            }
        bars();
        return;
    }
    const int height = R.Bottom - R.Top;
    // The box covers 1.1 at the top to -1.1 at the bottom, leaving a margin around the range. At a
    // height of 220, the value 1 lies 10 below the top, 0 at 110 and -1 at 210.
    auto yOf = [&](double v) { return R.Top + static_cast<int>(std::lround((1.1 - v) / 2.2 * height)); };
    // The band marks the series' range -1..1 behind the bars and the line.
    C.brush.Color = OutputsPreviewBandColor;
    C.FillRect(R.Left, yOf(1.0), R.Right, yOf(-1.0));
    bars();
    if (!Series) return;
    C.pen.Color = platform::clRed;
    C.pen.Width = 2;
    const int n = std::min<int>(axis, static_cast<int>(Series->Count()));
    for (int j = 1; j < n; ++j) {
        double a = Series->GetValue(j - 1), b = Series->GetValue(j);
        // A stretch with no data stays blank, but a segment with one empty end is drawn from or to
        // 0: Empty followed by 0.6 gives a line from 0 up to 0.6.
        if (a == Empty && b == Empty) continue;
        if (a == Empty) a = 0;
        if (b == Empty) b = 0;
        C.MoveTo(xOf(TimeAxis->GetItem(j - 1)), yOf(a));
        C.LineTo(xOf(TimeAxis->GetItem(j)), yOf(b));
    }
    C.pen.Width = 1;
}

// Runs the window modally and fills Result only on success; when it returns false, Result is
// unchanged. The pointers and the tab's visibility are set before RunModal, because the show
// triggers Prepare, which reads them.
bool ExecuteOutputsMaster(TDSS_50Add_New& Window, const TOrvuDoubleList& TimeAxis, bool PriceIndices,
                          const QFont& Font, TFindDynamic* Series, TOutputsMasterResult& Result)
{
    Window.TimeAxis = &TimeAxis;
    Window.AstroSeries = Series;
    Window.setFont(Font);
    Window.Pages->setTabVisible(PriceIndicesPage, PriceIndices);
    // The constructor selects the price indices page, so a hidden tab must not stay the current
    // one, or Try would still work on it.
    if (!PriceIndices && Window.Pages->currentIndex() == PriceIndicesPage)
        Window.Pages->setCurrentIndex(PercentPage);
    if (platform::RunModal(Window) != platform::mrOk) return false;
    if (!Window.Series && (!Window.Bars || Window.Bars->Count() == 0)) {
        Window.Bars.reset();
        return false;
    }
    const TOutputDefinition& d = Window.Definition;
    // Moving leaves both pointers of the window null; the next show makes new lists, so the same
    // window can be run again.
    Result.Bars = std::move(Window.Bars);
    Result.Series = std::move(Window.Series);
    Result.LongName = d.FullName.substr(0, 255);
    Result.ShortName = d.ShortName.substr(0, 255);
    Result.Code = d.Kind;
    Result.Direction = d.ComboBox1ItemIndex;
    // This is the figure as entered, 3 for three percent, unlike CriticalChange in the definition.
    // It and the two button states below are passed on whichever page was used, so Code is what
    // tells the kind of output.
    Result.Percent = Window.NumInp1->AsDouble();
    Result.TopDown = Window.SpeedButton1->isChecked();
    Result.BottomDown = Window.SpeedButton2->isChecked();
    return true;
}

} // namespace qv
