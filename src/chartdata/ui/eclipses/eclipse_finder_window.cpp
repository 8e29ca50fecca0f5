/*
 * Searches a span of years for solar and lunar eclipses and occultations by the Moon, and shows
 * the path of the chosen one on a map. Search fills Results and the list side by side, so a row
 * number is an index into both. Choosing a row computes a path into Displayed, which PaintMap lays
 * over the land and towns loaded when the window is shown. BreakFlag stops a search from the
 * handlers that run while it processes pending events, and Busy keeps the window open meanwhile.
 * The report computes its own paths and leaves Displayed alone.
 */
#include "chartdata/ui/eclipses/eclipse_finder_window.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "core/astronames/astro_names.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/time/date_time_text.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/atomic_save.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"

#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>

namespace qv {

namespace fs = std::filesystem;
using platform::FromUnicode;
using platform::Named;
using platform::ToUnicode;

namespace {

// Red is in the lowest byte, the reverse of the usual 0xRRGGBB: 0x00FF8000 gives red 0, green 128,
// blue 255.
QColor FromBgr(std::uint32_t c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// A file of the program folder, found without regard to case; empty when there is no program folder.
std::string ProgramFile(const char* Name)
{
    try {
        return ProgramPath(ProgramFolder() + Name).string();
    } catch (const platform::FileError&) {
        return {};
    }
}

} // namespace

// Words the message for a map file that could not be loaded. An empty path, which ProgramFile
// returns without a program folder, is replaced by the bare file name so that the message still
// names something.
std::string MissingMapFileText(const std::string& File, const char* Name)
{
    // Compared as a string_view to match the characters; comparing the pointers would depend on
    // where the constant is stored.
    const bool towns = std::string_view(Name) == EclipseTownFile;
    return "Cannot read the file " + (File.empty() ? std::string(Name) : File) +
           (towns ? ": the map shows no towns." : ": the map shows the sea without land.");
}

namespace {

TRect Pixels(const QImage& Image)
{
    // Right and Bottom are the width and height, one past the last pixel.
    return {0, 0, Image.width(), Image.height()};
}

// The labels and marks of the towns over the full frame.
void DrawTowns(QPainter& p, const TRect& R, const GeoRect& Geo, const std::vector<TTown>& Towns)
{
    p.save();
    QFont font = platform::WidgetFont("Arial", 8);
    p.setFont(font);
    // The width of this sample text is the yardstick for whether labels fit the map at all and for
    // finding a free spot for each label.
    const int sample = p.fontMetrics().horizontalAdvance(QStringLiteral("Yes it is"));
    const bool labels = TownLabelsFit(R.Right - R.Left, sample);
    // Holds the rectangles of the labels drawn so far. Towns are taken in list order, so an
    // earlier town has the first choice of position.
    std::vector<TRect> placed;
    for (const TTown& town : Towns) {
        if (town.Kind == TownComment) continue;
        const int x = MapX(R, Geo, town.Longitude);
        int y = MapY(R, Geo, town.Latitude);
        const bool capital = town.Kind == TownCapital;
        font.setPointSize(capital ? 9 : town.Kind == TownPlain ? 8 : 7);
        font.setItalic(!capital);
        p.setFont(font);
        p.setPen(capital ? Qt::red : Qt::blue);
        p.setBrush(capital ? Qt::red : town.Kind == TownPlain ? Qt::blue : Qt::green);
        // Without labels the squares shrink from 2 pixels around the centre to 1; capitals keep
        // their size.
        if (capital)
            p.drawEllipse(QRect(QPoint(x - 2, y - 2), QPoint(x + 2, y + 2)));
        else if (labels)
            p.drawRect(QRect(QPoint(x - 2, y - 2), QPoint(x + 2, y + 2)));
        else
            p.drawRect(QRect(QPoint(x - 1, y - 1), QPoint(x + 1, y + 1)));
        if (!labels) continue;
        // Only the height can change here; the label still starts at the x of its mark.
        y = PlaceLabel(placed, x, y, sample);
        const QString name = ToUnicode(town.Name);
        p.setPen(capital ? Qt::red : Qt::black);
        // Measured with the font just set for this kind of town, since the sizes differ between 7
        // and 9 points.
        const QFontMetrics m = p.fontMetrics();
        p.drawText(x, y + m.ascent(), name);
        placed.push_back({x, y, x + m.horizontalAdvance(name), y + m.height()});
    }
    p.restore();
}

} // namespace

// Draws the whole map over the whole image in layers: sea, land, towns, then the path. A null Path
// or Towns leaves out that layer. Because the full frame is used whatever the view, zooming is
// left to the size and position of the widget.
void PaintEclipseMap(QImage& Image, const TMapFile& Map, const TEclipsePath* Path,
                     const std::vector<TTown>* Towns)
{
    QPainter p(&Image);
    const TRect r = Pixels(Image);
    p.fillRect(Image.rect(), QColor(210, 230, 250)); // the sea
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(120, 120, 120));
    p.setBrush(QColor(240, 236, 220));
    QPainterPath land; // every ring in one path: the holes (the Caspian Sea) stay open
    land.setFillRule(Qt::OddEvenFill);
    for (const auto& polygon : Map.Polygons) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const QPointF at(MapX(r, Map.Full, polygon[i].Lon), MapY(r, Map.Full, polygon[i].Lat));
            if (i == 0)
                land.moveTo(at);
            else
                land.lineTo(at);
        }
        land.closeSubpath();
    }
    p.drawPath(land);
    if (Towns) DrawTowns(p, r, Map.Full, *Towns);
    if (Path) {
        // The cells darken the map beneath them.
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        // The colours are combined bit by bit with AND, which can clear bits but never set them: a
        // channel of 210 (0xD2) under 0x80 becomes 128, and white leaves the map unchanged. The
        // order of the cells does not matter for the result.
        for (const CoverageCell& cell : CoverageCells(*Path, r, 0, 0, Map.Full))
            p.fillRect(
                QRect(QPoint(cell.Rect.Left, cell.Rect.Top), QPoint(cell.Rect.Right, cell.Rect.Bottom)),
                FromBgr(cell.Color));
        // Returns to normal drawing, as the mode would otherwise hold for anything painted later
        // with this painter.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

// A bare surface that passes painting and mouse events to the callbacks of its window; a callback
// that is not set is skipped.
TEclipseMapBox::TEclipseMapBox(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
    // Without tracking, Qt reports moves only while a button is held, and the position under the
    // pointer could not be shown continuously.
    setMouseTracking(true);
}

void TEclipseMapBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (OnPaint) OnPaint(p);
}

