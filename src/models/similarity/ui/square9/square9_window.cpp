/*
 * Shows a Square of Nine as a scrollable grid of numbered cells and links it to a price history
 * and the main chart. Control values become a TSq9Params, from which Rebuild builds Square; the
 * mouse, the menu, the turning point picker and the chart's level mark then colour cells in it,
 * and PaintSquare draws the result. CurrentCell, set by mouse moves, is what the menu commands act
 * on, and CurrentPrice, set while painting, is what DrawOnChart shows as a level. While building_
 * is true, Rebuild and ValuesChanged return at once, so a group of controls can be loaded and
 * followed by one Rebuild. The history can be null, and the methods that need it test for that.
 */
#include "models/similarity/ui/square9/square9_window.hpp"

#include "astro/chart/chart_compute.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_data_editor.hpp"
#include "core/chart/chart_records.hpp"
#include "core/chart/chart_values.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/drawing/line_style.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/pictures/picture_files.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/picture_dialog.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/common/ui/zigzag/zigzag_dialog.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

// The position in this table is the body number used throughout the window: the row in
// CheckListBox1, the index into BodyColours and BodyGlyphs, and the body passed to
// ChartValueHarmonic. Reordering one of them alone would draw one body's ray with another's colour
// or tick.
constexpr const char* Bodies[] = {"Sun",     "Moon",   "Mercury", "Venus",   "Mars",
                                  "Jupiter", "Saturn", "Uranus",  "Neptune", "Pluto"};
constexpr platform::TColor BodyColours[] = {platform::RGBColor(255, 87, 0),  platform::RGBColor(0, 0, 255),
                                            platform::RGBColor(130, 0, 128), platform::RGBColor(0, 128, 0),
                                            platform::RGBColor(255, 0, 0),   platform::RGBColor(128, 0, 128),
                                            platform::RGBColor(0, 0, 0),     platform::RGBColor(187, 0, 189),
                                            platform::RGBColor(79, 80, 50),  platform::RGBColor(255, 0, 0)};
// The position is the action number that Catch switches on: 0 does nothing to the cells, 5 and 6
// use CloseCatchColour, 7 moves the start date. The timer in the window's constructor tests 5 and
// 6 too, so a new entry inserted in the middle needs both places changed.
constexpr const char* MouseActions[] = {"No Action",        "Catch Top Price",   "Catch Bottom Price",
                                        "Catch Top Date",   "Catch Bottom Date", "Catch Close Price",
                                        "Catch Close Time", "Set Initial Date"};
// The pickers' colours of the top and bottom prices and dates.
constexpr platform::TColor HighPriceColour = platform::RGBColor(255, 0, 0);
// The two date colours are paler shades of the price colours, so a price hit and a date hit of the
// same point can be told apart on the square.
constexpr platform::TColor HighDateColour = platform::RGBColor(255, 145, 145);
constexpr platform::TColor LowPriceColour = platform::RGBColor(0, 0, 255);
constexpr platform::TColor LowDateColour = platform::RGBColor(138, 138, 255);

QString Q(const std::string& S)
{
    return QString::fromStdString(S);
}

// The red read-out panels in bold yellow.
QLabel* ReadOut(QWidget* Parent, const char* Name)
{
    auto* l = platform::MakeLabel(Parent, Name);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background: rgb(255,0,0); color: rgb(255,255,0); font-weight: bold;"));
    return l;
}

// Drops the bytes 0 to 6 and 20 to 22 and keeps the rest, for example 7 and 19. PaintSquare needs
// this plain form to measure a label and to fill Panel3, while the drawn label keeps its codes for
// TextOutWithCodes.
std::string WithoutCodes(const std::string& Text)
{
    std::string out;
    for (char c : Text) {
        // Without the cast, a char above 127 would be negative where char is signed, would pass
        // the "<= 6" test and be dropped from the text.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 6 || (u >= 20 && u <= 22)) continue;
        out += c;
    }
    return out;
}

// The part of the segment from (X1, Y1) to (X2, Y2) inside R (Liang-Barsky); false when none.
bool ClipSegment(const TRect& R, double& X1, double& Y1, double& X2, double& Y2)
{
    // t0 and t1 are the ends of the kept part as fractions of the segment, 0 at the start and 1 at
    // the end. Each side of R can only raise t0 or lower t1.
    double t0 = 0, t1 = 1;
    const double dx = X2 - X1, dy = Y2 - Y1;
    // The sides come in the order left, right, top, bottom. A point at fraction t is on the inner
    // side of side i when p[i] * t <= q[i], so a negative q[i] means the start lies outside that
    // side.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {X1 - R.Left, R.Right - X1, Y1 - R.Top, R.Bottom - Y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so it is wholly inside or wholly outside it.
        // Handling it here also keeps the division below from dividing by zero.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p[i] means the segment is entering through this side, a positive one that it
        // is leaving. With R from 0 to 10 and a segment from (5, 5) to (25, 5), the left side
        // gives t = -0.25 and t0 stays 0, while the right side gives 5 / 20 = 0.25 for t1, so the
        // end becomes (10, 5).
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // The new start goes into temporaries because the new end is still computed from the old X1
    // and Y1. On a false return the four coordinates are left as they came in.
    const double ax = X1 + t0 * dx, ay = Y1 + t0 * dy;
    X2 = X1 + t1 * dx;
    Y2 = Y1 + t1 * dy;
    X1 = ax;
    Y1 = ay;
    return true;
}

} // namespace

// Collects the peaks and troughs of a zigzag as points: X is the bar's time and Y carries both
// price and kind, the high as a positive number for a top and the low negated for a bottom.
// FillList and ColourSquare read the kind back from that sign. Earlier content of Points is
// discarded, even when nothing is found.
void ZigzagTurningPoints(const TTime_Set& History, const TTempArray& Zigzag, TOrvuDoubleAndDoubleList& Points)
{
    Points.Clear();
    // Bars and zigzag values are numbered from 1, and either sequence may be the shorter one. The
    // loop goes from 2 to n - 1 so that i - 1 and i + 1 stay inside both; fewer than three values
    // have no inner bar.
    const int n = std::min(History.Count(), Zigzag.Count());
    if (n < 3) return;
    for (int i = 2; i <= n - 1; ++i) {
        const double z = Zigzag[i], before = Zigzag[i - 1], after = Zigzag[i + 1];
        // A turning point needs its own value and both neighbours' (the zigzag's ends have no
        // neighbour on one side).
        if (IsEmptyValue(z) || IsEmptyValue(before) || IsEmptyValue(after)) continue;
        // Both differences have the same sign only at a peak or a trough. For 10, 14, 12 the
        // product is 2 * 4 = 8 and bar 14 is a top; for 10, 14, 17 it is -3 * 4 = -12 and the bar
        // is passed over. A value equal to a neighbour gives 0 and is passed over as well.
        if ((z - after) * (z - before) <= 0) continue;
        const TSingle_Time_Set* bar = History.Bar(i);
        Points.Add(bar->Time, z > after ? bar->High() : -bar->Low(), 0);
    }
}

// --- the picker ------------------------------------------------------------------------------------

