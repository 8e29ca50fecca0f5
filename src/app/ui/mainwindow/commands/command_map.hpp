#pragma once
// The main window's command map: one row for every menu item, tool-bar button, side-panel button and
// pop-up item, with its caption or hint, shortcut, the command (handler) it runs, the window class it
// needs and the unit that builds it. The main window makes its menus and buttons from these rows and
// binds each to its command by name; a row is enabled while its command exists, its window class is
// registered (when it names one) and its command-state rule (command_states.hpp, by the control's
// name) holds. Rows of windows or engines that do not exist yet are present and disabled; a layer that
// is built later registers its command or window class and the row switches on.
//
// Layers that add controls to the main window add a row here instead of making their own entries.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class CommandSurface {
    MainMenu,      // Place: the menu's caption
    FileToolBar,   // along the top (Panel3)
    ChartToolBar,  // above the chart (Panel6)
    ChartingPanel, // the drawing tools beside the chart (Panel11)
    SidePanel,     // Place: the page's caption ("Solutions", "DidadArizaz", "Portfolio")
    PopupMenu,     // Place: the pop-up menu's objectName
};

struct MainCommandRow
{
    CommandSurface Surface;
    const char* Place;    // see CommandSurface; "" for the tool bars
    const char* Control;  // objectName of the item or button; "-" for a separator
    const char* Caption;  // the item's or button's caption
    const char* Hint;     // the button's hint ("" for menu items)
    const char* Shortcut; // key names ("Shift+Ctrl+F1"); "" for none
    const char* Handler;  // the command it runs ("" for a separator or a heading)
    const char* Window;   // the window class the command needs; "" for none
    const char* Owner;    // the unit that builds the command
    bool Checkable = false;
    bool Checked = false; // ticked as designed

    bool IsSeparator() const { return Control[0] == '-' && Control[1] == '\0'; }
};

// Every row, in the order of the surfaces and of their controls.
const std::vector<MainCommandRow>& MainCommandMap();
// The row of a control, or nullptr.
const MainCommandRow* FindCommandRow(std::string_view Control);
// The rows of one surface (and place, when given), in order.
std::vector<const MainCommandRow*> CommandRowsOf(CommandSurface Surface, std::string_view Place = {});

// The captions of one menu's items, or of the menu bar's menus, as shown: each gets an accelerator
// ("&" before a letter: Alt+letter on the bar, the letter alone in an open menu) that no caption
// before it in the list has, on the first free initial of its words, else on its first free letter
// or digit; when every one is taken, on its first letter, shared (an open menu steps through the
// items that share a letter). An empty caption (a separator) gets none. The text a user reads is
// unchanged ("&&" stays a plain "&").
std::vector<std::string> WithAccelerators(const std::vector<std::string>& Captions);
// A caption as the user reads it: the accelerator mark taken out, "&&" back to "&".
std::string CaptionAsRead(std::string_view Caption);

// The pop-up menus of the map.
inline constexpr const char* ChartPopupMenu = "PopupMenu1";     // a right click on the main chart
inline constexpr const char* TimeZonePopupMenu = "PopupMenuTZ"; // "Viewed Time Zone"
inline constexpr const char* MorePopupMenu = "PopupMenu9";      // "More"

} // namespace qv
