// The advanced support/resistance figure: the formula list, its colours and names, rows that meet,
// the label limit, the anchor stretch on both axes, the labels' places and the evaluator's table.
#include "chart/figures/families/painting_fixture.hpp"
#include "chart/labels/label_spreading.hpp"
#include "core/formula/formula_evaluator.hpp"
#include "core/random/random.hpp"

using namespace figuretest;

namespace {

constexpr std::int32_t Teal = 0x808000, Blue = 0xFF0000, RedC = 0x0000FF, Green = 0x008000, Navy = 0x800000;

// Three daily bars: highest high 110, lowest low 90, last close 100; the chart shows the three days
// over 200 columns and prices 50..150 over 100 rows.
class AdvancedLevels : public FigurePainting
{
protected:
    std::unique_ptr<qv::TTime_Set> bars_ = Series(Day);
    const double t0_ = At(2021, 3, 1);

    AdvancedLevels()
    {
        AddBar(*bars_, t0_, 95, 110, 95, 98);
        AddBar(*bars_, t0_ + Day, 98, 105, 90, 99);
        AddBar(*bars_, t0_ + 2 * Day, 99, 101, 97, 100);
        bars_->CalcRanges();
        bars_->BuildBarTimes(t0_ + 3 * Day);
    }
    std::unique_ptr<TPrimitive> Levels(const std::string& List, int TimeUnit = 0)
    {
        auto f = TPrimitive::Create(12, TimeUnit, *bars_, 0);
        f->Advanced_Lines = List;
        if (TimeUnit == 0)
            Place(*f, {{t0_, 100}, {t0_ + 2 * Day, 110}});
        else
            Place(*f, {{1, 100}, {3, 110}});
        return f;
    }
    qv::TFigurePaint View(int TimeUnit = 0) const
    {
        qv::TFigurePaint p = Paint();
        p.PriceLow = 50;
        p.PriceHigh = 150;
        p.TimeFrom = TimeUnit == 0 ? t0_ - Day : 0;
        p.TimeTo = TimeUnit == 0 ? t0_ + 4 * Day : 5;
        p.TimeUnit = TimeUnit;
        return p;
    }
    void DrawView(TPrimitive& F, painttest::Picture& P, int Pass = 1, bool Complete = true)
    {
        const qv::TFigurePaint v = View(F.TimeBar);
        if (!Complete) F.ClickProceessed = 0;
        F.Draw(P.c(), rect_, {}, v.PriceLow, v.PriceHigh, v.TimeFrom, v.TimeTo, F.TimeBar, false, Pass, 0);
    }
};

} // namespace

TEST_F(AdvancedLevels, PivotLevelsTheirColoursAndNames)
{
    qv::SetRandSeed(3);
    struct Case
    {
        const char* list;
        std::vector<std::pair<double, std::int32_t>> levels;
        std::vector<std::string> labels;
    };
    for (const Case& c : {
             Case{"HLC:Teal;2*HLC-H:Blue;2*HLC-L:Red",
                  {{100, Teal}, {90, Blue}, {110, RedC}},
                  {"100.00", "90.00", "110.00"}},
             Case{"P=(H+L+C)/3;P:Green:Pivot", {{100, Green}}, {"Pivot  100.00"}},
             Case{"100::Top", {{100, Navy}}, {"100.00"}},
             Case{"100:Red;105", {{100, RedC}, {105, RedC}}, {"100.00", "105.00"}},
             Case{";  ; ;x=;Q=1e10;undefined+1;120", {{120, Navy}}, {"120.00"}},
         }) {
        auto f = Levels(c.list);
        const qv::TAdvancedLevels got = qv::AdvancedLevels(*f, View(), 10);
        ASSERT_EQ(got.Levels.size(), c.levels.size()) << c.list;
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            EXPECT_NEAR(got.Levels[i].Value, c.levels[i].first, 1e-9) << c.list << " " << i;
            EXPECT_EQ(got.Levels[i].Color, c.levels[i].second) << c.list << " " << i;
        }
        ASSERT_EQ(got.Labels.size(), c.labels.size()) << c.list;
        for (std::size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(got.Labels[i].Text, c.labels[i]) << c.list;
    }
    // Painting changes no stored colour: the next painting starts from the level style's colour.
    auto f = Levels("100:Red;105");
    qv::AdvancedLevels(*f, View(), 10);
    EXPECT_EQ(f->Pitchfork_Line.Color, Navy);
    f->Advanced_Lines = "100";
    EXPECT_EQ(qv::AdvancedLevels(*f, View(), 10).Levels.at(0).Color, Navy);
    // Without digits no labels.
    f->Advanced_Lines_Digits = false;
    EXPECT_TRUE(qv::AdvancedLevels(*f, View(), 10).Labels.empty());
}

