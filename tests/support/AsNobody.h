#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Root writes into read-only folders, so a test of one runs its work as the
// user nobody in a forked child when the suite runs as root (as CI does),
// and in the process itself otherwise. True when the work returned true.
// The folders the work touches must be reachable by nobody.
inline bool runAsNobodyWhenRoot(const std::function<bool()> &work)
{
    if (geteuid() != 0)
        return work();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
