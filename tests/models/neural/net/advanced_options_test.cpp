// The advanced options file: what the first shut-down writes, the two sections' spellings, and a
// decimal comma.
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "models/neural/net/nn_advanced_options.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

namespace {

class AdvancedOptionsTest : public ::testing::Test
{
protected:
    // The settings outlive the fixture, so the built-in values are put back here; otherwise the
    // 0.05 and 777 loaded below would reach whatever test runs next in the process.
    ~AdvancedOptionsTest() override
    {
        qv::NeuralSettings().ShiftOrbRatio = 0.1;
        qv::NeuralSettings().OrbOptAvSum = 0.01;
        qv::NeuralSettings().OrbOptHalvingStep = 100000;
    }
    std::filesystem::path File() const { return home_.Folder() / qv::NNAdvancedOptionsFileName; }
    // googletest builds a new fixture for each test, so each one starts with a program folder of
    // its own.
    testsupport::OwnProgramFolder home_;
};

TEST_F(AdvancedOptionsTest, TheFirstShutDownWritesTheBuiltInValues)
{
    ASSERT_FALSE(std::filesystem::exists(File()));
    const std::size_t before = testsupport::Listing(home_.Folder()).size();
    qv::LoadNNAdvancedOptions();
    qv::SaveNNAdvancedOptions();
    const qv::TSpecIniFile ini(File());
    // The spelling "OTIONS" is part of the file format: two keys live there and the third under
    // "OPTIONS". Correcting it would lose the values in existing files.
    EXPECT_EQ(ini.ReadString("OTIONS", "shift_orb_ratio", ""), "0.1000000000");
    EXPECT_EQ(ini.ReadString("OTIONS", "OrbOpt_AvSum", ""), "0.0100000000");
    EXPECT_EQ(ini.ReadString("OPTIONS", "Orb_Optimization_Step_Recalcualte_LR_After_Global_Step", ""),
              "100000");
    EXPECT_EQ(testsupport::Listing(home_.Folder()).size(), before + 1) << "no temporary file is left";
}

TEST_F(AdvancedOptionsTest, OnlyTheirOwnSectionsAreHonoured)
{
    // Both ratios also stand in the section that is not theirs, with 0.5, so a reader that mixes
    // up the sections shows at once. shift_orb_ratio is missing from its own section and must keep
    // 0.1.
    testsupport::WriteBytes(File(), "[OPTIONS]\nshift_orb_ratio=0.5\nOrbOpt_AvSum=0.5\n"
                                    "Orb_Optimization_Step_Recalcualte_LR_After_Global_Step=777\n"
                                    "[OTIONS]\nOrbOpt_AvSum=0,05\n");
    qv::LoadNNAdvancedOptions();
    EXPECT_EQ(qv::NeuralSettings().ShiftOrbRatio, 0.1);
    EXPECT_DOUBLE_EQ(qv::NeuralSettings().OrbOptAvSum, 0.05);
    EXPECT_EQ(qv::NeuralSettings().OrbOptHalvingStep, 777);
    qv::SaveNNAdvancedOptions();
    const qv::TSpecIniFile ini(File());
    // Saving adds the missing key to its own section and leaves the stray 0.5 alone.
    EXPECT_EQ(ini.ReadString("OTIONS", "shift_orb_ratio", ""), "0.1000000000");
    EXPECT_EQ(ini.ReadString("OPTIONS", "shift_orb_ratio", ""), "0.5") << "other keys stay";
}

} // namespace
