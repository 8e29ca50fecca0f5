/*
 * Collects filtered waves of the price and searches for planetary lines that touch their turning
 * points. FormShow reads the bar times and the range of closes from Series, and the charts, the
 * search and the mouse read-out rely on them. Accepted waves pile up in Waves, BitBtn2Click turns
 * them into points and fills Results, and BitBtn4Click passes clones of the checked lines to
 * TargetLines. Row k of CheckListBox1 stands for Results[k], so the two must be filled and cleared
 * together.
 */
#include "models/ephemeris/ui/linesoptimization/lines_optimization_window.hpp"

#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/common/ui/zigzag/zigzag_dialog.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

using platform::Named;

namespace {

// The results list: the item filled, a mark of the line's intersection directions (0 all troughs,
// 1 all peaks, 2 mixed) at the left edge and the text 20 pixels in, in the symbol font.
class ResultsDelegate : public QStyledItemDelegate
{
public:
    ResultsDelegate(TSS_S37Opt* Window, QListWidget* List)
        : QStyledItemDelegate(List), window_(Window), list_(List)
    {
    }

    // Draws the row by hand instead of through the base class, each part in its own strip: the
    // mark from 2 to 12 pixels, the check box from 12 to 20, the text from 20. The row number
    // serves directly as the index into the window's Results.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        platform::Canvas canvas(painter);
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        canvas.brush.Style = platform::BrushStyle::Solid;
        canvas.brush.Color = selected ? platform::RGBColor(192, 192, 192) : platform::clWhite;
        // QRect::right() and bottom() give the last pixel inside the rectangle, hence the + 1 to
        // reach the far edges.
        canvas.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        const int row = index.row();
        if (row >= 0 && row < static_cast<int>(window_->Results.size())) {
            static constexpr platform::TColor marks[] = {
                platform::RGBColor(0, 0, 255), platform::RGBColor(255, 0, 0), platform::RGBColor(0, 128, 0)};
            canvas.brush.Color = marks[std::min<int>(
                2, window_->Results[static_cast<std::size_t>(row)]->IntersectionDirections())];
            canvas.FillRect(r.left() + 2, r.top() + 4, r.left() + 12, r.top() + 14);
        }
        // The base paint is not called, so the check box has to be drawn here, with its state read
        // from the item's Qt::CheckStateRole and turned into the style's on or off flag.
        QStyleOptionViewItem check = option;
        check.rect = QRect(r.left() + 12, r.top(), 8, r.height());
        check.features |= QStyleOptionViewItem::HasCheckIndicator;
        check.checkState = static_cast<Qt::CheckState>(index.data(Qt::CheckStateRole).toInt());
        check.state =
            (check.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off) | QStyle::State_Enabled;
        list_->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, list_);
        canvas.brush.Style = platform::BrushStyle::Clear;
        canvas.font.Name = GlyphFontName;
        canvas.font.SetSize(9);
        canvas.TextOut(r.left() + 20, r.top() + 1,
                       platform::FromUnicode(index.data(Qt::DisplayRole).toString()));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(18);
        return s;
    }

private:
    TSS_S37Opt* window_;
    QListWidget* list_;
};

// Kinds is a set of bits. Tops and bottoms together give green, tops alone red, and anything else
// blue, so a value with neither bit looks like bottoms alone.
platform::TColor TouchColour(std::uint8_t Kinds)
{
    const bool tops = (Kinds & TouchesTops) != 0, bottoms = (Kinds & TouchesBottoms) != 0;
    if (tops && bottoms) return platform::RGBColor(0, 128, 0);
    if (tops) return platform::RGBColor(255, 0, 0);
    return platform::RGBColor(0, 0, 255);
}

} // namespace

// Returns a reference to one function shared by the whole program, so assigning to the result
// replaces the editor for later calls from any window.
WaveEditorFunction& LinesWaveEditor()
{
    static WaveEditorFunction editor = [](QWidget* Parent, TFindDynamic* Series, std::vector<double>& Wave) {
        if (!Series) return false;
        // The dialog works on a scratch array filled with EmptyValue, and Wave is written only
        // after the dialog was accepted, so a cancel leaves the caller's wave as it was.
        TTempArray values(Series->TimeSet.Count());
        values.Fill(EmptyValue);
        if (!EditZigzagIndicator(Parent ? Parent->font() : QFont(), ZigzagSettings, Series, &values))
            return false;
        // Bars are counted from 1, so the vector gets one entry more than there are bars and entry
        // 0 stays EmptyValue. Three bars give four entries, of which 1 to 3 are used.
        Wave.assign(static_cast<std::size_t>(values.Count()) + 1, EmptyValue);
        for (int i = 1; i <= values.Count(); ++i)
            Wave[static_cast<std::size_t>(i)] = values[i];
        return true;
    };
    return editor;
}

