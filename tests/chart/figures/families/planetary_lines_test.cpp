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

const qv::TMetricsGrid& kGrid = qv::DefaultMetricsGrid;
constexpr double U0 = 1000; // the grid position at the chart's left edge
double At(double Day)       // two grid steps a day
{
    return metricstest::MomentAt(kGrid, U0 + 2 * Day);
}

class PlanetaryLines : public FigurePainting
{
protected:
    testsupport::ScratchFolder folder_;
    std::unique_ptr<qv::TPlanetary_T> time_;
    testsupport::SettingGuard<std::int32_t> critical_{qv::QV_Critical_X_Cycles_For_Angle_Presentation};

    PlanetaryLines()
    {
        metricstest::WriteMetrics(folder_.path() / "Metrics_qv_v7.dat",
                                  {metricstest::CraftedMetric(0, 0, 0, [](double u) { return 0.5 * u; })});
        time_ = std::make_unique<qv::TPlanetary_T>(folder_.path());
    }
    // The chart shows days 0..200 of the crafted angle, a day a pixel column.
    qv::TFigurePaint Planetary(painttest::Picture& Pic, int Pass = 0) const
    {
        qv::TFigurePaint p = Paint(Pass);
        p.Canvas = &Pic.c();
        p.TimeFrom = At(0);
        p.TimeTo = At(200);
        return p;
    }
    std::unique_ptr<TPrimitive> Lines(int SubKind, double Day1, double Day2)
    {
        auto f = Make(13, SubKind);
        f->Pl_Time_Lines_Obj1 = f->Pl_Time_Lines_Obj2 = 0;
        f->Parallel_Line_Line = {static_cast<std::int32_t>(Red), 0xFFFFFF, 0, 1};
        f->Cycle_Line_Style = {static_cast<std::int32_t>(platform::clBlue), 0xFFFFFF, 0, 1};
        Place(*f, {{At(Day1), 20}, {At(Day2), 60}});
        return f;
    }
    static bool ColumnDrawn(painttest::Picture& Pic, int X)
    {
        return !Pic.IsWhite(X, 50) && !Pic.IsWhite(X, 90);
    }
};

double DayOf(double T)
{
    return (T - At(0)) / (2 * static_cast<double>(kGrid.Step));
}

} // namespace

TEST_F(PlanetaryLines, EquidistantMomentsEveryTenDaysBothWays)
{
    painttest::Picture pic(200, 100);
    auto f = Lines(0, 50, 60);
    const qv::TPlanetaryMoments m = qv::PlanetaryLineMoments(*f, Planetary(pic), *time_);
    EXPECT_NEAR(m.D, 10, 1e-6);
    EXPECT_NEAR(m.A, 0.5 * (U0 + 100), 1e-6) << "the angle at the earlier anchor";
    ASSERT_FALSE(m.Moments.empty());
    EXPECT_TRUE(std::is_sorted(m.Moments.begin(), m.Moments.end()));
    EXPECT_LT(DayOf(m.Moments.front().first), 0) << "the search reaches into the widened range";
    EXPECT_GT(DayOf(m.Moments.back().first), 200);
    for (const auto& [t, y] : m.Moments) {
        const double day = DayOf(t);
        EXPECT_NEAR(day - 10 * std::round(day / 10), 0, 1e-3) << day;
    }
    // Both anchors at one moment: no step.
    auto g = Lines(0, 50, 50);
    EXPECT_TRUE(qv::IsEmptyValue(qv::PlanetaryLineMoments(*g, Planetary(pic), *time_).D));
}

TEST_F(PlanetaryLines, PaintsEventLinesAndKeepsThemWithoutThePlanetaryObject)
{
    painttest::Picture pic(201, 101);
    auto f = Lines(0, 50, 60);
    f->Pl_Time_Lines_Point_Angle = 0;
    qv::DrawPlanetaryLines(*f, Planetary(pic), time_.get());
    EXPECT_FALSE(f->Line_Times.empty());
    for (int x : {0, 10, 30, 120, 200})
        EXPECT_TRUE(ColumnDrawn(pic, x)) << x << ": an event line, the edges included";
    EXPECT_EQ(pic.At(30, 50), Red);
    EXPECT_EQ(pic.At(60, 50), Red) << "the anchors' own moments are event lines too, drawn over them";
    for (int x : {5, 35, 155})
        EXPECT_TRUE(pic.IsWhite(x, 50)) << x;

    // Pass 1 draws no lines; without the planetary object the anchors alone, the list kept.
    const auto kept = f->Line_Times;
    painttest::Picture fore(201, 101);
    qv::DrawPlanetaryLines(*f, Planetary(fore, 1), time_.get());
    EXPECT_TRUE(fore.IsWhite(30, 50));
    painttest::Picture none(201, 101);
    qv::DrawPlanetaryLines(*f, Planetary(none), nullptr);
    EXPECT_EQ(f->Line_Times, kept);
    EXPECT_EQ(none.At(50, 50), platform::clBlue);
    EXPECT_EQ(none.At(60, 50), platform::clBlue);
    EXPECT_TRUE(none.IsWhite(30, 50));
}

