// The planetary-lines figure: its moments from a crafted metrics file (the Sun alone moving a degree
// a day), its labels and step list, and the lines it paints.
#include "../../../astro/planetarytime/metrics_fixture.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "chart/figures/families/painting_fixture.hpp"
#include "core/formula/formula_evaluator.hpp"
#include "core/glyphs/angle_texts.hpp"

#include <algorithm>
#include <cmath>

using namespace figuretest;

namespace {

// At and DayOf must read the same grid: one turns days into moments, the other turns moments back,
// and the expected days below rest on their being inverses.
const qv::TMetricsGrid& kGrid = qv::DefaultMetricsGrid;
// With the Sun at 0.5 degree a grid step, day 0 stands at 500 degrees and day 50 at 0.5 * 1100 =
// 550. Expected angles have to start from this offset.
constexpr double U0 = 1000; // the grid position at the chart's left edge
double At(double Day)       // two grid steps a day
{
    return metricstest::MomentAt(kGrid, U0 + 2 * Day);
}

// Gives each test a planetary object built on its own crafted metrics, so expected moments follow
// from simple arithmetic: a degree of the Sun is a day, and a day is a pixel column.
class PlanetaryLines : public FigurePainting
{
protected:
    // Declared before time_, so it is destroyed after it: the folder outlives the object that was
    // given its path.
    testsupport::ScratchFolder folder_;
    std::unique_ptr<qv::TPlanetary_T> time_;
    // Labels assigns this global directly, hence the guard for the length of a test.
    testsupport::SettingGuard<std::int32_t> critical_{qv::QV_Critical_X_Cycles_For_Angle_Presentation};

    PlanetaryLines()
    {
        // The Sun a degree a day (geocentric and heliocentric), Jupiter a tenth of a degree a day, Mars
        // turning back and forth every few days.
        metricstest::WriteMetrics(
            folder_.path() / "Metrics_qv_v7.dat",
            {metricstest::CraftedMetric(0, 0, 0, [](double u) { return 0.5 * u; }),
             metricstest::CraftedMetric(0, 0, 1, [](double u) { return 0.5 * u; }),
             metricstest::CraftedMetric(4, 4, 0, [](double u) { return 0.05 * u + 3 * std::sin(0.3 * u); }),
             metricstest::CraftedMetric(5, 5, 0, [](double u) { return 0.05 * u; })});
        // Built only after the metrics are written, so the file is in place whenever the object
        // reads it.
        time_ = std::make_unique<qv::TPlanetary_T>(folder_.path());
    }
    // The chart shows days 0..200 of the crafted angle, a day a pixel column.
    qv::TFigurePaint Planetary(painttest::Picture& Pic, int Pass = 0) const
    {
        qv::TFigurePaint p = Paint(Pass);
        p.Canvas = &Pic.c();
        // Replaces the 0..200 times of Paint with real moments 200 days apart. The rectangle is
        // 200 wide, so day d still falls on column d, and price p on row 100 - p.
        p.TimeFrom = At(0);
        p.TimeTo = At(200);
        return p;
    }
    std::unique_ptr<TPrimitive> Lines(int SubKind, double Day1, double Day2)
    {
        auto f = Make(13, SubKind);
        // Both objects are the Sun, so the tests measure one body's own motion rather than the
        // angle of a pair.
        f->Pl_Time_Lines_Obj1 = f->Pl_Time_Lines_Obj2 = 0;
        // Red for event lines and blue for the anchors lets a test tell from a pixel which of the
        // two was painted last.
        f->Parallel_Line_Line = {static_cast<std::int32_t>(Red), 0xFFFFFF, 0, 1};
        f->Cycle_Line_Style = {static_cast<std::int32_t>(platform::clBlue), 0xFFFFFF, 0, 1};
        Place(*f, {{At(Day1), 20}, {At(Day2), 60}});
        return f;
    }
    static bool ColumnDrawn(painttest::Picture& Pic, int X)
    {
        // Asks for ink at two distant rows, so a mark that touches just one of them does not pass
        // for a vertical line.
        return !Pic.IsWhite(X, 50) && !Pic.IsWhite(X, 90);
    }
};

double DayOf(double T)
{
    // Undoes At: At(10) lies 20 grid steps after At(0), and 20 / 2 gives 10 again.
    return (T - At(0)) / (2 * static_cast<double>(kGrid.Step));
}

} // namespace