// Builds both pages in code, then wires the signals. Check box and list changes merely call
// update() on PaintBox2, and Qt joins several such requests into one later paint, so filling the
// list does not redraw the chart for each row.
TSS_S37Opt::TSS_S37Opt(platform::Form* owner) : TAjustXYForm(owner)
{
    setWindowTitle(QString::fromLatin1(LinesOptimizationCaption));
    resize(760, 520);
    auto* top = new QVBoxLayout(this);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1, 1);
    auto* page1 = new QWidget(PageControl1);
    auto* l1 = new QVBoxLayout(page1);
    auto* row1 = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton(QStringLiteral("Add"), page1), "BitBtn1");
    BitBtn3 = Named(new QPushButton(QStringLiteral("Clear"), page1), "BitBtn3");
    row1->addWidget(BitBtn1);
    row1->addWidget(BitBtn3);
    row1->addStretch(1);
    l1->addLayout(row1);
    l1->addWidget(new QLabel(QStringLiteral("Price + Filtered Wave Indexs"), page1));
    PaintBox1 = Named(new TFlickerFreePaintBox(page1), "PaintBox1");
    PaintBox1->OnPaint = [this](QWidget* box, platform::Canvas& C) {
        PaintBox1Paint(C, TRect{0, 0, box->width(), box->height()});
    };
    l1->addWidget(PaintBox1, 1);
    PageControl1->addTab(page1, QStringLiteral("Step 1: Create Filtered Wave"));

    auto* page2 = new QWidget(PageControl1);
    auto* l2 = new QHBoxLayout(page2);
    auto* left = new QVBoxLayout;
    l2->addLayout(left, 0);
    BitBtn2 = Named(new QPushButton(QStringLiteral("Optimize"), page2), "BitBtn2");
    left->addWidget(BitBtn2);
    SpinEdit1 = Named(new QSpinBox(page2), "SpinEdit1");
    SpinEdit1->setRange(1, 1000);
    SpinEdit1->setValue(5);
    NumInp1 = Named(new QDoubleSpinBox(page2), "NumInp1");
    NumInp1->setRange(0, 100);
    NumInp1->setDecimals(2);
    // A percentage: BitBtn2Click divides it by 100, so 0.1 reaches the search as 0.001.
    NumInp1->setValue(0.1);
    SpinEdit2 = Named(new QSpinBox(page2), "SpinEdit2");
    SpinEdit2->setRange(1, 100);
    SpinEdit2->setValue(3);
    left->addWidget(new QLabel(QStringLiteral("Max Multiply"), page2));
    left->addWidget(SpinEdit1);
    left->addWidget(new QLabel(QStringLiteral("Error %"), page2));
    left->addWidget(NumInp1);
    left->addWidget(new QLabel(QStringLiteral("Min Touch"), page2));
    left->addWidget(SpinEdit2);
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Draw Only Active"), page2), "CheckBox1");
    CheckBox1->setChecked(true);
    CheckBox3 = Named(new QCheckBox(QStringLiteral("Draw Only Selected"), page2), "CheckBox3");
    left->addWidget(CheckBox1);
    left->addWidget(CheckBox3);
    left->addWidget(new QLabel(QStringLiteral("Results"), page2));
    CheckListBox1 = Named(new QListWidget(page2), "CheckListBox1");
    CheckListBox1->setProperty("checkList", true);
    left->addWidget(CheckListBox1, 1);
    BitBtn4 = Named(new QPushButton(QStringLiteral("Add Checked"), page2), "BitBtn4");
    left->addWidget(BitBtn4);
    Panel3 = Named(new QLabel(page2), "Panel3");
    left->addWidget(Panel3);
    auto* right = new QVBoxLayout;
    l2->addLayout(right, 1);
    PaintBox2 = Named(new TFlickerFreePaintBox(page2), "PaintBox2");
    // Without mouse tracking Qt sends move events only while a button is held, and the read-out
    // below the chart would not follow the pointer.
    PaintBox2->setMouseTracking(true);
    PaintBox2->installEventFilter(this);
    PaintBox2->OnPaint = [this](QWidget* box, platform::Canvas& C) {
        PaintBox2Paint(C, TRect{0, 0, box->width(), box->height()});
    };
    right->addWidget(PaintBox2, 1);
    StaticText1 = Named(new QLabel(page2), "StaticText1");
    right->addWidget(StaticText1);
    PageControl1->addTab(page2, QStringLiteral("Step 2 : Find the Best Lines"));

    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QObject::connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    QObject::connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    for (QCheckBox* c : {CheckBox1, CheckBox3})
        QObject::connect(c, &QCheckBox::toggled, this, [this] { PaintBox2->update(); });
    QObject::connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] { PaintBox2->update(); });
    QObject::connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { PaintBox2->update(); });
    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    FormCreated();
    CheckListBox1->setItemDelegate(new ResultsDelegate(this, CheckListBox1));
}

