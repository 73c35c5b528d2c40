/*
 * One thread polls a TCP port, the UDP port of the same number and, if a path was given, a local
 * stream socket; it counts what reaches each and keeps the TCP and UDP bytes up to fixed limits,
 * sending nothing back. The constructor opens the sockets through listen() before it starts the
 * thread. The counts and the kept text are then shared with the test's thread under the mutex,
 * while the thread owns its readers. The destructor wakes the thread through a pipe and joins it
 * before closing anything.
 */
#include "support/LoopbackLogger.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// How much is kept of one connection or datagram, and of everything.
constexpr std::size_t kKeptFromOne = 64 * 1024;
// Bytes past either limit are still read and dropped, so senders are not held up and the counts go
// on.
constexpr std::size_t kKeptInAll = 1024 * 1024;
// How many free TCP ports are tried for one whose UDP number is free too.
constexpr int kPortTries = 50;

// Resets the variable to -1, so closing twice is harmless; the retries in listen() and the
// constructor's clean-up depend on that.
void closeIfOpen(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

struct LoopbackLogger::State {
    int tcp = -1;
    int udp = -1;
    int local = -1;
    int wake[2] = {-1, -1}; // written to when the logger goes
    int port = 0;
    std::string localPath;
    std::thread thread;
    // The logger thread's own: the connections it reads.
    struct Reader {
        // The socket, closed when its peer ends or when the logger goes. For a local one the bytes
        // are read but not kept.
        int fd;
        std::size_t kept = 0;
        bool local = false;
    };
    std::vector<Reader> readers;

    mutable std::mutex mutex; // guards what follows
    int connections = 0;
    int datagrams = 0;
    int localConnections = 0;
    std::string received;

    void listen();
    void run();
    void keep(const char* bytes, std::size_t size) {
        // The caller must hold the mutex. With 1048000 bytes kept the room is 576, so 576 of a
        // further 1000 go in; at the limit it is 0.
        const std::size_t room = kKeptInAll - std::min(kKeptInAll, received.size());
        received.append(bytes, std::min(size, room));
    }
};

void LoopbackLogger::State::listen() {
    for (int attempt = 0; attempt < kPortTries && port == 0; ++attempt) {
        // Drops the pair of a failed attempt, whose TCP number was taken for UDP.
        closeIfOpen(tcp);
        closeIfOpen(udp);
        tcp = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        udp = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        if (tcp < 0 || udp < 0 ||
            ::bind(tcp, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(tcp, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            continue;
        // The system picks the TCP number, and UDP must then get the same one. port is set only
        // once both are bound and TCP listens, which also ends the loop.
        const int tried = ntohs(address.sin_port);
        address = loopback(tried);
        if (::bind(udp, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(tcp, 64) == 0)
            port = tried;
    }
    if (port == 0)
        throw std::runtime_error("LoopbackLogger: no free port for TCP and UDP");
    if (localPath.empty())
        return;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path as long as the field is refused as well, since its closing zero would not fit.
    if (localPath.size() >= sizeof address.sun_path)
        throw std::runtime_error("LoopbackLogger: local socket path too long");
    // The extra byte is the closing zero. The name is then unlinked, because bind fails where a
    // file already exists.
    std::memcpy(address.sun_path, localPath.c_str(), localPath.size() + 1);
    ::unlink(localPath.c_str());
    local = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (local < 0 || ::bind(local, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(local, 16) != 0)
        throw std::runtime_error("LoopbackLogger: cannot listen at " + localPath);
}

void LoopbackLogger::State::run() {
    std::vector<char> buffer(kKeptFromOne);
    for (;;) {
        std::vector<pollfd> watched = {{wake[0], POLLIN, 0}, {tcp, POLLIN, 0}, {udp, POLLIN, 0}};
        if (local >= 0)
            watched.push_back({local, POLLIN, 0});
        for (const Reader& reader : readers)
            watched.push_back({reader.fd, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), 1000) < 0 && errno != EINTR)
            return;
        // After an interrupted poll revents is still 0 from the set-up above, so the turn goes on
        // harmlessly.
        if (watched[0].revents)
            return;
        for (int fd; (fd = ::accept4(tcp, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
            readers.push_back({fd});
            const std::lock_guard lock(mutex);
            ++connections;
        }
        for (int fd; local >= 0 && (fd = ::accept4(local, nullptr, nullptr,
                                                   SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
            readers.push_back({fd, 0, true});
            const std::lock_guard lock(mutex);
            ++localConnections;
        }
        // A datagram of 0 bytes counts too, hence >= 0. The buffer of 65536 bytes is larger than
        // any IPv4 datagram's payload, so none is cut.
        for (ssize_t size; (size = ::recv(udp, buffer.data(), buffer.size(), 0)) >= 0;) {
            const std::lock_guard lock(mutex);
            ++datagrams;
            keep(buffer.data(), static_cast<std::size_t>(size));
        }
        // What the connections sent; one that ended is closed.
        for (auto it = readers.begin(); it != readers.end();) {
            // Each reader is tried whatever poll said; the sockets do not block, so one with
            // nothing to read just gives EAGAIN.
            const ssize_t size = ::recv(it->fd, buffer.data(), buffer.size(), 0);
            if (size == 0 || (size < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                ::close(it->fd);
                it = readers.erase(it);
                continue;
            }
            if (size > 0 && !it->local) {
                // A connection with 60000 bytes kept adds at most 5536 more, however much arrived.
                const std::size_t kept =
                    std::min(static_cast<std::size_t>(size), kKeptFromOne - it->kept);
                it->kept += kept;
                const std::lock_guard lock(mutex);
                keep(buffer.data(), kept);
            }
            ++it;
        }
    }
}

LoopbackLogger::LoopbackLogger(std::string localSocket) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.localPath = std::move(localSocket);
    try {
        if (::pipe2(s.wake, O_CLOEXEC) != 0)
            throw std::runtime_error("LoopbackLogger: no pipe");
        s.listen();
    } catch (...) {
        // The destructor does not run when the constructor throws, so whatever was opened is
        // closed here; those still at -1 are skipped.
        closeIfOpen(s.tcp);
        closeIfOpen(s.udp);
        closeIfOpen(s.local);
        closeIfOpen(s.wake[0]);
        closeIfOpen(s.wake[1]);
        throw;
    }
    s.thread = std::thread([&s] { s.run(); });
}

LoopbackLogger::~LoopbackLogger() {
    State& s = *state_;
    const char stop = 's';
    [[maybe_unused]] const ssize_t written = ::write(s.wake[1], &stop, 1);
    // After this the readers and sockets belong to this thread alone.
    s.thread.join();
    for (State::Reader& reader : s.readers)
        ::close(reader.fd);
    closeIfOpen(s.tcp);
    closeIfOpen(s.udp);
    // Closing a local socket leaves its file behind, so the name is removed separately.
    if (s.local >= 0)
        ::unlink(s.localPath.c_str());
    closeIfOpen(s.local);
    closeIfOpen(s.wake[0]);
    closeIfOpen(s.wake[1]);
}

// Needs no lock: the port is settled before the thread starts.
int LoopbackLogger::port() const {
    return state_->port;
}

int LoopbackLogger::connections() const {
    const std::lock_guard lock(state_->mutex);
    return state_->connections;
}

int LoopbackLogger::datagrams() const {
    const std::lock_guard lock(state_->mutex);
    return state_->datagrams;
}

int LoopbackLogger::localConnections() const {
    const std::lock_guard lock(state_->mutex);
    return state_->localConnections;
}

std::string LoopbackLogger::received() const {
    const std::lock_guard lock(state_->mutex);
    return state_->received;
}

// True even for a connection that sent nothing; one lock covers all three counts, so they belong
// to the same moment.
bool LoopbackLogger::reached() const {
    const std::lock_guard lock(state_->mutex);
    return state_->connections + state_->datagrams + state_->localConnections > 0;
}
