/*
 * Lets the user click active points on a price chart, searches for planetary lines that hit them
 * and shows the lines found, here and through DrawOnChart on the main chart. ReadSettings gathers
 * the controls for BitBtn2Click, which adds each line to ResultLines and a row to CheckListBox1;
 * the two must keep the same order, as lines are looked up by row. NatalLines and CheckListBox2
 * are paired in the same way. The first two charts share one view, held both as bars (FirstBar,
 * LastBar) and as times (FirstT, LastT), which must change together. Busy marks a running search,
 * during which events are still handled.
 */
#include "models/ephemeris/ui/linespredictor/lines_predictor_window.hpp"

#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/decorations/chart_decorations.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/editor/dialogs/editor_small_windows.hpp"
#include "models/ephemeris/lines/line_view.hpp"
#include "platform/atomic_save.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/series/visible_ranges_keeper.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace qv {

using platform::Named;

namespace {

constexpr platform::TColor Red = platform::RGBColor(255, 0, 0), Blue = platform::RGBColor(0, 0, 255);

// Cuts a part out of R on a grid that runs from 1 to 100 in both directions, so 1, not 0, stands
// for the left or top edge.
TRect PercentArea(const TRect& R, int L, int T, int Rt, int B)
{
    TRect out;
    MapRect(TRect{1, 1, 100, 100}, TRect{L, T, Rt, B}, R, out);
    return out;
}

// The results list (focused item on aqua, the direction image at the left edge, the text in the line's
// colour 20 pixels in) and the natal list (the body's symbol in its colour at left + 2), both after
// their check boxes.
class LinesListDelegate : public QStyledItemDelegate
{
public:
    // The list becomes the delegate's parent and so deletes it. Natal decides whether rows are
    // looked up in NatalColours or in ResultLines.
    LinesListDelegate(TMM_Lines_Tit* Window, QListWidget* List, bool Natal)
        : QStyledItemDelegate(List), window_(Window), list_(List), natal_(Natal)
    {
    }
    // Draws a square check box as wide as the row is high, then moves the left edge past it, so
    // the offsets further down are measured from the right of the box.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QRect r = option.rect;
        QStyleOptionViewItem check = option;
        check.rect = QRect(r.left(), r.top(), r.height(), r.height());
        check.features |= QStyleOptionViewItem::HasCheckIndicator;
        check.checkState = static_cast<Qt::CheckState>(index.data(Qt::CheckStateRole).toInt());
        check.state =
            (check.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off) | QStyle::State_Enabled;
        list_->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, list_);
        r.setLeft(r.left() + r.height());
        platform::Canvas canvas(painter);
        // Selected rows count as focused too. The fill applies to the results list only; the natal
        // list stays white.
        const bool focused = (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0;
        canvas.brush.Style = platform::BrushStyle::Solid;
        canvas.brush.Color = !natal_ && focused ? platform::RGBColor(0, 255, 255) : platform::clWhite;
        canvas.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        const int row = index.row();
        platform::TColor colour = platform::clBlack;
        int textLeft = r.left() + 2;
        if (natal_) {
            if (row >= 0 && row < static_cast<int>(window_->NatalColours.size()))
                colour = window_->NatalColours[static_cast<std::size_t>(row)];
        } else if (const TLineAbstract* line = window_->ResultLines.Line(row)) {
            colour = line->Colour();
            const auto* planetary = dynamic_cast<const TPlanetsLine*>(line);
            static constexpr platform::TColor images[] = {Blue, Red, platform::RGBColor(0, 128, 0)};
            // A line that is not a TPlanetsLine has no directions to ask for and gets the third
            // colour, as do values of 2 and above.
            canvas.brush.Color =
                images[planetary ? std::min<int>(2, planetary->IntersectionDirections()) : 2];
            canvas.FillRect(r.left() + 2, r.top() + 3, r.left() + 14, r.bottom() - 2);
            textLeft = r.left() + 20;
        }
        // With a clear brush the text does not wipe out the fill already drawn behind it.
        canvas.brush.Style = platform::BrushStyle::Clear;
        canvas.font.Name = GlyphFontName;
        canvas.font.SetSize(9);
        canvas.font.Color = colour;
        canvas.TextOut(textLeft, r.top() + 1, platform::FromUnicode(index.data(Qt::DisplayRole).toString()));
    }

private:
    TMM_Lines_Tit* window_;
    QListWidget* list_;
    bool natal_;
};

} // namespace

// The three areas share their borders: the price axis ends at 15 where the plot begins, and the
// time axis starts at 78 where the plot ends and spans the same 15 to 98, so scales and bars line
// up.
TRect LinesPlotArea(const TRect& R)
{
    return PercentArea(R, 15, 3, 98, 78);
}
TRect LinesPriceAxisArea(const TRect& R)
{
    return PercentArea(R, 1, 3, 15, 78);
}
TRect LinesTimeAxisArea(const TRect& R)
{
    return PercentArea(R, 15, 78, 98, 100);
}
// Turns the slider's 10..255 round into an alpha of 255..10. Position 10 gives 255, fully opaque;
// position 255 gives 10, so the window never vanishes altogether.
int LinesAlphaOfTransparency(int Position)
{
    return 265 - Position;
}

// The order of the tests matters. Bottoms alone give blue and tops alone red, but a user point
// among the touches rules both out and leads to the last mixed colour. Tops and bottoms without
// user points give green, and a line with no touch marks keeps its own colour.
platform::TColor LinesTouchColour(const TLineAbstract& Line)
{
    const std::uint8_t k = Line.TouchKinds;
    const std::uint8_t both = TouchesTops | TouchesBottoms;
    if ((k & both) == TouchesBottoms && !(k & TouchesUserPoints)) return Blue;
    if ((k & both) == TouchesTops && !(k & TouchesUserPoints)) return Red;
    if (k == both) return platform::RGBColor(0, 128, 0);
    if (k & TouchesUserPoints) return platform::RGBColor(0, 128, 128);
    return Line.Colour();
}

namespace {

// The view's step buttons of both diagrams' tool bars, after 'All'.
constexpr std::pair<const char*, LineViewStep> ViewSteps[] = {{"-", LineViewStep::ZoomOut},
                                                              {"+", LineViewStep::ZoomIn},
                                                              {">", LineViewStep::Later},
                                                              {"<", LineViewStep::Earlier}};

} // namespace

// Closing the window deletes it. The pages must exist before FillNatalBodies, which fills a list
// on the third one, and the handlers are connected last so that setting the starting values does
// not fire them.
TMM_Lines_Tit::TMM_Lines_Tit(platform::Form* owner) : TPredictorForm(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(QString::fromLatin1(LinesPredictorCaption));
    resize(787, 621);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    top->addLayout(bar);
    SpeedButton17 = Named(new QPushButton(QStringLiteral("Open project"), this), "SpeedButton17");
    SpeedButton18 = Named(new QPushButton(QStringLiteral("Save project"), this), "SpeedButton18");
    TrackBar1 = Named(new QSlider(Qt::Horizontal, this), "TrackBar1");
    TrackBar1->setRange(10, 255);
    TrackBar1->setValue(10);
    CheckBox11 = Named(new QCheckBox(QStringLiteral("Header"), this), "CheckBox11");
    bar->addWidget(SpeedButton17);
    bar->addWidget(SpeedButton18);
    bar->addWidget(new QLabel(QStringLiteral("Transparency"), this));
    bar->addWidget(TrackBar1);
    bar->addWidget(CheckBox11);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1, 1);
    StatusBar = Named(new QLabel(this), "StatusBar1");
    top->addWidget(StatusBar);

    BuildActivePointsPage();
    BuildBestLinesPage();
    BuildNatalLinesPage();
    FillNatalBodies();
    ConnectHandlers();
    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    FormCreated();
    CheckListBox1->setItemDelegate(new LinesListDelegate(this, CheckListBox1, false));
    CheckListBox2->setItemDelegate(new LinesListDelegate(this, CheckListBox2, true));
}

