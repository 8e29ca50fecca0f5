// The Fibonacci retracements, expansion, zones and ellipses.
#include "chart/figures/families/painting_fixture.hpp"

#include <cmath>

using namespace figuretest;

namespace {

// Looks a level up by its record's place in the ratio table, not by its position in the list,
// because records left out make the two differ. The pointer leads into the caller's vector, so it
// has to be fetched again after the vector is replaced; null means that the record gave no level.
const qv::TFibLevel* LevelOf(const std::vector<qv::TFibLevel>& Levels, int Index)
{
    for (const auto& l : Levels)
        if (l.Index == Index) return &l;
    return nullptr;
}

} // namespace

TEST_F(FigurePainting, FibonacciLevels)
{
    auto f = Make(2);
    Place(*f, {{10, 20}, {110, 70}});
    std::vector<qv::TFibLevel> levels = qv::FibonacciLevels(*f);
    ASSERT_EQ(levels.size(), 8u) << "the eight shown records of the built-in table";
    const qv::TFibLevel* golden = LevelOf(levels, 2);
    ASSERT_TRUE(golden);
    // The spans are 100 in time and 50 in price: 20 + 30.9 = 50.9 and 10 + 61.8 = 71.8.
    EXPECT_DOUBLE_EQ(golden->Price, 20 + 0.618 * 50);
    EXPECT_DOUBLE_EQ(golden->Time, 10 + 0.618 * 100);
    // Inverted: from point 2 back toward point 1.
    f->Fib_InvertPrice = true;
    f->Fib_InvertTime = true;
    levels = qv::FibonacciLevels(*f);
    golden = LevelOf(levels, 2);
    ASSERT_TRUE(golden);
    // The same shares are now taken off point 2: 70 - 30.9 = 39.1 and 110 - 61.8 = 48.2.
    EXPECT_DOUBLE_EQ(golden->Price, 70 - 0.618 * 50);
    EXPECT_DOUBLE_EQ(golden->Time, 110 - 0.618 * 100);
    // From point 3 when it is set, with the span of points 1 and 2 (the invert flags still choose
    // its sign).
    auto x = Make(2, 2);
    Place(*x, {{10, 20}, {110, 70}, {50, 40}});
    levels = qv::FibonacciLevels(*x);
    golden = LevelOf(levels, 2);
    ASSERT_TRUE(golden);
    EXPECT_DOUBLE_EQ(golden->Price, 40 + 0.618 * 50);
    EXPECT_DOUBLE_EQ(golden->Time, 50 + 0.618 * 100);
    x->Fib_InvertPrice = true;
    // The temporary vector lives until the end of this full expression, so the pointer may be read
    // here but not kept.
    EXPECT_DOUBLE_EQ(LevelOf(qv::FibonacciLevels(*x), 2)->Price, 40 - 0.618 * 50);
    // Only the ratios above 100.
    x->Fib_InRec_Prolong = 1;
    levels = qv::FibonacciLevels(*x);
    EXPECT_EQ(LevelOf(levels, 3), nullptr) << "100 % itself is left out";
    EXPECT_NE(LevelOf(levels, 4), nullptr);
    // The comparison is strict and goes by the ratio's value, not by the record's place: the same
    // record comes back at 100.1.
    x->FibRatios[3].Value = 100.1;
    EXPECT_NE(LevelOf(qv::FibonacciLevels(*x), 3), nullptr);
    x->Fib_InRec_Prolong = 2;
    EXPECT_TRUE(qv::FibonacciLevels(*x).empty());
}

