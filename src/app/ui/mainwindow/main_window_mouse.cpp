// The main chart's mouse tools, keys and drag-and-drop, and the figure commands: the window side of
// the tools (app/ui/mainwindow/chartmouse), the tool and figure buttons, the figure menus and the
// chart's pop-up menu.
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/objectbases/drawing_object_base.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/tracking_overlay.hpp"
#include "prices/series/time_set.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

namespace qv {

namespace {

// Connects the chart's mouse, keys, drops and figure commands to the drawing tools. An event
// filter turns Qt events into the form's mouse calls; each of these rebuilds the tool context from
// Session and passes the event to Mouse. The tools act back on the window through FormMouseHost,
// which repaints, moves the read-outs and opens the pop-up menu. BuildChartMouseControls must run
// first, as it creates the overlays, the filter and the figure buttons the rest relies on. Figure
// commands are table-driven: toggles become buttons and the others become menu items.
constexpr int InformationWindowMessage = 1341;
constexpr int CloseValueSlot = 3;
constexpr int ChartIconSize = 16; // the chart's icon images: the delete square at the bottom left

using platform::U;

int ButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbNone;
    }
}

// Packs keys and held buttons into one set of bits: Ctrl with the left button gives ssCtrl |
// ssLeft. In a release event Qt no longer lists the released button among those held, so its bit
// is missing here.
int ShiftOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers keys)
{
    int s = 0;
    if (keys & Qt::ShiftModifier) s |= ssShift;
    if (keys & Qt::AltModifier) s |= ssAlt;
    if (keys & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

void SetLabelColor(QLabel* Label, platform::TColor Color)
{
    // The lowest byte of the colour is red and the third is blue: 0x0080FF becomes rgb(255, 128,
    // 0).
    Label->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3); color: black;")
                             .arg(Color & 0xFF)
                             .arg((Color >> 8) & 0xFF)
                             .arg((Color >> 16) & 0xFF));
}

// The window side of the chart's mouse tools.
class FormMouseHost : public TChartMouseHost
{
public:
    // Holds a plain reference, so the host must not outlive the form.
    explicit FormMouseHost(TForm1& Form) : f_(Form) {}

