/*
 * Paints the header and the banners of a chart picture on the caller's canvas. Each text is
 * centred across the rectangle from its measured width, so the font must be set before TextWidth
 * and TextHeight are called. The banners draw their text with a Clear brush and then put back the
 * brush saved before it; only DrawWatermarkText restores the font too, apart from its name. Their
 * shared settings come from Banners().
 */
#include "core/pictures/picture_banners.hpp"

#include "core/drawing/gradient_fill.hpp"
#include "core/drawing/text_placement.hpp"
#include "platform/canvas/canvas.hpp"

#include <algorithm>

namespace qv {

void DrawPictureHeader(platform::Canvas& canvas, const TRect& rect, const std::string& header, TRect& body)
{
    canvas.brush.Color = platform::clWhite;
    canvas.brush.Style = platform::BrushStyle::Solid;
    canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
    body = rect;
    if (header.empty()) return;
    canvas.font.Name = "Arial";
    canvas.font.SetSize(9);
    canvas.font.Bold = true;
    canvas.font.Color = platform::clBlack;
    const int w = canvas.TextWidth(header), h = canvas.TextHeight(header);
    // A header 80 wide in a rectangle 200 wide starts at Left + 60; one wider than the rectangle
    // gets a negative offset and begins left of it.
    canvas.TextOut(rect.Left + (rect.Right - rect.Left - w) / 2, rect.Top + 1, header);
    body.Top = rect.Top + h + 2;
}

BannerSettings& Banners()
{
    // Created at the first call and shared from then on, so a change made through the reference
    // shows in the next banner drawn.
    static BannerSettings settings;
    return settings;
}

void DrawWatermarkText(platform::Canvas& canvas, const TRect& rect)
{
    const platform::Font saved = canvas.font;
    const platform::Brush brush = canvas.brush;
    const std::string text = "Ombrix Software";
    canvas.font.Name = "Arial";
    canvas.font.Bold = true;
    canvas.font.Italic = true;
    canvas.font.Color = Banners().WatermarkColor;
    FitFontHeight(rect.Bottom - rect.Top, rect.Right - rect.Left, text, canvas, 1.5);
    canvas.brush.Style = platform::BrushStyle::Clear;
    const int w = canvas.TextWidth(text), h = canvas.TextHeight(text);
    canvas.TextOut(rect.Left + (rect.Right - rect.Left - w) / 2, rect.Top + (rect.Bottom - rect.Top - h) / 2,
                   text);
    canvas.brush = brush;
    const std::string name = canvas.font.Name;
    canvas.font = saved;
    canvas.font.Name = name; // the font name stays Arial
}

void DrawOmbrixLogo(platform::Canvas& canvas, const TRect& rect, bool plain, int place)
{
    const BannerSettings& s = Banners();
    const bool coloured = !plain && s.ColouredBackground;
    if (coloured)
        FillRectGradientVertical(canvas, rect, platform::RGBColor(255, 184, 181),
                                 platform::RGBColor(200, 255, 255), 200, 0.0, 1.0, 1.0, 1);
    const std::string text = "Ombrix Software";
    canvas.font.Name = "Times New Roman";
    canvas.font.Bold = true;
    canvas.font.Italic = true;
    // A fifth of the rectangle's height, so 100 gives 20; below 5 the division yields 0 and max
    // keeps the height at 1.
    canvas.font.SetHeight(std::max(1, (rect.Bottom - rect.Top) / 5));
    canvas.font.Color = coloured && place == 2 ? platform::RGBColor(255, 168, 153) : s.WatermarkColor;
    const platform::Brush brush = canvas.brush;
    canvas.brush.Style = platform::BrushStyle::Clear;
    const int w = canvas.TextWidth(text), h = canvas.TextHeight(text);
    const int x = rect.Left + (rect.Right - rect.Left - w) / 2;
    int y = rect.Top + 1;
    // With a rectangle 100 high and text 20 high, y is Top + 16 for place 1 and Top + 79 for place
    // 2; other values keep Top + 1.
    if (place == 1) y = rect.Top + (rect.Bottom - rect.Top - h) / 5;
    if (place == 2) y = rect.Bottom - h - 1;
    canvas.TextOut(x, y, text);
    canvas.brush = brush;
    canvas.font.Color = platform::clBlack;
}

void DrawCaptionBanner(platform::Canvas& canvas, const TRect& rect, const std::string& caption)
{
    canvas.brush.Color = platform::RGBColor(0, 0, 255);
    canvas.brush.Style = platform::BrushStyle::Solid;
    canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
    canvas.font.Bold = true;
    canvas.font.Italic = true;
    canvas.font.Color = platform::clYellow;
    canvas.font.SetHeight(std::max(1, Banners().CaptionBannerHeight * 4 / 5));
    // Saved after the fill, so the canvas is left with the solid blue brush, not the one it came
    // with.
    const platform::Brush brush = canvas.brush;
    canvas.brush.Style = platform::BrushStyle::Clear;
    const int w = canvas.TextWidth(caption);
    canvas.TextOut(rect.Left + (rect.Right - rect.Left - w) / 2, rect.Top + 1, caption);
    canvas.brush = brush;
}

} // namespace qv
