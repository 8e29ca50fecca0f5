/*
 * Lets the user define a planetary line with the controls on the left, previews it in grey over
 * the price bars, and collects chosen lines in a coloured list. Nearly all controls lead to
 * ComboBox1Click, which reads them into a definition, recalculates the preview and repaints. The
 * visible part is kept twice, as bars (FirstBar, LastBar) and as moments (FirstT, LastT), and the
 * two must change together. Painting leaves PlotRect and the price range behind for the mouse code
 * to convert pixels with. Series must be set before the first show, when FormShow fills the lists.
 */
#include "models/ephemeris/ui/linesanalyzer/lines_analyzer_window.hpp"

#include "app/strategy/strategy_table.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/decorations/chart_decorations.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "eventsui/strategy/strategy_windows.hpp"
#include "models/ephemeris/ui/linesedit/lines_edit_window.hpp"
#include "models/ephemeris/ui/linesoptimization/lines_optimization_window.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/series/visible_ranges_keeper.hpp"
#include "prices/ui/indicator_dialog_base.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

using platform::Named;

namespace {

constexpr platform::TColor Silver = platform::RGBColor(192, 192, 192);
constexpr platform::TColor Grey = platform::RGBColor(128, 128, 128);

QString Text(const std::string& Bytes)
{
    return platform::ToUnicode(Bytes);
}

// The lines list: background silver when selected, else white; the text in the line's colour at
// (left + 3, top + 1), after the check box.
class LinesItemDelegate : public QStyledItemDelegate
{
public:
    // The list is the delegate's parent and frees it; the window pointer is borrowed and is asked
    // for the lines at paint time.
    LinesItemDelegate(TSS_S37_Tit* Window, QListWidget* List)
        : QStyledItemDelegate(List), window_(Window), list_(List)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QRect r = option.rect;
        QStyleOptionViewItem check = option;
        // The check box takes a square as wide as the row is high, and the rest of the row starts
        // after it. In a row 20 pixels high with its left edge at 0, the background begins at 20
        // and the text at 23.
        const int box = r.height();
        check.rect = QRect(r.left(), r.top(), box, box);
        check.features |= QStyleOptionViewItem::HasCheckIndicator;
        check.checkState = static_cast<Qt::CheckState>(index.data(Qt::CheckStateRole).toInt());
        check.state =
            (check.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off) | QStyle::State_Enabled;
        list_->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, list_);
        r.setLeft(r.left() + box);
        platform::Canvas canvas(painter);
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        canvas.brush.Color = selected ? Silver : platform::clWhite;
        canvas.brush.Style = platform::BrushStyle::Solid;
        // QRect::right() and bottom() name the last pixel inside the rectangle, while FillRect
        // takes edges that lie just outside, hence the + 1.
        canvas.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        // The row number serves as the line's index, which holds because FillLineList adds one
        // item per line in the same order.
        const TLineAbstract* line = window_->LineList().Line(index.row());
        canvas.font.Name = GlyphFontName;
        canvas.font.SetSize(9);
        canvas.font.Color = line ? line->Colour() : platform::clBlack;
        canvas.brush.Style = platform::BrushStyle::Clear;
        canvas.TextOut(r.left() + 3, r.top() + 1,
                       platform::FromUnicode(index.data(Qt::DisplayRole).toString()));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(std::max(s.height(), 16));
        return s;
    }

private:
    TSS_S37_Tit* window_;
    QListWidget* list_;
};

} // namespace

// Picks the colour by the number of lines after the new one is added: 1 gives red, 2 blue, 3
// purple, 4 black, 5 red again. The second + 4 and % 4 are there because % keeps the sign of a
// negative number; a Count of 0 gives index 3, not -1.
platform::TColor AddedLineColour(int Count)
{
    static constexpr platform::TColor colours[] = {
        platform::RGBColor(255, 0, 0), platform::RGBColor(0, 0, 255), platform::RGBColor(128, 0, 128),
        platform::RGBColor(0, 0, 0)};
    const int k = ((Count - 1) % 4 + 4) % 4;
    return colours[k];
}

