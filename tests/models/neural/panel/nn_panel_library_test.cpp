// The model library of the panel: fixed FAM sets, standard model files, the events clipboard and
// model texts, replacing or appended, and the common refresh that follows them.
#include "core/notify/user_messages.hpp"
#include "core/programpaths/program_paths.hpp"
#include "events/evaluation/event_constructors.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/panel/nn_panel_library.hpp"
#include "panel_fixture.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

using namespace qv;

namespace {

using PanelLibrary = paneltest::PanelResults;

// A model of Count angle events of the Sun with itself.
void AngleModel(int Count, TEvList& model)
{
    // Event i gets the angle 10 * i, which ends up in AN5, so a test can tell the events apart by
    // their position.
    model.Clear();
    for (int i = 0; i < Count; ++i) {
        TEventDef d;
        InitAngleEvent(0, 0, 0, d, 0, 5, 10.0 * i);
        model.AddEvent(d, "", 1, 1e10, 1e10, 2.7);
    }
}

// Counts the plain numeric events by putting each event alone into a list: when
// EnsurePlainNumericEvent then returns false, it had nothing to add, so the event was already one.
int PlainNumericEvents(const TEvList& List)
{
    TEvList probe;
    int n = 0;
    for (int i = 0; i < List.Count(); ++i) {
        // The call below may add an event to the probe, and a leftover one would make every later
        // event count.
        probe.Clear();
        probe.AddItem(List.Item(i));
        if (!probe.EnsurePlainNumericEvent()) ++n;
    }
    return n;
}

// Captures the messages shown while it lives.
class MessageCapture
{
public:
    // Messages is declared before previous_, so it already exists when the sink is installed. The
    // sink keeps this object's address, so the object must not be copied or moved.
    MessageCapture()
        : previous_(SetUserMessageSink([this](const std::string& Text) { Messages.push_back(Text); }))
    {
    }
    // The old sink goes back before the members are destroyed, so no message can reach a dead
    // vector.
    ~MessageCapture() { SetUserMessageSink(std::move(previous_)); }
    std::vector<std::string> Messages;

private:
    UserMessageSink previous_;
};

} // namespace

TEST_F(PanelLibrary, FixedFamSetsAddOneEventPerOrbStepOfEachBody)
{
    struct Case
    {
        TByteSet Bodies;
        std::uint8_t Kind;
        double Orb;
        int Added;
    };
    // The count is 360 / orb for each body: an orb of 8 gives 45 steps, and 225 events mean five
    // bodies; an orb of 15 gives 24 steps and 120 events for the same five. The phase set has 288
    // / 36 = 8 bodies, and the Moon alone gives 360 / 60 = 6.
    const Case cases[] = {{FamPlanets(), 0, 8, 225},
                          {FamMoon(), 0, 60, 6},
                          {FamPlanets(), 2, 15, 120},
                          {FamPhasePlanets(), 7, 10, 288},
                          {FamMoon(), 7, 30, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Added);
        panel_.InputEvents.Clear();
        // A stale name and a set flag are planted so that the refresh can be seen to clear both.
        panel_.ModelFileName = "m.nn1";
        panel_.EventsCalculated = true;
        AddFamModel(panel_, c.Bodies, c.Kind, c.Orb, true);
        // The FAM events and the plain numeric event.
        ASSERT_EQ(panel_.InputEvents.Count(), c.Added + 1);
        EXPECT_EQ(PlainNumericEvents(panel_.InputEvents), 1);
        EXPECT_EQ(panel_.ModelFileName, "");
        EXPECT_FALSE(panel_.EventsCalculated);
        EXPECT_EQ(panel_.Inputs->Count(), c.Added + 1);
        EXPECT_EQ(panel_.Net->InputCount(), c.Added + 1) << "the net rebuilt for the new inputs";
        EXPECT_EQ(panel_.InputEvents.Item(0).Event.Angle.AN7, c.Kind) << "the coordinate kind";
        EXPECT_EQ(panel_.InputEvents.Item(0).Weight, 1);
    }
}

