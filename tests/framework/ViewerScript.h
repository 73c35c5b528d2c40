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
