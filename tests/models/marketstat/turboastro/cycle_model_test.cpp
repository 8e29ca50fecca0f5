#include "core/binary/real48.hpp"
#include "core/chart/chart_record.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "models/marketstat/turboastro/cycle_model.hpp"
#include "prices/series/temp_array.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace qv;

namespace {

constexpr double Rad = std::numbers::pi / 180;

// A daily history of Bars bars and a grid of Bars + Ahead bars whose records put the cycle's body at
// Step degrees a bar (the other longitudes at 0, the MC as given); the price at each bar is F of the
// phase at its grid bar.
struct CycleFixture
{
    gridtest::Grid grid;
    TTempArray x;

    CycleFixture(int Bars, int Ahead, int Slot, double Step, double (*F)(double), bool WithMc = false)
    {
        grid.DailyHistory(std::vector<double>(static_cast<std::size_t>(Bars), 1.0), Bars + Ahead);
        for (int b = 1; b <= grid->TableBars(); ++b) {
            TBarAstroRecord& r = grid->Bar(b);
            for (int s : {int(SlotSun), int(SlotMoon), int(SlotNorthNode)})
                r.Lon[static_cast<std::size_t>(s)] = DoubleToReal48(0);
            for (int s = 0; s < 15; ++s)
                r.Lon2[static_cast<std::size_t>(s)] = 0;
            if (WithMc) r.Lon[SlotMC] = DoubleToReal48(0);
            r.Lon[static_cast<std::size_t>(Slot)] = DoubleToReal48(std::fmod(b * Step, 360.0));
        }
        x = TTempArray(Bars);
        for (int i = 1; i <= Bars; ++i) {
            const int k = grid->IndexOfT(grid->TimeSet.Bar(i)->Time);
            x[i] = F(Real48ToDouble(grid->Bar(k).Lon[static_cast<std::size_t>(Slot)]));
        }
    }
    double Phase(int b, int Slot) { return Real48ToDouble(grid->Bar(b).Lon[static_cast<std::size_t>(Slot)]); }
};

TTurboAstroSettings Only(int Cycle, int K, int Min = 12)
{
    TTurboAstroSettings s;
    s.Cycles.fill(false);
    s.Cycles[static_cast<std::size_t>(Cycle)] = true;
    s.Overtones = K;
    s.MinPeriodBars = Min;
    return s;
}

} // namespace

TEST(TurboAstroCycles, OneOvertoneFitsHalfTheAmplitudeOfOneSineAndCosine)
{
    // x = sin(phase) of the seasonal cycle: the means of x sin and x cos are 1/2 and 0.
    CycleFixture f(400, 30, SlotSun, 7.3, [](double P) { return std::sin(P * Rad); });
    TCycleProjection out;
    const int L = f.grid->TimeSet.Count();
    ComputeCycleModel(*f.grid, f.x, L, f.grid->TimeSet.Bar(L)->Time, Only(0, 1), 100000, out);
    ASSERT_EQ(out.AstroProjection.Count(), f.grid->TableBars() + 1);
    for (int b = 1; b <= f.grid->TableBars(); b += 37)
        EXPECT_NEAR(out.AstroProjection.GetItem(b), 0.5 * std::sin(f.Phase(b, SlotSun) * Rad), 0.02) << b;
    // The bar projection: one entry per price bar, so the bar axis ends at the last price bar.
    ASSERT_EQ(out.BarProjection.Count(), L + 1);
    EXPECT_EQ(out.BarProjection.GetItem(0), EmptyValue);
    EXPECT_GT(out.AstroProjection.Count(), out.BarProjection.Count());
}

TEST(TurboAstroCycles, DailyBarsDropTheDiurnalCyclesAndKeepLunarOvertonesOfFiveDays)
{
    TTurboAstroSettings s = Only(1, 12, 12);
    EXPECT_DOUBLE_EQ(TurboAstroMinPeriodDays(s, 1, 1.0), 5.0);
    EXPECT_DOUBLE_EQ(TurboAstroMinPeriodDays(s, 9, 1.0), 12.0);
    // Overtone 6 of the synodic month (5.07 days) stays, overtone 7 (4.35 days) is dropped.
    const auto fit = [](double (*F)(double), int Cycle) {
        CycleFixture f(600, 0, SlotMoon, 12.19, F, true);
        TCycleProjection out;
        const int L = f.grid->TimeSet.Count();
        ComputeCycleModel(*f.grid, f.x, L, f.grid->TimeSet.Bar(L)->Time, Only(Cycle, 12, 12), 100000, out);
        double peak = 0;
        for (int b = 1; b < out.AstroProjection.Count(); ++b)
            peak = std::max(peak, std::abs(out.AstroProjection.GetItem(b)));
        return peak;
    };
    EXPECT_NEAR(fit([](double P) { return std::sin(6 * P * Rad); }, 1), 0.5, 0.05);
    EXPECT_LT(fit([](double P) { return std::sin(7 * P * Rad); }, 1), 0.05);
    // The Sun's diurnal cycle (MC minus Sun) of daily bars: even its first overtone is too short.
    EXPECT_EQ(fit([](double P) { return std::sin(P * Rad); }, 9), 0.0);
}

TEST(TurboAstroCycles, NoTrainingBeforeTheFirstBarAndEmptyPhasesAreSkipped)
{
    CycleFixture f(100, 10, SlotSun, 5, [](double P) { return std::cos(P * Rad); });
    TCycleProjection out;
    ComputeCycleModel(*f.grid, f.x, -1, f.grid->TimeSet.Bar(1)->Time - 1, Only(0, 3), 100000, out);
    for (int b = 0; b < out.AstroProjection.Count(); ++b)
        ASSERT_EQ(out.AstroProjection.GetItem(b), 0.0);
    // The diurnal cycle without an MC: no phase anywhere.
    EXPECT_EQ(TurboAstroPhase(f.grid->Bar(5), 9), EmptyValue);
    EXPECT_NEAR(TurboAstroPhase(f.grid->Bar(5), 0), 25.0, 1e-9);
}
