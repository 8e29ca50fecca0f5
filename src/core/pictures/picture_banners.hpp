#pragma once
// The painters of a chart picture's header and of the three banners (watermark, logo, caption).
#include "core/geometry/rect.hpp"

#include <cstdint>
#include <string>

namespace platform {
class Canvas;
}

namespace qv {

// Fills the rectangle white; a header goes in Arial 9 bold black centred one pixel below the top and
// the body is the rectangle below it (text height + 2); without a header the body is the rectangle.
void DrawPictureHeader(platform::Canvas& canvas, const TRect& rect, const std::string& header, TRect& body);

// The banners' settings.
struct BannerSettings
{
    std::uint32_t WatermarkColor = 0xCFB3FF; // red 255, green 179, blue 207
    bool ColouredBackground = true;
    int CaptionBannerHeight = 20;
};
BannerSettings& Banners();

void DrawWatermarkText(platform::Canvas& canvas, const TRect& rect);
void DrawOmbrixLogo(platform::Canvas& canvas, const TRect& rect, bool plain, int place);
void DrawCaptionBanner(platform::Canvas& canvas, const TRect& rect, const std::string& caption);

} // namespace qv
