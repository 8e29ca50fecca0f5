/*
 * Builds the committee window and turns its buttons, member list and mouse into changes of one
 * Committee object, which PaintBox1's OnPaint draws. Handlers change the model first, rebuild the
 * list when the membership changes and then call Repaint, which only queues a paint. List row i
 * stands for member i, so RebuildList has to follow an added or deleted member. A drag lives in
 * PressX, PressY, CurrentX and CurrentY: MouseDown starts it, MouseMove follows it, and MouseUp
 * hands its two x positions to Committee.Release. PressX == -10000 means that no drag is going on.
 */
#include "models/spectrum/ui/committee/committee_window.hpp"

#include "core/time/date_texts.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/form_classes.hpp"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

// Passes mouse events on as plain coordinates, so that the window can handle them without being
// the paint box's class. A handler that is not set is skipped, and the base class's mouse handlers
// are not called.
class TCommitteePaintBox : public TFlickerFreePaintBox
{
public:
    using TFlickerFreePaintBox::TFlickerFreePaintBox;
    std::function<void(int, int)> OnDown;
    // The bool differs between the two: for OnMove it says that some button is held, for OnUp that
    // the button just released was the left one.
    std::function<void(int, int, bool)> OnMove, OnUp;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (OnDown) OnDown(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (OnMove)
            OnMove(e->position().toPoint().x(), e->position().toPoint().y(), e->buttons() != Qt::NoButton);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // In a release event buttons() no longer contains the released button, so button() has to
        // be asked here.
        if (OnUp)
            OnUp(e->position().toPoint().x(), e->position().toPoint().y(), e->button() == Qt::LeftButton);
    }
};

// What an empty committee shows: where its spectra come from.
void DrawEmptyCommitteeHint(platform::Canvas& Canvas, int Width, int Height)
{
    static const char* const lines[] = {
        "The committee holds no spectrum yet.",
        "In the Spectrum Analyzer, the \"C\" button (Spectrum Committee Panel)",
        "shows the panel where \"Add\" adds the spectrum shown",
        "and \"Many\" adds spectra at several LBC positions.",
    };
    // Starts from a default font, so that nothing set by the drawing before it carries over into
    // the hint.
    Canvas.font = platform::Font();
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(9);
    Canvas.font.Color = platform::clGray;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    const int step = Canvas.TextHeight("Yy") + 2;
    // Two steps are half of the four lines, which centres the block. With Height 200 and a step of
    // 16 the lines start at 68, 84, 100 and 116 and the block ends at 132. In a very low box the
    // text starts at 2 instead of above the edge.
    int y = std::max(2, Height / 2 - step * 2);
    for (const char* line : lines) {
        // Each line is centred by its own width; one wider than the box starts at x = 2, so that
        // its beginning stays readable.
        Canvas.TextOut(std::max(2, (Width - Canvas.TextWidth(line)) / 2), y, line);
        y += step;
    }
    Canvas.brush.Style = platform::BrushStyle::Solid;
}

} // namespace

