#pragma once
// The neural-net benchmarks' world: a daily history of two sines (High and Low Spread either side of
// the close), the series' span, and the panel initialised over it with its time axis.
#include "app/lbc/predictor_profile.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/view_settings.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/panel/nn_panel_model.hpp"

#include <cmath>

namespace bench {

inline void NNPanelOverSineDays(qv::TFindDynamic& Series, qv::TPredictorProfile& Profile,
                                qv::TNNPanelModel& Panel, int Bars, double Spread)
{
    qv::Exclude_Weekends_In_NN = 0;
    qv::TTime_Set& s = Series.TimeSet;
    s.BarPeriod = qv::OneDayJC;
    s.OwnTimeZone.Periods.clear();
    s.DefaultOffset = 0;
    for (int i = 0; i < Bars; ++i) {
        auto* b = s.NewBar();
        b->Time = i * qv::OneDayJC;
        b->Values.fill(1e10);
        const double c = 100 + 20 * std::sin(i / 5.0) + 5 * std::sin(i / 17.0);
        b->Values[0] = c;
        b->Values[1] = c + Spread;
        b->Values[2] = c - Spread;
        b->Values[3] = c;
    }
    Series.TMin = 0;
    Series.TMax = (Bars - 1) * qv::OneDayJC;
    qv::GlobalBarCount = Bars;
    Panel.Init(&Series, &Profile, nullptr);
    Panel.BuildTimeAxis();
}

} // namespace bench