// Builds the controls first and connects them last, so the starting values set here call no
// handler. The lists that depend on the series stay empty until FormShow.
TSS_S37_Tit::TSS_S37_Tit(platform::Form* owner) : TAjustXYForm(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(QString::fromLatin1(LinesAnalyzerCaption));
    resize(711, 537);
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 0);
    auto* grid = new QGridLayout;
    left->addLayout(grid);
    const QFont symbol = platform::WidgetFont(GlyphFontName);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    ComboBox1->setFont(symbol);
    ComboBox2->setFont(symbol);
    ComboBox7 = Named(new QComboBox(this), "ComboBox7");
    ComboBox8 = Named(new QComboBox(this), "ComboBox8");
    for (QComboBox* c : {ComboBox7, ComboBox8}) {
        c->addItems({QStringLiteral("Nat"), QStringLiteral("Trans")});
        // The row is used as the chart number in ReadDefinition: 0 for "Nat", 1 for "Trans".
        c->setCurrentIndex(1);
    }
    grid->addWidget(ComboBox1, 0, 0);
    grid->addWidget(ComboBox7, 0, 1);
    grid->addWidget(ComboBox2, 1, 0);
    grid->addWidget(ComboBox8, 1, 1);
    ComboBox3 = Named(new QComboBox(this), "ComboBox3");
    for (const char* name : CoordinateNames)
        ComboBox3->addItem(QString::fromLatin1(name));
    grid->addWidget(ComboBox3, 2, 0, 1, 2);
    SpinEdit1 = Named(new QSpinBox(this), "SpinEdit1");
    // The lower bound of 1 matters, since ComboBox1Click divides 360 by this value.
    SpinEdit1->setRange(1, 300);
    SpinEdit1->setValue(1);
    SpeedButton3 = platform::Checkable(platform::MakeToolButton(this, "SpeedButton3", "Multiply"), true);
    SpeedButton3->setChecked(true);
    SpeedButton4 = platform::Checkable(platform::MakeToolButton(this, "SpeedButton4", "+"), true);
    SpeedButton4->setChecked(true);
    SpeedButton4->setStyleSheet(QStringLiteral("color: red;"));
    grid->addWidget(new QLabel(QStringLiteral("H"), this), 3, 0);
    grid->addWidget(SpinEdit1, 3, 1);
    grid->addWidget(SpeedButton3, 4, 0);
    grid->addWidget(SpeedButton4, 4, 1);
    ComboBox4 = Named(new QComboBox(this), "ComboBox4");
    // The order is tied to ScaleOfIndex, which turns the row into an exponent. Row 4 has exponent
    // 0, so an entry added or moved here needs the same change there, in FormShow and in
    // Timer1Timer.
    for (const char* t : {"@1 deg=#0.0001$", "@1 deg=#0.001$", "@1 deg=#0.01$", "@1 deg=#0.1$", "@1 deg=#1$",
                          "@1 deg=#10$", "@1 deg=#100$", "@1 deg=#1000$", "@1 deg=#10000$"})
        ComboBox4->addItem(QString::fromLatin1(t));
    ComboBox4->setCurrentIndex(4);
    grid->addWidget(ComboBox4, 5, 0, 1, 2);
    Label5 = Named(new QLabel(QStringLiteral("Density"), this), "Label5");
    ComboBox5 = Named(new QComboBox(this), "ComboBox5");
    ComboBox5->addItems({QStringLiteral("360 deg"), QStringLiteral("1"), QStringLiteral("0.1")});
    ComboBox5->setCurrentIndex(1);
    grid->addWidget(Label5, 6, 0);
    grid->addWidget(ComboBox5, 6, 1);
    ComboBox6 = Named(new QComboBox(this), "ComboBox6");
    ComboBox6->addItems(
        {QStringLiteral("Position"), QStringLiteral("Velocity"), QStringLiteral("Acceleration")});
    ComboBox6->hide();
    left->addWidget(new QLabel(QStringLiteral("Starting Point"), this));
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    ListBox1->setMaximumHeight(110);
    left->addWidget(ListBox1);
    ComboBox10 = Named(new QComboBox(this), "ComboBox10");
    ComboBox10->addItems(
        {QStringLiteral("Open"), QStringLiteral("High"), QStringLiteral("Low"), QStringLiteral("Close")});
    left->addWidget(ComboBox10);
    CheckBox2 = Named(new QCheckBox(QStringLiteral("Preview"), this), "CheckBox2");
    CheckBox2->setChecked(true);
    CheckBox3 = Named(new QCheckBox(QStringLiteral("Preview Mirror Line"), this), "CheckBox3");
    left->addWidget(CheckBox2);
    left->addWidget(CheckBox3);
    auto* buttons = new QGridLayout;
    left->addLayout(buttons);
    BitBtn1 = Named(new QPushButton(QStringLiteral("Add"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("Edit"), this), "BitBtn2");
    BitBtn3 = Named(new QPushButton(QStringLiteral("Strategy"), this), "BitBtn3");
    BitBtn8 = Named(new QPushButton(QStringLiteral("Time Series"), this), "BitBtn8");
    BitBtn4 = Named(new QPushButton(QStringLiteral("Optimization"), this), "BitBtn4");
    buttons->addWidget(BitBtn1, 0, 0);
    buttons->addWidget(BitBtn2, 0, 1);
    buttons->addWidget(BitBtn3, 1, 0);
    buttons->addWidget(BitBtn8, 1, 1);
    buttons->addWidget(BitBtn4, 2, 0, 1, 2);
    left->addWidget(new QLabel(QStringLiteral("Lines"), this));
    CheckListBox1 = Named(new QListWidget(this), "CheckListBox1");
    CheckListBox1->setProperty("checkList", true);
    left->addWidget(CheckListBox1, 1);
    auto* lineButtons = new QHBoxLayout;
    BitBtn5 = Named(new QPushButton(QStringLiteral("Color"), this), "BitBtn5");
    BitBtn6 = Named(new QPushButton(QStringLiteral("Delete"), this), "BitBtn6");
    BitBtn7 = Named(new QPushButton(QStringLiteral("Clear"), this), "BitBtn7");
    lineButtons->addWidget(BitBtn5);
    lineButtons->addWidget(BitBtn6);
    lineButtons->addWidget(BitBtn7);
    left->addLayout(lineButtons);
    Label9 = Named(new QLabel(QStringLiteral("Numeral System"), this), "Label9");
    ComboBox9 = Named(new QComboBox(this), "ComboBox9");
    for (const char* n : NumberSystemNames)
        ComboBox9->addItem(QString::fromLatin1(n));
    ComboBox9->setCurrentIndex(std::clamp(SelectedNumberSystem, 0, 4));
    left->addWidget(Label9);
    left->addWidget(ComboBox9);

    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    auto* tools = new QHBoxLayout;
    right->addLayout(tools);
    SpeedButton6 = platform::Checkable(platform::MakeToolButton(this, "SpeedButton6", "Pointer"), true);
    SpeedButton7 = platform::Checkable(platform::MakeToolButton(this, "SpeedButton7", "Zoom"), true);
    SpeedButton7->setChecked(true);
    auto* group = new QButtonGroup(this);
    // Pointer and Zoom exclude each other, and the one that is pressed decides what
    // PaintBox1MouseUp does with a drag.
    group->setExclusive(true);
    group->addButton(SpeedButton6);
    group->addButton(SpeedButton7);
    SpeedButton8 = platform::Checkable(platform::MakeToolButton(this, "SpeedButton8", "All"), false);
    SpeedButton9 = platform::Checkable(platform::MakeToolButton(this, "SpeedButton9", "-"), false);
    SpeedButton12 = platform::Checkable(platform::MakeToolButton(this, "SpeedButton12", "+"), false);
    SpeedButton13 = platform::Checkable(platform::MakeToolButton(this, "SpeedButton13", ">"), false);
    SpeedButton14 = platform::Checkable(platform::MakeToolButton(this, "SpeedButton14", "<"), false);
    for (QToolButton* b : {SpeedButton6, SpeedButton7, SpeedButton8, SpeedButton9, SpeedButton12,
                           SpeedButton13, SpeedButton14})
        tools->addWidget(b);
    Panel6 = Named(new QLabel(this), "Panel6");
    tools->addWidget(Panel6, 1);
    FlickerFreePaintBox1 = Named(new TFlickerFreePaintBox(this), "FlickerFreePaintBox1");
    // With tracking on, moves arrive without a button held too, so the read-out follows the mouse
    // outside a drag.
    FlickerFreePaintBox1->setMouseTracking(true);
    FlickerFreePaintBox1->installEventFilter(this);
    FlickerFreePaintBox1->OnPaint = [this](QWidget* box, platform::Canvas& Canvas) {
        FlickerFreePaintBox1Paint(Canvas, TRect{0, 0, box->width(), box->height()});
    };
    right->addWidget(FlickerFreePaintBox1, 1);
    PaintBox1 = Named(new TFlickerFreePaintBox(this), "PaintBox1");
    PaintBox1->setFixedHeight(12);
    PaintBox1->OnPaint = [this](QWidget* box, platform::Canvas& Canvas) {
        PaintBox1Paint(Canvas, TRect{0, 0, box->width(), box->height()});
    };
    right->addWidget(PaintBox1);
    Panel8 = Named(new QLabel(this), "Panel8");
    Panel8->setFont(symbol);
    Panel10 = Named(new QLabel(this), "Panel10");
    Panel10->setWordWrap(true); // a reason for no lines takes two lines
    right->addWidget(Panel8);
    right->addWidget(Panel10);

    // The original captions are kept because UpdateScaleCaptions overwrites the items; each new
    // caption has to be formed from the template and not from the previous result.
    for (int k = 0; k < ComboBox4->count(); ++k)
        ScaleTemplates.push_back(platform::FromUnicode(ComboBox4->itemText(k)));

    // While updating_ is set the controls are being filled by code, and a recalculation would read
    // half-filled lists.
    const auto recompute = [this] {
        if (!updating_) ComboBox1Click();
    };
    for (QComboBox* c :
         {ComboBox1, ComboBox2, ComboBox7, ComboBox8, ComboBox3, ComboBox4, ComboBox5, ComboBox10})
        QObject::connect(c, &QComboBox::currentIndexChanged, this, recompute);
    QObject::connect(SpinEdit1, &QSpinBox::valueChanged, this, recompute);
    QObject::connect(CheckBox3, &QCheckBox::toggled, this, [this] {
        if (!updating_) ComboBox1Click();
    });
    QObject::connect(ListBox1, &QListWidget::currentRowChanged, this, recompute);
    QObject::connect(SpeedButton3, &QToolButton::toggled, this, [this] {
        if (!updating_) CheckBox1Click();
    });
    QObject::connect(SpeedButton4, &QToolButton::toggled, this, [this] {
        if (!updating_) SpeedButton4Click();
    });
    QObject::connect(ComboBox9, &QComboBox::currentIndexChanged, this, [this] {
        if (!updating_) ComboBox9Click();
    });
    // Preview changes what is drawn and nothing that is calculated, so a repaint is enough.
    QObject::connect(CheckBox2, &QCheckBox::toggled, this, [this] { Repaint(); });
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    QObject::connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    QObject::connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    QObject::connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    QObject::connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    QObject::connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    QObject::connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    QObject::connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
        if (!updating_) CheckListBox1ClickCheck();
    });
    QObject::connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] {
        if (!updating_) CheckListBox1Click();
    });
    QObject::connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn5Click(); });
    QObject::connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    QObject::connect(SpeedButton9, &QToolButton::clicked, this, [this] { StepView(LineViewStep::ZoomOut); });
    QObject::connect(SpeedButton12, &QToolButton::clicked, this, [this] { StepView(LineViewStep::ZoomIn); });
    QObject::connect(SpeedButton13, &QToolButton::clicked, this, [this] { StepView(LineViewStep::Later); });
    QObject::connect(SpeedButton14, &QToolButton::clicked, this, [this] { StepView(LineViewStep::Earlier); });
    // The timer is created idle; FormShow starts it.
    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    FormCreated();
    CheckListBox1->setItemDelegate(new LinesItemDelegate(this, CheckListBox1));
}

