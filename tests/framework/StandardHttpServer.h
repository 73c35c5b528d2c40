#pragma once

// The loopback server of the layer's network tests, with the routes they share:
//   /binary     200 with binaryBody()            /forbidden  403        /missing  404
//   /broken     500                              /moved      302 to /binary
//   /stall      reads the request, never answers /reset      closes the connection at once
//   /truncated  promises 1000 bytes, sends 10, closes
//   /garbage    answers text that is not HTTP    /echo       200 with the request body,
//                                                            content type in "X-Echo-Type"
//   /form       an HTML page with a form posting to /echo, title "Form page"
//   /flood      200, then bytes without end      /drip     200, then a byte every 100 ms

#include "support/LoopbackHttpServer.h"

#include <string>

namespace fwtest {

// 3000 bytes of every value.
inline std::string binaryBody() {
    std::string body;
    for (int i = 0; i < 3000; ++i)
        body += static_cast<char>((i * 7) % 256);
    return body;
}

class StandardHttpServer : public LoopbackHttpServer {
public:
    StandardHttpServer() {
        route("/binary", {200, binaryBody(), {{"Content-Type", "application/octet-stream"}}});
        route("/forbidden", {403, "forbidden"});
        route("/missing", {404, "missing"});
        route("/broken", {500, "broken"});
        route("/moved", {302, "moved", {{"Location", url("/binary")}}});
        route("/stall", HttpRoute::stall());
        route("/reset", HttpRoute::reset());
        route("/truncated", HttpRoute::truncated(1000, "0123456789"));
        route("/garbage", HttpRoute::garbage());
        route("/echo", HttpRoute::echo());
        route("/flood", HttpRoute::endless());
        route("/drip", HttpRoute::endless(1, 100));
        route("/form", {200, "<html><head><title>Form page</title></head><body>"
                             "<form id='f' method='post' action='/echo'>"
                             "<input type='text' name='Instructor_Email' value='a b@c.org'>"
                             "<input type='hidden' name='Message' value='x&y=z'>"
                             "</form></body></html>"});
    }
};

} // namespace fwtest
