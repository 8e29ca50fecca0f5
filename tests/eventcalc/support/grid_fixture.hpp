// An astro series object for tests: its own program-wide bar count and bar capacity (both put back
// afterwards), a daily price history in universal time and a grid over it. Link
// quorvane_eventcalc_series.
#pragma once

#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/trade_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

namespace gridtest {

constexpr double Day = qv::OneDayJC;
constexpr double E = qv::EmptyValue;
// 2000-01-03 0h UT, a Monday.
inline const double T0 = qv::JulianCenturies1900(2000, 1, 3, 0);

class Grid
{
public:
    explicit Grid(int N = 0) : guard_(qv::GlobalBarCount), capacity_(qv::BarCapacity)
    {
        qv::GlobalBarCount = N;
        // The program's own capacity, whatever series an earlier case made.
        qv::BarCapacity = kCapacity;
        object_ = std::make_unique<qv::TFindDynamic>();
        auto& s = object_->TimeSet;
        s.OwnTimeZone.Periods.clear();
        s.DefaultOffset = 0;
        s.TradeTime = qv::DefaultTradeTime;
    }
    qv::TFindDynamic& operator*() { return *object_; }
    qv::TFindDynamic* operator->() { return object_.get(); }

    // Daily bars from T0 with these Closes (all four prices), then a grid of N bars (at least the
    // history's) one day apart from T0.
    void DailyHistory(const std::vector<double>& Closes, int N = 0)
    {
        auto& s = object_->TimeSet;
        s.BarPeriod = Day;
        for (std::size_t k = 0; k < Closes.size(); ++k) {
            auto* b = s.NewBar();
            ASSERT_NE(b, nullptr) << "the series holds only " << s.Count() << " bars";
            b->Time = T0 + static_cast<double>(k) * Day;
            b->Values.fill(E);
            for (int slot = 0; slot < 4; ++slot)
                b->Values[static_cast<std::size_t>(slot)] = Closes[k];
        }
        s.CalcTimeBounds();
        const int n = std::max<int>(N, static_cast<int>(Closes.size()));
        object_->TMin = T0;
        object_->TMax = T0 + (n - 1) * Day;
        object_->Allocate(n, 0);
    }

private:
    static constexpr std::int32_t kCapacity = 250000;
    testsupport::SettingGuard<std::int32_t> guard_;
    testsupport::SettingGuard<std::int32_t> capacity_;
    std::unique_ptr<qv::TFindDynamic> object_;
};

} // namespace gridtest
