// The percentage figure: its label, the arrow, the moved first point and the label's limit.
#include "chart/figures/families/painting_fixture.hpp"
#include "core/settings/settings_file.hpp"

using namespace figuretest;

TEST_F(FigurePainting, PercentageLabels)
{
    auto f = Make(15);
    struct Case
    {
        double a, b;
        const char* text;
    };
    for (const Case& c : {Case{100, 112.5, "12.50%(12.50)"},
                          {200, 150, "-25.00%(-50.00)"},
                          {0, 50, "(50.00)"},
                          {0, 0, "(0.00)"}})
        EXPECT_EQ(qv::PercentageLabel(*f, c.a, c.b), c.text) << c.a << " " << c.b;
}

TEST_F(FigurePainting, PercentageDrawing)
{
    auto f = Make(15);
    f->Trend_Line = {static_cast<std::int32_t>(Red), 0xFFFFFF, 0, 1};
    Place(*f, {{40, 80}, {100, 60}});
    painttest::Picture p(200, 100);
    Draw(*f, p);
    p.Finish();
    EXPECT_EQ(f->t_min, f->t_max) << "point 1 moves to point 2's time";
    EXPECT_EQ(p.At(100, 30), Red) << "the arrow at point 2's time";
    EXPECT_GT(p.Ink({95, 36, 106, 40}), 2) << "its head near point 2, pointing down";
    EXPECT_TRUE(p.IsWhite(40, 30));
    EXPECT_GT(p.Ink({103, 31, 200, 45}), 10) << "the label right of the arrow";
    // A save keeps both points at one time.
    qv::TSpecIniFile ini(qv::TSpecIniFile::InMemory{}, "");
    f->SaveToIni(ini, "P");
    auto g = Make(0);
    g->LoadFromIni(ini, "P", true);
    EXPECT_EQ(g->t_min, 100);
    EXPECT_EQ(g->t_max, 100);
    // The middle below the price area: no label, the arrow still drawn.
    Place(*f, {{100, -60}, {100, 20}});
    painttest::Picture q(200, 100);
    Draw(*f, q);
    q.Finish();
    EXPECT_GT(q.Ink({100, 80, 101, 100}), 15);
    EXPECT_EQ(q.Ink({102, 0, 200, 100}), 0);
}
