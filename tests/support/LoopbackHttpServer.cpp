/*
 * One thread runs a poll loop over a wake pipe, the listening socket and the open connections: it
 * accepts clients, gathers each one's bytes until a whole request is there, and answers by the
 * route set for its path. That thread owns the connections while it runs; the routes, the recorded
 * requests and the last echoed body are shared with the test's thread under one mutex. A delayed,
 * endless or withheld answer is kept as marks on the connection, which later turns of the loop act
 * on. The constructor has the port listening before the thread starts, and the destructor wakes
 * and joins the thread before it closes the descriptors.
 */
#include "support/LoopbackHttpServer.h"

#include "framework/plugins/Base64.h"

#include <openssl/evp.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// How long a connection may take to send its request, and a reply to go out.
constexpr auto kRequestLimit = std::chrono::seconds(10);
// The limit covers one whole reply, and the server thread serves nobody else meanwhile.
constexpr auto kSendLimit = std::chrono::seconds(5);
// How often the server thread looks at the clock when nothing happens.
constexpr int kPollMilliseconds = 100;

std::string lowered(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    // Text of blanks alone ends here; substr would throw for a start of npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

using Request = ReceivedRequest;

// The request at the start of `buffer`, once all of it (head and body) has arrived.
bool parseRequest(const std::string& buffer, Request& request) {
    const auto headEnd = buffer.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return false;
    const std::string head = buffer.substr(0, headEnd);
    // The head was cut before its closing blank line, so its last line has no line break after it.
    // The search then gives npos, which ends the header loop, or skips it when there are no
    // headers.
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const auto firstSpace = requestLine.find(' ');
    const auto secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    // For "GET /a HTTP/1.0" the spaces are at 3 and 6, so the path is the 2 characters from 4:
    // "/a". Without a second space the count is huge and substr stops at the end of the line.
    request.path = firstSpace == std::string::npos
                       ? std::string()
                       : requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    // Stays 0 without a Content-Length, so a plain GET is whole as soon as its blank line has
    // come.
    std::size_t length = 0;
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd - start);
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        // Header names are compared in lower case because HTTP ignores their case. The split is at
        // the first colon, so a value may hold colons of its own.
        const std::string name = lowered(trimmed(line.substr(0, colon)));
        const std::string value = trimmed(line.substr(colon + 1));
        if (name == "content-length")
            length = static_cast<std::size_t>(std::strtoull(value.c_str(), nullptr, 10));
        else if (name == "content-type")
            request.contentType = value;
        else if (name == "sec-websocket-key")
            request.webSocketKey = value;
    }
    const std::size_t bodyStart = headEnd + 4;
    // With the head ending at 20 and a length of 5, 29 bytes must have come: 20, the 4 of the
    // blank line, and 5. Until then the caller keeps the buffer and parses it afresh after more
    // input.
    if (buffer.size() < bodyStart + length)
        return false;
    request.body = buffer.substr(bodyStart, length);
    return true;
}

const char* reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    // A status not listed still gets a phrase, so the status line keeps its three parts.
    default:
        return "Status";
    }
}

std::string reply(int status, const std::string& body,
                  std::vector<std::pair<std::string, std::string>> headers) {
    // A content type given by the route wins, however its name is capitalised; the default goes in
    // only when there is none.
    const bool typed = std::any_of(headers.begin(), headers.end(), [](const auto& header) {
        return lowered(header.first) == "content-type";
    });
    if (!typed)
        headers.emplace_back("Content-Type", "text/html");
    std::string text = "HTTP/1.0 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
    text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    for (const auto& [name, value] : headers)
        text += name + ": " + value + "\r\n";
    return text + "Connection: close\r\n\r\n" + body;
}

// The answer that opens a WebSocket: its accept value is the Base64 SHA-1 of the client's key
// and the protocol's own suffix.
std::string webSocketHandshake(const std::string& key) {
    const std::string keyed = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // SHA-1 sets the length to 20, and only those bytes of the larger buffer are encoded.
    EVP_Digest(keyed.data(), keyed.size(), digest, &length, EVP_sha1(), nullptr);
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Accept: " +
           fw::EncodeBase64(std::string_view(reinterpret_cast<const char*>(digest), length)) +
           "\r\n\r\n";
}

