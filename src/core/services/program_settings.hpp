// Program-wide settings that the options windows own and the core reads, with their values at start.
#pragma once

#include <cstdint>

namespace qv {

// Percent by which ApplyControlScale enlarges controls (100: unchanged).
inline std::uint8_t ControlScalePercent = 100;
// The tracking line and cross-hair of the charts are drawn (switched by the main window's menu).
inline std::uint8_t CrosshairSetting = 1;
// Glyphs are drawn from the bitmap glyph library ("Chinese Windows"); key "Chinese_Window" of OPTIONS.
inline bool UseGlyphLibrary = false;
// The user has minimised the application: no progress window is shown or kept on top.
inline bool ApplicationMinimized = false;

} // namespace qv
