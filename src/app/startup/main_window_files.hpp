#pragma once
// The small files of the main window's life cycle: the last worksheet's name ("QV.ini" in the
// sub-folder "Ini"), the panel layout and window placement ("QV_View1.ini" in the program folder) and
// the info file of the worksheet folder ("Work\Info.txt").
#include <string>

namespace qv {

inline constexpr const char* LastWorksheetFileName = "Ini\\QV.ini";
inline constexpr const char* DefaultLastWorksheetName = "QV3.QV";
inline constexpr const char* PanelLayoutFileName = "QV_View1.ini";

// Key "LastQVFile" of section OPTIONS; the default when the file or key is missing (or the program
// folder is unknown).
std::string ReadLastWorksheetName();
// Writes the key; false (after the message) when the file cannot be written.
bool WriteLastWorksheetName(const std::string& Name);

// The panel layout: the check items "Main Panel" (View1), "Additional Panel" (View2), "Solutions
// Panel" (View3), "Mouse Movement - Price Pointer" (View4) and "Mouse Movement - Data Pointer"
// (View6), the window's width (View7), height (View8), left (View9), top (View10) and state (View12:
// 0 normal, 1 minimised, 2 maximised).
struct PanelLayout
{
    bool MainPanel = true;
    bool AdditionalPanel = true;
    bool SolutionPanel = true;
    bool PricePointer = false;
    bool DataPointer = false;
    int Width = 0;
    int Height = 0;
    int Left = 0;
    int Top = 0;
    int WindowState = 0;
};

// Section OPTIONS of "QV_View1.ini": the three panels default to shown, the others to the values of
// Present (a missing file gives them all).
PanelLayout ReadPanelLayout(const PanelLayout& Present);
// Writes every key; false (after the message) when the file cannot be written.
bool WritePanelLayout(const PanelLayout& Layout);

// When the program folder's "Work\Info.txt" does not exist: the folder is made and the file written as
// a settings file, section OPTIONS, "Info" = "Working Directory". Every failure is ignored.
void WriteWorkFolderInfo();

} // namespace qv