TSS_S37_Tit::~TSS_S37_Tit() = default;

// Qt sends a show event again whenever a hidden window reappears. The flag lets FormShow run once,
// as a second run would clear the user's lines and settings.
void TSS_S37_Tit::showEvent(QShowEvent* event)
{
    TAjustXYForm::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Brings the window to its starting state: full view, default choices, empty line list. updating_
// stays set throughout, so the many index changes cause no recalculation, and one explicit call at
// the end does the work. Without a series the lists stay short and the view is bar 1 to 1.
void TSS_S37_Tit::FormShow()
{
    updating_ = true;
    ListBox1->clear();
    ListBox1->addItem(QStringLiteral("Real Position"));
    // A bar is usable when both the history and the positions table reach it, so the smaller count
    // is the limit.
    const int n = Series ? std::min(Series->BarCount(), Series->TableBars()) : 0;
    if (Series) {
        const TTime_Set& s = Series->TimeSet;
        // TimeSet bars are numbered from 1, and row 0 is taken by "Real Position". Row j therefore
        // stands for bar j, which UpdateStartPoint and the painting of the start mark rely on.
        for (int j = 1; j <= s.Count(); ++j)
            ListBox1->addItem(Text(s.DateTimeText(0, true, s.Bar(j)->Time, false, false, 0)));
    }
    ListBox1->setCurrentRow(0);
    FirstBar = 1, LastBar = std::max(1, n);
    FirstT = Series ? Series->TMin : 0, LastT = Series ? Series->TMax : 0;
    // The button appears if the hidden strategy window exists at this moment; it is not looked for
    // again later.
    BitBtn3->setVisible(platform::FindFormOfClass(HiddenStrategyWindowClass) != nullptr);
    // -10000 marks that no drag is under way; the mouse handlers and the painter test for it.
    DragStartX = -10000;
    BodyItems1.clear();
    BodyItems2.clear();
    ComboBox1->clear();
    ComboBox2->clear();
    // Bodies whose flag is not 1 are left out, so a combo row is not a body number. BodyItems1 and
    // BodyItems2 translate the row back and must be filled in step with the combos.
    if (Series)
        for (int b = 0; b < ChartSlotCount; ++b)
            if (Series->BodyFlags[static_cast<std::size_t>(b)] == 1) {
                BodyItems1.push_back(b);
                BodyItems2.push_back(b);
                ComboBox1->addItem(Text(BodySymbol(b)));
                ComboBox2->addItem(Text(BodySymbol(b)));
            }
    // Row 2 is preferred. With two entries the last one, row 1, is taken, and with none the index
    // is -1, meaning no choice.
    ComboBox1->setCurrentIndex(std::min(2, ComboBox1->count() - 1));
    ComboBox2->setCurrentIndex(std::min(2, ComboBox2->count() - 1));
    ComboBox3->setCurrentIndex(0);
    ComboBox6->setCurrentIndex(0);
    ComboBox4->setCurrentIndex(4);
    ComboBox5->setCurrentIndex(1);
    // From here on ComboBox1Click does its work; before the lines exist it returns at once.
    currentLine_ = std::make_unique<TPlanetsLine>(Series);
    mirrorLine_ = std::make_unique<TPlanetsLine>(Series);
    lines_.Clear();
    updating_ = false;
    Timer1->start();
    ComboBox1Click();
}

// Finds the lowest and highest usable close of the whole history, not of the visible part, so
// zooming does not alter a line's definition. Values follows the order of ComboBox10, with index 3
// the close. If no close is usable, 0 and 0 go into the widening; without a series they are
// returned as they are.
void TSS_S37_Tit::PriceWindow(double& Low, double& High) const
{
    Low = 0, High = 0;
    if (!Series) return;
    const TTime_Set& s = Series->TimeSet;
    bool any = false;
    for (int j = 1; j <= s.Count(); ++j) {
        const double c = s.Bar(j)->Values[3];
        if (!IsUsableValue(c)) continue;
        if (!any) Low = High = c;
        Low = std::min(Low, c), High = std::max(High, c);
        any = true;
    }
    WidenLinePriceRange(Low, High);
}

// Row K stands for the exponent K - 4. With base ten, row 2 gives 0.01, row 4 gives 1 and row 6
// gives 100.
double TSS_S37_Tit::ScaleOfIndex(int K) const
{
    return NumberBasePower(K - 4);
}

// Collects the controls into one definition, used both for the preview and for an added line. It
// may also correct the two body combos, so it is not a pure read.
TPlanetsLineDefinition TSS_S37_Tit::ReadDefinition()
{
    TPlanetsLineDefinition d;
    // An index of -1, as an empty combo gives, or one past the end yields body 0 instead of
    // reading outside the list.
    auto body = [](const std::vector<int>& items, int k) {
        return k >= 0 && k < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(k)] : 0;
    };
    d.Body1 = body(BodyItems1, ComboBox1->currentIndex());
    d.Body2 = body(BodyItems2, ComboBox2->currentIndex());
    d.Coordinate = std::max(0, ComboBox3->currentIndex());
    // In these two coordinates body 1 is not accepted and body 2 takes its place, in the
    // definition and in the combo, so the display agrees with what is calculated.
    if (d.Coordinate == 1 || d.Coordinate == 5) {
        // Changing a combo here would call ComboBox1Click again from within itself. The earlier
        // flag is put back, not simply cleared, because the caller may have set it.
        const bool saved = updating_;
        updating_ = true;
        if (d.Body1 == 1) d.Body1 = 2, ComboBox1->setCurrentIndex(std::min(2, ComboBox1->count() - 1));
        if (d.Body2 == 1) d.Body2 = 2, ComboBox2->setCurrentIndex(std::min(2, ComboBox2->count() - 1));
        updating_ = saved;
    }
    PriceWindow(d.PriceLow, d.PriceHigh);
    d.Chart1 = std::clamp(ComboBox7->currentIndex(), 0, 1);
    d.Chart2 = std::clamp(ComboBox8->currentIndex(), 0, 1);
    d.Derivative = 0;
    d.Harmonic = SpinEdit1->value();
    d.HarmonicMode = SpeedButton3->isChecked() ? 1 : 0;
    d.Scale = ScaleOfIndex(ComboBox4->currentIndex());
    d.DensityMode = static_cast<std::uint8_t>(std::clamp(ComboBox5->currentIndex(), 0, 10));
    d.Sign = SpeedButton4->isChecked() ? 1 : -1;
    d.ScaleIndex = -1;
    return d;
}

