#pragma once
// The look of the price charts and their time axes in one record. The painters take it as an
// argument and read nothing program-wide of their own; the window that paints fills it with
// ProgramChartLook() at every paint (so a changed option shows at the next paint), tests fill it
// as they need. Colours are 0x00BBGGRR values; each field is named as the option it copies.
#include "core/drawing/text_placement.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"

#include <cstdint>
#include <string>

namespace qv {

// The bar under the mouse pointer in the main chart, drawn at least 15 pixels wide; the main window
// sets it as the pointer moves (-1: none).
inline std::int32_t HighlightedBar = -1;
// The main chart's mouse tools' name for it: the price bar under the cursor while a figure is drawn
// or grabbed with the charting panel's "Active Cursor" ticked.
inline std::int32_t& MouseBarIndex = HighlightedBar;

struct TChartLook
{
    // Price bars.
    std::uint8_t GraphStyle_Width = 1;           // pen width at the start of the bar painters
    std::uint32_t StockColor = 0x000000;         // bars, wicks and single-pixel bars
    std::uint32_t GraphBarColorPlus = 0x00FF00;  // rising bars (Close >= Open) and their bodies
    std::uint32_t GraphBarColorMinus = 0x0000FF; // falling bars
    std::int32_t Japanese_Density = 125;         // bar width in per cent of the bar spacing
    bool Prolong_Last_Price_Bar = true;          // a line from the last close to the right
    std::int32_t Prolong_Last_Price_Bar_Width = 50;
    std::uint8_t Display_Count_Down = 2;                   // 0 none, 1 close-time box, 2 countdown bar
    std::uint32_t Screen_Proportions_TextColor = 0x000000; // last price, prolong line, legends
    std::int32_t HighlightedBar = -1;

    // Time axes.
    std::int32_t TimeLabelAngle = 540;            // tenths of a degree, counter-clockwise
    std::uint32_t GridLineColor = 0x808080;       // grid lines at the major labels
    std::int32_t GridLineStyle = 3;               // pen style number (line_style.hpp)
    std::uint32_t NonTradingMarkColor = 0x00FFFF; // marks of non-trading days, ANDed with the background
    std::string ChartFontName = "Arial";          // captions and number scales
};

// The record as the program's options stand now.
inline TChartLook ProgramChartLook()
{
    TChartLook look;
    look.GraphStyle_Width = GraphStyle_Width;
    look.StockColor = StockColor;
    look.GraphBarColorPlus = GraphBarColorPlus;
    look.GraphBarColorMinus = GraphBarColorMinus;
    look.Japanese_Density = Japanese_Density;
    look.Prolong_Last_Price_Bar = Prolong_Last_Price_Bar;
    look.Prolong_Last_Price_Bar_Width = Prolong_Last_Price_Bar_Width;
    look.Display_Count_Down = Display_Count_Down;
    look.Screen_Proportions_TextColor = Screen_Proportions_TextColor;
    look.HighlightedBar = HighlightedBar;
    look.TimeLabelAngle = AxisLabelAngle;
    look.GridLineColor = DrawTimeGrid_Color;
    look.GridLineStyle = DrawTimeGrid_Style;
    look.NonTradingMarkColor = Time_Scale_Weekend_Color;
    look.ChartFontName = LabelFontName;
    return look;
}

} // namespace qv
