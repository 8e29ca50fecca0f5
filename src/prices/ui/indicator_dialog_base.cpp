/*
 * Ties a dialog's time on the screen to the unit record it was constructed with: showing the
 * window registers it there, drops an old close request and starts the timer, and hiding it stops
 * the timer and takes the registration back. While the window is shown, a timer tick turns a close
 * request into Cancel, and window activation runs the deferred action. The colour grid translates
 * between colour values and row numbers through one shared table, so the table's order decides
 * what a row number means.
 */
#include "prices/ui/indicator_dialog_base.hpp"

#include "platform/canvas/canvas.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/timer.hpp"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QPixmap>

namespace qv {

const std::array<std::uint32_t, 16> StandardGridColors = {
    0,        128, 32768, 32896, 8388608,  8388736,  8421376,  8421504,
    12632256, 255, 65280, 65535, 16711680, 16711935, 16776960, 16777215};

TIndicatorDialogForm::TIndicatorDialogForm(platform::Form* owner, TIndicatorDialogUnit& unit)
    : TOrvuFontForm(owner), unit_(unit), timer_(std::make_unique<platform::Timer>(this, 500))
{
    timer_->OnTimer = [this] { Timer1Timer(); };
    // Off until showEvent, so no tick uses up a close request while the window is hidden.
    timer_->SetEnabled(false);
}

TIndicatorDialogForm::~TIndicatorDialogForm()
{
    // Windows of one class share the unit, so the entry is cleared only if it still names this
    // window and not one shown later.
    if (unit_.Shown == this) unit_.Shown = nullptr;
}

void TIndicatorDialogForm::Timer1Timer()
{
    if (!unit_.CloseRequest) return;
    unit_.CloseRequest = false;
    SetModalResult(platform::mrCancel);
}

void TIndicatorDialogForm::FormActivate()
{
    if (!unit_.DeferredAction) return;
    // The action is taken out and the unit cleared before the call. The action may open a window
    // and bring this one to activation again, which then finds nothing to repeat, and an action it
    // sets itself is kept. The explicit nullptr is needed because a moved-from std::function has
    // an unspecified state.
    const std::function<void()> action = std::move(unit_.DeferredAction);
    unit_.DeferredAction = nullptr;
    action();
}

void TIndicatorDialogForm::showEvent(QShowEvent* event)
{
    unit_.Shown = this;
    unit_.CloseRequest = false;
    timer_->SetEnabled(true);
    TOrvuFontForm::showEvent(event);
}

void TIndicatorDialogForm::hideEvent(QHideEvent* event)
{
    timer_->SetEnabled(false);
    if (unit_.Shown == this) unit_.Shown = nullptr;
    TOrvuFontForm::hideEvent(event);
}

void TIndicatorDialogForm::keyPressEvent(QKeyEvent* event)
{
    if (platform::IsBreakKey(event->key(), event->text())) platform::SetBreakFlag(true);
    TOrvuFontForm::keyPressEvent(event);
}

bool TIndicatorDialogForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return TOrvuFontForm::event(event);
}

TColorGrid::TColorGrid(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setIconSize(QSize(16, 16));
    setGridSize(QSize(22, 22));
    setSpacing(0);
    // Eight cells of 22 plus 6 give 182 pixels of width, and two rows plus 6 give 50 of height,
    // which makes the 16 swatches wrap after the eighth.
    setFixedSize(8 * 22 + 6, 2 * 22 + 6);
    for (std::uint32_t c : StandardGridColors) {
        QPixmap swatch(16, 16);
        swatch.fill(platform::ToQColor(c));
        addItem(new QListWidgetItem(QIcon(swatch), QString()));
    }
}

int TColorGrid::IndexOfColor(std::uint32_t color)
{
    for (std::size_t i = 0; i < StandardGridColors.size(); ++i)
        if (StandardGridColors[i] == color) return static_cast<int>(i);
    return -1;
}

// The value 255 is found at row 9; a colour outside the table gives -1, which leaves the list
// without a current row.
void TColorGrid::SetColor(std::uint32_t color)
{
    setCurrentRow(IndexOfColor(color));
}

std::uint32_t TColorGrid::Color(std::uint32_t fallback) const
{
    const int row = currentRow();
    if (row < 0 || row >= static_cast<int>(StandardGridColors.size())) return fallback;
    return StandardGridColors[static_cast<std::size_t>(row)];
}

void PlaceBesideCursor(QWidget& window)
{
    const QPoint cursor = QCursor::pos();
    // Uses the width at the time of the call, so the window's size has to be settled first: 230
    // wide with the pointer at x 600 puts the left edge at 370.
    window.move(cursor.x() - window.width(), cursor.y() + 10);
}

} // namespace qv
