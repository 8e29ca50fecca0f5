/*
 * Checks a model that turns event occurrences into a series and a speed per term, then into a
 * weighted barometer with turning points and zones. The calculation tests set up terms and events
 * over a small marked table, run Calculate, and read the lines that BuildLines derives from the
 * stored term data. The occurrences are stored in between, so a changed weight can be applied
 * without a new calculation. Further tests cover the scaling of strategy curves, the handling of
 * groups, and the saving and loading of terms.
 */
#include "core/base/empty_value.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/settings/event_options.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "events/evaluation/orb_kernels.hpp"
#include "models/astromodels/bradley/bradley_model.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace qv;
using gridtest::Ingress;
using gridtest::MarkedTable;

constexpr double E = EmptyValue;

using testsupport::ReadBytes;
using testsupport::WriteBytes;

// A model of the given term count whose events are Mars's ingresses at these lags, all in term 0.
void AddIngresses(TBradleyTEvList& Model, std::initializer_list<int> Lags, int Group = 0)
{
    for (int lag : Lags) {
        TEventDef d = Ingress(SlotMars, lag);
        d.GrInd = Group;
        // Each event weighs 1.0, so a term's value at a bar equals the number of its ingresses
        // there.
        Model.Events.AddEvent(d, "", 1.0, E, E, DefaultItemSharpness);
    }
}

TEST(BradleyModel, WithoutEventsEveryShownBarIsZeroAndUnusedTermsAddNothing)
{
    MarkedTable table(12);
    TBradleyTEvList model(&*table);
    model.TermCount = 2;
    model.ResetGroups();
    model.Weights.SetItem(0, 2.0);
    model.Weights.SetItem(1, 5.0);
    // Term 1 is switched off, so its weight of 5 must not reach the barometer.
    model.UseWeights.SetItem(1, 0);
    model.Calculate(nullptr);
    ASSERT_TRUE(model.Computed);
    // The arguments are the smoothing, the inversion and the number of last bars to show, where -1
    // shows all of them.
    model.BuildLines(0, false, -1);
    EXPECT_EQ(model.Barometer.GetItem(0), E);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(model.TermSeries[0].GetItem(i), 0.0) << i;
        EXPECT_EQ(model.Barometer.GetItem(i), 0.0) << i;
    }
    // Every bar's speed is 0, so every pair of bars crosses zero.
    EXPECT_EQ(model.TurningPoints.Count(), 10);

    // A model without terms has no barometer at all.
    TBradleyTEvList none(&*table);
    none.ResetGroups();
    none.Calculate(nullptr);
    none.BuildLines(0, false, -1);
    EXPECT_EQ(none.Barometer.GetItem(5), E);
}

TEST(BradleyModel, ViewLastFillsOnlyTheLastBars)
{
    MarkedTable table(1000);
    TBradleyTEvList model(&*table);
    model.TermCount = 1;
    model.ResetGroups();
    model.Calculate(nullptr);
    // The first shown bar is 1000 - 100 = 900, so 101 bars have values.
    model.BuildLines(0, false, 100);
    EXPECT_EQ(model.Barometer.GetItem(899), E);
    EXPECT_EQ(model.Barometer.GetItem(900), 0.0);
    EXPECT_EQ(model.Barometer.GetItem(1000), 0.0);
    EXPECT_EQ(model.Speed.GetItem(899), E);
    EXPECT_EQ(model.Speed.GetItem(900), 0.0);
    model.BuildLines(0, false, 5000); // more than the bars: from bar 1
    EXPECT_EQ(model.Barometer.GetItem(1), 0.0);
}