TEST_F(AdvancedLevels, LevelsOnOneRowAndTheLabelLimit)
{
    // 100 is row 50; 100.2 and 99.8 fall on it too.
    auto f = Levels("100;100.2;99.8");
    const qv::TAdvancedLevels got = qv::AdvancedLevels(*f, View(), 10);
    ASSERT_EQ(got.Levels.size(), 3u);
    EXPECT_EQ(got.Levels[0].Row, 50);
    EXPECT_EQ(got.Levels[1].Row, 49) << "higher: one row up";
    EXPECT_EQ(got.Levels[2].Row, 51) << "lower: one row down";
    std::string list;
    for (int i = 0; i < 105; ++i)
        list += std::to_string(60 + i * 0.5) + ";";
    f->Advanced_Lines = list;
    const qv::TAdvancedLevels many = qv::AdvancedLevels(*f, View(), 10);
    EXPECT_EQ(many.Levels.size(), 105u);
    ASSERT_EQ(many.Labels.size(), 100u);
    // The label-row table holds 99 levels: the hundredth label stays off the chart.
    EXPECT_NE(many.Labels[98].Row, qv::NoLabel);
    EXPECT_EQ(many.Labels[99].Row, qv::NoLabel);
}

TEST_F(AdvancedLevels, TheAnchorStretchOnADateAndABarAxis)
{
    // Date axis: only the first bar in the stretch gives H 110, L 95, C 98.
    auto f = Levels("H;L;C");
    f->t_max = t0_;
    qv::TAdvancedLevels got = qv::AdvancedLevels(*f, View(), 10);
    ASSERT_EQ(got.Levels.size(), 3u);
    EXPECT_EQ(got.Levels[1].Value, 95);
    EXPECT_EQ(got.Levels[2].Value, 98);
    // Points in either order, and before every bar: no stretch, only plain numbers draw.
    f->t_min = t0_ + 2 * Day;
    f->t_max = t0_;
    EXPECT_EQ(qv::AdvancedLevels(*f, View(), 10).Levels.size(), 3u);
    f->t_min = f->t_max = t0_ - 10 * Day;
    f->Advanced_Lines = "H;77";
    got = qv::AdvancedLevels(*f, View(), 10);
    ASSERT_EQ(got.Levels.size(), 1u);
    EXPECT_EQ(got.Levels[0].Value, 77);
    // Bar axis: bars 1..3 give the pivot; point 2 left of point 1 defines no stretch.
    auto b = Levels("HLC;55", 1);
    got = qv::AdvancedLevels(*b, View(1), 10);
    ASSERT_EQ(got.Levels.size(), 2u);
    EXPECT_NEAR(got.Levels[0].Value, 100, 1e-9);
    std::swap(b->t_min, b->t_max);
    got = qv::AdvancedLevels(*b, View(1), 10);
    ASSERT_EQ(got.Levels.size(), 1u);
    EXPECT_EQ(got.Levels[0].Value, 55);
    // Bar variables of the last bar (mode 0) and of the LBC bar (mode 1), which also sets the ends.
    auto m = Levels("LAST_BAR_C;LAST_BAR_H");
    got = qv::AdvancedLevels(*m, View(), 10);
    ASSERT_EQ(got.Levels.size(), 2u);
    EXPECT_EQ(got.Levels[0].Value, 100);
    m->Advanced_Lines_Mode = 1;
    qv::TFigurePaint v = View();
    v.LbcBar = 1;
    m->t_min = t0_ + Day;
    got = qv::AdvancedLevels(*m, v, 10);
    ASSERT_EQ(got.Levels.size(), 2u);
    EXPECT_EQ(got.Levels[0].Value, 98);
    EXPECT_EQ(got.XL, v.px(t0_)) << "from the LBC bar, left of point 1";
    EXPECT_EQ(got.XR, rect_.Right);
    v.LbcBar = -1;
    EXPECT_TRUE(qv::AdvancedLevels(*m, v, 10).Levels.empty());
}