// Turns the chosen row into a bar of the positions table and a price. Bar is set to -1 first, so
// each early return leaves "no starting point"; Price then keeps its old value and must not be
// read.
void TSS_S37_Tit::UpdateStartPoint()
{
    const int j = ListBox1->currentRow();
    StartPoint.Bar = -1;
    if (j <= 0 || !Series) return;
    const TTime_Set& s = Series->TimeSet;
    const auto* bar = s.Bar(j);
    if (!bar) return;
    // The history's bar number and the table's index are different numberings, so the bar is
    // looked up by its time. The result is checked below, as it may lie outside the calculated
    // part.
    const int index = Series->IndexOfT(bar->Time);
    const int n = std::min(Series->BarCount(), Series->TableBars());
    const int p = std::clamp(ComboBox10->currentIndex(), 0, 3);
    const double price = bar->Values[static_cast<std::size_t>(p)];
    if (index < 1 || index > n || !IsUsableValue(price)) return;
    StartPoint.Bar = index;
    StartPoint.Price = price;
}

// Answers an empty text when the line has at least one usable value, else the cause. The missing
// history is tested first, then the values, and only if none is found does it matter whether the
// positions have been calculated at all.
std::string TSS_S37_Tit::NoValuesReason(const TPlanetsLine& Line) const
{
    if (!Series || Series->TimeSet.Count() < 2)
        return "No Planetary Lines: there is no price history to draw them over.";
    const TDArray& v = Line.Values;
    for (int i = std::max(1, v.Lo); i <= v.Hi; ++i)
        if (IsUsableValue(v.GetValue(i))) return {};
    if (!Series->TableComputed)
        return "No Planetary Lines: the planetary positions are not calculated yet. Click \"Calculate\" in "
               "the main window first.";
    return "No Planetary Lines: the chosen bodies have no positions in this coordinate.";
}

