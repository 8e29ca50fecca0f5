/*
 * Keeps a list of named callbacks, each with an optional condition, and runs them by name. Lookups
 * go through Find, a linear, case-sensitive search, and running a command first passes the same
 * test that reports it as enabled.
 */
#include "app/ui/registry/main_commands.hpp"

#include <algorithm>

namespace qv {

namespace {

// Built on first use, so a registration made during static initialisation also finds a constructed
// list.
std::vector<MainCommand>& Commands()
{
    static std::vector<MainCommand> commands;
    return commands;
}

// The pointer goes stale once the list grows or shrinks, so don't keep it across a callback.
MainCommand* Find(std::string_view Name)
{
    auto& commands = Commands();
    const auto it =
        std::find_if(commands.begin(), commands.end(), [&](const MainCommand& c) { return c.Name == Name; });
    return it == commands.end() ? nullptr : &*it;
}

} // namespace

void RegisterMainCommand(std::string Name, std::function<void()> Run, std::function<bool()> Enabled)
{
    // Replacing in place keeps the command's position; an omitted condition clears the earlier
    // one.
    if (MainCommand* c = Find(Name)) {
        c->Run = std::move(Run);
        c->Enabled = std::move(Enabled);
        return;
    }
    Commands().push_back({std::move(Name), std::move(Run), std::move(Enabled)});
}

void UnregisterMainCommand(std::string_view Name)
{
    auto& commands = Commands();
    commands.erase(std::remove_if(commands.begin(), commands.end(),
                                  [&](const MainCommand& c) { return c.Name == Name; }),
                   commands.end());
}

// A name registered with an empty Run counts as not registered here, yet MainCommandNames still
// lists it.
bool MainCommandRegistered(std::string_view Name)
{
    const MainCommand* c = Find(Name);
    return c && c->Run;
}

bool MainCommandEnabled(std::string_view Name)
{
    const MainCommand* c = Find(Name);
    if (!c || !c->Run) return false;
    // Copies: a condition may register commands.
    const std::function<bool()> enabled = c->Enabled;
    return !enabled || enabled();
}

bool RunMainCommand(std::string_view Name)
{
    if (!MainCommandEnabled(Name)) return false;
    // The command may register or replace commands while it runs.
    const std::function<void()> run = Find(Name)->Run;
    run();
    return true;
}

std::vector<std::string> MainCommandNames()
{
    std::vector<std::string> names;
    for (const MainCommand& c : Commands())
        names.push_back(c.Name);
    return names;
}

} // namespace qv
