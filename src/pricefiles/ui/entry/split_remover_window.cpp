/*
 * Shows the jumps between neighbouring bars of a price series and rescales the series in place
 * when the user removes one. FindGaps is the centre: it refills the gap list and the close format
 * under a model reset, updates the count and selects the first large gap. The model stores no rows
 * but asks the window for a line when the view wants it, so the gap list, the close format and
 * Series have to agree whenever the list can paint. Series has to be set before the window is
 * shown, as the show event starts the first scan.
 */
#include "pricefiles/ui/entry/split_remover_window.hpp"

#include "core/ui/dialogs/dialog_layout.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"
#include "pricefiles/entry/split_gaps.hpp"
#include "prices/series/time_set.hpp"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <functional>

namespace qv {

using platform::Named;

namespace {

// TGapListModel::data answers this role and TGapLineDelegate::paint asks for it; starting above
// Qt::UserRole keeps it clear of Qt's own roles.
constexpr int LargeGapRole = Qt::UserRole + 1;

QLabel* WhitePanel(QWidget* parent, const char* name, const QString& caption)
{
    auto* panel = platform::MakeLabel(parent, name);
    panel->setText(caption);
    // A label paints the palette's Window colour behind its text only with this switched on, so
    // the white below depends on it.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel->setPalette(p);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMargin(3);
    return panel;
}

// One line a gap: the line of a large gap red with yellow text, the others in the list's colours;
// the font's height is the line's less 2, the text 1 pixel from the left.
class TGapLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The 2 extra pixels are taken off again in paint: a font 16 high gives a line of 18, and
    // paint then sets a font height of 16.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), QFontMetrics(option.font).height() + 2};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        const bool large = index.data(LargeGapRole).toBool();
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        QColor back = option.palette.color(QPalette::Base), fore = option.palette.color(QPalette::Text);
        // Large is tested before selected, so a large gap stays red and yellow even while it is
        // the selected line.
        if (large) {
            back = Qt::red;
            fore = Qt::yellow;
        } else if (selected) {
            back = option.palette.color(QPalette::Highlight);
            fore = option.palette.color(QPalette::HighlightedText);
        }
        painter->save();
        {
            // The canvas has a block of its own so that it is destroyed before painter->restore()
            // puts the painter's state back.
            platform::Canvas canvas(painter);
            canvas.brush.Color = platform::FromQColor(back);
            canvas.brush.Style = platform::BrushStyle::Solid;
            canvas.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
            canvas.font.Name = platform::FromUnicode(option.font.family());
            canvas.font.SetHeight(std::max(1, r.height() - 2));
            canvas.font.Color = platform::FromQColor(fore);
            canvas.TextOut(r.left() + 1, r.top(),
                           platform::FromUnicode(index.data(Qt::DisplayRole).toString()));
        }
        painter->restore();
    }
};

} // namespace

// The list over the gap list: lines are written when they are drawn.
class TGapListModel : public QAbstractListModel
{
public:
    // The callbacks are kept and called at each request, so what they capture has to stay alive
    // for as long as a view can read from the model.
    TGapListModel(QObject* parent, std::function<int()> rows, std::function<std::string(int)> line,
                  std::function<bool(int)> large)
        : QAbstractListModel(parent), rows_(std::move(rows)), line_(std::move(line)), large_(std::move(large))
    {
    }

    // The list is flat: a valid parent is a row, and rows have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) return platform::ToUnicode(line_(index.row()));
        if (role == LargeGapRole) return large_(index.row());
        return {};
    }

    // Runs change between the two reset signals, so the view rereads the row count once the new
    // content is complete. The reset also drops the selection without a selectionChanged signal,
    // so the caller has to choose a line again.
    void Reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

private:
    std::function<int()> rows_;
    std::function<std::string(int)> line_;
    std::function<bool(int)> large_;
};

