// The outputs of a model in a settings file: the round trip, the keys a section may lack, the list
// kept when a section is missing, the colour presets and the main window's network target.
#include "core/settings/settings_file.hpp"
#include "models/neural/outputs/outputs_file.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

using namespace seriestest;
using qv::TOutputDefinition;

namespace {

// Gives each test its own scratch folder and 12-bar history. The tests write a settings file as
// raw text or through WriteOutputs, read it with ReadOutputs and compare definitions, event bars
// and values. ReadOutputs takes the history as well as the path, so both sides of a comparison
// must use the same bars. Tests about an already filled list call ReadOutputs directly, because
// Read starts from an empty one. The tests of the single output and the network target work
// without a file.
class OutputsFileTest : public ::testing::Test
{
protected:
    OutputsFileTest() : history_(Series(Day))
    {
        // Each close differs from the one before by more than 2 %, so with a threshold of 1.5 %
        // each bar but the last counts as either a rise or a fall.
        const double closes[] = {100, 104, 101, 107, 99, 103, 110, 102, 105, 98, 112, 100};
        // Open equals close on each bar, so an output that compares the two within the bar falls
        // back to the next close.
        for (int i = 0; i < 12; ++i)
            AddBar(*history_, At(2020, 1, 1) + i * Day, closes[i], closes[i] + 1, closes[i] - 1, closes[i]);
    }
    std::filesystem::path File() const { return folder_ / "model.nn_out"; }
    // The message is printed when the result is not the expected one, so a failed read shows its
    // reason in the test log.
    qv::TOutputList Read(bool expectOk = true)
    {
        qv::TOutputList list;
        std::string message;
        EXPECT_EQ(qv::ReadOutputs(File(), *history_, history_->Count(), list, message), expectOk) << message;
        return list;
    }
    // ValueKind 3 selects the close, so expected events and values follow directly from the closes
    // above.
    static TOutputDefinition Close(std::uint8_t OutKind)
    {
        TOutputDefinition d;
        d.OutKind = OutKind;
        d.Indicator.Kind = 0;
        d.Indicator.ValueKind = 3;
        return d;
    }

    testsupport::ScratchFolder folder_;
    std::unique_ptr<qv::TTime_Set> history_;
};

// Compares what a section stores. The trimmed range and null level are left out, as they are
// worked out from the bars; comparing ValueAt covers them. The algorithm is compared in its text
// form, which is also how the file holds it.
void ExpectSameStoredFields(const TOutputDefinition& a, const TOutputDefinition& b)
{
    EXPECT_EQ(a.OutKind, b.OutKind);
    EXPECT_EQ(qv::BSSAlgorithmToText(a.OutBSS), qv::BSSAlgorithmToText(b.OutBSS));
    // Exact equality on purpose: the change must survive the trip through text without losing
    // digits.
    EXPECT_EQ(a.CriticalChange, b.CriticalChange);
    EXPECT_EQ(a.ComboBox1ItemIndex, b.ComboBox1ItemIndex);
    EXPECT_EQ(a.ComboBox3ItemIndex, b.ComboBox3ItemIndex);
    EXPECT_EQ(a.SpeedButtonDown, b.SpeedButtonDown);
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.FullName, b.FullName);
    EXPECT_EQ(a.ShortName, b.ShortName);
    EXPECT_EQ(a.Indicator, b.Indicator);
    EXPECT_EQ(a.NN_Line_Color, b.NN_Line_Color);
    EXPECT_EQ(a.BB_Line_Color, b.BB_Line_Color);
    EXPECT_EQ(a.Target_Line_Color, b.Target_Line_Color);
}

