/*
 * Lets the user inspect and prune the terms of a model the window does not own: rows sorted by
 * weight, pictures of one term, the spread of weights with a movable threshold, and a profile by
 * body. SetModel stores the model, drops state tied to the previous one and reruns the same
 * recalculations that showing the window runs. Click handlers change the terms' flags or the
 * window's state and then ask for a repaint; the paint callbacks read that state, so drawing
 * happens later and on demand. Terms are numbered from 1, and 0 stands for none. Code that alters
 * a term's series or weights must call ModelChanged, or the cached curve stays in use.
 */
#include "eventsui/zodur/zodur_info_window.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/distribution/distribution.hpp"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

// Rows are sorted by weight, so a row index says nothing about the term; each item carries its
// term number under this role.
constexpr int TermNumberRole = Qt::UserRole + 1;
// Pixels kept free under the episode plot for its value scale; EpisodePlot and PaintEpisodes both
// subtract it and must agree.
constexpr int ValueScaleHeight = 18;
constexpr std::size_t MinEpisodePoints = 5;
constexpr platform::TColor ThresholdColor = 0x808000;

TFlickerFreePaintBox* PaintBox(QWidget* parent, const char* name, int minHeight)
{
    auto* p = new TFlickerFreePaintBox(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setMinimumHeight(minHeight);
    return p;
}

} // namespace

// A row: the mark glyph of the term's selected flag, two blanks, the term's name (its own mark glyph
// first) and its weight.
class ZodurRowDelegate : public QStyledItemDelegate
{
public:
    // The window is the delegate's parent, which ties their lifetimes together and keeps the
    // reference valid. This matters because a Qt view does not take ownership of its delegate.
    explicit ZodurRowDelegate(TNEU_INFOW& window) : QStyledItemDelegate(&window), window_(window) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The caption and mark are read from the model at paint time, not from the item's text, so
        // a changed flag needs only a viewport repaint and no rebuilt list.
        const TSuperBradleyTerm* term = window_.TermAt(index.data(TermNumberRole).toInt());
        if (!term) return;
        painter->save();
        const bool highlighted = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, highlighted ? option.palette.highlight() : option.palette.base());
        painter->setPen(highlighted ? option.palette.highlightedText().color()
                                    : option.palette.text().color());
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          window_.RowCaption(index.data(TermNumberRole).toInt()));
        painter->restore();
    }

private:
    TNEU_INFOW& window_;
};

// Returns a reference so that other code can assign the function. The static is local, so it is
// constructed on first use, whatever the order of static initialization elsewhere.
ZodurStrategyHook& ZodurToStrategy()
{
    static ZodurStrategyHook hook;
    return hook;
}

