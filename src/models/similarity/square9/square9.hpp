#pragma once
// The Square of Nine: a run of numbers laid out as a square spiral from the centre cell, ring by ring.
// Each cell holds a value (Initial + (n - 1) x Step), read as a price through the scale, a moment (the
// initial date plus one date step per cell, weekends optionally skipped) and a cumulative turning
// angle (360 degrees per ring). Cells carry marks; marking a cell as a line adds a support/resistance
// line at its price for the main chart. The store is fixed at 150,000 cells; a build lays out the
// square of the chosen number of rings and clears the colour, cycle and frame marks (Kind marks,
// which come from square files, stay).
#include "core/drawing/line_style.hpp"
#include "platform/canvas/canvas.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TSpecIniFile;

inline constexpr int Sq9Capacity = 150000;
inline constexpr platform::TColor Sq9NoColour = 0xFFFFFF; // white: no colour mark

struct TSq9Cell
{
    std::int32_t X = 0; // left pixel; 0: not part of the current square
    std::int32_t Y = 0;
    std::int32_t Ring = 0;
    std::int32_t Corner = 0;
    platform::TColor Color = Sq9NoColour;
    std::uint8_t Kind = 0; // 0 none, 1 red fill, 2 blue fill
    std::uint8_t CycleMark = 0;
    std::uint8_t Frame = 0;
    double Date = 0;
    double Angle = 0;
    double MidAngle = 0;

    bool Marked() const { return Color != Sq9NoColour || Kind || CycleMark || Frame; }
    void ClearMark()
    {
        Color = Sq9NoColour;
        Kind = CycleMark = Frame = 0;
    }
};

// The build parameters (the window's controls).
struct TSq9Params
{
    int Cycles = 18;
    int Initial = 1;
    int Step = 1;     // as entered; 0 works as 1 for values and prices
    double Scale = 1; // cell units per dollar
    int Year = 2000, Month = 1, Day = 1;
    int DateStep = 1; // days
    bool NoWeekend = true;
    bool Anticlockwise = false;
    bool DataContent = false; // the cells show dates ("Data") instead of values ("Price")
    int Font = 11;            // cell text height in pixels
    bool Square = false;      // "Height=Width"
};

// The scale choices of "Scale:", in the list's order.
inline constexpr double Sq9Scales[] = {1000, 100, 10, 1, 0.1, 0.01, 0.001};

struct TSuppResistLine
{
    double Price = 0;
    TLineStyleRec Style;
};

// Where the square takes its moments from: the price history's offset in hours at a calendar date
// (12:00) and at a moment. Without them the offsets are 0.
struct TSq9Zone
{
    std::function<double(int Year, int Month, int Day)> OffsetAtDate;
    std::function<double(double T)> OffsetAtT;
};

// The cell font of the square: the chart font at Font pixels, black, plain.
void SetSq9CellFont(platform::Canvas& Canvas, std::string_view FontName, int Font);

class TSquareOfNine
{
public:
    TSquareOfNine();

    TSq9Params Params;
    std::vector<TSq9Cell> Cells; // cell n at index n (1..Sq9Capacity)
    std::vector<TSuppResistLine> Lines;
    int CellW = 4, CellH = 4; // cell size
    int W = 0, H = 0;         // drawing size
    int CX = 0, CY = 0;       // centre
    int Count = 0;            // cells of the current square

    // The cell size of the parameters, the text measured on Canvas with the cell font set.
    static void CellSize(const TSq9Params& P, platform::Canvas& Measure, int& W, int& H);
    // Lays out the square of P with cells of CellWidth x CellHeight.
    void Build(const TSq9Params& P, int CellWidth, int CellHeight, const TSq9Zone& Zone = {});

    std::int64_t CellValue(int N) const;
    double CellPrice(int N) const;
    bool Built(int N) const
    {
        return N >= 1 && N <= Sq9Capacity && Cells[static_cast<std::size_t>(N)].X >= 1;
    }
    TSq9Cell& Cell(int N) { return Cells[static_cast<std::size_t>(N)]; }
    const TSq9Cell& Cell(int N) const { return Cells[static_cast<std::size_t>(N)]; }

    std::optional<int> PriceToCell(double Price) const;
    std::optional<int> DateToCell(double T) const;
    // Mode 0: the cell whose angle interval holds A; mode 1: of that cell and its neighbours, the one
    // whose middle is nearest (the lower on a tie).
    std::optional<int> FindCellByAngle(int Mode, double A) const;
    // The cell under a pixel of a paint box of BoxW x BoxH (none within half a cell of its edges).
    std::optional<int> HitTest(int X, int Y, int BoxW, int BoxH) const;
    // The polar angle of a pixel around the centre in cell units, 0..360, growing in the winding sense.
    double PointAngle(int X, int Y) const;
    // The first and last cell of cell N's ring.
    void RingBounds(int N, int& First, int& Last) const;

    // --- marking (of cell N; nothing when N is not a cell of the square) ---
    void AddLine(int N, platform::TColor Colour);
    // Division marks of 45, 60, 90 or 120 degrees.
    void MarkDivisions(int N, int Degrees);
    // The cell and the cells Angles further along the spiral.
    void MarkPattern(int N, const std::vector<double>& Angles, platform::TColor Colour);
    void MarkCycle(int N);
    void MarkCell(int N);
    void UnmarkCell(int N);
    // The cell of a price or a moment takes the colour (no line).
    void ColourPrice(double Price, platform::TColor Colour);
    void ColourDate(double T, platform::TColor Colour);
    void ClearMarks();
    void ClearMarksAndLines();

    // The marks and lines of a square file: sections "POS" and "SUP".
    void WriteMarks(TSpecIniFile& Ini) const;
    // After the rebuild: lines and marks cleared, then those of the file (at most one line for each
    // key of "SUP").
    void ReadMarks(const TSpecIniFile& Ini);
    // Why the file's marks cannot be read (its [SUP] COUNT is more than the keys of "SUP"); empty
    // when they can. Asked before anything of the file is taken.
    static std::string MarksDamage(const TSpecIniFile& Ini, std::string_view FileName);

private:
    std::vector<std::int32_t> grid_; // the cell at each grid place of the current square
    int gridSide_ = 0;
    int gridLeft_ = 0, gridTop_ = 0;
};

// The division colours of 45, 60, 90 and 120 degrees.
platform::TColor Sq9DivisionColour(int Degrees);
// The words of a pattern text (blanks or semicolons between them) that read as numbers, a point or a
// comma as the decimal separator.
std::vector<double> ParseSq9Angles(std::string_view Text);

} // namespace qv