void TEclipseMapBox::mousePressEvent(QMouseEvent* e)
{
    // The button is not tested, so any mouse button starts a drag.
    if (OnDown) OnDown(e->position().toPoint().x(), e->position().toPoint().y());
}

void TEclipseMapBox::mouseMoveEvent(QMouseEvent* e)
{
    if (OnMove) OnMove(e->position().toPoint().x(), e->position().toPoint().y());
}

void TEclipseMapBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (OnUp) OnUp(e->position().toPoint().x(), e->position().toPoint().y());
}

// --- the path window

TEEclipsePath_Kvr::TEEclipsePath_Kvr() : platform::Form(nullptr)
{
    // The window deletes itself on closing. Its creator sets the view and the path after
    // construction and before showing it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(760, 400);
    PaintBox1 = Named(new TEclipseMapBox(this), "PaintBox1");
    // Reads Path at every painting, so the map appears without a path until one has been set.
    PaintBox1->OnPaint = [this](QPainter& p) {
        QImage image(PaintBox1->size(), QImage::Format_RGB32);
        PaintEclipseMap(image, Map, Path.get(), nullptr);
        p.drawImage(0, 0, image);
    };
    Map.LoadFromFile(ProgramFile(EclipseMapFile));
}

void TEEclipsePath_Kvr::LayoutMap()
{
    // The box always carries the full map; which part of it is seen follows from its size and
    // place inside the window, which clips it. The qv:: is needed because the member of the same
    // name hides the function.
    const TRect r = qv::LayoutMap(width(), height(), Map.Full, Map.View);
    PaintBox1->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

void TEEclipsePath_Kvr::resizeEvent(QResizeEvent* e)
{
    platform::Form::resizeEvent(e);
    // Before the window is visible its size is not final; showEvent does the first layout.
    if (isVisible()) LayoutMap();
}

void TEEclipsePath_Kvr::showEvent(QShowEvent* e)
{
    platform::Form::showEvent(e);
    LayoutMap();
}

// --- the finder

TWEclipseFinder::TWEclipseFinder(platform::Form* owner) : TAjustXYForm(owner)
{
    setWindowTitle(QStringLiteral("Eclipse Finder"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(980, 560);
    auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "GroupBox1");
    SpinEdit3 = Named(new QSpinBox(options), "SpinEdit3");
    SpinEdit3->setRange(0, 3000);
    SpinEdit3->setValue(2000);
    SpinEditDT = Named(new QSpinBox(options), "SpinEditDT");
    SpinEditDT->setRange(1, 10000);
    SpinEditDT->setValue(2);
    PageControl1 = Named(new QTabWidget(options), "PageControl1");
    auto* solar = new QWidget;
    SpinEdit2 = Named(new QSpinBox(solar), "SpinEdit2");
    SpinEdit2->setRange(5, 90);
    SpinEdit2->setValue(15);
    auto* solarRow = new QFormLayout(solar);
    solarRow->addRow(QStringLiteral("Min coverage"), SpinEdit2);
    auto* lunar = new QWidget;
    SpinEdit4 = Named(new QSpinBox(lunar), "SpinEdit4");
    SpinEdit4->setRange(5, 90);
    SpinEdit4->setValue(30);
    auto* lunarRow = new QFormLayout(lunar);
    lunarRow->addRow(QStringLiteral("Min coverage"), SpinEdit4);
    auto* occultation = new QWidget;
    ComboBox2 = Named(new QComboBox(occultation), "ComboBox2");
    auto* occRow = new QFormLayout(occultation);
    occRow->addRow(QStringLiteral("Occultation Moon with"), ComboBox2);
    // The order of the tabs matters: the index of the first three is passed to Search as the kind,
    // and index 3 stands for all kinds.
    PageControl1->addTab(solar, QStringLiteral("Solar"));
    PageControl1->addTab(lunar, QStringLiteral("Lunar"));
    PageControl1->addTab(occultation, QStringLiteral("Occultation"));
    PageControl1->addTab(new QWidget, QStringLiteral("All"));
    SpeedButton1 = Named(new QPushButton(QStringLiteral("Calculate"), options), "SpeedButton1");
    SpeedButton2 = Named(new QPushButton(QStringLiteral("Break"), options), "SpeedButton2");
    SpeedButton2->setEnabled(false);
    SpeedButton3 = Named(new QPushButton(QStringLiteral("Report"), options), "SpeedButton3");
    SpeedButton3->setToolTip(QStringLiteral("Html Document"));
    Panel4 = Named(new QLabel(options), "Panel4");
    Panel4->setVisible(false);
    ProgressBar1 = Named(new QProgressBar(options), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setVisible(false);
    auto* optionsColumn = new QVBoxLayout(options);
    auto* span = new QFormLayout;
    span->addRow(QStringLiteral("From (y)"), SpinEdit3);
    span->addRow(QStringLiteral("years"), SpinEditDT);
    optionsColumn->addLayout(span);
    optionsColumn->addWidget(PageControl1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton3);
    optionsColumn->addLayout(buttons);
    optionsColumn->addWidget(Panel4);
    optionsColumn->addWidget(ProgressBar1);
    ListBox1 = Named(new QListWidget(options), "ListBox1");
    optionsColumn->addWidget(ListBox1, 1);

    auto* preview = Named(new QGroupBox(QStringLiteral("Preview"), this), "GroupBox2");
    BitBtn20 = Named(new QPushButton(QStringLiteral("Path"), preview), "BitBtn20");
    BitBtn20->setToolTip(QStringLiteral("Create wheel"));
    BitBtn20->setEnabled(false);
    ComboBox1 = Named(new QComboBox(preview), "ComboBox1");
    // The row of the list is the index into EclipseQualities, which ListBox1Click relies on.
    for (const EclipseQuality& q : EclipseQualities)
        ComboBox1->addItem(QString::fromLatin1(q.Name));
    ComboBox1->setCurrentIndex(1);
    TrackBar1 = Named(new QSlider(Qt::Horizontal, preview), "TrackBar1");
    TrackBar1->setRange(50, 255);
    TrackBar1->setValue(70);
    TrackBar1->setToolTip(QStringLiteral("Transparency"));
    SpeedButton6 = Named(new QPushButton(QStringLiteral("Reset"), preview), "SpeedButton6");
    SpeedButton6->setVisible(false);
    Preview = Named(new QFrame(preview), "Panel1");
    Preview->setMinimumSize(360, 180);
    // The box is put into the frame without a layout, since LayoutMap sets its geometry and a
    // layout would undo the zoom.
    PaintBox1 = Named(new TEclipseMapBox(Preview), "PaintBox1");
    PaintBox1->OnPaint = [this](QPainter& p) { PaintMap(p); };
    PaintBox1->OnDown = [this](int x, int y) { MapMouseDown(x, y); };
    PaintBox1->OnMove = [this](int x, int y) { MapMouseMove(x, y); };
    PaintBox1->OnUp = [this](int x, int y) { MapMouseUp(x, y); };
    Edit1 = Named(new QLineEdit(preview), "Edit1");
    Edit1->setReadOnly(true);
    auto* tools = new QHBoxLayout;
    tools->addWidget(BitBtn20);
    tools->addWidget(new QLabel(QStringLiteral("Quality"), preview));
    tools->addWidget(ComboBox1);
    tools->addWidget(TrackBar1, 1);
    tools->addWidget(SpeedButton6);
    auto* previewColumn = new QVBoxLayout(preview);
    previewColumn->addLayout(tools);
    previewColumn->addWidget(Preview, 1);
    previewColumn->addWidget(Edit1);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(options);
    splitter->addWidget(preview);
    splitter->setStretchFactor(1, 1);
    auto* top = new QHBoxLayout(this);
    top->addWidget(splitter);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    // A new quality computes the selected event again through the same handler as a click on its
    // row.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ListBox1Click(); });
    connect(BitBtn20, &QPushButton::clicked, this, [this] { BitBtn20Click(); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    // The report takes its title from the current page, so results of another page must not stay
    // in the list. A search still running is stopped as well. Connected after the tabs were added,
    // this does not run while the window is being built.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        ClearResults();
        SpeedButton2Click();
    });
    Timer1 = std::make_unique<platform::Timer>(this, 500);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);
    FillBodyList();
    // The slider got its value before its signal was connected, so the opacity is applied here
    // once.
    TrackBar1Change();
}

TWEclipseFinder::~TWEclipseFinder()
{
    BreakFlag = true;
}

void TWEclipseFinder::showEvent(QShowEvent* e)
{
    TAjustXYForm::showEvent(e);
    // Starts from an empty map, so a zoom from an earlier showing is dropped along with the old
    // polygons.
    Map = TMapFile{};
    // Without its files the map shows the sea alone, or no towns: the user is told which file is missing.
    const std::string mapFile = ProgramFile(EclipseMapFile), townFile = ProgramFile(EclipseTownFile);
    if (!Map.LoadFromFile(mapFile)) platform::ShowMessage(MissingMapFileText(mapFile, EclipseMapFile));
    Towns.clear();
    if (!LoadTowns(townFile, Towns)) platform::ShowMessage(MissingMapFileText(townFile, EclipseTownFile));
    Displayed.reset();
    Busy = false;
    FillBodyList();
    // Must come after loading, because the layout is worked out from the frame and view held in
    // Map.
    LayoutMap();
}

void TWEclipseFinder::resizeEvent(QResizeEvent* e)
{
    TAjustXYForm::resizeEvent(e);
    if (isVisible()) LayoutMap();
}

void TWEclipseFinder::closeEvent(QCloseEvent* e)
{
    // The search writes to Results, the list and the label of this window while it handles pending
    // events, a close request among them; with deletion on closing they could vanish beneath it.
    if (Busy) {
        e->ignore(); // not while a search runs
        return;
    }
    ClearResults();
    Displayed.reset();
    TAjustXYForm::closeEvent(e);
}

void TWEclipseFinder::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // The list of bodies is rebuilt on this message, which ends here and does not reach the base
    // class.
    if (message == platform::WM_ECLIPSE_BODIES) {
        FillBodyList();
        return;
    }
    TAjustXYForm::OnMessage(message, wParam, lParam);
}

// Keeps BodyNumbers in step with the rows of the list, so SelectedBody can turn a row into a slot.
// Refilling puts the choice back to the first body.
void TWEclipseFinder::FillBodyList()
{
    BodyNumbers.clear();
    ComboBox2->clear();
    for (int slot = SlotMercury; slot <= SlotVesta; ++slot) {
        ComboBox2->addItem(QString::fromLatin1(BodyNames[static_cast<std::size_t>(slot)]));
        BodyNumbers.push_back(slot);
    }
    ComboBox2->setCurrentIndex(0);
}

// Both are emptied together, since rows are used as indexes into Results.
void TWEclipseFinder::ClearResults()
{
    Results.clear();
    ListBox1->clear();
}

int TWEclipseFinder::Page() const
{
    return PageControl1->currentIndex();
}

// Gives the slot of the chosen row, or 2 if no row is chosen, and nothing below 2. The report uses
// the value as an index into BodyNames.
int TWEclipseFinder::SelectedBody() const
{
    const int row = ComboBox2->currentIndex();
    const int body = row >= 0 && row < static_cast<int>(BodyNumbers.size())
                         ? BodyNumbers[static_cast<std::size_t>(row)]
                         : 2;
    return std::max(body, 2);
}

// Copies the controls into the search settings and appends what is found to Results. It does not
// clear them first, so several searches can be run one after the other into one list.
void TWEclipseFinder::Search(int Kind, int Body)
{
    EclipseSearchSettings s;
    s.FromYear = SpinEdit3->value();
    s.SpanYears = SpinEditDT->value();
    s.SolarMinCoverage = SpinEdit2->value();
    s.LunarMinCoverage = SpinEdit4->value();
    // The search gets the address of the flag and not its value, so a Break pressed later can be
    // seen through it.
    s.Break = &BreakFlag;
    SearchEvents(
        Kind, Body, s, ChartRecord, ProgramChartComputeOptions(),
        [this](double candidate) {
            Panel4->setText(ToUnicode(FormatDateTimeText(1, false, candidate, 0)));
            // Lets the Break button and repainting work during the search, which runs on the
            // interface thread; the flag is read right afterwards.
            platform::ProcessPendingEvents();
            return !BreakFlag;
        },
        [this](const TEclipseInfo& info) {
            Results.push_back(info);
            ListBox1->addItem(ToUnicode(info.Text));
        });
}

void TWEclipseFinder::SpeedButton1Click()
{
    platform::BusyGuard guard(this);
    if (!guard) return;
    ClearResults();
    Busy = true;
    // Cleared before the first Search, because a change of page or an earlier Break leaves it set.
    BreakFlag = false;
    SpeedButton2->setEnabled(true);
    Panel4->setVisible(true);
    const int page = Page();
    if (page < 3) {
        Search(page, page == SearchOccultation ? SelectedBody() : 0);
    } else {
        // All kinds in turn: solar, lunar, then an occultation search for each body from Mercury
        // to Pluto. Each step asks the flag first, so one Break ends the whole chain and not just
        // the current search.
        Search(SearchSolar, 0);
        if (!BreakFlag) Search(SearchLunar, 0);
        for (int body = SlotMercury; body <= SlotPluto && !BreakFlag; ++body)
            Search(SearchOccultation, body);
        // The events arrive kind by kind and are put in order of time, also after a Break. The
        // list is then rebuilt, as its rows would no longer match Results.
        SortEventsByMoment(Results);
        ListBox1->clear();
        for (const TEclipseInfo& e : Results)
            ListBox1->addItem(ToUnicode(e.Text));
    }
    SpeedButton2->setEnabled(false);
    Panel4->setVisible(false);
    Busy = false;
}

void TWEclipseFinder::SpeedButton2Click()
{
    BreakFlag = true;
    // The displayed path has a flag of its own, separate from that of the search.
    if (Displayed) Displayed->BreakFlag = true;
}

// Computes the path of the selected event in the chosen quality, shows it and moves the level mark
// to its moment.
void TWEclipseFinder::ListBox1Click()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(Results.size())) return;
    const TEclipseInfo& info = Results[static_cast<std::size_t>(row)];
    // The window takes no input until the path is ready, so another click cannot start a second
    // computation inside this one.
    setEnabled(false);
    // The old path is told to stop, pending events are handled, and then it is released.
    if (Displayed) {
        Displayed->BreakFlag = true;
        platform::ProcessPendingEvents();
        Displayed.reset();
    }
    // The clamp covers a list without a selection: index -1 becomes 0.
    const EclipseQuality& q = EclipseQualities[std::clamp(ComboBox1->currentIndex(), 0, 3)];
    // The new path is built aside and handed to Displayed when complete; a repaint in between
    // finds null there and draws the map alone.
    auto path = std::make_unique<TEclipsePath>(info.Moment, q.Step, q.HalfSteps, info.Body, info.Kind);
    path->Compute();
    Displayed = std::move(path);
    setEnabled(true);
    PaintBox1->update();
    SetLevelMark(LevelMark, -1, 1, info.Moment);
    // Other windows are told of the new mark only if the finder was given a series.
    if (AstroSeries) platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
}

