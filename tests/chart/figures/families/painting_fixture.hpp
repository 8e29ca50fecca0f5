// Figures painted into a white image of 200 x 100 pixels whose chart shows times 0..200 from left
// to right and prices 0..100 from bottom to top: time t is column t, price p is row 100 - p.
#pragma once

#include "chart/figures/families/figure_painting.hpp"
#include "core/settings/trader_settings.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/paint_test_support.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>

namespace figuretest {

using namespace seriestest;
using qv::TPrimitive;

constexpr platform::TColor Red = platform::clRed;

class FigurePainting : public ::testing::Test
{
protected:
    testsupport::OwnProgramFolder home_;
    testsupport::SettingGuard<std::int32_t> adjust_{qv::Primitive_Fib_Ellipse_Adjust_To};
    std::unique_ptr<qv::TTime_Set> series_ = Series(Day);
    const qv::TRect rect_{0, 0, 200, 100};

    FigurePainting()
    {
        // Closes from 1000 up: the close format is "%12.2f".
        for (int i = 1; i <= 5; ++i)
            AddClose(*series_, At(2020, 1, 1) + i * Day, 1000 + 100 * i);
        series_->CalcRanges();
    }
    std::unique_ptr<TPrimitive> Make(int Kind, int SubKind = 0, int TimeUnit = 0)
    {
        auto f = TPrimitive::Create(Kind, TimeUnit, *series_, SubKind);
        f->Trend_Line = {static_cast<std::int32_t>(Red), 0xFFFFFF, 0, 1};
        return f;
    }
    // Points in chart units (time, price), all of them placed.
    static void Place(TPrimitive& F, std::initializer_list<std::pair<double, double>> Points)
    {
        int n = 1;
        for (const auto& [t, p] : Points) {
            *F.PointTime(n) = t;
            *F.PointPrice(n) = p;
            ++n;
        }
        F.ClickProceessed = F.ClickCount;
    }
    qv::TFigurePaint Paint(int Pass = 1) const
    {
        qv::TFigurePaint p;
        p.ChartRect = rect_;
        p.PriceLow = 0;
        p.PriceHigh = 100;
        p.TimeFrom = 0;
        p.TimeTo = 200;
        p.Pass = Pass;
        p.Complete = true;
        return p;
    }
    void Draw(TPrimitive& F, painttest::Picture& P, int Pass = 1, bool Edit = false, int TimeUnit = 0)
    {
        F.Draw(P.c(), rect_, {}, 0, 100, 0, 200, TimeUnit, Edit, Pass, 0);
    }
};

} // namespace figuretest