// Adds the case where values exist but no copy of the line meets the prices. That is recognised by
// the exact StatusText, so Calculate has to run first and the wording here must stay equal to the
// one the line sets.
std::string TSS_S37_Tit::NoLinesReason(const TPlanetsLine& Line) const
{
    if (std::string why = NoValuesReason(Line); !why.empty()) return why;
    if (Line.StatusText == "No Planetary Lines")
        return "No Planetary Lines: no copy of the line crosses the prices of the history. Try another scale "
               "or starting point.";
    return {};
}

// The central recalculation, called by the controls, by FormShow and by the timer. It reads the
// definition, refreshes the density captions, fixes the starting point, calculates the preview and
// its mirror, and shows either the line's status or the reason why nothing can be drawn.
void TSS_S37_Tit::ComboBox1Click()
{
    if (!currentLine_) return;
    Panel8->clear();
    Panel10->clear();
    const TPlanetsLineDefinition d = ReadDefinition();
    // Density is offered from the second harmonic on; with H at 1 its label and combo are hidden.
    const bool dense = d.Harmonic > 1;
    Label5->setVisible(dense);
    ComboBox5->setVisible(dense);
    if (dense) {
        const double H = d.Harmonic;
        const bool multiply = SpeedButton3->isChecked();
        // The angle after which the harmonic repeats. For H = 4 it is 90 degrees with Multiply and
        // 1440 with Divide. The density entries are then the full circle, this angle, and this
        // angle times the base to the power -1, which is 9 degrees for 90 in base ten.
        const double one = multiply ? 360.0 / H : 360.0 * H;
        // Only the captions change, not the choice, so the combo's signals are held back.
        const QSignalBlocker block(ComboBox5);
        ComboBox5->setItemText(0, Text(AngleToText(1, 360)));
        ComboBox5->setItemText(1, Text(AngleToText(1, one)));
        ComboBox5->setItemText(2, Text(AngleToText(1, NumberBasePower(-1) * one)));
    }
    UpdateStartPoint();
    // The starting point is handed over by pointer, so UpdateStartPoint has to come first or the
    // line would use the previous one.
    currentLine_->Calculate(d, &StartPoint);
    Panel8->setText(platform::SymbolText(currentLine_->GetText()));
    const std::string why = NoLinesReason(*currentLine_);
    // Remembers that the line is empty while the positions are not calculated. Timer1Timer watches
    // this flag and recalculates once they are there.
    waitingForPositions_ = !why.empty() && Series && !Series->TableComputed;
    Panel10->setText(Text(why.empty() ? currentLine_->StatusText : why));
    Panel10->setToolTip(Text(why));
    // The mirror has the same definition with the opposite sign. It is calculated only while
    // ticked; ticking the box leads back here, so the painter does not meet an outdated mirror.
    if (CheckBox3->isChecked()) {
        TPlanetsLineDefinition m = d;
        m.Sign = -d.Sign;
        mirrorLine_->Calculate(m, &StartPoint);
    }
    Repaint();
    UpdateScaleCaptions();
}

// Rewrites the scale captions for the present harmonic and mode, starting from the saved
// templates, so repeated calls do not pile up changes.
void TSS_S37_Tit::UpdateScaleCaptions()
{
    const int H = SpinEdit1->value();
    const bool multiply = SpeedButton3->isChecked();
    const QSignalBlocker block(ComboBox4);
    for (int k = 0; k < ComboBox4->count() && k < static_cast<int>(ScaleTemplates.size()); ++k)
        ComboBox4->setItemText(k,
                               Text(ScaleCaption(ScaleTemplates[static_cast<std::size_t>(k)], H, multiply)));
}

void TSS_S37_Tit::CheckBox1Click()
{
    SpeedButton3->setText(SpeedButton3->isChecked() ? QStringLiteral("Multiply") : QStringLiteral("Divide"));
    ComboBox1Click();
    UpdateScaleCaptions();
}

