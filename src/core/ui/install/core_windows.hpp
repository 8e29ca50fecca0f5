#pragma once
// What the core installs at start: the program-wide time zone, the engines' hooks to the windows
// (form messages, user messages) and the windows that show long engine tasks.
namespace qv {

void InstallCoreWindows();

} // namespace qv
