#pragma once
// A save killed half-way, as a kill of the program would leave it: the save runs in a child process
// that is stopped (SIGKILL) right after one file of its set is renamed into place.
#include "platform/atomic_save.hpp"

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Runs Save in a child process killed right after file Index of a set save goes in; true when the
// child was killed there (a save that never got so far ends the child normally).
inline bool SaveKilledAfterRename(int Index, const std::function<void()>& Save)
{
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        platform::savetest::SetAfterRenameHook([Index](int k) {
            if (k == Index) ::raise(SIGKILL);
        });
        try {
            Save();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        ;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace testsupport
