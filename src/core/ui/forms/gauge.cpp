/*
 * Stores a progress value and paints it as a bar with a percentage. Bar and text both come from
 * PercentDone, so they agree.
 */
#include "core/ui/forms/gauge.hpp"

#include <QPainter>
#include <string>

namespace qv {

TGauge::TGauge(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGauge::SetProgress(int value)
{
    // The limits are read here, so set MinValue and MaxValue before the progress.
    if (value < MinValue) value = MinValue;
    if (value > MaxValue) value = MaxValue;
    if (value == progress_) return;
    progress_ = value;
    update();
}

int TGauge::PercentDone() const
{
    // An empty range would divide by zero below.
    if (MaxValue <= MinValue) return 0;
    // Widened before the multiplication so that it cannot overflow int. The result is truncated:
    // 200 of 0..300 gives 66.
    return static_cast<int>((static_cast<long long>(progress_ - MinValue) * 100) / (MaxValue - MinValue));
}

void TGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    platform::Canvas canvas(&painter);
    canvas.brush.Color = BackColor;
    canvas.FillRect(0, 0, width(), height());
    canvas.brush.Color = ForeColor;
    canvas.FillRect(0, 0, width() * PercentDone() / 100, height());
    const std::string text = std::to_string(PercentDone()) + "%";
    // A clear brush lets the bar show behind the text.
    canvas.brush.Style = platform::BrushStyle::Clear;
    canvas.font.SetSize(10);
    canvas.font.Bold = true;
    canvas.TextOut((width() - canvas.TextWidth(text)) / 2, (height() - canvas.TextHeight(text)) / 2, text);
}

} // namespace qv