    // The tool buttons are created while the window is being built; a button that doesn't exist
    // yet counts as not pressed.
    bool PointerDown() const override { return f_.SpeedButton5 && f_.SpeedButton5->isChecked(); }
    bool MagnifierDown() const override { return f_.SpeedButton6 && f_.SpeedButton6->isChecked(); }
    bool LbcToolDown() const override { return f_.SpeedButton100 && f_.SpeedButton100->isChecked(); }
    bool EditDown() const override
    {
        return f_.SpeedButtonPrimiteveEdit && f_.SpeedButtonPrimiteveEdit->isChecked();
    }
    void Invalidate() override { f_.PaintBoxM->update(); }
    void InvalidateBoth() override
    {
        f_.PaintBoxM->update();
        f_.FlickerFreePaintBox1->update();
    }
    void SetCursorShape(ChartCursor Shape) override
    {
        switch (Shape) {
        case ChartCursor::Default:
            f_.PaintBoxM->setCursor(Qt::ArrowCursor);
            break;
        case ChartCursor::Drag:
            f_.PaintBoxM->setCursor(Qt::ClosedHandCursor);
            break;
        case ChartCursor::MultiDrag:
            f_.PaintBoxM->setCursor(Qt::SizeAllCursor);
            break;
        }
    }
    void ProcessMessages() override { platform::ProcessPendingEvents(); }
    void SetBand(bool Shown, const TRect& Band) override
    {
        platform::TrackingOverlay& o = *f_.BandOverlay;
        // The lines are toggled, so the old band is cleared first. The conditions below keep a
        // line from being toggled twice, which would take it away again: a band with Bottom equal
        // to Top gets one horizontal line.
        o.Clear();
        if (!Shown) return;
        o.ToggleHorizontal(Band.Top, Band.Left, Band.Right);
        if (Band.Bottom != Band.Top) o.ToggleHorizontal(Band.Bottom, Band.Left, Band.Right);
        if (Band.Bottom - Band.Top > 1) {
            // The vertical sides leave the corner pixels to the horizontal lines: with Top 10 and
            // Bottom 20 they run from 11 to 19. With Bottom 11 there is nothing between the lines
            // and no sides are drawn.
            o.ToggleVertical(Band.Left, Band.Top + 1, Band.Bottom - 1);
            if (Band.Right != Band.Left) o.ToggleVertical(Band.Right, Band.Top + 1, Band.Bottom - 1);
        }
    }
    void ShowCursorReadouts(int X, int Y, double Price, const std::string& MomentText, bool Held) override
    {
        CrossCursorMove(f_.CrossState, X, Y, false, false, f_.Session.ChartRect, *f_.CrossOverlay);
        const platform::TColor color = Held ? ReadoutHeldColor : ReadoutColor;
        const int w = f_.PaintBoxM->width();
        if (f_.PricePointerActive) {
            QLabel* l = f_.StaticTextPricePointer;
            std::string text;
            // Without a price the label is still placed and coloured, but its text is empty.
            if (!IsEmptyValue(Price)) {
                char buffer[64];
                // The slot's format is a printf pattern and must take exactly one floating-point
                // value. Text longer than the buffer is cut off.
                std::snprintf(buffer, sizeof buffer,
                              f_.Session.FindDynamic->TimeSet.SlotFormat(CloseValueSlot).c_str(), Price);
                text = buffer;
                // Removes the padding a fixed-width format puts in front, so the label is no wider
                // than its number.
                text.erase(0, text.find_first_not_of(' '));
            }
            l->setText(U(text));
            // The label takes its new size here, because its width and height decide its place
            // below.
            l->adjustSize();
            SetLabelColor(l, color);
            // At position 1 the label stands at the chart's right edge, otherwise at the left; its
            // middle is at the cursor's height.
            const int x = Screen_Proportions_Digits_Position == 1 ? w - l->width() : 0;
            l->move(x, Y - l->height() / 2);
            l->raise();
        }
        if (f_.DataPointerActive) {
            QLabel* l = f_.StaticTextDataPointer;
            l->setText(U(MomentText));
            l->adjustSize();
            SetLabelColor(l, color);
            // The label goes right of the cursor unless it would cross the chart's edge. On a
            // chart 800 wide, X = 780 with a label of 60 would end at 840, so it starts at 720
            // instead.
            const int x = X + l->width() > w ? X - l->width() : X;
            l->move(x, f_.Session.ChartRect.Bottom + 1);
            l->raise();
        }
    }
    void SetStatusText(int Panel, const std::string& Text) override
    {
        f_.StatusBar1->SetPanelText(Panel, Text);
    }
    std::string StatusText(int Panel) const override { return f_.StatusBar1->PanelText(Panel); }
    void SetStatusColor(platform::TColor Color) override
    {
        // The colour travels in the status bar's Tag, so a change needs a repaint to show.
        f_.StatusBar1->Tag = static_cast<std::int32_t>(Color);
        f_.StatusBar1->update();
    }
    void ShowLbcStatus() override { f_.ShowLbcStatus(); }
    void ShowPopupMenu(int X, int Y, const std::string& SetLbcCaption) override
    {
        f_.SetLBCat1->setText(U(SetLbcCaption));
        // The events items: "Show All ZUR items" only on the second page; the curve items once the
        // astro series is computed (and, for two of them, while an events model is shown).
        const bool computed = f_.Session.FindDynamic->TableComputed;
        const bool second = f_.PageControl1->currentIndex() == 1;
        for (QAction* a : f_.PopupMenuChart->actions()) {
            const QString name = a->objectName();
            if (name == QLatin1String("ShowAllULEitems1")) {
                a->setEnabled(second && f_.CommandAvailable("ShowAllULEitems1Click"));
                if (f_.CheckBox3) a->setChecked(f_.CheckBox3->isChecked()); // like the "All Items" box
            } else if (name == QLatin1String("ZURtoStrategy1"))
                a->setEnabled(computed && (f_.Session.EventsViewMode != 0) &&
                              f_.CommandAvailable("SpeedButton53Click"));
            else if (name == QLatin1String("DeleteZUREvent1"))
                a->setEnabled(computed && (f_.Session.EventsViewMode != 0) &&
                              f_.CommandAvailable("DeleteZUREvent1Click"));
            else if (name == QLatin1String("ModelfromULElibraryandCalculate1"))
                a->setEnabled(computed && f_.CommandAvailable("ModelfromULElibraryandCalculate1Click"));
        }
        // QMenu::popup expects screen coordinates, while X and Y belong to the chart.
        f_.PopupMenuChart->popup(f_.PaintBoxM->mapToGlobal(QPoint(X, Y)));
    }
    void RaiseFigureButtons() override
    {
        for (const TFigureCommand& c : FigureCommands()) {
            // FigureButtons also holds the menu openers, so the toggles are picked by way of the
            // command table. setChecked emits no clicked signal, so no figure command runs here.
            if (c.Kind != FigureCommandKind::Toggle) continue;
            const auto b = f_.FigureButtons.find(c.Control);
            if (b != f_.FigureButtons.end()) b->second->setChecked(false);
        }
    }
    bool EditFigureProperties(TPrimitiveAbstract& Figure, const std::string& ExtraButton) override
    {
        const auto& edit = ChartFigureServices().EditProperties;
        if (!edit) return false;
        return edit(Figure, f_.PaintBoxM, ExtraButton, nullptr, f_.PricePerPixel(),
                    f_.HorizontalUnitsPerPixel());
    }
    void OfferPressToPictureWindows(int X, int Y) override
    {
        if (ChartMouseHooks().PicturePress) ChartMouseHooks().PicturePress(X, Y);
    }
    void ShowInInfoWindow(const std::string& Text, double Moment) override
    {
        if (const auto& info = ProgramWindowHooks().ShowCursorInfo) info(Text, Moment);
    }
    void RefreshInformationWindow() override
    {
        const auto& visible = ChartMouseHooks().InformationWindowVisible;
        // Nothing is collected unless the window is visible and both event lists exist.
        if (!visible || !visible() || !f_.Session.SingleEvents || !f_.Session.EventsList) return;
        f_.Session.SingleEvents->Clear();
        const int bar = LevelMark.Index;
        // The same bar is both first and last, so the list, emptied just before, holds the
        // occurrences of the marked bar alone.
        CollectEventOccurrences(*f_.Session.FindDynamic, *f_.Session.EventsList, bar, bar,
                                *f_.Session.SingleEvents);
        Broadcast(InformationWindowMessage, 0, 0);
    }

private:
    TForm1& f_;
};

