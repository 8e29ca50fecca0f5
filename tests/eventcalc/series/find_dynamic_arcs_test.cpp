// Whether a body's coordinate, or the angle between two bodies, reaches an arc over the bars of the
// astro series object.
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/support/grid_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using gridtest::Grid;

constexpr int Sun = 0, Mars = 4;

// Ten bars; Mars moves direct from StartLon by Step each bar, the Sun stays at 0 (both geocentric
// and heliocentric).
void FillMars(qv::TFindDynamic& f, double StartLon, double Step)
{
    f.TMin = gridtest::T0;
    f.TMax = gridtest::T0 + 9 * gridtest::Day;
    ASSERT_TRUE(f.Allocate(10, 0));
    for (int b = 1; b <= 10; ++b) {
        qv::TBarAstroRecord& r = f.Bar(b);
        r.T = f.TOfIndex(b);
        const double mars = qv::AngleMod(360, StartLon + (b - 1) * Step);
        r.Lon[Mars] = qv::DoubleToReal48(mars);
        r.Lon2[Mars] = static_cast<float>(mars);
        r.Lon[Sun] = qv::DoubleToReal48(0.0);
        r.Lon2[Sun] = 0.0f;
    }
}

TEST(FindDynamicArcs, ABodyReachesAnArcOnABarOrBetweenTwo)
{
    struct Case
    {
        double Start, Step;
        int Code;
        double Arc1, Arc2;
        bool Reached;
    };
    const Case cases[] = {
        {100, 5, 0, 120, 130, true},   // on bars
        {100, 5, 0, 102.5, 103, true}, // passed between bars 1 and 2
        {100, 5, 0, 200, 210, false},  // beyond the history
        {100, 5, 0, 90, 99.9, false},  // just before the first bar
        {100, 5, 2, 144, 150, true},   // heliocentric
        {340, 5, 0, 0, 10, true},      // the path through 0
        {350, 10, 0, 352, 355, true},  // passed on the way over 0
        {100, 5, 7, 120, 130, false},  // a code without an answer
    };
    for (const Case& c : cases) {
        Grid g;
        FillMars(*g, c.Start, c.Step);
        EXPECT_EQ(g->ArcReached(Mars, Mars, c.Code, c.Arc1, c.Arc2), c.Reached)
            << c.Start << " " << c.Code << " " << c.Arc1 << ".." << c.Arc2;
    }
}

TEST(FindDynamicArcs, TheAngleBetweenTwoBodiesAndMissingValues)
{
    Grid g;
    FillMars(*g, 100, 5);
    for (int b = 1; b <= 10; ++b)
        g->Bar(b).Lon[Sun] = qv::DoubleToReal48(50.0); // Mars - Sun runs 50 .. 95
    EXPECT_TRUE(g->ArcReached(Mars, Sun, 0, 49, 51));
    EXPECT_FALSE(g->ArcReached(Mars, Sun, 0, 96, 110));
    EXPECT_FALSE(g->ArcReached(Sun, Mars, 0, 49, 51)); // Sun - Mars runs 310 .. 265
    // A bar without the value neither reaches nor links its neighbours.
    for (int b = 1; b <= 10; ++b)
        if (b % 2 == 0) g->Bar(b).Lon[Mars] = qv::DoubleToReal48(qv::EmptyValue);
    EXPECT_FALSE(g->ArcReached(Mars, Mars, 0, 106, 109));
    EXPECT_TRUE(g->ArcReached(Mars, Mars, 0, 110, 110.5));
}

TEST(FindDynamicArcs, TheSlicesOfTheCircleAnswerAsTheirArcs)
{
    struct Case
    {
        double Start, Step;
        int Code, N;
    };
    const Case cases[] = {{100.3, 4.9, 0, 36}, {341.7, 3.1, 0, 72}, {10.2, -7.3, 2, 120}, {5.5, 2.5, 7, 36}};
    for (const Case& c : cases) {
        Grid g;
        FillMars(*g, c.Start, c.Step);
        const std::vector<bool> slices = g->SlicesReached(Mars, Sun, c.Code, c.N);
        ASSERT_EQ(static_cast<int>(slices.size()), c.N);
        int kept = 0;
        for (int i = 0; i < c.N; ++i) {
            const double w = 360.0 / c.N;
            EXPECT_EQ(slices[static_cast<std::size_t>(i)],
                      g->ArcReached(Mars, Sun, c.Code, i * w, (i + 1) * w))
                << c.Start << " slice " << i;
            kept += slices[static_cast<std::size_t>(i)] ? 1 : 0;
        }
        if (c.Code != 7) EXPECT_GT(kept, 0);
    }
    Grid g;
    FillMars(*g, 0, 1);
    EXPECT_TRUE(g->SlicesReached(Mars, Mars, 0, 0).empty());
}

} // namespace