// Opens a separate window for the selected event. Its path has a fixed resolution, whatever
// quality is chosen in the finder, and belongs to the new window, so it survives the next choice
// in the list.
void TWEclipseFinder::BitBtn20Click()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(Results.size())) return;
    const TEclipseInfo& info = Results[static_cast<std::size_t>(row)];
    auto* window = new TEEclipsePath_Kvr;
    window->setFont(font());
    // The new window starts with the whole map even if the finder is zoomed; it has to be set
    // before show, which does the layout.
    window->Map.View = Map.Full;
    setEnabled(false);
    window->Path = std::make_unique<TEclipsePath>(info.Moment, 2, 12, info.Body, info.Kind);
    window->Path->Compute();
    window->setWindowTitle(ListBox1->item(row)->text());
    setEnabled(true);
    window->show();
}

void TWEclipseFinder::Timer1Timer()
{
    // Polled twice a second, so the places that set or release Displayed need not care for the
    // button.
    BitBtn20->setEnabled(Displayed != nullptr);
}

void TWEclipseFinder::TrackBar1Change()
{
    // Mirrors the slider within its range, so that moving right makes the window more transparent:
    // 70 gives 50 + 255 - 70 = 235, an opacity of about 0.92, and the right end gives 50, about
    // 0.2.
    AlphaBlendValue = TrackBar1->minimum() + TrackBar1->maximum() - TrackBar1->value();
    setWindowOpacity(AlphaBlendValue / 255.0);
}

