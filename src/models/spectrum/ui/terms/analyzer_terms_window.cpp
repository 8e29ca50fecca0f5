/*
 * Runs a term search for a caller and returns the outcome through pointers the caller supplied.
 * The constructor trims and extends the base window, the search leaves its result in
 * Search->Terms, and the delete buttons edit that vector directly. List rows and Terms share one
 * index, and Events is rebuilt after a run or a deletion, so the three must change together. Call,
 * AstroSeries and Profile have to be set before the window is shown, because showing it creates
 * the search from them. HandBack then adds what is new to the caller's lists.
 */
#include "models/spectrum/ui/terms/analyzer_terms_window.hpp"

#include "core/base/empty_value.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/common/ui/criteria/criteria_frame.hpp"
#include "models/spectrum/terms/term_outputs.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/timer.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr double ItemSharpness = 2.7;

// The list's items: "New" in red before a term the caller does not have, a grey text for one it has.
class TKnownTermDelegate : public QStyledItemDelegate
{
public:
    // The list is the delegate's parent, so Qt deletes the delegate with it; the window outlives
    // both, which keeps the reference valid.
    TKnownTermDelegate(TTQV_Pl_Terms1& Window) : QStyledItemDelegate(Window.ListBox1), window_(Window) {}

    // The row number is used as an index into Search->Terms, so list order must match term order.
    // A row past the end, or one without a search, is drawn as new.
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        const bool selected = Option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        Painter->fillRect(Option.rect,
                          selected ? platform::ToQColor(0xFFA128) : Option.palette.base().color());
        QFont font = platform::WidgetFont("Arial");
        font.setBold(true);
        // The letters follow the row height: the 15 pixel rows of sizeHint give a 14 pixel font.
        font.setPixelSize(std::max(1, Option.rect.height() - 1));
        Painter->setFont(font);
        const int row = Index.row();
        const auto& terms = window_.Search ? window_.Search->Terms : std::vector<TTerm>{};
        const bool known = row >= 0 && row < static_cast<int>(terms.size()) &&
                           window_.IsKnownTerm(terms[static_cast<std::size_t>(row)]);
        // Measured for both kinds of row, so the term texts line up whether or not the word is
        // drawn.
        const int gap = QFontMetrics(font).horizontalAdvance(QStringLiteral("NEW  "));
        if (!known) {
            Painter->setPen(Qt::red);
            Painter->drawText(Option.rect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("New"));
        }
        Painter->setPen(known ? platform::ToQColor(0x808080) : QColor(Qt::black));
        Painter->drawText(Option.rect.adjusted(gap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          Index.data().toString());
    }
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        return {QStyledItemDelegate::sizeHint(Option, Index).width(), 15};
    }

private:
    TTQV_Pl_Terms1& window_;
};

} // namespace