// PaintBoxM's mouse and drag events, and the keys the window sees before its controls.
class ChartEventFilter : public QObject
{
public:
    // The form is the QObject parent and deletes the filter together with itself.
    explicit ChartEventFilter(TForm1& Form) : QObject(&Form), f_(Form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter is installed on the whole application as well, so it sees the events of other
        // objects too and has to sort out the chart's first.
        if (watched == f_.PaintBoxM) return ChartEvent(event);
        if (event->type() == QEvent::KeyPress) {
            auto* w = qobject_cast<QWidget*>(watched);
            auto* k = static_cast<QKeyEvent*>(event);
            // A key is offered to each parent in turn: the window sees it once.
            if (w && w->window() == &f_ && !(k == lastKey_ && k->timestamp() == lastStamp_)) {
                lastKey_ = k;
                lastStamp_ = k->timestamp();
                f_.FormKeyDown(k->key());
                f_.FormKeyPress(k->key(), k->text());
            }
        }
        // The key isn't used up: the control with the focus still receives it.
        return false;
    }

private:
    bool ChartEvent(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            const QPoint p = m->position().toPoint();
            f_.PaintBoxMMouseDown(ButtonOf(m->button()), ShiftOf(m->buttons(), m->modifiers()), p.x(), p.y());
            return true;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(event);
            const QPoint p = m->position().toPoint();
            const int shift = ShiftOf(m->buttons(), m->modifiers());
            // The chart keeps the mouse while a button is held: a move past its right edge is over
            // the side strip.
            if (p.x() >= f_.PaintBoxM->width() && f_.PaintBox1 &&
                p.x() < f_.PaintBoxM->width() + f_.PaintBox1->width()) {
                f_.PaintBox1MouseMove(shift, p.y());
                return true;
            }
            f_.PaintBoxMMouseMove(shift, p.x(), p.y());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(event);
            const QPoint p = m->position().toPoint();
            f_.PaintBoxMMouseUp(ButtonOf(m->button()), ShiftOf(m->buttons(), m->modifiers()), p.x(), p.y());
            return true;
        }
        case QEvent::MouseButtonDblClick:
            f_.PaintBoxMDblClick();
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto* d = static_cast<QDragMoveEvent*>(event);
            const auto& accepts = ChartMouseHooks().AcceptsCycleDrop;
            if (accepts && accepts(d->mimeData()))
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(event);
            const auto& accepts = ChartMouseHooks().AcceptsCycleDrop;
            const auto& drop = ChartMouseHooks().DropCycle;
            // Both hooks are needed. A drop that isn't taken still ends here and doesn't reach the
            // widget.
            if (accepts && drop && accepts(d->mimeData())) {
                d->acceptProposedAction();
                drop(d->mimeData(), f_.PageControl1->currentIndex() == 0);
            }
            return true;
        }
        default:
            // Painting, resizing and other events go on to the widget itself; returning true for
            // them would keep the chart from drawing.
            return false;
        }
    }

    TForm1& f_;
    const QKeyEvent* lastKey_ = nullptr;
    quint64 lastStamp_ = 0;
};