TWWQV_Sq9_Add::TWWQV_Sq9_Add(TFindDynamic* Series, platform::Form* owner)
    : platform::Form(owner), AstroSeries(Series)
{
    setObjectName(QStringLiteral("TWWQV_Sq9_Add"));
    setWindowTitle(QStringLiteral("Turning Points"));
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "Calculate Turning Points");
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Check All");
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "Uncheck All");
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, BitBtn2, BitBtn3})
        row->addWidget(w);
    top->addLayout(row);
    CheckListBox1 = Named(new QListWidget(this), "CheckListBox1");
    top->addWidget(CheckListBox1, 1);
    auto* boxes = new QHBoxLayout;
    // Makes one ticked box whose caption has the colour that its tick applies in ColourSquare, so
    // the four boxes double as a legend.
    const auto box = [&](const char* Name, const char* Text, platform::TColor Colour) {
        QCheckBox* c = platform::MakeCheck(this, Name, Text, true);
        // A TColor holds red in its lowest byte, then green, then blue, hence the shifts by 0, 8
        // and 16 to get the order that rgb() expects.
        c->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(%1,%2,%3);")
                             .arg(Colour & 0xFF)
                             .arg((Colour >> 8) & 0xFF)
                             .arg((Colour >> 16) & 0xFF));
        boxes->addWidget(c);
        return c;
    };
    CheckBox1 = box("CheckBox1", "High Price", HighPriceColour);
    CheckBox2 = box("CheckBox2", "High Data", HighDateColour);
    CheckBox3 = box("CheckBox3", "Low Price", LowPriceColour);
    CheckBox4 = box("CheckBox4", "Low Data", LowDateColour);
    top->addLayout(boxes);
    AddModalOkCancelRow(this, top, BitBtn4, BitBtn5);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    const auto tickAll = [this](bool On) {
        for (int i = 0; i < CheckListBox1->count(); ++i)
            CheckListBox1->item(i)->setCheckState(On ? Qt::Checked : Qt::Unchecked);
    };
    // The slots hold copies of tickAll, which itself holds only the window pointer, so they stay
    // valid after the constructor has returned.
    connect(BitBtn2, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
    connect(BitBtn3, &QPushButton::clicked, this, [tickAll] { tickAll(false); });
}

TWWQV_Sq9_Add::~TWWQV_Sq9_Add() = default;

// Lets the user set up the zigzag, has it computed into a temporary buffer, and turns that buffer
// into Points and the list. Without a series nothing happens.
void TWWQV_Sq9_Add::BitBtn1Click()
{
    if (!AstroSeries) return;
    const TTime_Set& history = AstroSeries->TimeSet;
    TTempArray buffer(history.Count() + 10);
    buffer.SetCount(history.Count());
    // Bars that the zigzag leaves alone keep EmptyValue, which ZigzagTurningPoints skips. If the
    // dialog writes no values at all, the list therefore comes out empty.
    buffer.Fill(EmptyValue);
    // The zigzag with its output form set to "Zigzag" for the call and put back afterwards.
    TIndicatorDescriptor& definition = ZigzagSettings;
    // definition refers to the shared ZigzagSettings, not to a copy. Only ZzMode is put back;
    // other changes made to it during the call remain.
    const std::int32_t form = definition.ZzMode;
    definition.ZzMode = 0;
    EditZigzagIndicator(font(), definition, AstroSeries, &buffer);
    definition.ZzMode = form;
    ZigzagTurningPoints(history, buffer, Points);
    FillList();
}

