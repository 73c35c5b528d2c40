#pragma once

// The test driver: performs UI scripts against the running program, from the event loop (so
// steps also run while a modal window is open and can work that window), with the recording
// services in place, and dumps the state of every window, control, menu and recorded service as
// JSON. Used by `MacTesselReader --ui-script FILE` and by tests.
//
// Script lines (one step a line, '#' starts a comment, arguments may be double-quoted, with the
// escapes \r \n \t \xHH \" \\ inside quotes):
//   wait MS | waitfor WINDOW[.CONTROL[(I)]] [MS] | click WINDOW.CONTROL[(I)] [X Y]
//   down|up|move WINDOW.CONTROL[(I)] X Y | wheel WINDOW.CONTROL[(I)] DY
//   type WINDOW.CONTROL[(I)] "TEXT" | key NAME | menu NAME[(I)] | answer N
//   dialog PATH|cancel | clipboard "TEXT" | dump FILE | screenshot WINDOW FILE | quit

#include "framework/Value.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fw {

class Control;
class Window;

// Named values of the program that the dump shows under "state" ("Pages.CurPage").
void registerState(const std::string& name, std::function<Value()> getter);
void unregisterState(const std::string& name);

class TestDriver {
public:
    struct Result {
        bool ok = true;
        int line = 0;      // 1-based line of the failing step
        std::string text;  // that line
        std::string error; // why it failed
    };

    // Runs a script (its text) and returns when it has ended, failed, or timeoutMs passed.
    static Result runScript(const std::string& script, int timeoutMs = 60000);
    // Starts a script file from the event loop; the program exits 0 when every step ran, 2 with
    // the failing line on stderr otherwise. When the program ends by itself before the script
    // does, the line it stopped at goes to stderr and the program's own exit status stays.
    static void startScriptFile(const std::string& path);
    // The program is ending: a script file with steps left stops at its next step.
    static void abandonScriptFile(const std::string& why);

    // Splits a script line into words (quotes and escapes as above; a '#' outside quotes ends it).
    static std::vector<std::string> splitLine(const std::string& line);

    // "Window", "Window.Control" or "Window.Control(3)": the open window of that class and the
    // control; null when missing.
    static Window* findWindow(const std::string& path);
    static Control* findControl(const std::string& path);
    // Input as a person gives it. Coordinates relative to the control; the centre when absent.
    static void click(Control& control, std::optional<int> x = {}, std::optional<int> y = {});
    static void type(Control& control, const std::string& text);
    // Presses and releases a named key (LEFT, ENTER, ...) to the focused window; false when the
    // name is unknown.
    static bool pressKey(const std::string& name, int holdMs = 0);

    // The whole state as JSON (windows, controls, menus, messages, services, state).
    static std::string dumpJson();
    // Writes the dump, or a PNG of a window, whole or not at all.
    static bool writeDump(const std::string& path);
    static bool screenshot(Window& window, const std::string& path);
};

} // namespace fw
