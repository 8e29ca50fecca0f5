#pragma once
// Program-wide settings of the windows and the chart view: labels, control scale, cross-hairs, glyphs,
// the minimised state and how price series are shown (the trader options and the main window's view
// menu set them; these are the defaults).
#include <cstdint>

namespace qv {

// Density of the time-axis labels in percent: larger values give sparser labels (the trader option
// "Time_Scale_Dencity1"; 100 until set).
inline std::int32_t TimeLabelDensity = 100;

// Scale of the window controls in percent (default 100).
inline std::uint8_t ControlScalePercent = 100;

// Tracking lines and cross-hairs (on at start).
inline std::uint8_t CrosshairSetting = 1;

// Glyphs drawn from the bitmap glyph library (initially false).
inline bool UseGlyphLibrary = false;

// Angle of slanted period-axis labels in tenths of a degree (initially 540).
inline std::int32_t AxisLabelAngle = 540;

// The user has minimised the application: no progress window is shown or kept on top.
inline bool ApplicationMinimized = false;

// The main window's view option "Price Chart": price bars are drawn in the charts that follow it.
inline bool PriceChartViewOption = true;

// Zigzag segments drawn between turning points: 1 straight in time (by bar moment), 0 straight in
// bar index; any other value draws none.
inline std::uint8_t ZigzagInterpolationMode = 1;

// 1 after the main window's "Minimize" minimised the program, 0 after it restored it.
inline std::uint8_t MainWindowMinimized = 0;

// Future bar slots of the position layout: 0 every slot, 1 trading slots only, other values none.
inline std::uint8_t Exclude_Weekends_In_NN = 1;

// Margins of the price scale group above and below its range, in per cent of the range, halved.
inline std::int32_t Expand_MaxV_For_Close = 6; // whole per cent 0..3000
inline std::int32_t Expand_MinV_For_Close = 5;

// Bars before the first visible bar that the visible value range also covers.
inline std::int32_t LBC_View_Left_Margin_For_MinV_MaxV = 30;

// The chart view shows the price bars (the price range then comes from the Close).
inline bool PriceBarsShown = true;

} // namespace qv