// The figure buttons of the charting panel in columns of one button's width: as many rows as the
// height gives, then a further column, so that every button shows however low the chart is. The
// panel takes the width of the columns, or of its widest own button above them, and its frame.
class FigureColumns : public QWidget
{
public:
    static constexpr int RowHeight = 20;

    explicit FigureColumns(QWidget* Panel) : QWidget(Panel), panel_(Panel)
    {
        // With the Ignored policy the buttons' own height doesn't count, so the column takes
        // whatever the panel leaves; the minimum below keeps room for one row.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        setMinimumHeight(RowHeight);
    }
    void Add(QToolButton* Button)
    {
        Button->setParent(this);
        // Watching each button lets the columns close up when one is hidden and open again when it
        // is shown.
        Button->installEventFilter(this);
        buttons_.push_back(Button);
    }

protected:
    void resizeEvent(QResizeEvent* Event) override
    {
        QWidget::resizeEvent(Event);
        Arrange();
    }
    void showEvent(QShowEvent* Event) override
    {
        QWidget::showEvent(Event);
        Arrange();
    }
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::ShowToParent || Event->type() == QEvent::HideToParent) Arrange();
        return QWidget::eventFilter(Watched, Event);
    }

private:
    void Arrange()
    {
        if (!isVisible()) return; // laid out once it shows, with the height it then has
        // At least one row, or a height below 20 would lead to a division by zero. A height of 130
        // gives 6 rows.
        const int rows = std::max(1, height() / RowHeight);
        int k = 0;
        for (QToolButton* b : buttons_) {
            if (b->isHidden()) continue;
            // Columns are filled from top to bottom, counting visible buttons only. With 6 rows
            // the eighth button, k = 7, lands in the second column, second row.
            b->setGeometry((k / rows) * columnWidth_, (k % rows) * RowHeight, columnWidth_, RowHeight);
            ++k;
        }
        // The panel's own buttons above and below the columns keep their captions whole.
        int width = columnWidth_ * std::max(1, (k + rows - 1) / rows);
        // findChildren also returns the buttons of these columns, which are left out by their
        // parent; otherwise their captions would set the panel's width.
        for (QToolButton* b : panel_->findChildren<QToolButton*>())
            if (b->parentWidget() != this && !b->isHidden()) width = std::max(width, b->sizeHint().width());
        const QMargins frame = panel_->layout()->contentsMargins();
        width += frame.left() + frame.right();
        // Changing the width can bring a new resize event and so another Arrange; the comparison
        // ends that round once the width is settled.
        if (width != panel_->width()) panel_->setFixedWidth(width);
    }

    // Must stay declared before columnWidth_, whose initialiser reads it. The panel also needs its
    // layout and minimum width before this object is built.
    QWidget* panel_;
    std::vector<QToolButton*> buttons_;
    // One column is the panel's width less its frame when the column is built.
    const int columnWidth_ = std::max(1, panel_->minimumWidth() - panel_->layout()->contentsMargins().left() -
                                             panel_->layout()->contentsMargins().right());
};

} // namespace

std::unique_ptr<TChartMouseHost> TForm1::MakeMouseHost()
{
    return std::make_unique<FormMouseHost>(*this);
}