// Lags put the ingresses at different bars; the term series counts them, and the result does not
// depend on the number of parts.
TEST(BradleyModel, CalculateInPartsGivesTheOnePartResult)
{
    const int N = 60;
    MarkedTable table(N);
    table.Mark(SlotMars, 20); // met at bar 20 + lag
    TBradleyTEvList one(&*table);
    one.TermCount = 2;
    one.ResetGroups();
    // With the mark at bar 20 these ingresses fall on bars 20, 23 (twice) and 37; those of term 1
    // fall on 15 and 50.
    AddIngresses(one, {0, 3, 3, 17});
    AddIngresses(one, {-5, 30}, 1);
    one.Calculate(nullptr, nullptr, 1);
    ASSERT_TRUE(one.Computed);
    EXPECT_EQ(one.TermSeries[0].GetItem(20), 1.0);
    EXPECT_EQ(one.TermSeries[0].GetItem(23), 2.0);
    EXPECT_EQ(one.TermSeries[0].GetItem(37), 1.0);
    EXPECT_EQ(one.TermSeries[0].GetItem(21), 0.0);
    EXPECT_EQ(one.TermSeries[1].GetItem(15), 1.0);
    EXPECT_EQ(one.TermSeries[1].GetItem(50), 1.0);
    // The speed at a bar is the next value less its own: 1 - 0 at bar 19, 0 - 1 at bar 20. The
    // last bar has no next value and stays empty.
    EXPECT_EQ(one.TermSpeed[0].GetItem(19), 1.0);
    EXPECT_EQ(one.TermSpeed[0].GetItem(20), -1.0);
    EXPECT_EQ(one.TermSpeed[0].GetItem(N), E);
    EXPECT_EQ(one.EventOccurs, (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 1}));
    // Seven parts do not divide 60 bars evenly. The speed at the last bar of a part needs the
    // first value of the next part, so equal speeds show that the parts join without a gap.
    for (int parts : {2, 7}) {
        TBradleyTEvList other(&*table);
        other.TermCount = 2;
        other.ResetGroups();
        AddIngresses(other, {0, 3, 3, 17});
        AddIngresses(other, {-5, 30}, 1);
        other.Calculate(nullptr, nullptr, parts);
        ASSERT_TRUE(other.Computed);
        for (int t = 0; t < 2; ++t) {
            EXPECT_EQ(other.TermSeries[t].Items(), one.TermSeries[t].Items()) << parts;
            EXPECT_EQ(other.TermSpeed[t].Items(), one.TermSpeed[t].Items()) << parts;
        }
        for (int i = 0; i <= N; ++i)
            EXPECT_EQ(other.OccurrencesByBar[i].size(), one.OccurrencesByBar[i].size()) << i;
    }
}

TEST(BradleyModel, WeightChangesReuseTheOccurrences)
{
    const int N = 40;
    MarkedTable table(N);
    table.Mark(SlotMars, 10);
    TBradleyTEvList model(&*table);
    model.TermCount = 1;
    model.ResetGroups();
    model.Weights.SetItem(0, 1.0);
    AddIngresses(model, {0, 4, 4});
    model.Calculate(nullptr);
    // The weight is changed directly in the event; RecalcFromOccurrences then applies it to the
    // stored occurrences, and a fresh full calculation with the same weight must agree.
    model.Events.ItemPtr(1)->Weight = -3.0;
    model.RecalcFromOccurrences();
    TBradleyTEvList fresh(&*table);
    fresh.TermCount = 1;
    fresh.ResetGroups();
    AddIngresses(fresh, {0, 4, 4});
    fresh.Events.ItemPtr(1)->Weight = -3.0;
    fresh.Calculate(nullptr);
    EXPECT_EQ(model.TermSeries[0].Items(), fresh.TermSeries[0].Items());
    EXPECT_EQ(model.TermSpeed[0].Items(), fresh.TermSpeed[0].Items());
    // Both ingresses of lag 4 fall on bar 14: 1 - 3 = -2.
    EXPECT_EQ(model.TermSeries[0].GetItem(14), -2.0);

    // An orb window set takes the kernel of the distance, one not set the value.
    model.OccurrencesByBar[14] = {TEvInfoElementAbout(0, 0, 1.0, 0.5, 0, 0),
                                  TEvInfoElementAbout(1, 0, 1.0, 0.5, 0, 0)};
    TEvListItem& item = *model.Events.ItemPtr(0);
    item.Weight = 2.0;
    item.Orb = 2.0;
    item.Shift = 0.0;
    const double kernel = OrbInfluence(OrbFigureKind, 2.0, 0.0, item.Sharpness, 0.5);
    model.Weights.SetItem(0, 10.0);
    model.ValueAtBar(14);
    // Event 0 has an orb and adds 2 x kernel; event 1 has none and adds -3 x 1. The term weight of
    // 10 enters the barometer only, not the term series.
    EXPECT_DOUBLE_EQ(model.TermSeries[0].GetItem(14), 2.0 * kernel - 3.0);
    EXPECT_DOUBLE_EQ(model.Barometer.GetItem(14), 10.0 * (2.0 * kernel - 3.0));
}