// Sends all of `data` on the non-blocking socket, waiting at most kSendLimit for room.
void sendAll(int fd, const std::string& data) {
    // One deadline for the whole text, not for each wait: a client that takes a few bytes now and
    // then cannot extend it. What is unsent by then is dropped.
    const auto deadline = Clock::now() + kSendLimit;
    std::size_t sent = 0;
    while (sent < data.size() && Clock::now() < deadline) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE could end
        // the test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            // Waits in short slices so that the deadline is looked at again even if the client
            // never makes room.
            pollfd room{fd, POLLOUT, 0};
            ::poll(&room, 1, kPollMilliseconds);
        } else {
            return;
        }
    }
}

// Closes at once with a reset rather than the orderly end of a connection.
void resetConnection(int fd) {
    // Lingering switched on with a time of 0 makes close drop unsent data and send the reset.
    linger abort{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(fd);
}

// Ends an answered connection: what was sent goes out, then the close.
void finishConnection(int fd) {
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

// A client's state between turns of the loop. It starts out gathering its request; answer() may
// then set one of stalled, replyAt or endless, which stays set until the end. Nothing closes fd by
// itself: code that closes it must also have the entry erased, or the loop would poll a dead
// number.
struct Connection {
    int fd = -1;
    Clock::time_point opened;
    std::string received;
    bool stalled = false; // its request was read; it is never answered
    // A delayed answer, sent at replyAt.
    std::optional<Clock::time_point> replyAt;
    // Built when the request is read, so changing the route during the delay does not alter it.
    std::string pendingReply;
    // An endless answer: its next chunk goes at nextChunkAt (or as soon as there is room).
    bool endless = false;
    std::string chunk;
    // Zero means no pacing: chunks go out as fast as the client takes them.
    std::chrono::milliseconds interval{0};
    Clock::time_point nextChunkAt;
};

// Sends what of `data` the non-blocking socket takes now; the bytes sent, or -1 once the peer
// has gone.
long sendSome(int fd, const std::string& data) {
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n >= 0)
        return n;
    // A full send buffer counts as 0 bytes sent rather than as a lost client, so the connection
    // lives on.
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

} // namespace

struct LoopbackHttpServer::State {
    int listener = -1;
    // Written before the thread starts and not changed after, so it is read without the lock.
    int port = 0;
    int wake[2] = {-1, -1}; // written to when the server stops
    std::thread thread;

    // Guards the routes, requests and lastEcho below; mutable so that the const getters can lock
    // it.
    mutable std::mutex mutex;
    std::map<std::string, HttpRoute> routes;
    std::vector<ReceivedRequest> requests;
    std::string lastEcho;

    // The destructor touches it too, but only after the join.
    std::list<Connection> connections; // the server thread's own

    void serve();
    void accept();
    // Reads what arrived on the connection; false when it is done with (and closed).
    bool read(Connection& connection);
    void answer(Connection& connection, const Request& request);
    // Sends the endless answer's next chunk when it is due; false once the client has gone (the
    // connection is closed then).
    bool sendChunk(Connection& connection, bool writable);
    // How long the server thread may sleep: until the next chunk of a paced endless answer.
    int pollMilliseconds() const;
};

LoopbackHttpServer::LoopbackHttpServer() : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s.listener < 0)
        throw std::runtime_error(std::string("no socket: ") + std::strerror(errno));
    const int on = 1;
    ::setsockopt(s.listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname below tells which.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(s.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(s.listener, 64) != 0 ||
        ::getsockname(s.listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(s.wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        // The error text is taken before close can change errno. The listener must be closed here
        // because no destructor runs for a constructor that throws.
        const std::string why = std::strerror(errno);
        ::close(s.listener);
        throw std::runtime_error("cannot listen on 127.0.0.1: " + why);
    }
    s.port = ntohs(address.sin_port);
    // Started last, since the loop reads the listener and the pipe without a lock.
    s.thread = std::thread([&s] { s.serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    State& s = *state_;
    const char stop = 's';
    [[maybe_unused]] const ssize_t written = ::write(s.wake[1], &stop, 1);
    // The thread sees the byte only at its next poll, so this may wait for a reply still being
    // sent. Closing descriptors earlier would pull them from under the loop.
    s.thread.join();
    for (const Connection& connection : s.connections)
        ::close(connection.fd);
    ::close(s.listener);
    ::close(s.wake[0]);
    ::close(s.wake[1]);
}

void LoopbackHttpServer::route(const std::string& path, HttpRoute route) {
    std::lock_guard lock(state_->mutex);
    state_->routes[path] = std::move(route);
}

int LoopbackHttpServer::port() const {
    return state_->port;
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(state_->port) + path;
}

std::vector<std::string> LoopbackHttpServer::requests() const {
    std::vector<std::string> paths;
    // received() locks and returns a copy. Taking the mutex here as well would deadlock, as it is
    // not recursive.
    for (const ReceivedRequest& request : received())
        paths.push_back(request.path);
    return paths;
}

int LoopbackHttpServer::requestsFor(const std::string& path) const {
    return static_cast<int>(receivedFor(path).size());
}

std::string LoopbackHttpServer::lastEcho() const {
    std::lock_guard lock(state_->mutex);
    return state_->lastEcho;
}

std::vector<ReceivedRequest> LoopbackHttpServer::received() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::vector<ReceivedRequest> LoopbackHttpServer::receivedFor(const std::string& path) const {
    std::vector<ReceivedRequest> found;
    for (const ReceivedRequest& request : received())
        if (request.path == path)
            found.push_back(request);
    return found;
}

void LoopbackHttpServer::State::serve() {
    for (;;) {
        // Rebuilt each turn because connections come and go; the pipe and the listener stay at
        // places 0 and 1.
        std::vector<pollfd> watched{{wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
        for (const Connection& connection : connections) {
            // Room to send is watched only for an unpaced endless answer. An idle socket nearly
            // always has room, so asking for it elsewhere would make poll return at once and the
            // loop spin.
            const bool flooding = connection.endless && connection.interval.count() == 0;
            watched.push_back(
                {connection.fd, static_cast<short>(flooding ? POLLIN | POLLOUT : POLLIN), 0});
        }
        ::poll(watched.data(), watched.size(), pollMilliseconds());
        if (watched[0].revents != 0)
            return;
        if (watched[1].revents & POLLIN)
            accept();
        const auto now = Clock::now();
        for (auto it = connections.begin(); it != connections.end();) {
            // A client accepted just above was not in this poll and has no entry; it counts as
            // having no events and is read next turn.
            const auto found = std::find_if(watched.begin() + 2, watched.end(),
                                            [&](const pollfd& p) { return p.fd == it->fd; });
            const short events = found != watched.end() ? found->revents : 0;
            // Hang-ups and errors count as readable too, so that recv reports them and the
            // connection gets closed.
            const bool readable = (events & ~POLLOUT) != 0;
            bool keep = true;
            if (it->endless) {
                // Reading first notices a client that hung up; sendChunk must not run on the
                // descriptor that read() then closed.
                keep = readable ? read(*it) : true;
                if (keep)
                    keep = sendChunk(*it, (events & POLLOUT) != 0);
            } else if (it->replyAt && now >= *it->replyAt) {
                // The loop wakes at least every 100 ms, so when idle it sends a reply due after
                // 250 ms by about 350 ms.
                sendAll(it->fd, it->pendingReply);
                finishConnection(it->fd);
                keep = false;
            } else if (readable)
                keep = read(*it);
            else if (!it->stalled && !it->replyAt && now - it->opened > kRequestLimit) {
                ::close(it->fd); // it never sent a whole request
                keep = false;
            }
            it = keep ? std::next(it) : connections.erase(it);
        }
    }
}

void LoopbackHttpServer::State::accept() {
    for (;;) {
        // Linux does not pass the listener's non-blocking mode on to accepted sockets, so it is
        // asked for here. The loop ends when no client is waiting.
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        Connection connection;
        connection.fd = fd;
        connection.opened = Clock::now();
        connections.push_back(std::move(connection));
    }
}

bool LoopbackHttpServer::State::read(Connection& connection) {
    char buffer[16384];
    const ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return true;
    if (n <= 0) {
        // The client closed or gave up: so does the server.
        ::close(connection.fd);
        return false;
    }
    // The bytes are taken off the socket before this test; left there, they would make every poll
    // return at once.
    if (connection.stalled || connection.replyAt || connection.endless)
        return true; // whatever more it sends goes unanswered too
    connection.received.append(buffer, static_cast<std::size_t>(n));
    Request request;
    if (!parseRequest(connection.received, request))
        return true;
    answer(connection, request);
    // answer() has either closed the descriptor or set one of these marks, so no mark means the
    // entry must go.
    return connection.stalled || connection.replyAt.has_value() || connection.endless;
}

bool LoopbackHttpServer::State::sendChunk(Connection& connection, bool writable) {
    const auto now = Clock::now();
    const bool paced = connection.interval.count() > 0;
    // A paced answer goes by the clock alone, an unpaced one by the room poll reported.
    if (paced ? now < connection.nextChunkAt : !writable)
        return true;
    // What the socket does not take is not kept: if 20000 of 65536 bytes go, the next turn starts
    // a full chunk. The text is one repeated letter, so the client sees no seam.
    const long sent = sendSome(connection.fd, connection.chunk);
    if (sent < 0) {
        ::close(connection.fd);
        return false;
    }
    // Counted from now rather than from the time it was due, so a late turn causes no burst of
    // chunks.
    connection.nextChunkAt = now + connection.interval;
    return true;
}

int LoopbackHttpServer::State::pollMilliseconds() const {
    // The upper bound also limits how late delayed replies and the request limit are noticed. A
    // chunk due in 30 ms shortens the sleep to 30, an overdue one to 0.
    auto wait = std::chrono::milliseconds(kPollMilliseconds);
    const auto now = Clock::now();
    for (const Connection& connection : connections) {
        if (connection.endless && connection.interval.count() > 0)
            wait = std::min(wait, std::max(std::chrono::milliseconds(0),
                                           std::chrono::duration_cast<std::chrono::milliseconds>(
                                               connection.nextChunkAt - now)));
    }
    return static_cast<int>(wait.count());
}

void LoopbackHttpServer::State::answer(Connection& connection, const Request& request) {
    HttpRoute route{404, "<html>not found</html>"};
    {
        // The route is copied and the lock released before any sending, so a slow client does not
        // block the test's calls.
        std::lock_guard lock(mutex);
        if (const auto it = routes.find(request.path); it != routes.end())
            route = it->second;
        if (route.kind == HttpRoute::Kind::Echo)
            lastEcho = request.body;
        // Recorded before the answer goes out, so a test that has its reply already finds the
        // request counted.
        requests.push_back(request);
    }
    const int fd = connection.fd;
    switch (route.kind) {
    case HttpRoute::Kind::Fixed:
        if (route.delayMs > 0) {
            connection.replyAt = Clock::now() + std::chrono::milliseconds(route.delayMs);
            connection.pendingReply = reply(route.status, route.body, route.headers);
            return;
        }
        sendAll(fd, reply(route.status, route.body, route.headers));
        break;
    case HttpRoute::Kind::Stall:
        connection.stalled = true;
        return;
    case HttpRoute::Kind::Reset:
        resetConnection(fd);
        return;
    case HttpRoute::Kind::Truncated:
        sendAll(fd, "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(route.promisedLength) +
                        "\r\n\r\n" + route.body);
        break;
    case HttpRoute::Kind::Garbage:
        sendAll(fd, route.body);
        break;
    case HttpRoute::Kind::Echo:
        sendAll(fd, reply(200, request.body,
                          {{"Content-Type", "text/plain"}, {"X-Echo-Type", request.contentType}}));
        break;
    case HttpRoute::Kind::Endless:
        // No length is promised, so the client has to read until the connection ends.
        sendAll(fd, "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n");
        connection.endless = true;
        // At least one byte, since chunkBytes is 0 by default and an empty chunk would send
        // nothing.
        connection.chunk.assign(std::max<std::size_t>(route.chunkBytes, 1), 'x');
        connection.interval = std::chrono::milliseconds(std::max(route.delayMs, 0));
        connection.nextChunkAt = Clock::now();
        return;
    case HttpRoute::Kind::WebSocket:
        sendAll(fd, webSocketHandshake(request.webSocketKey));
        // The mark also makes read() drop whatever frames the client sends.
        connection.stalled = true; // open until the server stops
        return;
    }
    finishConnection(fd);
}
