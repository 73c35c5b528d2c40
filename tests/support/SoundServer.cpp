#include "support/SoundServer.h"

#include "support/ProgramProcess.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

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

// A server accepts connections on the socket (a socket file left by a server that was killed
// accepts none).
bool serverAnswers(const std::filesystem::path& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath.string();
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answered =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return answered;
}

// Holds an exclusive lock on a file while it lives, so that one test process at a time starts
// the server.
class StartLock {
public:
    explicit StartLock(const std::filesystem::path& file)
        : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~StartLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

private:
    int fd_;
};

std::string launch() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return "XDG_RUNTIME_DIR is not set";
    const std::filesystem::path socketPath = std::filesystem::path(runtime) / "pulse" / "native";
    if (serverAnswers(socketPath))
        return {};
    const std::string program = findProgram("pulseaudio");
    if (program.empty())
        return "no sound server (pulseaudio) is installed";
    const StartLock lock(std::filesystem::path(runtime) / "sound-server.lock");
    if (serverAnswers(socketPath))
        return {}; // another test process started it meanwhile
    // A daemon of its own, so that it outlives this process: tests running beside this one may
    // use it after this one ends. It ends itself once no test has used it for a while.
    ProgramOptions options;
    options.limit = std::chrono::seconds(10);
    const ProgramOutcome started = runProgramProcess(
        {program, "-n", "--daemonize=yes", "--exit-idle-time=20", "--use-pid-file=no",
         "--log-level=error", "-L", "module-null-sink", "-L", "module-native-protocol-unix"},
        options);
    if (started.exitCode != 0)
        return "the sound server did not start: " + started.errors;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!serverAnswers(socketPath)) {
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