TTQV_Pl_Terms1::TTQV_Pl_Terms1(platform::Form* Owner) : TTQV_Pl_Terms(Owner)
{
    setObjectName(QString::fromLatin1(AnalyzerTermsClass));
    // With this off, FillViews stops at the number of terms and does not count network inputs.
    SingleBodyTab = false;
    // No network, no waves, no target page.
    CheckBox1->hide();
    BitBtn2->hide();
    // Index 2 is "Target". removeTab does not delete the page, so the combo box and the selector
    // frame on it still exist when the base FormShow uses them.
    PageControl1->removeTab(2);
    // The cast relies on the base constructor adding the button row to the page's layout first, as
    // a QHBoxLayout.
    auto* top = static_cast<QHBoxLayout*>(BitBtn1->parentWidget()->layout()->itemAt(0)->layout());
    BitBtn4 = new QPushButton(QStringLiteral("Break"), BitBtn1->parentWidget());
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    // The hidden state of this button also tells PaintBox1Paint that no search is running.
    BitBtn4->hide();
    OkButton = new QPushButton(QStringLiteral("OK"), BitBtn1->parentWidget());
    OkButton->setObjectName(QStringLiteral("BitBtn2"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), BitBtn1->parentWidget());
    CancelButton->setObjectName(QStringLiteral("BitBtn3"));
    top->addWidget(BitBtn4);
    top->addWidget(OkButton);
    top->addWidget(CancelButton);
    // "Active cycles": "Delete" and "Delete All" above the list.
    auto* cycles = static_cast<QVBoxLayout*>(ListBox1->parentWidget()->layout());
    auto* bar = new QHBoxLayout;
    SpeedButton1 = new QToolButton(ListBox1->parentWidget());
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Delete"));
    SpeedButton2 = new QToolButton(ListBox1->parentWidget());
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Delete All"));
    bar->addWidget(SpeedButton1);
    bar->addWidget(SpeedButton2);
    bar->addStretch();
    cycles->insertLayout(0, bar);
    ListBox1->setItemDelegate(new TKnownTermDelegate(*this));
    ListBox1->setUniformItemSizes(true);
    // The base connects a double click to the wave button's handler. This drops every connection
    // of the signal, so a handler wanted here must be connected afterwards.
    QObject::disconnect(ListBox1, &QListWidget::itemDoubleClicked, nullptr, nullptr);
    QObject::connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    QObject::connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    QObject::connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    QObject::connect(OkButton, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    QObject::connect(CancelButton, &QPushButton::clicked, this,
                     [this] { SetModalResult(platform::mrCancel); });
    // Replaces the base's handler, so the base's own tick has to be called from here too.
    Timer1->OnTimer = [this] {
        Timer1Timer();
        Timer1Timer1();
    };
    Timer1Timer1();
}

// The criteria must be in the frame before the base runs: it reads them back, replaces the bodies
// and keeps the rest.
void TTQV_Pl_Terms1::FormShow()
{
    // The caller's criteria, on the window's own bodies (the showing of the base sets them).
    TFrame_Composite_Criteria1->SetSettings(Call.Criteria, Call.AstroSeries);
    TTQV_Pl_Terms::FormShow();
}

bool TTQV_Pl_Terms1::IsKnownTerm(const TTerm& Term) const
{
    if (!Call.Terms) return false;
    for (const TTerm& t : *Call.Terms)
        if (t.SameAs(Term)) return true;
    return false;
}

// The base's click connection calls this virtual method, so the button needs no new connection.
void TTQV_Pl_Terms1::BitBtn1Click()
{
    if (!Search) FormShow();
    if (!Search) return;
    // A "Break" from an earlier run would otherwise still be set when this one starts.
    BreakFlag = false;
    BitBtn4->show();
    Gauge1->setValue(0);
    Gauge1->show();
    ListBox1->clear();
    platform::ProcessPendingEvents(); // "Break" can be pressed from here on
    CompositeCriteriaRec criteria;
    TFrame_Composite_Criteria1->GetSettings(criteria);
    TermSearchOptions options;
    options.CallerTarget = Call.Target;
    options.MinTermPeriod = Call.MinTermPeriod;
    options.Break = &BreakFlag;
    options.SpectrumPeriods = 251;
    // The base window allows the retry and then shows the lowered intervals; here the frame keeps
    // the caller's number.
    options.RetryWithFewerIntervals = false;
    // Handling events inside the callback lets a click on "Break" and the repaints through while
    // Run is still on the stack.
    options.Progress = [this](int Percent) {
        Gauge1->setValue(Percent);
        platform::ProcessPendingEvents();
    };
    Search->Run(criteria, options);
    FillViews();
    BuildEvents();
    Busy = false;
    Gauge1->hide();
    // Must be hidden before the repaint, or PaintBox1Paint would leave the plot white.
    BitBtn4->hide();
    PaintBox1->update();
    PaintBox2->update();
}

void TTQV_Pl_Terms1::BitBtn4Click()
{
    BreakFlag = true;
}

// Needs a search; both callers check for one. Clearing the list also drops the current row, from
// which Delete and the composite drawing start.
void TTQV_Pl_Terms1::Refill()
{
    ListBox1->clear();
    for (const TTerm& t : Search->Terms)
        ListBox1->addItem(QString::fromStdString(TermText(t, false)));
    Panel2->setText(QString::fromStdString(std::to_string(Search->Terms.size()) + " terms"));
    BuildEvents();
    PaintBox1->update();
    PaintBox2->update();
}

void TTQV_Pl_Terms1::SpeedButton1Click()
{
    const int row = ListBox1->currentRow();
    // The buttons are enabled by a timer and can lag behind the list, so the row is checked again.
    // Deleting row 1 of three leaves the old terms 0 and 2 as rows 0 and 1.
    if (!Search || row < 0 || row >= static_cast<int>(Search->Terms.size())) return;
    Search->Terms.erase(Search->Terms.begin() + row);
    Refill();
}

void TTQV_Pl_Terms1::SpeedButton2Click()
{
    if (!Search) return;
    Search->Terms.clear();
    Refill();
}

void TTQV_Pl_Terms1::Timer1Timer1()
{
    SpeedButton1->setEnabled(ListBox1->currentRow() >= 0);
    SpeedButton2->setEnabled(Search && !Search->Terms.empty());
}

// Paint events arrive during a run through the progress callback; the white area keeps the base
// from drawing the terms while the search works on them. isHidden reports the button's own state,
// whatever its parents' visibility.
void TTQV_Pl_Terms1::PaintBox1Paint(platform::Canvas& Canvas)
{
    if (!BitBtn4->isHidden()) {
        Canvas.brush.Color = platform::clWhite;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.FillRect(0, 0, PaintBox1->width(), PaintBox1->height());
        return;
    }
    TTQV_Pl_Terms::PaintBox1Paint(Canvas);
}

// Unlike the base this does not test Busy: a run clears the list first, and without a current row
// nothing is drawn.
void TTQV_Pl_Terms1::PaintBox2Paint(platform::Canvas& Canvas)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(0, 0, PaintBox2->width(), PaintBox2->height());
    DrawCurrentTerm(Canvas);
}

