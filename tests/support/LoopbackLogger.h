#pragma once

// A listener that answers nothing and logs everything that reaches it: TCP connections and UDP
// datagrams on one port of 127.0.0.1 (the same number for both), and, when given a path,
// connections to a local (Unix) stream socket there. It runs on its own thread with plain
// sockets (the test's event loop need not run for it), keeps what each connection sends (up to
// a bound) and closes everything when it goes.
//
//   LoopbackLogger logger("/tmp/x/bus");
//   ... a client connects to 127.0.0.1:<logger.port()> or sends it a datagram ...
//   EXPECT_EQ(logger.connections(), 1);
//   EXPECT_NE(logger.received().find("hello"), std::string::npos);

#include <memory>
#include <string>

class LoopbackLogger {
public:
    // Listens on a free port of 127.0.0.1 (TCP and UDP), and at `localSocket` unless it is
    // empty (a file there is replaced, and removed again at the end); throws
    // std::runtime_error when it cannot.
    explicit LoopbackLogger(std::string localSocket = {});
    ~LoopbackLogger();
    LoopbackLogger(const LoopbackLogger&) = delete;
    LoopbackLogger& operator=(const LoopbackLogger&) = delete;

    int port() const;

    // TCP connections accepted, UDP datagrams read, local connections accepted, so far.
    int connections() const;
    int datagrams() const;
    int localConnections() const;
    // What the TCP connections and the datagrams brought, one after the other in the order it
    // came (at most 64 KiB from each connection or datagram, 1 MiB in all).
    std::string received() const;
    // Whether anything at all has reached it.
    bool reached() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