TSS_S37Opt::~TSS_S37Opt() = default;

void TSS_S37Opt::showEvent(QShowEvent* event)
{
    TAjustXYForm::showEvent(event);
    FormShow();
}

// Runs at each show event and rebuilds the bar times and the range of usable closes; Waves and
// Results are kept. Without a Series or a usable close the range stays 0 to 0, and PaintBox1Paint
// then draws no waves.
void TSS_S37Opt::FormShow()
{
    BarTimes.clear();
    CloseLow = CloseHigh = 0;
    if (Series) {
        const TTime_Set& s = Series->TimeSet;
        BarTimes.assign(static_cast<std::size_t>(s.Count()) + 1, EmptyValue);
        bool any = false;
        for (int i = 1; i <= s.Count(); ++i) {
            // The time is stored even when the close is unusable, so entry i still belongs to bar
            // i.
            BarTimes[static_cast<std::size_t>(i)] = s.Bar(i)->Time;
            const double c = s.Bar(i)->Values[3];
            if (!IsUsableValue(c)) continue;
            // The first usable close seeds both ends. Starting from the zeros above would drag the
            // low down: closes of 50 and 52 must give 50 to 52, not 0 to 52.
            if (!any) CloseLow = CloseHigh = c;
            CloseLow = std::min(CloseLow, c), CloseHigh = std::max(CloseHigh, c);
            any = true;
        }
    }
    Timer1->start();
    Timer1Timer();
}

void TSS_S37Opt::BitBtn1Click()
{
    std::vector<double> wave;
    if (LinesWaveEditor()(this, Series, wave)) Waves.push_back(std::move(wave));
    PaintBox1->update();
}

void TSS_S37Opt::BitBtn3Click()
{
    Waves.clear();
    PaintBox1->update();
}