// Runs once the panels and their layouts exist: Panel6 must have a QHBoxLayout and Panel11 a
// QVBoxLayout, as both are cast without a test. PopupMenu9 must exist too.
void TForm1::BuildChartMouseControls()
{
    // "Learning Bound Cursor" joins the chart's tools.
    SpeedButton100 = ToolButton(Panel6, "SpeedButton100", "LBC", "Learning Bound Cursor");
    SpeedButton100->setCheckable(true);
    // Auto-exclusive buttons with the same parent form one group, so pressing this tool raises the
    // pointer or the magnifier.
    SpeedButton100->setAutoExclusive(true);
    auto* tools = static_cast<QHBoxLayout*>(Panel6->layout());
    tools->insertWidget(tools->indexOf(SpeedButton6) + 1, SpeedButton100);
    connect(SpeedButton100, &QToolButton::clicked, this, [this] { RunCommand("SpeedButton100Click"); });
    // The margin buttons step the "Main Window View" window's "Top" and "Bottom" (enabled when the
    // build has that window).
    const auto spin = [this, tools](const char* name, const char* hint, bool top) {
        auto* box = new QWidget(Panel6);
        box->setObjectName(QString::fromLatin1(name));
        box->setToolTip(QString::fromLatin1(hint));
        auto* pair = new QVBoxLayout(box);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(0);
        for (const auto arrow : {Qt::UpArrow, Qt::DownArrow}) {
            auto* b = new QToolButton(box);
            b->setArrowType(arrow);
            b->setFixedSize(14, 12);
            pair->addWidget(b);
            connect(b, &QToolButton::clicked, this, [this, top, up = arrow == Qt::UpArrow] {
                if (const auto& step = ProgramWindowHooks().StepViewMargin) step(Session, *this, top, up);
            });
        }
        box->setEnabled(static_cast<bool>(ProgramWindowHooks().StepViewMargin));
        tools->addWidget(box);
        return box;
    };
    SpinButton1 = spin("SpinButton1", "Top Margin", true);
    SpinButton2 = spin("SpinButton2", "Bottom Margin", false);

    // The read-out labels sit on the chart.
    for (QLabel* label : {StaticTextPricePointer, StaticTextDataPointer}) {
        // The labels leave the tool bar's layout, which would otherwise keep placing them;
        // ShowCursorReadouts moves them by hand.
        tools->removeWidget(label);
        label->setParent(PaintBoxM);
        label->setMargin(1);
    }
    CrossOverlay = new platform::TrackingOverlay(PaintBoxM);
    BandOverlay = new platform::TrackingOverlay(PaintBoxM);
    // Without tracking Qt reports moves only while a button is held, and the cross cursor and its
    // read-outs would stand still.
    PaintBoxM->setMouseTracking(true);
    PaintBoxM->setAcceptDrops(true);
    auto* filter = new ChartEventFilter(*this);
    ChartEvents = filter;
    PaintBoxM->installEventFilter(filter);
    // Key presses go to whichever control has the focus, so they can only be seen for the whole
    // window at application level.
    qApp->installEventFilter(filter);

    // The figure tool bar: the figure buttons, the menu openers, the edit toggles, in columns that
    // fill the height the charting panel leaves them; the panel widens by a column whenever they
    // need one more to show every button.
    auto* charting = static_cast<QVBoxLayout*>(Panel11->layout());
    charting->setSpacing(0);
    auto* column = new FigureColumns(Panel11);
    column->setObjectName(QStringLiteral("FigureColumns"));
    charting->insertWidget(0, column, 1);
    const auto place = [&](QToolButton* b) { column->Add(b); };
    for (const TFigureCommand& c : FigureCommands()) {
        const std::string handler = FigureCommandHandler(c);
        // The lambdas keep the address of the table entry, so FigureCommands() must return a table
        // that stays alive and in place as long as the window. The same holds for the menu openers
        // below.
        ownCommands_[handler] = [this, &c] { FigureCommandClick(c); };
        ownEnabled_[handler] = [&c] { return FigureCommandAvailable(c); };
        if (c.Kind != FigureCommandKind::Toggle) continue;
        QToolButton* b = ToolButton(Panel11, c.Control, c.Caption, c.Text);
        b->setCheckable(true);
        FigureButtons[c.Control] = b;
        connect(b, &QToolButton::clicked, this, [this, handler] { RunCommand(handler); });
        place(b);
    }
    for (const TFigureMenuOpener& o : FigureMenuOpeners()) {
        if (std::string(o.Menu) == "PopupMenu9") {
            FigureMenus[o.Menu] = PopupMenu9;
            continue; // "More" and its menu are the main window's own
        }
        QToolButton* b = ToolButton(Panel11, o.Control, o.Caption, o.Hint);
        FigureButtons[o.Control] = b;
        connect(b, &QToolButton::clicked, this, [this, &o] { FigureMenuOpenerClick(o); });
        place(b);
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(o.Menu));
        FigureMenus[o.Menu] = menu;
    }
    for (const TFigureCommand& c : FigureCommands()) {
        if (c.Kind == FigureCommandKind::Toggle) continue;
        // The menus were stored by the loop above, so this loop must follow it. Each command's
        // Menu has to be named by an opener, or the lookup would yield a null menu.
        QMenu* menu = FigureMenus[c.Menu];
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(c.Control)) item = a;
        // PopupMenu9 can already hold an item of this name; it is reused, so the command doesn't
        // appear twice.
        if (!item) item = AddItem(menu, c.Control, c.Text, FigureCommandHandler(c).c_str());
        FigureItems[c.Control] = item;
    }
    SpeedButtonPrimiteveEdit = ToolButton(Panel11, "SpeedButtonPrimiteveEdit", "E", "Enable/Disable Edit");
    SpeedButtonPrimiteveEdit->setCheckable(true);
    SpeedButtonPrimiteveEdit->setChecked(true);
    connect(SpeedButtonPrimiteveEdit, &QToolButton::clicked, this,
            [this] { SpeedButtonPrimiteveEditClick(); });
    place(SpeedButtonPrimiteveEdit);
    SpeedButtonHighLow =
        ToolButton(Panel11, "SpeedButtonHighLow", "HL", "Enable/Disable High/Low Auto Catching");
    SpeedButtonHighLow->setCheckable(true);
    connect(SpeedButtonHighLow, &QToolButton::clicked, this, [this] { SpeedButtonHighLowClick(); });
    place(SpeedButtonHighLow);
    // Matches the button, which starts unchecked, while the edit toggle starts pressed.
    HighLowAutoCatching = false;

    // The chart's pop-up menu is the command map's (BuildPopupMenus).
    ownCommands_["SetLBCat1Click"] = [this] { SetLBCat1Click(); };
}

