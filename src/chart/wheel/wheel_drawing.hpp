#pragma once
// The chart wheel's own drawing helpers, shared by its rings, bodies and aspect lines.
#include "chart/wheel/chart_wheel.hpp"

#include <cstdint>
#include <string>

namespace qv {

// A font style bit of the wheel's texts beside GlyphBold and GlyphItalic.
inline constexpr std::uint8_t WheelUnderline = 4;

namespace wheel_detail {

// Pen and font colours are kept on a monochrome device.
void SetPenColour(TWheelDrawRecord& R, platform::TColor Colour);
void SetFontColour(TWheelDrawRecord& R, platform::TColor Colour);
void SetFont(TWheelDrawRecord& R, const std::string& Name, int PixelHeight, std::uint8_t Style);
// A filled disc and an outlined circle of a style radius around the centre.
void Disc(TWheelDrawRecord& R, double StyleRadius);
void Circle(TWheelDrawRecord& R, double StyleRadius);
void RadialLine(TWheelDrawRecord& R, double WheelAngle, double From, double To);

} // namespace wheel_detail

} // namespace qv
