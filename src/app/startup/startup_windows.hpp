#pragma once
// The windows that exist for the whole run, in the order the start-up creates them: the main window
// first, then the standing tool windows. The start-up makes those whose class is registered in this
// build (platform/ui/form_classes.hpp) and lists the others as skipped.
#include <array>

namespace qv {

struct StartupWindow
{
    const char* ClassName;
    // The window's caption; empty where the window has none of its own to check (the progress
    // windows and the object-set dialog set theirs when used).
    const char* Caption;
    // Created hidden and never shown by anything.
    bool NeverShown;
};

inline constexpr int StartupWindowCount = 35;

inline constexpr std::array<StartupWindow, StartupWindowCount> StartupWindows = {{
    {"TForm1", "Quorvane Pattern Recognition", false},
    {"TWMTExpertTools", "Tools", true},
    {"TTT_Progr", "", false},
    {"TDD_ObjSet", "", false},
    {"TSS_S13_QV", "Main Window View", false},
    {"TProgressPicture", "", false},
    {"TDD_Select", "Select Intervals", false},
    {"TWW_EdEv", "Events Model Editor", false},
    {"TSS_S2", "Magnifying Window", true},
    {"TTT_Import", "Import Chart", false},
    {"TDD_Find", "Hypothesis  Test", false},
    {"TDD_Find2", " Hypothesis Sort", false},
    {"TSS_StpInfo", "Information", false},
    {"TCIR_Chart", "Cycle Chart", false},
    {"TWW_Knowl", "Knowledge", false},
    {"TSS_Info", "Information", false},
    {"TSS_Strat", "Trader's Strategy", false},
    {"TSS_S31", "Strategy", false},
    {"TSS_Mirror", "Mirror List", false},
    {"TNEU_INFOW", "Zodur Uvazida Information", false},
    {"TSS_IntervalN", "Time Frame", false},
    {"TSS_S3", "Information Window", false},
    {"TW_AdvisorZIVuv", "Adviser", true},
    {"TSS_StratNew", "Trader's Strategy", false},
    {"TSS_Natal", "Natal Chart", false},
    {"TSS_S1", "Correct Dynamic Weights", true},
    {"TII_I3_Add", "Save to File", false},
    {"TII_I5", "Big Changes", false},
    {"TUUQV_UseObj", "Options", false},
    {"TWSp_Committee", "Spectrum Committee", false},
    {"TWWQV_Clipboard", "Events Clipboard Content", false},
    {"TWW_DataFeed", "Data Feeding", false},
    {"TWWQV_Annual", "Astronomical Cycle", false},
    {"TWW_Primitive_Panel", "Charting Panel", false},
    {"TWW_Current_Info", "Info", false},
}};

} // namespace qv