TEST_F(PlanetaryLines, EquidistantMomentsEveryTenDaysBothWays)
{
    painttest::Picture pic(200, 100);
    auto f = Lines(0, 50, 60);
    const qv::TPlanetaryMoments m = qv::PlanetaryLineMoments(*f, Planetary(pic), *time_);
    // The anchors are ten days apart and the Sun moves a degree a day, so the step is 10 degrees.
    EXPECT_NEAR(m.D, 10, 1e-6);
    EXPECT_NEAR(m.A, 0.5 * (U0 + 100), 1e-6) << "the angle at the earlier anchor";
    ASSERT_FALSE(m.Moments.empty());
    EXPECT_TRUE(std::is_sorted(m.Moments.begin(), m.Moments.end()));
    EXPECT_LT(DayOf(m.Moments.front().first), 0) << "the search reaches into the widened range";
    EXPECT_GT(DayOf(m.Moments.back().first), 200);
    for (const auto& [t, y] : m.Moments) {
        const double day = DayOf(t);
        // Anchors at days 50 and 60 put the moments on multiples of ten days. The distance to the
        // nearest multiple is checked, so the test does not depend on how many moments the widened
        // search finds.
        EXPECT_NEAR(day - 10 * std::round(day / 10), 0, 1e-3) << day;
    }
    // Both anchors at one moment: no step.
    auto g = Lines(0, 50, 50);
    EXPECT_TRUE(qv::IsEmptyValue(qv::PlanetaryLineMoments(*g, Planetary(pic), *time_).D));
}

TEST_F(PlanetaryLines, PaintsEventLinesAndKeepsThemWithoutThePlanetaryObject)
{
    // One pixel more than the chart rectangle each way, so that column 200, the right edge, exists
    // and can be read.
    painttest::Picture pic(201, 101);
    auto f = Lines(0, 50, 60);
    f->Pl_Time_Lines_Point_Angle = 0;
    qv::DrawPlanetaryLines(*f, Planetary(pic), time_.get());
    // Painting the background also stores the moments in the figure; the later calls are checked
    // against that stored list.
    EXPECT_FALSE(f->Line_Times.empty());
    for (int x : {0, 10, 30, 120, 200})
        EXPECT_TRUE(ColumnDrawn(pic, x)) << x << ": an event line, the edges included";
    EXPECT_EQ(pic.At(30, 50), Red);
    EXPECT_EQ(pic.At(60, 50), Red) << "the anchors' own moments are event lines too, drawn over them";
    for (int x : {5, 35, 155})
        EXPECT_TRUE(pic.IsWhite(x, 50)) << x;

    // Pass 1 draws no lines; without the planetary object the anchors alone, the list kept.
    const auto kept = f->Line_Times;
    // Column 30 held an event line in the background pass, so white here shows that the pass
    // number alone suppresses it.
    painttest::Picture fore(201, 101);
    qv::DrawPlanetaryLines(*f, Planetary(fore, 1), time_.get());
    EXPECT_TRUE(fore.IsWhite(30, 50));
    painttest::Picture none(201, 101);
    qv::DrawPlanetaryLines(*f, Planetary(none), nullptr);
    EXPECT_EQ(f->Line_Times, kept);
    // These two columns were red above. With no event lines to cover them, the anchors' own blue
    // shows.
    EXPECT_EQ(none.At(50, 50), platform::clBlue);
    EXPECT_EQ(none.At(60, 50), platform::clBlue);
    EXPECT_TRUE(none.IsWhite(30, 50));
}

TEST_F(PlanetaryLines, ReturnsOfOneCycleForADirectBodyAreTheAnchorOnly)
{
    painttest::Picture pic(200, 100);
    auto f = Lines(1, 50, 60);
    const qv::TPlanetaryMoments m = qv::PlanetaryLineMoments(*f, Planetary(pic), *time_);
    // A body that only moves forward passes an angle once in a cycle; at a degree a day the Sun
    // needs 360 days to stand there again. That leaves the second anchor, day 60, with step 0.
    ASSERT_EQ(m.Moments.size(), 1u);
    EXPECT_NEAR(DayOf(m.Moments[0].first), 60, 1e-3);
    EXPECT_EQ(m.Moments[0].second, 0);
}