// Builds the page on which active points are chosen: tools and chart on the left, the starting
// point and the point list on the right.
void TMM_Lines_Tit::BuildActivePointsPage()
{
    // Step 1.
    auto* p1 = new QWidget(PageControl1);
    auto* l1 = new QHBoxLayout(p1);
    auto* c1 = new QVBoxLayout;
    l1->addLayout(c1, 1);
    auto* t1 = new QHBoxLayout;
    c1->addLayout(t1);
    SpeedButton1 = platform::Checkable(platform::MakeToolButton(p1, "SpeedButton1", "Pointer"), true);
    SpeedButton2 = platform::Checkable(platform::MakeToolButton(p1, "SpeedButton2", "Zoom"), true);
    SpeedButton15 = platform::Checkable(platform::MakeToolButton(p1, "SpeedButton15", "Point"), true);
    // The Point tool is on from the start, so a click adds an active point at once. The button
    // group is exclusive, as Qt's groups are by default, and keeps just one of the three tools
    // down.
    SpeedButton15->setChecked(true);
    auto* g1 = new QButtonGroup(this);
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton15})
        g1->addButton(b), t1->addWidget(b);
    // "All" and the step buttons call the same methods on both pages, because the two charts share
    // one view.
    auto* all1 = platform::Checkable(platform::MakeToolButton(p1, "SpeedButton3", "All"), false);
    t1->addWidget(all1);
    QObject::connect(all1, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    // The names are matched by position with ViewSteps, so SpeedButton4 zooms out and
    // SpeedButton14 steps earlier.
    const char* names1[] = {"SpeedButton4", "SpeedButton12", "SpeedButton13", "SpeedButton14"};
    for (int k = 0; k < 4; ++k) {
        auto* b = platform::Checkable(platform::MakeToolButton(p1, names1[k], ViewSteps[k].first), false);
        t1->addWidget(b);
        const LineViewStep s = ViewSteps[k].second;
        QObject::connect(b, &QToolButton::clicked, this, [this, s] { StepView(s); });
    }
    t1->addStretch(1);
    FPaintBox1 = Named(new TFlickerFreePaintBox(p1), "FPaintBox1");
    // Needed for the time and price in the status line to follow the pointer while no button is
    // held.
    FPaintBox1->setMouseTracking(true);
    FPaintBox1->installEventFilter(this);
    FPaintBox1->OnPaint = [this](QWidget* w, platform::Canvas& C) {
        FPaintBox1Paint(C, {0, 0, w->width(), w->height()});
    };
    c1->addWidget(FPaintBox1, 1);
    auto* side1 = new QVBoxLayout;
    l1->addLayout(side1, 0);
    side1->addWidget(new QLabel(QStringLiteral("Starting Point"), p1));
    ListBox1A = Named(new QListWidget(p1), "ListBox1A");
    side1->addWidget(ListBox1A, 1);
    ComboBox10 = Named(new QComboBox(p1), "ComboBox10");
    // The order is part of the logic: UpdateStartPoint uses the chosen index, 0 to 3, as the index
    // into the bar's Values.
    ComboBox10->addItems(
        {QStringLiteral("Open"), QStringLiteral("High"), QStringLiteral("Low"), QStringLiteral("Close")});
    side1->addWidget(ComboBox10);
    side1->addWidget(new QLabel(QStringLiteral("Active Points"), p1));
    BitBtn4 = Named(new QPushButton(QStringLiteral("Delete"), p1), "BitBtn4");
    BitBtn3 = Named(new QPushButton(QStringLiteral("Clear"), p1), "BitBtn3");
    side1->addWidget(BitBtn4);
    side1->addWidget(BitBtn3);
    ListBox1 = Named(new QListWidget(p1), "ListBox1");
    side1->addWidget(ListBox1, 1);
    PageControl1->addTab(p1, QStringLiteral("Step 1: Create Active Points List"));
}

