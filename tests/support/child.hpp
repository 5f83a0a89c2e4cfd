// Runs a check in a child process of its own, for what would end or mark the test process: a
// cap on its address space, a directory as its standard input.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace enumproc::testing {

// The exit status of child() run in a forked process, or nothing when the fork failed or the
// child did not exit normally (a signal).
[[nodiscard]] inline std::optional<int> exitStatusInChild(int (*child)())
{
    const pid_t pid = fork();
    if (pid == -1) {
        return std::nullopt;
    }
    if (pid == 0) {
        std::_Exit(child());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}

} // namespace enumproc::testing