TEST_F(PlanetaryLines, StepsInStepOrderAndOnlyThoseAfterTheAnchorDrawn)
{
    painttest::Picture pic(201, 101);
    // Day 100, the second anchor, is where the steps are counted from; the first anchor at day 50
    // does not enter the expected days.
    auto f = Lines(3, 50, 100);
    f->Pl_Time_Lines_Steps = "15 30 45";
    f->Pl_Time_Lines_Point_Angle = 0;
    qv::DrawPlanetaryLines(*f, Planetary(pic), time_.get());
    ASSERT_EQ(f->Line_Times.size(), 6u);
    // The list runs step by step, forward before backward, and so is not sorted by time: 15 gives
    // days 115 and 85, then 30 gives 130 and 70. Each entry keeps its signed step.
    const double days[] = {115, 85, 130, 70, 145, 55};
    const double steps[] = {15, -15, 30, -30, 45, -45};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(DayOf(f->Line_Times[i].first), days[i], 1e-3) << i;
        EXPECT_EQ(f->Line_Times[i].second, steps[i]) << i;
    }
    for (int x : {100, 115, 130, 145})
        EXPECT_TRUE(ColumnDrawn(pic, x)) << x;
    // These moments are in Line_Times, as checked above, yet stay unpainted: the stored list holds
    // more than the picture shows.
    for (int x : {85, 70, 55})
        EXPECT_TRUE(pic.IsWhite(x, 50)) << x << ": before the anchor";
}

TEST_F(PlanetaryLines, StepListKeepsTheEvaluatorsVariables)
{
    // Defined before the list is read, so the last word can evaluate to 7. The lookup further down
    // shows that reading a step list leaves the variable in place.
    qv::FormulaSetVariable("QVTESTSTEP", false, 7);
    const std::vector<double> steps = qv::PlanetaryStepList("15;30 ;  22.3 nonsense( QVTESTSTEP");
    // Semicolons and blanks both separate, and a word that cannot be evaluated is dropped without
    // ending the list: five words give four steps.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0], 15);
    EXPECT_EQ(steps[1], 30);
    EXPECT_NEAR(steps[2], 22.5, 1e-9) << "22.3 is 22 degrees 30 minutes";
    EXPECT_EQ(steps[3], 7);
    EXPECT_GE(qv::FormulaFindVariable("QVTESTSTEP"), 0);
    EXPECT_TRUE(qv::PlanetaryStepList("").empty());
}

TEST_F(PlanetaryLines, Labels)
{
    auto f = Make(13, 0);
    f->Pl_Time_Lines_Obj1 = f->Pl_Time_Lines_Obj2 = 0;
    // Equal objects give a single name; different ones are joined by a hyphen, as below.
    EXPECT_EQ(qv::PlanetaryPairText(*f), "Sun");
    EXPECT_EQ(qv::PlanetaryEventLabel(*f, 0, 45.5), " Sun  " + qv::ZodiacPositionToText(201, 45.5));
    // The step's sign is not shown: -10 is written as 10 degrees.
    EXPECT_EQ(qv::PlanetaryEventLabel(*f, -10, 45.5), qv::AngleToText(1, 10));
    f->Pl_Time_Lines_Obj2 = 5;
    f->Pl_Time_Lines_Point_Angle = 2;
    EXPECT_EQ(qv::PlanetaryPairText(*f), "Sun-Jup");
    EXPECT_EQ(qv::PlanetaryEventLabel(*f, 10, 45.5), " Sun-Jup  " + qv::AngleToText(1, 10));
    EXPECT_EQ(qv::PlanetaryEventLabel(*f, 0, 45.5),
              " Sun-Jup  " + qv::AngleToText(1, 360 - 45.5 - 1.0 / 10800))
        << "a pair's angle counted the other way";
    // The angle is first brought into one circle, 405.5 - 360 = 45.5. The added 1/10800 degree is
    // a third of an arc second; in the label above the same amount is subtracted, because the
    // angle is counted the other way there.
    EXPECT_EQ(qv::PlanetaryAnchorLabel(*f, 405.5), " Sun-Jup  " + qv::AngleToText(1, 45.5 + 1.0 / 10800));

    f->Pl_Time_Lines_Point_Angle = 1;
    qv::QV_Critical_X_Cycles_For_Angle_Presentation = 5;
    EXPECT_EQ(qv::PlanetaryStepLabel(*f, 360), " 1 cyc");
    // 1900 / 360 = 5.277..., shown with two decimals. A whole number of cycles, as in the line
    // before, has none.
    EXPECT_EQ(qv::PlanetaryStepLabel(*f, 1900), " 5.28 cyc");
    qv::QV_Critical_X_Cycles_For_Angle_Presentation = 0;
    EXPECT_EQ(qv::PlanetaryStepLabel(*f, 360), " 1C");
    // With the setting at 0 the same step is split into whole cycles and a rest: 1900 = 5 * 360 +
    // 100. A rest of zero is left out, as for 360.
    EXPECT_EQ(qv::PlanetaryStepLabel(*f, 1900), " 5C " + qv::AngleToText(1, 100));
}

