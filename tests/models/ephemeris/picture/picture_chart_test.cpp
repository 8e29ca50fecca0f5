// The picture times over a metrics file the program's own build wrote, against the chart
// computation itself (bisection on its positions, the builder's options): the Sun's sign ingresses of
// the preset and the lunar phases of a variable step from a new moon to its first quarter.
#include "astro/chart/chart_compute.hpp"
#include "core/geometry/angles.hpp"
#include "core/text/dms.hpp"
#include "models/ephemeris/picture/planetary_picture.hpp"
#include "support/metrics_file.hpp"
#include "support/program_folders.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qv;

constexpr double Minute = PictureDay / (24 * 60);

// The builder's charts: parallax off, aberration on.
double ChartElongation(double T, const std::function<double(const TChartRecord&)>& Of)
{
    ChartComputeOptions o = ProgramChartComputeOptions();
    o.Chart.Paralaks_Detect = false;
    o.Chart.Use_V_Light = true;
    TChartRecord c;
    c.BodyOn.fill(0);
    c.BodyOn[0] = c.BodyOn[1] = 1;
    c.T = T;
    EXPECT_TRUE(ChartCompute(c, 1, o));
    return AngleMod(360, Of(c));
}

// Every moment in From..To at which the chart's angle passes a multiple of Every degrees going up,
// found on quarter-day steps and bisected to well under a second.
std::vector<double> ChartCrossings(double From, double To, double Every,
                                   const std::function<double(const TChartRecord&)>& Of)
{
    const auto level = [&](double T) { return std::floor(ChartElongation(T, Of) / Every); };
    std::vector<double> out;
    const double h = PictureDay / 4;
    for (double a = From; a + h <= To; a += h) {
        if (level(a) == level(a + h)) continue;
        double lo = a, hi = a + h;
        const double l0 = level(lo);
        while (hi - lo > Minute / 120) {
            const double mid = (lo + hi) / 2;
            (level(mid) == l0 ? lo : hi) = mid;
        }
        out.push_back((lo + hi) / 2);
    }
    return out;
}

double Sun(const TChartRecord& c)
{
    return c.Lon[0];
}
double MoonFromSun(const TChartRecord& c)
{
    return c.Lon[1] - c.Lon[0];
}

double Nearest(const std::vector<TPictureTime>& Times, double T)
{
    double best = 1e10;
    for (const TPictureTime& t : Times)
        best = std::min(best, std::fabs(t.T - T));
    return best;
}

class PictureAgainstTheChart : public ::testing::Test
{
protected:
    void SetUp() override { testsupport::GiveMetricsFile(folder.path()); }

    TPlanetaryPicture Build(std::vector<TPictureTerm> Terms)
    {
        TPlanetaryPicture p;
        p.Terms = std::move(Terms);
        p.BuildSeries(PlanetaryTimePositions(planetary, 0, 0, 0), From, To, {});
        return p;
    }

    testsupport::ScratchFolder folder;
    TPlanetary_T planetary{folder.path()};
    const double From = testsupport::MetricsSpanFirst() + 2 * PictureDay;
    const double To = testsupport::MetricsSpanLast() - 2 * PictureDay;
};

TEST_F(PictureAgainstTheChart, TheSunsIngressPresetListsEverySignIngressWithinTenMinutes)
{
    TPlanetaryPicture p = Build({{1, 0}});
    // "Ingress to first degree of Aries, Taurus, Gemini ...": 0 deg of Aries, steps of 30 deg.
    TPictureSettings s;
    s.StepDms = 30;
    p.BeginAtAngle(30, 0, (From + To) / 2, s);

    const std::vector<double> ingresses = ChartCrossings(From, To, 30, Sun);
    ASSERT_GE(ingresses.size(), 12u); // thirteen months of the Sun
    for (double t : ingresses)
        EXPECT_LT(Nearest(p.Times, t), 10 * Minute) << "ingress at " << t << " not listed";
    // Nothing else is listed, and each ingress once.
    EXPECT_EQ(p.Times.size(), ingresses.size());
    for (const TPictureTime& t : p.Times) {
        double best = 1e10;
        for (double i : ingresses)
            best = std::min(best, std::fabs(i - t.T));
        EXPECT_LT(best, 10 * Minute) << t.Label;
    }
}

TEST_F(PictureAgainstTheChart, AStepFromANewMoonToItsFirstQuarterListsTheNextPhasesWithinHalfAnHour)
{
    TPlanetaryPicture p = Build({{1, 1}, {-1, 0}});
    const std::vector<double> phases = ChartCrossings(From, To, 90, MoonFromSun);
    // The first new moon of the stretch (elongation 0) and the next first quarter.
    std::size_t n = 0;
    while (n < phases.size() &&
           std::fabs(SignedAngleDifference(0, ChartElongation(phases[n], MoonFromSun))) > 1)
        ++n;
    ASSERT_LT(n + 4, phases.size());
    TPictureSettings s;
    p.RecalcTimes(true, phases[n + 1], phases[n], s);
    EXPECT_NEAR(DmsToDecimal(s.StepDms), 90, 0.01);
    // The full moon, the last quarter and the new moon that follow.
    for (std::size_t k = n + 2; k <= n + 4; ++k)
        EXPECT_LT(Nearest(p.Times, phases[k]), 30 * Minute) << "phase " << k - n;
}

} // namespace
