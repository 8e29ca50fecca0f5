// The back test's "Spectral NN Model": an analyzer over the panel's series extracts its cycles by
// itself, the preview holds the run with its message, and the program-wide style is given back.
#include "app/lbc/predictor_profile.hpp"
#include "app/style/analysis_style.hpp"
#include "core/notify/user_messages.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_library.hpp"
#include "models/spectrum/ui/install/nn_model_builders.hpp"
#include "platform/pending_events.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace qv;

TEST(NeuralModelBuilders, TheSpectralModelTakesTheExtractedCyclesAndGivesTheStyleBack)
{
    // The closes swing between 90 and 110 with a period of 20 bars, so the 400 bars hold 20 full
    // cycles for the analyzer to find.
    std::vector<double> closes;
    for (int k = 0; k < 400; ++k)
        closes.push_back(100 + 10 * std::sin(2 * std::numbers::pi * k / 20));
    gridtest::PricedMarkedTable table{closes, 4, 1};
    TPredictorProfile profile{&*table};
    profile.SetLBCAtLastBar();
    TNNPanelModel panel;
    panel.FindDynamic = &*table;
    panel.Profile = &profile;

    // This is a copy, not a reference, taken before the build. The model asks for one strongest
    // cycle more than the style, so model options left behind in the style would fail the last
    // style check.
    const T_QV_All_Options style = CurrentAnalysisStyle;
    TBT_Model_Info model;
    model.Name = "Spectral NN Model";
    model.SpectrumCalcOptions = style.FixedCycles;
    model.SpectrumCalcOptions.StrongestCycles = style.FixedCycles.StrongestCycles + 1;
    TOutputDefinition target;
    target.Indicator.Kind = 0;
    target.Indicator.ValueKind = 3;

    std::vector<std::string> shown;
    // The sink writes into the local list by reference, so the previous sink has to be back before
    // this test returns.
    UserMessageSink previous = SetUserMessageSink([&](const std::string& Text) { shown.push_back(Text); });
    TEvList events;
    BuildSpectralModelInputs(panel, model, target, true, events);
    // Pending events run while the capturing sink is still installed, so a message they raise also
    // lands in the list.
    platform::ProcessPendingEvents();
    SetUserMessageSink(std::move(previous));

    EXPECT_EQ(shown, std::vector<std::string>{"Back Testing Preview"});
    // The plain numeric event alone would give a count of 1, so anything above that proves at
    // least one cycle event.
    EXPECT_GT(events.Count(), 1) << "the cycles and the plain numeric event";
    EXPECT_EQ(CurrentAnalysisStyle.FixedCycles.StrongestCycles, style.FixedCycles.StrongestCycles);

    // Installed, the builders reach ApplyModelInputs' hook for this model.
    InstallNeuralModelBuilders();
    const TNNPanelModel::TModelBuilders builders = ModelBuildersFor(panel, model, target, false);
    EXPECT_TRUE(builders.Spectral);
    EXPECT_TRUE(builders.Astro);
}
