// The panel's outputs and criteria files: an outputs file over a longer one reads its own count,
// colours and settings with the settings, "Save NN Price Events" names its ".nn_out" file, a failed
// read changes nothing, and the criteria files' round trip rebuilds the net.
#include "core/settings/settings_file.hpp"
#include "panel_fixture.hpp"
#include "support/program_folders.hpp"

#include <algorithm>
#include <gtest/gtest.h>

using namespace qv;

namespace {

bool HasSection(const std::filesystem::path& File, const std::string& Section)
{
    const auto sections = TSpecIniFile(File).ReadSections();
    return std::find(sections.begin(), sections.end(), Section) != sections.end();
}

class PanelFiles : public paneltest::PanelResults
{
protected:
    void SetOutputs(int Count)
    {
        panel_.Outputs.clear();
        for (int k = 0; k < Count; ++k) {
            TOutputDefinition d;
            d.CriticalChange = 0.01 * (k + 1);
            d.FullName = "out" + std::to_string(k);
            d.NN_Line_Color = 100 + k;
            panel_.Outputs.push_back(
                std::make_unique<TStockEventStruct>(series_.TimeSet, d, panel_.TimeAxis.Count()));
        }
    }
    testsupport::ScratchFolder folder_;
};

} // namespace

TEST_F(PanelFiles, ThreeOutputsWrittenOverFiveReadThree)
{
    const auto file = folder_ / "model.nn1";
    SetOutputs(5);
    panel_.WriteOutputsFile(file, nullptr);
    SetOutputs(3);
    TNNWindowFileSettings settings;
    settings.Draw = true;
    settings.Caption = std::string(60, 'c');
    int controlsWritten = 0;
    settings.WriteControls = [&](TSpecIniFile& Ini) {
        ++controlsWritten;
        Ini.WriteBool("NN_WIN_SETING", "CheckBox_Show_NN", true);
    };
    panel_.Outputs[2]->TargetLineColor = 4242;
    panel_.WriteOutputsFile(file, &settings);
    EXPECT_EQ(controlsWritten, 1);

    SetOutputs(1);
    std::string message;
    TNNWindowFileSettings back;
    bool controlsRead = false;
    back.ReadControls = [&](const TSpecIniFile& Ini) {
        controlsRead = Ini.ReadBool("NN_WIN_SETING", "CheckBox_Show_NN", false);
    };
    ASSERT_TRUE(panel_.ReadOutputsFile(file, &back, message)) << message;
    ASSERT_EQ(panel_.Outputs.size(), 3u) << "\"Count\" is 3; the stale sections stay in the file";
    EXPECT_TRUE(HasSection(file, "OUTPUT4"));
    EXPECT_EQ(panel_.Outputs[2]->TargetLineColor, 4242);
    EXPECT_EQ(panel_.Outputs[1]->NNLineColor, 101);
    EXPECT_TRUE(back.Draw);
    EXPECT_FALSE(back.Inverse);
    EXPECT_EQ(back.Caption, std::string(50, 'c'));
    EXPECT_TRUE(controlsRead);
}