// Builds the search page: the results chart with a thin band under it on the left; the search
// button, options, drawing choices and results list on the right.
void TMM_Lines_Tit::BuildBestLinesPage()
{
    // Step 2.
    auto* p2 = new QWidget(PageControl1);
    auto* l2 = new QHBoxLayout(p2);
    auto* c2 = new QVBoxLayout;
    l2->addLayout(c2, 1);
    auto* t2 = new QHBoxLayout;
    c2->addLayout(t2);
    SpeedButton5 = platform::Checkable(platform::MakeToolButton(p2, "SpeedButton5", "Pointer"), true);
    SpeedButton6 = platform::Checkable(platform::MakeToolButton(p2, "SpeedButton6", "Zoom"), true);
    // Zoom is the tool chosen here at the start, unlike on the first page.
    SpeedButton6->setChecked(true);
    auto* g2 = new QButtonGroup(this);
    g2->addButton(SpeedButton5), g2->addButton(SpeedButton6);
    t2->addWidget(SpeedButton5), t2->addWidget(SpeedButton6);
    auto* all2 = platform::Checkable(platform::MakeToolButton(p2, "SpeedButton8", "All"), false);
    t2->addWidget(all2);
    QObject::connect(all2, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    const char* names2[] = {"SpeedButton7", "SpeedButton9", "SpeedButton10", "SpeedButton11"};
    for (int k = 0; k < 4; ++k) {
        auto* b = platform::Checkable(platform::MakeToolButton(p2, names2[k], ViewSteps[k].first), false);
        t2->addWidget(b);
        const LineViewStep s = ViewSteps[k].second;
        QObject::connect(b, &QToolButton::clicked, this, [this, s] { StepView(s); });
    }
    Panel3 = Named(new QLabel(p2), "Panel3");
    t2->addWidget(Panel3, 1);
    PaintBox2 = Named(new TFlickerFreePaintBox(p2), "PaintBox2");
    PaintBox2->setMouseTracking(true);
    PaintBox2->installEventFilter(this);
    PaintBox2->OnPaint = [this](QWidget* w, platform::Canvas& C) {
        PaintBox2Paint(C, {0, 0, w->width(), w->height()});
    };
    c2->addWidget(PaintBox2, 1);
    PaintBox1 = Named(new TFlickerFreePaintBox(p2), "PaintBox1");
    // A strip four pixels high that shows which part of the whole TMin to TMax span the charts
    // display at the moment.
    PaintBox1->setFixedHeight(4);
    PaintBox1->OnPaint = [this](QWidget* w, platform::Canvas& C) {
        if (Series)
            FillValueBand(C, {0, 0, w->width(), w->height()}, FirstT, LastT, Series->TMin, Series->TMax);
    };
    c2->addWidget(PaintBox1);
    auto* side2 = new QVBoxLayout;
    l2->addLayout(side2, 0);
    BitBtn2 = Named(new QPushButton(QStringLiteral("Find The Best Lines"), p2), "BitBtn2");
    side2->addWidget(BitBtn2);
    ProgressPanel = Named(new QWidget(p2), "Panel10");
    auto* pl = new QVBoxLayout(ProgressPanel);
    Gauge = Named(new QProgressBar(ProgressPanel), "Gauge1");
    Label10 = Named(new QLabel(ProgressPanel), "Label10");
    Label10->setStyleSheet(QStringLiteral("color: red;"));
    BitBtn9 = Named(new QPushButton(QStringLiteral("Break"), ProgressPanel), "BitBtn9");
    pl->addWidget(Gauge), pl->addWidget(Label10), pl->addWidget(BitBtn9);
    // Visible only during a search: BitBtn2Click shows it at the start and hides it at the end.
    ProgressPanel->hide();
    side2->addWidget(ProgressPanel);
    auto* opts = new QGridLayout;
    side2->addLayout(opts);
    ComboBox2 = Named(new QComboBox(p2), "ComboBox2");
    ComboBox2->addItems({QStringLiteral("Whole Time Interval"), QStringLiteral("Selected Interval")});
    opts->addWidget(ComboBox2, 0, 0, 1, 2);
    SpinEdit2 = Named(new QSpinBox(p2), "SpinEdit2");
    SpinEdit2->setRange(1, 100);
    SpinEdit2->setValue(2);
    opts->addWidget(new QLabel(QStringLiteral("Min Hits"), p2), 1, 0), opts->addWidget(SpinEdit2, 1, 1);
    NumInp1 = Named(new QDoubleSpinBox(p2), "NumInp1");
    NumInp2 = Named(new QDoubleSpinBox(p2), "NumInp2");
    for (QDoubleSpinBox* n : {NumInp1, NumInp2})
        n->setRange(0, 100), n->setDecimals(3);
    // Both are percentages; ReadSettings divides them by 100, so 0.2 becomes 0.002 and 1.0 becomes
    // 0.01.
    NumInp1->setValue(0.2), NumInp2->setValue(1.0);
    opts->addWidget(new QLabel(QStringLiteral("Accuracy"), p2), 2, 0), opts->addWidget(NumInp1, 2, 1);
    opts->addWidget(new QLabel(QStringLiteral("Accuracy (Natal)"), p2), 3, 0), opts->addWidget(NumInp2, 3, 1);
    int row = 4;
    auto box = [&](const char* name, const char* caption, bool on) {
        auto* c = Named(new QCheckBox(QString::fromLatin1(caption), p2), name);
        c->setChecked(on);
        opts->addWidget(c, row / 2 + 2, row % 2);
        ++row;
        return c;
    };
    CheckBoxTrans = box("CheckBox5", "Trans/Trans", true);
    CheckBoxNat = box("CheckBox6", "Nat.", false);
    CheckBoxGeo = box("CheckBox7", "Geo", true);
    CheckBoxHelio = box("CheckBox8", "Helio", true);
    CheckBoxDecl = box("CheckBox9", "Declin.", false);
    CheckBoxSid = box("CheckBox10", "Sidereal", false);
    CheckBoxSub = box("CheckBox12", "Subharmonics", true);
    // These three buttons are made without a caption; FormShow and the click handlers write the
    // current choice on them.
    BitBtnObj = Named(new QPushButton(p2), "BitBtnObj");
    BitBtn7 = Named(new QPushButton(p2), "BitBtn7");
    BitBtn8 = Named(new QPushButton(p2), "BitBtn8");
    side2->addWidget(BitBtnObj), side2->addWidget(BitBtn7), side2->addWidget(BitBtn8);
    ComboBox3 = Named(new QComboBox(p2), "ComboBox3");
    ComboBox3->addItems({QStringLiteral("Draw Active Line Only"), QStringLiteral("Draw Subharmonics")});
    side2->addWidget(ComboBox3);
    CheckBoxPreview = Named(new QCheckBox(QStringLiteral("Preview"), p2), "CheckBox1");
    CheckBoxPreview->setChecked(true);
    CheckBoxPoints = Named(new QCheckBox(QStringLiteral("Active Points"), p2), "CheckBox2");
    CheckBoxPoints->setChecked(true);
    side2->addWidget(CheckBoxPreview), side2->addWidget(CheckBoxPoints);
    auto* rb = new QHBoxLayout;
    // "Unchecked" deletes the lines whose rows are not ticked; "Clear" deletes them all.
    SpeedButton16 = platform::Checkable(platform::MakeToolButton(p2, "SpeedButton16", "Unchecked"), false);
    SpeedButton19 = platform::Checkable(platform::MakeToolButton(p2, "SpeedButton19", "Clear"), false);
    rb->addWidget(SpeedButton16), rb->addWidget(SpeedButton19);
    side2->addLayout(rb);
    CheckListBox1 = Named(new QListWidget(p2), "CheckListBox1");
    CheckListBox1->setProperty("checkList", true);
    CheckListBox1->setFont(platform::WidgetFont(GlyphFontName));
    side2->addWidget(CheckListBox1, 1);
    PageControl1->addTab(p2, QStringLiteral("Step 2 : Find the Best Lines"));
}

// Builds the natal page, where the body list, the scale and the multiplier together determine
// NatalLines.
void TMM_Lines_Tit::BuildNatalLinesPage()
{
    // Natal lines.
    auto* p3 = new QWidget(PageControl1);
    auto* l3 = new QHBoxLayout(p3);
    PaintBox3 = Named(new TFlickerFreePaintBox(p3), "PaintBox3");
    PaintBox3->OnPaint = [this](QWidget* w, platform::Canvas& C) {
        PaintBox3Paint(C, {0, 0, w->width(), w->height()});
    };
    l3->addWidget(PaintBox3, 1);
    auto* side3 = new QVBoxLayout;
    l3->addLayout(side3);
    CheckBox4 = Named(new QCheckBox(QStringLiteral("Use"), p3), "CheckBox4");
    side3->addWidget(CheckBox4);
    CheckListBox2 = Named(new QListWidget(p3), "CheckListBox2");
    CheckListBox2->setProperty("checkList", true);
    CheckListBox2->setFont(platform::WidgetFont(GlyphFontName));
    side3->addWidget(CheckListBox2, 1);
    ComboBox1 = Named(new QComboBox(p3), "ComboBox1");
    // The texts stand in the order of the scales table in BuildNatalLines, which is read by index.
    // A text added or moved here needs the same change there.
    for (const char* t : {"1 deg = 0.001 $", "1 deg = 0.01 $", "1 deg = 0.1 $", "1 deg = 1 $", "1 deg = 10$",
                          "1 deg = 100$", "1 deg = 1000$", "1 deg = 10000$"})
        ComboBox1->addItem(QString::fromLatin1(t));
    // Entry 3 is "1 deg = 1 $", matching the scale 1 at index 3.
    ComboBox1->setCurrentIndex(3);
    SpinEdit3 = Named(new QSpinBox(p3), "SpinEdit3");
    SpinEdit3->setRange(1, 1000000);
    SpinEdit3->setValue(1);
    side3->addWidget(ComboBox1);
    side3->addWidget(new QLabel(QStringLiteral("Multiply"), p3));
    side3->addWidget(SpinEdit3);
    PageControl1->addTab(p3, QStringLiteral("Natal Planetary Lines"));
}

// Sets harmonics 1 to 12 and fills NatalBodies, NatalColours and CheckListBox2 in step, so that
// one row number fits all three. Bodies 0 to 39 are listed, and the first ten start checked.
void TMM_Lines_Tit::FillNatalBodies()
{
    // Creation: the starting point, harmonics 1..12, the natal body list.
    Harmonics = ByteSetRange(1, 12);
    for (int b = 0; b < 40; ++b) {
        NatalBodies.push_back(b);
        NatalColours.push_back(BodyColour(b));
        auto* item = new QListWidgetItem(platform::ToUnicode(BodySymbol(b)), CheckListBox2);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(b <= 9 ? Qt::Checked : Qt::Unchecked);
    }
}

// Connects the controls to their handlers. Changes that affect what DrawOnChart draws also
// broadcast WM_MODEL_WINDOWS, while those that matter only inside this window just repaint its own
// charts.
void TMM_Lines_Tit::ConnectHandlers()
{
    // Captured by value in the connections below, since this local is gone by the time a signal
    // arrives; the copy holds only the window's pointer.
    const auto repaintAndBroadcast = [this] {
        RepaintCharts();
        platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, 2, 0);
    };
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    QObject::connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    QObject::connect(BitBtnObj, &QPushButton::clicked, this, [this] { BitBtnObjClick(); });
    QObject::connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    QObject::connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    QObject::connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    QObject::connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    QObject::connect(SpeedButton16, &QToolButton::clicked, this, [this] { SpeedButton16Click(); });
    QObject::connect(SpeedButton19, &QToolButton::clicked, this, [this] { SpeedButton19Click(); });
    QObject::connect(SpeedButton17, &QPushButton::clicked, this, [this] { SpeedButton17Click(); });
    QObject::connect(SpeedButton18, &QPushButton::clicked, this, [this] { SpeedButton18Click(); });
    QObject::connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    // The header texts are drawn by DrawOnChart alone, so the window's own charts need no repaint.
    QObject::connect(CheckBox11, &QCheckBox::toggled, this,
                     [] { platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, 2, 0); });
    QObject::connect(CheckListBox1, &QListWidget::itemChanged, this, repaintAndBroadcast);
    // The current row decides what the preview shows, and the preview exists only in this window,
    // hence no broadcast.
    QObject::connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] { RepaintCharts(); });
    QObject::connect(ComboBox3, &QComboBox::currentIndexChanged, this, repaintAndBroadcast);
    QObject::connect(CheckBox4, &QCheckBox::toggled, this, repaintAndBroadcast);
    QObject::connect(CheckListBox2, &QListWidget::itemChanged, this, [this, repaintAndBroadcast] {
        BuildNatalLines();
        repaintAndBroadcast();
    });
    QObject::connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this, repaintAndBroadcast] {
        BuildNatalLines();
        repaintAndBroadcast();
    });
    QObject::connect(SpinEdit3, &QSpinBox::valueChanged, this, [this, repaintAndBroadcast] {
        BuildNatalLines();
        repaintAndBroadcast();
    });
    for (QCheckBox* c : {CheckBoxPreview, CheckBoxPoints})
        QObject::connect(c, &QCheckBox::toggled, this, [this] { RepaintCharts(); });
    // The starting point is worked out before the repaint, so the diamond is drawn at the newly
    // chosen bar.
    QObject::connect(ListBox1A, &QListWidget::currentRowChanged, this, [this] {
        UpdateStartPoint();
        RepaintCharts();
    });
    QObject::connect(ComboBox10, &QComboBox::currentIndexChanged, this, [this] {
        UpdateStartPoint();
        RepaintCharts();
    });
    QObject::connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { RepaintCharts(); });
}

