/*
 * Builds the results panel and links it with the window that fills it through callbacks. Paint
 * requests go out to PaintUpper and PaintLower, and the panel then draws its own tracking line and
 * drag rectangle over the result. Mouse events of both boxes pass through eventFilter to
 * OnPlotMouse, and the same filter keeps the panel fitted to its area or parent. Tracking and drag
 * state lives in members that the paint handlers read, so a change shows only once the box is
 * repainted.
 */
#include "models/neural/ui/resultspanel/results_panel.hpp"

#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/named.hpp"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

using platform::Named;

namespace {

void PaintTrackingLine(platform::Canvas& Canvas, int X, int Height)
{
    if (X == TQV_NN_InfoWindow::NoTrackingLine) return;
    Canvas.pen = platform::Pen{platform::clGray};
    Canvas.MoveTo(X, 0);
    Canvas.LineTo(X, Height);
}

} // namespace

TQV_NN_InfoWindow::TQV_NN_InfoWindow(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("QV_NN_InfoWindow1"));
    setAutoFillBackground(true);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    auto* header = new QHBoxLayout;
    Shape1 = Named(new QLabel(this), "Shape1");
    Shape1->setFixedSize(16, 16);
    Shape1->setAutoFillBackground(true);
    header->addWidget(Shape1);
    SpeedButton9 = Named(new QPushButton(QStringLiteral("NN"), this), "SpeedButton9");
    SpeedButton9->setToolTip(QStringLiteral("Enable/Disable Neural Net Results Panel"));
    SpeedButton9->setCheckable(true);
    header->addWidget(SpeedButton9);
    SpeedButton1 = Named(new QPushButton(QStringLiteral("Correlations Info"), this), "SpeedButton1");
    SpeedButton1->setCheckable(true);
    header->addWidget(SpeedButton1);
    SpeedButton2 = Named(new QPushButton(QStringLiteral("View All Test Points"), this), "SpeedButton2");
    header->addWidget(SpeedButton2);
    Panel1 = Named(new QLabel(QStringLiteral(" Results Panel: "), this), "Panel1");
    header->addWidget(Panel1, 1);
    Panel2 = Named(new QLabel(QStringLiteral("...."), this), "Panel2");
    header->addWidget(Panel2, 1);
    top->addLayout(header);

    Splitter1 = Named(new QSplitter(Qt::Vertical, this), "Splitter1");
    Splitter1->setStyleSheet(QStringLiteral("QSplitter::handle { background: yellow; }"));
    Splitter1->setHandleWidth(4);
    auto* upper = new QWidget(Splitter1);
    auto* upperRow = new QHBoxLayout(upper);
    upperRow->setContentsMargins(0, 0, 0, 0);
    PaintBox1 = Named(new TFlickerFreePaintBox(upper), "PaintBox1");
    PaintBox1->setCursor(Qt::CrossCursor);
    // Without mouse tracking Qt sends moves only while a button is held, and OnPlotMouse would
    // miss plain hovering.
    PaintBox1->setMouseTracking(true);
    upperRow->addWidget(PaintBox1, 1);
    GroupBox1 = Named(new QGroupBox(QStringLiteral("Correlations"), upper), "GroupBox1");
    auto* g = new QVBoxLayout(GroupBox1);
    StringGrid1 = Named(new QTableWidget(0, 2, GroupBox1), "StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(120);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    g->addWidget(StringGrid1);
    GroupBox1->hide();
    upperRow->addWidget(GroupBox1);
    Splitter1->addWidget(upper);
    PaintBox2 = Named(new TFlickerFreePaintBox(Splitter1), "PaintBox2");
    // The panel lies over the main chart: how to take it away is said where the user looks.
    const QString hide = QString::fromLatin1(NNResultsPanelHideHint);
    for (QWidget* w : std::initializer_list<QWidget*>{Panel1, PaintBox1, PaintBox2})
        w->setToolTip(hide);
    SpeedButton9->setToolTip(QStringLiteral("Enable/Disable Neural Net Results Panel\n") + hide);
    PaintBox2->setCursor(Qt::CrossCursor);
    PaintBox2->setMouseTracking(true);
    Splitter1->addWidget(PaintBox2);
    // Index 1 is the lower box, which takes the extra height when the panel grows.
    Splitter1->setStretchFactor(1, 1);
    top->addWidget(Splitter1, 1);

    // The order matters: the painter fills the box first, then the tracking line and the drag
    // rectangle go on top. Without a painter these two are still drawn.
    PaintBox1->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        if (PaintUpper) PaintUpper(canvas, {0, 0, sender->width(), sender->height()});
        PaintTrackingLine(canvas, CursorLineX[0], sender->height());
        if (DragBox == 0) canvas.DrawFocusRect(DragRect.Left, DragRect.Top, DragRect.Right, DragRect.Bottom);
    };
    PaintBox2->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        if (PaintLower) PaintLower(canvas, {0, 0, sender->width(), sender->height()});
        PaintTrackingLine(canvas, CursorLineX[1], sender->height());
        if (DragBox == 1) canvas.DrawFocusRect(DragRect.Left, DragRect.Top, DragRect.Right, DragRect.Bottom);
    };
    PaintBox1->installEventFilter(this);
    PaintBox2->installEventFilter(this);
    // A click's own flip is undone: the button shows the window toggle's state.
    connect(SpeedButton9, &QPushButton::clicked, this, [this](bool checked) {
        {
            // Setting the state back would emit toggled again; the blocker keeps this correction
            // silent. With no window toggle attached, SpeedButton9Click returns at once and the
            // button stays as it was before the click.
            const QSignalBlocker block(SpeedButton9);
            SpeedButton9->setChecked(!checked);
        }
        SpeedButton9Click();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    if (parent != nullptr) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
}

// Moves the event filter from the old area to the new one. Null only ends the following: the
// geometry stays until the next FitArea, which then uses the parent.
void TQV_NN_InfoWindow::FollowArea(QWidget* Area)
{
    if (area_ != nullptr) area_->removeEventFilter(this);
    area_ = Area;
    if (Area == nullptr) return;
    Area->installEventFilter(this);
    FitArea();
}

void TQV_NN_InfoWindow::FitArea()
{
    // The area's geometry is in its parent's coordinates, so it fits the panel only when both have
    // the same parent. area_ is a QPointer and turns null when the area is destroyed, which also
    // leads to the parent's rectangle.
    if (area_ != nullptr && area_->parentWidget() == parentWidget())
        setGeometry(area_->geometry());
    else if (parentWidget() != nullptr)
        setGeometry(parentWidget()->rect());
}

void TQV_NN_InfoWindow::SetCaption(const std::string& WindowName)
{
    Panel1->setText(QStringLiteral(" Results Panel: ") +
                    QString::fromStdString(WindowName.substr(0, ResultsPanelNameLength)));
}

void TQV_NN_InfoWindow::SetColour(platform::TColor Colour)
{
    QPalette p = Shape1->palette();
    // The Window role shows as the label's fill because the constructor turned on
    // autoFillBackground.
    p.setColor(QPalette::Window, platform::ToQColor(Colour));
    Shape1->setPalette(p);
}

// Drops the link to the former toggle first, so that only the current one drives SpeedButton9. The
// toggle is held as a plain pointer: it must stay alive while attached, also up to the call that
// replaces it.
void TQV_NN_InfoWindow::AttachWindowToggle(QAbstractButton* Toggle, std::function<void()> Action)
{
    if (WindowToggle != nullptr) disconnect(WindowToggle, nullptr, this, nullptr);
    WindowToggle = Toggle;
    WindowToggleAction = std::move(Action);
    if (Toggle == nullptr) return;
    SpeedButton9->setChecked(Toggle->isChecked());
    connect(Toggle, &QAbstractButton::toggled, this, [this](bool on) { SpeedButton9->setChecked(on); });
}

// An index outside 0 to 3 or a slot left unset does nothing.
void TQV_NN_InfoWindow::RunViewSlot(int Index)
{
    if (Index >= 0 && Index < static_cast<int>(ViewSlots.size()) &&
        ViewSlots[static_cast<std::size_t>(Index)])
        ViewSlots[static_cast<std::size_t>(Index)]();
}

void TQV_NN_InfoWindow::SpeedButton9Click()
{
    if (WindowToggle == nullptr) return;
    // setChecked emits toggled but not clicked, so handlers on the toggle's click do not run; the
    // action is therefore called by hand below, after both buttons show the new state.
    WindowToggle->setChecked(!WindowToggle->isChecked());
    SpeedButton9->setChecked(WindowToggle->isChecked());
    if (WindowToggleAction) WindowToggleAction();
}

void TQV_NN_InfoWindow::SpeedButton1Click()
{
    GroupBox1->setVisible(SpeedButton1->isChecked());
}

void TQV_NN_InfoWindow::ShowCorrelations(const std::vector<std::pair<std::string, std::string>>& Rows,
                                         const std::string& Caption, int GroupWidth, int ColumnWidth)
{
    // Rows beyond the new count are removed with their items. setItem hands each new item to the
    // table, which deletes the one it replaces, so a refill needs no clearing.
    StringGrid1->setRowCount(static_cast<int>(Rows.size()));
    for (int r = 0; r < static_cast<int>(Rows.size()); ++r) {
        StringGrid1->setItem(r, 0,
                             new QTableWidgetItem(platform::U(Rows[static_cast<std::size_t>(r)].first)));
        StringGrid1->setItem(r, 1,
                             new QTableWidgetItem(platform::U(Rows[static_cast<std::size_t>(r)].second)));
    }
    if (!Caption.empty()) GroupBox1->setTitle(platform::U(Caption));
    if (ColumnWidth > 0) StringGrid1->setColumnWidth(1, ColumnWidth);
    if (GroupWidth > 0) GroupBox1->setFixedWidth(GroupWidth);
}

// Only the positions are reset; a line already on screen goes when its box is next painted.
void TQV_NN_InfoWindow::ResetCursorLines()
{
    CursorLineX = {NoTrackingLine, NoTrackingLine};
}

// Only the box concerned is repainted. A first move to X 120 after a reset returns false, and the
// next move returns true. A line number other than 0 or 1 changes nothing.
bool TQV_NN_InfoWindow::MoveCursorLine(int Line, int X)
{
    if (Line < 0 || Line > 1) return false;
    const bool erased = CursorLineX[static_cast<std::size_t>(Line)] != NoTrackingLine;
    CursorLineX[static_cast<std::size_t>(Line)] = X;
    (Line == 0 ? PaintBox1 : PaintBox2)->update();
    return erased;
}

void TQV_NN_InfoWindow::SetDrag(int Box, int X1, int Y1, int X2, int Y2)
{
    DragBox = Box;
    // The corners are put in order, so a drag may run in any direction: from (50, 40) to (10, 90)
    // gives left 10, top 40, right 50, bottom 90.
    DragRect = TRect{std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
    // Both boxes are repainted because the rectangle may have been in the other one before.
    PaintBox1->update();
    PaintBox2->update();
}

void TQV_NN_InfoWindow::ClearDrag()
{
    // DragRect keeps its old values; the paint handlers look at DragBox first, and -1 matches
    // neither box.
    DragBox = -1;
    PaintBox1->update();
    PaintBox2->update();
}

bool TQV_NN_InfoWindow::eventFilter(QObject* Watched, QEvent* Event)
{
    if ((Watched == PaintBox1 || Watched == PaintBox2) && OnPlotMouse) {
        const int kind = Event->type() == QEvent::MouseButtonPress     ? 0
                         : Event->type() == QEvent::MouseMove          ? 1
                         : Event->type() == QEvent::MouseButtonRelease ? 2
                                                                       : -1;
        if (kind >= 0) {
            const auto* m = static_cast<QMouseEvent*>(Event);
            const QPoint p = m->position().toPoint();
            // The position is relative to the box that got the event. For a move Qt reports no
            // button, so Right is false with kind 1 even while the right button is held.
            OnPlotMouse(Watched == PaintBox2, kind, m->button() == Qt::RightButton, p.x(), p.y());
        }
    }
    if ((Watched == parentWidget() || (area_ != nullptr && Watched == area_)) &&
        (Event->type() == QEvent::Resize || Event->type() == QEvent::Move))
        FitArea();
    // The event is not swallowed here: the boxes, the parent and the area still get it unless the
    // base class stops it.
    return QFrame::eventFilter(Watched, Event);
}

} // namespace qv
