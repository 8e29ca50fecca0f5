/*
 * Paints one combo box item for a sample kind: the label first, then the icon for the kinds that
 * have one. The icon is built in layers, with the colour fills below, black dividers over them and
 * the red frame last, so the frame stays visible where it meets a divider.
 */
#include "eventcalc/ui/sample_kind_combo.hpp"

#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/intervals/shared_routines.hpp"

#include <utility>

namespace qv {

namespace {

using platform::Canvas;

// The icon's segments: A training, B verifying, C testing, as left and right edges from Left.
constexpr int SegmentB = 8, SegmentC = 16, IconRight = 23;

void Line(Canvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// The columns the red frame of a kind goes round (kinds 0..4).
std::pair<int, int> FramedSegments(int Kind)
{
    // Offsets are relative to the icon's left edge. Kind 2 gives 0..16, which spans the first two
    // segments; kind 4 falls to the default and gives 8..23, the last two.
    switch (Kind) {
    case 0:
        return {0, SegmentB};
    case 1:
        return {SegmentB, SegmentC};
    case 2:
        return {0, SegmentC};
    case 3:
        return {SegmentC, IconRight};
    default:
        return {SegmentB, IconRight};
    }
}

} // namespace

void DrawOwnerComboItem(QWidget* Control, Canvas& canvas, int Index, const TRect& Rect, TOwnerDrawState State)
{
    if (!BeginComboItem(Control, canvas, Rect, State)) return;
    TRect r = Rect;
    r.Top += 2;
    r.Left += 1;
    canvas.font.SetSize(8);
    if (Index >= 0 && Index < SampleKindCount) {
        // The height of a fixed letter is used, so all labels sit at the same level: a height of
        // 13 puts the text (17 - 13) / 2 = 2 pixels down.
        const int h = canvas.TextHeight("Y");
        canvas.TextOut(r.Left + 25, r.Top + (17 - h) / 2, SampleSetLabels[static_cast<std::size_t>(Index)]);
    }
    // Later kinds have a label but no icon.
    if (Index < 0 || Index >= 5) return;

    const int top = r.Top - 1, bottom = r.Bottom - 4, left = r.Left;
    const platform::TColor training = TrainingIntervalColor();
    const platform::TColor verifying = VerifyingIntervalColor();
    canvas.brush.Style = platform::BrushStyle::Solid;
    canvas.brush.Color = training;
    canvas.FillRect(left, top, left + SegmentB, bottom);
    canvas.brush.Color = verifying;
    // One fill covers both the second and third segments; the divider at SegmentC separates them.
    canvas.FillRect(left + SegmentB, top, left + IconRight, bottom);
    canvas.pen.Color = platform::clBlack;
    canvas.pen.Width = 1;
    canvas.pen.Style = platform::PenStyle::Solid;
    Line(canvas, left + SegmentB, top, left + SegmentB, bottom);
    Line(canvas, left + SegmentC, top, left + SegmentC, bottom);
    Line(canvas, left, bottom, left + IconRight, bottom);

    const auto [from, to] = FramedSegments(Index);
    const int x1 = left + from, x2 = left + to;
    canvas.pen.Color = platform::clRed;
    canvas.MoveTo(x1, top);
    canvas.LineTo(x2, top);
    canvas.LineTo(x2, bottom);
    canvas.LineTo(x1, bottom);
    canvas.LineTo(x1, top);
    // A second line just above the frame's bottom edge makes that edge thicker.
    Line(canvas, x1, bottom - 1, x2, bottom - 1);
}

} // namespace qv
