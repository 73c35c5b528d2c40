#include "support/ProgramProcess.h"

#include "framework/TestApplication.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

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

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> list;
    for (std::string& s : strings)
        list.push_back(s.data());
    list.push_back(nullptr);
    return list;
}

} // namespace

ProgramOutcome runProgramProcess(const std::vector<std::string>& arguments,
                                 const std::map<std::string, std::string>& environment,
                                 std::chrono::milliseconds limit) {
    ProgramOutcome outcome;
    if (arguments.empty())
        return outcome;
    static std::atomic<int> runs{0};
    const std::string errorsPath = fw::TestApplication::scratchFolder() + "/program-stderr-" +
                                   std::to_string(::getpid()) + "-" + std::to_string(++runs);

    std::vector<std::string> argv = arguments;
    std::vector<std::string> envp = mergedEnvironment(environment);
    std::vector<char*> argvList = pointers(argv);
    std::vector<char*> envpList = pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, argvList[0], &actions, nullptr, argvList.data(), envpList.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        outcome.errors =
            std::string("could not start ") + arguments[0] + ": " + std::strerror(spawned);
        return outcome;
    }

    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            outcome.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!outcome.timedOut && WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);

    std::ifstream in(errorsPath);
    std::ostringstream text;
    text << in.rdbuf();
    outcome.errors = text.str();
    std::remove(errorsPath.c_str());
    return outcome;
}