// Builds the three pages, gives each paint box its drawing callback and connects the controls. No
// model exists at this point, so each callback must cope with having nothing to draw.
TNEU_INFOW::TNEU_INFOW(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Zodur Uvazida Information"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(620, 560);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* weights = new QWidget;
    auto* sort = new QWidget;
    auto* profile = new QWidget;
    PageControl1->addTab(weights, QStringLiteral("Weights"));
    PageControl1->addTab(sort, QStringLiteral("Sort"));
    PageControl1->addTab(profile, QStringLiteral("Profile"));

    // "Weights".
    BitBtn1 = platform::MakeButton(weights, "BitBtn1", "Recalculate");
    SpeedButton1 = platform::MakeToolButton(weights, "SpeedButton1", platform::SymbolGlyphText(63), "Select");
    SpeedButton2 =
        platform::MakeToolButton(weights, "SpeedButton2", platform::SymbolGlyphText(64), "Deselect");
    SpeedButton3 = platform::MakeToolButton(weights, "SpeedButton3", QStringLiteral("S"), "To Strategy");
    CheckBox1 = new QCheckBox(QStringLiteral("View"), weights);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    ListBox1 = new QListWidget(weights);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setItemDelegate(new ZodurRowDelegate(*this));
    ListBox1->setUniformItemSizes(true);
    Panel2 = new QWidget(weights);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Label1 = new QLabel(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    PaintBox1 = PaintBox(Panel2, "PaintBox1", 90);
    // The curve comes through the cache in Contributions, so resizing or uncovering the box does
    // not compute it again for the same term.
    PaintBox1->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        TSuperBradleyTerm* term = TermAt(currentTerm_);
        if (!term) return;
        PaintSuperBradleyTerm(*term, Contributions(currentTerm_), canvas,
                              {0, 0, sender->width(), sender->height()});
    };
    Panel4 = new QWidget(Panel2);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    // Stays hidden until ListBox1Click meets an aspect term, since other kinds have no episodes to
    // show.
    Panel4->hide();
    auto* efficiency = new QLabel(QStringLiteral("Efficiency Test"), Panel4);
    PaintBox2 = PaintBox(Panel4, "PaintBox2", 120);
    PaintBox2->Color = platform::clBlue;
    PaintBox2->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        PaintEpisodes(canvas, {0, 0, sender->width(), sender->height()});
    };
    auto* panel4Layout = new QVBoxLayout(Panel4);
    panel4Layout->addWidget(efficiency);
    panel4Layout->addWidget(PaintBox2, 1);
    auto* panel2Layout = new QVBoxLayout(Panel2);
    panel2Layout->addWidget(Label1);
    panel2Layout->addWidget(PaintBox1, 1);
    panel2Layout->addWidget(Panel4, 1);
    auto* tools = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtn1, SpeedButton1, SpeedButton2, SpeedButton3, CheckBox1})
        tools->addWidget(w);
    tools->addStretch();
    auto* weightsLayout = new QVBoxLayout(weights);
    weightsLayout->addLayout(tools);
    weightsLayout->addWidget(ListBox1, 1);
    weightsLayout->addWidget(Panel2, 1);

    // "Sort".
    BitBtn3 = platform::MakeButton(sort, "BitBtn3", "Recalculate");
    PaintBox4 = PaintBox(sort, "PaintBox4", 160);
    PaintBox4->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        // spreadShown_ turns true only once BitBtn3Click has filled the distribution; the check on
        // maxWeight_ also guards the division below.
        if (!spreadShown_ || !distribution_ || !(maxWeight_ > 0)) return;
        const TRect rect{0, 0, sender->width(), sender->height()};
        distribution_->Paint(canvas, rect, false, true, 0, 100, 0, 4);
        const TRect plot = distribution_->PlotRect;
        // Places the threshold in proportion to the largest weight: with a plot 200 pixels wide, a
        // maximum of 2.5 and a threshold of 0.25, the line stands 20 pixels from the left edge.
        const int x =
            plot.Left + static_cast<int>(std::lround((plot.Right - plot.Left) * threshold_ / maxWeight_));
        canvas.pen.Color = ThresholdColor;
        canvas.pen.Width = 1;
        canvas.MoveTo(x, plot.Top);
        canvas.LineTo(x, plot.Bottom);
    };
    ScrollBar1 = new QScrollBar(Qt::Horizontal, sort);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    // The position is in thousandths of the largest weight, so the range stays fixed whatever the
    // model's weights are.
    ScrollBar1->setRange(0, 1000);
    GroupBox1 = new QGroupBox(sort);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    BitBtn4 = platform::MakeButton(GroupBox1, "BitBtn4", "Deselect");
    auto* groupLayout = new QHBoxLayout(GroupBox1);
    groupLayout->addWidget(BitBtn4);
    groupLayout->addStretch();
    auto* sortLayout = new QVBoxLayout(sort);
    sortLayout->addWidget(BitBtn3);
    sortLayout->addWidget(PaintBox4, 1);
    sortLayout->addWidget(ScrollBar1);
    sortLayout->addWidget(GroupBox1);

    // "Profile".
    BitBtn2 = platform::MakeButton(profile, "BitBtn2", "Recalculate");
    auto* stock = new QLabel(QStringLiteral("Stock Profile"), profile);
    PaintBox3 = PaintBox(profile, "PaintBox3", 160);
    PaintBox3->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        PaintProfile(canvas, {0, 0, sender->width(), sender->height()});
    };
    auto* profileLayout = new QVBoxLayout(profile);
    profileLayout->addWidget(BitBtn2);
    profileLayout->addWidget(stock);
    profileLayout->addWidget(PaintBox3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    // clicked fires on user action only, whereas valueChanged below also fires when code moves the
    // scroll bar, which is why BitBtn3Click blocks its signals.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ListBox1DblClick(ListBox1->row(item)); });
    connect(ListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListBox1Click(ListBox1->row(item)); });

    FormCreated();
}

// Defined here and not in the header because the unique_ptr to TDistribution needs the complete
// type to delete it.
TNEU_INFOW::~TNEU_INFOW() = default;

// Each show recalculates everything, so a threshold the user moved earlier returns to 10% of the
// largest weight when the model has a usable weight.
void TNEU_INFOW::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

