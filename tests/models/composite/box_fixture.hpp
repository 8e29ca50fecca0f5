// A history of 400 daily bars whose bodies move at fixed rates, a price history of 360 days and the
// LBC at bar 300, with a Composite Box over it, for the tests of the Box's terms and sums.
#pragma once

#include "app/lbc/predictor_profile.hpp"
#include "composite_fixture.hpp"
#include "core/chart/chart_records.hpp"
#include "core/geometry/angles.hpp"
#include "models/composite/box/composite_box.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace boxtest {

using namespace qv;
using qv::composite::TCompositeBox;
using qv::composite::TCompTerm;

// Sun 1 degree a day, slot s (s < 15) (1 + s) / 2 degrees a day, the North Node -0.053 a day.
inline double SlotLongitude(int Slot, int Bar)
{
    if (Slot == 30) return AngleMod(360, 200 - 0.053 * (Bar - 1));
    if (Slot == 0) return AngleMod(360, 10 + (Bar - 1.0));
    return AngleMod(360, 17 * Slot + (Bar - 1.0) * (1 + Slot) * 0.5);
}

class BoxTest : public ::testing::Test
{
protected:
    static constexpr int N = 400;
    void SetUp() override
    {
        std::vector<double> closes;
        for (int i = 1; i <= 360; ++i)
            closes.push_back(100 + 10 * std::sin(i * M_PI / 90) + 0.01 * i);
        grid.DailyHistory(closes, N);
        grid->TimeSet.BuildTimeList(grid->TMax);
        comptest::SetPositions(grid, N, [](int i, evaltest::BarBuilder& b) {
            for (int s = 0; s < 15; ++s) {
                b.Body(s, SlotLongitude(s, i), std::sin(i * 0.01 * (s + 1)), 1);
                b.HelioLongitude(s, AngleMod(360, SlotLongitude(s, i) + 3));
            }
            b.Longitude(30, SlotLongitude(30, i));
        });
        for (int s = 0; s < 15; ++s)
            grid->BodyFlags[static_cast<std::size_t>(s)] = 1;
        profile = std::make_unique<TPredictorProfile>(&*grid);
        profile->SetLBC(grid->TOfIndex(300));
        box.FindDynamic = &*grid;
        box.Profile = profile.get();
        ChartRecords[0].Lon[0] = 100;
        ChartRecords[0].Lon[5] = 40;
        ChartRecords[0].HelioLon[5] = 43;
    }
    // An astro term of the fixture, computed.
    std::unique_ptr<TCompTerm> AstroTerm(int Obj1, int Obj2, int Zod, int Mode = 1, double H = 1,
                                         int Algorithm = 1)
    {
        auto t = std::make_unique<TCompTerm>(N);
        t->Obj1 = Obj1;
        t->Obj2 = Obj2;
        t->Zod = static_cast<std::uint8_t>(Zod);
        t->VComboBox7ItemIndex = Mode;
        t->VHarmonic = H;
        t->VComboBox8ItemIndex = Algorithm;
        t->VHEditMask1Value = 10;
        t->VHEditMask2Value = 6;
        t->VHEditMask3Value = 1;
        t->VHEditMask4Value = 60;
        t->VHEditMask6Value = 30;
        t->TargetIndicator = comptest::CloseIndicator();
        t->Header = "T";
        computed = t->CalcAstroTerm(&*grid, box.Environment());
        return t;
    }
    // A term whose curve holds the given values from bar 1 (the rest empty), not computed.
    std::unique_ptr<TCompTerm> FixedTerm(const std::vector<double>& Values, double W = 1)
    {
        auto t = std::make_unique<TCompTerm>(N);
        t->Curve.Fill(EmptyValue);
        for (std::size_t k = 0; k < Values.size(); ++k)
            t->Curve.SetValue(static_cast<int>(k) + 1, Values[k]);
        t->W = W;
        t->Kind = 2;
        return t;
    }
    testsupport::SettingGuard<TChartRecord> chart0{ChartRecords[0]};
    gridtest::Grid grid;
    std::unique_ptr<TPredictorProfile> profile;
    TCompositeBox box;
    bool computed = false;
};

} // namespace boxtest
