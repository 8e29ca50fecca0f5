// The definition commands of the panel: the training style and the two "Show" boxes, deleting and
// adding outputs, the single output of message 1402, the inputs of back-test models, and the
// randomize commands.
#include "core/programpaths/program_paths.hpp"
#include "panel_fixture.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

using namespace qv;

namespace {

using PanelDefinitions = paneltest::PanelResults;

} // namespace

// The style and the boxes are two views of the same pair of flags, so a change through one must
// show in the other. TrainingStyleFromFlags works the style out from the flags, while
// TrainingStyleChoice holds the selection that SetShowBoxes has to bring up to date.
TEST_F(PanelDefinitions, TheTrainingStyleAndTheShowBoxesShareThePartFlags)
{
    panel_.SetTrainingStyle(1); // "NN Only"
    EXPECT_TRUE(panel_.Net->Description.TrainNeuralNet);
    EXPECT_FALSE(panel_.Net->Description.TrainLinearModel);
    EXPECT_EQ(panel_.TrainingStyleFromFlags(), 1);
    panel_.SetShowBoxes(true, true); // "Show  Linear Model" clicked
    EXPECT_EQ(panel_.TrainingStyleChoice, 0) << "NN and Linear";
    panel_.SetShowBoxes(false, false);
    EXPECT_EQ(panel_.TrainingStyleFromFlags(), 0) << "both off read as NN and Linear";
    panel_.SetTrainingStyle(2);
    EXPECT_EQ(panel_.TrainingStyleFromFlags(), 2);
}

// A model file belongs to a certain set of outputs, so a real change clears its name, drops the
// calculated events and resizes the net's output layer. A delete without a selected row must leave
// all of this alone.
TEST_F(PanelDefinitions, ChangingTheOutputsInvalidatesTheModel)
{
    panel_.ModelFileName = "m.nn1";
    panel_.EventsCalculated = true;
    panel_.DeleteOutput(-1);
    EXPECT_EQ(panel_.Outputs.size(), 2u) << "no row selected: nothing";
    EXPECT_EQ(panel_.ModelFileName, "m.nn1");
    panel_.DeleteOutput(0);
    ASSERT_EQ(panel_.Outputs.size(), 1u);
    EXPECT_EQ(panel_.Outputs[0]->FullName, "close1");
    EXPECT_EQ(panel_.ModelFileName, "");
    EXPECT_FALSE(panel_.EventsCalculated);
    EXPECT_EQ(panel_.Net->OutputCount(), 1);
    TOutputDefinition d;
    d.FullName = "more";
    // One output is left at this point, so 23 more fill the list to exactly 24.
    for (int k = 1; k < 24; ++k)
        ASSERT_TRUE(panel_.AddOutput(d));
    EXPECT_FALSE(panel_.AddOutput(d)) << "at most 24 outputs";
    // The refused call must not have enlarged the net either.
    EXPECT_EQ(panel_.Net->OutputCount(), 24);
    panel_.DeleteAllOutputs();
    EXPECT_TRUE(panel_.Outputs.empty());
}

// Message 1402 leaves exactly one output, its net line in the swatch colour.
TEST_F(PanelDefinitions, TheSingleOutputTakesTheSwatchColour)
{
    TOutputDefinition d;
    d.FullName = "target";
    panel_.SetSingleOutput(d, 0x123456);
    ASSERT_EQ(panel_.Outputs.size(), 1u);
    EXPECT_EQ(panel_.Outputs[0]->NNLineColor, 0x123456);
    // The swatch reads its colour back from the output, so the two must agree.
    EXPECT_EQ(panel_.SwatchColour(true, true), 0x123456);
    EXPECT_EQ(panel_.Net->OutputCount(), 1);
    EXPECT_FALSE(panel_.EventsCalculated);
}

// ApplyModelInputs returns 0 when the inputs are in place and -1 when the name gives no usable
// list. The refusals are tried first, with no builder set.
TEST_F(PanelDefinitions, BackTestModelInputs)
{
    // Redirects the program folder, so that the Lib folder written to below is not that of a real
    // installation.
    testsupport::OwnProgramFolder home;
    TNNPanelModel::TModelBuilders builders;
    EXPECT_EQ(panel_.ApplyModelInputs("missing.hyp", 8, 0, builders), -1);
    // A one-event list: only the plain numeric event after the load.
    TEvList one;
    ASSERT_TRUE(one.SaveToFile(ProgramPath(ProgramFolder("Lib") + "one.hyp").string(), ""));
    EXPECT_EQ(panel_.ApplyModelInputs("one.hyp", 8, 0, builders), -1);
    // "Current Model" with an empty list.
    panel_.InputEvents.Clear();
    // This name takes the panel's own InputEvents instead of a file, hence the Clear before it.
    EXPECT_EQ(panel_.ApplyModelInputs("Current Model", 8, 0, builders), -1);
    // A spectral model from its builder.
    builders.Spectral = [](TEvList& E) {
        TEventDef d;
        d._T = EventKind::Calendar;
        for (int i = 0; i < 3; ++i)
            E.AddEvent(d, "", 1, 1e10, 1e10, 2.7);
    };
    // The 12 becomes the size of the second hidden layer and the 1 the training style, both
    // checked below.
    ASSERT_EQ(panel_.ApplyModelInputs("Spectral NN Model 3", 12, 1, builders), 0);
    EXPECT_EQ(panel_.InputEvents.Count(), 4) << "with the plain numeric event";
    EXPECT_EQ(panel_.Net->Description.HiddenUnits2, 12);
    EXPECT_EQ(panel_.Net->LayerSize(2), 12);
    EXPECT_EQ(panel_.TrainingStyleFromFlags(), 1);
    // The net holds a plain pointer to inputs that the panel owns, so it must be pointed at the
    // new object whenever the panel replaces them.
    EXPECT_EQ(panel_.Net->Inputs(), panel_.Inputs.get());
}

// The second argument tells a user's click from a call by the program; only the click is refused
// during a calculation.
TEST_F(PanelDefinitions, RandomizeRefusesAClickWhileACalculationRuns)
{
    TNNPanelSettings s;
    // A value other than 0, so that a refused call, which leaves it at 4, differs from one that
    // runs and resets it.
    panel_.LinearResets = 4;
    panel_.CalculationRunning = true;
    EXPECT_FALSE(panel_.Randomize(true, true, s, WeightVariancesOf(NeuralSettings())));
    EXPECT_EQ(panel_.LinearResets, 4);
    // Taken after the refused click, so the change seen below comes from the second call alone.
    const double w = panel_.Net->Link(2, 0, 1).Weight;
    EXPECT_TRUE(panel_.Randomize(true, false, s, WeightVariancesOf(NeuralSettings())))
        << "the program's call runs";
    EXPECT_EQ(panel_.LinearResets, 0);
    EXPECT_NE(panel_.Net->Link(2, 0, 1).Weight, w);
    panel_.CalculationRunning = false;
    EXPECT_EQ(panel_.InputsWithParameters().size(), static_cast<std::size_t>(panel_.Inputs->Count()));
}
