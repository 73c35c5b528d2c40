#pragma once

// Runs a script in an HTML viewer's page and waits (at most 10 s) for its result, as text.

#include "EventWait.h"

#include "framework/web/HtmlViewer.h"

#include <string>

inline std::string runScript(fw::HTMLViewer& viewer, const std::string& code) {
    std::string result;
    bool done = false;
    viewer.runScript(code, [&](const std::string& value) {
        result = value;
        done = true;
    });
    runEventsUntil([&] { return done; }, 10000);
    return result;
}

// Defines readText(address) in the page: what a script of the page reads at the address
// (a synchronous request), or "refused".
inline const std::string kDefineReadText =
    "window.readText = function (address) {"
    "  try { const r = new XMLHttpRequest(); r.open('GET', address, false); r.send();"
    "        return r.responseText; }"
    "  catch (e) { return 'refused'; } };";