// Refills the list with one row per point, in the order of Points and all ticked. Row i must stay
// point i, since ColourSquare pairs the two by position; sorting the list would break that.
void TWWQV_Sq9_Add::FillList()
{
    CheckListBox1->clear();
    if (!AstroSeries) return;
    const TTime_Set& history = AstroSeries->TimeSet;
    for (int i = 0; i < Points.Count(); ++i) {
        const TDoubleAndDouble& p = Points.GetItem(i);
        // The item is handed its list in the constructor, which both appends it and gives the list
        // ownership, so it is neither added nor deleted by hand.
        auto* item = new QListWidgetItem(Q(std::string(p.Y > 0 ? "TOP" : "BOTTOM") + "  " +
                                           history.DateTimeText(0, true, p.X, false, false, 0) +
                                           "  Price: " + FloatToShortText(std::fabs(p.Y))),
                                         CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

// Applies the ticked points to the square, each by its price, its date or both, as the four boxes
// say. It reads the picker's controls, so it has to be called while the picker still exists, as
// Auto does after OK.
void TWWQV_Sq9_Add::ColourSquare(TSquareOfNine& Square) const
{
    for (int i = 0; i < Points.Count() && i < CheckListBox1->count(); ++i) {
        if (CheckListBox1->item(i)->checkState() != Qt::Checked) continue;
        const TDoubleAndDouble& p = Points.GetItem(i);
        if (p.Y > 0) {
            if (CheckBox1->isChecked()) Square.ColourPrice(p.Y, HighPriceColour);
            if (CheckBox2->isChecked()) Square.ColourDate(p.X, HighDateColour);
        } else if (p.Y < 0) {
            // A bottom's price was stored negated, so the sign is turned back first: Y = -95.5
            // colours the cell for 95.5.
            if (CheckBox3->isChecked()) Square.ColourPrice(-p.Y, LowPriceColour);
            if (CheckBox4->isChecked()) Square.ColourDate(p.X, LowDateColour);
        }
    }
}

// --- the window ------------------------------------------------------------------------------------

TWWQV_Sq9::TWWQV_Sq9(platform::Form* owner) : TPredictorForm(owner)
{
    // The controls are created and given their first values before signals are connected, so
    // setting them up triggers no rebuild. The closing Rebuild then builds the square once from
    // those values.
    setObjectName(QString::fromLatin1(Sq9Class));
    setWindowTitle(QString::fromLatin1(Sq9Caption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    ScrollBox1 = Named(new QScrollArea(this), "ScrollBox1");
    FlickerFreePaintBox1 = Named(new TFlickerFreePaintBox, "FlickerFreePaintBox1");
    // Qt reports mouse moves only while a button is held unless tracking is on, and the current
    // cell has to follow the bare pointer.
    FlickerFreePaintBox1->setMouseTracking(true);
    // The paint box was made without a parent; the scroll area takes ownership of it here.
    ScrollBox1->setWidget(FlickerFreePaintBox1);
    left->addWidget(ScrollBox1, 1);
    auto* status = new QHBoxLayout;
    Panel5 = Named(new QLabel(QStringLiteral("Click mouse to make selection"), this), "Panel5");
    SpeedButton4 = platform::MakeToolButton(this, "SpeedButton4", "P", "Save as picture");
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "<");
    BitBtn2->setToolTip(QStringLiteral("Show Panel"));
    BitBtn2->hide();
    status->addWidget(Panel5, 1);
    status->addWidget(SpeedButton4);
    status->addWidget(BitBtn2);
    left->addLayout(status);
    top->addLayout(left, 1);

    Panel1 = Named(new QWidget(this), "Panel1");
    Panel1->setFixedWidth(300);
    auto* right = new QVBoxLayout(Panel1);
    auto* head = new QHBoxLayout;
    InfoShape = Named(new QLabel(Panel1), "InfoShape");
    InfoShape->setFixedSize(18, 18);
    SpeedButton2 = platform::MakeToolButton(Panel1, "SpeedButton2", "Open", "Open");
    SpeedButton3 = platform::MakeToolButton(Panel1, "SpeedButton3", "Save", "Save");
    BitBtn3 = platform::MakeButton(Panel1, "BitBtn3", "Hide Panel");
    for (QWidget* w : std::initializer_list<QWidget*>{InfoShape, SpeedButton2, SpeedButton3, BitBtn3})
        head->addWidget(w);
    right->addLayout(head);
    Panel3 = ReadOut(Panel1, "Panel3");
    Panel7 = ReadOut(Panel1, "Panel7");
    Panel8 = ReadOut(Panel1, "Panel8");
    for (QWidget* w : std::initializer_list<QWidget*>{Panel3, Panel7, Panel8})
        right->addWidget(w);
    ComboBox2 = platform::MakeCombo(Panel1, "ComboBox2", {"Square of Nine"});
    right->addWidget(ComboBox2);
    auto* initial = Named(new QGroupBox(QStringLiteral("Initial"), Panel1), "GroupBox1");
    auto* il = new QGridLayout(initial);
    SpinEdit4 = platform::MakeSpin(initial, "SpinEdit4", -1000000, 1000000, 1);
    DateTimePicker1 = Named(new QDateEdit(QDate(2000, 1, 3), initial), "DateTimePicker1");
    DateTimePicker1->setCalendarPopup(true);
    ComboBox5 = platform::MakeCombo(initial, "ComboBox5", {"+weekend", "no weekend"}, 1);
    SpinEdit5 = platform::MakeSpin(initial, "SpinEdit5", -10000, 10000, 1);
    SpinEdit8 = platform::MakeSpin(initial, "SpinEdit8", 1, 1000, 1);
    // The entries must match Sq9Scales by position, because Params looks the factor up by the
    // selected index. The fourth entry, index 3, is the one selected at the start.
    ComboBox7 = platform::MakeCombo(initial, "ComboBox7",
                                    {"1000 cell unit = 1$", "100 cell unit =1$", "10 cell unit =1$",
                                     "1 cell unit =1$", "1 cell unit =10$", "1 cell unit =100$",
                                     "1 cell unit =1000$"},
                                    3);
    il->addWidget(SpinEdit4, 0, 0);
    il->addWidget(DateTimePicker1, 0, 1);
    il->addWidget(ComboBox5, 1, 0);
    il->addWidget(new QLabel(QStringLiteral("Step"), initial), 2, 0);
    il->addWidget(SpinEdit5, 2, 1);
    il->addWidget(SpinEdit8, 3, 0);
    il->addWidget(new QLabel(QStringLiteral("days"), initial), 3, 1);
    il->addWidget(new QLabel(QStringLiteral("Scale:"), initial), 4, 0);
    il->addWidget(ComboBox7, 4, 1);
    right->addWidget(initial);

    PageControl1 = Named(new QTabWidget(Panel1), "PageControl1");
    auto* view = new QWidget(PageControl1);
    auto* vl = new QGridLayout(view);
    SpinEdit2 = platform::MakeSpin(view, "SpinEdit2", 5, 100, 18);
    SpinEdit1 = platform::MakeSpin(view, "SpinEdit1", 1, 100, 11);
    ComboBox6 = platform::MakeCombo(view, "ComboBox6", {"Price", "Data"});
    ComboBox3 = platform::MakeCombo(view, "ComboBox3", {"Clockwise", "Anticlockwise"});
    CheckBox3 = platform::MakeCheck(view, "CheckBox3", "Height=Width", false);
    CheckBox4 = platform::MakeCheck(view, "CheckBox4", "Point Angle", false);
    CheckBox5 = platform::MakeCheck(view, "CheckBox5", "Price level", true);
    TrackBar1 = Named(new QSlider(Qt::Horizontal, view), "TrackBar1");
    TrackBar1->setRange(0, 100);
    vl->addWidget(new QLabel(QStringLiteral("Cycles"), view), 0, 0);
    vl->addWidget(SpinEdit2, 0, 1);
    vl->addWidget(new QLabel(QStringLiteral("Font"), view), 1, 0);
    vl->addWidget(SpinEdit1, 1, 1);
    vl->addWidget(ComboBox6, 2, 0);
    vl->addWidget(ComboBox3, 2, 1);
    vl->addWidget(CheckBox3, 3, 0);
    vl->addWidget(CheckBox4, 3, 1);
    vl->addWidget(CheckBox5, 4, 0);
    vl->addWidget(new QLabel(QStringLiteral("Transparency"), view), 5, 0);
    vl->addWidget(TrackBar1, 5, 1);
    PageControl1->addTab(view, QStringLiteral("View"));
    auto* planets = new QWidget(PageControl1);
    auto* pl = new QGridLayout(planets);
    Panel2 = Named(new QLabel(planets), "Panel2");
    BitBtn1 = platform::MakeButton(planets, "BitBtn1", "T");
    BitBtn1->setToolTip(QStringLiteral("Transit Data"));
    ComboBox4 = platform::MakeCombo(planets, "ComboBox4", {"Geo", "Helio"});
    SpinEdit6 = platform::MakeSpin(planets, "SpinEdit6", -100, 100, 1);
    SpinEdit7 = platform::MakeSpin(planets, "SpinEdit7", -760, 760, 0);
    CheckBox1 = platform::MakeCheck(planets, "CheckBox1", "Show Planet Position", true);
    CheckBox2 = platform::MakeCheck(planets, "CheckBox2", "Symbol", true);
    CheckListBox1 = Named(new QListWidget(planets), "CheckListBox1");
    CheckListBox1->setFlow(QListView::TopToBottom);
    CheckListBox1->setWrapping(true);
    pl->addWidget(Panel2, 0, 0, 1, 2);
    pl->addWidget(BitBtn1, 0, 2);
    pl->addWidget(ComboBox4, 1, 0);
    pl->addWidget(new QLabel(QStringLiteral("H"), planets), 1, 1);
    pl->addWidget(SpinEdit6, 1, 2);
    pl->addWidget(new QLabel(QStringLiteral("Shift"), planets), 2, 1);
    pl->addWidget(SpinEdit7, 2, 2);
    pl->addWidget(CheckBox1, 3, 0, 1, 2);
    pl->addWidget(CheckBox2, 3, 2);
    pl->addWidget(CheckListBox1, 4, 0, 1, 3);
    PageControl1->addTab(planets, QStringLiteral("Planets"));
    auto* mouse = new QWidget(PageControl1);
    auto* ml = new QGridLayout(mouse);
    SpeedButton1 = platform::MakeToolButton(mouse, "SpeedButton1", "Clear Selection", "Clear Market Point");
    BitBtn7 = platform::MakeButton(mouse, "BitBtn7", "Auto");
    ComboBox1 = Named(new QComboBox(mouse), "ComboBox1");
    for (const char* a : MouseActions)
        ComboBox1->addItem(QString::fromLatin1(a));
    SpinEdit3 = platform::MakeSpin(mouse, "SpinEdit3", 1, 100, 3);
    BitBtn8 = platform::MakeButton(mouse, "BitBtn8", "Color");
    BitBtn8->setToolTip(QStringLiteral("Cells Color"));
    ml->addWidget(SpeedButton1, 0, 0);
    ml->addWidget(BitBtn7, 0, 1);
    ml->addWidget(ComboBox1, 1, 0, 1, 2);
    ml->addWidget(SpinEdit3, 2, 0);
    ml->addWidget(BitBtn8, 2, 1);
    PageControl1->addTab(mouse, QStringLiteral("Mouse action"));
    right->addWidget(PageControl1);
    auto* lines = Named(new QGroupBox(QStringLiteral("Support/Resistance"), Panel1), "GroupBox5");
    auto* ll = new QVBoxLayout(lines);
    auto* lb = new QHBoxLayout;
    BitBtn5 = platform::MakeButton(lines, "BitBtn5", "Del");
    BitBtn5->setToolTip(QStringLiteral("Delete"));
    BitBtn6 = platform::MakeButton(lines, "BitBtn6", "Clr");
    BitBtn6->setToolTip(QStringLiteral("Clear"));
    lb->addWidget(BitBtn5);
    lb->addWidget(BitBtn6);
    ll->addLayout(lb);
    ListBox1 = Named(new QListWidget(lines), "ListBox1");
    ll->addWidget(ListBox1);
    right->addWidget(lines, 1);
    top->addWidget(Panel1);

    // Fills the list in body number order, so that row b can be tested as body b when the rays are
    // drawn.
    for (int b = 0; b < 10; ++b) {
        auto* item = new QListWidgetItem(QString::fromLatin1(Bodies[b]), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }

    PopupMenu1 = new QMenu(this);
    // Adds a menu entry and connects its action. The menu owns the action and the window owns the
    // menu, so neither needs deleting.
    const auto menu = [this](const char* Text, std::function<void()> Act) {
        QAction* a = PopupMenu1->addAction(QString::fromLatin1(Text));
        connect(a, &QAction::triggered, this, std::move(Act));
        return a;
    };
    menu("Mark Cell", [this] { MarkCell(); });
    // The lambda takes d by value, so each entry keeps its own angle after the loop has moved on.
    for (int d : {45, 60, 90, 120}) {
        const std::string text = "Mark " + std::to_string(d) + " degrees Cells";
        QAction* a = PopupMenu1->addAction(Q(text));
        connect(a, &QAction::triggered, this, [this, d] { MarkDivisions(d); });
    }
    menu("Patterned Cells ", [this] { MarkPattern(); });
    menu("Mark Ray", [] {})->setEnabled(false);
    menu("Mark Cycle", [this] { MarkCycle(); });
    menu("Unmark Cell (Right button)", [this] { UnmarkCell(); });

    // The paint box: the square, the mouse.
    FlickerFreePaintBox1->OnPaint = [this](QWidget* Box, platform::Canvas& C) {
        PaintSquare(C, TRect{0, 0, Box->width(), Box->height()});
    };
    // Watches the paint box's events from outside and forwards moves and presses to the window.
    // The result of the base filter is returned, so the events still reach the paint box itself.
    // The paint box is its parent and deletes it.
    class Mouse : public QObject
    {
    public:
        Mouse(TWWQV_Sq9& W) : QObject(W.FlickerFreePaintBox1), w_(W) {}

    protected:
        bool eventFilter(QObject* O, QEvent* E) override
        {
            if (E->type() == QEvent::MouseMove) {
                const QPoint p = static_cast<QMouseEvent*>(E)->position().toPoint();
                w_.MouseMove(p.x(), p.y());
            } else if (E->type() == QEvent::MouseButtonPress) {
                auto* m = static_cast<QMouseEvent*>(E);
                const QPoint p = m->position().toPoint();
                // button() is the button that caused this press. A right press unmarks the cell,
                // while other buttons open the menu.
                w_.MouseDown(p.x(), p.y(), m->button() == Qt::RightButton);
            }
            return QObject::eventFilter(O, E);
        }

    private:
        TWWQV_Sq9& w_;
    };
    FlickerFreePaintBox1->installEventFilter(new Mouse(*this));

    // Rebuilds, value changes, repaints.
    for (QSpinBox* s : {SpinEdit2, SpinEdit1, SpinEdit8})
        connect(s, &QSpinBox::valueChanged, this, [this] { Rebuild(); });
    // These change the cells' layout, dates or size, so the square is built again, which also
    // forgets the current cell.
    for (QComboBox* c : {ComboBox5, ComboBox6, ComboBox3})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Rebuild(); });
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { Rebuild(); });
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] { Rebuild(); });
    // Start value, step and scale change only what a cell is worth, not where it lies, so
    // ValuesChanged updates them in place instead of rebuilding.
    for (QSpinBox* s : {SpinEdit4, SpinEdit5})
        connect(s, &QSpinBox::valueChanged, this, [this] { ValuesChanged(); });
    connect(ComboBox7, &QComboBox::currentIndexChanged, this, [this] { ValuesChanged(); });
    // These affect only what is painted over the finished square, so a repaint of the box is
    // enough.
    for (QCheckBox* c : {CheckBox4, CheckBox1, CheckBox2})
        connect(c, &QCheckBox::toggled, this, [this] { FlickerFreePaintBox1->update(); });
    connect(CheckBox5, &QCheckBox::toggled, this, [this] { RepaintAll(); });
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { FlickerFreePaintBox1->update(); });
    connect(SpinEdit6, &QSpinBox::valueChanged, this, [this] { FlickerFreePaintBox1->update(); });
    // Brings the shift into 0 to 359. setValue emits valueChanged again, so the nested call does
    // the repaint and this one returns. 360 becomes 1080 % 360 = 0 and -1 becomes 719 % 360 = 359;
    // -760 takes two rounds, first to -40 and then to 320.
    connect(SpinEdit7, &QSpinBox::valueChanged, this, [this](int V) {
        if (V < 0 || V > 359) {
            SpinEdit7->setValue((V + 720) % 360);
            return;
        }
        FlickerFreePaintBox1->update();
    });
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { FlickerFreePaintBox1->update(); });
    // The opacity goes from 1.0 at slider 0 to 50 / 255, about 0.2, at slider 100, so the window
    // stays visible at the far end.
    connect(TrackBar1, &QSlider::valueChanged, this,
            [this](int V) { setWindowOpacity((255.0 - 205.0 * V / 100.0) / 255.0); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        Panel1->hide();
        BitBtn2->show();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Panel1->show();
        BitBtn2->hide();
    });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        Square.ClearMarks();
        FlickerFreePaintBox1->update();
    });
    // Besides the square, ListBox1 and the main chart also show Square.Lines, so both are
    // refreshed after clearing.
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        Square.ClearMarksAndLines();
        RefreshLines();
        RepaintAll();
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
        // Row and line index agree because RefreshLines lists Square.Lines in order. The row is -1
        // when nothing is selected.
        const int row = ListBox1->currentRow();
        if (row < 0 || row >= static_cast<int>(Square.Lines.size())) return;
        Square.Lines.erase(Square.Lines.begin() + row);
        RefreshLines();
        RepaintAll();
    });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { Auto(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { TransitData(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] {
        if (const auto c = platform::ChooseColor(CloseCatchColour)) CloseCatchColour = *c;
    });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        platform::FileDialogOptions o;
        o.title = "Open";
        o.filter = "SQ9 data (*.sq9)|*.sq9";
        if (const auto f = platform::OpenFileName(o)) ReadSquareFile(*f);
    });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] {
        platform::FileDialogOptions o;
        o.title = "Save";
        o.filter = "SQ9 data (*.sq9)|*.sq9";
        if (auto f = platform::SaveFileName(o)) {
            std::filesystem::path p(*f);
            // The extension is forced before the check for an existing file, so the question
            // concerns the name really written: "a" and "a.txt" both become "a.sq9".
            if (p.extension() != ".sq9") p.replace_extension(".sq9");
            if (std::filesystem::exists(p) &&
                !platform::AskYesNo(p.string() + " already exists. Replace it?"))
                return;
            if (!WriteSquareFile(p.string()))
                platform::ShowMessage("The square could not be written to " + p.string());
        }
    });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SaveAsPicture(); });
    // Button states are polled twice a second instead of being updated wherever a selection, the
    // history or the mouse action changes. They can therefore lag by up to half a second, and the
    // slots still check their own conditions.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        BitBtn5->setEnabled(ListBox1->currentRow() >= 0);
        BitBtn7->setEnabled(history() && history()->Count() > 0);
        const int action = ComboBox1->currentIndex();
        BitBtn8->setVisible(action == 5 || action == 6);
        BitBtn8->setStyleSheet(QStringLiteral("color: rgb(%1,%2,%3);")
                                   .arg(CloseCatchColour & 0xFF)
                                   .arg((CloseCatchColour >> 8) & 0xFF)
                                   .arg((CloseCatchColour >> 16) & 0xFF));
    });
    timer->start(500);
    // Gives the paint box a square to draw and hit-test before the window is first shown.
    // showEvent rebuilds it once the history's date and the saved settings are in the controls.
    Rebuild();
    resize(1000, 700);
    FormCreated();
}