TEST(BradleyModel, TurningPointsZonesAndInversion)
{
    gridtest::PricedMarkedTable table(std::vector<double>(6, 100.0), SlotMars, 100);
    table->TimeSet.BuildBarTimes(table->TMax);
    TBradleyTEvList model(&*table);
    model.TermCount = 1;
    model.ResetGroups();
    model.Weights.SetItem(0, 1.0);
    model.Calculate(nullptr);
    ASSERT_TRUE(model.Computed);
    // The series stays 0; the speed of bars 0..6 is set by hand.
    const std::vector<double> speed = {E, 4.0, 0.0, -1.0, -0.5, 2.0, E};
    // Must come after Calculate, which writes the term speeds, and before BuildLines, which reads
    // them. With a term weight of 1 the model's speed equals these numbers.
    for (int i = 0; i <= 6; ++i)
        model.TermSpeed[0].SetItem(i, speed[i]);
    model.BuildLines(0, false, -1);
    // 1..2 ends at 0 and 2..3 starts there: both at bar 2; then between 4 and 5.
    ASSERT_EQ(model.TurningPoints.Count(), 3);
    EXPECT_DOUBLE_EQ(model.TurningPoints.GetItem(0), 2.0);
    EXPECT_DOUBLE_EQ(model.TurningPoints.GetItem(1), 2.0);
    // Linear interpolation: from -0.5 to 2.0 is 2.5, so zero lies 0.5 / 2.5 = 0.2 past bar 4.
    EXPECT_DOUBLE_EQ(model.TurningPoints.GetItem(2), 4.0 + 0.5 / 2.5);
    // Zones: magnitudes at most 20 % of the largest (4.0).
    EXPECT_EQ(model.Zones.GetItem(1), E);
    // The limit is 0.2 x 4.0 = 0.8: the magnitudes 0 and 0.5 pass and are stored, while at 4.0 and
    // 1.0 the zone stays empty.
    EXPECT_EQ(model.Zones.GetItem(2), 0.0);
    EXPECT_EQ(model.Zones.GetItem(3), E);
    EXPECT_EQ(model.Zones.GetItem(4), 0.5);

    const TOrvuDoubleList& moments = table->TimeSet.BarTimes;
    int priced = -1;
    // Price bars are numbered apart from the table's bars, so the index is searched by time; the
    // assertion below stops the test before a -1 could be used as an index.
    for (int j = 0; j < moments.Count(); ++j)
        if (!IsEmptyValue(moments.GetItem(j)) && table->IndexOfT(moments.GetItem(j)) == 4) priced = j;
    ASSERT_GE(priced, 0);
    EXPECT_EQ(model.SpeedOnPriceBars.GetItem(priced), -0.5);
    EXPECT_EQ(model.ZonesOnPriceBars.GetItem(priced), 0.5);

    model.TermSeries[0].SetItem(4, 3.0);
    // Inversion negates the barometer and the speed: 3 becomes -3 and -0.5 becomes 0.5. Zones hold
    // magnitudes and the zeros stay in place, so neither zones nor turning points change.
    model.BuildLines(0, true, -1);
    EXPECT_EQ(model.Barometer.GetItem(4), -3.0);
    EXPECT_EQ(model.Speed.GetItem(4), 0.5);
    EXPECT_EQ(model.Zones.GetItem(4), 0.5);
    EXPECT_EQ(model.BarometerOnPriceBars.GetItem(priced), -3.0);
    EXPECT_EQ(model.SpeedOnPriceBars.GetItem(priced), 0.5);
    EXPECT_EQ(model.ZonesOnPriceBars.GetItem(priced), 0.5);
    EXPECT_EQ(model.TurningPoints.Count(), 3);

    // Smoothing changes the speed line only, not the turning points taken before it.
    model.BuildLines(1, false, -1);
    // The mean with one bar on either side: (4 + 0 - 1) / 3 = 1.
    EXPECT_DOUBLE_EQ(model.Speed.GetItem(2), 1.0);
    EXPECT_EQ(model.TurningPoints.Count(), 3);
    // The price bars keep the speed from before the smoothing; the smoothed value would be (-1 -
    // 0.5 + 2) / 3, about 0.17.
    EXPECT_EQ(model.SpeedOnPriceBars.GetItem(priced), -0.5);
}

