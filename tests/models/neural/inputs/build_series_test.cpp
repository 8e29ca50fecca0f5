/*
 * Checks that building the input series in several parts gives the same result as building it in
 * one. Calendar events are turned into two equal sets of inputs, both are allocated and then built
 * over the same bars from one source of contexts, and values and details are compared bar by bar.
 * A final count makes sure that the events did occur.
 */
#include "core/binary/real48.hpp"
#include "core/chart/chart_record.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/inputs/inputs.hpp"

#include <gtest/gtest.h>

namespace {

// Bars a day apart with the Sun and the Moon at their mean rates.
std::vector<qv::TBarPositions> MovingBars(int N)
{
    // The context of bar b reads entries b to b + 3, so the last bar, N - 1, reaches entry N + 2.
    // With fewer entries the source would read past the end.
    std::vector<qv::TBarPositions> v(static_cast<std::size_t>(N + 3));
    for (int i = 0; i < N + 3; ++i) {
        qv::TBarPositions& b = v[static_cast<std::size_t>(i)];
        qv::ClearBarPositions(b);
        qv::ChartSetObliquity(b, 1.0 + i * qv::OneDayT);
        // The longitudes are kept within one circle: the Moon first passes 360 at entry 28, where
        // 28 * 13.176 = 368.9.
        b.Lon[qv::SlotSun] = qv::DoubleToReal48(qv::AngleMod(360, i * 0.9856));
        b.Lon[qv::SlotMoon] = qv::DoubleToReal48(qv::AngleMod(360, i * 13.176));
    }
    return v;
}

// Weekday events and days of the month, built in one part and in several: the same values and
// details.
TEST(InputSeries, BuildInPartsEqualsOnePart)
{
    const int bars = 400;
    const std::vector<qv::TBarPositions> positions = MovingBars(bars);
    const qv::TChartRecord natal;
    qv::TEvList events;
    for (int day = 1; day <= 7; ++day) {
        qv::TEventDef d;
        d._T = qv::EventKind::Calendar;
        d.Calendar.DAY1 = 0;
        d.Calendar.DAY2 = qv::MakeByteSet({day});
        events.AddEvent(d, "", 1, 1e10, 1e10, 2.7);
    }
    // Eleven events of two neighbouring days each; days such as 3 and 6 belong to none, so these
    // inputs also have bars without an occurrence.
    for (int day = 1; day <= 31; day += 3) {
        qv::TEventDef d;
        d._T = qv::EventKind::Calendar;
        d.Calendar.DAY1 = 1;
        d.Calendar.DAY3 = qv::MakeByteSet({day, day + 1});
        events.AddEvent(d, "", 1, 1e10, 1e10, 2.7);
    }
    const qv::TInputs::ContextSource contexts =
        [&](int Bar, const std::function<void(const qv::EvaluationContext&)>& Use) {
            // Shifted by one so that bar 0 has an entry before it.
            const auto i = static_cast<std::size_t>(Bar) + 1;
            const qv::EvaluationContext c{positions[i - 1],
                                          positions[i],
                                          positions[i + 1],
                                          positions[i + 2],
                                          natal,
                                          natal,
                                          natal,
                                          natal,
                                          1.0,
                                          1.0,
                                          positions[i].T,
                                          natal.T,
                                          0,
                                          false,
                                          false,
                                          40.7,
                                          -74.0,
                                          nullptr};
            // The context is a local object, good only until Use returns.
            Use(c);
        };
    qv::TInputs one(events, true), several(events, true);
    one.Allocate(bars);
    several.Allocate(bars);
    one.BuildSeries(0, bars, contexts, 1);
    several.BuildSeries(0, bars, contexts, 5);
    int occurring = 0;
    for (int i = 0; i < one.Count(); ++i)
        for (int b = 0; b < bars; ++b) {
            ASSERT_EQ(one.Value(i, b, bars), several.Value(i, b, bars)) << i << " " << b;
            const qv::TEvInfoElementAbout* d1 = one.ItemAt(i).GetDetail(b);
            const qv::TEvInfoElementAbout* d2 = several.ItemAt(i).GetDetail(b);
            // Both details must be present or both absent before either is read.
            ASSERT_EQ(d1 == nullptr, d2 == nullptr);
            if (d1) {
                EXPECT_EQ(d1->Value, d2->Value);
            }
            // Neither 0 nor the empty value 1e10 counts as an occurrence.
            occurring += one.Value(i, b, bars) != 0 && one.Value(i, b, bars) != 1e10;
        }
    // Two series that were both empty would pass the comparisons above; the seven weekday events
    // rule that out with at least one occurrence a bar, 400 in all.
    EXPECT_GE(occurring, bars); // every bar has a weekday
}

} // namespace
