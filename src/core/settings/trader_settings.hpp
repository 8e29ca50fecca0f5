#pragma once
// Program-wide settings of the trader options that no other unit holds: the look of the main chart and
// its panels, mouse speeds, the colours of the training and testing intervals, the price rules of the
// efficiency tests, the detrended oscillator's windows and the main window's font. The trader options
// file stores them (app/options); the Options dialog and the windows that use them change them. Each
// is named as its key; colours are 0x00BBGGRR values.
#include "core/settings/settings_records.hpp"

#include <cstdint>
#include <string>

namespace qv {

// The main window's font: name, size in points and style bits.
inline constexpr std::uint8_t FontStyleBold = 1;
inline constexpr std::uint8_t FontStyleItalic = 2;
inline constexpr std::uint8_t FontStyleUnderline = 4;
inline constexpr std::uint8_t FontStyleStrikeOut = 8;
struct TMainFontSetting
{
    std::string Name = "DejaVu Sans";
    std::int32_t Size = 8;
    std::uint8_t Style = 0;
};
// The main window takes it when it is made and gives it back when the user changes its font.
inline TMainFontSetting MainWindowFont;

// "Display Header": the charts' title box (not kept between runs).
inline bool ShowChartHeader = true;

// Time grid of the model windows and the time scale.
inline bool DrawTimeGrid = false;
inline std::int32_t DrawTimeGrid_Style = 3;
inline std::uint32_t DrawTimeGrid_Color = 0x808080;
inline std::uint32_t Time_Scale_Weekend_Color = 0x00FFFF;

// Folder of the price files (the main window sets the program folder's "TIME_SET" before the load)
// and the page and row last chosen in the file manager.
inline std::string STOCK_DIRECTORY;
inline std::int32_t STOCK_PAGE_INDEX = 0;
inline std::int32_t STOCK_StrGridEquitiesRow = 0;

// Price bars.
inline std::uint8_t GraphStyle_Width = 1;
inline std::uint32_t StockColor = 0x000000;
inline std::uint32_t GraphBarColorPlus = 0x00FF00;
inline std::uint32_t GraphBarColorMinus = 0x0000FF;
inline std::int32_t Japanese_Density = 125;
inline bool Prolong_Last_Price_Bar = true;
inline std::int32_t Prolong_Last_Price_Bar_Width = 50;
inline std::uint8_t Display_Count_Down = 2;
inline std::uint32_t Screen_Proportions_TextColor = 0x000000;

// Cursor, hints and chart figures.
inline bool Use_Active_Cursor = true;
inline bool Use_Design_Hints = true;
inline std::int32_t Primitive_Metka_Radius = 4;
inline std::uint32_t Primitive_Metka_Color = 0x800080;
inline std::int32_t Primitive_D_Selected = 9;
inline std::int32_t Primitive_Fib_Ellipse_Adjust_To = 0;
inline bool QV_Charting_Tools_MultiSelection = true;

// Event curves on the main chart: the drawing style of every events-weight curve (0 plain bars, 1
// coloured bars, 2 a diagram, 3 a diagram with coloured bars where an event has no graded value; 1
// from the main window's first showing on), the font size of the event-mark labels and the width of
// a diagram line drawn with KeepDiagram (1..10).
inline std::uint8_t DiagramStyle = 0;
inline std::int32_t MarkEventsSize = 8;
inline std::int32_t ZurLineWidth = 1;
inline std::int32_t ZUR_In_Main_Window = 1;
inline std::uint32_t ZUR_Result_Color = 0x808000;
inline std::uint32_t ResultColor = 0x0000FF;

// Mouse: the auto-repeat of the view buttons and the cursor, in milliseconds; the focus of zooming.
inline std::int32_t Mouse_Speed_Screen1 = 70;
inline std::int32_t Mouse_Speed_Cursor = 300;
inline std::int32_t View_Focus_Center = 50;

// The step of the margin zoom in percent (the margins themselves are in program_settings.hpp).
inline std::int32_t QV_Vertical_Scale_Step = 5;

// Layout of the main window: price scale width, time-scale font, scale side, panel heights.
inline std::int32_t Screen_Proportions_Left_Digits = 90;
inline std::int32_t Screen_Proportions_Time_HRect_FontSize = 9;
inline std::int32_t Screen_Proportions_Digits_Position = 0;
inline std::int32_t Screen_Heights_Chart = 300;
inline std::int32_t Screen_Heights_Volume = 100;
inline std::int32_t Screen_Heights_Indicator = 100;
inline std::int32_t Screen_Heights_SS = 100;
inline std::int32_t Screen_Heights_Solutions = 100;
inline std::int32_t Volume_Rect_Part = 35;

// The LBC and the forecast.
inline std::int32_t QV_Update_Spectrum_When_LBC_Changed = 1;
inline std::int32_t QV_LBC_Draw_Style = 0;
inline bool QV_Set_LBC_On_Last_Bar_When_Download = true;
inline std::int32_t PREDICT_SPAN = 500;
inline std::int32_t UseForVerify = 50;
// Where the test border lies, in percent of the way from the LBC to the history's last moment (0: no
// verifying interval); set by the interval dialogs and by the LBC placement for verifying.
inline std::int32_t VerifyingPercent = 50;

// The bar table computes from the fast-ephemeris files.
inline bool QV_Use_Fast_Ephemeris = false;
// Price files are loaded without asking for the exchange's zone.
inline bool DownloadWithoutTZDialog = false;

// Colours of the training and testing intervals (the bytes make the two colours at start) and of the
// chart's background; shading of the verifying interval in percent.
inline std::uint8_t LearningColorRed = 247;
inline std::uint8_t LearningColorGreen = 255;
inline std::uint8_t LearningColor_Blue = 255;
inline std::uint8_t TestColor_Red = 255;
inline std::uint8_t TestColorGreen = 243;
inline std::uint8_t TestColorBlue = 255;
inline std::uint32_t QV_LearningColor = 0xFFFFF7;
inline std::uint32_t QV_TestingColor = 0xFFF3FF;
inline std::uint32_t QV_Screen_BkGroundColor = 0xCCFFFF;
inline std::int32_t VerifyingIntervalDensity = 70;

// The detrended oscillator made when a history is loaded, and its three windows; the relative price
// oscillator's defaults (method, price field and the windows, relative to the history).
inline bool LoadAutomaticallyCreateDetrOsc = true;
inline std::int32_t LoadAutomaticallyCreateDetrOscWin1 = 1;
inline std::int32_t LoadAutomaticallyCreateDetrOscWin2 = 10;
inline std::int32_t LoadAutomaticallyCreateDetrOscWin3 = 10;
inline std::int32_t N_I_0_Smooth_Method = 1;
inline std::int32_t N_I_0_Smooth_Field = 3;
inline std::int32_t N_I_0_Smooth_Win1_Relative = 1;
inline std::int32_t N_I_0_Smooth_Win2_Relative = 10;
inline std::int32_t N_I_0_Smooth_Win3_Relative = 10;
// The moving-average period the indicator dialogs propose (for the run only, not stored).
inline std::int32_t SmoothPeriod = 10;

// Price change of the efficiency tests: 0 percent, 1 difference; the bars and price kinds that a period
// takes at its begin and end.
inline std::uint8_t Effic_Test_Value_Kind1 = 0;
// (The price rules of a period's begin and end: InvolvedPrices(), core/settings/involved_price_rules.hpp.)

// Models, neural nets and their back tests (the back tests' own settings: backtest_settings.hpp).
inline std::int32_t QV_Users_Level = 1;
inline std::int32_t QV_Use_Astronomy = 0;
inline std::uint8_t DETRENDED_ZIGZAG_BASIS = 1;
inline std::uint8_t Spectrum_FastSolutionModel = 0;
inline std::uint8_t High_Low_LookUp_D = 3;
inline std::int32_t QV_Critical_X_Cycles_For_Angle_Presentation = 5;

// Transparent model windows and their opacity 50..255.
inline bool QV_AlphaBlendValue_Use = false;
inline std::uint8_t QV_AlphaBlendValue = 150;
// The model windows' opacity by those settings (1 while "Use" is off).
inline double TransparencyOpacity()
{
    return QV_AlphaBlendValue_Use ? QV_AlphaBlendValue / 255.0 : 1.0;
}

// The program's price rules of the efficiency tests, and a copy for a pass to keep.
inline InvolvedPriceRules& InvolvedPrices()
{
    return TheProgramSettings().InvolvedPrices;
}
inline InvolvedPriceRules CurrentInvolvedPriceRules()
{
    return InvolvedPrices();
}

} // namespace qv
