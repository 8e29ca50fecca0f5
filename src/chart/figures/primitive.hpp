#pragma once
// The chart figure: one object a user draws on the main price chart (a trend line, a level, a
// channel, a Fibonacci or Gann figure, ...). It belongs to one price series, whose figure list owns
// it; its fields are named by the keys under which a figure's settings section stores them, in that
// order. A figure has up to five anchor points, each a time and a price; its times are moments in
// Julian centuries when TimeBar is 0 and fractional bar numbers of its series when TimeBar is 1, and
// it is drawn only on a chart whose time axis has the same unit. 1e10 marks an anchor value not set.
//
// Kind selects the family (figure_kinds.hpp: what each kind is); a sub-kind field selects the variant.
// Placement with the mouse is in figure_placement.cpp, storage in figure_storage.cpp, painting in
// families/.
#include "chart/figures/figure_kinds.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/line_style.hpp"
#include "core/geometry/rect.hpp"
#include "core/lists/byte_set.hpp"
#include "core/objectbases/drawing_object_base.hpp"
#include "prices/figures/figure_helpers.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Canvas;
}

namespace qv {

class TTime_Set;

using TLineStyle = TLineStyleRec;
using TFibRatio = TFigureLevel;

// The size of the figures' label font (the Charting Tool's "Font" field and the Charting Panel set
// it); not stored.
inline int LabelFontSize = 9;

// The built-in ratio table of the Fibonacci figures: 12 levels and 130 empty slots (-1000).
const TFigureLevels& DefaultFibRatios();

// The short names of the planetary bodies 0..11 ("Sun" .. "MC").
const char* PlanetaryBodyShortName(int Body);

class TPrimitive : public TPrimitiveAbstract
{
public:
    // A figure of the kind for the series (not owned; may be null in tests), its anchor times in the
    // time unit, with the kind's built-in defaults, then its defaults file when there is one.
    TPrimitive(TFigureKind Kind, int TimeUnit, TTime_Set* Series, int SubKind);
    // A kind given by its number (a figure command, a stored section).
    TPrimitive(int Kind, int TimeUnit, TTime_Set* Series, int SubKind)
        : TPrimitive(FigureKindOf(Kind), TimeUnit, Series, SubKind)
    {
    }
    static std::unique_ptr<TPrimitive> Create(TFigureKind Kind, int TimeUnit, TTime_Set& Series, int SubKind)
    {
        return std::make_unique<TPrimitive>(Kind, TimeUnit, &Series, SubKind);
    }
    static std::unique_ptr<TPrimitive> Create(int Kind, int TimeUnit, TTime_Set& Series, int SubKind)
    {
        return Create(FigureKindOf(Kind), TimeUnit, Series, SubKind);
    }
    // What the figure's kind is.
    const TFigureKindInfo& KindInfo() const { return FigureKindInfo(Kind); }

    // --- the object ---
    std::string GetKindName() const override;
    // ClickProceessed 0, the five anchor prices empty, Text_Text "Text"; the times stay.
    void ResetPoints();
    // Reads the script file (a name inside the program folder) into Script_Lines, upper-cased, and
    // takes its CLICKCOUNT, USEPOINTS and WORKWITHMOUSEUP lines.
    void LoadScript(const std::string& FileName);
    bool IsComplete() const override { return ClickProceessed == ClickCount; }
    // The figures that need no price scale (drawn without a price range, picked by time alone).
    bool IsTimeOnly() const;
    // The moment of a figure time (a bar number becomes its bar's moment).
    double TimeToDate(double X) const;
    bool IsDegenerate() const override;
    // Kind 23's 2D-distance mode of the Charting Tool; 250 for every other figure.
    int MeasureModeIndex() const;
    void ShiftBars(int N) override;

    // --- storage (figure_storage.cpp) ---
    void SaveToIni(TSpecIniFile& Ini, const std::string& Section) const override;
    void LoadFromIni(const TSpecIniFile& Ini, const std::string& Section, bool ReadRatios) override;
    // "Ini/Chart_Figure_<kind><suffix>.ini" of the program folder, from the kind and sub-kind fields.
    std::string DefaultsFileName() const;
    // The file name alone ("Chart_Figure_2_1.ini").
    std::string DefaultsFileTitle() const;

    // --- placement and editing with the mouse (figure_placement.cpp) ---
    bool UsesClicks() const;
    void ProcessClick(int TimeUnit, int Flag, double Price, double Time) override;
    void TrackMouse(int TimeUnit, double Price, double Time) override;
    std::string PlacementHint() const override;
    double HitDistance(const TRect& Rect, int X, int Y, int TimeUnit, double T1, double T2, double P1,
                       double P2) override;
    void GrabPoint(const TRect& Rect, int TimeUnit, double Time, double Price, double T1, double T2,
                   double P1, double P2) override;
    void DragTo(int Shift, double Price, double Time) override;
    void EndDrag() override { Drag_Price = nullptr; }
    void CatchHighLow(double& Price, double& Time) const;
    bool FirstPoint(double& Time, double& Price) const override;
    // The anchor points of the figure's group in click order (1..5); empty for the group none.
    std::vector<int> GroupPoints() const;
    double* PointPrice(int N);
    double* PointTime(int N);
    double PointPriceValue(int N) const;
    double PointTimeValue(int N) const;