TEST_F(PlanetaryLines, ReturnsOfOneCycleForADirectBodyAreTheAnchorOnly)
{
    painttest::Picture pic(200, 100);
    auto f = Lines(1, 50, 60);
    const qv::TPlanetaryMoments m = qv::PlanetaryLineMoments(*f, Planetary(pic), *time_);
    ASSERT_EQ(m.Moments.size(), 1u);
    EXPECT_NEAR(DayOf(m.Moments[0].first), 60, 1e-3);
    EXPECT_EQ(m.Moments[0].second, 0);
}

TEST_F(PlanetaryLines, StepsInStepOrderAndOnlyThoseAfterTheAnchorDrawn)
{
    painttest::Picture pic(201, 101);
    auto f = Lines(3, 50, 100);
    f->Pl_Time_Lines_Steps = "15 30 45";
    f->Pl_Time_Lines_Point_Angle = 0;
    qv::DrawPlanetaryLines(*f, Planetary(pic), time_.get());
    ASSERT_EQ(f->Line_Times.size(), 6u);
    const double days[] = {115, 85, 130, 70, 145, 55};
    const double steps[] = {15, -15, 30, -30, 45, -45};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(DayOf(f->Line_Times[i].first), days[i], 1e-3) << i;
        EXPECT_EQ(f->Line_Times[i].second, steps[i]) << i;
    }
    for (int x : {100, 115, 130, 145})
        EXPECT_TRUE(ColumnDrawn(pic, x)) << x;
    for (int x : {85, 70, 55})
        EXPECT_TRUE(pic.IsWhite(x, 50)) << x << ": before the anchor";
}

TEST_F(PlanetaryLines, StepListKeepsTheEvaluatorsVariables)
{
    qv::FormulaSetVariable("QVTESTSTEP", false, 7);
    const std::vector<double> steps = qv::PlanetaryStepList("15;30 ;  22.3 nonsense( QVTESTSTEP");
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
    EXPECT_EQ(qv::PlanetaryPairText(*f), "Sun");
    EXPECT_EQ(qv::PlanetaryEventLabel(*f, 0, 45.5), " Sun  " + qv::ZodiacPositionToText(201, 45.5));
    EXPECT_EQ(qv::PlanetaryEventLabel(*f, -10, 45.5), qv::AngleToText(1, 10));
    f->Pl_Time_Lines_Obj2 = 5;
    f->Pl_Time_Lines_Point_Angle = 2;
    EXPECT_EQ(qv::PlanetaryPairText(*f), "Sun-Jup");
    EXPECT_EQ(qv::PlanetaryEventLabel(*f, 10, 45.5), " Sun-Jup  " + qv::AngleToText(1, 10));
    EXPECT_EQ(qv::PlanetaryEventLabel(*f, 0, 45.5),
              " Sun-Jup  " + qv::AngleToText(1, 360 - 45.5 - 1.0 / 10800))
        << "a pair's angle counted the other way";
    EXPECT_EQ(qv::PlanetaryAnchorLabel(*f, 405.5), " Sun-Jup  " + qv::AngleToText(1, 45.5 + 1.0 / 10800));

    f->Pl_Time_Lines_Point_Angle = 1;
    qv::QV_Critical_X_Cycles_For_Angle_Presentation = 5;
    EXPECT_EQ(qv::PlanetaryStepLabel(*f, 360), " 1 cyc");
    EXPECT_EQ(qv::PlanetaryStepLabel(*f, 1900), " 5.28 cyc");
    qv::QV_Critical_X_Cycles_For_Angle_Presentation = 0;
    EXPECT_EQ(qv::PlanetaryStepLabel(*f, 360), " 1C");
    EXPECT_EQ(qv::PlanetaryStepLabel(*f, 1900), " 5C " + qv::AngleToText(1, 100));
}
