/*
 * Starts programs with fork and execve, waits for them within a time limit and turns their wait
 * status into a ProgramOutcome. One-shot runs and background programs share startProcess, which
 * gives back a process id once the program is running, or -1 and a reason. A process id stays
 * valid until waitpid has collected its end. BackgroundProgram therefore sets pid_ to -1 at that
 * point, so that later calls neither wait again nor signal a number the system may have given to
 * another process.
 */
#include "support/ProgramProcess.h"

#include "support/TestFiles.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// An override replaces the inherited entry of the same name: with PATH=/bin inherited and PATH set
// to /x, the first is skipped and PATH=/x is appended, so the name does not appear twice.
std::vector<std::string> mergedEnvironment(const std::map<std::string, std::string>& overrides) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (!overrides.count(name))
            merged.push_back(text);
    }
    for (const auto& [name, value] : overrides)
        merged.push_back(name + "=" + value);
    return merged;
}

// The pointers borrow the strings' own buffers, so the strings must stay alive and unchanged until
// execve has used them. The closing null is how execve finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> list;
    for (std::string& s : strings)
        list.push_back(s.data());
    list.push_back(nullptr);
    return list;
}

// The callers fill this by position, so the order of the fields matters.
struct Launch {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    std::string workingFolder; // empty: this process's
    int errorsFd = -1;         // becomes its stderr; -1: it shares this process's
    int outputFd = -1;         // becomes its stdout; -1: it shares this process's
    int endSignal = SIGKILL;   // what it gets when the test process ends
    std::optional<std::uint64_t> fileSizeLimit{}; // RLIMIT_FSIZE in bytes; none: unchanged
};