TWWQV_Sq9::~TWWQV_Sq9() = default;

// Points into AstroSeries, or is null without one. Nothing is owned or copied, so the result
// should be fetched anew rather than stored.
const TTime_Set* TWWQV_Sq9::history() const
{
    return AstroSeries ? &AstroSeries->TimeSet : nullptr;
}

// Wraps the history's time zone in two callbacks for the square's date calculations, both falling
// back on DefaultOffset. Without a history they stay empty. They hold a bare pointer to the
// history, which must outlive their use.
TSq9Zone TWWQV_Sq9::zone() const
{
    TSq9Zone z;
    if (const TTime_Set* h = history()) {
        z.OffsetAtDate = [h](int Y, int M, int D) {
            return h->TimeZone().OffsetAtDate(Y, M, D, 12, h->DefaultOffset);
        };
        z.OffsetAtT = [h](double T) { return h->TimeZone().OffsetAtT(T, h->DefaultOffset); };
    }
    return z;
}

// Takes a snapshot of the controls. It changes nothing, so both Rebuild and ValuesChanged can
// start from it.
TSq9Params TWWQV_Sq9::Params() const
{
    TSq9Params p;
    p.Cycles = SpinEdit2->value();
    p.Initial = SpinEdit4->value();
    p.Step = SpinEdit5->value();
    const int scale = ComboBox7->currentIndex();
    // currentIndex is -1 when nothing is selected; the range check keeps that away from the table
    // and gives a scale of 1.
    p.Scale = scale >= 0 && scale < 7 ? Sq9Scales[scale] : 1;
    const QDate d = DateTimePicker1->date();
    p.Year = d.year();
    p.Month = d.month();
    p.Day = d.day();
    p.DateStep = SpinEdit8->value();
    p.NoWeekend = ComboBox5->currentIndex() == 1;
    p.Anticlockwise = ComboBox3->currentIndex() == 1;
    p.DataContent = ComboBox6->currentIndex() == 1;
    p.Font = SpinEdit1->value();
    p.Square = CheckBox3->isChecked();
    return p;
}

