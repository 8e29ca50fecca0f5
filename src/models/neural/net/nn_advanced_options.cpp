/*
 * Carries three neural-net settings between the live settings record and an ini file. Loading
 * passes each current value as its own default, so it overwrites only what the file supplies;
 * saving writes the same three keys back. Start-up reaches both routines through service slots, so
 * InstallNNAdvancedOptions has to run before those slots are called.
 */
#include "models/neural/net/nn_advanced_options.hpp"

#include "app/startup/startup_services.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "platform/file_error.hpp"

namespace qv {

namespace {

// The odd spelling here and in HalvingKey is part of the file format: correct either one and
// values in existing files are no longer found, so the load would silently keep the defaults.
constexpr const char* DoublesSection = "OTIONS";
constexpr const char* IntegerSection = "OPTIONS";
constexpr const char* HalvingKey = "Orb_Optimization_Step_Recalcualte_LR_After_Global_Step";

std::filesystem::path OptionsFile()
{
    return ProgramPath(ProgramFolder() + NNAdvancedOptionsFileName);
}

} // namespace

void LoadNNAdvancedOptions()
{
    try {
        const TSpecIniFile ini(OptionsFile());
        NeuralSettings().ShiftOrbRatio =
            ini.ReadDouble(DoublesSection, "shift_orb_ratio", NeuralSettings().ShiftOrbRatio);
        NeuralSettings().OrbOptAvSum =
            ini.ReadDouble(DoublesSection, "OrbOpt_AvSum", NeuralSettings().OrbOptAvSum);
        NeuralSettings().OrbOptHalvingStep =
            ini.ReadInteger(IntegerSection, HalvingKey, NeuralSettings().OrbOptHalvingStep);
    } catch (const platform::FileError&) {
        // No program folder: the built-in values stay.
    }
}

void SaveNNAdvancedOptions()
{
    try {
        TSpecIniFile ini(OptionsFile());
        ini.WriteDouble(DoublesSection, "shift_orb_ratio", NeuralSettings().ShiftOrbRatio);
        ini.WriteDouble(DoublesSection, "OrbOpt_AvSum", NeuralSettings().OrbOptAvSum);
        ini.WriteInteger(IntegerSection, HalvingKey, NeuralSettings().OrbOptHalvingStep);
        // Comes after all three writes, so the replaced file holds the complete set.
        ini.UpdateFile();
    } catch (const platform::FileError&) {
        // The settings store's concern: the old file stays whole.
    }
}

void InstallNNAdvancedOptions()
{
    ProgramStartupServices().LoadNNAdvancedOptions = LoadNNAdvancedOptions;
    ProgramStartupServices().SaveNNAdvancedOptions = SaveNNAdvancedOptions;
}

} // namespace qv