TEST_F(FigurePainting, FibonacciLabels)
{
    auto f = Make(2);
    Place(*f, {{10, 20}, {110, 70}});
    const qv::TFibRatio& r382 = f->FibRatios[0];
    const qv::TFibRatio& r1618 = f->FibRatios[6];
    // 2 shows the ratio alone, so the price of 1100 does not appear; 0 shows the price alone, 1
    // both and 3 neither.
    f->Fib_Percent = 2;
    EXPECT_EQ(qv::FibPriceLabel(*f, r1618, 1100, true), "Ex: 161.8%");
    EXPECT_EQ(qv::FibPriceLabel(*f, r382, 1100, true), "38.2%");
    EXPECT_EQ(qv::FibPriceLabel(*f, f->FibRatios[3], 1100, true), "100.0%") << "100 has no prefix";
    f->Fib_Percent = 0;
    EXPECT_EQ(qv::FibPriceLabel(*f, r382, 1234.5, true), "1234.50");
    f->Fib_Percent = 1;
    EXPECT_EQ(qv::FibPriceLabel(*f, r382, 1234.5, true), "38.2% 1234.50");
    // The labels are made once for the same price and settings: a price of another sign or a
    // series of another close format gives its own text.
    EXPECT_EQ(qv::FibPriceLabel(*f, r382, 0.0, true), "38.2% 0.00");
    // 0.0 == -0.0 holds in C++, so a kept label found by plain equality would come back without
    // its sign.
    EXPECT_EQ(qv::FibPriceLabel(*f, r382, -0.0, true), "38.2% -0.00");
    // A span of 5 in slot 3 turns the close format to four decimals; CalcRanges below brings back
    // the two that the later labels expect.
    series_->SlotMax[3] = series_->SlotMin[3] + 5;
    EXPECT_EQ(qv::FibPriceLabel(*f, r382, 1234.5, true), "38.2% 1234.5000");
    series_->CalcRanges();
    EXPECT_EQ(qv::FibPriceLabel(*f, r382, 1234.5, true), "38.2% 1234.50");
    f->Fib_Percent = 3;
    EXPECT_EQ(qv::FibPriceLabel(*f, r382, 1234.5, true), "");
    // While placing: ratio and price on every price level, the ratio on every time level, whatever
    // the label settings.
    f->Fib_Digits = false;
    EXPECT_EQ(qv::FibPriceLabel(*f, r382, 1234.5, true), "");
    // False as the last argument stands for a figure still being placed: Fib_Percent is 3 and
    // Fib_Digits is off, yet ratio and price both appear.
    EXPECT_EQ(qv::FibPriceLabel(*f, r382, 1234.5, false), "38.2% 1234.50");
    EXPECT_EQ(qv::FibTimeLabel(*f, r382, 50, false), "38.2%");
    EXPECT_EQ(qv::FibTimeLabel(*f, r382, 50, true), "") << "time labels off";
}

TEST_F(FigurePainting, FibonacciDrawing)
{
    // Only the 61.8 % record, red, price and time.
    auto f = Make(2);
    Place(*f, {{10, 20}, {110, 70}});
    for (auto& r : f->FibRatios)
        r.Visible = 0;
    f->FibRatios[2].Visible = 1;
    f->FibRatios[2].PenColor = static_cast<std::int32_t>(Red);
    f->Fib_Prolong = 3;
    f->Fib_Digits = false;
    f->Fib_Base_Line.Color = static_cast<std::int32_t>(platform::clBlue);
    painttest::Picture p(200, 100);
    Draw(*f, p);
    p.Finish();
    // Rows count down from price 100 at the top: price 50.9 rounds to 51 and gives row 49, time
    // 71.8 gives column 72.
    const int y = 100 - static_cast<int>(std::nearbyint(20 + 0.618 * 50));
    const int x = static_cast<int>(std::nearbyint(10 + 0.618 * 100));
    EXPECT_EQ(p.At(40, y), Red) << "the price level from x1 to x2";
    EXPECT_TRUE(p.IsWhite(150, y)) << "prolongation 3 stops at x2";
    EXPECT_EQ(p.At(x, 90), Red) << "the time level over the whole height";
    EXPECT_EQ(p.At(60, 80), platform::clBlue) << "the base line along point 1's price";
    // Applies-to 2: only the time level; 3: nothing.
    f->FibRatios[2].Extra = 2;
    // A new picture, because p still carries the price level of the first drawing.
    painttest::Picture q(200, 100);
    Draw(*f, q);
    q.Finish();
    EXPECT_TRUE(q.IsWhite(40, y));
    EXPECT_EQ(q.At(x, 90), Red);
    f->FibRatios[2].Extra = 3;
    painttest::Picture r(200, 100);
    Draw(*f, r);
    r.Finish();
    EXPECT_TRUE(r.IsWhite(x, 90));
}

