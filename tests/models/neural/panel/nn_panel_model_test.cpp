// The neural-net panel's model: the displayed range, the time axis with and without weekends, the
// index helpers, the information and topology texts, the net rebuild, and the training services
// (multiframe scales and exclusions, null levels, events ranging, the "Alfa=" text, adapting to a new
// history).
#include "app/lbc/predictor_profile.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/view_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_controls.hpp"
#include "models/neural/panel/nn_panel_model.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace qv;
using namespace seriestest;
using testsupport::SettingGuard;

namespace {

// Daily bars (every day) ending Friday 2024-03-01, a forecast horizon of 7 days after it.
struct DailyHistory
{
    // Walks back from the last bar a day at a time and inserts at the front, so the closes reach
    // AddClose oldest first. With 10 bars they are 21 February to 1 March, weekends included.
    explicit DailyHistory(int Bars = 30)
    {
        TTime_Set& s = series.TimeSet;
        s.BarPeriod = Day;
        s.OwnTimeZone.Periods.clear();
        s.DefaultOffset = 0;
        s.TradeTime = DefaultTradeTime;
        std::vector<double> moments;
        for (double t = At(2024, 3, 1, 16); static_cast<int>(moments.size()) < Bars; t -= Day)
            moments.insert(moments.begin(), t);
        for (double t : moments)
            AddClose(s, t, 100);
        series.TMin = moments.front();
        // TMax, not a bar, ends the horizon: the axis gets entries up to 7 days past the last
        // close, which is where the 7 or 5 forecast entries in the tests come from.
        series.TMax = moments.back() + 7 * Day;
    }
    // The panel is given the address of this member, so a test declares its DailyHistory before
    // the panel and keeps it to the end.
    TFindDynamic series;
};

// Appends to what the list already holds, so calls add up: 1 and then 24 give 25 inputs.
TEvList& AddInputs(TEvList& List, int Count)
{
    TEventDef def;
    for (int i = 0; i < Count; ++i)
        List.AddEvent(def, "input", 1, 1, 0, 1);
    return List;
}

// Each output is built with the current length of the time axis, so BuildTimeAxis has to run
// first. The names start at out0 in every call.
void AddOutputs(TNNPanelModel& Panel, int Count)
{
    for (int k = 0; k < Count; ++k) {
        TOutputDefinition d;
        d.OutKind = 2;
        d.FullName = "out" + std::to_string(k);
        Panel.Outputs.push_back(
            std::make_unique<TStockEventStruct>(Panel.FindDynamic->TimeSet, d, Panel.TimeAxis.Count()));
        Panel.Outputs.back()->FullName = d.FullName;
    }
}

} // namespace

TEST(NNPanelModel, TheDisplayedRangeLiesAroundTheLBC)
{
    struct Case
    {
        int L, G, first, last;
    };
    // The expected values fit a half-width of (G - L) / 2, held between 20 and 365 and then cut to
    // 1..G. For 900 of 1000 it is 50, giving 850..950; for 100 it is 450, held to 365, giving
    // 1..465; for 500 of 510 it is 5, raised to 20, and the upper end 520 is cut to 510.
    for (const Case& c : {Case{900, 1000, 850, 950}, Case{100, 1000, 1, 465}, Case{1000, 1000, 980, 1000},
                          Case{1, 1000, 1, 366}, Case{500, 510, 480, 510}}) {
        SCOPED_TRACE(c.L);
        EXPECT_EQ(NNDisplayRange(c.L, c.G), std::make_pair(c.first, c.last));
    }
}