void TTQV_Pl_Terms1::BuildEvents()
{
    // Starting from empty removes the events of deleted terms. The criteria are read from the
    // frame as it stands now, not as it stood at the run.
    Events.Clear();
    if (!Search) return;
    CompositeCriteriaRec criteria;
    TFrame_Composite_Criteria1->GetSettings(criteria);
    for (const TTerm& t : Search->Terms)
        AddTermSectorEvents(t, criteria, Events, nullptr);
}

// An event the caller already holds is skipped, so a second hand-back does not double it.
void TTQV_Pl_Terms1::HandBack()
{
    if (Call.Events)
        for (const auto& item : Events.ItemList())
            if (!Call.Events->ContainsEvent(item->Event))
                Call.Events->AddEvent(item->Event, "", 1.0, EmptyValue, EmptyValue, ItemSharpness);
    if (Call.Terms && Search) {
        // New terms are gathered first, so every comparison is made with the caller's list as it
        // was. With five terms found and two known, three are appended.
        std::vector<TTerm> fresh;
        for (const TTerm& t : Search->Terms)
            if (!IsKnownTerm(t)) fresh.push_back(t.CreateCopy());
        Call.Terms->insert(Call.Terms->end(), fresh.begin(), fresh.end());
    }
}

bool TTQV_Pl_Terms1::Execute(const AnalyzerTermsCall& Call)
{
    TTQV_Pl_Terms1 w;
    // The window is on the stack, so closing must not make Qt delete it; closeEvent reads this
    // flag.
    w.KeepAfterClose = true;
    w.Call = Call;
    w.AstroSeries = Call.AstroSeries;
    w.Profile = Call.Profile;
    const bool ok = platform::RunModal(w) == platform::mrOk;
    if (ok) w.HandBack();
    return ok;
}

// The hand-back needs no OK here: whatever the search left in Terms and Events goes to the caller.
void TTQV_Pl_Terms1::ExecuteBatch(const AnalyzerTermsCall& Call)
{
    TTQV_Pl_Terms1 w;
    w.KeepAfterClose = true;
    w.Call = Call;
    w.AstroSeries = Call.AstroSeries;
    w.Profile = Call.Profile;
    // Showing triggers FormShow, which builds the search, so the fields above must be filled by
    // now.
    w.show();
    w.BitBtn1Click();
    platform::ProcessPendingEvents();
    w.HandBack();
    w.hide();
}

} // namespace qv
