#pragma once

// Waiting for an HTML viewer's page and running a script of it, from a test on the event loop,
// and a script that lets the page read an address.

#include "framework/core/EventLoop.h"
#include "framework/web/HtmlViewer.h"

#include <string>

namespace support {

// Waits until the viewer shows the page titled `title` (the web engine starts slowly); false
// when it did not within a minute.
inline bool viewerShows(const fw::HTMLViewer& viewer, const std::string& title) {
    return fw::pumpUntil([&] { return viewer.title() == title; }, 60000);
}

// What a script run in the viewer's page gives ("" when it gave nothing within ten seconds).
inline std::string viewerScript(fw::HTMLViewer& viewer, const std::string& code) {
    std::string result;
    bool done = false;
    viewer.runScript(code, [&](const std::string& value) {
        result = value;
        done = true;
    });
    fw::pumpUntil([&] { return done; }, 10000);
    return result;
}

// Defines readText(address) in the page: what a script of the page reads at the address
// (a synchronous request), or "refused".
inline const std::string kDefineReadText =
    "window.readText = function (address) {"
    "  try { const r = new XMLHttpRequest(); r.open('GET', address, false); r.send();"
    "        return r.responseText; }"
    "  catch (e) { return 'refused'; } };";

} // namespace support
