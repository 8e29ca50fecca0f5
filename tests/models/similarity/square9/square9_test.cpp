// The Square of Nine's geometry: rings, corners and angles in both senses, prices and dates to cells,
// the weekend rule, the division and pattern marks, unmarking, rebuilds and the square file's marks.
#include "core/settings/settings_file.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "models/similarity/square9/square9.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TSquareOfNine Built(int Cycles = 5, bool Anticlockwise = false)
{
    TSquareOfNine s;
    TSq9Params p;
    p.Cycles = Cycles;
    p.Anticlockwise = Anticlockwise;
    p.Year = 2024;
    p.Month = 1;
    p.Day = 1;
    s.Build(p, 20, 10);
    return s;
}

TEST(SquareOfNine, RingsCornersAndAnglesWindBothWays)
{
    const TSquareOfNine s = Built();
    EXPECT_EQ(s.Count, 121);
    EXPECT_TRUE(s.Built(121));
    EXPECT_FALSE(s.Built(122));
    EXPECT_EQ(s.Cell(121).Ring, 6);
    EXPECT_EQ(s.Cell(121).Corner, 1);
    EXPECT_EQ(s.Cell(2).Ring, 2);
    EXPECT_EQ(s.Cell(10).Ring, 3);
    const TSq9Cell& c1 = s.Cell(1);
    // Clockwise ring 2: cell 2 left of the centre at 360, the corners 3, 5, 7, 9.
    EXPECT_EQ(s.Cell(2).X, c1.X - 20);
    EXPECT_EQ(s.Cell(2).Y, c1.Y);
    for (const auto& [n, angle] : {std::pair{2, 360.0}, {3, 405.0}, {5, 495.0}, {7, 585.0}, {9, 675.0}})
        EXPECT_DOUBLE_EQ(s.Cell(n).Angle, angle) << n;
    for (int n = 2; n <= 9; ++n)
        EXPECT_EQ(s.Cell(n).Corner, n % 2 == 1) << n;
    EXPECT_EQ(s.Cell(3).X, c1.X - 20);
    EXPECT_EQ(s.Cell(3).Y, c1.Y - 10);
    EXPECT_EQ(s.Cell(5).X, c1.X + 20);
    EXPECT_EQ(s.Cell(7).Y, c1.Y + 10);
    // Cell 10 lies one row below cell 2's left neighbour.
    EXPECT_EQ(s.Cell(10).X, s.Cell(2).X - 20);
    EXPECT_EQ(s.Cell(10).Y, s.Cell(2).Y + 10);
    // Anticlockwise mirrors it.
    const TSquareOfNine a = Built(5, true);
    for (int n = 1; n <= 121; ++n) {
        EXPECT_EQ(a.Cell(n).X - a.Cell(1).X, -(s.Cell(n).X - s.Cell(1).X)) << n;
        EXPECT_EQ(a.Cell(n).Y, s.Cell(n).Y) << n;
        EXPECT_DOUBLE_EQ(a.Cell(n).Angle, s.Cell(n).Angle);
    }
    // The hit test finds the cells again, and nothing near the box's edges.
    for (int n : {1, 2, 9, 57, 121})
        EXPECT_EQ(s.HitTest(s.Cell(n).X + 10, s.Cell(n).Y + 5, s.W, s.H), n);
    EXPECT_FALSE(s.HitTest(s.Cell(121).X + 5, s.Cell(121).Y + 5, s.W, s.H)); // within half a cell of the edge
    // Angles to cells.
    EXPECT_EQ(s.FindCellByAngle(0, 405.0), 3);
    EXPECT_EQ(s.FindCellByAngle(0, 404.9), 2);
    EXPECT_FALSE(s.FindCellByAngle(0, -1));
    EXPECT_FALSE(s.FindCellByAngle(0, 5000));
    // Mode 1 takes the nearest middle, the lower cell on a tie: 405 is 22.5 from the middles of 2 and 3.
    EXPECT_EQ(s.FindCellByAngle(1, 405.0), 2);
    EXPECT_EQ(s.FindCellByAngle(1, 406.0), 3);
}

TEST(SquareOfNine, PricesAndDatesToCells)
{
    TSquareOfNine s = Built();
    for (const auto& [price, cell] : {std::pair{10.0, 10}, {0.5, 1}, {1.5, 1}})
        EXPECT_EQ(s.PriceToCell(price), cell) << price;
    EXPECT_FALSE(s.PriceToCell(-0.5));
    // A product within 1e-9 of a cell value is that cell: 0.29 x 100 is 28.999999999999996.
    s.Params.Scale = 100;
    EXPECT_EQ(s.PriceToCell(0.29), 29);
    s.Params.Scale = 1;
    // Step 0 works as 1 for values but finds no cell for a price.
    s.Params.Step = 0;
    EXPECT_EQ(s.CellValue(10), 10);
    EXPECT_EQ(s.CellPrice(10), 10.0);
    EXPECT_FALSE(s.PriceToCell(10.0));
    // Dates: cell n holds the n-th moment at 01:00.
    const TSquareOfNine d = Built();
    EXPECT_EQ(d.DateToCell(d.Cell(7).Date), 7);
    EXPECT_EQ(d.DateToCell(d.Cell(7).Date + 0.5 * OneDayJC), 7);
    EXPECT_FALSE(d.DateToCell(d.Cell(1).Date - OneDayJC));
    // "no weekend": Friday 2024-01-05 is followed by Monday 2024-01-08.
    const auto weekday = [](double T) { return WeekdayOfMoment(0, T); };
    for (int n = 1; n < 20; ++n) {
        EXPECT_NE(weekday(d.Cell(n).Date), 1);
        EXPECT_NE(weekday(d.Cell(n).Date), 7);
        if (weekday(d.Cell(n).Date) == 6) EXPECT_EQ(weekday(d.Cell(n + 1).Date), 2);
    }
    // From a Saturday with a 7-day step every advance stops after 30 additions, on a Saturday.
    TSquareOfNine sat;
    TSq9Params p;
    p.Cycles = 5;
    p.Year = 2024;
    p.Month = 1;
    p.Day = 6;
    p.DateStep = 7;
    sat.Build(p, 20, 10);
    EXPECT_EQ(weekday(sat.Cell(1).Date), 7);
    EXPECT_NEAR(sat.Cell(2).Date - sat.Cell(1).Date, 30 * 7 * OneDayJC, 1e-12);
    EXPECT_EQ(weekday(sat.Cell(2).Date), 7);
}