TEST_F(PanelLibrary, StandardModelFilesAreAppendedAndAMissingOneChangesNothing)
{
    // The model file is written into the "Lib" folder of a program folder that belongs to this
    // test.
    testsupport::OwnProgramFolder home;
    TEvList four;
    AngleModel(4, four);
    ASSERT_TRUE(four.SaveToFile(ProgramPath(ProgramFolder("Lib") + "dynamic_model.hpp").string(), ""));
    panel_.InputEvents.Clear();
    ASSERT_TRUE(AddModelFile(panel_, "dynamic_model.hpp", true));
    ASSERT_TRUE(AddModelFile(panel_, "dynamic_model.hpp", true));
    // 4 + 4 + 1: the second append finds the plain numeric event already there and adds no other.
    EXPECT_EQ(panel_.InputEvents.Count(), 9) << "the file's events twice, the plain numeric event once";
    EXPECT_EQ(PlainNumericEvents(panel_.InputEvents), 1);

    panel_.ModelFileName = "kept.nn1";
    MessageCapture shown;
    // The file lies directly in "Lib". A name that is absent or leads to another folder is
    // refused, and the message repeats the name as it was given.
    for (const char* name : {"stand_graded_speed.hyp", "../dynamic_model.hpp", "Lib/dynamic_model.hpp"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(AddModelFile(panel_, name, true));
        ASSERT_FALSE(shown.Messages.empty());
        EXPECT_EQ(shown.Messages.back(), "Can not find file " + ProgramFolder("Lib") + name);
    }
    EXPECT_EQ(panel_.InputEvents.Count(), 9);
    EXPECT_EQ(panel_.ModelFileName, "kept.nn1");
}

TEST_F(PanelLibrary, TheClipboardReplacesOrAppends)
{
    // Ten inputs; a four-event model on the events clipboard.
    TEvList ten, four;
    AngleModel(10, ten);
    AngleModel(4, four);
    panel_.InputEvents.Clear();
    panel_.InputEvents.AppendList(ten);
    ASSERT_TRUE(EventsClipboardCopy(four));
    // The first flag chooses between replacing and appending. Replacing drops the ten inputs and
    // leaves 4 + 1; the append below brings 5 + 4 = 9, still with one plain numeric event.
    ASSERT_TRUE(InputsFromEventsClipboard(panel_, true, true));
    EXPECT_EQ(panel_.InputEvents.Count(), 5) << "the four events and the plain numeric event";
    ASSERT_TRUE(InputsFromEventsClipboard(panel_, false, true));
    EXPECT_EQ(panel_.InputEvents.Count(), 9);
    EXPECT_EQ(PlainNumericEvents(panel_.InputEvents), 1);
    // The clipboard is not part of the fixture, so it is emptied here to keep the four events out
    // of other tests.
    EventsClipboardClear();
}

TEST_F(PanelLibrary, WithoutTheCriteriaMasterTheListChangesButTheNetStays)
{
    const TNeuroNet* before = panel_.Net.get();
    const TInputs* inputs = panel_.Inputs.get();
    panel_.EventsCalculated = true;
    AddFamModel(panel_, FamMoon(), 0, 60, false);
    // Six inputs of the fixture, six Moon events at an orb of 60, and the plain numeric event.
    EXPECT_EQ(panel_.InputEvents.Count(), 6 + 6 + 1);
    EXPECT_EQ(panel_.Net.get(), before);
    EXPECT_EQ(panel_.Inputs.get(), inputs);
    // The flag drops although the net and inputs stay, because the calculated events no longer
    // match the list.
    EXPECT_FALSE(panel_.EventsCalculated);
    ApplyInputsChange(panel_, true);
    EXPECT_EQ(panel_.Net->InputCount(), 13) << "a later refresh rebuilds";
}

TEST_F(PanelLibrary, AModelTextReplacesTheInputs)
{
    std::string text;
    TEvList three;
    AngleModel(3, three);
    three.ModelToText("", text);
    ASSERT_TRUE(InputsFromModelText(panel_, text, true));
    EXPECT_EQ(panel_.InputEvents.Count(), 4);
    // The third event was made with 10 * 2, so both the order and the angle survive the trip
    // through text.
    EXPECT_EQ(panel_.InputEvents.Item(2).Event.Angle.AN5, 20.0);
    // A text without events leaves the inputs.
    EXPECT_FALSE(InputsFromModelText(panel_, "no model", true));
    EXPECT_EQ(panel_.InputEvents.Count(), 4);
}

TEST_F(PanelLibrary, HiddenUnitsRebuildTheNet)
{
    SetHiddenUnits(panel_, 12);
    EXPECT_EQ(panel_.Net->Description.HiddenUnits2, 12);
    EXPECT_EQ(panel_.Net->LayerSize(2), 12);
    SetHiddenUnits(panel_, 0);
    // A count of 0 is raised to 1, so the layer is never left empty.
    EXPECT_EQ(panel_.Net->Description.HiddenUnits2, 1);
    // A count of a script or a style beyond a layer's room is refused, the net kept.
    std::vector<std::string> shown;
    const UserMessageSink before =
        SetUserMessageSink([&](const std::string& Text) { shown.push_back(Text); });
    // Back to 12 units, so that a net kept after a refusal differs from the one-unit net above.
    SetHiddenUnits(panel_, 12);
    for (const int units : {NNMaxNeurons + 1, 2147483647}) {
        EXPECT_FALSE(SetHiddenUnits(panel_, units));
        EXPECT_EQ(panel_.Net->LayerSize(2), 12);
    }
    // The sink refers to the local vector, so it has to be replaced before the test ends. The
    // checks above are EXPECT, which do not leave the function early, and the ASSERT comes only
    // after this line.
    SetUserMessageSink(before);
    // One message for each refused count, and none for the accepted 12.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].find("2147483647"), std::string::npos) << shown[1];
}

// The export and the strategy hand-over over a line of known values (0.25 past the LBC).
TEST_F(PanelLibrary, TheExportedLineIsOnTheTargetsScaleFromTheLBCOn)
{
    // This is a copy; a changed range reaches the output only through Recalculate.
    TOutputDefinition d = panel_.Outputs[0]->Definition();
    d.RangeLow = 100;
    d.RangeHigh = 200;
    panel_.Outputs[0]->Recalculate(d, series_.TimeSet, panel_.TimeAxis.Count());
    ASSERT_EQ(panel_.Outputs[0]->Definition().RangeHigh, 200);
    const int n = panel_.TimeAxis.Count();
    panel_.NNLine[0].Clear();
    // The value 1e10 at index 160 marks an empty moment, which must be left out of the exported
    // points.
    for (int i = 0; i < n; ++i)
        panel_.NNLine[0].Add(i == 160 ? 1e10 : 0.25);
    const double t150 = panel_.TimeAxis.GetItem(150);
    panel_.Net->Description.TrainNeuralNet = true;

    // The LBC is put 30 % of the way from moment 150 to moment 151, so 150 is already past and 151
    // comes first.
    profile_.SetLBC(t150 + 0.3 * (panel_.TimeAxis.GetItem(151) - t150));
    auto points = ProjectionLinePoints(panel_, 0, true);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().first, panel_.TimeAxis.GetItem(151)) << "the next moment after the LBC";
    // The net's 0.25 is mapped onto the target's range: 100 + 0.25 * (200 - 100) = 125.
    EXPECT_EQ(points.front().second, 125);
    // Indexes 151 to n - 1 are n - 151 moments, less the empty one at 160.
    EXPECT_EQ(static_cast<int>(points.size()), n - 151 - 1)
        << "one per moment after the LBC, the empty one out";
    profile_.SetLBC(t150);
    points = ProjectionLinePoints(panel_, 0, true);
    EXPECT_EQ(points.front().first, t150) << "a moment equal to the LBC is written";
    // With the last argument false the LBC does not limit the line: all n moments but the empty
    // one.
    EXPECT_EQ(static_cast<int>(ProjectionLinePoints(panel_, 0, false).size()), n - 1);
    EXPECT_TRUE(ProjectionLinePoints(panel_, 5, false).empty()) << "no such output";
    // A range of zero width gives nothing to scale by, so the values pass through unchanged.
    d.RangeLow = d.RangeHigh = 0;
    panel_.Outputs[0]->Recalculate(d, series_.TimeSet, panel_.TimeAxis.Count());
    EXPECT_EQ(ProjectionLinePoints(panel_, 0, false)[0].second, 0.25)
        << "a target without a range (an event target) keeps the net's scale";

    // The flag turns the sign of each value, and the empty moment is left out here too.
    const auto inverse = StrategyLinePoints(panel_, 0, true);
    ASSERT_EQ(static_cast<int>(inverse.size()), n - 1);
    EXPECT_EQ(inverse[0].second, -0.25);
    EXPECT_EQ(StrategyLinePoints(panel_, 0, false)[0].second, 0.25);
    panel_.Net->Description.TrainNeuralNet = false;
    panel_.Net->Description.TrainLinearModel = false;
    EXPECT_TRUE(StrategyLinePoints(panel_, 0, false).empty()) << "both parts off: no line";
}

