#pragma once
// What the start-up and the shut-down ask of the layers built above the shell: the zodiac-wheel
// styles and the wheel-drawing records of the chart wheel, the neural nets' advanced options, the orbs
// and aspects file and the registry of operating charts. The shell links none of those layers; each
// puts its routine here when it is built (from the program's main), and an empty entry does nothing.
#include <functional>
#include <string>

namespace qv {

struct StartupServices
{
    // Reads sections "ZOD_1" and "ZOD_2" of "ORVUNDEL.ZDI" into the two wheel styles.
    std::function<void()> LoadZodiacStyles;
    // Sets the first wheel style back to its built-in look (only the second keeps what was read).
    std::function<void()> ResetFirstZodiacStyle;
    // Makes the four wheel-drawing records (three small, one large) and resets each; frees them.
    std::function<void()> AllocateWheelDrawRecords;
    std::function<void()> FreeWheelDrawRecords;
    // Reads and writes "QVNN_Advanced_Opt2007.ini".
    std::function<void()> LoadNNAdvancedOptions;
    std::function<void()> SaveNNAdvancedOptions;
    // Reads and writes the orbs and aspects file (OrbsFileName, in the program folder).
    std::function<void(const std::string& FileName)> LoadOrbsFile;
    std::function<void(const std::string& FileName)> SaveOrbsFile;
    // Makes the registry of operating charts and enters charts 0 to 2; refreshes its entries 0 to 2
    // from charts 0 to 2 (their date fields and names).
    std::function<void()> RegisterOperatingCharts;
    std::function<void()> RefreshOperatingCharts;
};

// The program's services (empty until the layers put theirs in).
StartupServices& ProgramStartupServices();

// The orbs and aspects file: "Orvundel_" + "39" + ".or3".
std::string OrbsFileName();

} // namespace qv