namespace {

// Fans over a series of a bar a day at the days 0..200 of the crafted angles.
class PlanetaryFans : public PlanetaryLines
{
protected:
    // Fan lines are checked at the moments of these bars. Bars on whole days let PriceAt find a
    // point at a whole day.
    std::unique_ptr<qv::TTime_Set> bars_ = Series(Day);
    PlanetaryFans()
    {
        for (int d = 0; d <= 200; ++d)
            AddClose(*bars_, At(d), 50);
        bars_->CalcTimeBounds();
        bars_->CalcRanges();
        bars_->BuildBarTimes(At(200));
    }
    std::unique_ptr<TPrimitive> Fan(int Kind, int SubKind, double Day1, double Price1, double Day2,
                                    double Price2)
    {
        auto f = TPrimitive::Create(Kind, 0, *bars_, SubKind);
        // Kind 22 is set up through the PlLines_ fields and kind 24 through the PlLines1_ fields,
        // so both are set here and one helper serves both.
        f->PlLines_Zod = f->PlLines1_Zod = 0;
        Place(*f, {{At(Day1), Price1}, {At(Day2), Price2}});
        return f;
    }
    // Hides the base fixture's Lines, which builds a figure; in the tests of this fixture the name
    // means the computed fan lines.
    std::vector<qv::TFanLine> Lines(const TPrimitive& F)
    {
        painttest::Picture pic(201, 101);
        return qv::PlanetaryFanLines(F, Planetary(pic, 1), *time_);
    }
    // The price of the line at a day (none when the line has no point there).
    static std::optional<double> PriceAt(const qv::TFanLine& L, double Day)
    {
        // Compares within a millionth of a day, since moments converted back to days carry
        // rounding. It does not interpolate: a day without a point gives no price.
        for (const auto& p : L.Points)
            if (std::fabs(DayOf(p[0]) - Day) < 1e-6) return p[1];
        return std::nullopt;
    }
};

} // namespace

TEST_F(PlanetaryFans, HarmonicsFromPointTwoStandOneTwoThreeFour)
{
    auto f = Fan(24, 0, 40, 30, 50, 50);
    f->PlLines1_H = "1, 2;x 3 4";
    const std::vector<qv::TFanLine> lines = Lines(*f);
    ASSERT_EQ(lines.size(), 4u) << "the word that is not a number is skipped";
    for (std::size_t h = 0; h < 4; ++h) {
        ASSERT_FALSE(lines[h].Points.empty());
        EXPECT_NEAR(DayOf(lines[h].Points.front()[0]), 50, 1e-6) << "from point 2 on";
        EXPECT_NEAR(*PriceAt(lines[h], 50), 50, 1e-6);
        // For the second harmonic, ten days are 10 degrees at 2 * 10 price units each: 50 + 200 =
        // 250. That is far above the chart's 100, so the points are not cut to the visible prices.
        EXPECT_NEAR(*PriceAt(lines[h], 60), 50 + 100.0 * (h + 1), 1e-3) << "10 per degree, a degree a day";
    }
    f->PlLines1_Mirror = true;
    f->PlLines1_H = "2";
    const std::vector<qv::TFanLine> mirrored = Lines(*f);
    // One harmonic now gives two lines, the original first and its mirror second.
    ASSERT_EQ(mirrored.size(), 2u);
    EXPECT_NEAR(*PriceAt(mirrored[1], 60), 50 - 200, 1e-3) << "the mirror falls where the first rises";
    f->PlLines1_H = "";
    EXPECT_TRUE(Lines(*f).empty());
}