TWSp_Committee::TWSp_Committee(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Spectrum Committee"));
    resize(640, 420);
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setFixedWidth(170);
    left->addWidget(CheckListBox1, 1);
    auto* listButtons = new QHBoxLayout;
    SpeedButton1 = platform::MakeToolButton(this, "SpeedButton1", "D", "Delete Spectrum Component");
    SpeedButton2 = platform::MakeToolButton(this, "SpeedButton2", "C", "Clear");
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 7);
    SpinEdit1->setValue(2);
    listButtons->addWidget(SpeedButton1);
    listButtons->addWidget(SpeedButton2);
    listButtons->addWidget(new QLabel(QStringLiteral("Width"), this));
    listButtons->addWidget(SpinEdit1);
    left->addLayout(listButtons);
    root->addLayout(left);
    auto* right = new QVBoxLayout;
    auto* tools = new QHBoxLayout;
    SpeedButton3 = platform::MakeToolButton(this, "SpeedButton3", "E",
                                            "Cursor Action - Extract Nearest Strongest Cycle");
    SpeedButton6 = platform::MakeToolButton(this, "SpeedButton6", "M", "Cursor Action - Magnify Mode");
    for (QToolButton* b : {SpeedButton3, SpeedButton6})
        b->setCheckable(true);
    // A button group is exclusive by default: checking one cursor action unchecks the other.
    // MagnifyMode can therefore look at SpeedButton6 alone.
    auto* modes = new QButtonGroup(this);
    modes->addButton(SpeedButton3);
    modes->addButton(SpeedButton6);
    SpeedButton6->setChecked(true);
    SpeedButton8 = platform::MakeToolButton(this, "SpeedButton8", "[ ]", "");
    SpeedButton7 = platform::MakeToolButton(this, "SpeedButton7", "<->", "");
    SpeedButton9 = platform::MakeToolButton(this, "SpeedButton9", ">-<", "");
    SpeedButton10 = platform::MakeToolButton(this, "SpeedButton10", ">>", "");
    SpeedButton11 = platform::MakeToolButton(this, "SpeedButton11", "<<", "");
    SpeedButton4 = platform::MakeToolButton(this, "SpeedButton4", "Clear Intervals", "Clear Intervals");
    for (QToolButton* b : {SpeedButton3, SpeedButton6, SpeedButton8, SpeedButton7, SpeedButton9,
                           SpeedButton10, SpeedButton11, SpeedButton4})
        tools->addWidget(b);
    Panel3 = new QLabel(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    tools->addWidget(Panel3, 1);
    right->addLayout(tools);
    auto* box = new TCommitteePaintBox(this);
    PaintBox1 = box;
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setCursor(Qt::CrossCursor);
    // Without tracking, Qt sends moves only while a button is held, and Panel3 would not show the
    // period under a hovering cursor.
    PaintBox1->setMouseTracking(true);
    PaintBox1->setMinimumSize(300, 200);
    // The order is the stacking order: the committee first, the hint over an empty one, the drag
    // rectangle on top. The rectangle is taken from the box's present size at each paint, so
    // resizing needs no extra code.
    PaintBox1->OnPaint = [this](QWidget* w, platform::Canvas& c) {
        DrawCommittee(c, TRect{0, 0, w->width(), w->height()}, true, Committee);
        if (Committee.Members.empty()) DrawEmptyCommitteeHint(c, w->width(), w->height());
        if (PressX != -10000) {
            c.pen.Style = platform::PenStyle::Dot;
            c.brush.Style = platform::BrushStyle::Clear;
            // A drag may run in any direction, so the corners are sorted: a press at (200, 50)
            // with the cursor at (120, 90) gives the rectangle (120, 50) to (200, 90).
            c.Rectangle(std::min(PressX, CurrentX), std::min(PressY, CurrentY), std::max(PressX, CurrentX),
                        std::max(PressY, CurrentY));
            c.pen.Style = platform::PenStyle::Solid;
            c.brush.Style = platform::BrushStyle::Solid;
        }
    };
    box->OnDown = [this](int x, int y) { MouseDown(x, y); };
    box->OnMove = [this](int x, int y, bool held) { MouseMove(x, y, held); };
    box->OnUp = [this](int x, int y, bool leftButton) { MouseUp(x, y, leftButton); };
    right->addWidget(PaintBox1, 1);
    root->addLayout(right, 1);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { Zoom(CommitteeZoom::Out); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { Zoom(CommitteeZoom::In); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { Zoom(CommitteeZoom::Right); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { Zoom(CommitteeZoom::Left); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int v) {
        Committee.Width = v;
        Repaint();
    });
    connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        // Qt reports -1 when no row is current, so Selected is -1 when nothing is selected.
        Committee.Selected = row;
        Repaint();
    });
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int i = CheckListBox1->row(item);
        // itemChanged also comes for changes other than the tick; the tick is simply read again.
        // The bounds check keeps a row without a counterpart in Checked from writing outside it.
        if (i >= 0 && i < static_cast<int>(Committee.Checked.size()))
            Committee.Checked[static_cast<std::size_t>(i)] = item->checkState() == Qt::Checked;
        Repaint();
    });
}

void TWSp_Committee::Repaint()
{
    PaintBox1->update();
}