// Tag is set before the messages go out, so a receiver that reads it already sees the new value.
// The broadcasts run in the destructor's body, while the members still exist.
TMM_Lines_Tit::~TMM_Lines_Tit()
{
    Tag = 1000;
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, 1, 0);
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, 2, 0);
}

// The number of bars covered by both the prices and the tables, so an index from 1 to N() is valid
// in either. With 500 bars and 480 table entries it is 480; without a Series it is 0.
int TMM_Lines_Tit::N() const
{
    return Series ? std::min(Series->BarCount(), Series->TableBars()) : 0;
}

// Creates the panel once; a further call changes nothing, even when it names another column.
void TMM_Lines_Tit::CreateServePanel(QWidget* Column)
{
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, false);
    ServePanel->show();
}

// FormShow resets points and view, so it runs at the first show only. Hiding the window and
// showing it again keeps the user's work.
void TMM_Lines_Tit::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Puts the window into its starting state once Series is known: no points, the whole series in
// view, bodies 0 to 9 chosen for both searches. NatalLines is built here for the first time,
// because the lines take the Series pointer when they are made.
void TMM_Lines_Tit::FormShow()
{
    ActivePoints.clear();
    // A start of -10000 means that no drag is going on; painting and mouse handling test for it.
    DragStartX = -10000;
    TransitSet = NatalSet = ByteSetRange(0, 9);
    // Without bars N() is 0, and the view becomes bar 1 to 1 rather than 1 to 0.
    FirstBar = 1, LastBar = std::max(1, N());
    FirstT = Series ? Series->TMin : 0, LastT = Series ? Series->TMax : 0;
    ComboBox1->setCurrentIndex(3);
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    BuildNatalLines();
    BitBtn8->setText(QString::fromLatin1(ShowHarmonics(Harmonics).c_str()));
    BitBtnObj->setText(platform::SymbolText(BodySetToText(TransitSet, 0)));
    BitBtn7->setText(platform::SymbolText(BodySetToText(NatalSet, 0)));
    ListBox1A->clear();
    // Row 0 stands for no chosen starting point, which leaves row j for bar j in the list below.
    ListBox1A->addItem(QStringLiteral("Real Position"));
    if (Series) {
        const TTime_Set& s = Series->TimeSet;
        for (int j = 1; j <= s.Count(); ++j)
            ListBox1A->addItem(
                platform::ToUnicode(s.DateTimeTextFull(0, true, false, false, false, s.Bar(j)->Time)));
    }
    // Selecting row 0 also runs UpdateStartPoint through the connected signal, and that leaves
    // StartPoint unset.
    ListBox1A->setCurrentRow(0);
    ComboBox10->setCurrentIndex(0);
    Timer1->start();
    // Sets the button states now instead of at the first tick 300 ms later.
    Timer1Timer();
}

// Offers only the bodies that the Series reports; without a Series the offered set stays empty.
// The caption is renewed only when the selection call returns true.
void TMM_Lines_Tit::BitBtnObjClick()
{
    TByteSet offered;
    if (Series) Series->GetBodySet(offered);
    if (SelectObjectSet(TransitSet, offered, "Use Transit Planets", 0, 200))
        BitBtnObj->setText(platform::SymbolText(BodySetToText(TransitSet, 0)));
}

// Natal bodies are offered from the fixed range 0 to 39, the same forty that FillNatalBodies
// lists.
void TMM_Lines_Tit::BitBtn7Click()
{
    const TByteSet all = ByteSetRange(0, 39);
    if (SelectObjectSet(NatalSet, all, "Use Natal Planets", 0, 250))
        BitBtn7->setText(platform::SymbolText(BodySetToText(NatalSet, 0)));
}

void TMM_Lines_Tit::BitBtn8Click()
{
    PickHarmonics(50, Harmonics);
    BitBtn8->setText(QString::fromLatin1(ShowHarmonics(Harmonics).c_str()));
}

// Turns the chosen row and price kind into StartPoint. The row counts price bars while
// StartPoint.Bar counts positions on the series' own scale, so the bar's time is used to get from
// one to the other.
void TMM_Lines_Tit::UpdateStartPoint()
{
    // Cleared first, so that each early return below leaves no starting point instead of the
    // previous one.
    StartPoint.Bar = -1;
    const int j = ListBox1A->currentRow();
    if (j <= 0 || !Series) return;
    const auto* bar = Series->TimeSet.Bar(j);
    if (!bar) return;
    const int index = Series->IndexOfT(bar->Time);
    // The clamp turns the -1 of an empty selection into 0, the open.
    const double price = bar->Values[static_cast<std::size_t>(std::clamp(ComboBox10->currentIndex(), 0, 3))];
    // A bar outside 1..N() or without a usable price cannot serve as a start.
    if (index < 1 || index > N() || !IsUsableValue(price)) return;
    StartPoint = {index, price};
}