// Joins the turning points of the waves, runs the search with the settings on the page and
// rebuilds Results and the list from nothing. FormShow must have filled BarTimes and the close
// range before.
void TSS_S37Opt::BitBtn2Click()
{
    if (!Series || busy_) return;
    platform::BusyGuard guard(this);
    // Until this is cleared, PaintBox2Paint stops after the background and BitBtn4Click returns at
    // once, so neither reads Results while it is being replaced.
    busy_ = true;
    Results.clear();
    CheckListBox1->clear();
    std::vector<TPointInfo> points;
    // The waves' points are joined without comparing them, so a turn found in two waves is handed
    // to the search twice.
    for (const auto& w : Waves) {
        const auto turns = WaveTurningPoints(*Series, w, BarTimes);
        points.insert(points.end(), turns.begin(), turns.end());
    }
    TOptimizationSettings o;
    o.Error = NumInp1->value() / 100.0;
    o.MinTouch = SpinEdit2->value();
    o.MaxMultiply = SpinEdit1->value();
    o.PriceLow = CloseLow, o.PriceHigh = CloseHigh;
    ProgressStart("Optimization", "Calculate ...", true);
    TLineSearchResult r = RunLinesOptimization(*Series, points, o, [](int Done, int, int Total) {
        // Scales the work done to 0..100: 50 of 200 gives 25. The value returned below carries the
        // user's cancel to the search.
        ProgressSetPercent(ValueToPixel(0, 100, 0, Total, Done));
        return ProgressCancelled();
    });
    ProgressDone();
    for (auto& line : r.Lines)
        if (auto* p = dynamic_cast<TPlanetsLine*>(line.get())) {
            // Ownership moves here: release() stops r from deleting the object and Results takes
            // it over. A line of another type stays in r and is destroyed with it.
            line.release();
            Results.emplace_back(p);
        }
    // Rows follow the order of Results, because drawing and adding look a line up by its row. They
    // start unchecked, so nothing is handed on until the user ticks it.
    for (const auto& line : Results) {
        auto* item = new QListWidgetItem(platform::ToUnicode(line->GetText()), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    busy_ = false;
    PaintBox2->update();
    Panel3->setText(QString::number(Results.size()) + QStringLiteral(" from ") + QString::number(r.Analysed) +
                    QStringLiteral(" lines"));
    if (Results.empty()) platform::MessageBox(NoOptimizedLinesText, "Optimization");
}

// Hands over clones, so Results keeps its own lines and the list can still be drawn. Nothing
// records what was passed; a second click passes the checked lines again.
void TSS_S37Opt::BitBtn4Click()
{
    if (busy_ || !TargetLines) return;
    for (int k = 0; k < CheckListBox1->count() && k < static_cast<int>(Results.size()); ++k)
        if (CheckListBox1->item(k)->checkState() == Qt::Checked)
            TargetLines->Add(CloneWithIntersectedCopies(*Results[static_cast<std::size_t>(k)]));
}

void TSS_S37Opt::Timer1Timer()
{
    BitBtn2->setEnabled(!Waves.empty());
    BitBtn4->setEnabled(!busy_);
}

void TSS_S37Opt::PaintBox1Paint(platform::Canvas& Canvas, const TRect& Client)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    // The negated comparison refuses NaN limits as well as an empty or reversed time span.
    if (!Series || !(Series->TMax > Series->TMin)) return;
    const TTime_Set& s = Series->TimeSet;
    PaintSlot(s, Canvas, Client, 3, s.SlotColor[3], s.SlotColor2[3], SlotPolyline, Series->TMin, Series->TMax,
              0, 10000.0);
    if (!(CloseHigh > CloseLow)) return;
    Canvas.pen.Color = platform::RGBColor(255, 0, 0);
    Canvas.pen.Width = 1;
    auto X = [&](double T) { return ValueToPixel(Client.Left, Client.Right, Series->TMin, Series->TMax, T); };
    auto Y = [&](double V) { return ValueToPixel(Client.Bottom, Client.Top, CloseLow, CloseHigh, V); };
    for (const auto& w : Waves)
        for (std::size_t i = 1; i + 1 < w.size() && i + 1 < BarTimes.size(); ++i) {
            const double t1 = BarTimes[i], t2 = BarTimes[i + 1], v1 = w[i], v2 = w[i + 1];
            if (!IsUsableValue(t1) || !IsUsableValue(t2) || !IsUsableValue(v1) || !IsUsableValue(v2))
                continue;
            const int x1 = X(t1), x2 = X(t2);
            if (x1 < Client.Left || x1 > Client.Right || x2 < Client.Left || x2 > Client.Right) continue;
            Canvas.MoveTo(x1, Y(v1));
            Canvas.LineTo(x2, Y(v2));
        }
}

// Paints in layers: the price curve, the selected line in grey, then the checked lines in the
// colours of what they touch. A line both selected and checked therefore shows its touch colour.
void TSS_S37Opt::PaintBox2Paint(platform::Canvas& Canvas, const TRect& Client)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    if (busy_ || !Series || !(Series->TMax > Series->TMin)) return;
    const TTime_Set& s = Series->TimeSet;
    PaintSlot(s, Canvas, Client, 3, s.SlotColor[3], s.SlotColor2[3], SlotPolyline, Series->TMin, Series->TMax,
              0, 10000.0);
    const bool onlyActive = CheckBox1->isChecked();
    TLinePens pens;
    const int selected = CheckListBox1->currentRow();
    if (selected >= 0 && selected < static_cast<int>(Results.size())) {
        pens.NormalColour = pens.SelectedColour = platform::RGBColor(192, 192, 192);
        Results[static_cast<std::size_t>(selected)]->DrawInWindowMarked(Canvas, Client, pens, onlyActive, 0);
    }
    if (CheckBox3->isChecked()) return;
    for (int k = 0; k < CheckListBox1->count() && k < static_cast<int>(Results.size()); ++k) {
        if (CheckListBox1->item(k)->checkState() != Qt::Checked) continue;
        const TPlanetsLine& line = *Results[static_cast<std::size_t>(k)];
        pens.NormalColour = pens.SelectedColour = TouchColour(line.TouchKinds);
        line.DrawInWindowMarked(Canvas, Client, pens, onlyActive, 0);
    }
}

// Turns the pointer position into a time and a price by proportion: in a box 400 pixels wide, X =
// 100 lies a quarter of the way from TMin to TMax. Prices run from CloseLow at the bottom edge to
// CloseHigh at the top, since pixel rows grow downwards.
void TSS_S37Opt::PaintBox2MouseMove(int X, int Y)
{
    if (!Series || PaintBox2->width() <= 0 || PaintBox2->height() <= 0) return;
    const double T =
        Series->TMin + (Series->TMax - Series->TMin) * X / static_cast<double>(PaintBox2->width());
    const double P = CloseLow + (CloseHigh - CloseLow) * (PaintBox2->height() - Y) /
                                    static_cast<double>(PaintBox2->height());
    // The moment in the exchange's time in force then.
    StaticText1->setText(
        platform::ToUnicode(Series->TimeSet.DateTimeTextFull(1, false, false, false, false, T) +
                            "  Price=" + FormatFloatText(Series->TimeSet.SlotFormat(3), P)));
}

bool TSS_S37Opt::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == PaintBox2 && Event->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent*>(Event)->position().toPoint();
        PaintBox2MouseMove(p.x(), p.y());
    }
    return TAjustXYForm::eventFilter(Watched, Event);
}

} // namespace qv
