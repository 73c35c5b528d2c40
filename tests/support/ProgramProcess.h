#pragma once

// Runs a built program as a separate process, bounded in time: the tests that drive the real
// program with --ui-script start it through here.

#include <chrono>
#include <map>
#include <string>
#include <vector>

struct ProgramOutcome {
    int exitCode = -1;     // the program's exit status; -1 when it did not exit normally
    bool timedOut = false; // it ran past the limit and was killed
    std::string errors;    // what it wrote to stderr (the failing script line, if any)
};

// Starts arguments[0] with the rest as its arguments (never through a shell), with the
// environment of this process plus `environment` (a value replaces the inherited one), and
// waits for it; past `limit` the process is killed.
ProgramOutcome runProgramProcess(const std::vector<std::string>& arguments,
                                 const std::map<std::string, std::string>& environment = {},
                                 std::chrono::milliseconds limit = std::chrono::seconds(60));
