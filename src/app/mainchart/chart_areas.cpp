/*
 * Divides the main chart's room, working from the trader's screen proportions and a pixel
 * rectangle. Both part functions take the same area and split, and their thousandths meet at a
 * shared value. Nothing is kept between calls, so changed options count from the next call.
 */
#include "app/mainchart/chart_areas.hpp"

#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/trader_settings.hpp"
#include "platform/canvas/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace qv {

int TimeAxisHeightPercent(platform::Canvas& Canvas, const TRect& Rect)
{
    const std::string name = Canvas.font.Name;
    const int size = Canvas.font.Size();
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(Screen_Proportions_Time_HRect_FontSize);
    const int w = Canvas.TextWidth(TimeAxisSampleText);
    Canvas.font.Name = name;
    Canvas.font.SetSize(size);
    const int height = std::abs(Rect.Bottom - Rect.Top);
    if (height == 0) return 20;
    // A text 90 pixels wide over a height of 400 gives 22.5 and so 22, as nearbyint rounds halves
    // to even by default; a height below w gives more than 100.
    return static_cast<int>(std::nearbyint(100.0 * w / height));
}

ChartSplit ProgramChartSplit()
{
    return {Screen_Proportions_Left_Digits, Screen_Proportions_Digits_Position};
}

namespace {

constexpr TRect Thousandths{1, 1, 1000, 1000};

TRect Mapped(const TRect& Rect, std::int32_t From, std::int32_t To)
{
    TRect r;
    MapRect(Thousandths, TRect{From, 1, To, 1000}, Rect, r);
    return r;
}

} // namespace

// The frame counts from 1: a left side part narrower than one thousandth is an empty strip at the
// left edge (thousandth 0 would lie a pixel outside the area).
std::int32_t LeftSideWidth(const ChartSplit& Split)
{
    return std::max<std::int32_t>(Split.SideWidth, 1);
}

TRect ChartMainPartOf(const TRect& Rect, const ChartSplit& Split)
{
    // Any Side other than 1 counts as left. With SideWidth 90 on the right, main is 1..910 and
    // side 910..1000.
    if (Split.Side == 1) return Mapped(Rect, 1, 1000 - Split.SideWidth);
    return Mapped(Rect, LeftSideWidth(Split), 1000);
}

TRect ChartSidePartOf(const TRect& Rect, const ChartSplit& Split)
{
    if (Split.Side == 1) return Mapped(Rect, 1000 - Split.SideWidth, 1000);
    return Mapped(Rect, 1, LeftSideWidth(Split));
}

std::uint8_t EventsDisplayMode(bool Colored, bool AsDiagram, bool DiagramPossible)
{
    // A diagram that is not possible falls back to 0 or 1, keeping the colour choice.
    if (AsDiagram && DiagramPossible) return Colored ? 3 : 2;
    return Colored ? 1 : 0;
}

} // namespace qv