TEST_F(FigurePainting, FibonacciZonesLieBehindTheBars)
{
    auto f = Make(2);
    Place(*f, {{20, 20}, {120, 70}});
    f->Fib_AZ = "0,100,255;;50,x";
    const std::vector<qv::TFibZone> zones = qv::FibonacciZones(f->Fib_AZ);
    // The empty entry between the two semicolons gives no zone, so "50,x" becomes the second one.
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].Color, 255);
    EXPECT_EQ(zones[1].Ratio1, 50);
    EXPECT_EQ(zones[1].Ratio2, 0) << "no number: 0 %";
    EXPECT_EQ(zones[1].Color, 0x00FFFF) << "no colour: yellow";
    f->Fib_AZ = "0,100,255";
    f->Fib_Time = false;
    f->Fib_Prolong = 3;
    for (auto& r : f->FibRatios)
        r.Visible = 0;
    painttest::Picture p(200, 100);
    Draw(*f, p, 0);
    p.Finish();
    // The band covers columns 20 to 120 and, for prices 20 to 70, rows 80 to 30: (60, 50) lies
    // inside it and (10, 50) to its left.
    EXPECT_EQ(p.At(60, 50), Red) << "the band between 0 % and 100 % from x1 to x2 in pass 0";
    EXPECT_TRUE(p.IsWhite(10, 50)) << "prolongation 3: from x1 to x2 only";
    painttest::Picture q(200, 100);
    f->Fib_Base_Line.Color = static_cast<std::int32_t>(platform::clWhite);
    Draw(*f, q, 1);
    q.Finish();
    EXPECT_NE(q.At(60, 50), Red) << "not in the foreground pass";
}

TEST_F(FigurePainting, FibonacciEllipses)
{
    // Points 1 at (50, 50) and 2 at (90, 30) pixels: spans 40 across and 20 up.
    auto f = Make(2, 1);
    Place(*f, {{50, 50}, {90, 70}});
    const qv::TFigurePaint paint = Paint();
    // The setting lies outside the figure, so it is set again before each part that depends on it.
    qv::Primitive_Fib_Ellipse_Adjust_To = 1; // "Outer R"
    EXPECT_EQ(qv::FibEllipseBox(paint, *f, 100), (std::array<int, 4>{10, 30, 90, 70}));
    // The semi-axes shrink with the square of the ratio: 0.5 * 0.5 = 0.25 turns 40 and 20 into 10
    // and 5.
    EXPECT_EQ(qv::FibEllipseBox(paint, *f, 50), (std::array<int, 4>{40, 45, 60, 55})) << "a quarter";
    qv::Primitive_Fib_Ellipse_Adjust_To = 0; // "Inner R"
    const auto inner = qv::FibEllipseBox(paint, *f, 100);
    ASSERT_TRUE(inner);
    // Point 2 now lies on the ellipse instead of at the corner of its box, which takes semi-axes
    // longer by the square root of 2: 40 becomes 56.57, rounded to 57.
    EXPECT_EQ((*inner)[2] - 50, static_cast<int>(std::nearbyint(40 * std::sqrt(2.0))));
    Place(*f, {{50, 50}, {50, 50}});
    EXPECT_FALSE(qv::FibEllipseBox(paint, *f, 100)) << "one pixel: left out";
    // Drawn: the upper half when point 2 is higher.
    Place(*f, {{50, 50}, {90, 70}});
    qv::Primitive_Fib_Ellipse_Adjust_To = 1;
    for (auto& r : f->FibRatios)
        r.Visible = 0;
    f->FibRatios[3].Visible = 1;
    f->FibRatios[3].PenColor = static_cast<std::int32_t>(Red);
    painttest::Picture p(200, 100);
    Draw(*f, p);
    p.Finish();
    // The 100 % ellipse has its centre on row 50. Rows 48 to 51 are in neither count, so the ends
    // of the half at the centre row do not matter.
    EXPECT_GT(p.CountColor({0, 0, 200, 48}, Red), 20) << "the upper half";
    EXPECT_EQ(p.CountColor({0, 52, 200, 100}, Red), 0) << "not the lower";
}