TFF_Open5_Splite::TFF_Open5_Splite(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Split (Gap) Remover"));
    resize(560, 430);

    SpinEdit3 = platform::MakeSpin(this, "SpinEdit3", MinGapLowest, MinGapHighest, MinGapDefault);
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", SharesLowest, SharesHighest, SharesYesterdayDefault);
    SpinEdit2 = platform::MakeSpin(this, "SpinEdit2", SharesLowest, SharesHighest, SharesTodayDefault);

    ListBox1 = Named(new QListView(this), "ListBox1");
    // With one size for all lines the view need not ask the delegate about each row of a long
    // series.
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setItemDelegate(new TGapLineDelegate(ListBox1));
    // The row count is 0 until FormShow makes gaps_, so the model can be attached before there is
    // a series. The large test reads SpinEdit3 at drawing time, so a new minimum needs no new scan
    // to recolour the lines.
    model_ = new TGapListModel(
        this, [this] { return gaps_ ? gaps_->Count() : 0; },
        [this](int k) { return Series != nullptr ? GapLineText(*Series, closeFormat_, k) : std::string(); },
        [this](int k) {
            return gaps_ && k >= 0 && k < gaps_->Count() &&
                   IsLargeGap(gaps_->Items()[static_cast<std::size_t>(k)], SpinEdit3->value());
        });
    ListBox1->setModel(model_);

    Panel4 = WhitePanel(this, "Panel4", QString());
    Panel5 = WhitePanel(this, "Panel5", QStringLiteral("..."));
    Panel6 = WhitePanel(this, "Panel6", QStringLiteral("..."));
    Panel7 = WhitePanel(this, "Panel7", QStringLiteral("..."));

    BitBtn2 = Named(new QPushButton(QStringLiteral("Next"), this), "BitBtn2");
    BitBtn1 = Named(new QPushButton(QStringLiteral("Remove Split (Gap)"), this), "BitBtn1");
    BitBtn1->setEnabled(false);
    BitBtn4 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn4");
    BitBtn3 = Named(new QPushButton(QStringLiteral("Close"), this), "BitBtn3");

    auto* minGap = new QHBoxLayout;
    minGap->addWidget(new QLabel(QStringLiteral("Min Gap"), this));
    minGap->addWidget(SpinEdit3);
    minGap->addWidget(new QLabel(QStringLiteral("%"), this));
    minGap->addWidget(BitBtn4);
    minGap->addStretch();
    minGap->addWidget(Panel4, 1);
    auto* ratio = new QHBoxLayout;
    ratio->addWidget(new QLabel(QStringLiteral("shares yesterday = "), this));
    ratio->addWidget(SpinEdit1);
    ratio->addWidget(SpinEdit2);
    ratio->addWidget(new QLabel(QStringLiteral("today"), this));
    ratio->addStretch();
    auto* readouts = new QHBoxLayout;
    readouts->addWidget(Panel5, 1);
    readouts->addWidget(Panel6, 1);
    readouts->addWidget(Panel7, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(minGap);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(readouts);
    layout->addLayout(ratio);
    layout->addLayout(buttons);

    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ListBox1Click(); });
    connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, [this] { ListBox1Click(); });
    connect(SpinEdit2, qOverload<int>(&QSpinBox::valueChanged), this, [this] { ListBox1Click(); });
    // A new minimum repaints the lines only; the count in Panel4 and the selection wait for the
    // next FindGaps, which the OK button runs.
    connect(SpinEdit3, qOverload<int>(&QSpinBox::valueChanged), ListBox1->viewport(),
            qOverload<>(&QWidget::update));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // Close ends the window with mrCancel but takes nothing back: BitBtn1Click has already changed
    // the bars in Series.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });

    Timer1 = std::make_unique<platform::Timer>(this, 300);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);

    FormCreated();
}

// Members such as gaps_ are destroyed before the QWidget base deletes the child list and model,
// whose callbacks read gaps_; detaching the model first cuts that path.
TFF_Open5_Splite::~TFF_Open5_Splite()
{
    // The list must not draw from the gap list while it goes.
    ListBox1->setModel(nullptr);
}

void TFF_Open5_Splite::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

int TFF_Open5_Splite::ItemIndex() const
{
    const QModelIndexList rows = ListBox1->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.front().row();
}

