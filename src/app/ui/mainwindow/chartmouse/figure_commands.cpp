/*
 * Holds the figure commands as one constant table and runs any row of it against the chart's mouse
 * tools. A caller looks a row up by control name, asks whether it can run, and passes it to
 * RunFigureCommand, which branches on the row's kind. The branches that start a figure go through
 * StartFigure, which calls the registered factory and leaves the result in the mouse object's
 * DrawnFigure, where later clicks complete it. The factory and the planetary-time dialog live in
 * one shared services object that is read afresh at each use, so a registration takes effect at
 * once.
 */
#include "app/ui/mainwindow/chartmouse/figure_commands.hpp"

#include "app/ui/mainwindow/chartmouse/chart_mouse.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/objectbases/drawing_object_base.hpp"
#include "platform/ui/dialogs.hpp"

#include <array>

namespace qv {

namespace {

using K = FigureCommandKind;

// These names join the two tables: an item's Menu and its opener's Menu must be the same text, so
// both take it from here.
constexpr const char* FiguresMenu = "PopupMenuFigures";
constexpr const char* WavesMenu = "PopupMenuWaves";
constexpr const char* AstroToolsMenu = "PopupMenuAstroTools";
constexpr const char* MoreMenu = "PopupMenu9";
constexpr const char* UnderConstructionMessage = "Under construction!";

// A "Fast" row repeats the kind and sub-kind of the row before it and differs in the FastCharting
// flag: SpeedButtonGrid and SpeedButtonGridFast are both 7, 1. Each K::Planetary row also sets
// PlanetaryTimeFirst, because FigureCommandAvailable tests that flag and not the kind. Control
// texts serve as lookup keys and as handler names, so changing a spelling changes both.
constexpr std::array<TFigureCommand, 50> Commands{{
    {"SpeedButtonTrendLine", "Tend Line", K::Toggle, 0, 0, false, false, "/", nullptr},
    {"SpeedButtonTrendLineFast", "Fast Charting", K::Toggle, 0, 0, true, false, "f", nullptr},
    {"SpeedButtonLevels", "Support/Resistance Levels", K::Toggle, 1, 0, false, false, "=", nullptr},
    {"SpeedButtonLevelsFast", "Fast Charting", K::Toggle, 1, 0, true, false, "f", nullptr},
    {"SpeedButtonFibonacci", "Fibonacci", K::Toggle, 2, 0, false, false, "Fi", nullptr},
    {"SpeedButtonFibonacciFast", "Fast Charting", K::Toggle, 2, 0, true, false, "f", nullptr},
    {"SpeedButtonFibEllipses", "Fibonacci Ellipses", K::Toggle, 2, 1, false, false, "Fo", nullptr},
    {"SpeedButtonFibEllipsesFast", "Fast Charting", K::Toggle, 2, 1, true, false, "f", nullptr},
    {"SpeedButtonFibExpansion", "Fibonacci Expansion", K::Toggle, 2, 2, false, false, "Fx", nullptr},
    {"SpeedButtonFibExpansionFast", "Fast Charting", K::Toggle, 2, 2, true, false, "f", nullptr},
    {"SpeedButton128", "128", K::Toggle, 4, 0, false, false, "128", nullptr},
    {"SpeedButton128Fast", "Fast Charting", K::Toggle, 4, 0, true, false, "f", nullptr},
    {"SpeedButtonPitchfork", "Pitchfork", K::Toggle, 5, 0, false, false, "Y", nullptr},
    {"SpeedButtonPitchforkFast", "Fast Charting", K::Toggle, 5, 0, true, false, "f", nullptr},
    {"SpeedButtonChannel", "Channel", K::Toggle, 6, 0, false, false, "//", nullptr},
    {"SpeedButtonChannelFast", "Fast Charting", K::Toggle, 6, 0, true, false, "f", nullptr},
    {"SpeedButtonParallelLines", "Parallel Lines", K::Toggle, 7, 0, false, false, "||", nullptr},
    {"SpeedButtonParallelLinesFast", "Fast Charting", K::Toggle, 7, 0, true, false, "f", nullptr},
    {"SpeedButtonGrid", "Grid", K::Toggle, 7, 1, false, false, "#", nullptr},
    {"SpeedButtonGridFast", "Fast Charting", K::Toggle, 7, 1, true, false, "f", nullptr},
    {"SpeedButtonGannFans", "Gann Fans", K::Toggle, 8, 0, false, false, "G", nullptr},
    {"SpeedButtonGannFansFast", "Fast Charting", K::Toggle, 8, 0, true, false, "f", nullptr},
    {"SpeedButtonText", "Text", K::Toggle, 9, 0, false, false, "T", nullptr},
    {"SpeedButtonDateMark", "Date Mark", K::Toggle, 9, 1, false, false, "D", nullptr},
    {"SpeedButtonAdvancedLevels", "Advanced Support/Resistance", K::Toggle, 12, 0, false, false,
     "A=", nullptr},
    {"SpeedButtonPercentage", "Percentage", K::Toggle, 15, 0, false, false, "%", nullptr},
    {"SpeedButtonCounter", "Counter", K::Toggle, 23, 0, false, true, "C#", nullptr},
    {"Ractangle1", "Ractangle", K::Popup, 10, 0, false, false, nullptr, FiguresMenu},
    {"Ellipse1", "Ellipse", K::Popup, 10, 1, false, false, nullptr, FiguresMenu},
    {"Triangle1", "Triangle", K::Popup, 10, 2, false, false, nullptr, FiguresMenu},
    {"FreeRectangle1", "Free Rectangle", K::Popup, 10, 3, false, false, nullptr, FiguresMenu},
    {"Wedge1", "Wedge", K::Popup, 10, 4, false, false, nullptr, FiguresMenu},
    {"HarmonicWave1", "Harmonic Wave", K::Popup, 11, 0, false, false, nullptr, WavesMenu},
    {"Saw1", "Saw", K::Popup, 11, 1, false, false, nullptr, WavesMenu},
    {"N2WingWave1", "2 Wing Wave", K::Popup, 11, 2, false, false, nullptr, WavesMenu},
    {"N4WingsWave1", "4 Wings Wave", K::Popup, 11, 3, false, false, nullptr, WavesMenu},
    {"EquidistantLines1", "Equidistant Lines", K::Popup, 11, 7, false, false, nullptr, AstroToolsMenu},
    {"PlanetaryEquidistantLines1", "Planetary Equidistant Lines", K::Planetary, 13, 0, false, true, nullptr,
     AstroToolsMenu},
    {"PlanetarySteps1", "Planetary Steps", K::Planetary, 13, 3, false, true, nullptr, AstroToolsMenu},
    {"PlanetaryReturnssamecycle1", "Planetary Returns (same cycle)", K::Planetary, 13, 1, false, true,
     nullptr, AstroToolsMenu},
    {"AllPlanetaryReturns1", "All Planetary Returns", K::Planetary, 13, 2, false, true, nullptr,
     AstroToolsMenu},
    {"PlanetaryAdjustedPriceChartSlice1", "Planetary Adjusted Price Chart Slice", K::Planetary, 21, 0, false,
     true, nullptr, AstroToolsMenu},
    {"GannSquare1", "Gann Square", K::Popup, 14, 0, false, false, nullptr, MoreMenu},
    {"FourierString1", "Fourier String", K::Popup, 16, 0, false, false, nullptr, MoreMenu},
    {"HarmonicString1", "Harmonic String", K::Popup, 16, 2, false, false, nullptr, MoreMenu},
    {"ARMESAString1", "AR (MESA) String", K::Message, 16, 1, false, false, nullptr, MoreMenu},
    {"PriceChartSlice1", "Price Chart Slice", K::Popup, 20, 0, false, false, nullptr, MoreMenu},
    {"MultiPlanetaryFanfixedscale1", "MultiPlanetary Fan (fixed scale)", K::Popup, 22, 0, false, false,
     nullptr, MoreMenu},
    {"MultiPlanetaryFanfreescale1", "MultiPlanetary Fan (free scale)", K::Popup, 22, 1, false, false, nullptr,
     MoreMenu},
    {"PlanetaryFan1", "Planetary Fan", K::Popup, 24, 0, false, false, nullptr, MoreMenu},
}};

constexpr std::array<TFigureMenuOpener, 4> Openers{{
    {"SpeedButtonFigures", "Figures", "[]", FiguresMenu},
    {"SpeedButtonWaves", "QV Waves", "~", WavesMenu},
    {"SpeedButtonAstroTools", "Astro based charting tools", "*", AstroToolsMenu},
    {"BitBtnMoreTools", "More", "More", MoreMenu},
}};

// A new figure of the command's kind on the chart's axis; none without a factory.
bool StartFigure(const TFigureCommand& Command, TChartMouse& Mouse, TTime_Set& History)
{
    // The mouse object owns the new figure, and the assignment frees one still being drawn.
    // Without a factory DrawnFigure is left as it was; a factory that returns null leaves it
    // empty.
    const auto& create = ChartFigureServices().Create;
    if (!create) return false;
    Mouse.DrawnFigure = create(Command.FigureKind, Command.SubKind, History, Mouse.AxisKind());
    if (!Mouse.DrawnFigure) return false;
    // Set only for fast rows; for the others the figure keeps the value the factory gave it.
    if (Command.FastCharting) Mouse.DrawnFigure->Edit_On_Complete = false;
    return true;
}

// Initialises on first need: an object already loaded is left alone, and null is accepted because
// "Counter" can run without one.
void InitialisePlanetaryTime(TPlanetary_T* PlanetaryTime)
{
    if (PlanetaryTime && !PlanetaryTime->Loaded()) PlanetaryTime->Initialize(0, 0, 0);
}

} // namespace

std::span<const TFigureCommand> FigureCommands()
{
    return Commands;
}

// Compares the text exactly, including case. The result points into the constant table, so it
// stays valid for the whole run and must not be freed; an unknown name, or that of a menu opener,
// gives nullptr.
const TFigureCommand* FindFigureCommand(const std::string& Control)
{
    for (const TFigureCommand& c : Commands)
        if (Control == c.Control) return &c;
    return nullptr;
}

// For example, "Ractangle1" gives "Ractangle1Click".
std::string FigureCommandHandler(const TFigureCommand& Command)
{
    return std::string(Command.Control) + "Click";
}

std::span<const TFigureMenuOpener> FigureMenuOpeners()
{
    return Openers;
}

// The local static is built on the first call, so registration works even during another file's
// static initialisation.
TChartFigureServices& ChartFigureServices()
{
    static TChartFigureServices services;
    return services;
}

// The factory is required for every row, even the K::Message one that does not call it. With a
// factory but no planetary-time dialog, "Trend Line" style rows are available while "Counter" and
// the K::Planetary rows are not.
bool FigureCommandAvailable(const TFigureCommand& Command)
{
    const TChartFigureServices& s = ChartFigureServices();
    if (!s.Create) return false;
    return !Command.PlanetaryTimeFirst || s.EditPlanetaryTime;
}

void RunFigureCommand(const TFigureCommand& Command, bool ButtonDown, TChartMouse& Mouse, TTime_Set& History,
                      TPlanetary_T* PlanetaryTime)
{
    switch (Command.Kind) {
    case K::Toggle:
        if (Command.PlanetaryTimeFirst) InitialisePlanetaryTime(PlanetaryTime);
        // Drops only the figure. ReleaseFigureButtons would also raise the button just pressed, so
        // the toggle could not stay down while its figure is drawn.
        Mouse.CancelFigureDrawing();
        // A button clicked up ends here with no figure in progress.
        if (ButtonDown) StartFigure(Command, Mouse, History);
        break;
    case K::Popup:
        // An item has no pressed state of its own, so a tool-bar button still down from an earlier
        // figure is raised before the new one starts. The release must come first, since it also
        // discards DrawnFigure.
        Mouse.ReleaseFigureButtons();
        StartFigure(Command, Mouse, History);
        break;
    case K::Message:
        Mouse.ReleaseFigureButtons();
        platform::ShowMessage(UnderConstructionMessage);
        break;
    case K::Planetary: {
        // Returns before anything is released, so a figure in progress and its pressed button
        // survive.
        if (!PlanetaryTime) return;
        InitialisePlanetaryTime(PlanetaryTime);
        Mouse.ReleaseFigureButtons();
        // By now the earlier figure is gone, so a failed start leaves the tools with nothing being
        // drawn.
        if (!StartFigure(Command, Mouse, History)) return;
        const auto& edit = ChartFigureServices().EditPlanetaryTime;
        // The dialog edits the figure before its first point is placed. Cancelling it, or having
        // no dialog registered, discards the new figure, so none stays in progress without
        // confirmed settings.
        if (!edit || !edit(*Mouse.DrawnFigure)) Mouse.ReleaseFigureButtons();
        break;
    }
    }
}

} // namespace qv
