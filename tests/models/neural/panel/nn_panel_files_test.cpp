// The panel's outputs and criteria files: an outputs file over a longer one reads its own count,
// colours and settings with the settings, "Save NN Price Events" names its ".nn_out" file, a failed
// read changes nothing, and the criteria files' round trip rebuilds the net.
#include "core/settings/settings_file.hpp"
#include "panel_fixture.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"
#include "support/killed_save.hpp"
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
    // The inputs of the model's own events (events that read back from the ".nn2"), so that a set
    // read back has an input of its net for each of its events.
    PanelFiles()
    {
        panel_.Inputs = std::make_unique<TInputs>(panel_.InputEvents, true);
        panel_.Net->AttachInputs(panel_.Inputs.get());
    }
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
    // The three members of the set F (a full path without extension).
    static std::vector<std::string> Members(const std::filesystem::path& F)
    {
        std::vector<std::string> bytes;
        for (const char* ext : {".nn1", ".nn2", ".nn3"})
            bytes.push_back(testsupport::ReadBytes(F.string() + ext));
        return bytes;
    }
    // Saves under a write budget (as a disk with that much room left); the save's message.
    std::string SaveOnAFullDisk(long long Budget, const std::function<void()>& Save)
    {
        std::string message;
        platform::savetest::SetWriteBudget(Budget);
        try {
            Save();
        } catch (const platform::FileError& e) {
            message = e.what();
        }
        platform::savetest::SetWriteBudget(-1);
        return message;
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

// A save onto a disk that fills at any point (here every sixteenth of the three members' bytes)
// says so and leaves the old set whole, byte for byte, and it opens as the old model.
TEST_F(PanelFiles, AModelSetSavedOntoAFullDiskLeavesTheOldSetWhole)
{
    const std::filesystem::path set = folder_ / "model";
    panel_.WriteModelFileSet(set.string() + ".nn1", nullptr);
    const std::vector<std::string> old = Members(set);
    const double weight = panel_.Net->Link(3, 1, 2).Weight;

    SetOutputs(1);
    panel_.RecreateNet();
    const std::filesystem::path probe = folder_ / "probe";
    panel_.WriteModelFileSet(probe.string() + ".nn1", nullptr);
    long long total = 0;
    for (const std::string& m : Members(probe))
        total += static_cast<long long>(m.size());

    for (long long budget = 0; budget <= total; budget += total / 16) {
        const std::string message =
            SaveOnAFullDisk(budget, [&] { panel_.WriteModelFileSet(set.string() + ".nn1", nullptr); });
        EXPECT_NE(message.find("No space left"), std::string::npos) << budget << ": " << message;
        EXPECT_EQ(Members(set), old) << budget << " of " << total;
    }
    EXPECT_EQ(testsupport::Listing(folder_.path()).size(), 6u) << "nothing left beside the two sets";
    std::string message;
    ASSERT_TRUE(panel_.LoadModelFileSet(set.string() + ".nn1", nullptr, message)) << message;
    EXPECT_EQ(panel_.Outputs.size(), 2u);
    EXPECT_EQ(panel_.Net->OutputCount(), 2);
    EXPECT_EQ(panel_.Net->Link(3, 1, 2).Weight, weight);
}

// The autosave writes its three members as one set too.
TEST_F(PanelFiles, AnAutoSaveOntoAFullDiskKeepsTheLastAutoSave)
{
    testsupport::OwnProgramFolder home;
    panel_.AutoSave("first");
    const std::filesystem::path set = home.Folder() / "QV_Neural_Net" / "AutoSave";
    const std::vector<std::string> old = Members(set);
    SetOutputs(1);
    panel_.RecreateNet();
    const long long budget = static_cast<long long>(old[0].size() + old[1].size()) + 10;
    EXPECT_NE(SaveOnAFullDisk(budget, [&] { panel_.AutoSave("second"); }), "");
    EXPECT_EQ(Members(set), old);
}

// Members of two different saves are a damaged model, whether the set carries the save's stamp or
// (written before it) only sizes that disagree, and so is a net with more inputs than the events
// read: the open refuses them with the damaged-model message and the model stays. A set written before the
// stamp whose sizes agree still opens, and a save a kill stopped between two renames is finished by the open.
TEST_F(PanelFiles, MembersOfTwoDifferentSavesAreRefusedAsADamagedModel)
{
    const std::filesystem::path a = folder_ / "a", b = folder_ / "b";
    panel_.WriteModelFileSet(a.string() + ".nn1", nullptr); // 6 inputs, 2 outputs
    const std::vector<std::string> setA = Members(a);
    SetOutputs(1);
    panel_.RecreateNet();
    panel_.WriteModelFileSet(b.string() + ".nn1", nullptr); // 6 inputs, 1 output
    const std::vector<std::string> setB = Members(b);

    // The set as a program before the stamp wrote it.
    auto unstamped = [](std::vector<std::string> Set) {
        for (int k = 0; k < 2; ++k) {
            TSpecIniFile ini(platform::IniFile::InMemory{}, Set[static_cast<std::size_t>(k)]);
            ini.EraseSections({"NN_TRAINING", "NN_MODEL_SET"});
            TSpecIniFile clean(platform::IniFile::InMemory{}, "");
            for (const std::string& section : ini.ReadSections())
                for (const std::string& key : ini.ReadSection(section))
                    if (key != "SetStamp") clean.WriteString(section, key, ini.ReadString(section, key, ""));
            Set[static_cast<std::size_t>(k)] = clean.Text();
        }
        std::fill(Set[2].begin() + 151 + 2844, Set[2].begin() + 151 + 2844 + 73, '\0');
        return Set;
    };
    // The set's own events, but fewer of them than the net has inputs (events that no longer read):
    // the event calculation would read inputs that are not there.
    auto fewerEvents = [](std::vector<std::string> Set) {
        TSpecIniFile ini(platform::IniFile::InMemory{}, Set[1]);
        ini.EraseSections({"Event4", "Event5"});
        Set[1] = ini.Text();
        return Set;
    };
    const struct
    {
        const char* what;
        std::vector<std::string> members;
        bool opens;
    } cases[] = {
        {"a net with more inputs than events", fewerEvents(setA), false},
        {"outputs and inputs of another save", {setB[0], setB[1], setA[2]}, false},
        {"outputs of another save", {setB[0], setA[1], setA[2]}, false},
        {"inputs of another save", {setA[0], setB[1], setA[2]}, false},
        {"the net of another save", {setA[0], setA[1], setB[2]}, false},
        {"a stamped member among unstamped ones", {setA[0], unstamped(setA)[1], unstamped(setA)[2]}, false},
        {"unstamped, sizes that disagree",
         {unstamped(setB)[0], unstamped(setB)[1], unstamped(setA)[2]},
         false},
        {"unstamped, one save", unstamped(setA), true},
    };
    for (const auto& c : cases) {
        const std::filesystem::path mixed = folder_ / "mixed";
        for (int k = 0; k < 3; ++k)
            testsupport::WriteBytes(mixed.string() + std::string(".nn") + std::to_string(k + 1),
                                    c.members[static_cast<std::size_t>(k)]);
        SetOutputs(3);
        panel_.RecreateNet();
        panel_.ModelFileName = "kept.nn1";
        const TNeuroNet* before = panel_.Net.get();
        std::string message;
        EXPECT_EQ(panel_.LoadModelFileSet(mixed.string() + ".nn1", nullptr, message), c.opens) << c.what;
        if (c.opens) {
            EXPECT_EQ(panel_.Outputs.size(), 2u) << c.what;
            continue;
        }
        EXPECT_EQ(message, NNInvalidFormatText) << c.what;
        EXPECT_EQ(panel_.Outputs.size(), 3u) << c.what;
        EXPECT_EQ(panel_.Net.get(), before) << c.what;
        EXPECT_EQ(panel_.ModelFileName, "kept.nn1") << c.what;
    }

    // Killed after ".nn1" and ".nn2" went in: the open finds the whole new set.
    SetOutputs(3);
    panel_.RecreateNet();
    ASSERT_TRUE(testsupport::SaveKilledAfterRename(
        1, [&] { panel_.WriteModelFileSet(a.string() + ".nn1", nullptr); }));
    EXPECT_EQ(Members(a)[2], setA[2]) << "the old net still in place";
    std::string message;
    ASSERT_TRUE(panel_.LoadModelFileSet(a.string() + ".nn1", nullptr, message)) << message;
    EXPECT_EQ(panel_.Outputs.size(), 3u);
    EXPECT_EQ(panel_.Net->OutputCount(), 3);
}
