#pragma once

// A small HTTP/1.0 server on 127.0.0.1 for the network tests. It runs on its own thread with
// plain sockets (the test's event loop need not run for it) and answers GET and POST requests
// from a table of routes, one route a path; unknown paths answer 404. Every wait it makes is
// bounded in time, and it closes every connection when it stops.
//
//   LoopbackHttpServer server;
//   server.route("/book/page1.pag", {200, "bytes"});
//   server.route("/moved", {302, "moved", {{"Location", server.url("/book/page1.pag")}}});
//   server.route("/slow", HttpRoute::stall());
//   server.route("/late", HttpRoute::delayed(2000, 200, "too late"));
//   server.route("/flood", HttpRoute::endless());            // 200, then bytes without end
//   server.route("/drip", HttpRoute::endless(1, 100));       // a byte every 100 ms, without end
//   server.route("/socket", HttpRoute::webSocket()); // ws://127.0.0.1:<port>/socket opens
//   fetch(server.url("/book/page1.pag"));
//   EXPECT_EQ(server.requestsFor("/book/page1.pag"), 1);

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// How the server answers the requests for one path.
struct HttpRoute {
    enum class Kind {
        Fixed,     // the status, headers and body
        Stall,     // reads the request and never answers, until the server stops
        Reset,     // closes the connection at once, without a word
        Truncated, // promises promisedLength bytes, sends the (shorter) body and closes
        Garbage,   // answers the body as it is: text that is not HTTP
        Echo,      // 200 with the request's body, its content type in "X-Echo-Type"
        Endless,   // 200 without a length, then chunkBytes of text every intervalMs, until the
                   // client hangs up or the server stops
        WebSocket, // accepts a WebSocket handshake and holds the connection open, reading and
                   // dropping what comes, until the server stops
    };

    int status = 200;
    std::string body{};
    // Extra headers, such as Location; a fixed answer without Content-Type is "text/html".
    std::vector<std::pair<std::string, std::string>> headers{};
    Kind kind = Kind::Fixed;
    std::size_t promisedLength = 0;
    // A fixed answer sent this long after the request was read (a late reply); for an endless
    // one, the pause between its chunks.
    int delayMs = 0;
    // The size of an endless answer's chunks.
    std::size_t chunkBytes = 0;

    static HttpRoute stall() { return {.kind = Kind::Stall}; }
    static HttpRoute delayed(int ms, int status, std::string body) {
        return {.status = status, .body = std::move(body), .delayMs = ms};
    }
    static HttpRoute reset() { return {.kind = Kind::Reset}; }
    static HttpRoute truncated(std::size_t promised, std::string sent) {
        return {.body = std::move(sent), .kind = Kind::Truncated, .promisedLength = promised};
    }
    static HttpRoute garbage(std::string text = "this is not a reply\r\n\r\n") {
        return {.body = std::move(text), .kind = Kind::Garbage};
    }
    static HttpRoute echo() { return {.kind = Kind::Echo}; }
    static HttpRoute endless(std::size_t chunkBytes = 65536, int intervalMs = 0) {
        return {.kind = Kind::Endless, .delayMs = intervalMs, .chunkBytes = chunkBytes};
    }
    static HttpRoute webSocket() { return {.kind = Kind::WebSocket}; }
};

// A request as the server read it.
struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
    std::string webSocketKey; // the Sec-WebSocket-Key of a handshake
};

class LoopbackHttpServer {
public:
    // Listens on a free port of 127.0.0.1; throws std::runtime_error when it cannot.
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Sets (or replaces) the answer for requests of this path (the request target as sent,
    // query included).
    void route(const std::string& path, HttpRoute route);

    int port() const;
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path) const;

    // The paths requested so far, in order; a request counts once it has been read whole.
    std::vector<std::string> requests() const;
    int requestsFor(const std::string& path) const;
    // The body of the last request an echo route answered.
    std::string lastEcho() const;
    // Every request read whole so far, in order; those for one path.
    std::vector<ReceivedRequest> received() const;
    std::vector<ReceivedRequest> receivedFor(const std::string& path) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
