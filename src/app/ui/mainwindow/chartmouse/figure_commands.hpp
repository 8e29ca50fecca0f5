#pragma once
// The figure commands of the main window: every tool-bar button and pop-up item that starts a
// chart figure, as one table (the control, the kind of command, the figure kind and sub-kind, and
// whether it is a "Fast Charting" button whose figure is stored without its properties dialog),
// and the three ways a command of the table acts on the chart's mouse tools.
//
// The chart figures themselves, their properties and planetary-time dialogs come from the figures'
// layer, which registers them in ChartFigureServices(); until it does, the figure commands are
// present and disabled (the planetary items and "Counter" also wait for the planetary-time dialog).
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QWidget;

namespace qv {

class TChartMouse;
class TPlanetary_T;
class TPrimitiveAbstract;
class TTime_Set;

enum class FigureCommandKind {
    Toggle,    // a tool-bar toggle button of the figure group
    Popup,     // a pop-up menu item
    Planetary, // a pop-up item whose figure opens its planetary-time dialog at once
    Message,   // a pop-up item of a figure still to come: it only answers with a message
};

struct TFigureCommand
{
    const char* Control; // objectName of the button or menu item; its handler is Control + "Click"
    const char* Text;    // the button's hint (its caption where it has one) or the item's caption
    FigureCommandKind Kind;
    int FigureKind;
    int SubKind;
    bool FastCharting;       // the figure is stored without its properties dialog
    bool PlanetaryTimeFirst; // the planetary-time object is initialised first ("Counter")
    const char* Caption;     // the button's caption, or nullptr for its glyph (short text)
    const char* Menu;        // the pop-up menu of an item
};

// The 50 members, tool-bar buttons first, then the items menu by menu.
std::span<const TFigureCommand> FigureCommands();
const TFigureCommand* FindFigureCommand(const std::string& Control);
std::string FigureCommandHandler(const TFigureCommand& Command);

// The pop-up menus and the tool-bar buttons that open them.
struct TFigureMenuOpener
{
    const char* Control; // the opener button
    const char* Hint;
    const char* Caption;
    const char* Menu; // objectName of the pop-up menu
};
std::span<const TFigureMenuOpener> FigureMenuOpeners();

// What the figures' layer registers.
struct TChartFigureServices
{
    // A new figure of a kind and sub-kind for the history, its points on the axis kind (0 time,
    // 1 bar), with its defaults; it asks for its properties dialog on completion.
    std::function<std::unique_ptr<TPrimitiveAbstract>(int Kind, int SubKind, TTime_Set& History,
                                                      int AxisKind)>
        Create;
    // The figure's properties dialog over the chart box with its discard button (hidden for an
    // empty caption); true when that button closed it. FigureGroup: the figures edited with it (the
    // Charting Panel's group, else null); the chart's price per pixel, then its time (or bars on a
    // bar axis) per pixel.
    std::function<bool(TPrimitiveAbstract& Figure, QWidget* Chart, const std::string& DiscardCaption,
                       std::vector<TPrimitiveAbstract*>* FigureGroup, double PricePerPixel,
                       double TimePerPixel)>
        EditProperties;
    // The figure's planetary-time dialog; true on OK.
    std::function<bool(TPrimitiveAbstract& Figure)> EditPlanetaryTime;
};
TChartFigureServices& ChartFigureServices();

// Whether the command can run: a figure factory is registered (and for the planetary items and
// "Counter" the planetary-time dialog).
bool FigureCommandAvailable(const TFigureCommand& Command);

// Runs one command on the mouse tools. ButtonDown: the state of a toggle button after the click.
// PlanetaryTime: the program's planetary-time object (nullptr when there is none: a planetary item
// does nothing). The chart repaint is the caller's.
void RunFigureCommand(const TFigureCommand& Command, bool ButtonDown, TChartMouse& Mouse, TTime_Set& History,
                      TPlanetary_T* PlanetaryTime);

} // namespace qv