// Builds the square from the controls: measure a cell, build, then resize the paint box. Earlier
// steps feed later ones, since Square.W and Square.H are read only after Build.
void TWWQV_Sq9::Rebuild()
{
    if (building_) return;
    const TSq9Params p = Params();
    // Cell size depends on the text size, so a tiny throw-away image supplies a canvas to measure
    // on outside a paint event. The font must be set on it before CellSize measures.
    QImage probe(4, 4, QImage::Format_RGB32);
    platform::Canvas measure(&probe);
    SetSq9CellFont(measure, ProgramChartLook().ChartFontName, p.Font);
    int w = 4, h = 4;
    TSquareOfNine::CellSize(p, measure, w, h);
    Square.Build(p, w, h, zone());
    // A fixed size of the whole square is what makes the scroll area offer scroll bars when the
    // view is smaller.
    FlickerFreePaintBox1->setFixedSize(Square.W, Square.H);
    // The old numbers refer to the previous square and could lie beyond the new one, so no cell is
    // current until the mouse moves again.
    CurrentCell = CurrentRing = -1;
    FlickerFreePaintBox1->update();
}

// Copies just the three value parameters into the existing square and clears its marks. Cell
// positions, size and the current cell are kept, which is why Build is not called.
void TWWQV_Sq9::ValuesChanged()
{
    if (building_) return;
    const TSq9Params p = Params();
    Square.Params.Initial = p.Initial;
    Square.Params.Step = p.Step;
    Square.Params.Scale = p.Scale;
    Square.ClearMarks();
    FlickerFreePaintBox1->update();
}

// Rebuilds the list from Square.Lines in the same order, which deleting by row depends on.
// Clearing drops the selection, so the delete button is disabled at the timer's next tick.
void TWWQV_Sq9::RefreshLines()
{
    ListBox1->clear();
    for (const TSuppResistLine& l : Square.Lines)
        ListBox1->addItem(Q(FloatToShortText(l.Price)));
}

void TWWQV_Sq9::RepaintAll()
{
    FlickerFreePaintBox1->update();
    MainView.RepaintMainChart();
}

// Composes the text for the red label: date then value when the cells show dates, otherwise the
// value in bold followed by price and date. It is empty without a current cell, and the date part
// is empty without a history.
std::string TWWQV_Sq9::CurrentLabel() const
{
    if (!Square.Built(CurrentCell)) return {};
    const TSq9Cell& c = Square.Cell(CurrentCell);
    const std::string value = std::to_string(Square.CellValue(CurrentCell));
    const std::string date =
        history() ? history()->DateTimeTextFull(0, false, false, false, false, c.Date) : "";
    std::string label;
    if (Square.Params.DataContent)
        label = date + "  " + value;
    else
        label = std::string(1, CodeBold) + value + "  " + std::string(1, CodePlain) +
                std::string(1, CodeWhite) + "$" + FloatToShortText(Square.CellPrice(CurrentCell)) + " " +
                date;
    // The limit counts bytes including the formatting codes, so fewer than 50 visible characters
    // may remain.
    if (label.size() > 50) label.resize(50);
    return label;
}