TEST_F(AdvancedLevels, OtherFeaturesVariablesSurviveThePainting)
{
    qv::FormulaClearVariables();
    qv::FormulaSetVariable("MYLEVEL", false, 42);
    auto f = Levels("X=5;X*20");
    EXPECT_EQ(qv::AdvancedLevels(*f, View(), 10).Levels.at(0).Value, 100);
    double v = 0;
    bool ok = false;
    qv::FormulaEvaluate("MYLEVEL", v, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(v, 42);
    qv::FormulaEvaluate("X", v, ok);
    EXPECT_FALSE(ok) << "the figure's own variable is gone";
    qv::FormulaClearVariables();
}

TEST_F(AdvancedLevels, LabelsStandWhereTheProlongationSays)
{
    // One level at row 50 from column 40 (the first day) to 120 (the third).
    struct Case
    {
        int prolong;
        qv::TRect labelArea;
    };
    for (const Case& c : {Case{1, {150, 52, 200, 62}}, Case{4, {150, 52, 200, 62}}, Case{3, {40, 52, 80, 62}},
                          Case{0, {0, 52, 35, 62}}, Case{2, {0, 52, 35, 62}}, Case{5, {0, 52, 35, 62}}}) {
        auto f = Levels("100:Red");
        f->Fib_Base_Line.Color = 0xFFFFFF; // the base line out of the way
        f->Advanced_Lines_Prolong = static_cast<std::uint8_t>(c.prolong);
        painttest::Picture p(200, 100);
        DrawView(*f, p);
        p.Finish();
        EXPECT_GT(p.Ink(c.labelArea), 5) << c.prolong;
    }
    // Prolongation 3: the level only between the points.
    auto f = Levels("100:Red");
    f->Advanced_Lines_Digits = false;
    f->Advanced_Lines_Prolong = 3;
    f->Fib_Base_Line.Color = 0xFFFFFF;
    painttest::Picture p(200, 100);
    DrawView(*f, p);
    p.Finish();
    EXPECT_EQ(p.At(80, 50), Red);
    EXPECT_TRUE(p.IsWhite(10, 50));
    EXPECT_TRUE(p.IsWhite(180, 50));
}

TEST_F(AdvancedLevels, AWhiteBandMarksTheStretchWhilePlacing)
{
    auto f = Levels("100");
    painttest::Picture p(200, 100);
    p.image.fill(Qt::gray);
    DrawView(*f, p, 0, false);
    p.Finish();
    EXPECT_TRUE(p.IsWhite(60, 10));
    EXPECT_TRUE(p.IsWhite(100, 90));
    EXPECT_FALSE(p.IsWhite(20, 10));
    EXPECT_FALSE(p.IsWhite(150, 10));
    // A complete figure has no band.
    auto g = Levels("100");
    painttest::Picture q(200, 100);
    q.image.fill(Qt::gray);
    DrawView(*g, q, 0);
    q.Finish();
    EXPECT_FALSE(q.IsWhite(60, 10));
}
