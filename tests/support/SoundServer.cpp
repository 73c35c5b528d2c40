#include "support/SoundServer.h"

#include "support/ProgramProcess.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

std::unique_ptr<BackgroundProgram> g_server;

// The program of that name in PATH; empty when there is none.
std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
            return candidate;
    }
    return {};
}

std::string launch() {
    const std::string program = findProgram("pulseaudio");
    if (program.empty())
        return "no sound server (pulseaudio) is installed";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return "XDG_RUNTIME_DIR is not set";
    const std::filesystem::path socketPath = std::filesystem::path(runtime) / "pulse" / "native";
    if (std::filesystem::exists(socketPath))
        return {};
    g_server = std::make_unique<BackgroundProgram>(
        std::vector<std::string>{program, "-n", "--daemonize=no", "--exit-idle-time=-1",
                                 "--use-pid-file=no", "--log-target=stderr", "--log-level=error",
                                 "-L", "module-null-sink", "-L", "module-native-protocol-unix"});
    if (!g_server->startError().empty())
        return "the sound server did not start: " + g_server->startError();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(socketPath)) {
        if (!g_server->running())
            return "the sound server ended at once";
        if (std::chrono::steady_clock::now() > deadline)
            return "the sound server did not open its socket";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

} // namespace

std::string startSoundServer() {
    static const std::string result = launch();
    return result;
}

void stopSoundServer() {
    g_server.reset();
}
