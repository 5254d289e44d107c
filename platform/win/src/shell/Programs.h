// Starting the few system programs the window system hands work to
// (xdg-open, lp, lpstat): always by fork and exec of the program found on
// PATH with an argument vector, never through a shell, so that no argument
// is ever read as shell syntax. Tests replace the starting altogether.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace shell {

struct ProgramResult {
    bool started = false;  // the program was found and its exec succeeded
    int exitCode = -1;     // -1 when it was not waited for, or killed
    std::string output;    // its standard output (not for detached ones)
};

// Runs argv[0] with the arguments. Detached, the program lives on by itself
// and only its start is reported; otherwise the call waits for it at most
// timeoutMs (then kills it) and collects its standard output. Standard input
// is /dev/null, standard error is dropped.
ProgramResult RunProgram(const std::vector<std::string>& argv, bool detach, unsigned timeoutMs = 10000);

// The full path of a program on PATH; empty when there is none.
std::string FindProgram(const std::string& name);

// Tests: every RunProgram goes to `runner` instead (null: the real thing).
using ProgramRunner = std::function<ProgramResult(const std::vector<std::string>& argv, bool detach)>;
void SetProgramRunner(ProgramRunner runner);

} // namespace shell