TEST(BradleyModel, ACancelledCalculationDrawsNothing)
{
    const int N = 50;
    MarkedTable table(N);
    table.Mark(SlotMars, 5);
    TBradleyTEvList model(&*table);
    model.TermCount = 1;
    model.ResetGroups();
    AddIngresses(model, {0});
    int heard = 0;
    WorkMonitor monitor;
    monitor.onProgress = [&](double) { ++heard; };
    // Ends the run from the tenth progress report on. With one part, bar 5 is done by then and the
    // last bar is not.
    monitor.shouldBreak = [&] { return heard >= 10; };
    model.Calculate(nullptr, &monitor, 1);
    EXPECT_FALSE(model.Computed);
    EXPECT_EQ(model.TermSeries[0].GetItem(5), 1.0); // computed before the break
    EXPECT_EQ(model.TermSeries[0].GetItem(N), E);
    // A model that is not computed still gets a line of full length, N + 1 entries, but without
    // values or turning points.
    model.BuildLines(0, false, -1);
    EXPECT_EQ(model.Barometer.Count(), N + 1);
    EXPECT_EQ(model.Barometer.GetItem(5), E);
    EXPECT_EQ(model.TurningPoints.Count(), 0);
}

// The strategy hand-over's scale: only the bars that have a value (the shown ones) set the range.
TEST(BradleyModel, StrategyCurvesScaleTheShownBarsOntoZeroToOne)
{
    TOrvuDoubleList line;
    for (double v : {5.0, E, -2.0, 0.0, 6.0, E})
        line.Add(v);
    // Entry 0 is left out of the range although it has a value. The range is -2 to 6, so 0 gives
    // (0 + 2) / 8 = 0.25.
    const std::vector<double> scaled = UnitScaledLine(line);
    ASSERT_EQ(scaled.size(), 6u);
    EXPECT_EQ(scaled[0], E); // bar 0 is no bar
    EXPECT_EQ(scaled[1], E);
    EXPECT_DOUBLE_EQ(scaled[2], 0.0);
    EXPECT_DOUBLE_EQ(scaled[3], 0.25);
    EXPECT_DOUBLE_EQ(scaled[4], 1.0);
    EXPECT_EQ(scaled[5], E);
    TOrvuDoubleList flat;
    for (double v : {E, 3.0, 3.0})
        flat.Add(v);
    // A line of equal values has no range to divide by; its bars become 0.
    EXPECT_EQ(UnitScaledLine(flat), (std::vector<double>{E, 0.0, 0.0}));
    EXPECT_EQ(PalerStrategyColour(0x0000FF), 0x4C4CFFu); // red: 255 + 0.7 x (0 - 255) = 76.5, half to even
    EXPECT_EQ(PalerStrategyColour(0xFFFFFF), 0xFFFFFFu);
    EXPECT_EQ(PalerStrategyColour(0x000000), 0x4C4C4Cu);
    EXPECT_EQ(PalerStrategyColour(0x808000), 0xA6A64Cu); // teal: 128 -> 166.1, 0 -> 76.5
}

TEST(BradleyModel, GroupsAddDeleteAndInfo)
{
    MarkedTable table(5);
    TBradleyTEvList model(&*table);
    model.ResetGroups();
    model.AddGroup("Fast");
    model.AddGroup("Slow");
    model.AddGroup("Third");
    AddIngresses(model, {0}, 0);
    AddIngresses(model, {1, 2}, 1);
    AddIngresses(model, {3}, 2);
    // Deleting a group also deletes its events and moves the later groups down: the event of lag 3
    // goes from group 2 to group 1.
    model.DeleteGroup(1);
    // An index past the last group changes nothing.
    model.DeleteGroup(7);
    ASSERT_EQ(model.TermCount, 2);
    EXPECT_EQ(model.Headers, (std::vector<std::string>{"Fast", "Third"}));
    ASSERT_EQ(model.Events.Count(), 2);
    EXPECT_EQ(model.Events.Item(1).Event.GrInd, 1);
    EXPECT_EQ(model.Events.Item(1).Event._Lag, 3);
    std::vector<int> list;
    TBradleyTEvList::GroupInfo info;
    ASSERT_TRUE(model.GetGroupInfo(1, list, false, info));
    EXPECT_EQ(list, std::vector<int>{1});
    EXPECT_EQ(info.Weight, 1.0);
    EXPECT_EQ(info.Minimum, -10.0);
    EXPECT_EQ(info.Maximum, 10.0);
    EXPECT_TRUE(info.Active);
    // With true, only events that occurred are listed. The call still succeeds, since the group
    // exists; index 2 below is past the last group and fails.
    EXPECT_TRUE(model.GetGroupInfo(1, list, true, info));
    EXPECT_TRUE(list.empty()); // nothing occurred yet
    EXPECT_FALSE(model.GetGroupInfo(2, list, false, info));
}