// Copies the state of the controls into one settings object, so the search does not depend on the
// widgets while it runs.
TLineSearchSettings TMM_Lines_Tit::ReadSettings() const
{
    TLineSearchSettings s;
    s.MinHits = SpinEdit2->value();
    s.Geo = CheckBoxGeo->isChecked(), s.Helio = CheckBoxHelio->isChecked();
    s.Declination = CheckBoxDecl->isChecked(), s.Sidereal = CheckBoxSid->isChecked();
    s.UseTransit = CheckBoxTrans->isChecked(), s.UseNatal = CheckBoxNat->isChecked();
    s.Subharmonics = CheckBoxSub->isChecked();
    // Both choices leave out the outermost bars: 100 bars give 2 to 99, and a view of bars 10 to
    // 50 gives 11 to 49.
    if (ComboBox2->currentIndex() == 0)
        s.FitFirst = 2, s.FitLast = N() - 1;
    else
        s.FitFirst = FirstBar + 1, s.FitLast = LastBar - 1;
    if (Series) {
        const TTime_Set& t = Series->TimeSet;
        bool any = false;
        for (int j = 1; j <= t.Count(); ++j) {
            const double c = t.Bar(j)->Values[3];
            if (!IsUsableValue(c)) continue;
            // The first usable close starts both limits, so the range does not depend on what the
            // settings held before.
            if (!any) s.PriceLow = s.PriceHigh = c;
            s.PriceLow = std::min(s.PriceLow, c), s.PriceHigh = std::max(s.PriceHigh, c);
            any = true;
        }
    }
    s.TransitAccuracy = NumInp1->value() / 100.0;
    s.NatalAccuracy = NumInp2->value() / 100.0;
    s.TransitBodies = TransitSet, s.NatalBodies = NatalSet, s.Harmonics = Harmonics;
    s.NatalEntries = NatalBodies, s.NatalColours = NatalColours;
    s.Start = StartPoint;
    return s;
}

// Runs the search over the active points and appends what it finds. ResultLines is not emptied
// first, so repeated searches with other settings add up until the user clears the list.
void TMM_Lines_Tit::BitBtn2Click()
{
    // Events are handled during the search, so a second click can arrive here while the first is
    // still at work; Busy turns it away.
    if (!Series || Busy) return;
    platform::BusyGuard guard(this);
    ProgressPanel->show();
    // Reset before the start, otherwise the break of an earlier search would end this one at its
    // first progress call.
    Break = false;
    UpdateStartPoint();
    // Taken once before the search: the user can still change controls while it runs, and that
    // must not alter the settings halfway.
    const TLineSearchSettings s = ReadSettings();
    Busy = true;
    // The candidates are listed here only to put their number on the label.
    const int total = static_cast<int>(TransitCandidates(s).size() + NatalCandidates(s).size());
    const std::string label = std::to_string(total) + " planetary lines being analyzed...";
    Label10->setText(QString::fromStdString(label));
    std::size_t listed = 0;
    TLineSearchResult r =
        RunLineSearch(*Series, ActivePoints, s, [&](int Analysed, int Important, int Total) {
            // Maps the lines analysed onto the gauge's 0..100; 30 of 120 gives 25.
            Gauge->setValue(ValueToPixel(0, 100, 0, Total, Analysed));
            Label10->setText(
                QString::fromStdString(label + "\r\n" + std::to_string(Important) + " are important."));
            // Lets the Break button, painting and closing work in the middle of the search. It is
            // also the reason why closeEvent and the painting methods have to test Busy.
            platform::ProcessPendingEvents();
            return Break || platform::BreakRequested();
        });
    for (auto& line : r.Lines) {
        // Adding and ticking a row would fire itemChanged, and so a repaint and a broadcast,
        // before the matching line is in ResultLines.
        CheckListBox1->blockSignals(true);
        auto* item = new QListWidgetItem(platform::ToUnicode(line->GetText()), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        CheckListBox1->blockSignals(false);
        ResultLines.Add(std::move(line));
        ++listed;
    }
    // Cleared before the repaint and the broadcast, because PaintPriceChart and DrawOnChart leave
    // the results out while it is set.
    Busy = false;
    RepaintCharts();
    // The first number counts the lines of earlier searches too, the second only those analysed in
    // this one.
    Panel3->setText(QString::number(ResultLines.Count()) + QStringLiteral(" lines from ") +
                    QString::number(r.Analysed));
    ProgressPanel->hide();
    // Tests the whole list, so a search that finds nothing while older lines are listed still gets
    // the second message, with its own counts.
    if (ResultLines.Count() == 0) {
        platform::MessageBox(NoPredictedLinesText, "Optimization");
    } else {
        if (ServePanel) ServePanel->Swatch->SetBrushColor(platform::RGBColor(0, 255, 0));
        platform::MessageBox(std::to_string(r.Analysed) + " planetary lines have been analyzed ! " +
                                 std::to_string(r.Important) + " of them are important",
                             "Optimization");
    }
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, 2, 0);
}

// Rebuilds the list from ActivePoints in the same order, so a row number can be used as an index
// into the vector. Call it after any change of the points.
void TMM_Lines_Tit::FillPointList()
{
    ListBox1->clear();
    if (!Series) return;
    for (const TPointInfo& p : ActivePoints)
        ListBox1->addItem(platform::ToUnicode(PointText(*Series, p)));
}