void TWEclipseFinder::LayoutMap()
{
    const TRect r = qv::LayoutMap(Preview->width(), Preview->height(), Map.Full, Map.View);
    PaintBox1->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

void TWEclipseFinder::SpeedButton6Click()
{
    Map.View = Map.Full;
    LayoutMap();
    PaintBox1->update();
    // The button is of use while zoomed, so it hides until MapMouseUp shows it again.
    SpeedButton6->setVisible(false);
}

void TWEclipseFinder::PaintMap(QPainter& Painter)
{
    // An image of size 0 is null in Qt and cannot be painted on, hence at least one pixel each
    // way.
    QImage image(PaintBox1->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    PaintEclipseMap(image, Map, Displayed.get(), &Towns);
    Painter.drawImage(0, 0, image);
    // The frame appears once the drag spans 5 pixels both ways: from 100, 100 to 103, 140 there is
    // none yet. Inverting the pixels beneath keeps it visible on sea, land and path, and
    // normalized allows dragging up or to the left.
    if (Dragging && std::abs(DragEndX - DragX) >= 5 && std::abs(DragEndY - DragY) >= 5) {
        Painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        Painter.setBrush(Qt::NoBrush);
        Painter.drawRect(QRect(QPoint(DragX, DragY), QPoint(DragEndX, DragEndY)).normalized());
    }
}

void TWEclipseFinder::MapMouseDown(int X, int Y)
{
    Dragging = true;
    // Start and end coincide at first, so a plain click shows no frame.
    DragX = DragEndX = X;
    DragY = DragEndY = Y;
}

void TWEclipseFinder::MapMouseMove(int X, int Y)
{
    // Interpolated over the full frame and not the view, because the box carries the whole map
    // even when zoomed. For a frame from -180 to 180 in a box 720 wide, X = 180 gives -90.
    const double lon = static_cast<double>(LinearInterp(Map.Full.X1, Map.Full.X2, 0, PaintBox1->width(), X));
    const double lat = static_cast<double>(LinearInterp(Map.Full.Y1, Map.Full.Y2, 0, PaintBox1->height(), Y));
    std::string text = LatitudeToText(0, lat) + "   " + LongitudeToText(0, lon);
    if (Displayed) {
        const double t = Displayed->TimeAt(lat, lon);
        // EmptyValue means that the path has no time for this point, and the text then ends with
        // the coordinates.
        if (t != EmptyValue) text += "   Max coverage: " + FormatDateTimeText(12, false, t, 0);
    }
    Edit1->setText(ToUnicode(text));
    if (Dragging) {
        DragEndX = X;
        DragEndY = Y;
        PaintBox1->update();
    }
}

void TWEclipseFinder::MapMouseUp(int X, int Y)
{
    if (!Dragging) return;
    Dragging = false;
    // ZoomRect works on a copy, so a drag it rejects leaves the current view as it was.
    GeoRect view = Map.View;
    if (ZoomRect(DragX, DragY, X, Y, PaintBox1->width(), PaintBox1->height(), Map.Full, view)) {
        Map.View = view;
        LayoutMap();
        SpeedButton6->setVisible(true);
    }
    // Needed after a rejected drag too, to wipe the frame off the map.
    PaintBox1->update();
}

// Writes an HTML report and one picture per event into the same folder. The paths are computed
// afresh at a resolution of their own, and the pictures show no towns.
void TWEclipseFinder::SpeedButton3Click()
{
    if (Results.empty()) return;
    platform::FileDialogOptions options;
    options.filter = "Html Document|*.htm";
    const std::optional<std::string> chosen = platform::SaveFileName(options);
    if (!chosen) return;
    const std::string report = ReportPath(*chosen);
    const fs::path folder = fs::path(report).parent_path();
    std::vector<std::string> lines{ReportFirstLine};
    const int page = Page();
    lines.push_back(ReportTitleLine(page, SpinEdit2->value(), SpinEdit4->value(),
                                    BodyNames[static_cast<std::size_t>(SelectedBody())]));
    ProgressBar1->setVisible(true);
    ProgressStart("", "Calculate ...", true);
    // A box not yet laid out would give useless pictures, so a set size stands in for it.
    const QSize size = PaintBox1->size().width() > 1 ? PaintBox1->size() : QSize(722, 362);
    try {
        for (std::size_t i = 0; i < Results.size(); ++i) {
            const TEclipseInfo& info = Results[i];
            TEclipsePath path(info.Moment, 1, 10, info.Body, info.Kind);
            // This bar follows the path of one event, while the progress window counts the events.
            path.Compute([this](int percent) { ProgressBar1->setValue(percent); });
            QImage image(size, QImage::Format_RGB32);
            PaintEclipseMap(image, Map, &path, nullptr);
            // The JPEG is encoded in memory first, so the file can be written in one step by
            // SaveFileAtomically.
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPG", 90);
            const std::string picture = ReportFileName(info.Text) + ".jpg";
            platform::SaveFileAtomically(folder / picture, std::string_view(jpeg.constData(), jpeg.size()));
            for (const std::string& line : ReportEventLines(info.Text, picture))
                lines.push_back(line);
            // Counts finished events: after 3 of 8, 37.5 is rounded to 38.
            ProgressSetPercent(
                static_cast<int>(std::lround(100.0 * static_cast<double>(i + 1) / Results.size())));
            platform::ProcessPendingEvents();
            // Cancelling leaves the loop but not the report, which is still closed and saved with
            // the events done so far.
            if (ProgressCancelled()) break;
        }
        lines.push_back(ReportLastLine);
        std::string data;
        for (const std::string& line : lines)
            data += line + "\r\n";
        platform::SaveFileAtomically(report, data);
    } catch (const platform::FileError& e) {
        // An error ends the work without the report if it comes before that is saved; pictures
        // already written stay in the folder.
        platform::ShowMessage(e.what());
    }
    ProgressBar1->setVisible(false);
    ProgressDone();
}

void InstallEclipseFinder()
{
    RegisterMainCommand("EclipseFinder1Click", [] {
        auto* finder = new TWEclipseFinder;
        finder->setAttribute(Qt::WA_DeleteOnClose);
        finder->setFont(MainWindowQFont());
        finder->ChartRecord = ChartRecords[2];
        // Brings the chart's year into the range of the control: -44 becomes 0. Like the chart and
        // the series, it is set before the window is shown.
        finder->SpinEdit3->setValue(std::clamp(ChartRecords[2].Year, 0, 3000));
        finder->AstroSeries = ProgramSeries();
        finder->show();
    });
}

} // namespace qv
