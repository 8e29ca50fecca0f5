// The tracking line and the cross-hair of the charts, drawn on an overlay above the painted area.
//
// The component library drew them with an inverting pen, so that drawing a line twice erased it.
// The overlay keeps that rule as state: toggling a line adds it, toggling it again removes it, and
// the overlay repaints the lines it holds (silver, solid, one pixel) over whatever the area paints,
// so the area's own picture is never touched.
#pragma once

#include <QWidget>
#include <vector>

namespace platform {

struct OverlayLine
{
    bool vertical = true;
    int position = 0; // x of a vertical line, y of a horizontal one
    int from = 0;     // top (or left) end
    int to = 0;       // bottom (or right) end, included
    bool operator==(const OverlayLine&) const = default;
};

class TrackingOverlay : public QWidget
{
public:
    // A transparent child that covers `area` and follows its size; mouse events pass through.
    explicit TrackingOverlay(QWidget* area);

    void ToggleVertical(int x, int top, int bottom);
    void ToggleHorizontal(int y, int left, int right);
    void Clear();

    const std::vector<OverlayLine>& Lines() const { return lines_; }

    // Paints the lines with `painter` (the overlay's paint event; also for pictures of the area).
    void PaintLines(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Toggle(const OverlayLine& line);

    std::vector<OverlayLine> lines_;
};

} // namespace platform