TChartMouseContext TForm1::MouseContext() const
{
    // A snapshot for one mouse event. The rectangle and the price limits are copies and go stale
    // with the next zoom or resize, while the view and its history are pointers through which the
    // tools change the session.
    TChartMouseContext c;
    c.Session = &Session;
    c.FindDynamic = Session.FindDynamic.get();
    c.View = const_cast<TViewedInterval*>(&Session.View);
    c.ViewHistory = const_cast<TIntervalsStack*>(&Session.ViewHistory);
    c.Profile = Session.LbcProfile.get();
    c.ChartRect = Session.ChartRect;
    c.ViewPriceLo = Session.ViewPriceLo;
    c.ViewPriceHi = Session.ViewPriceHi;
    c.PriceAxisLo = Session.PriceAxisLo;
    c.PriceAxisHi = Session.PriceAxisHi;
    c.ChartHeight = PaintBoxM->height();
    // A square at the bottom left: for a chart 400 high it spans 0 to 16 across and 384 to 400
    // down.
    c.DeleteSquare = TRect{0, c.ChartHeight - ChartIconSize, ChartIconSize, c.ChartHeight};
    c.TimeAxisPage = PageControl1->currentIndex() == 1;
    c.EventsModelShown = Session.EventsViewMode != 0;
    return c;
}

void TForm1::PaintBoxMMouseDown(int Button, int Shift, int X, int Y)
{
    // The context is renewed before each press, move and release, since the view may have changed
    // in between.
    Mouse.Ctx = MouseContext();
    Mouse.MouseDown(Button, Shift, X, Y);
}

void TForm1::PaintBoxMMouseMove(int Shift, int X, int Y)
{
    Mouse.Ctx = MouseContext();
    Mouse.MouseMove(Shift, X, Y);
}

void TForm1::PaintBoxMMouseUp(int Button, int Shift, int X, int Y)
{
    Mouse.Ctx = MouseContext();
    Mouse.MouseUp(Button, Shift, X, Y);
}

