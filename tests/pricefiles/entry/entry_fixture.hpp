// Small daily series for the tests of the dialogs on a series.
#pragma once

#include "core/base/empty_value.hpp"
#include "core/settings/settings_records.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"
#include "support/setting_guard.hpp"

#include <initializer_list>
#include <memory>

namespace entrytest {

constexpr double E = qv::EmptyValue;

// A daily series in universal time whose bars, a day apart from 2 January 2024 at 16:00, have the
// closes given; Open, High and Low are the close plus 1, 2 and -1, Volume 1000 and Open Interest 7.
inline std::unique_ptr<qv::TTime_Set> Closes(std::initializer_list<double> Values)
{
    auto s = std::make_unique<qv::TTime_Set>(1'000'000, qv::OneDayJC);
    s->OwnTimeZone.Periods.clear();
    s->DefaultOffset = 0;
    double t = qv::JulianCenturies1900(2024, 1, 2, 16);
    for (double c : Values) {
        auto* b = s->NewBar();
        b->Time = t;
        b->Values.fill(E);
        b->Values[0] = c + 1;
        b->Values[1] = c + 2;
        b->Values[2] = c - 1;
        b->Values[3] = c;
        b->Values[4] = 1000;
        b->Values[5] = 7;
        t += qv::OneDayJC;
    }
    s->CalcRanges();
    return s;
}

// Dates month first ("01.02.2024") while it lives.
struct MonthFirstDates
{
    testsupport::SettingGuard<std::uint8_t> guard{qv::TextOptions().DateOrder};
    MonthFirstDates() { qv::TextOptions().DateOrder = 1; }
};

} // namespace entrytest
