// Small price series for the tests of the series' passes: bars added with a moment and their prices.
#pragma once

#include "core/settings/bar_count.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/view_settings.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/trade_time.hpp"
#include "prices/series/time_set.hpp"
#include "prices/valuekinds/value_kind_names.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace seriestest {

constexpr double Day = qv::OneDayJC;
constexpr double Minute = qv::OneDayJC / 1440;
constexpr double E = qv::EmptyValue;

// A bar at T with Open, High, Low and Close (every other slot empty); returns it.
inline qv::TSingle_Time_Set* AddBar(qv::TTime_Set& s, double T, double O, double H, double L, double C,
                                    double V = E, double OI = E)
{
    auto* b = s.NewBar();
    b->Time = T;
    b->Values.fill(E);
    b->Values[0] = O;
    b->Values[1] = H;
    b->Values[2] = L;
    b->Values[3] = C;
    b->Values[4] = V;
    b->Values[5] = OI;
    return b;
}

// A bar at T whose four prices are C.
inline qv::TSingle_Time_Set* AddClose(qv::TTime_Set& s, double T, double C)
{
    return AddBar(s, T, C, C, C, C);
}

// A moment of the program's calendar (universal time).
inline double At(int Year, int Month, int Day_, double Hour = 0)
{
    return qv::JulianCenturies1900(Year, Month, Day_, Hour);
}

// A series in universal time (no zone history, offset 0) with the default trade time.
inline std::unique_ptr<qv::TTime_Set> Series(double Period)
{
    auto s = std::make_unique<qv::TTime_Set>(100000, Period);
    s->OwnTimeZone.Periods.clear();
    s->DefaultOffset = 0;
    s->TradeTime = qv::DefaultTradeTime;
    return s;
}

// Every test of the series' passes puts the program-wide settings it may change back.
class SeriesPasses : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::int32_t> capacity_{qv::BarCapacity};
    testsupport::SettingGuard<std::uint8_t> weekends_{qv::Exclude_Weekends_In_NN};
    testsupport::SettingGuard<std::uint8_t> zigzag_{qv::ZigzagInterpolationMode};
    testsupport::SettingGuard<bool> priceBars_{qv::PriceBarsShown};
    testsupport::SettingGuard<std::uint8_t> dateOrder_{qv::TextOptions().DateOrder};
    // The derived-values pass renames value kind 14 in the four name tables.
    testsupport::SettingGuard<qv::TValueKindNameTable> names_{qv::ValueKindNames};
    testsupport::SettingGuard<qv::TValueKindNameTable> shortNames_{qv::ValueKindShortNames};
    testsupport::SettingGuard<qv::TValueKindNameTable> fullNames_{qv::ValueKindFullNames};
    testsupport::SettingGuard<qv::TValueKindNameTable> eventNames_{qv::ValueKindEventNames};
};

} // namespace seriestest
