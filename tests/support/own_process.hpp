#pragma once
// Test cases that run the whole program run in a process of their own: a whole-program run installs
// every layer's services and reads the program's settings files, which no later case of the same
// process may meet. CTest runs every case alone anyway; a binary run whole (all its cases in one
// process) runs such a case again as a child process.
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Whether this process runs the current case alone (or is a session process of RunSessionProcess).
bool InOwnProcess();

// For a case that runs the whole program, as its first statement:
//   if (testsupport::RunInOwnProcess()) return;
// In a process that runs other cases too, it runs the current case again as a process of its own
// (this binary with a filter naming the case; its output shown when it fails) and gives true. In a
// process of its own it gives false, and the case goes on.
bool RunInOwnProcess();

// This test binary run again with Arguments, and the environment with the variables of Environment
// set (name, value); Finished is false when it did not end within Milliseconds. The child also learns
// that it runs in a process of its own.
struct ChildRun
{
    bool Finished = false;
    bool Passed = false;
    std::string Output; // standard output and error, merged
};
ChildRun RunThisBinary(const std::vector<std::string>& Arguments,
                       const std::vector<std::pair<std::string, std::string>>& Environment,
                       int Milliseconds = 600000);

} // namespace testsupport