// Selects a line silently: the blocker holds back selectionChanged, so ListBox1Click does not run
// and callers that want new read-outs call it themselves. The view misses the signal too, hence
// the explicit repaint at the end. An index outside 0..rowCount() - 1 clears the selection.
void TFF_Open5_Splite::SetItemIndex(int Index)
{
    const QSignalBlocker quiet(ListBox1->selectionModel());
    if (Index < 0 || Index >= model_->rowCount()) {
        ListBox1->selectionModel()->clear();
    } else {
        const QModelIndex index = model_->index(Index);
        ListBox1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        ListBox1->scrollTo(index);
    }
    ListBox1->viewport()->update();
}

// The cast comes before the division to keep the fraction: 1 share yesterday and 2 today give 0.5,
// where integers would give 0. Removing the split then turns an earlier close of 100 into 50. The
// divisor cannot be 0 as long as SharesLowest is at least 1.
double TFF_Open5_Splite::Ratio() const
{
    return static_cast<double>(SpinEdit1->value()) / SpinEdit2->value();
}

void TFF_Open5_Splite::FormShow()
{
    if (!gaps_) gaps_ = std::make_unique<TOrvuDoubleList>();
    FindGaps();
}

// Rescans Series from scratch, so it has to run after each change of the bars. A null Series
// leaves the list empty; the early return leaves only the lambda, and the reset is still
// completed.
void TFF_Open5_Splite::FindGaps()
{
    if (!gaps_) return;
    model_->Reset([this] {
        gaps_->Clear();
        closeFormat_.clear();
        if (Series == nullptr) return;
        closeFormat_ = GapCloseFormat(*Series);
        // The qualifier is needed: inside the class the plain name finds this member, which takes
        // no arguments.
        qv::FindGaps(*Series, *gaps_);
    });
    const int minGap = SpinEdit3->value();
    const int count = CountGapsAbove(*gaps_, minGap);
    Panel4->setText(QString::fromStdString(GapCountText(count)));
    QPalette p = Panel4->palette();
    p.setColor(QPalette::WindowText, count != 0 ? Qt::red : Qt::black);
    Panel4->setPalette(p);
    const int first = FirstLargeGap(*gaps_, minGap);
    SetItemIndex(first);
    if (first >= 0) ListBox1Click();
}

// Runs on a selection change, on a change of either share box, and directly after the silent
// SetItemIndex. With no line selected the panels keep their last texts.
void TFF_Open5_Splite::ListBox1Click()
{
    const int k = ItemIndex();
    if (k < 0 || Series == nullptr) return;
    const TGapReadouts r = GapReadouts(*Series, closeFormat_, k, Ratio());
    Panel5->setText(platform::ToUnicode(r.Yesterday));
    Panel6->setText(platform::ToUnicode(r.Adjusted));
    Panel7->setText(platform::ToUnicode(r.From));
}

void TFF_Open5_Splite::BitBtn2Click()
{
    if (!gaps_) return;
    const int selected = ItemIndex();
    const int k = NextLargeGap(*gaps_, SpinEdit3->value(), selected);
    // Nothing moves when there is no large gap to go to or the search comes back to the selected
    // one.
    if (k < 0 || k == selected) return;
    SetItemIndex(k);
    ListBox1Click();
}

// The index is taken before FindGaps, whose reset loses the selection. If no large gap is left,
// line k is selected again, so the user stays at the place just treated; then the step to the next
// large gap is tried.
void TFF_Open5_Splite::BitBtn1Click()
{
    const int k = ItemIndex();
    if (k < 0 || Series == nullptr) return;
    RemoveSplit(*Series, k, Ratio());
    FindGaps();
    if (ItemIndex() < 0) SetItemIndex(k);
    BitBtn2Click();
    // Stays off until the next timer tick, which turns it on again if a line is selected.
    BitBtn1->setEnabled(false);
}

void TFF_Open5_Splite::BitBtn4Click()
{
    FindGaps();
}

void TFF_Open5_Splite::Timer1Timer()
{
    BitBtn1->setEnabled(ItemIndex() >= 0);
}

} // namespace qv