TEST(NNPanelModel, TheAxisGoesOnPastTheLastBarWithOrWithoutWeekends)
{
    SettingGuard<std::uint8_t> weekends(Exclude_Weekends_In_NN);
    DailyHistory h(10);
    TNNPanelModel panel;
    panel.Init(&h.series, nullptr, nullptr);
    const double last = At(2024, 3, 1, 16);

    Exclude_Weekends_In_NN = 1;
    panel.BuildTimeAxis();
    // Only the forecast is thinned: the bars of 24 and 25 February stay among the 10, while
    // Saturday 2 and Sunday 3 March drop out of the 7 later days.
    ASSERT_EQ(panel.TimeAxis.Count(), 10 + 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(panel.TimeAxis.GetItem(10 + i), last + (3 + i) * Day, 1e-12) << "4..8 March";
    // The lists kept per axis entry must follow its length, or an axis index would run past their
    // end.
    EXPECT_EQ(panel.TrainHits.size(), 15u);
    EXPECT_EQ(panel.Regime.Importance.size(), 15u);

    Exclude_Weekends_In_NN = 0;
    panel.BuildTimeAxis();
    // A second build replaces the axis instead of adding to it: 17 entries, not 32.
    ASSERT_EQ(panel.TimeAxis.Count(), 10 + 7);
    EXPECT_NEAR(panel.TimeAxis.GetItem(10), last + Day, 1e-12) << "2 March";
    EXPECT_NEAR(panel.TimeAxis.GetItem(16), last + 7 * Day, 1e-12) << "8 March";
    ASSERT_EQ(panel.LBCFilterIntervals.size(), 2u) << "one pair per build";
    // Unlike the axis, this list grows with each build; the newest pair ends at the last entry of
    // the new axis.
    EXPECT_EQ(panel.LBCFilterIntervals[1].second, panel.TimeAxis.GetItem(16));
}

TEST(NNPanelModel, TheIndexHelpersFindTheLBCAndTheLastBar)
{
    SettingGuard<std::int32_t> bars(GlobalBarCount);
    SettingGuard<std::uint8_t> weekends(Exclude_Weekends_In_NN);
    Exclude_Weekends_In_NN = 0;
    DailyHistory h(10);
    // The 10 bars plus the 7 forecast days, the same length as the axis with weekends kept.
    GlobalBarCount = 17;
    TPredictorProfile profile(&h.series);
    TNNPanelModel panel;
    panel.Init(&h.series, &profile, nullptr);
    panel.BuildTimeAxis();
    // A day over 172800 is half a second, halved again to a quarter. So small an offset must still
    // give entry 6, and the last bar at index 9 then leaves 3 bars after it.
    profile.SetLBC(panel.TimeAxis.GetItem(6) + OneDayJC / 172800.0 / 2); // within half a second
    EXPECT_EQ(panel.LBCIndex(), 6);
    EXPECT_EQ(panel.BarsAfterLBC(), 3);
    profile.SetLBC(panel.TimeAxis.GetItem(6) + 0.3 * Day);
    EXPECT_EQ(panel.LBCIndex(), 6) << "the last entry not later";
    profile.SetLBC(panel.TimeAxis.GetItem(0) - Day);
    EXPECT_EQ(panel.LBCIndex(), 16) << "earlier than every entry: the last index";
    // Index 16 lies past the last bar at 9, and the count stops at 0 instead of going to -7.
    EXPECT_EQ(panel.BarsAfterLBC(), 0);
    EXPECT_EQ(panel.LastBarIndex(), 9);
}

TEST(NNPanelModel, InformationAndTopologyTexts)
{
    DailyHistory h;
    TNNPanelModel panel;
    panel.Init(&h.series, nullptr, nullptr);
    panel.BuildTimeAxis();
    AddInputs(panel.InputEvents, 1);
    // One input event without any output still gives this text.
    EXPECT_EQ(panel.ModelInfoTexts().first, "No Inputs");
    AddInputs(panel.InputEvents, 24);
    AddOutputs(panel, 1);
    panel.Net->Description.HiddenUnits2 = 8;
    panel.RecreateNet();
    EXPECT_EQ(panel.Net->LayerSize(1), 25);
    // 25 x 8 weights into the hidden layer and 8 x 1 out of it make 208, shown in thousands as
    // 0.21.
    EXPECT_EQ(panel.ModelInfoTexts().second, "NN Weight= 0.21 K");
    EXPECT_EQ(panel.TopologyText(), "25(0)->8->1");
    // From here only the description changes, without RecreateNet: the topology text takes the
    // hidden layers from the description and the number in brackets from EffectiveInputs.
    panel.Net->Description.LayerCount = 4;
    panel.Net->Description.HiddenUnits2 = 20;
    panel.Net->Description.HiddenUnits3 = 10;
    panel.EffectiveInputs = 7;
    EXPECT_EQ(panel.TopologyText(), "25(7)->20-> 10-> 1");
    // With no net the text falls back on the lengths of the input and output lists, and the weight
    // text is empty.
    panel.Net.reset();
    EXPECT_EQ(panel.TopologyText(), "25 inputs->1 outputs");
    EXPECT_EQ(panel.ModelInfoTexts().second, "");
}

TEST(NNPanelModel, RecreateNetNeedsInputsAndOutputs)
{
    DailyHistory h;
    TNNPanelModel panel;
    panel.Init(&h.series, nullptr, nullptr);
    panel.BuildTimeAxis();
    // Kept only to compare addresses while the old net must still be there; the rebuild after
    // AddOutputs comes later, and the pointer is not used again.
    TNeuroNet* before = panel.Net.get();
    AddInputs(panel.InputEvents, 3);
    panel.RecreateNet();
    EXPECT_EQ(panel.Net.get(), before) << "no outputs: the old net stays";
    AddOutputs(panel, 2);
    // A value left from the old net, which the rebuild has to clear because it no longer belongs
    // to any result.
    panel.NNLine[1].Add(0.5);
    panel.Net->Description.TrainLinearModel = false;
    panel.RecreateNet();
    EXPECT_EQ(panel.Net->LayerCount(), 3);
    EXPECT_EQ(panel.Net->OutputCount(), 2);
    EXPECT_EQ(panel.NNLine[1].Count(), 0);
    EXPECT_TRUE(panel.TrainingStyleShown);
    EXPECT_EQ(panel.TrainingStyleChoice, 1) << "NN Only";
    // Five layers still replace the net, but by one without inputs or outputs, and the description
    // keeps the requested 5.
    panel.Net->Description.LayerCount = 5;
    panel.RecreateNet();
    EXPECT_EQ(panel.Net->InputCount(), 0) << "no units for another layer count";
    EXPECT_EQ(panel.Net->OutputCount(), 0);
    EXPECT_EQ(panel.Net->Description.LayerCount, 5);
    // The lists come from the panel's outputs, not from the net, so they are full although the net
    // is now empty. Each output gives two signal lines, the net's before the linear one.
    const auto lists = panel.FillOutputLists();
    EXPECT_EQ(lists.Outputs, (std::vector<std::string>{"out0", "out1"}));
    EXPECT_EQ(lists.SignalLines,
              (std::vector<std::string>{"NN: out0", "LIN: out0", "NN: out1", "LIN: out1"}));
    EXPECT_EQ(panel.Net->Description.PriceEvents.Str(), "out0@out1@");
}

// Multiframe F 6, K 0.6, an input of bar period 10: L2 = 60; 90 bars off gives e^-0.9, 700 bars 0;
// the input is left out of a step only beyond 17 x 60 = 1020 bars.
TEST(NNPanelModel, MultiframeScalesAndExclusions)
{
    SettingGuard<std::uint8_t> weekends(Exclude_Weekends_In_NN);
    Exclude_Weekends_In_NN = 0;
    // Long enough for bar 1090 and for a partner more than 1020 bars before it.
    DailyHistory h(1100);
    TNNPanelModel panel;
    panel.Init(&h.series, nullptr, nullptr);
    panel.BuildTimeAxis();
    AddInputs(panel.InputEvents, 2);
    panel.Inputs = std::make_unique<TInputs>(panel.InputEvents, false);
    panel.Inputs->Item(0)->PeriodBars = 10;
    // This input has a period in time, not in bars: 6 x 1000 days is longer than the whole axis,
    // so it keeps scale 1 and is not excluded at any distance used here.
    panel.Inputs->Item(1)->PeriodTime = 1000 * Day;
    panel.Regime.Kind = 3;
    panel.Regime.MarketMemory = 6;
    std::vector<double> scales;
    // The distance is 90 bars, and 0.6 x 90 / 60 gives the exponent 0.9.
    panel.CalcInputScales(1090, 1000, scales);
    EXPECT_NEAR(scales[0], std::exp(-0.9), 1e-12);
    EXPECT_NEAR(scales[0], 0.40657, 5e-6);
    EXPECT_EQ(scales[1], 1.0) << "within F x its time period";
    panel.CalcInputScales(1090, 390, scales);
    // At 700 bars the exponent would be 7 and the scale about 0.0009, yet an exact 0 is expected:
    // small scales are cut off. The input is still not excluded, as 700 is below 1020.
    EXPECT_EQ(scales[0], 0.0);
    std::vector<std::uint8_t> bits;
    panel.MarkExcludedInputs(bits, 1090, 1090 - 1020);
    EXPECT_EQ(bits, (std::vector<std::uint8_t>{0, 0}));
    panel.MarkExcludedInputs(bits, 1090, 1090 - 1021);
    EXPECT_EQ(bits, (std::vector<std::uint8_t>{1, 0}));
    // With this kind, distance no longer counts: the scales return to 1, and the bit set by the
    // call before is cleared although 1090 bars exceed the limit.
    panel.Regime.Kind = 1;
    panel.CalcInputScales(1090, 390, scales);
    EXPECT_EQ(scales, (std::vector<double>{1.0, 1.0}));
    panel.MarkExcludedInputs(bits, 1090, 0);
    EXPECT_EQ(bits, (std::vector<std::uint8_t>{0, 0}));
}

TEST(NNPanelModel, RealNullMakesRunningSumsFromTheLBC)
{
    SettingGuard<std::int32_t> bars(GlobalBarCount);
    DailyHistory h(10);
    TPredictorProfile profile(&h.series);
    TNNPanelModel panel;
    panel.Init(&h.series, &profile, nullptr);
    panel.BuildTimeAxis();
    AddInputs(panel.InputEvents, 2);
    AddOutputs(panel, 1);
    panel.RecreateNet();
    profile.SetLBC(panel.TimeAxis.GetItem(5));
    std::array<TOrvuDoubleList, NNOutputSlots> nn, lin;
    // Index 5 is the LBC and index 7 an empty value. The entries up to the LBC must stay as they
    // are.
    for (double v : {0.1, 0.1, 0.1, 0.1, 0.1, 0.6, 0.7, 1e10, 0.4}) {
        nn[0].Add(v);
        lin[0].Add(v);
    }
    TNNPanelSettings settings;
    settings.NullChoice = 1;
    std::string text;
    panel.CalcNullLevels(8, nn, lin, settings, &text);
    // From the LBC on, each value adds its difference from the level 0.5 to the last sum: 0.6,
    // then 0.8, then 0.7. The empty entry stays empty and does not break the sum. The comparison
    // is exact, so the expected sums are written in the order they are added.
    EXPECT_EQ(nn[0].Items(), (std::vector<double>{0.1, 0.1, 0.1, 0.1, 0.1, 0.6, 0.6 + 0.7 - 0.5, 1e10,
                                                  0.6 + 0.7 - 0.5 + 0.4 - 0.5}));
    EXPECT_NEAR(nn[0].GetItem(6), 0.8, 1e-12);
    EXPECT_NEAR(nn[0].GetItem(8), 0.7, 1e-12);
    EXPECT_EQ(lin[0].Items(), nn[0].Items());
    EXPECT_EQ(text, "NULL=0.5000");
    // Without a choice (and with the linear part alone) the level is 0.5.
    panel.Net->Description.TrainNeuralNet = false;
    settings.NullChoice = -1;
    std::array<TOrvuDoubleList, NNOutputSlots> nn2, lin2;
    for (double v : {0.0, 0.0, 0.0, 0.0, 0.0, 0.6, 0.7})
        lin2[0].Add(v), nn2[0].Add(v);
    panel.CalcNullLevels(6, nn2, lin2, settings, &text);
    EXPECT_NEAR(lin2[0].GetItem(6), 0.8, 1e-12);
    EXPECT_EQ(nn2[0].GetItem(6), 0.7) << "the net's line is left without the non-linear part";
}

TEST(NNPanelModel, EventsRangingAndTheAlfaText)
{
    DailyHistory h;
    TNNPanelModel panel;
    panel.Init(&h.series, nullptr, nullptr);
    panel.BuildTimeAxis();
    AddInputs(panel.InputEvents, 3);
    panel.Inputs = std::make_unique<TInputs>(panel.InputEvents, false);
    // Switched off first, so that a later true can come only from RangeEvents.
    for (int i = 0; i < 3; ++i)
        panel.Inputs->Item(i)->Active = false;
    TNNPanelSettings settings;
    settings.MinOccurrence = 1;
    panel.RangeEvents(true, settings);
    EXPECT_FALSE(panel.Inputs->Item(0)->Active) << "not calculated: nothing";
    panel.RangeEvents(false, settings);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(panel.Inputs->Item(i)->Active);
    EXPECT_EQ(panel.EffectiveInputs, 0);

    EXPECT_EQ(RegularTrainingAlfaText(50, 50), "Alfa=   2.00");
    EXPECT_EQ(RegularTrainingAlfaText(100, 50), "");
}

TEST(NNPanelModel, ANewHistoryOpensAClosedRangeAndExtendsTheLines)
{
    DailyHistory h(30);
    TNNPanelModel panel;
    panel.Init(&h.series, nullptr, nullptr);
    panel.BuildTimeAxis();
    panel.RangeFirst = panel.RangeLast = 10;
    // One entry is enough for the list to count as filled: it is lengthened to the axis with 1e10,
    // the empty value, while NNLine[0] has none and is left alone.
    panel.NNLine[3].Add(0.5);
    panel.NNSignals[2].push_back(1);
    panel.AdaptToPriceHistory();
    EXPECT_EQ(panel.RangeFirst, 7);
    EXPECT_EQ(panel.RangeLast, 15);
    EXPECT_EQ(panel.NNLine[3].Count(), panel.TimeAxis.Count());
    EXPECT_EQ(panel.NNLine[3].GetItem(1), 1e10);
    EXPECT_EQ(panel.NNSignals[2].size(), static_cast<std::size_t>(panel.TimeAxis.Count()));
    EXPECT_EQ(panel.NNLine[0].Count(), 0) << "empty lists stay empty";
    EXPECT_FALSE(panel.AxisRebuilding);
}

// The timer's enabling table as a function of the panel's state.
TEST(NNPanelModel, TheTimersEnablingTable)
{
    // One state is changed step by step and keeps its earlier settings; the controls are a result
    // computed from it, so they are asked for again after each change.
    TNNPanelState s;
    s.HistoryLoaded = s.AstroComputed = true;
    s.Outputs = 1;
    s.InputEvents = 1;
    TNNPanelControls c = NNPanelControls(s);
    EXPECT_TRUE(c.Panel);
    EXPECT_FALSE(c.Training) << "one input event is too few";
    EXPECT_FALSE(c.Stop);
    EXPECT_FALSE(c.Pause);
    s.InputEvents = 2;
    EXPECT_TRUE(NNPanelControls(s).Training);
    s.Training = true;
    c = NNPanelControls(s);
    EXPECT_FALSE(c.Training);
    EXPECT_TRUE(c.Stop);
    EXPECT_TRUE(c.Pause);
    EXPECT_FALSE(c.OpenNet);
    EXPECT_FALSE(c.SaveNet);
    s.Training = false;
    s.Locked = true;
    c = NNPanelControls(s);
    EXPECT_FALSE(c.OutputsMaster);
    EXPECT_FALSE(c.ReadFiles);
    EXPECT_TRUE(c.Training) << "the lock leaves training";
    s.Locked = false;
    s.Outputs = 24;
    // At 24 the limit is already reached and there is no room for another output.
    EXPECT_FALSE(NNPanelControls(s).OutputsMaster) << "at most 24 outputs";
    s.EventsCalculated = true;
    s.Progress = true;
    // While progress is on, the results stay available, but signals and the Excel export do not.
    c = NNPanelControls(s);
    EXPECT_TRUE(c.Results);
    EXPECT_FALSE(c.Signals);
    EXPECT_FALSE(c.SaveExcel);
    s.HistoryLoaded = false;
    EXPECT_FALSE(NNPanelControls(s).Panel);
}