void TForm1::PaintBox1MouseMove(int Shift, int Y)
{
    // Acts only after a press on the chart and with the right button still held; other moves over
    // the strip do nothing.
    if (Mouse.DownX == NoPress || (Shift & ssRight) == 0 || !PaintBoxM) return;
    // Dragging off the right edge ends the drag as if the button had been released on the chart's
    // last pixel column, 799 on a chart 800 wide.
    PaintBoxMMouseUp(mbRight, ssRight, PaintBoxM->width() - 1, Y);
}

// The arrow keys move the mouse pointer by one pixel, for placing the cross cursor exactly. Other
// keys leave it alone.
void TForm1::FormKeyDown(int Key)
{
    int dx = 0, dy = 0;
    switch (Key) {
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    default:
        return;
    }
    // Displays that refuse to move the pointer (Wayland) leave it where it is.
    const QPoint p = QCursor::pos();
    const QScreen* screen = QGuiApplication::screenAt(p);
    // A pointer in a gap between screens belongs to none, so the primary screen sets the limits.
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect g = screen->geometry();
    // right() and bottom() are the last pixels inside the screen, 1919 for a width of 1920
    // starting at 0. The arrow keys therefore can't carry the pointer over to a neighbouring
    // screen.
    QCursor::setPos(std::clamp(p.x() + dx, g.left(), g.right()), std::clamp(p.y() + dy, g.top(), g.bottom()));
}

void TForm1::FormKeyPress(int Key, const QString& Text)
{
    // Only a flag is set here; the key press itself stops nothing.
    if (platform::IsBreakKey(Key, Text)) platform::SetBreakFlag(true);
}

void TForm1::ReleaseFigureButtons()
{
    Mouse.ReleaseFigureButtons();
}

void TForm1::SpeedButton100Click()
{
    // The LBC tool needs the chart's mouse for itself, so handlers lent to a picture window are
    // given up and any figure button is raised.
    ResetChartMouseHandlers();
    ReleaseFigureButtons();
}

void TForm1::SpeedButtonPrimiteveEditClick()
{
    PaintBoxM->update();
}

void TForm1::SpeedButtonHighLowClick()
{
    HighLowAutoCatching = SpeedButtonHighLow->isChecked();
}

// Runs a figure command from its button or menu item. For a toggle the button's state tells
// whether drawing starts or is called off; for a menu command down stays false.
void TForm1::FigureCommandClick(const TFigureCommand& Command)
{
    bool down = false;
    if (Command.Kind == FigureCommandKind::Toggle) {
        // at() throws for an unknown name, so each toggle must have been given its button in
        // BuildChartMouseControls.
        QToolButton* button = FigureButtons.at(Command.Control);
        down = button->isChecked();
        // The figure buttons are one group: pressing one raises the others.
        if (down)
            for (const auto& [name, other] : FigureButtons)
                if (other != button && other->isCheckable()) other->setChecked(false);
    }
    Mouse.Ctx = MouseContext(); // the figure's axis is the chart's
    RunFigureCommand(Command, down, Mouse, Session.FindDynamic->TimeSet, &GlobalPlanetaryTime());
    // A figure that could not be made leaves its button up.
    if (Command.Kind == FigureCommandKind::Toggle && down && !Mouse.DrawnFigure)
        FigureButtons.at(Command.Control)->setChecked(false);
    PaintBoxM->update();
}

void TForm1::FigureMenuOpenerClick(const TFigureMenuOpener& Opener)
{
    ReleaseFigureButtons();
    // The items' states are renewed right before the menu opens, so it shows what can be used now.
    RefreshCommandStates();
    FigureMenus.at(Opener.Menu)->popup(QCursor::pos());
}

void TForm1::RefreshFigureCommands()
{
    // The menu openers depend only on the service that creates figures, while each toggle is
    // tested by its own command. Openers without a button here, such as that of PopupMenu9, are
    // skipped.
    const bool figures = static_cast<bool>(ChartFigureServices().Create);
    for (const TFigureCommand& c : FigureCommands()) {
        const auto b = FigureButtons.find(c.Control);
        if (b != FigureButtons.end()) b->second->setEnabled(FigureCommandAvailable(c));
    }
    for (const TFigureMenuOpener& o : FigureMenuOpeners()) {
        const auto b = FigureButtons.find(o.Control);
        if (b != FigureButtons.end()) b->second->setEnabled(figures);
    }
}

} // namespace qv