// A pressed button means "+", which ReadDefinition turns into a sign of 1; a released one means
// "-" and -1. The caption and colour are display only.
void TSS_S37_Tit::SpeedButton4Click()
{
    const bool down = SpeedButton4->isChecked();
    SpeedButton4->setText(down ? QStringLiteral("+") : QStringLiteral("-"));
    SpeedButton4->setStyleSheet(down ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
    ComboBox1Click();
}

void TSS_S37_Tit::ComboBox9Click()
{
    // The number system is a variable shared outside this window. It is stored before the
    // recalculation so that the new result and captions are formed with it.
    SelectedNumberSystem = std::clamp(ComboBox9->currentIndex(), 0, 4);
    ComboBox1Click();
}

// Calculates a separate line from the present controls instead of handing over currentLine_, which
// changes with every further control change. The list takes ownership of the new line.
void TSS_S37_Tit::BitBtn1Click()
{
    const TPlanetsLineDefinition d = ReadDefinition();
    UpdateStartPoint();
    auto line = std::make_unique<TPlanetsLine>(Series);
    line->Calculate(d, &StartPoint);
    // A line that draws nothing is not added without a word.
    if (const std::string why = NoLinesReason(*line); !why.empty()) {
        platform::ShowMessage(why);
        return;
    }
    lines_.Add(std::move(line));
    // The count already includes the new line, so the first one added gets the colour for 1, red.
    lines_.Line(lines_.Count() - 1)->SetColour(AddedLineColour(lines_.Count()));
    FillLineList();
    Repaint();
}

void TSS_S37_Tit::BitBtn2Click()
{
    TS_S37Edit edit(this);
    edit.setFont(font());
    edit.Series = Series;
    // The dialog works on this window's own list through the pointer. The modal call returns
    // before the dialog is destroyed, and the list box is refilled whatever the result, since the
    // lines may have changed.
    edit.Lines = &lines_;
    platform::RunModal(edit);
    FillLineList();
    Repaint();
}

void TSS_S37_Tit::BitBtn4Click()
{
    TSS_S37Opt optimization(this);
    optimization.setFont(font());
    optimization.Series = Series;
    // The optimization gets the same list as its target, so the list box is rebuilt afterwards
    // here too.
    optimization.TargetLines = &lines_;
    platform::RunModal(optimization);
    FillLineList();
    Repaint();
}

void TSS_S37_Tit::BitBtn3Click()
{
    // Tested before the dialog opens, so the user is not asked for a name when no slot is free.
    if (FindFreeStrategySlot() < 0) return;
    TSS_S31 dialog;
    dialog.setFont(font());
    dialog.Edit1->setText(QStringLiteral("Planets Lines"));
    dialog.ColorGrid1->hide();
    dialog.SpinEdit1->hide();
    const int result = platform::RunModal(dialog);
    // FormClose is called for a cancelled dialog as well, hence its place before the result is
    // tested.
    dialog.FormClose();
    if (result != platform::mrOk) return;
    std::string name = platform::FromUnicode(dialog.Edit1->text());
    // The name is cut to 255 bytes, counted after the conversion from Unicode.
    if (name.size() > 255) name.resize(255);
    // A negative answer means that nothing was added, and the other windows are then not notified.
    if (AddStrategyElement(std::make_unique<TPlanetsLineElement>(3, Series, name, lines_)) < 0) return;
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
    platform::BroadcastToForms(platform::WM_STRATEGY_CURVE_ADDED, 0, 0);
}

// Saves the values of the preview line as points of moment and value; the lines in the list are
// not involved.
void TSS_S37_Tit::BitBtn8Click()
{
    if (!Series || !currentLine_) return;
    // Without a value there is nothing to save (the window would write an empty file).
    if (const std::string why = NoValuesReason(*currentLine_); !why.empty()) {
        platform::ShowMessage(why);
        return;
    }
    std::unique_ptr<TDD_SaveTimeSeries> form(CreateSaveTimeSeriesForm(1, ""));
    // The form borrows the time zone of the series and does not own it.
    form->TimeZone = &Series->TimeSet.TimeZone();
    const TDArray& v = currentLine_->Values;
    for (int i = std::max(1, v.Lo); i <= v.Hi; ++i) {
        const double value = v.GetValue(i);
        // Bars without a usable value are skipped, so the saved series may have gaps in time but
        // no empty entries.
        if (IsUsableValue(value)) form->Points.Add(Series->TOfIndex(i), value, 0);
    }
    form->FormShow();
    platform::RunModal(*form);
}

void TSS_S37_Tit::BitBtn5Click()
{
    TLineAbstract* line = lines_.Line(CheckListBox1->currentRow());
    if (!line) return;
    // A cancelled dialog gives no colour, and the line stays as it is.
    if (const auto chosen = platform::ChooseColor(line->Colour())) {
        line->SetColour(*chosen);
        BitBtn5->setStyleSheet(QStringLiteral("color: %1;").arg(platform::ToQColor(*chosen).name()));
        // The colour belongs to the line and not to the list item, so the list box does not notice
        // the change and has to be redrawn explicitly.
        CheckListBox1->viewport()->update();
        Repaint();
    }
}

// With no row selected the index is -1, Line gives null and nothing is deleted. FillLineList
// restores the row number: with three lines, deleting row 1 selects the former third line, while
// deleting row 2 leaves no row to restore.
void TSS_S37_Tit::BitBtn6Click()
{
    const int k = CheckListBox1->currentRow();
    if (!lines_.Line(k)) return;
    lines_.Delete(k);
    FillLineList();
    Repaint();
}

void TSS_S37_Tit::BitBtn7Click()
{
    lines_.Clear();
    FillLineList();
    Repaint();
}

// Copies every check mark to its line, as the handler is not told which item changed.
void TSS_S37_Tit::CheckListBox1ClickCheck()
{
    for (int k = 0; k < CheckListBox1->count(); ++k)
        if (TLineAbstract* line = lines_.Line(k))
            line->SetVisible(CheckListBox1->item(k)->checkState() == Qt::Checked);
    Repaint();
}

void TSS_S37_Tit::CheckListBox1Click()
{
    if (const TLineAbstract* line = lines_.Line(CheckListBox1->currentRow()))
        BitBtn5->setStyleSheet(QStringLiteral("color: %1;").arg(platform::ToQColor(line->Colour()).name()));
}

// Rebuilds the list box from lines_ and must be called after each change to the number, order or
// text of the lines.
void TSS_S37_Tit::FillLineList()
{
    // An item created with its list as parent is inserted at once, so setFlags already reports a
    // change while the item still counts as unchecked. Without the guard, CheckListBox1ClickCheck
    // would read that state and hide the line.
    updating_ = true;
    const int row = CheckListBox1->currentRow();
    CheckListBox1->clear();
    for (int k = 0; k < lines_.Count(); ++k) {
        const TLineAbstract* line = lines_.Line(k);
        auto* item = new QListWidgetItem(Text(line ? line->GetText() : std::string()), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(line && line->Visible() ? Qt::Checked : Qt::Unchecked);
    }
    if (row >= 0 && row < CheckListBox1->count()) CheckListBox1->setCurrentRow(row);
    updating_ = false;
}

// update() only asks for a paint, and Qt merges several requests into one, so calling this
// repeatedly costs little.
void TSS_S37_Tit::Repaint()
{
    FlickerFreePaintBox1->update();
    PaintBox1->update();
}

// Draws from back to front: background, price scale, bars, time scale, listed lines, grey preview,
// level mark, start mark and drag frame. It also stores the plot rectangle and price range that
// the mouse handlers use, so those stay as old as the last paint.
void TSS_S37_Tit::FlickerFreePaintBox1Paint(platform::Canvas& Canvas, const TRect& Client)
{
    Canvas.pen.Color = platform::clBlack;
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    if (!Series) return;
    TTime_Set& s = Series->TimeSet;
    // The visible ranges of the shared TimeSet are overwritten below for this view. The keeper
    // must be created before that and live until the paint ends.
    const TVisibleRangesKeeper keep(s);
    s.CalcRangesInPeriod(true, FirstT, LastT, 10000.0);
    WidenLinePriceRange(s.VisibleMin[3], s.VisibleMax[3]);
    // Taken after the widening, so the scale, the start mark and the mouse read-out share the same
    // price range.
    viewLow_ = s.VisibleMin[3], viewHigh_ = s.VisibleMax[3];
    TRect frame;
    // MapRect carries a part of a 100 by 100 square over to the client area. Here 2 to 98 percent
    // remain: a box of 500 by 400 gives a frame from 10 to 490 and from 8 to 392.
    MapRect(TRect{0, 0, 100, 100}, TRect{2, 2, 98, 98}, Client, frame);
    const int L = ChartMarginLeftPercent, B = ChartMarginBottomPercent;
    TRect scale, axis, plot;
    MapRect(TRect{0, 0, 100, 100}, TRect{0, 0, L, 100 - B}, frame, scale);
    MapRect(TRect{0, 0, 100, 100}, TRect{L, 100 - B, 100, 100}, frame, axis);
    MapRect(TRect{0, 0, 100, 100}, TRect{L, 0, 100, 100 - B}, frame, plot);
    PlotRect = plot;
    if (viewHigh_ > viewLow_) DrawPriceScale(Canvas, scale, 0, viewLow_, viewHigh_, "$");
    if (LastT > FirstT) {
        PaintBars(s, Canvas, plot, TRect{}, static_cast<platform::TColor>(s.SlotColor[3]),
                  static_cast<platform::TColor>(s.SlotColor2[3]), FirstT, LastT, 0, 10000.0,
                  ProgramChartLook());
        Series->DrawTimeScale(Canvas, axis, FirstT, LastT);
    }
    // The lines are placed by bar number, while the price bars above are placed by moment. They
    // line up only if FirstBar and LastBar describe the same span as FirstT and LastT.
    lines_.DrawAllRange(Canvas, plot, FirstBar, LastBar, 0);
    // The previews may run beyond the plot, and the clipping keeps them off the scales. It is
    // lifted again before the level mark is drawn.
    Canvas.SetClipRect({plot.Left, plot.Top, plot.Right, plot.Bottom});
    if (CheckBox2->isChecked() && currentLine_) {
        TLinePens grey;
        grey.NormalColour = grey.SelectedColour = Grey;
        // A preview equal to a listed line is left out, because it is painted later and would
        // cover that line's colour with grey.
        if (!lines_.ContainsSame(*currentLine_))
            currentLine_->DrawRangeIntersections(Canvas, plot, grey, FirstBar, LastBar, 0);
        if (CheckBox3->isChecked() && !lines_.ContainsSame(*mirrorLine_))
            mirrorLine_->DrawRangeIntersections(Canvas, plot, grey, FirstBar, LastBar, 0);
    }
    Canvas.ClearClipRect();
    DrawLevelMarkLine(*Series, Canvas, plot, FirstBar, LastBar);
    if (StartPoint.Bar != -1) {
        // The row is the bar's number in the history, as FormShow filled the list. The mark is
        // drawn only if that bar's time lies within the view.
        const auto* bar = s.Bar(ListBox1->currentRow());
        if (bar && bar->Time >= FirstT && bar->Time <= LastT && LastT > FirstT) {
            const int x = ValueToPixel(plot.Left, plot.Right, FirstT, LastT, bar->Time);
            // Bottom and top are given in swapped order because pixel rows grow downwards: the low
            // price belongs at the bottom.
            const int y = ValueToPixel(plot.Bottom, plot.Top, viewLow_, viewHigh_, StartPoint.Price);
            Canvas.pen.Color = platform::RGBColor(255, 0, 0);
            Canvas.pen.Style = platform::PenStyle::DashDot;
            Canvas.MoveTo(x, plot.Top);
            Canvas.LineTo(x, plot.Bottom);
            Canvas.pen.Style = platform::PenStyle::Solid;
            Canvas.pen.Color = platform::RGBColor(0, 0, 255);
            Canvas.brush.Color = platform::RGBColor(255, 0, 0);
            Canvas.brush.Style = platform::BrushStyle::Solid;
            Canvas.Rectangle(x - 4, y - 4, x + 4, y + 4);
        }
    }
    if (DragStartX != -10000 && SpeedButton7->isChecked()) {
        Canvas.pen.Color = platform::clBlack;
        // A drag may go in any direction, so the corners are sorted before the frame is drawn.
        Canvas.DrawFocusRect(std::min(DragStartX, DragEndX), std::min(DragStartY, DragEndY),
                             std::max(DragStartX, DragEndX), std::max(DragStartY, DragEndY));
    }
}

void TSS_S37_Tit::PaintBox1Paint(platform::Canvas& Canvas, const TRect& Client)
{
    if (!Series) return;
    FillValueBand(Canvas, Client, FirstT, LastT, Series->TMin, Series->TMax);
}

// Converts a pixel column to a moment in linear proportion. With a plot from 100 to 500, X = 200
// gives the moment a quarter of the way from FirstT to LastT. X is not limited here, so a point
// beside the plot gives a moment outside the view. A plot without width, as before a paint, gives
// FirstT.
double TSS_S37_Tit::MomentAtX(int X) const
{
    if (PlotRect.Right == PlotRect.Left) return FirstT;
    return FirstT +
           (LastT - FirstT) * (X - PlotRect.Left) / static_cast<double>(PlotRect.Right - PlotRect.Left);
}

int TSS_S37_Tit::BarAtX(int X) const
{
    if (PlotRect.Right == PlotRect.Left) return FirstBar;
    // ValueToPixel is used the other way round, with bars in the place of pixels. For bars 1 to
    // 101 over columns 100 to 500, X = 300 gives bar 51.
    return ValueToPixel(FirstBar, LastBar, PlotRect.Left, PlotRect.Right, X);
}

void TSS_S37_Tit::PaintBox1MouseDown(int X, int Y)
{
    DragStartX = DragEndX = X;
    DragStartY = DragEndY = Y;
}

void TSS_S37_Tit::PaintBox1MouseMove(int X, int Y)
{
    if (!Series) return;
    const double T = MomentAtX(X);
    // The message carries no data, so the shared moment has to be set before it is sent.
    ChartCursorMoment = T;
    platform::BroadcastToForms(platform::WM_CURSOR_MOMENT, 0, 0);
    if (DragStartX != -10000) {
        DragEndX = X, DragEndY = Y;
        FlickerFreePaintBox1->update();
    }
    if (PlotRect.Bottom == PlotRect.Top || !(viewHigh_ > viewLow_)) {
        Panel6->clear();
        return;
    }
    // The inverse of the price axis: the bottom edge is the low price. For a range of 10 to 20 and
    // a plot from 0 to 200, Y = 50 gives 10 + 10 * 150 / 200 = 17.5.
    const double price = viewLow_ + (viewHigh_ - viewLow_) * (PlotRect.Bottom - Y) /
                                        static_cast<double>(PlotRect.Bottom - PlotRect.Top);
    Panel6->setText(Text("Y=" + FormatFloatText("%7.3f", price) + "$   " +
                         Series->TimeSet.DateTimeTextFull(0, true, false, false, false, T)));
}

// Ends the drag and applies the pressed tool: Pointer moves the level mark to the release point,
// Zoom shows the bars between press and release.
void TSS_S37_Tit::PaintBox1MouseUp(int X, int Y)
{
    DragEndX = X, DragEndY = Y;
    // A release can come without a recorded press: Qt reports the second press of a double click
    // as another event type, which eventFilter does not forward.
    if (!Series || DragStartX == -10000) {
        DragStartX = -10000;
        return;
    }
    X = std::clamp(X, PlotRect.Left, PlotRect.Right);
    if (SpeedButton6->isChecked()) {
        if (Series->TableComputed) {
            SetLevelMark(LevelMark, -1, 0, MomentAtX(X));
            // The index is derived from the moment just stored, so the two calls cannot change
            // places, and the message goes out after both.
            LevelMark.Index = Series->ScaleIndexOfT(GetLevelMark(LevelMark));
            platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
        }
    } else if (SpeedButton7->isChecked()) {
        const int n = std::min(Series->BarCount(), Series->TableBars());
        int b1 = BarAtX(DragStartX), b2 = BarAtX(X);
        if (b2 < b1) std::swap(b1, b2);
        b1 = std::max(b1, 1);
        b2 = std::min(b2, n);
        // At least three bars must be covered. From 10 to 12 the view changes, from 10 to 11 or on
        // a plain click it stays.
        if (b2 - b1 > 1) {
            FirstBar = b1, LastBar = b2;
            FirstT = Series->TOfIndex(b1), LastT = Series->TOfIndex(b2);
        }
    }
    // Cleared before the repaint, or the drag frame would still be drawn.
    DragStartX = -10000;
    Repaint();
}

// Passes the mouse events of the diagram to the handlers and then lets the base class decide, so
// the box still gets its events unless the base class stops them.
bool TSS_S37_Tit::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FlickerFreePaintBox1) {
        if (const auto* mouse = dynamic_cast<QMouseEvent*>(Event)) {
            const QPoint p = mouse->position().toPoint();
            if (Event->type() == QEvent::MouseButtonPress) PaintBox1MouseDown(p.x(), p.y());
            if (Event->type() == QEvent::MouseMove) PaintBox1MouseMove(p.x(), p.y());
            if (Event->type() == QEvent::MouseButtonRelease) PaintBox1MouseUp(p.x(), p.y());
        }
    }
    return TAjustXYForm::eventFilter(Watched, Event);
}