// Paints the square for both the screen and the saved picture, from bottom to top: background,
// cell fills, texts, frames, body rays, pointer ray, label. It also sets CurrentPrice and the
// three read-out panels, so it is not a pure drawing routine.
void TWWQV_Sq9::PaintSquare(platform::Canvas& Canvas, const TRect& Rect)
{
    const TSquareOfNine& s = Square;
    const int w = s.CellW, h = s.CellH;
    // Cleared first and set again only when a cell is current, so DrawOnChart shows no level once
    // the pointer has left the cells.
    CurrentPrice = EmptyValue;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    SetSq9CellFont(Canvas, ProgramChartLook().ChartFontName, s.Params.Font);
    const bool data = s.Params.DataContent;
    // First pass: the fills and texts of every cell but the current one (the texts, all in one font
    // and colour, written together after the fills: no fill of a later cell reaches an earlier one).
    std::vector<platform::Canvas::PlacedText> texts;
    texts.reserve(static_cast<std::size_t>(s.Count));
    for (int n = 1; n <= s.Count; ++n) {
        if (n == CurrentCell) continue;
        const TSq9Cell& c = s.Cell(n);
        // Later tests override earlier ones, so their order is the priority: Kind beats the cell's
        // own colour, which beats the corner, the current ring and the cycle mark. A marked corner
        // skips the corner colour, and in the current ring it therefore ends up grey.
        std::optional<platform::TColor> fill;
        if (c.CycleMark) fill = platform::RGBColor(153, 153, 255);
        if (CurrentRing > 0 && c.Ring == CurrentRing) fill = platform::RGBColor(200, 197, 197);
        if (c.Corner && !c.CycleMark) fill = platform::RGBColor(71, 255, 255);
        if (c.Color != Sq9NoColour) fill = c.Color;
        if (c.Kind == 1) fill = platform::clRed;
        if (c.Kind == 2) fill = platform::clBlue;
        if (fill) {
            Canvas.brush.Style = platform::BrushStyle::Solid;
            Canvas.brush.Color = *fill;
            Canvas.FillRect(c.X, c.Y, c.X + w - 1, c.Y + h - 1);
        }
        if (c.Frame) {
            Canvas.pen.Color = platform::clRed;
            // A clear brush makes Rectangle draw the outline alone; a solid one would wipe out the
            // fill just painted.
            Canvas.brush.Style = platform::BrushStyle::Clear;
            Canvas.Rectangle(c.X, c.Y, c.X + w + 1, c.Y + h + 1);
        }
        texts.push_back({c.X + 1, c.Y + 1,
                         data && history()
                             ? history()->DateTimeTextFull(0, false, false, false, false, c.Date)
                             : std::to_string(s.CellValue(n))});
    }
    Canvas.font.Color = platform::clBlack;
    Canvas.TextOutMany(texts);
    // Second pass: the framed cells' double outline.
    Canvas.brush.Style = platform::BrushStyle::Clear;
    // The outlines reach past the cell's own area, so they wait until every fill is done;
    // otherwise a neighbour's fill could cover part of them. Red goes one pixel outside blue.
    for (int n = 1; n <= s.Count; ++n) {
        const TSq9Cell& c = s.Cell(n);
        if (n == CurrentCell || !c.Frame) continue;
        Canvas.pen.Color = platform::clRed;
        Canvas.Rectangle(c.X - 1, c.Y - 1, c.X + w + 2, c.Y + h + 2);
        Canvas.pen.Color = platform::clBlue;
        Canvas.Rectangle(c.X, c.Y, c.X + w + 1, c.Y + h + 1);
    }
    // The current cell's label on its red box, moved left at the visible area's right edge.
    std::string label;
    if (s.Built(CurrentCell)) {
        CurrentPrice = s.CellPrice(CurrentCell);
        label = CurrentLabel();
    }
    // The point angle's ray and text.
    const TRect clip{15, 15, std::min(s.W, ScrollBox1->viewport()->width()) - 15,
                     std::min(s.H, ScrollBox1->viewport()->height()) - 15};
    // Draws from the centre through the given point to the edge of the clip area and returns where
    // it ended, or nothing when no part is inside. The point's distance is stretched 500 times
    // first, so even one 2 pixels from the centre gives a line of 1000 pixels for ClipSegment to
    // cut.
    const auto ray = [&](double Px, double Py) {
        double x1 = s.CX, y1 = s.CY, x2 = s.CX + (Px - s.CX) * 500, y2 = s.CY + (Py - s.CY) * 500;
        if (!ClipSegment(clip, x1, y1, x2, y2)) return std::optional<QPoint>{};
        Canvas.MoveTo(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)));
        Canvas.LineTo(static_cast<int>(std::lround(x2)), static_cast<int>(std::lround(y2)));
        return std::optional<QPoint>{
            QPoint(static_cast<int>(std::lround(x2)), static_cast<int>(std::lround(y2)))};
    };
    if (CheckBox1->isChecked() && !IsEmptyValue(TransitMoment)) {
        const bool helio = ComboBox4->currentIndex() == 1;
        // A harmonic of 0 is replaced by 1, so the spin box passing through zero still shows the
        // plain positions.
        const int H = SpinEdit6->value() == 0 ? 1 : SpinEdit6->value();
        for (int b = 0; b < 10 && b < CheckListBox1->count(); ++b) {
            // Body 1, the Moon, has no ray in the heliocentric view.
            if (CheckListBox1->item(b)->checkState() != Qt::Checked || (helio && b == 1)) continue;
            double angle = ChartValueHarmonic(Transit, helio ? 4 : 0, b, H);
            if (IsEmptyValue(angle)) continue;
            // fmod keeps the sign of its argument, hence the correction below: 350 + 20 gives 10,
            // while -30 stays -30 and then becomes 330.
            angle = std::fmod(angle + SpinEdit7->value(), 360.0);
            if (angle < 0) angle += 360;
            const double rad = angle * 3.14159265358979323846 / 180.0;
            // The horizontal part is stretched by the cell's width to height ratio, so angles
            // follow the grid and not the screen. For cells of 40 by 20, 45 degrees gives p = 141
            // and q = 71, which runs along the cells' diagonal.
            const int p = static_cast<int>(std::lround(std::cos(rad) * 100.0 * w / h));
            const int q = static_cast<int>(std::lround(std::sin(rad) * 100.0));
            Canvas.pen.Color = BodyColours[b];
            Canvas.pen.Width = 1;
            Canvas.brush.Style = platform::BrushStyle::Solid;
            Canvas.brush.Color = platform::clYellow;
            // Screen Y grows downwards, so subtracting q points 90 degrees up in both modes.
            // Clockwise puts 0 degrees on the left, anticlockwise on the right, which gives the
            // two directions of travel.
            const auto end = ray(s.Params.Anticlockwise ? s.CX + p : s.CX - p, s.CY - q);
            if (end && CheckBox2->isChecked()) {
                // The glyph needs its own font, so the current one is copied and put back for the
                // texts that follow.
                const platform::Font keep = Canvas.font;
                Canvas.font.Name = "OrvuFont";
                Canvas.font.SetSize(13);
                Canvas.font.Color = BodyColours[b];
                Canvas.brush.Style = platform::BrushStyle::Clear;
                const std::string& glyph = BodyGlyphs[static_cast<std::size_t>(b)];
                Canvas.TextOut(end->x() - Canvas.TextWidth(glyph) / 2,
                               end->y() - Canvas.TextHeight(glyph) / 2, glyph);
                Canvas.font = keep;
            }
        }
    }
    // -10000 in MouseX stands for no pointer position yet. The angle is added to the cell's label
    // in brackets, or becomes the label itself when no cell is current.
    if (CheckBox4->isChecked() && MouseX != -10000) {
        const std::string angle = AngleToText(1, s.PointAngle(MouseX, MouseY));
        label = label.empty() ? angle : label + "  (" + angle + ")";
        Canvas.pen.Color = platform::clRed;
        Canvas.brush.Color = platform::clYellow;
        ray(MouseX, MouseY);
    }
    if (!label.empty()) {
        const int fontH = std::max(15, s.Params.Font);
        Canvas.font.Bold = true;
        Canvas.font.Color = platform::clYellow;
        Canvas.font.SetHeight(-fontH);
        // Measured without the codes, since they take no room when the label is drawn.
        const int textW = Canvas.TextWidth(WithoutCodes(label)) + 8;
        const int boxW = std::max(textW, w) + 1, boxH = Canvas.TextHeight("Xy");
        int x = s.Built(CurrentCell) ? s.Cell(CurrentCell).X : std::max(0, MouseX);
        const int y = s.Built(CurrentCell) ? s.Cell(CurrentCell).Y : std::max(0, MouseY);
        // The scroll position is added because x is in paint box coordinates while the viewport
        // width counts only the visible part.
        const int visibleRight =
            ScrollBox1->horizontalScrollBar()
                ? ScrollBox1->viewport()->width() + ScrollBox1->horizontalScrollBar()->value()
                : s.W;
        // A box that would run past the visible edge is moved to end where the cell ends. With the
        // cell at 480, 40 wide, a box of 160 and a visible edge at 500, x becomes 520 - 160 = 360.
        // Without a cell the box ends at the pointer.
        if (x + boxW > visibleRight) x = (s.Built(CurrentCell) ? s.Cell(CurrentCell).X + w : x) - boxW;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = platform::clRed;
        Canvas.FillRect(x, y, x + boxW, y + boxH);
        Canvas.brush.Style = platform::BrushStyle::Clear;
        TextOutWithCodes(Canvas, x + 1, y, label);
        Canvas.font.Bold = false;
    }
    // The read-outs.
    Panel3->setText(Q(WithoutCodes(label)));
    Panel7->setText(s.Built(CurrentCell) && history()
                        ? Q(history()->DateTimeText(0, true, s.Cell(CurrentCell).Date, false, false, 0))
                        : QString());
    std::string angles;
    // Whole turns are dropped before the text is made, so an angle of 765 reads as 45.
    if (s.Built(CurrentCell)) angles = AngleToText(1, std::fmod(s.Cell(CurrentCell).Angle, 360.0));
    if (!IsEmptyValue(MouseAngle)) angles += " (" + AngleToText(1, std::fmod(MouseAngle, 360.0)) + ")";
    Panel8->setText(Q(angles));
}