TEST(BradleyModelFile, TermsWriteAndReadBack)
{
    testsupport::ScratchFolder dir;
    const std::string file = (dir.path() / "Model.brd").string();
    MarkedTable table(5);
    TBradleyTEvList model(&*table);
    model.ResetGroups();
    model.AddGroup("Fast");
    model.AddGroup("Slow");
    model.Weights.SetItem(0, 1.5);
    model.Weights.SetItem(1, -0.25);
    model.WeightsMin.SetItem(1, -2.0);
    AddIngresses(model, {0, 2}, 1);
    ASSERT_TRUE(model.SaveToFile(file));
    const std::string text = ReadBytes(file);
    EXPECT_NE(text.find("Zuvo_Headers=Fast@Slow@"), std::string::npos) << text;
    // For two terms the lists carry a third entry of 0, yet the loaded lists below hold two
    // entries, as many as Zuvo_CountGroups says.
    EXPECT_NE(text.find("Zuvo_Weights=1.5;-0.25;0;"), std::string::npos) << text;
    EXPECT_NE(text.find("Zuvo_UseWeights=1,1,0,"), std::string::npos) << text;
    EXPECT_NE(text.find("Zuvo_WeightsMin=-10;-2;0;"), std::string::npos) << text;
    EXPECT_NE(text.find("Zuvo_CountGroups=2"), std::string::npos) << text;
    EXPECT_EQ(text.find("Zuvo_Active"), std::string::npos);

    TBradleyTEvList read(&*table);
    ASSERT_TRUE(read.LoadFromFile(file));
    // Loading brings terms and events but no result, so the model has to be calculated before its
    // lines show anything.
    EXPECT_FALSE(read.Computed);
    ASSERT_EQ(read.TermCount, 2);
    EXPECT_EQ(read.Headers, (std::vector<std::string>{"Fast", "Slow"}));
    EXPECT_EQ(read.Weights.Items(), (std::vector<double>{1.5, -0.25}));
    EXPECT_EQ(read.WeightsMin.Items(), (std::vector<double>{-10.0, -2.0}));
    EXPECT_EQ(read.UseWeights.GetItem(1), 1);
    ASSERT_EQ(read.Events.Count(), 2);
    EXPECT_EQ(read.Events.Item(1).Event.GrInd, 1);

    // A missing file leaves the model as it was.
    EXPECT_FALSE(read.LoadFromFile((dir.path() / "none.brd").string()));
    EXPECT_EQ(read.TermCount, 2);
}

