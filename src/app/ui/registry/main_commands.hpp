#pragma once
// The main window's commands by name. A command is named after the handler of the main window that
// runs it ("OpenProject1Click", "SpeedButton13Click"); the menu items, buttons and pop-up items of the
// main window are bound to these names. The main window registers the commands it carries itself;
// the layer that builds a command's window or engine registers that command when it is built. An
// item whose command is not registered is present and disabled.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct MainCommand
{
    std::string Name;
    std::function<void()> Run;
    // When given, the command is enabled only while it holds (the state polling asks it).
    std::function<bool()> Enabled;
};

// Registers the command; a second registration of the same name replaces the first.
void RegisterMainCommand(std::string Name, std::function<void()> Run, std::function<bool()> Enabled = {});
// Forgets the command (tests).
void UnregisterMainCommand(std::string_view Name);
bool MainCommandRegistered(std::string_view Name);
// Registered and its condition, if any, holds.
bool MainCommandEnabled(std::string_view Name);
// Runs the command when it is enabled; false (nothing run) otherwise.
bool RunMainCommand(std::string_view Name);
// The registered names in the order of their first registration.
std::vector<std::string> MainCommandNames();

} // namespace qv