// Makes the cell under the pointer current and repaints. Outside the cells both numbers become -1,
// and PaintSquare then shows no ring tint and no cell label.
void TWWQV_Sq9::MouseMove(int X, int Y)
{
    const auto cell = Square.HitTest(X, Y, FlickerFreePaintBox1->width(), FlickerFreePaintBox1->height());
    CurrentCell = cell ? *cell : -1;
    CurrentRing = cell ? Square.Cell(*cell).Ring : -1;
    MouseX = X;
    MouseY = Y;
    // The sum can pass 360 and is reduced only when it is shown: a point angle of 340 is kept as
    // 385 and reads as 25.
    MouseAngle = Square.PointAngle(X, Y) + 45;
    FlickerFreePaintBox1->update();
    // The main chart shows the level of the current cell only while this box is ticked, so
    // unticked moves spare it the repaint.
    if (CheckBox5->isChecked()) MainView.RepaintMainChart();
}

// Runs MouseMove first so that CurrentCell is the clicked cell for whatever follows. popup returns
// at once, and the chosen menu command reads CurrentCell later.
void TWWQV_Sq9::MouseDown(int X, int Y, bool Right)
{
    MouseMove(X, Y);
    if (Right) {
        UnmarkCell();
        return;
    }
    PopupMenu1->popup(QCursor::pos());
}

void TWWQV_Sq9::MarkDivisions(int Degrees)
{
    Square.MarkDivisions(CurrentCell, Degrees);
    RepaintAll();
    RefreshLines();
}

// Asks for a list of angles and a colour, then marks the cells at those angles from the current
// one. The text is remembered in PatternText and offered again next time, even when the colour
// choice is cancelled.
void TWWQV_Sq9::MarkPattern()
{
    if (!Square.Built(CurrentCell)) return;
    QInputDialog input(this);
    input.setWindowTitle(QStringLiteral("Pattern"));
    input.setLabelText(QStringLiteral("Type pattern angles"));
    input.setTextValue(Q(PatternText));
    const bool ok = platform::RunModal(input) == platform::mrOk;
    const std::string text = ok ? input.textValue().toStdString() : PatternText;
    PatternText = text;
    if (text.empty()) return;
    const auto colour = platform::ChooseColor(platform::clRed);
    if (!colour) return;
    Square.MarkPattern(CurrentCell, ParseSq9Angles(text), *colour);
    RefreshLines();
    RepaintAll();
}

// A cycle mark is only a tint in the square, so neither the line list nor the main chart is
// refreshed.
void TWWQV_Sq9::MarkCycle()
{
    Square.MarkCycle(CurrentCell);
    FlickerFreePaintBox1->update();
}

void TWWQV_Sq9::MarkCell()
{
    Square.MarkCell(CurrentCell);
    RefreshLines();
    RepaintAll();
}

void TWWQV_Sq9::UnmarkCell()
{
    Square.UnmarkCell(CurrentCell);
    FlickerFreePaintBox1->update();
    RefreshLines();
    MainView.RepaintMainChart();
}

// Records the moment and, when the history has bars, computes the transit chart and shows its time
// in Panel2. It does not repaint; callers do that once they are finished.
void TWWQV_Sq9::SetTransitMoment(double T)
{
    TransitMoment = T;
    if (!history() || history()->Count() == 0) return;
    // T is stored in the record before ChartCompute, which with 1 works from that moment, unlike
    // the call with 0 in TransitData.
    Transit.T = T;
    ChartCompute(Transit, 1, ProgramChartComputeOptions());
    Panel2->setText(Q(history()->DateTimeText(0, true, T, false, false, 0)));
}

// Reacts to a new level mark on the chart: the transit bodies always move to T, and the selected
// mouse action then decides what else happens. An empty T is ignored, and without bars only the
// moment is kept.
void TWWQV_Sq9::Catch(double T)
{
    if (IsEmptyValue(T)) return;
    TransitMoment = T;
    if (!history() || history()->Count() == 0) return;
    SetTransitMoment(T);
    const int action = ComboBox1->currentIndex();
    if (action == 0) {
        FlickerFreePaintBox1->update();
        return;
    }
    if (action == 7) {
        // Shifts the moment to local time before taking the calendar day: the offset in hours is
        // turned into days and then into the unit of T. An offset of 6 adds a quarter of a day,
        // which can move the date to the next day.
        const double local = T + history()->DefaultOffset / 24.0 * OneDayJC;
        int y = 0, m = 0, d = 0;
        double hour = 0, time = 0;
        CalendarFromJulian(y, m, d, local, hour, time);
        DateTimePicker1->setDate(QDate(y, m, d));
        // setDate emits no signal when the date stays the same, so the rebuild is also called here
        // to cover that case.
        Rebuild();
        return;
    }
    const bool top = action == 1 || action == 3, bottom = action == 2 || action == 4;
    double value = EmptyValue, moment = EmptyValue;
    // Asks for the highest bar near T with 1, the lowest with 0, and the close with 2 for actions
    // 5 and 6. It fills both value and moment, and the switch uses one of them: price actions
    // colour by value, date actions by moment.
    history()->ExtremeBarNear(top ? 1 : bottom ? 0 : 2, SpinEdit3->value(), value, moment, T);
    switch (action) {
    case 1:
        Square.ColourPrice(value, platform::clRed);
        break;
    case 2:
        Square.ColourPrice(value, platform::clBlue);
        break;
    case 3:
        Square.ColourDate(moment, platform::RGBColor(255, 101, 138));
        break;
    case 4:
        Square.ColourDate(moment, platform::RGBColor(119, 114, 255));
        break;
    case 5:
        Square.ColourPrice(value, CloseCatchColour);
        break;
    case 6:
        Square.ColourDate(moment, CloseCatchColour);
        break;
    default:
        break;
    }
    FlickerFreePaintBox1->update();
}

// The picker lives only inside this call, so its points must be applied before it ends. Leaving it
// with anything but OK changes nothing in the square.
void TWWQV_Sq9::Auto()
{
    if (!AstroSeries) return;
    TWWQV_Sq9_Add picker(AstroSeries, this);
    picker.setFont(font());
    if (platform::RunModal(picker) != platform::mrOk) return;
    picker.ColourSquare(Square);
    FlickerFreePaintBox1->update();
}

void TWWQV_Sq9::TransitData()
{
    ChartDataEditorFunction& editor = ChartDataEditor();
    if (!editor) return;
    // This refers to a shared record, not to a local copy. The dialog edits it there, and Transit
    // takes the result only when the dialog is accepted.
    TChartRecord& scratch = ChartRecords[4];
    scratch = Transit;
    if (!editor(scratch, 5, "Transit", TChartDataDialogOptions{})) return;
    // The dialog's local date and time give the moment.
    Transit = scratch;
    // Turns the edited date and time into Transit.T, which the next line needs. It also leaves a
    // computed chart when there is no history, since SetTransitMoment then only stores the moment.
    ChartCompute(Transit, 0, ProgramChartComputeOptions());
    SetTransitMoment(Transit.T);
    FlickerFreePaintBox1->update();
}

// The one list behind both the settings file and the ".sq9" files, so a control added here is
// saved and loaded in both. The start date is not in it; showEvent takes it from the first bar.
std::vector<QObject*> TWWQV_Sq9::settingControls() const
{
    return {ComboBox2, SpinEdit4, SpinEdit5, ComboBox7, SpinEdit2,     SpinEdit1, ComboBox3, SpinEdit3,
            ComboBox4, SpinEdit6, CheckBox1, CheckBox2, CheckListBox1, CheckBox3, CheckBox4};
}

