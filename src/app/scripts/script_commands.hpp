#pragma once
// The commands of scenario scripts: each window that a script drives registers the commands it carries
// out ("RunMacro@" + name + "@" + argument + "@" + stage text). ExecuteScriptLine hands a command
// line to its handler; a command that nobody registered stops the run with a message naming it.
//
// The run context is program-wide: the runner prepares it at the start of every run, the handlers
// use it while the run goes on, and the portfolio run reads BestModelText and ScriptBreak afterwards.
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

struct ScriptRunContext
{
    // Objects that must live until the end of the run (freed then, in the order they were added).
    std::vector<std::shared_ptr<void>> ScriptObjectList;
    // Up to three windows whose border icons a command removed: given back at the end of the run, and
    // the third window is freed.
    std::array<QPointer<QObject>, 3> ScriptWindowSlots;
    // The name of the best model (a portfolio run reports it).
    std::string BestModelText;
    // The main window's forced period of the projection zone; -1 for none.
    int ForcedPZPeriod = -1;
    // Set to stop the run ("Break" of the stage window, a command, an unknown command); stays set
    // after the run.
    bool ScriptBreak = false;
    // The stage window's waiting flag (while set, "Continue" shows; "Continue" clears it) and help
    // topic (a page of the folder "Help"; while not empty, "Help" shows).
    bool Waiting = false;
    std::string HelpTopic;

    // Empties everything for a new run (ForcedPZPeriod -1, ScriptBreak cleared).
    void Prepare();
};

// The program-wide run context.
ScriptRunContext& ScriptRun();

// One command line taken apart: Name is word 2 up to a "[" (NN_SET_FAM_INPUTS[...]), in upper case.
struct ScriptCommand
{
    std::string Line;      // the whole line as read
    std::string Name;      // the registry's key
    std::string Argument;  // word 3
    std::string StageText; // word 4
};
ScriptCommand ParseScriptCommand(const std::string& Line);

using ScriptCommandHandler = std::function<void(const ScriptCommand&, ScriptRunContext&)>;

// Registers (or, with an empty handler, removes) the command of that name (compared without regard to
// case).
void RegisterScriptCommand(const std::string& Name, ScriptCommandHandler Handler);
bool ScriptCommandRegistered(const std::string& Name);

// "The scenario command " + name + " is not available on this system."
std::string UnknownScriptCommandText(const std::string& Name);

// Carries out one command line: its handler with the program-wide context; an unknown command shows
// the message above (ShowUserMessage) and sets ScriptBreak.
void ExecuteScriptLine(const std::string& Line);

} // namespace qv