TEST_F(OutputsFileTest, TwoOutputsComeBackAsTheyWereWrittenAndOtherSectionsStay)
{
    // The old count of 7 must be replaced and the foreign section [Model] must survive, so writing
    // has to update the file instead of starting a new one.
    testsupport::WriteBytes(File(), "[Model]\nName=Mars\n[OPTIONS]\nCount=7\n");
    TOutputDefinition up = Close(0);
    up.CriticalChange = 0.015;
    // Direction 1 marks falls. With the fallback to the next close the events are bars 1, 3, 6, 8
    // and 10; bar 1, for example, goes from 104 to 101, which is -2.9 %.
    up.ComboBox1ItemIndex = 1;
    up.ComboBox3ItemIndex = 1;
    // Only the first two fields of the algorithm are changed; the other three keep their defaults
    // and appear as 7;40.0;60.0 in the text checked below.
    up.OutBSS.MinWing = 12.5;
    up.OutBSS.ConfirmKind = 2;
    up.Kind = 3;
    up.FullName = "Down 1.5%";
    up.ShortName = "D1.5";
    qv::OutputColourPreset(up, 0);
    TOutputDefinition wave = Close(2);
    wave.Kind = 4;
    wave.FullName = "Close";
    qv::OutputColourPreset(wave, 4);
    EXPECT_EQ(wave.NN_Line_Color, 15401215);
    EXPECT_EQ(wave.Target_Line_Color, 6946928);
    EXPECT_EQ(wave.BB_Line_Color, 10193408);

    qv::TOutputList outputs;
    outputs.push_back(std::make_unique<qv::TStockEventStruct>(*history_, up, history_->Count()));
    outputs.push_back(std::make_unique<qv::TStockEventStruct>(*history_, wave, history_->Count()));
    qv::WriteOutputs(File(), outputs);

    const qv::TSpecIniFile ini(File());
    EXPECT_EQ(ini.ReadString("Model", "Name", ""), "Mars");
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "Count", 0), 2);
    EXPECT_EQ(ini.ReadString("OUTPUT0", "OutBSS", ""), "12.5;2;7;40.0;60.0");
    const std::vector<std::string> keys = ini.ReadSection("OUTPUT0");
    // Stops the test before begin() + 3 and back() could reach outside a list that is too short.
    ASSERT_GE(keys.size(), 11u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 3),
              (std::vector<std::string>{"OutKind", "OutBSS", "CriticalChange"}));
    EXPECT_EQ(keys.back(), "Target_Line_Color");

    const qv::TOutputList back = Read();
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        ExpectSameStoredFields(back[i]->Definition(), outputs[i]->Definition());
        EXPECT_EQ(back[i]->HasEventList(), outputs[i]->HasEventList());
        EXPECT_EQ(back[i]->EventBars(), outputs[i]->EventBars());
        // Covers the bars without an event too, and for the second output the scaling over a range
        // that has to come out the same after reading.
        for (int bar = 0; bar < history_->Count(); ++bar)
            EXPECT_EQ(back[i]->ValueAt(bar), outputs[i]->ValueAt(bar)) << i << " " << bar;
    }
}

TEST_F(OutputsFileTest, ALaterSectionIsReadOverTheOneBefore)
{
    // One character over the limit of 100, to show that a longer name is cut and not refused.
    const std::string name101(101, 'n');
    // The first section sets a decimal comma, a shape, a kind and a colour; the second has just
    // two keys, so whatever else it shows comes from the first section or from a reset.
    testsupport::WriteBytes(File(), "[OPTIONS]\nCount=2\n"
                                    "[OUTPUT0]\nOutKind=1\nCriticalChange=0,05\nSpeedButton5Down=1\n"
                                    "Kind=7\nIIINNDEX_Kind=0\nNN_Line_Color=255\nFullName=" +
                                        name101 +
                                        "\nShortName=S\n"
                                        "[OUTPUT1]\nSpeedButton2Down=1\nNN_Line_Color=99\n");
    const qv::TOutputList list = Read();
    ASSERT_EQ(list.size(), 2u);
    const TOutputDefinition& first = list[0]->Definition();
    EXPECT_EQ(first.FullName, std::string(100, 'n'));
    EXPECT_DOUBLE_EQ(first.CriticalChange, 0.05);
    EXPECT_EQ(first.Shape(), 5);
    // The section has no OutBSS key, so this is the default algorithm.
    EXPECT_EQ(qv::BSSAlgorithmToText(first.OutBSS), "10.0;0;7;40.0;60.0");
    const TOutputDefinition& second = list[1]->Definition();
    // Kept from the section before: the kinds, the change, the descriptor, the colours it lacks.
    EXPECT_EQ(second.OutKind, 1);
    EXPECT_EQ(second.Kind, 7);
    EXPECT_DOUBLE_EQ(second.CriticalChange, 0.05);
    EXPECT_EQ(second.Indicator, first.Indicator);
    EXPECT_EQ(second.NN_Line_Color, 99);
    // Not kept: shape 5 and the names.
    EXPECT_EQ(second.SpeedButtonDown, (std::array<bool, 5>{false, true, false, false, false}));
    EXPECT_EQ(second.FullName, "");
    EXPECT_EQ(second.ShortName, "");
}

// A turning-points section without any shape button's key reads as no shape selected: an event
// target without events, drawn as marks (no series is built or written).
TEST_F(OutputsFileTest, ATurningPointsSectionWithoutShapeKeysIsAnEmptyEventTarget)
{
    testsupport::WriteBytes(File(), "[OPTIONS]\nCount=1\n[OUTPUT0]\nOutKind=1\n");
    const qv::TOutputList list = Read();
    ASSERT_EQ(list.size(), 1u);
    const TOutputDefinition& d = list[0]->Definition();
    // Shapes are numbered from 1, so 0 means that no button is down.
    EXPECT_EQ(d.Shape(), 0);
    EXPECT_TRUE(qv::OutputIsEventList(d));
    EXPECT_EQ(qv::OutputDrawKind(d), 0);
    EXPECT_TRUE(list[0]->HasEventList());
    EXPECT_TRUE(list[0]->EventBars().empty());
    for (int bar = 0; bar < history_->Count(); ++bar)
        EXPECT_EQ(list[0]->ValueAt(bar), 0.0) << bar;
}

