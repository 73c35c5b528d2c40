#pragma once

// Runs built programs and tools as separate processes, bounded in time: the tests that drive the
// real program with --ui-script, the command-line tools, and the servers some tests need beside
// them all start their processes through here. A process never outlives the test process: it
// gets a signal when the test process ends, however that ends.

#include "support/TestFiles.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct ProgramOutcome {
    int exitCode = -1;     // the program's exit status; -1 when it did not exit normally
    int signal = 0;        // the signal that ended it, when one did
    bool timedOut = false; // it ran past the limit and was killed
    std::string errors;    // what it wrote to stderr (the failing script line, if any)
    std::string output;    // what it wrote to stdout, when it was kept (captureOutput)
};

struct ProgramOptions {
    // Added to the environment of this process (a value replaces the inherited one).
    std::map<std::string, std::string> environment{};
    // The folder it starts in; empty: this process's.
    std::string workingFolder{};
    // Past this the process is killed.
    std::chrono::milliseconds limit = std::chrono::seconds(60);
    // Its stdout goes to a file read back into ProgramOutcome::output (else it shares this
    // process's).
    bool captureOutput = false;
    // The largest file it may write, in bytes (RLIMIT_FSIZE, as `ulimit -f` sets it); none: this
    // process's limit.
    std::optional<std::uint64_t> fileSizeLimit{};
};

// Starts arguments[0] (a path) with the rest as its arguments, never through a shell, and waits
// for it to end. It starts with no signal blocked and the file-size limit's signal (SIGXFSZ) at
// its default, as from a shell, whatever this process does with them.
ProgramOutcome runProgramProcess(const std::vector<std::string>& arguments,
                                 const ProgramOptions& options = {});

// A program that runs beside the tests, such as a server they need, until stop() or the end of
// this object. Its stderr is the test process's, unless it is started with ProgramOptions: then
// end() gives what it wrote there, with how it ended.
class BackgroundProgram {
public:
    BackgroundProgram(const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& environment = {});
    // With its stderr kept for end() (the options' limit is not used: end() has its own).
    BackgroundProgram(const std::vector<std::string>& arguments, const ProgramOptions& options);
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    // Why it did not start; empty when it did.
    const std::string& startError() const { return startError_; }
    // It started and has not ended yet.
    bool running();
    // Asks it to end (SIGTERM) and waits at most `grace` before killing it.
    void stop(std::chrono::milliseconds grace = std::chrono::seconds(2));
    // Ends it at once with SIGKILL, as a crash or a power cut would, and waits for it; true when
    // it was still running (so the signal ended it).
    bool kill();
    // Sends `signal` (none with 0) and waits at most `limit` for it to end, then kills it (the
    // outcome says it timed out); how it ended, and its stderr when that was kept.
    ProgramOutcome end(int signal, std::chrono::milliseconds limit);

private:
    pid_t pid_ = -1;
    std::string startError_;
    // How it ended, once running() or stop() found it ended (a wait status).
    std::optional<int> endStatus_;
    // Its stderr, when kept (a file in a scratch folder of its own).
    std::unique_ptr<ScratchFolder> errorsFolder_;
};