TEST_F(PlanetaryFans, MultiPlanetaryCopiesAndBodies)
{
    auto f = Fan(22, 0, 40, 30, 50, 50);
    f->PlLines_Obj = qv::MakeByteSet({0, 12});
    f->PlLines_Scale = 6; // 1 per degree
    f->PlLines_H = 3;
    std::vector<qv::TFanLine> lines = Lines(*f);
    ASSERT_EQ(lines.size(), 5u) << "five copies; a body above 9 is ignored";
    // A harmonic of 3 sets the copies 360 / 3 = 120 degrees apart, which is 120 price units at 1
    // per degree: two below, the line through point 2, two above.
    const double shifts[] = {-240, -120, 0, 120, 240};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(*PriceAt(lines[i], 50), 50 + shifts[i], 1e-6) << i;
        EXPECT_NEAR(*PriceAt(lines[i], 60), 60 + shifts[i], 1e-3) << i;
        EXPECT_FALSE(PriceAt(lines[i], 49)) << "only to the right of point 2";
    }
    // Point 2 left of point 1: still from point 2 to the right.
    auto g = Fan(22, 0, 80, 30, 50, 50);
    g->PlLines_Obj = qv::MakeByteSet({0});
    EXPECT_NEAR(DayOf(Lines(*g).at(0).Points.front()[0]), 50, 1e-6);
    // The heliocentric Moon has no angle: left out.
    g->PlLines_Zod = 1;
    g->PlLines_Obj = qv::MakeByteSet({0, 1});
    lines = Lines(*g);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Color, g->PlLines_Color[0]);
}

TEST_F(PlanetaryFans, FreeScaleRunsTheScaleBodyThroughBothPoints)
{
    auto f = Fan(22, 1, 20, 20, 120, 70);
    f->PlLines_Obj = qv::MakeByteSet({0, 5});
    f->PlLines_ScaleObj = 5;
    const std::vector<qv::TFanLine> lines = Lines(*f);
    ASSERT_EQ(lines.size(), 2u);
    // Jupiter, second in the set, moves 10 degrees in the 100 days between the points while the
    // price rises by 50. The scale is thus derived from the points, 5 per degree, not taken from a
    // setting.
    EXPECT_NEAR(*PriceAt(lines[1], 20), 20, 1e-6);
    EXPECT_NEAR(*PriceAt(lines[1], 120), 70, 1e-6);
    EXPECT_FALSE(PriceAt(lines[1], 19)) << "from point 1 towards point 2";
    // Point 2 before point 1: to the left of point 1.
    auto g = Fan(22, 1, 120, 20, 20, 70);
    g->PlLines_Obj = qv::MakeByteSet({5});
    g->PlLines_ScaleObj = 5;
    const std::vector<qv::TFanLine> left = Lines(*g);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NEAR(DayOf(left[0].Points.back()[0]), 120, 1e-6);
    // Both anchors at one angle: no lines.
    auto h = Fan(22, 1, 20, 20, 20, 70);
    // Sharing day 20, the points have no angle between them for whichever body sets the scale, so
    // no price per degree can be derived.
    EXPECT_TRUE(Lines(*h).empty());
}