TEST_F(PanelFiles, SavingPriceEventsWritesTheNnOutFileAndReadingThemRebuildsTheNet)
{
    SetOutputs(2);
    const std::string name = (folder_ / "a.txt").string();
    EXPECT_EQ(panel_.SavePriceEvents(name), "File " + (folder_ / "a.nn_out").string() + " has been created!");
    ASSERT_TRUE(std::filesystem::exists(folder_ / "a.nn_out"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "a.txt"));
    EXPECT_FALSE(HasSection(folder_ / "a.nn_out", "OUTPUT_COLORS0")) << "no settings";

    SetOutputs(1);
    panel_.ModelFileName = "old";
    panel_.EventsCalculated = true;
    const TNeuroNet* before = panel_.Net.get();
    std::string message;
    ASSERT_TRUE(panel_.ReadPriceEvents(folder_ / "a.nn_out", message)) << message;
    EXPECT_EQ(panel_.Outputs.size(), 2u);
    EXPECT_NE(panel_.Net.get(), before);
    EXPECT_EQ(panel_.Net->OutputCount(), 2);
    EXPECT_EQ(panel_.ModelFileName, "");
    EXPECT_FALSE(panel_.EventsCalculated);
    EXPECT_EQ(panel_.Net->Description.PriceEvents.Str(), "out0@out1@");

    // A file that cannot be read changes nothing.
    EXPECT_FALSE(panel_.ReadPriceEvents(folder_ / "missing.nn_out", message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(panel_.Outputs.size(), 2u);
}

TEST_F(PanelFiles, CriteriaFilesRoundTrip)
{
    const std::string message = panel_.SaveCriteria((folder_ / "inputs.txt").string());
    EXPECT_EQ(message, "File " + (folder_ / "inputs.hyp").string() + " has been created!");
    const int count = panel_.InputEvents.Count();
    panel_.InputEvents.Clear();
    panel_.ModelFileName = "old";
    EXPECT_FALSE(panel_.ReadCriteria((folder_ / "missing.hyp").string()));
    EXPECT_EQ(panel_.ModelFileName, "old");
    ASSERT_TRUE(panel_.ReadCriteria((folder_ / "inputs.hyp").string()));
    EXPECT_EQ(panel_.InputEvents.Count(), count);
    EXPECT_EQ(panel_.Inputs->Count(), count);
    EXPECT_EQ(panel_.Net->InputCount(), count);
    EXPECT_EQ(panel_.ModelFileName, "");
}

// The autosave writes the three members in "QV_Neural_Net" with its "Info.txt" and keeps the model's
// file name; the net read back is the one saved.
TEST_F(PanelFiles, AutoSaveWritesTheThreeMembers)
{
    testsupport::OwnProgramFolder home;
    panel_.ModelFileName = "mine.nn1";
    panel_.AutoSave("now");
    const auto folder = home.Folder() / "QV_Neural_Net";
    for (const char* name : {"AutoSave.nn1", "AutoSave.nn2", "AutoSave.nn3", "Info.txt"})
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    EXPECT_EQ(testsupport::ReadLines(folder / "Info.txt"), (std::vector<std::string>{"NN Directory"}));
    EXPECT_EQ(panel_.ModelFileName, "mine.nn1");
    TTrainingRegime regime;
    std::string error;
    const auto net = TNeuroNet::LoadFromFile((folder / "AutoSave.nn3").string(), regime, error);
    ASSERT_TRUE(net) << error;
    EXPECT_EQ(net->Description.Author.Str(), "AutoSave");
    EXPECT_EQ(net->Description.RetrainSteps, 10000);
    EXPECT_EQ(net->Description.TrainingLast, profile_.GetLBC());
    EXPECT_EQ(net->Link(3, 1, 2).Weight, panel_.Net->Link(3, 1, 2).Weight);
}

// The model file set round trip; a load whose member is missing or damaged leaves the model as it was.
TEST_F(PanelFiles, TheModelFileSetLoadsWholeOrNotAtAll)
{
    const std::string name = (folder_ / "model.nn1").string();
    panel_.Regime.Kind = 3;
    panel_.Regime.MarketMemory = 4.5;
    panel_.TotalSteps = 1234;
    panel_.WriteModelFileSet(name, nullptr);
    for (const char* ext : {"model.nn1", "model.nn2", "model.nn3"})
        EXPECT_TRUE(std::filesystem::exists(folder_ / ext)) << ext;
    EXPECT_EQ(panel_.ModelFileName, "") << "the writer does not name the model";
    const double weight = panel_.Net->Link(3, 1, 2).Weight;

    // Another model in the panel, then the set read back.
    SetOutputs(1);
    panel_.Regime = TTrainingRegime();
    panel_.RecreateNet();
    std::string message;
    ASSERT_TRUE(panel_.LoadModelFileSet(name, nullptr, message)) << message;
    EXPECT_EQ(panel_.Outputs.size(), 2u);
    TEvList written;
    written.LoadFromFile((folder_ / "model.nn2").string(), "", 0);
    EXPECT_GT(written.Count(), 0);
    EXPECT_EQ(panel_.InputEvents.Count(), written.Count());
    EXPECT_EQ(panel_.Net->Link(3, 1, 2).Weight, weight) << "bit for bit";
    EXPECT_EQ(panel_.Regime.Kind, 3);
    EXPECT_EQ(panel_.Regime.MarketMemory, 4.5);
    EXPECT_EQ(panel_.TotalSteps, 1234) << "the steps the set was written with";
    EXPECT_FALSE(panel_.EventsCalculated);
    EXPECT_EQ(panel_.ModelFileName, name);
    EXPECT_EQ(panel_.Net->Inputs(), panel_.Inputs.get());

    // A damaged ".nn3" and a missing ".nn2": nothing changes, with the message.
    std::string bytes = testsupport::ReadBytes(folder_ / "model.nn3");
    bytes[1] = 'X';
    testsupport::WriteBytes(folder_ / "bad.nn3", bytes);
    std::filesystem::copy_file(folder_ / "model.nn1", folder_ / "bad.nn1");
    std::filesystem::copy_file(folder_ / "model.nn2", folder_ / "bad.nn2");
    SetOutputs(1);
    TNeuroNet* before = panel_.Net.get();
    EXPECT_FALSE(panel_.LoadModelFileSet((folder_ / "bad.nn1").string(), nullptr, message));
    EXPECT_EQ(message, NNInvalidFormatText);
    EXPECT_EQ(panel_.Outputs.size(), 1u);
    EXPECT_EQ(panel_.Net.get(), before);
    EXPECT_EQ(panel_.ModelFileName, name);
    std::filesystem::remove(folder_ / "bad.nn2");
    EXPECT_FALSE(panel_.LoadModelFileSet((folder_ / "bad.nn1").string(), nullptr, message));
    EXPECT_NE(message.find("bad.nn2"), std::string::npos) << message;
    EXPECT_EQ(panel_.Outputs.size(), 1u);
}