// Rebuilds the rows from ResultLines, each one ticked. After SpeedButton16Click this loses
// nothing, since only ticked lines are left by then.
void TMM_Lines_Tit::FillResultList()
{
    // Without the block each row would cause a repaint and a broadcast while the list is only
    // partly filled.
    CheckListBox1->blockSignals(true);
    CheckListBox1->clear();
    for (int k = 0; k < ResultLines.Count(); ++k) {
        auto* item = new QListWidgetItem(platform::ToUnicode(ResultLines.Line(k)->GetText()), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    CheckListBox1->blockSignals(false);
}

void TMM_Lines_Tit::BitBtn3Click()
{
    ActivePoints.clear();
    FillPointList();
    RepaintCharts();
}

// Deletes the selected point from the vector and then renews the list; the row is tested because
// the timer that disables the button runs only every 300 ms.
void TMM_Lines_Tit::BitBtn4Click()
{
    const int k = ListBox1->currentRow();
    if (k < 0 || k >= static_cast<int>(ActivePoints.size())) return;
    ActivePoints.erase(ActivePoints.begin() + k);
    FillPointList();
    RepaintCharts();
}

void TMM_Lines_Tit::SpeedButton16Click()
{
    // Goes from the last row to the first, since deleting line k moves the later ones down by one.
    // Upwards, deleting row 1 would put the old row 2 in its place and break the pairing with the
    // list.
    for (int k = CheckListBox1->count() - 1; k >= 0; --k)
        if (CheckListBox1->item(k)->checkState() != Qt::Checked) ResultLines.Delete(k);
    FillResultList();
    RepaintCharts();
}

// Empties lines and rows together and tells the other windows, which may still show the lines.
void TMM_Lines_Tit::SpeedButton19Click()
{
    ResultLines.Clear();
    CheckListBox1->clear();
    RepaintCharts();
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, 2, 0);
}

// Makes the natal lines anew from the scale and the multiplier, one for each entry of NatalBodies
// and in that order, so row k of CheckListBox2 belongs to line k. Whether a row is ticked plays no
// part here; that is tested when drawing.
void TMM_Lines_Tit::BuildNatalLines()
{
    NatalLines.Clear();
    static constexpr double scales[] = {0.001, 0.01, 0.1, 1, 10, 100, 1000, 10000};
    // An empty selection, -1, falls back to the first scale.
    const double scale = scales[std::clamp(ComboBox1->currentIndex(), 0, 7)];
    for (std::size_t i = 0; i < NatalBodies.size(); ++i) {
        auto line = std::make_unique<TLineNatal>(Series, NatalBodies[i], scale, SpinEdit3->value(),
                                                 NatalColours[i], 0);
        line->Harmonic = SpinEdit3->value();
        NatalLines.Add(std::move(line));
    }
}

// Polls the lists instead of reacting to their changes: a search needs at least one active point,
// and a deletion needs a selected one.
void TMM_Lines_Tit::Timer1Timer()
{
    BitBtn2->setEnabled(!ActivePoints.empty());
    BitBtn4->setEnabled(ListBox1->currentRow() >= 0);
}

void TMM_Lines_Tit::TrackBar1Change()
{
    // Qt takes the opacity from 0 to 1: slider position 10 gives 255 / 255 = 1, position 255 gives
    // 10 / 255, about 0.04.
    setWindowOpacity(LinesAlphaOfTransparency(TrackBar1->value()) / 255.0);
}

// Shows the whole series again and sets bars and times together, as both describe the same view.
void TMM_Lines_Tit::SpeedButton8Click()
{
    if (!Series) return;
    FirstBar = 1, LastBar = std::max(1, N());
    FirstT = Series->TMin, LastT = Series->TMax;
    RepaintCharts();
}

// StepLineView moves FirstBar and LastBar within N() bars. When it returns false nothing is
// repainted; otherwise the times are worked out from the new bars so that the two stay in step.
void TMM_Lines_Tit::StepView(LineViewStep Step)
{
    if (!Series || !StepLineView(Step, FirstBar, LastBar, N())) return;
    FirstT = Series->TOfIndex(FirstBar), LastT = Series->TOfIndex(LastBar);
    RepaintCharts();
}

// Only asks for a repaint; Qt paints later and joins repeated requests, so it may be called
// freely.
void TMM_Lines_Tit::RepaintCharts()
{
    FPaintBox1->update();
    PaintBox2->update();
    PaintBox1->update();
    PaintBox3->update();
}

// Turns a pixel column into a time. With a plot from 100 to 500 showing times 0 to 40, X = 200
// gives 10. A column outside the plot gives a time outside the view, and a plot without width
// gives FirstT.
double TMM_Lines_Tit::MomentAtX(const TRect& Plot, int X) const
{
    if (Plot.Right == Plot.Left) return FirstT;
    return FirstT + (LastT - FirstT) * (X - Plot.Left) / static_cast<double>(Plot.Right - Plot.Left);
}

// Uses ValueToPixel the other way round, with pixels as the values and bars as the result. In a
// plot from 100 to 500 showing bars 1 to 101, X = 200 gives bar 26.
int TMM_Lines_Tit::BarAtX(const TRect& Plot, int X) const
{
    if (Plot.Right == Plot.Left) return FirstBar;
    return ValueToPixel(FirstBar, LastBar, Plot.Left, Plot.Right, X);
}

// Uses the price range left by the last PaintPriceChart, so it is meaningful only after a paint.
// The bottom of the plot is RangeLow, the top RangeHigh.
double TMM_Lines_Tit::PriceAtY(const TRect& Plot, int Y) const
{
    if (Plot.Bottom == Plot.Top) return RangeLow;
    return RangeLow +
           (RangeHigh - RangeLow) * (Plot.Bottom - Y) / static_cast<double>(Plot.Bottom - Plot.Top);
}

// Draws either chart: Results false for the active points, true for the lines found. Besides
// painting it records RangeLow, RangeHigh and the plot rectangle, from which the mouse methods
// turn pixels back into prices, times and bars.
void TMM_Lines_Tit::PaintPriceChart(platform::Canvas& Canvas, const TRect& R, bool Results)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    Canvas.pen.Width = 1;
    // During a search the results chart stays blank, while the points chart is still drawn.
    if (!Series || (Results && Busy) || !(LastT > FirstT)) return;
    TTime_Set& s = Series->TimeSet;
    // Made before CalcRangesInPeriod changes the visible ranges, and alive until the method
    // returns; it must stay in front of that call.
    const TVisibleRangesKeeper keep(s);
    s.CalcRangesInPeriod(true, FirstT, LastT, 10000.0);
    RangeLow = s.VisibleMin[3], RangeHigh = s.VisibleMax[3];
    const TRect plot = LinesPlotArea(R);
    (Results ? plot2_ : plot1_) = plot;
    PaintBars(s, Canvas, plot, TRect{}, static_cast<platform::TColor>(s.SlotColor[3]),
              static_cast<platform::TColor>(s.SlotColor2[3]), FirstT, LastT, 0, 10000.0, ProgramChartLook());
    // Points and lines are placed by bar number, whereas PaintBars is given times; this fits
    // because FirstT and LastT are kept in step with FirstBar and LastBar.
    auto X = [&](int bar) { return ValueToPixel(plot.Left, plot.Right, FirstBar, LastBar, bar); };
    auto Y = [&](double p) { return ValueToPixel(plot.Bottom, plot.Top, RangeLow, RangeHigh, p); };
    if (!Results) {
        for (std::size_t k = 0; k < ActivePoints.size(); ++k) {
            const TPointInfo& p = ActivePoints[k];
            const int x = X(p.Bar), y = Y(p.Price);
            if (x < plot.Left || x > plot.Right) continue;
            // The selected point gets a larger yellow disc, drawn first so that the red square
            // ends up on top of it.
            if (static_cast<int>(k) == ListBox1->currentRow()) {
                Canvas.pen.Color = platform::RGBColor(128, 0, 128);
                Canvas.brush.Color = platform::RGBColor(255, 255, 0);
                Canvas.Ellipse(x - 9, y - 9, x + 9, y + 9);
            }
            Canvas.pen.Color = Blue;
            Canvas.brush.Color = Red;
            Canvas.Rectangle(x - 4, y - 4, x + 4, y + 4);
        }
    } else {
        const double accuracy = NumInp1->value() / 100.0;
        if (CheckBoxPoints->isChecked() && RangeHigh > RangeLow)
            for (const TPointInfo& p : ActivePoints) {
                const int x = X(p.Bar), y = Y(p.Price);
                if (x < plot.Left || x > plot.Right) continue;
                // Half the height of the mark shows the accuracy in pixels. For a plot 400 high,
                // prices 100 to 200, a point at 150 and an accuracy of 0.002 it is 400 * 150 *
                // 0.002 / 100 = 1.2, rounded to 1.
                const int h = static_cast<int>(
                    std::nearbyint((plot.Bottom - plot.Top) * p.Price * accuracy / (RangeHigh - RangeLow)));
                Canvas.pen.Color = Blue;
                Canvas.brush.Color = Red;
                Canvas.Rectangle(x - 3, y - h, x + 3, y + h);
            }
        const bool active = ComboBox3->currentIndex() == 0;
        // Keeps the planetary lines inside the plot so they do not run over the axes.
        Canvas.SetClipRect({plot.Left, plot.Top, plot.Right, plot.Bottom});
        TLinePens pens;
        // The preview shows the current row alone, in grey and whether ticked or not. With the
        // preview off, the ticked lines are drawn in the colours of what they touch.
        if (CheckBoxPreview->isChecked()) {
            if (const TLineAbstract* line = ResultLines.Line(CheckListBox1->currentRow())) {
                pens.NormalColour = pens.SelectedColour = platform::RGBColor(128, 128, 128);
                line->DrawRangeMarked(Canvas, plot, pens, active, FirstBar, LastBar, 0);
            }
        } else {
            for (int k = 0; k < ResultLines.Count() && k < CheckListBox1->count(); ++k) {
                if (CheckListBox1->item(k)->checkState() != Qt::Checked) continue;
                const TLineAbstract* line = ResultLines.Line(k);
                pens.NormalColour = pens.SelectedColour = LinesTouchColour(*line);
                line->DrawRangeMarked(Canvas, plot, pens, active, FirstBar, LastBar, 0);
            }
        }
        // The axes lie outside the plot and would be cut off if the clipping stayed on.
        Canvas.ClearClipRect();
    }
    Canvas.pen.Color = platform::clBlack;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    // An empty price range cannot be divided into steps, so the scale is left out.
    if (RangeHigh > RangeLow) DrawPriceScale(Canvas, LinesPriceAxisArea(R), 0, RangeLow, RangeHigh, "$");
    Series->DrawTimeScale(Canvas, LinesTimeAxisArea(R), FirstT, LastT);
    // The rectangle reaches down to R.Bottom, so the mark can run on through the time axis.
    DrawLevelMarkLine(*Series, Canvas, TRect{plot.Left, plot.Top, plot.Right, R.Bottom}, FirstBar, LastBar);
    // A diamond 10 pixels from centre to corner on both charts; the first corner is repeated to
    // close it.
    if (StartPoint.Bar != -1) {
        const int x = X(StartPoint.Bar), y = Y(StartPoint.Price);
        Canvas.pen.Color = Red;
        Canvas.Polyline(
            {QPoint(x - 10, y), QPoint(x, y - 10), QPoint(x + 10, y), QPoint(x, y + 10), QPoint(x - 10, y)});
    }
    // The corners are sorted, because the user may drag in any direction.
    if (DragStartX != -10000)
        Canvas.DrawFocusRect(std::min(DragStartX, DragEndX), std::min(DragStartY, DragEndY),
                             std::max(DragStartX, DragEndX), std::max(DragStartY, DragEndY));
}