// Model and Target are kept as plain pointers, so the caller must keep both alive while the window
// uses them. A null Model leaves an empty list and makes the other handlers return early; a null
// Target only leaves aspect terms without episodes.
void TNEU_INFOW::SetModel(TSuperBradleyModel* Model, const SuperBradleyBars& Bars,
                          const std::vector<double>* Target)
{
    model_ = Model;
    bars_ = Bars;
    target_ = Target;
    // Term numbers, episodes and threshold belong to the old model, so they are cleared before
    // FormShow computes new ones.
    currentTerm_ = 0;
    episodes_.clear();
    Panel4->hide();
    Label1->clear();
    spreadShown_ = false;
    maxWeight_ = threshold_ = 0;
    GroupBox1->setTitle(QString());
    ModelChanged();
    FormShow();
}

// The cache is keyed by term number alone and cannot notice that the term behind the number
// changed. Resetting the key to 0, which matches no term, forces a new computation at the next
// paint. The list and the episodes are not rebuilt here.
void TNEU_INFOW::ModelChanged()
{
    cachedTerm_ = 0;
    cached_.clear();
    PaintBox1->update();
}

void TNEU_INFOW::FormShow()
{
    // Created once and kept. SetModel also passes through here, so a window that has been given a
    // model has a distribution before BitBtn3Click uses it.
    if (!distribution_) distribution_ = std::make_unique<TDistribution>();
    BitBtn1Click();
    BitBtn2Click();
    BitBtn3Click();
}

// The common gate from a number to a term: 0, negative or too large numbers and a missing model
// all give null, so callers test only the pointer.
TSuperBradleyTerm* TNEU_INFOW::TermAt(int Number) const
{
    if (!model_ || Number < 1 || Number > model_->Count()) return nullptr;
    return &model_->Term(Number);
}

QString TNEU_INFOW::RowCaption(int Number) const
{
    const TSuperBradleyTerm* term = TermAt(Number);
    // The weight texts are filled by BitBtn1Click; a term added to the model since then has no
    // text yet and gets an empty caption instead of an index past the end.
    if (!term || Number > static_cast<int>(weightTexts_.size())) return {};
    // The term's text is written for the symbol font (its glyph codes among upper-case words); the
    // weight is plain number text.
    return platform::SymbolGlyphText(term->Selected ? 63 : 64) + QStringLiteral("  ") +
           platform::SymbolText(SuperBradleyTermText(*term)) +
           platform::ToUnicode(weightTexts_[static_cast<std::size_t>(Number - 1)]);
}

// An invalid row, such as the -1 of a list without a current item, gives 0, which TermAt turns
// into null.
int TNEU_INFOW::TermOfRow(int Row) const
{
    const QListWidgetItem* item = ListBox1->item(Row);
    return item ? item->data(TermNumberRole).toInt() : 0;
}

// Rebuilds rows and weight texts together. Weights 0.5, -4 and 0 for terms 1 to 3 give keys 2 and
// 0.25 and no key for the third, so the rows show terms 2, 1, 3.
void TNEU_INFOW::BitBtn1Click()
{
    ListBox1->clear();
    weightTexts_.clear();
    if (!model_) return;
    // The fixed-width keys 1 / |weight| put the largest weights first; a weight of 0 has no key and
    // its term goes last, the terms in their order.
    struct Row
    {
        int Number;
        double Key;
        bool Zero;
    };
    std::vector<Row> rows;
    for (int i = 1; i <= model_->Count(); ++i) {
        const double w = model_->Term(i).Weight;
        char text[64];
        std::snprintf(text, sizeof text, "  %e", w);
        // Appended for each term in number order, before sorting, because RowCaption looks texts
        // up by term number - 1 and not by row.
        weightTexts_.emplace_back(text);
        rows.push_back({i, w != 0 ? 1 / std::fabs(w) : 0, w == 0});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // Zero weights are settled first because their stored key of 0 would otherwise sort them
        // to the top. Two zero terms compare as equal, and the stable sort then keeps their number
        // order.
        if (a.Zero != b.Zero) return b.Zero;
        return !a.Zero && a.Key < b.Key;
    });
    for (const Row& r : rows) {
        char key[64];
        if (r.Zero)
            std::snprintf(key, sizeof key, "%20s  %d", "", r.Number);
        else
            std::snprintf(key, sizeof key, "%20.10f  %d", r.Key, r.Number);
        // Passing the list as parent appends the item and hands over ownership. The delegate does
        // not draw this key text.
        auto* item = new QListWidgetItem(QString::fromLatin1(key), ListBox1);
        item->setData(TermNumberRole, r.Number);
    }
}

void TNEU_INFOW::ListBox1DblClick(int Row)
{
    if (TSuperBradleyTerm* t = TermAt(TermOfRow(Row))) {
        t->Selected = t->Selected ? 0 : 1;
        // The flag lives in the model, so no item changes and Qt would not repaint the row by
        // itself.
        ListBox1->viewport()->update();
    }
}

