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
#include "models/spectrum/analyzer/cycle_box.hpp"
#include "models/spectrum/ui/analyzer/spectrum_analyzer_window.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "program/ui/bridges/nn_model_builders.hpp"
#include "support/application.hpp"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <utility>

using namespace qv;

TEST(NeuralModelBuilders, TheSpectralModelTakesTheExtractedCyclesAndGivesTheStyleBack)
{
    testsupport::Application();
    std::vector<double> closes;
    for (int k = 0; k < 400; ++k)
        closes.push_back(100 + 10 * std::sin(2 * std::numbers::pi * k / 20));
    gridtest::PricedMarkedTable table{closes, 4, 1};
    TPredictorProfile profile{&*table};
    profile.SetLBCAtLastBar();
    TNNPanelModel panel;
    panel.FindDynamic = &*table;
    panel.Profile = &profile;

    const T_QV_All_Options style = CurrentAnalysisStyle;
    TBT_Model_Info model;
    model.Name = "Spectral NN Model";
    model.SpectrumCalcOptions = style.FixedCycles;
    model.SpectrumCalcOptions.StrongestCycles = style.FixedCycles.StrongestCycles + 1;
    TOutputDefinition target;
    target.Indicator.Kind = 0;
    target.Indicator.ValueKind = 3;

    std::vector<std::string> shown;
    UserMessageSink previous = SetUserMessageSink([&](const std::string& Text) { shown.push_back(Text); });
    TEvList events;
    BuildSpectralModelInputs(panel, model, target, true, events);
    platform::ProcessPendingEvents();
    SetUserMessageSink(std::move(previous));

    EXPECT_EQ(shown, std::vector<std::string>{"Back Testing Preview"});
    EXPECT_GT(events.Count(), 1) << "the cycles and the plain numeric event";
    EXPECT_EQ(CurrentAnalysisStyle.FixedCycles.StrongestCycles, style.FixedCycles.StrongestCycles);

    // Installed, the builders reach ApplyModelInputs' hook for this model.
    InstallNeuralModelBuilders();
    const TNNPanelModel::TModelBuilders builders = ModelBuildersFor(panel, model, target, false);
    EXPECT_TRUE(builders.Spectral);
    EXPECT_TRUE(builders.Astro);
}

// "Extract Cycles from Spectrum": the analyzer, shown modally in its network-input mode, extracts by
// itself; OK hands over the Cycle Box's events, Cancel nothing, and the analyzer is freed either way.
TEST(NeuralModelBuilders, ExtractingCyclesTakesTheCycleBoxOnOkAndFreesTheAnalyzer)
{
    testsupport::Application();
    std::vector<double> closes;
    for (int k = 0; k < 400; ++k)
        closes.push_back(100 + 10 * std::sin(2 * std::numbers::pi * k / 20));
    gridtest::PricedMarkedTable table{closes, 4, 1};
    TPredictorProfile profile{&*table};
    profile.SetLBCAtLastBar();

    for (const bool ok : {true, false}) {
        QPointer<TSS_S29N1> shown;
        bool stayed = false;
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<TSS_S29N1&>(window);
            shown = &w;
            EXPECT_EQ(w.NNInputMode, 1);
            EXPECT_EQ(w.AutoExtract, 0) << "the extraction ran on showing";
            EXPECT_GT(w.ListBox1->count(), 0);
            EXPECT_GT(w.ListBox2->count(), 0) << "every extracted cycle in the Cycle Box";
            (ok ? w.BitBtn8 : w.BitBtn9)->click();
            stayed = w.isVisible();
            return w.ModalResult();
        });
        TEvList cycles;
        EXPECT_EQ(ExtractCyclesFromSpectrum(&*table, &profile, cycles), ok);
        EXPECT_TRUE(stayed) << "OK and Cancel do not close it themselves in this mode";
        EXPECT_TRUE(shown.isNull()) << "the analyzer is freed";
        if (ok) {
            EXPECT_GT(cycles.Count(), 1);
            EXPECT_EQ(cycles.Count(), CycleBoxEvents().Count());
        } else {
            EXPECT_EQ(cycles.Count(), 0);
        }
        EXPECT_EQ(script.Remaining(), 0u);
    }

    // A second pick over another series hands over that series' cycles only, not what the Cycle Box
    // held from the first.
    const auto pick = [](TFindDynamic* Series, TPredictorProfile* Profile) {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TSS_S29N1&>(window);
            w.BitBtn8->click();
            return w.ModalResult();
        });
        TEvList cycles;
        EXPECT_TRUE(ExtractCyclesFromSpectrum(Series, Profile, cycles));
        return std::make_pair(cycles.Count(), CycleBoxTexts());
    };
    std::vector<double> other;
    for (int k = 0; k < 400; ++k)
        other.push_back(100 + 10 * std::sin(2 * std::numbers::pi * k / 37));
    gridtest::PricedMarkedTable table2{other, 4, 1};
    TPredictorProfile profile2{&*table2};
    profile2.SetLBCAtLastBar();
    CycleBoxTexts().clear();
    CycleBoxEvents().Clear();
    const auto [alone, aloneTexts] = pick(&*table2, &profile2);
    pick(&*table, &profile);
    const auto [after, afterTexts] = pick(&*table2, &profile2);
    EXPECT_EQ(after, alone);
    EXPECT_EQ(afterTexts, aloneTexts);
}

// "Astro NN Model": the term search's events replace the list, the plain numeric event is there, and
// the program-wide style gets its criteria back.
TEST(NeuralModelBuilders, TheAstroModelReplacesTheListAndGivesTheStyleBack)
{
    testsupport::Application();
    std::vector<double> closes;
    for (int k = 0; k < 400; ++k)
        closes.push_back(100 + 10 * std::sin(2 * std::numbers::pi * k / 20));
    gridtest::PricedMarkedTable table{closes, 4, 1};
    TPredictorProfile profile{&*table};
    profile.SetLBCAtLastBar();
    TNNPanelModel panel;
    panel.FindDynamic = &*table;
    panel.Profile = &profile;

    const CompositeCriteriaRec kept = CurrentAnalysisStyle.AstroCriteria;
    TBT_Model_Info model;
    model.Name = "Astro NN Model";
    model.SpectrumModelOptions = kept;
    model.SpectrumModelOptions.Overtones = kept.Overtones + 1;
    TOutputDefinition target;
    TEvList events;
    events.AddBodyDegreeEvents(FamMoon(), 0, 90);
    BuildAstroModelInputs(panel, model, target, events);
    platform::ProcessPendingEvents();
    EXPECT_EQ(CurrentAnalysisStyle.AstroCriteria.Overtones, kept.Overtones);
    // The list is what the search left on the clipboard, with the plain numeric event.
    TEvList clipboard;
    PasteEventsClipboardInto(clipboard);
    clipboard.EnsurePlainNumericEvent();
    EXPECT_EQ(events.Count(), clipboard.Count()) << "the four Moon angles are gone";
    int numeric = 0;
    for (int i = 0; i < events.Count(); ++i)
        numeric += events.Item(i).Event._T == 30;
    EXPECT_EQ(numeric, 1);
}