void TSS_S37_Tit::SpeedButton8Click()
{
    if (!Series) return;
    FirstBar = 1, LastBar = std::max(1, std::min(Series->BarCount(), Series->TableBars()));
    // The full view uses the limits of the series itself, the same ones that FormShow sets.
    FirstT = Series->TMin, LastT = Series->TMax;
    Repaint();
}

void TSS_S37_Tit::StepView(LineViewStep Step)
{
    if (!Series) return;
    const int n = std::min(Series->BarCount(), Series->TableBars());
    // StepLineView moves the two bars through references and answers false if there is nothing to
    // show anew. The moments are then derived from the new bars to keep both forms of the view
    // equal.
    if (!StepLineView(Step, FirstBar, LastBar, n)) return;
    FirstT = Series->TOfIndex(FirstBar), LastT = Series->TOfIndex(LastBar);
    Repaint();
}

// Polls every 300 ms for states that other windows change, and enables the buttons to match the
// list and the selection.
void TSS_S37_Tit::Timer1Timer()
{
    // The recalculation runs once: with the positions calculated, ComboBox1Click clears the
    // waiting flag, whatever the line then looks like.
    if (waitingForPositions_ && Series && Series->TableComputed) ComboBox1Click();
    const bool any = lines_.Count() > 0;
    BitBtn3->setEnabled(any);
    BitBtn2->setEnabled(any);
    const bool selected = lines_.Line(CheckListBox1->currentRow()) != nullptr;
    BitBtn5->setEnabled(selected);
    BitBtn6->setEnabled(selected);
    // Row 4 is the exponent 0, and any base to the power 0 is 1, so the number system makes no
    // difference to that scale.
    const bool base = ComboBox4->currentIndex() != 4;
    Label9->setEnabled(base);
    ComboBox9->setEnabled(base);
    // For row 0, "Real Position", UpdateStartPoint returns before it reads the price kind, so the
    // choice has no effect there.
    ComboBox10->setEnabled(ListBox1->currentRow() > 0);
}

} // namespace qv