TEST(SquareOfNine, MarksAndLines)
{
    TSquareOfNine s = Built();
    s.MarkDivisions(12, 45);
    std::vector<int> coloured;
    for (int n = 1; n <= s.Count; ++n)
        if (s.Cell(n).Color == Sq9DivisionColour(45)) coloured.push_back(n);
    EXPECT_EQ(coloured, (std::vector<int>{10, 12, 14, 16, 18, 20, 22, 24}));
    ASSERT_EQ(s.Lines.size(), 8u);
    EXPECT_EQ(s.Lines[0].Price, 14.0);
    EXPECT_EQ(s.Lines[7].Price, 12.0);
    s.ClearMarksAndLines();
    s.MarkDivisions(30, 120);
    ASSERT_EQ(s.Lines.size(), 3u);
    EXPECT_EQ(s.Lines[0].Price, 38.0);
    EXPECT_EQ(s.Lines[1].Price, 46.0);
    EXPECT_EQ(s.Lines[2].Price, 30.0);
    s.ClearMarksAndLines();
    s.MarkDivisions(5, 90); // ring 2
    EXPECT_TRUE(s.Lines.empty());
    // Pattern angles: the cell and the cells further along; beyond the square nothing.
    s.MarkPattern(12, ParseSq9Angles("90;180 x 1e6"), 0x123456);
    ASSERT_EQ(s.Lines.size(), 3u);
    EXPECT_EQ(s.FindCellByAngle(0, s.Cell(12).Angle + 90), s.PriceToCell(s.Lines[1].Price));
    EXPECT_EQ(ParseSq9Angles("72 144,5;x"), (std::vector<double>{72, 144.5}));
    // Unmark removes every line at the cell's price, also another mark's.
    s.MarkCell(12);
    EXPECT_EQ(s.Cell(12).Frame, 1);
    s.UnmarkCell(12);
    EXPECT_FALSE(s.Cell(12).Marked());
    for (const TSuppResistLine& l : s.Lines)
        EXPECT_NE(l.Price, 12.0);
    // A rebuild clears colour, cycle and frame marks, keeps Kind and the lines.
    s.MarkCycle(30);
    s.Cell(40).Kind = 2;
    s.MarkCell(41);
    const std::size_t lines = s.Lines.size();
    s.Build(s.Params, 20, 10);
    EXPECT_EQ(s.Cell(30).CycleMark, 0);
    EXPECT_EQ(s.Cell(41).Frame, 0);
    EXPECT_EQ(s.Cell(40).Kind, 2);
    EXPECT_EQ(s.Lines.size(), lines);
    int first = 0, last = 0;
    s.RingBounds(30, first, last);
    EXPECT_EQ(first, 26);
    EXPECT_EQ(last, 49);
}

TEST(SquareOfNine, TheFileKeepsMarksAndLines)
{
    TSquareOfNine s = Built();
    s.Cell(7).Kind = 1;
    s.MarkCell(20);
    s.ColourPrice(33, platform::RGBColor(1, 2, 3));
    TSpecIniFile ini(TSpecIniFile::InMemory{}, "");
    s.WriteMarks(ini);
    TSquareOfNine back = Built();
    back.MarkCell(50);
    back.ReadMarks(ini);
    EXPECT_EQ(back.Cell(7).Kind, 1);
    EXPECT_EQ(back.Cell(20).Frame, 1);
    EXPECT_EQ(back.Cell(33).Color, platform::RGBColor(1, 2, 3));
    EXPECT_EQ(back.Cell(50).Frame, 0);
    ASSERT_EQ(back.Lines.size(), 1u);
    EXPECT_EQ(back.Lines[0].Price, 20.0);
    EXPECT_EQ(back.Lines[0].Style.Color, s.Lines[0].Style.Color);
    // No lines: only COUNT 0, and reading it removes every line.
    TSquareOfNine none = Built();
    TSpecIniFile empty(TSpecIniFile::InMemory{}, "");
    none.WriteMarks(empty);
    EXPECT_EQ(empty.ReadInteger("SUP", "COUNT", -1), 0);
    back.ReadMarks(empty);
    EXPECT_TRUE(back.Lines.empty());
}

} // namespace