void TMM_Lines_Tit::FPaintBox1Paint(platform::Canvas& Canvas, const TRect& R)
{
    PaintPriceChart(Canvas, R, false);
}
void TMM_Lines_Tit::PaintBox2Paint(platform::Canvas& Canvas, const TRect& R)
{
    PaintPriceChart(Canvas, R, true);
}

// Shows the natal lines over the whole series, whatever view the other charts have. The "Use" box
// is not tested here, only in DrawOnChart, so the lines can be judged before they go onto the main
// chart.
void TMM_Lines_Tit::PaintBox3Paint(platform::Canvas& Canvas, const TRect& R)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    if (!Series || !(Series->TMax > Series->TMin)) return;
    const TTime_Set& s = Series->TimeSet;
    PaintSlot(s, Canvas, R, 0, s.SlotColor[0], s.SlotColor2[0], SlotPolyline, Series->TMin, Series->TMax, 0,
              10000.0);
    for (int k = 0; k < NatalLines.Count() && k < CheckListBox2->count(); ++k)
        if (CheckListBox2->item(k)->checkState() == Qt::Checked)
            NatalLines.Line(k)->Draw(Canvas, R, TLinePens{}, 0);
}

// Starts a drag of zero size. The tool is not looked at until the button is released in
// ChartMouseUp.
void TMM_Lines_Tit::ChartMouseDown(bool Results, int X, int Y)
{
    (void)Results;
    DragStartX = DragEndX = X;
    DragStartY = DragEndY = Y;
}

void TMM_Lines_Tit::ChartMouseMove(bool Results, int X, int Y)
{
    if (!Series) return;
    // The plot as it was last painted in this box, so the read-out agrees with what is on the
    // screen.
    const TRect& plot = Results ? plot2_ : plot1_;
    StatusBar->setText(platform::ToUnicode(
        Series->TimeSet.DateTimeTextFull(0, true, false, false, false, MomentAtX(plot, X)) +
        "  Price=" + FormatFloatText(Series->TimeSet.SlotFormat(3), PriceAtY(plot, Y))));
    // While a drag is on, only the box under the pointer is redrawn, to move its rectangle.
    if (DragStartX != -10000) {
        DragEndX = X, DragEndY = Y;
        (Results ? PaintBox2 : FPaintBox1)->update();
    }
}

// Ends the drag and decides by tool and distance what it meant: a zoom, a new active point or a
// new level mark. The zoom is tested first, so on the points chart a drag with the right button
// zooms whichever tool is chosen.
void TMM_Lines_Tit::ChartMouseUp(bool Results, int X, int Y, bool RightButton)
{
    DragEndX = X, DragEndY = Y;
    // A release without a recorded press is ignored. The second click of a double click ends here,
    // because Qt reports its press as a double click, which eventFilter does not pass on.
    if (!Series || DragStartX == -10000) {
        DragStartX = -10000;
        return;
    }
    const TRect& plot = Results ? plot2_ : plot1_;
    const bool zoom = (Results ? SpeedButton6 : SpeedButton2)->isChecked() || (!Results && RightButton);
    const bool pointer = (Results ? SpeedButton5 : SpeedButton1)->isChecked();
    if (zoom) {
        int b1 = BarAtX(plot, DragStartX), b2 = BarAtX(plot, X);
        // Dragging from right to left works too; afterwards the ends are kept within 1..N().
        if (b2 < b1) std::swap(b1, b2);
        b1 = std::max(b1, 1), b2 = std::min(b2, N());
        // The ends must be at least two bars apart: 10 and 12 are accepted, 10 and 11 are not. A
        // simple click with the Zoom tool therefore leaves the view alone.
        if (b2 - b1 > 1) {
            FirstBar = b1, LastBar = b2;
            FirstT = Series->TOfIndex(b1), LastT = Series->TOfIndex(b2);
        }
    } else if (!Results && SpeedButton15->isChecked() && std::abs(X - DragStartX) < 5) {
        const double P = PriceAtY(plot, Y), T = MomentAtX(plot, X);
        const int width = std::max(1, plot.Right - plot.Left);
        // The number of bars that seven pixels cover, used as the reach of the snap. With a span
        // of 200 bars on 700 pixels it is 2; when zoomed in so far that it would round to 0, it is
        // raised to 1.
        const int W = std::clamp(ValueToPixel(0, std::abs(LastBar - FirstBar), 0, width, 7), 1, 1000);
        int index = 0;
        double price = 0;
        // The click snaps to an extreme of the price near it; if none is found, no point is added.
        if (Series->TimeSet.NearestExtremeBar(W, index, price, P, T)) {
            // The index found counts the bars of the TimeSet, so it is translated by way of the
            // bar's time into the scale used for ActivePoints.
            const TPointInfo p{Series->ScaleIndexOfT(Series->TimeSet.Bar(index)->Time), 0, price};
            // The same extreme clicked twice is stored once. High and low of one bar differ in
            // price and count as two points.
            const bool twice =
                std::any_of(ActivePoints.begin(), ActivePoints.end(),
                            [&](const TPointInfo& q) { return q.Bar == p.Bar && q.Price == p.Price; });
            if (!twice) ActivePoints.push_back(p);
            FillPointList();
        }
    } else if (pointer && std::abs(X - DragStartX) < 4) {
        // The index is derived from the moment read back from LevelMark, not from the pixel, so
        // that both parts of the mark agree.
        SetLevelMark(LevelMark, -1, 0, MomentAtX(plot, X));
        LevelMark.Index = Series->ScaleIndexOfT(GetLevelMark(LevelMark));
        // OnModelMessage answers to both messages with a repaint.
        platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
        platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
    }
    // The drag must be over before the repaint, or its rectangle would be drawn again.
    DragStartX = -10000;
    RepaintCharts();
}