TEST_F(PlanetaryFans, PaintsOnlyWithThePlanetaryObject)
{
    auto f = Fan(24, 0, 40, 30, 50, 50);
    f->PlLines1_H = "1";
    f->PlLines1_Scale = 5; // a tenth per degree: a tenth a day
    f->Fib_Base_Line = {static_cast<std::int32_t>(Red), 0xFFFFFF, 0, 1};
    painttest::Picture none(201, 101);
    qv::TFigurePaint p = Planetary(none, 1);
    // Edit mode asks for handles, which makes the blank picture a stronger check: without the
    // planetary object even those are left out.
    p.EditMode = true;
    qv::DrawPlanetaryFans(*f, p, nullptr);
    EXPECT_EQ(none.Finish().pixel(50, 50), qRgb(255, 255, 255));
    for (int x = 0; x < 201; x += 10)
        EXPECT_TRUE(none.IsWhite(x, 50)) << "nothing, not even the handle";
    painttest::Picture pic(201, 101);
    // Built anew because the paint data points to the canvas of one picture.
    p = Planetary(pic, 1);
    qv::DrawPlanetaryFans(*f, p, time_.get());
    // A hundred days after point 2 the line has risen by 100 * 0.1 = 10, from 50 to 60, and price
    // 60 is row 40.
    EXPECT_EQ(pic.At(150, 40), Red) << "price 60 at day 150";
    EXPECT_TRUE(pic.IsWhite(30, 50));
}

TEST_F(PlanetaryFans, ManyBarsAColumnDrawTheSamePixelsAsSegmentBySegment)
{
    // Forty bars a day over the 200 columns: steep and shallow lines, rising and mirrored, of bodies
    // that move one way and of one that turns.
    auto many = Series(Day);
    // 8001 bars, about forty to a pixel column, so that many points of a line share a column and
    // painting has something to condense.
    for (int k = 0; k <= 200 * 40; ++k)
        AddClose(*many, At(k / 40.0), 50);
    many->CalcTimeBounds();
    many->CalcRanges();
    many->BuildBarTimes(At(200));
    for (auto [kind, body] : {std::pair{22, 0}, {24, 0}, {24, 4}}) {
        auto f = TPrimitive::Create(kind, 0, *many, 0);
        f->PlLines_Zod = f->PlLines1_Zod = 0;
        Place(*f, {{At(40), 30}, {At(50), 50}});
        f->PlLines_Obj = qv::MakeByteSet({0, 4, 5});
        f->PlLines1_Obj = body;
        f->PlLines_Scale = 7; // 10 per degree
        f->PlLines_H = 3;
        f->PlLines_Mirror = f->PlLines1_Mirror = true;
        // The steepest harmonic is over twenty times the shallowest, so one picture holds both
        // nearly flat lines and lines that cross many rows within a column.
        f->PlLines1_H = "0.3 1 7";
        f->PlLines1_Scale = 6;
        f->Fib_Base_Line = {static_cast<std::int32_t>(Red), 0xFFFFFF, 0, 1};
        painttest::Picture pic(201, 101), ref(201, 101);
        qv::DrawPlanetaryFans(*f, Planetary(pic, 1), time_.get());
        const qv::TFigurePaint p = Planetary(ref, 1);
        platform::Canvas& c = ref.c();
        // The lines run beyond the visible prices, so the reference has to be cut to the chart
        // rectangle to be comparable.
        c.SetClipRect({p.ChartRect.Left, p.ChartRect.Top, p.ChartRect.Right, p.ChartRect.Bottom});
        const std::vector<qv::TFanLine> lines = qv::PlanetaryFanLines(*f, p, *time_);
        ASSERT_FALSE(lines.empty());
        for (const qv::TFanLine& line : lines) {
            // Makes sure the reference really is drawn from dense points; with few of them the
            // comparison would prove little.
            ASSERT_GT(line.Points.size(), 1000u) << "many bars a column";
            c.pen.Color = static_cast<platform::TColor>(line.Color);
            c.pen.Width = line.Width;
            c.MoveTo(p.px(line.Points[0][0]), p.py(line.Points[0][1]));
            // Skips points that land on the pixel where the pen already stands, so every LineTo in
            // the reference covers a real move.
            for (const auto& pt : line.Points)
                if (p.px(pt[0]) != c.PenPos().x() || p.py(pt[1]) != c.PenPos().y())
                    c.LineTo(p.px(pt[0]), p.py(pt[1]));
        }
        c.ClearClipRect();
        EXPECT_TRUE(pic.Finish() == ref.Finish()) << "kind " << kind << " body " << body;
        // Two blank pictures would also be equal, so a minimum of ink is required as well.
        EXPECT_GT(pic.Ink({0, 0, 201, 101}), 400)
            << "kind " << kind << " body " << body << ": steep lines drawn";
    }
}