TEST(PanelLibraryRanking, WeightsAreDeviationsFromTheMeanSortedByTheirSize)
{
    // The mean is 1.65 / 3 = 0.55, which leaves 0.15, -0.15 and 0. The sign is kept in the result,
    // while the order goes by size alone.
    const auto ranked = RankInputs({0.7, 0.4, 0.55});
    ASSERT_EQ(ranked.size(), 3u);
    const int order[] = {0, 1, 2}; // equal absolute weights keep their order
    const double weights[] = {0.15, -0.15, 0.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ranked[i].first, order[i]);
        EXPECT_NEAR(ranked[i].second, weights[i], 1e-12);
    }
    // The mean is 0.5, so inputs 2 and 3 deviate by 0.4 and -0.4 and move ahead of the two zeros.
    const auto moved = RankInputs({0.5, 0.5, 0.9, 0.1});
    EXPECT_EQ(moved[0].first, 2);
    EXPECT_EQ(moved[1].first, 3);
    EXPECT_TRUE(RankInputs({}).empty());
}

TEST_F(PanelLibrary, SortInputsLeavesTheInputsAndRanksTheActiveOnes)
{
    // Only input 2 is switched off, so five of the six are ranked.
    for (int i = 0; i < 6; ++i)
        panel_.Inputs->Item(i)->Active = i != 2;
    panel_.LBCAxisIndex = 150;
    TEvList sorted;
    ASSERT_TRUE(SortInputs(panel_, sorted));
    EXPECT_EQ(panel_.InputEvents.Count(), 6);
    ASSERT_EQ(sorted.Count(), 5) << "the inactive input is left out";
    double sum = 0;
    for (int i = 0; i < sorted.Count(); ++i) {
        sum += sorted.Item(i).Weight;
        // The weights are signed, so the falling order holds only for their absolute values.
        if (i > 0) EXPECT_GE(std::fabs(sorted.Item(i - 1).Weight), std::fabs(sorted.Item(i).Weight));
        EXPECT_EQ(sorted.Item(i).Event._C, 0u);
    }
    // Deviations from a mean cancel out. The sum is zero only if that mean was taken over the same
    // five active inputs.
    EXPECT_NEAR(sum, 0, 1e-9);
}

TEST_F(PanelLibrary, OutputColoursFollowTheSwatch)
{
    // The two flags say whether the neural and the linear model are shown. With both shown the
    // colour goes to the neural line and the linear line gets a different one; with the linear
    // model alone it goes to the linear line.
    RefreshOutputColors(panel_, 0x00FF00, true, true);
    EXPECT_EQ(panel_.Outputs[0]->NNLineColor, 0x00FF00);
    EXPECT_NE(panel_.Outputs[0]->BBLineColor, 0x00FF00);
    RefreshOutputColors(panel_, 0x0000FF, false, true);
    EXPECT_EQ(panel_.Outputs[0]->BBLineColor, 0x0000FF) << "only the linear model shown";
    EXPECT_NE(panel_.Outputs[1]->NNLineColor, 0x0000FF);
}