// Loads the saved controls with rebuilding held back, so the caller has to call Rebuild
// afterwards. A missing file leaves the controls alone.
void TWWQV_Sq9::ReadSettings()
{
    const std::filesystem::path file = ProgramPath(Sq9SettingsFile);
    if (!std::filesystem::exists(file)) return;
    building_ = true;
    try {
        const TSpecIniFile ini(file);
        ReadControls(ini, "OPTIONS", settingControls());
    } catch (const std::exception&) {
        // The defaults stay.
    }
    building_ = false;
}

// Called while the window closes, so a failed write is swallowed and cannot stop the closing.
void TWWQV_Sq9::WriteSettings() const
{
    try {
        TSpecIniFile ini(ProgramPath(Sq9SettingsFile));
        WriteControls(ini, "OPTIONS", settingControls());
        ini.UpdateFile();
    } catch (const std::exception&) {
        // Settings are kept only when they can be.
    }
}

bool TWWQV_Sq9::WriteSquareFile(const std::string& File) const
{
    try {
        TSpecIniFile ini(File);
        // Empties the sections first, so that marks of a square saved earlier under the same name
        // do not mix with the new ones.
        ini.EraseAllSections();
        WriteControls(ini, "OPTIONS", settingControls());
        Square.WriteMarks(ini);
        ini.UpdateFile();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Replaces controls and marks with those of the file and returns false, after a message, when it
// cannot. The marks are checked before any control is touched, so a file found damaged leaves the
// window as it was.
bool TWWQV_Sq9::ReadSquareFile(const std::string& File)
{
    try {
        const TSpecIniFile ini(File);
        if (const std::string damage = TSquareOfNine::MarksDamage(ini, File); !damage.empty()) {
            platform::ShowMessage(damage);
            return false;
        }
        building_ = true;
        ReadControls(ini, "OPTIONS", settingControls());
        // Must come before Rebuild, which does nothing while the flag is set. The marks are read
        // last because they belong to the cells that Rebuild has just made.
        building_ = false;
        Rebuild();
        CurrentCell = CurrentRing = -1;
        Square.ReadMarks(ini);
    } catch (const std::exception& e) {
        // If the flag stayed set after a failed read, later changes to the controls would no
        // longer rebuild the square.
        building_ = false;
        platform::ShowMessage(std::string("The square file could not be read: ") + e.what());
        return false;
    }
    RefreshLines();
    RepaintAll();
    return true;
}

// Paints the whole square into an image, including what is scrolled out of view, through the same
// routine as the screen. A current label or ray is therefore in the picture too.
void TWWQV_Sq9::SaveAsPicture()
{
    TRect rect{};
    int format = 0, destination = 0;
    std::string file;
    if (!ExecuteSavePictureDialogNoHeader({0, 1}, rect, *FlickerFreePaintBox1, format, file, destination))
        return;
    QImage image(Square.W, Square.H, QImage::Format_RGB32);
    {
        // The inner block ends the canvas before the image is saved, so all drawing on it is
        // finished by then.
        platform::Canvas canvas(&image);
        PaintSquare(canvas, TRect{0, 0, Square.W, Square.H});
    }
    const std::string error = SaveBitmapInFormat(image, file, format);
    if (!error.empty()) platform::ShowMessage(error);
}

// Makes the panel once; later calls return at once. Its switch for a separate panel is turned off
// and hidden, and its ShowBox is what IsShownOnChart reads.
void TWWQV_Sq9::CreateServicePanel(QWidget* Column)
{
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, false);
    ServePanel->SeparateButton->setChecked(false);
    ServePanel->SeparateButton->hide();
    ServePanel->show();
}

bool TWWQV_Sq9::IsShownOnChart() const
{
    return ServePanel && ServePanel->ShowBox && ServePanel->ShowBox->isChecked();
}

// Draws horizontal levels on the main chart: the square's support and resistance lines, then the
// current cell's price with the first and last price of its ring. Without both price limits, or
// with them reversed, nothing is drawn.
void TWWQV_Sq9::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool, int)
{
    if (!ViewPriceLo || !ViewPriceHi || *ViewPriceLo > *ViewPriceHi) return;
    const double lo = *ViewPriceLo, hi = *ViewPriceHi;
    const auto rowOf = [&](double Price) {
        // Equal limits leave no scale to interpolate on. The row just above the area is returned
        // instead, which the range check in line rejects, so no level appears.
        if (hi == lo) return R.Top - 1;
        // The low limit maps to the bottom and the high one to the top. With limits 100 and 200 on
        // rows 400 to 0, a price of 125 lands on row 300.
        return static_cast<int>(std::lround(LinearInterp(R.Bottom, R.Top, lo, hi, Price)));
    };
    const auto line = [&](double Price, const TLineStyleRec& Style) {
        if (IsEmptyValue(Price)) return;
        const int y = rowOf(Price);
        if (y < R.Top || y > R.Bottom) return;
        ApplyLineStyle(Canvas, Style);
        Canvas.MoveTo(R.Left, y);
        Canvas.LineTo(R.Right, y);
    };
    for (const TSuppResistLine& l : Square.Lines)
        line(l.Price, l.Style);
    if (CheckBox5->isChecked() && !IsEmptyValue(CurrentPrice)) {
        line(CurrentPrice, TLineStyleRec{static_cast<std::int32_t>(platform::clBlack),
                                         static_cast<std::int32_t>(platform::clBlack), 0, 1});
        int first = 0, last = 0;
        Square.RingBounds(CurrentCell, first, last);
        const TLineStyleRec bounds{static_cast<std::int32_t>(platform::clBlack),
                                   static_cast<std::int32_t>(platform::clYellow), 1, 1};
        line(Square.CellPrice(first), bounds);
        line(Square.CellPrice(last), bounds);
    }
    // Line styles change the pen, so a plain one is put back for whatever is drawn on this canvas
    // next.
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Width = 1;
}

// Closes the window when the data is released, since AstroSeries points into it, and passes level
// mark changes to Catch. These two are handled completely here; the others go to the base class.
void TWWQV_Sq9::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_DATA_RELEASED) {
        close();
        return;
    }
    if (message == platform::WM_LEVEL_MARK_CHANGED) {
        Catch(GetLevelMark(LevelMark));
        return;
    }
    TPredictorForm::OnModelMessage(message, wParam, lParam);
}

void TWWQV_Sq9::showEvent(QShowEvent* Event)
{
    TPredictorForm::showEvent(Event);
    // The setup below runs on the first showing only, so hiding and showing the window again keeps
    // the marks, the date and the transit moment.
    if (shown_) return;
    shown_ = true;
    CurrentCell = CurrentRing = -1;
    Transit = ChartRecords[0];
    TransitMoment = EmptyValue;
    building_ = true;
    if (const TTime_Set* h = history(); h && h->Count() > 0) {
        // Bars count from 1, so this is the first one, in local time. The date is set under
        // building_ and followed by the settings, so the square is built once, with all values in
        // place.
        const double local = h->Bar(1)->Time + h->DefaultOffset / 24.0 * OneDayJC;
        int y = 0, m = 0, d = 0;
        double hour = 0, time = 0;
        CalendarFromJulian(y, m, d, local, hour, time);
        DateTimePicker1->setDate(QDate(y, m, d));
    }
    building_ = false;
    ReadSettings();
    Rebuild();
    // The transit starts at the last bar. Up to two bars it stays empty, and PaintSquare then
    // draws no body rays.
    if (const TTime_Set* h = history(); h && h->Count() > 2) SetTransitMoment(h->Bar(h->Count())->Time);
}

void TWWQV_Sq9::closeEvent(QCloseEvent* Event)
{
    WriteSettings();
    TPredictorForm::closeEvent(Event);
}

} // namespace qv