// Passes presses, moves and releases over the two large charts to the mouse methods, in the box's
// own coordinates. The event then goes on to the base class in any case.
bool TMM_Lines_Tit::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FPaintBox1 || Watched == PaintBox2) {
        const bool results = Watched == PaintBox2;
        if (const auto* m = dynamic_cast<QMouseEvent*>(Event)) {
            const QPoint p = m->position().toPoint();
            if (Event->type() == QEvent::MouseButtonPress) ChartMouseDown(results, p.x(), p.y());
            if (Event->type() == QEvent::MouseMove) ChartMouseMove(results, p.x(), p.y());
            if (Event->type() == QEvent::MouseButtonRelease)
                ChartMouseUp(results, p.x(), p.y(), m->button() == Qt::RightButton);
        }
    }
    return TPredictorForm::eventFilter(Watched, Event);
}

// Refuses to close during a search. BitBtn2Click is then still running further up the call stack,
// and because the window is deleted on closing, it would go on with a destroyed object.
void TMM_Lines_Tit::closeEvent(QCloseEvent* event)
{
    if (Busy) {
        platform::MessageBox(BreakFirstText, "");
        event->ignore();
        return;
    }
    TPredictorForm::closeEvent(event);
}

// Repaints when charts or the level mark change elsewhere and then lets the base class handle the
// message too.
void TMM_Lines_Tit::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_REPAINT_CHARTS || message == platform::WM_LEVEL_MARK_CHANGED) RepaintCharts();
    TPredictorForm::OnModelMessage(message, wParam, lParam);
}

// Writes one text line for each TPlanetsLine, ticked or not; lines of other types are left out. A
// failed write is reported to the user and returned as false, not thrown on.
bool TMM_Lines_Tit::SaveProject(const std::string& File) const
{
    std::string text;
    for (int k = 0; k < ResultLines.Count(); ++k)
        if (const auto* line = dynamic_cast<const TPlanetsLine*>(ResultLines.Line(k)))
            text += line->SaveToString() + "\r\n";
    try {
        platform::SaveFileAtomically(File, text);
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
        return false;
    }
    return true;
}

// Replaces the listed lines with those of the file and brings the results page to the front.
bool TMM_Lines_Tit::OpenProject(const std::string& File)
{
    std::ifstream in(File, std::ios::binary);
    // Tested before the list is cleared, so a file that cannot be opened leaves the present lines
    // in place.
    if (!in) {
        platform::ShowMessage("Cannot open file " + File);
        return false;
    }
    ResultLines.Clear();
    double low = 0, high = 0;
    // Loading takes the price limits of slot 3 of the present series; without a Series both are 0.
    if (Series) low = Series->TimeSet.SlotMin[3], high = Series->TimeSet.SlotMax[3];
    std::string line;
    // Every line is read whole: a line of many intersections is longer than 255 characters.
    while (std::getline(in, line)) {
        // The file is read in binary mode, so the carriage return written by SaveProject is still
        // at the end of the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto l = std::make_unique<TPlanetsLine>(Series);
        l->LoadFromString(line, low, high);
        ResultLines.Add(std::move(l));
    }
    // Page 1 is the one with the results, as pages are counted from 0.
    PageControl1->setCurrentIndex(1);
    FillResultList();
    RepaintCharts();
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, 2, 0);
    return true;
}

void TMM_Lines_Tit::SpeedButton17Click()
{
    platform::FileDialogOptions o;
    o.filter = LinesProjectFilter;
    o.initialDir = platform::ProgramFolder().string();
    // A cancelled dialog gives no name, and then nothing changes.
    if (const auto file = platform::OpenFileName(o)) OpenProject(*file);
}

void TMM_Lines_Tit::SpeedButton18Click()
{
    platform::FileDialogOptions o;
    o.filter = LinesProjectFilter;
    o.initialDir = platform::ProgramFolder().string();
    o.defaultName = std::string("lines") + LinesProjectSuffix;
    auto file = platform::SaveFileName(o);
    if (!file) return;
    // The suffix is given before the overwrite question, so the question names the file written.
    if (file->size() < 6 || file->substr(file->size() - 6) != LinesProjectSuffix) *file += LinesProjectSuffix;
    // Asked here because the name may have been lengthened after the dialog closed, and a check
    // made inside the dialog would have looked at the shorter name.
    if (QFile::exists(QString::fromStdString(*file)) &&
        !platform::AskYesNo("File " + *file + " exists. Overwrite?"))
        return;
    SaveProject(*file);
}

// Draws the ticked lines, and with "Use" the ticked natal lines, onto the main chart. It takes
// times and bars from MainView, not from this window's own zoom.
void TMM_Lines_Tit::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool BarAxis,
                                int)
{
    // Draws nothing along a bar axis, nor during a search, when rows and lines are still being
    // added.
    if (BarAxis || Busy || !Series || !MainView) return;
    TTime_Set& s = Series->TimeSet;
    // As in PaintPriceChart, the visible ranges are worked out for the period shown before any
    // line is drawn.
    s.CalcRangesInPeriod(true, MainView->ViewTMin, MainView->ViewTMax, 10000.0);
    const int from = MainView->ViewFirstIdx, to = MainView->ViewLastIdx;
    const bool active = ComboBox3->currentIndex() == 0;
    for (int k = 0; k < ResultLines.Count() && k < CheckListBox1->count(); ++k) {
        if (CheckListBox1->item(k)->checkState() != Qt::Checked) continue;
        const TLineAbstract* line = ResultLines.Line(k);
        TLinePens pens;
        // Lines appear here in their own colour, not in the touch colour of the results chart,
        // which makes them match the header texts below.
        pens.NormalColour = pens.SelectedColour = line->Colour();
        line->DrawRangeMarked(Canvas, R, pens, active, from, to, 0);
    }
    if (CheckBox4->isChecked())
        for (int k = 0; k < NatalLines.Count() && k < CheckListBox2->count(); ++k)
            if (CheckListBox2->item(k)->checkState() == Qt::Checked) {
                const TLineAbstract* line = NatalLines.Line(k);
                TLinePens pens;
                pens.NormalColour = pens.SelectedColour = line->Colour();
                line->DrawRange(Canvas, R, pens, from, to, 0);
            }
    // The header lists the texts of the ticked lines from the top left corner, each in its line's
    // colour.
    if (CheckBox11->isChecked()) {
        Canvas.font.Name = GlyphFontName;
        Canvas.font.SetSize(8);
        Canvas.font.Bold = Canvas.font.Italic = false;
        Canvas.brush.Style = platform::BrushStyle::Clear;
        int y = R.Top;
        for (int k = 0; k < ResultLines.Count() && k < CheckListBox1->count(); ++k) {
            if (CheckListBox1->item(k)->checkState() != Qt::Checked) continue;
            const std::string text = ResultLines.Line(k)->GetText();
            Canvas.font.Color = ResultLines.Line(k)->Colour();
            Canvas.TextOut(R.Left, y, text);
            // Moves down by the height of the text just drawn, so only ticked lines take up room.
            y += Canvas.TextHeight(text);
        }
    }
}

// Until CreateServePanel has run there is no panel, and the answer is false; IsInSeparatePanel
// follows the same rule.
bool TMM_Lines_Tit::IsShownOnChart() const
{
    return ServePanel && ServePanel->ShowBox->isChecked();
}
TServePanel* TMM_Lines_Tit::GetServePanel()
{
    return ServePanel;
}
bool TMM_Lines_Tit::IsInSeparatePanel() const
{
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

} // namespace qv