void TWSp_Committee::RebuildList()
{
    // Without the blocker, clear() could report row -1 and overwrite Committee.Selected before it
    // is restored below, and each setCheckState would write back into Committee.Checked while the
    // list is half built.
    const QSignalBlocker quiet(CheckListBox1);
    CheckListBox1->clear();
    for (std::size_t i = 0; i < Committee.Names.size(); ++i) {
        const std::string& name = Committee.Names[i];
        auto* item = new QListWidgetItem(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Relies on Checked having an entry for each entry of Names.
        item->setCheckState(Committee.Checked[i] ? Qt::Checked : Qt::Unchecked);
        const platform::TColor c = TSpectrumCommittee::MemberColour(static_cast<int>(i));
        item->setForeground(QColor(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)));
    }
    // clear() dropped the current row, so it is set again from the model. A Selected outside the
    // list, such as -1 or an index past a shortened list, leaves no row current.
    if (Committee.Selected >= 0 && Committee.Selected < CheckListBox1->count())
        CheckListBox1->setCurrentRow(Committee.Selected);
}

void TWSp_Committee::AddCommitteeMember(const TOrvuDoubleAndDoubleList& Pairs, const std::string& Name)
{
    Committee.AddMember(Pairs, Name);
    RebuildList();
    Repaint();
}

void TWSp_Committee::SpeedButton1Click()
{
    // Deletes the current row's member, whether it is ticked or not; with no current row nothing
    // happens.
    const int i = CheckListBox1->currentRow();
    if (i < 0) return;
    Committee.DeleteMember(i);
    RebuildList();
    Repaint();
}

void TWSp_Committee::SpeedButton2Click()
{
    Committee.Clear();
    RebuildList();
    Repaint();
}

void TWSp_Committee::SpeedButton4Click()
{
    // The intervals are reached through CommitteeIntervals(), not through Committee, so the
    // members and the list stay as they are and no RebuildList is needed.
    CommitteeIntervals().Clear();
    Repaint();
}

void TWSp_Committee::SpeedButton8Click()
{
    Committee.ShowAll();
    Repaint();
}

void TWSp_Committee::Zoom(CommitteeZoom Button)
{
    // A step that Committee.Zoom answers with false costs no repaint.
    if (Committee.Zoom(Button)) Repaint();
}

bool TWSp_Committee::MagnifyMode() const
{
    return SpeedButton6->isChecked();
}

void TWSp_Committee::MouseDown(int X, int Y)
{
    // Without a valid full range PressX stays at -10000, so no rectangle is drawn and MouseUp does
    // nothing.
    if (!Committee.FullRangeValid()) return;
    PressX = CurrentX = X;
    PressY = CurrentY = Y;
}

void TWSp_Committee::MouseMove(int X, int Y, bool Held)
{
    if (!Committee.FullRangeValid()) return;
    // While a button is held Qt keeps sending moves from outside the box, so the period is limited
    // to the full range before it is shown.
    const double P = std::clamp(Committee.PeriodAtX(X), Committee.FullMin, Committee.FullMax);
    const std::string text = DurationToText(1, P);
    Panel3->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    // A move with no button held ends a drag whose release never reached the box; otherwise the
    // rectangle would go on following the cursor.
    if (!Held) {
        PressX = -10000;
    } else if (PressX != -10000) {
        CurrentX = X;
        CurrentY = Y;
        Repaint();
    }
}

void TWSp_Committee::MouseUp(int X, int, bool Left)
{
    if (!Committee.FullRangeValid() || PressX == -10000) return;
    // Only a left-button drag in magnify mode passes true. A right-button drag in that mode passes
    // false, as does a drag while SpeedButton3 is checked. PressX must be read here before it is
    // reset.
    Committee.Release(PressX, X, MagnifyMode() && Left);
    PressX = -10000;
    Repaint();
}

TWSp_Committee* ProgramCommitteeWindow()
{
    // A dynamic_cast of null, or of a form of another type, gives null, and then a form is made by
    // its class name. That result is cast in the same way, so callers have to expect null.
    if (auto* w = dynamic_cast<TWSp_Committee*>(platform::FindFormOfClass(SpectrumCommitteeClass))) return w;
    return dynamic_cast<TWSp_Committee*>(platform::CreateFormOfClass(SpectrumCommitteeClass));
}

} // namespace qv