TEST_F(OutputsFileTest, NoCountGivesNoOutputsAndAMissingSectionKeepsTheList)
{
    // A count of 0 and a missing count give the same result: the read succeeds and empties the
    // list, even though an [OUTPUT0] section exists.
    for (const char* text : {"[OPTIONS]\nCount=0\n[OUTPUT0]\nKind=1\n", "[OUTPUT0]\nKind=1\n"}) {
        testsupport::WriteBytes(File(), text);
        qv::TOutputList list;
        list.push_back(std::make_unique<qv::TStockEventStruct>(*history_, Close(2), history_->Count()));
        std::string message;
        EXPECT_TRUE(qv::ReadOutputs(File(), *history_, history_->Count(), list, message));
        EXPECT_TRUE(list.empty()) << text;
    }

    // The gap lies in the middle: [OUTPUT0] can be read before [OUTPUT1] turns out to be missing,
    // so a reader that filled the caller's list as it went would leave it half replaced.
    testsupport::WriteBytes(File(), "[OPTIONS]\nCount=3\n[OUTPUT0]\nKind=1\n[OUTPUT2]\nKind=1\n");
    qv::TOutputList list;
    list.push_back(std::make_unique<qv::TStockEventStruct>(*history_, Close(2), history_->Count()));
    const qv::TStockEventStruct* kept = list[0].get();
    std::string message;
    EXPECT_FALSE(qv::ReadOutputs(File(), *history_, history_->Count(), list, message));
    ASSERT_EQ(list.size(), 1u);
    // Comparing the pointer shows that the old object itself stayed, not an equal one built again.
    EXPECT_EQ(list[0].get(), kept);
    EXPECT_NE(message.find("OUTPUT1"), std::string::npos) << message;
    EXPECT_NE(message.find("model.nn_out"), std::string::npos) << message;

    // No file at all: a message, and the list as it was.
    std::filesystem::remove(File());
    EXPECT_FALSE(qv::ReadOutputs(File(), *history_, history_->Count(), list, message));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_NE(message.find("does not exist"), std::string::npos) << message;
}

// Starting from two entries shows that the list is replaced, not appended to. The colour passed
// in, 4242, wins over the 255 in the definition.
TEST_F(OutputsFileTest, ASingleOutputReplacesTheListWithItsNetColour)
{
    qv::TOutputList list;
    list.push_back(std::make_unique<qv::TStockEventStruct>(*history_, Close(2), history_->Count()));
    list.push_back(std::make_unique<qv::TStockEventStruct>(*history_, Close(0), history_->Count()));
    TOutputDefinition d = Close(2);
    d.NN_Line_Color = 255;
    qv::SetSingleOutput(d, list, 4242, *history_, history_->Count());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->NNLineColor, 4242);
    EXPECT_FALSE(list[0]->HasEventList());
}

TEST(NetworkJobTarget, TheSettingsBytesAreTheBuySellAlgorithm)
{
    qv::TNNOutputDefinition target;
    target.Descriptor.Kind = 3;
    // Longer than the 100 characters a definition keeps, the same limit as for names read from a
    // file.
    target.FullName = std::string(120, 'x');
    target.ShortName = "RPO";
    // Never filled: the program's default algorithm.
    TOutputDefinition d = qv::OutputDefinitionFromTarget(target);
    EXPECT_EQ(d.OutKind, 2);
    EXPECT_EQ(d.Kind, 4);
    EXPECT_EQ(d.Indicator, target.Descriptor);
    EXPECT_EQ(d.FullName.size(), 100u);
    EXPECT_EQ(d.ShortName, "RPO");
    EXPECT_EQ(d.NN_Line_Color, 255);
    EXPECT_EQ(d.BB_Line_Color, 16711680);
    EXPECT_EQ(d.Target_Line_Color, 0);
    EXPECT_EQ(qv::BSSAlgorithmToText(d.OutBSS), qv::BSSAlgorithmToText(qv::DefaultBSSAlgorithm));

    qv::TBSSAlgorithm a;
    a.MinWing = 1.5;
    a.ConfirmKind = 1;
    // Four different bytes, so that their order in the packed settings can be seen.
    a.ConfirmPeriod = 0x01020304;
    a.ConfirmMin = 30;
    a.ConfirmMax = 70;
    target.Settings = qv::PackBSSAlgorithm(a);
    // The packed layout is the double in bytes 0 to 7, the confirm kind at 8 and the period from
    // 12, lowest byte first: 0x01020304 puts 4 at byte 12 and 1 at byte 15. Moving a field would
    // change how stored settings are read.
    EXPECT_EQ(target.Settings[8], 1);
    EXPECT_EQ(target.Settings[12], 4);
    EXPECT_EQ(target.Settings[15], 1);
    EXPECT_EQ(target.Settings[7], 0x3F); // 1.5 = 0x3FF8000000000000, little-endian
    EXPECT_EQ(target.Settings[6], 0xF8);
    d = qv::OutputDefinitionFromTarget(target);
    EXPECT_EQ(qv::BSSAlgorithmToText(d.OutBSS), qv::BSSAlgorithmToText(a));
}

} // namespace
