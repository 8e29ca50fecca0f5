#pragma once
// A panel over 200 daily bars (every day) of a wavy close and 20 days of horizon, with a 6-input net
// of two outputs (rises and falls of 1 %), its inputs orb events, the LBC at bar 150.
#include "../net/net_fixtures.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/view_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_model.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace paneltest {

using namespace qv;
using namespace seriestest;
using testsupport::SettingGuard;

// 200 daily bars (every day) of a wavy close and 20 days of horizon; a 6-input net with two outputs
// (rises and falls of 1 %), its inputs orb events (seen, strong weights), the LBC at bar 150.
class PanelResults : public ::testing::Test
{
protected:
    PanelResults() : weekends_(Exclude_Weekends_In_NN), bars_(GlobalBarCount)
    {
        Exclude_Weekends_In_NN = 0;
        TTime_Set& s = series_.TimeSet;
        s.BarPeriod = Day;
        s.OwnTimeZone.Periods.clear();
        s.DefaultOffset = 0;
        const double t0 = At(2023, 1, 1, 16);
        for (int i = 0; i < 200; ++i)
            AddClose(s, t0 + i * Day, 100 + 20 * std::sin(i / 5.0));
        series_.TMin = t0;
        series_.TMax = t0 + 219 * Day;
        GlobalBarCount = 220;
        panel_.Init(&series_, &profile_, nullptr);
        panel_.BuildTimeAxis();
        TEventDef def;
        for (int i = 0; i < 6; ++i)
            panel_.InputEvents.AddEvent(def, "input", 1, 1, 0, 1);
        for (int k = 0; k < 2; ++k) {
            TOutputDefinition d;
            d.OutKind = 0; // "Up/Down Percent": rises of 1 % (up), falls (down)
            d.CriticalChange = 0.01;
            d.ComboBox1ItemIndex = k;
            d.FullName = "close" + std::to_string(k);
            panel_.Outputs.push_back(std::make_unique<TStockEventStruct>(s, d, panel_.TimeAxis.Count()));
            panel_.Outputs.back()->FullName = d.FullName;
        }
        panel_.Net->Description.HiddenUnits2 = 5;
        panel_.RecreateNet();
        panel_.Inputs = std::make_unique<TInputs>();
        nntest::FillOrbInputs(*panel_.Inputs, 6, 220, 7);
        panel_.Net->AttachInputs(panel_.Inputs.get());
        // Inputs seen (as training marks them) and strong weights, so that the line follows the inputs.
        for (int b = 0; b < 150; ++b)
            panel_.Net->MarkSeenInputs(b, 150);
        for (int L = 2; L <= 3; ++L)
            for (int j = 0; j < panel_.Net->LayerSize(L); ++j)
                for (int k = 0; k < panel_.Net->LinksInUse(L, j); ++k)
                    panel_.Net->MutableLink(L, j, k).Weight *= 40;
        profile_.SetLBC(panel_.TimeAxis.GetItem(150));
    }
    SettingGuard<std::uint8_t> weekends_;
    SettingGuard<std::int32_t> bars_;
    TFindDynamic series_;
    TPredictorProfile profile_{&series_};
    TNNPanelModel panel_;
};

} // namespace paneltest
