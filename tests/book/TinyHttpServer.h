/*
 * Binds a loopback socket and serves one connection at a time: read the request head, log its
 * path, look up the route, send one reply, close. The test's thread adds routes and reads the log
 * while the server thread uses both, so one mutex guards the two containers. A route must be
 * registered before the client asks for it, since the lookup happens as the request arrives.
 */
#pragma once

// A small HTTP/1.0 server on 127.0.0.1 for the web-fetch tests: it runs on its own thread and
// answers each GET from a table of routes (status and body). A route may stall: the request is
// read and never answered until the server stops. Unknown paths answer 404.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pagetest {

class TinyHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        bool stall = false;
    };

    TinyHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so parallel test runs do not collide;
        // getsockname below reads back the number url() needs.
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started in the body, not in an initialiser: the mutex, routes and lists are declared
        // after thread_ and must exist before serve() runs.
        thread_ = std::thread([this] { serve(); });
    }

    ~TinyHttpServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        // The listener's shutdown ends the blocked accept(), so serve() returns. stalled_ is
        // filled without the mutex, so it is read only after this join.
        thread_.join();
        for (int fd : stalled_)
            ::close(fd);
    }

    void route(const std::string& path, Route r) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(r);
    }

    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Paths requested so far, in order.
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void serve() {
        while (!stopping_) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0)
                return;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // The path lies between the first two spaces: in "GET /a HTTP/1.0" they are at 3 and
            // 6, so substr(4, 2) gives "/a".
            const auto first = request.find(' ');
            const auto second = request.find(' ', first + 1);
            const std::string path = first == std::string::npos
                                         ? std::string()
                                         : request.substr(first + 1, second - first - 1);
            Route r{404, "<html>not found</html>", false};
            {
                // The route is copied out under the lock, so a slow send never blocks route() or
                // requests().
                std::lock_guard lock(mutex_);
                requests_.push_back(path);
                if (auto it = routes_.find(path); it != routes_.end())
                    r = it->second;
            }
            if (r.stall) {
                // Kept open so the client goes on waiting, while the loop moves on to the next
                // connection.
                stalled_.push_back(fd);
                continue;
            }
            const std::string reply =
                "HTTP/1.0 " + std::to_string(r.status) + " Status\r\n" +
                "Content-Type: text/html\r\nContent-Length: " + std::to_string(r.body.size()) +
                "\r\n\r\n" + r.body;
            ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::shutdown(fd, SHUT_WR);
            ::close(fd);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
    std::vector<int> stalled_;
};

} // namespace pagetest