TEST(BradleyModelFile, MissingKeysTakeTheDefaultsAndActiveIsNeverWritten)
{
    testsupport::ScratchFolder dir;
    const auto plain = dir.path() / "plain.brd";
    WriteBytes(plain, "[OPTIONS]\nHEADER=Plain\n");
    MarkedTable table(5);
    TBradleyTEvList model(&*table);
    ASSERT_TRUE(model.LoadFromFile(plain.string()));
    ASSERT_EQ(model.TermCount, 1);
    EXPECT_EQ(model.Headers[0], "");
    // A term read without its keys starts differently from one made by AddGroup: weight 0 instead
    // of 1, and limits of 1 and 1 instead of -10 and 10.
    EXPECT_EQ(model.Weights.GetItem(0), 0.0);
    EXPECT_EQ(model.UseWeights.GetItem(0), 1);
    EXPECT_EQ(model.WeightsMin.GetItem(0), 1.0);
    EXPECT_EQ(model.WeightsMax.GetItem(0), 1.0);
    EXPECT_EQ(model.Mode, 2);
    EXPECT_EQ(model.ModelName(), "");

    // Term 2 marked inactive; a third term the lists do not describe takes the defaults.
    const auto marked = dir.path() / "marked.brd";
    WriteBytes(marked, "[OPTIONS]\nHEADER=x@3Moon@c\nZuvo_CountGroups=3\nZuvo_Headers=A@B@\n"
                       "Zuvo_Weights=1;;2;\nZuvo_Active=1,0,\nZuvo_UseWeights=0,1,\n");
    ASSERT_TRUE(model.LoadFromFile(marked.string()));
    ASSERT_EQ(model.TermCount, 3);
    EXPECT_EQ(model.Mode, 3);
    EXPECT_EQ(model.ModelName(), "Moon");
    EXPECT_EQ(model.Weights.Items(), (std::vector<double>{1.0, 2.0, 0.0})); // empty words skipped
    EXPECT_EQ(model.Active.GetItem(1), 0);
    EXPECT_EQ(model.Active.GetItem(2), 1);
    EXPECT_EQ(model.UseWeights.GetItem(0), 0);
    EXPECT_EQ(model.UseWeights.GetItem(2), 1);
    EXPECT_EQ(model.Headers, (std::vector<std::string>{"A", "B", ""}));
    ASSERT_TRUE(model.SaveToFile(marked.string()));
    TBradleyTEvList again(&*table);
    ASSERT_TRUE(again.LoadFromFile(marked.string()));
    // The save leaves out the activity, so the inactive term comes back active, whereas the
    // cleared use flag of the first term survives.
    EXPECT_EQ(again.Active.Items(), (std::vector<std::int32_t>{1, 1, 1}));
    EXPECT_EQ(again.UseWeights.GetItem(0), 0);
}

// A protected model (".hpp") keeps its terms through the scrambled form.
TEST(BradleyModelFile, ProtectedModelsKeepTheirTerms)
{
    testsupport::ScratchFolder dir;
    // The file name's ending selects the scrambled form; saving and loading use the same calls as
    // for a plain file.
    const std::string file = (dir.path() / "secret.hpp").string();
    MarkedTable table(5);
    TBradleyTEvList model(&*table);
    model.ResetGroups();
    model.AddGroup("Fast");
    model.AddGroup("Slow");
    model.Weights.SetItem(1, -0.25);
    ASSERT_TRUE(model.SaveToFile(file));
    EXPECT_EQ(ReadBytes(file).find("Zuvo_"), std::string::npos);
    TBradleyTEvList read(&*table);
    ASSERT_TRUE(read.LoadFromFile(file));
    EXPECT_EQ(read.Headers, (std::vector<std::string>{"Fast", "Slow"}));
    EXPECT_EQ(read.Weights.Items(), (std::vector<double>{1.0, -0.25}));
}

TEST(BradleyModelFile, HeaderModeAndName)
{
    // Mode and name both come from the text between the first @ and the next one or the end. A
    // leading digit is the mode and is cut from the name: "8E" gives 8 and "E". The digit 9 is cut
    // too but falls back to mode 2, and a text without a digit is all name, also in mode 2.
    struct Case
    {
        const char* header;
        int mode;
        const char* name;
    } cases[] = {
        {"NoAt", 2, ""},           {"id@5Moon aspects@Custom model@1.1.2027", 5, "Moon aspects"},
        {"id@9Nine@", 2, "Nine"},  {"id@4@", 2, ""},
        {"id@Plain@", 2, "Plain"}, {"id@8E", 8, "E"},
    };
    MarkedTable table(2);
    for (const Case& c : cases) {
        EXPECT_EQ(TBradleyTEvList::ModeOfHeader(c.header), c.mode) << c.header;
        TBradleyTEvList model(&*table);
        model.Events.Header = c.header;
        EXPECT_EQ(model.ModelName(), c.name) << c.header;
    }
    const std::string custom = TBradleyTEvList::CustomHeader("Moon aspects", "1.1.2027 10:00");
    EXPECT_EQ(custom, "Custom@5Moon aspects@Custom model@1.1.2027 10:00");
    testsupport::ScratchFolder dir;
    TBradleyTEvList model(&*table);
    model.ResetGroups();
    model.AddGroup("All Events");
    model.Events.Header = custom;
    const std::string file = (dir.path() / "custom.brd").string();
    ASSERT_TRUE(model.SaveToFile(file));
    TBradleyTEvList read(&*table);
    ASSERT_TRUE(read.LoadFromFile(file));
    EXPECT_EQ(read.Mode, 5);
    EXPECT_EQ(read.ModelName(), "Moon aspects");
}

} // namespace
