/*
 * Keeps a program-wide table from command names to handlers and the one context that handlers
 * share. A script line is split into words, its second word becomes the key, and the handler found
 * is called with the parsed command and the context.
 */
#include "app/scripts/script_commands.hpp"

#include "app/scripts/script_lines.hpp"
#include "core/notify/user_messages.hpp"

#include <map>

namespace qv {

namespace {

std::map<std::string, ScriptCommandHandler>& Commands()
{
    // Built on first use, so commands can be registered even during static initialisation of other
    // sources.
    static std::map<std::string, ScriptCommandHandler> commands;
    return commands;
}

std::string CommandKey(const std::string& Name)
{
    // Without a "[" the find gives npos and the whole name is kept; "Nn_Set[3]" becomes "NN_SET".
    return ScriptLineUpper(Name.substr(0, Name.find('[')));
}

} // namespace

void ScriptRunContext::Prepare()
{
    ScriptObjectList.clear();
    ScriptWindowSlots = {};
    BestModelText.clear();
    ForcedPZPeriod = -1;
    ScriptBreak = false;
    Waiting = false;
    HelpTopic.clear();
}

ScriptRunContext& ScriptRun()
{
    static ScriptRunContext context;
    return context;
}

ScriptCommand ParseScriptCommand(const std::string& Line)
{
    ScriptCommand c;
    c.Line = Line;
    c.Name = CommandKey(ScriptWord(Line, 2));
    c.Argument = ScriptWord(Line, 3);
    c.StageText = ScriptWord(Line, 4);
    return c;
}

// Registering a name again replaces its earlier handler.
void RegisterScriptCommand(const std::string& Name, ScriptCommandHandler Handler)
{
    if (Handler)
        Commands()[CommandKey(Name)] = std::move(Handler);
    else
        Commands().erase(CommandKey(Name));
}

bool ScriptCommandRegistered(const std::string& Name)
{
    return Commands().count(CommandKey(Name)) > 0;
}

std::string UnknownScriptCommandText(const std::string& Name)
{
    return "The scenario command " + Name + " is not available on this system.";
}

void ExecuteScriptLine(const std::string& Line)
{
    const ScriptCommand command = ParseScriptCommand(Line);
    const auto it = Commands().find(command.Name);
    if (it == Commands().end()) {
        // Shows the word as the script wrote it, not the shortened upper-case key.
        ShowUserMessage(UnknownScriptCommandText(ScriptWord(Line, 2)));
        ScriptRun().ScriptBreak = true;
        return;
    }
    // A copy: the handler may register or remove commands.
    const ScriptCommandHandler handler = it->second;
    handler(command, ScriptRun());
}

} // namespace qv