    // --- painting (families/) ---
    void Draw(platform::Canvas& Canvas, const TRect& ChartRect, const TRect& BandRect, double PriceLow,
              double PriceHigh, double TimeFrom, double TimeTo, int TimeUnit, bool EditMode, int Pass,
              int LbcBar);

    // --- the fields (Use, Locked, Hit_Distance, Edit_On_Complete, ClickCount and ClickProceessed are
    // the base's) ---
    std::vector<std::pair<double, double>> Line_Times;
    double* Drag_Price = nullptr;
    double* Drag_Time = nullptr;
    TTime_Set* Series = nullptr;
    TFigureKind Kind = TFigureKind::TrendLine;
    std::int32_t TimeBar = 0;
    double price_min = EmptyValue, t_min = EmptyValue;
    double price_max = EmptyValue, t_max = EmptyValue;
    double price_grid = EmptyValue, t_grid = EmptyValue;
    double price_grid1 = EmptyValue, t_grid1 = EmptyValue;
    double price_grid2 = EmptyValue, t_grid2 = EmptyValue;
    TLineStyle Trend_Line{0x800000, 0x00FFFF, 1, 1};
    std::uint8_t Trend_Line_Prolong = 0;
    std::uint8_t Parallel_Line_Prolong = 0;
    bool Parallel_Line_Mirrored = true;
    TLineStyle Parallel_Line_Base_Line{0x808000, 0xFFFFFF, 0, 1};
    TLineStyle Parallel_Line_Line{0x800000, 0x00FFFF, 1, 1};
    std::string Parallel_Line_Additional_Ratios; // at most 100
    std::uint8_t FibKind = 0;
    TFigureLevels FibRatios{};
    TLineStyle Fib_Base_Line{0x808000, 0xFFFFFF, 0, 1};
    TLineStyle Retr_Line{0x0000FF, 0x00FFFF, 1, 1};
    bool Fib_Price = true, Fib_Time = true;
    std::uint8_t Fib_InRec_Prolong = 0;
    bool Fib_Digits = true, Fib_DigitsTime = false;
    bool Fib_InvertPrice = false, Fib_InvertTime = false;
    std::uint8_t Fib_Percent = 1;
    std::uint8_t Fib_Prolong = 0;
    std::string Fib_AZ;                      // at most 120
    std::string Ratio_128 = "1.272;2.0;3.0"; // at most 255
    bool DrawLine_128 = true, Digits_128 = true, DigitsTime_128 = false, Draw_Price_128 = true,
         Draw_Time_128 = true;
    TLineStyle Pitchfork_Line{0x800000, 0xFFFFFF, 0, 1};
    TLineStyle Pitchfork_Angle_Style{0x0000FF, 0x00FFFF, 1, 1};
    bool Pitchfork_Angle = false, Pitchfork_50 = false;
    std::uint8_t Pitchfork_Kind = 0;
    std::string Pitchfork_AddRatios; // at most 100
    std::string Pitchfork_Super;     // at most 100
    bool Pitchfork_Prolong = false;
    std::uint8_t Parallel_Lines_Kind = 0;
    bool Draw_Diagonals = false;
    std::string Gan_Fan_Lines1 = "1x2;1x3;1x4;1x8"; // at most 255
    bool Gan_Fan_Point_Angle = false, Gan_Fan_Point_Actual_Angle = false, Gan_Fan_Mirrored = true;
    std::uint8_t Gan_Fan_Scale = 0;
    bool Gan_Fan_Price_Mirror = false;
    std::string Text_Text = "Text"; // at most 255
    std::int32_t Text_ImgIndex = -1;
    std::int32_t Text_Size = 10;
    std::int32_t Text_Color = 0x0000FF;
    TByteSet Text_Style{1}; // {0}: bold
    std::uint8_t Text_VerticalAlignment = 0, Text_ImgAlign = 0;
    std::uint8_t Text_Orientation = 0;
    std::uint8_t Figure_Kind = 0;
    TLineStyle Figure_Style{0x800000, 0x00FFFF, 0, 1};
    bool Figure_BackGround = true;
    std::uint8_t Cycle_Kind = 0;
    TLineStyle Cycle_Line_Style{0x800000, 0xFFFFFF, 0, 1};
    std::uint8_t Cycle_Digits = 1;
    std::int32_t Cycle_Prolong_Ahead = 20, Cycle_Prolong_Back = 20;
    std::string Cycle_SubHarm; // at most 100
    TByteSet Cycle_Overtones;
    std::string Advanced_Lines = "HLC:Teal;2*HLC-H:Blue;2*HLC-L:Red";
    std::uint8_t Advanced_Lines_Prolong = 1;
    bool Advanced_Lines_Digits = true;
    std::int32_t Advanced_Lines_Mode = 0;
    std::int32_t Pl_Time_Lines_Obj1 = 2, Pl_Time_Lines_Obj2 = 2;
    std::int32_t Pl_Time_Lines_Zod = 0;
    std::int32_t Pl_Time_Lines_Point_Angle = 1;
    std::int32_t Pl_Time_Lines_MaxLines1 = 300;
    std::int32_t Pl_Time_Lines_What_Draw = 0;
    std::string Pl_Time_Lines_Steps = "15 30 45 60 75 90";
    std::int32_t Pl_Time_Lines_Prolong = 0;
    std::int32_t Bar_Color_Plus = 0xD3FFD5;  // red 213, green 255, blue 211
    std::int32_t Bar_Color_Minus = 0xD3D4FF; // red 255, green 212, blue 211
    bool Bar_FillOut = true;
    std::string Track_Text; // at most 100
    std::int32_t Gann_Sq_Prolong = 0;
    bool Chart_View_Scale = true;
    std::int32_t Pl_Adjusted_Chart_Amount = 3, Pl_Adjusted_Chart_Location = 2;
    std::int32_t Primitive1617_Kind = 0;
    std::int32_t Primitive1617_Val1 = 0, Primitive1617_Val2 = 0, Primitive1617_Val3 = 0,
                 Primitive1617_Val4 = 0, Primitive1617_Val5 = 0;
    std::unique_ptr<std::vector<std::string>> Script_Lines;
    std::string ScriptFN;
    std::int32_t Use_Points = 0;
    bool Work_With_Mouse_Up = false;
    std::int32_t PlLines_Kind = 0;
    TByteSet PlLines_Obj{0x3FF}; // 0..9
    bool PlLines_PlusMinus = false;
    std::int32_t PlLines_BasisObj = -1;
    std::int32_t PlLines_ScaleObj = 0, PlLines_Zod = 1, PlLines_Scale = 7;
    bool PlLines_Mirror = false;
    std::int32_t PlLines_Allign = 0, PlLines_Width = 1, PlLines_H = 0;
    std::array<std::int32_t, 10> PlLines_Color{0x4080FF, 0x808000, 0xFF0000, 0x008000, 0x0000FF,
                                               0x800080, 0x000000, 0xFF00FF, 0x197CA3, 0x808080};
    std::uint8_t Counter_Kind = 0;
    std::uint8_t Counter_FontSize = 0, Counter_Obj = 0, Counter_Obj2 = 0, Counter_Zod = 0;
    std::int32_t Counter_Allign = 0;
    double Counter_Scale = 0;
    bool Counter_PointXY = false, Counter_Vew_Equdistant = false;
    std::string Counter_Vew_Harmonics; // at most 150
    std::int32_t Counter_Distance_Price = 0;
    bool PlLines1_PlusMinus = false;
    std::int32_t PlLines1_Obj = 0, PlLines1_Zod = 0, PlLines1_Scale = 7;
    bool PlLines1_Mirror = false;
    std::int32_t PlLines1_Allign = 0;
    std::string PlLines1_H = "1 2 3 4"; // at most 255
    bool Free_Ellipse_View_Axis = true;
    std::string Free_Ellipse_Harmonics = "50% 200%"; // at most 100
    bool Free_Ellipse_Draw_Figure = false, Free_Ellipse_Draw_Figure_Chords = true;
    std::int32_t Free_Ellipse_Draw_Figure_Order = 5;
    bool Spiral_Inverse = false;
    std::int32_t Spiral_Function = 1;
    std::int32_t Spiral_Cycles = 10;
    std::string Spiral_Add_Lines = "120 240"; // at most 255
    bool Spiral_Axis = true, Spiral_View_Ellipse = true;
    std::int32_t Spiral_Direction = 0;
    std::string Counter_Caption; // at most 30
    double Counter_DeltaX = EmptyValue, Counter_DeltaPrice = EmptyValue;
    double Bar_Anchor_Angle = 0, Bar_Step = 0;

    // Not stored: the Fibonacci price labels of a foreground pass drawn in bands of a picture, made
    // once by the first band that needs them (PrepareBandLabels), in the order the levels draw them.
    // Band_Labels_State: 0 not shared, 1 to be made, 2 being made, 3 made.
    std::vector<std::string> Band_Price_Labels;
    std::atomic<int> Band_Labels_State{0};
};

} // namespace qv