// Works on the highlighted rows, which are separate from the terms' Selected flags; this copies
// the highlight into the flags, and rows not highlighted keep theirs.
void TNEU_INFOW::SpeedButton1Click()
{
    for (QListWidgetItem* item : ListBox1->selectedItems())
        if (TSuperBradleyTerm* t = TermAt(item->data(TermNumberRole).toInt())) t->Selected = 1;
    ListBox1->viewport()->update();
}

void TNEU_INFOW::SpeedButton2Click()
{
    for (QListWidgetItem* item : ListBox1->selectedItems())
        if (TSuperBradleyTerm* t = TermAt(item->data(TermNumberRole).toInt())) t->Selected = 0;
    ListBox1->viewport()->update();
}

// Holds one term's curve. The returned reference points at the cache itself, so it changes when
// another number is requested or ModelChanged runs.
const std::vector<float>& TNEU_INFOW::Contributions(int Number)
{
    if (cachedTerm_ != Number) {
        cached_.clear();
        if (const TSuperBradleyTerm* t = TermAt(Number)) {
            cached_ = SuperBradleyContributions(*t, bars_);
            ++computations_;
        }
        cachedTerm_ = Number;
    }
    return cached_;
}

// Makes the row's term current and prepares its pictures. Episodes are computed here and not while
// painting; the old ones are cleared first, so a term of another kind does not keep them.
void TNEU_INFOW::ListBox1Click(int Row)
{
    const int number = TermOfRow(Row);
    TSuperBradleyTerm* t = TermAt(number);
    if (!t) return;
    currentTerm_ = number;
    const bool aspect = t->Kind >= 1 && t->Kind <= 4;
    Panel4->setVisible(aspect);
    episodes_.clear();
    if (aspect && target_) {
        SuperBradleyAspectEpisodes(*t, episodes_, *target_, bars_);
        // Copied together with the episodes, so that the plot's horizontal range belongs to the
        // data being drawn.
        episodeScale_ = t->Scale;
        DropShortEpisodes(episodes_, MinEpisodePoints);
    }
    Label1->setText(platform::SymbolText(SuperBradleyTermText(*t)));
    PaintBox1->update();
    PaintBox2->update();
}

TRect TNEU_INFOW::EpisodePlot() const
{
    return {0, 0, PaintBox2->width(), std::max(0, PaintBox2->height() - ValueScaleHeight)};
}

// Draws each episode as its own line over a horizontal range from -episodeScale_ to
// +episodeScale_, with one vertical range shared by all so that their heights can be compared.
void TNEU_INFOW::PaintEpisodes(platform::Canvas& Canvas, const TRect& Rect) const
{
    Canvas.brush.Color = platform::clBlue;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    if (episodes_.empty() || !(episodeScale_ > 0)) return;
    double lo = 1e300, hi = -1e300;
    for (const auto& e : episodes_)
        for (const auto& p : e) {
            lo = std::min(lo, p.second);
            hi = std::max(hi, p.second);
        }
    // A flat set of values would divide by zero below; widening the range by 1 draws it along the
    // bottom of the plot.
    if (hi <= lo) hi = lo + 1;
    // Keeps the plot at least one pixel high when the box is shorter than the value scale.
    const TRect plot{Rect.Left, Rect.Top, Rect.Right, std::max(Rect.Top + 1, Rect.Bottom - ValueScaleHeight)};
    const double w = plot.Right - plot.Left - 1, h = plot.Bottom - plot.Top - 1;
    Canvas.pen.Color = platform::clYellow;
    Canvas.pen.Width = 2;
    Canvas.pen.Style = platform::PenStyle::Solid;
    for (const auto& e : episodes_) {
        std::vector<QPoint> points;
        for (const auto& p : e) {
            // With w = 200 and a scale of 5, the offsets -5, 0 and 5 land at 0, 100 and 200
            // pixels. The vertical formula subtracts from the bottom, as canvas y grows downwards.
            const int x = plot.Left +
                          static_cast<int>(std::lround(w * (p.first + episodeScale_) / (2 * episodeScale_)));
            const int y = plot.Bottom - 1 - static_cast<int>(std::lround(h * (p.second - lo) / (hi - lo)));
            points.emplace_back(x, y);
        }
        Canvas.Polyline(points);
    }
    Canvas.font.Color = platform::clWhite;
    DrawValueScale(Canvas, {Rect.Left, plot.Bottom, Rect.Right, Rect.Bottom}, "", -episodeScale_,
                   episodeScale_, 0);
}