// Starts the program; its process id, or -1 with the reason in `error`.
pid_t startProcess(Launch launch, std::string& error) {
    if (launch.arguments.empty()) {
        error = "no program to start";
        return -1;
    }
    // Built before the fork: in the child, an allocation could wait forever on a lock that another
    // thread held at the moment of forking.
    std::vector<std::string> envp = mergedEnvironment(launch.environment);
    std::vector<char*> argvList = pointers(launch.arguments);
    std::vector<char*> envpList = pointers(envp);
    // The child writes why it could not start here; the pipe closes unread when exec works.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("no pipe: ") + std::strerror(errno);
        return -1;
    }
    // Taken before the fork for the child to compare with. If the parent died before prctl took
    // effect, no signal would come, but getppid would already give another number.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child: nothing but system calls until the program runs.
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // The test process ignores it (as the program does); a program starts with the default.
        struct sigaction byDefault = {};
        byDefault.sa_handler = SIG_DFL;
        ::sigaction(SIGXFSZ, &byDefault, nullptr);
        int failure = 0;
        rlimit fileSize{};
        if (launch.fileSizeLimit)
            fileSize.rlim_cur = fileSize.rlim_max = *launch.fileSizeLimit;
        // The first step that fails sets the reason and skips the rest, execve included. The
        // copies dup2 makes do not inherit close-on-exec, so the redirected streams survive execve
        // while the original descriptors close.
        if (::prctl(PR_SET_PDEATHSIG, launch.endSignal) != 0 || ::getppid() != parent)
            failure = ESRCH;
        else if (launch.fileSizeLimit && ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            failure = errno;
        else if (!launch.workingFolder.empty() && ::chdir(launch.workingFolder.c_str()) != 0)
            failure = errno;
        else if (launch.errorsFd >= 0 && ::dup2(launch.errorsFd, STDERR_FILENO) < 0)
            failure = errno;
        else if (launch.outputFd >= 0 && ::dup2(launch.outputFd, STDOUT_FILENO) < 0)
            failure = errno;
        else {
            ::execve(argvList[0], argvList.data(), envpList.data());
            // Reached when execve fails, since on success it does not return.
            failure = errno;
        }
        [[maybe_unused]] const ssize_t written = ::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(report[1]);
    if (pid < 0) {
        error = std::string("cannot fork: ") + std::strerror(errno);
        ::close(report[0]);
        return -1;
    }
    int failure = 0;
    ssize_t n = 0;
    // Blocks until execve closes the child's end (0 bytes read) or a failure number arrives. The
    // parent had to close its own write end first, or the end of the pipe would never be seen.
    do {
        n = ::read(report[0], &failure, sizeof failure);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    // The child is exiting with 127 by now; waiting for it here leaves no zombie, and the caller
    // gets the reason instead of that status.
    if (n == sizeof failure) {
        ::waitpid(pid, nullptr, 0);
        error = "could not start " + launch.arguments[0] + ": " + std::strerror(failure);
        return -1;
    }
    return pid;
}

// Waits for the process to end until the deadline; whether it ended (its status in `status`).
bool waitUntil(pid_t pid, Clock::time_point deadline, int& status) {
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        // An error from waitpid ends the wait too and leaves `status` as the caller set it.
        if (ended == pid || ended < 0)
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// SIGKILL cannot be caught or ignored, so the wait that follows needs no deadline.
void killAndReap(pid_t pid, int& status) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
}

// How a process with this wait status ended.
ProgramOutcome outcomeOf(int status) {
    // An exit with 3 gives exitCode 3 and signal 0; an end by SIGKILL gives exitCode -1 and signal
    // 9.
    ProgramOutcome outcome;
    if (WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    return outcome;
}

// Waits for the end until the deadline, killing the process past it; how it ended.
ProgramOutcome awaitOutcome(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    if (waitUntil(pid, deadline, status))
        return outcomeOf(status);
    killAndReap(pid, status);
    ProgramOutcome outcome = outcomeOf(status);
    // Set even if the process ended by itself between the last poll and the kill; the exit code or
    // signal then tells its own end.
    outcome.timedOut = true;
    return outcome;
}

// A file that takes a started program's stderr: open for writing, or -1.
int openErrorsFile(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

} // namespace

ProgramOutcome runProgramProcess(const std::vector<std::string>& arguments,
                                 const ProgramOptions& options) {
    ProgramOutcome outcome;
    const ScratchFolder folder("program-run");
    const std::string errorsPath = folder.file("stderr.txt");
    const int errorsFd = openErrorsFile(errorsPath);
    const std::string outputPath = folder.file("stdout.txt");
    const int outputFd =
        options.captureOutput
            ? ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)
            : -1;
    // A failed start puts its reason in outcome.errors and leaves exitCode at -1.
    const pid_t pid = startProcess({arguments, options.environment, options.workingFolder, errorsFd,
                                    outputFd, SIGKILL, options.fileSizeLimit},
                                   outcome.errors);
    if (errorsFd >= 0)
        ::close(errorsFd);
    if (outputFd >= 0)
        ::close(outputFd);
    if (pid < 0)
        return outcome;

    outcome = awaitOutcome(pid, Clock::now() + options.limit);
    // Read after awaitOutcome, whose result replaces the whole outcome, and once the program has
    // ended.
    outcome.errors = readFileBytes(errorsPath);
    if (options.captureOutput)
        outcome.output = readFileBytes(outputPath);
    return outcome;
}

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& arguments,
                                     const std::map<std::string, std::string>& environment) {
    pid_ = startProcess({arguments, environment, {}, -1, -1, SIGTERM}, startError_);
}

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& arguments,
                                     const ProgramOptions& options) {
    // Held as a member because end() reads the file long after this constructor returns.
    errorsFolder_ = std::make_unique<ScratchFolder>("background-run");
    const int errorsFd = openErrorsFile(errorsFolder_->file("stderr.txt"));
    pid_ = startProcess({arguments, options.environment, options.workingFolder, errorsFd, -1,
                         SIGTERM, options.fileSizeLimit},
                        startError_);
    if (errorsFd >= 0)
        ::close(errorsFd);
}

BackgroundProgram::~BackgroundProgram() {
    stop();
}

bool BackgroundProgram::running() {
    if (pid_ <= 0)
        return false;
    int status = 0;
    const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
    if (ended == 0)
        return true;
    // waitpid hands over a status once, so it is kept here for a later end().
    if (ended == pid_)
        endStatus_ = status;
    pid_ = -1;
    return false;
}

void BackgroundProgram::stop(std::chrono::milliseconds grace) {
    if (pid_ <= 0)
        return;
    int status = 0;
    ::kill(pid_, SIGTERM);
    if (!waitUntil(pid_, Clock::now() + grace, status))
        killAndReap(pid_, status);
    pid_ = -1;
}

ProgramOutcome BackgroundProgram::end(int signal, std::chrono::milliseconds limit) {
    ProgramOutcome outcome;
    if (pid_ > 0) {
        if (signal != 0)
            ::kill(pid_, signal);
        outcome = awaitOutcome(pid_, Clock::now() + limit);
        pid_ = -1;
    } else if (endStatus_) {
        outcome = outcomeOf(*endStatus_); // it had ended already
    }
    // Empty after a successful start, so errors then holds just the kept stderr.
    outcome.errors = startError_;
    if (errorsFolder_)
        outcome.errors += readFileBytes(errorsFolder_->file("stderr.txt"));
    return outcome;
}

bool BackgroundProgram::kill() {
    if (!running())
        return false;
    int status = 0;
    killAndReap(pid_, status);
    pid_ = -1;
    // The program may still end by itself after running() looked; its status then shows no SIGKILL
    // and the result is false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