void TNEU_INFOW::CheckBox1Click()
{
    Panel2->setVisible(CheckBox1->isChecked());
}

// Takes the absolute weights of selected terms whose Kind is not 0, and starts the threshold at a
// tenth of the largest. If none of them is above 0, it returns before changing anything.
void TNEU_INFOW::BitBtn3Click()
{
    if (!model_) return;
    double m = 0;
    for (const auto& t : model_->Terms)
        if (t->Selected && t->Kind != 0) m = std::max(m, std::fabs(t->Weight));
    if (!(m > 0)) return;
    maxWeight_ = m;
    threshold_ = 0.1 * m;
    {
        // Position 100 of 1000 matches the threshold just set. Unblocked, the move would run
        // ScrollBar1Change on a repeated calculation, before the distribution has its new values.
        const QSignalBlocker block(ScrollBar1);
        ScrollBar1->setValue(100);
    }
    distribution_->SetRange(0, m);
    for (const auto& t : model_->Terms)
        if (t->Selected && t->Kind != 0) distribution_->AddValue(std::fabs(t->Weight), 1.0);
    distribution_->Rebin(false, 5.0);
    distribution_->SetColors(0xFF5500, 0x0000FF, -1, -1);
    distribution_->SetGradientSteps(300);
    spreadShown_ = true;
    UpdateCount();
    PaintBox4->update();
}

// Counts terms of Kind other than 0 whether selected or not, so deselecting terms does not alter
// the caption. Weights 0.1, 0.25 and 2.5 with a threshold of 0.25 read "2 from 3 terms".
void TNEU_INFOW::UpdateCount()
{
    if (!model_) return;
    int over = 0, all = 0;
    for (const auto& t : model_->Terms) {
        if (t->Kind == 0) continue;
        ++all;
        if (std::fabs(t->Weight) >= threshold_) ++over;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%d from %d terms", over, all);
    GroupBox1->setTitle(QString::fromLatin1(text));
}

void TNEU_INFOW::ScrollBar1Change()
{
    // Until a spread exists there is no largest weight to scale by, so moving the bar has no
    // effect.
    if (!spreadShown_) return;
    threshold_ = ScrollBar1->value() * maxWeight_ / 1000;
    UpdateCount();
    PaintBox4->update();
}

// Clears the flag of the terms UpdateCount left out: a weight equal to the threshold stays, and
// Kind 0 is untouched. The spread keeps its old contents until the next recalculation.
void TNEU_INFOW::BitBtn4Click()
{
    if (!model_ || !spreadShown_) return;
    for (const auto& t : model_->Terms)
        if (t->Kind != 0 && std::fabs(t->Weight) < threshold_) t->Selected = 0;
    ListBox1->viewport()->update();
}

void TNEU_INFOW::BitBtn2Click()
{
    if (!model_) return;
    model_->ComputeProfile();
    PaintBox3->update();
}

// Draws nothing until ProfileFlag is set. Values and labels are paired by position, so the order
// of SuperBradleyProfileBodies must match that of the model's Profile.
void TNEU_INFOW::PaintProfile(platform::Canvas& Canvas, const TRect& Rect) const
{
    if (!model_ || !model_->ProfileFlag) return;
    std::vector<double> values(model_->Profile.begin(), model_->Profile.end());
    std::vector<std::string> labels;
    for (int body : SuperBradleyProfileBodies)
        labels.push_back(BodyGlyphs[static_cast<std::size_t>(body)].substr(0, 1));
    PaintGlyphBars(Canvas, Rect, values, labels, static_cast<int>(values.size()) - 1, false);
}

// Hands over the curve of the list's current row, even if several rows are highlighted. It is
// computed directly, leaving the cache and its counter alone.
void TNEU_INFOW::SpeedButton3Click()
{
    TSuperBradleyTerm* t = TermAt(TermOfRow(ListBox1->currentRow()));
    if (!t) return;
    if (!ZodurToStrategy()) {
        platform::ShowMessage("The trader's strategy is not available on this system.");
        return;
    }
    // A false result means no curve was stored, so the other windows are told to repaint and to
    // note a new curve only after success.
    if (!ZodurToStrategy()(SuperBradleyContributions(*t, bars_), "Zodur Uvazida")) return;
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
    platform::BroadcastToForms(platform::WM_STRATEGY_CURVE_ADDED, 0, 0);
}

// The factory creates the window without an owner, and without a model until SetModel is called.
void RegisterZodurInfoWindow()
{
    platform::RegisterFormClass("TNEU_INFOW", [] { return new TNEU_INFOW; });
}

} // namespace qv
