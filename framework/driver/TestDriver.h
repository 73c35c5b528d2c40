#pragma once

// The test driver: performs UI scripts against the running program, from the event loop (so
// steps also run while a modal window is open and can work that window), with the recording
// services in place, and dumps the state of every window, control, menu and recorded service as
// JSON. Used by `MacTesselReader --ui-script FILE` and by tests.
//
// Script lines: one step a line, '#' starts a comment, arguments may be double-quoted, with the
// escapes \r \n \t \xHH \" \\ inside quotes. Windows are named by their class, controls by
// name and index: WINDOW.CONTROL or WINDOW.CONTROL(I) (LIST and VIEWER below are such names of a
// list box and an HTML viewer). Rows and columns count from 0. A step whose window, control, row,
// cell or element is missing fails the script.
//
//   wait MS                          lets the program run for MS milliseconds of real time
//   waitfor WINDOW[.CONTROL[(I)]] [MS]  waits until it is shown and the window's Open event
//                                    has ended (a window that shows itself from its Open, as the
//                                    book window does at start-up, is waited for to the end of
//                                    its opening); 5000 ms at most by default
//   waitenabled WINDOW.CONTROL [MS]  the same, and the control enabled (a button a dialog
//                                    enables after a moment)
//   waitgone WINDOW[.CONTROL[(I)]] [MS]  waits until it is no longer shown (a dialog closed)
//   waitstate NAME "VALUE" [MS]      waits until the registered state NAME reads VALUE as the
//                                    dump writes it (strings without their quotes)
//   waitbox "TITLE" [MS]             waits until a message box with that title has been shown
//   waittext WINDOW.CONTROL[(I)] "TEXT" [MS]  waits until the control's text is TEXT (what a
//                                    background step, a poll or a capture, puts there)
//   waitmessage "TEXT" [MS]          waits until a message box whose text holds TEXT has been
//                                    shown (results messages have no title)
//   waitfocus WINDOW.CONTROL[(I)] [MS]  waits until the control has the keyboard focus (which
//                                    comes once its window is the active one)
//   waitplayed WINDOW.CONTROL[(I)] [MS]  waits until the movie player has played: its position
//                                    has moved on from the start
//   waitclipboard "TEXT" [MS]        waits until the clipboard's text holds TEXT (a record an
//                                    activity leaves there)
//   waitcolor WINDOW.CONTROL[(I)] X Y RRGGBB [MS]  waits until the control shows that colour at
//                                    X Y (a picture drawn, a movie's button on show)
//   waittitle VIEWER "TEXT" [MS]     waits until the HTML viewer's page has the title TEXT
//   waiturl "TEXT" [MS]              waits until an address holding TEXT has been given to the
//                                    desktop's opener (a page, report or web link shown)
//   click WINDOW.CONTROL[(I)] [X Y]  presses and releases the mouse at the centre or at X Y; as
//                                    a person's click, it gives a control that takes the
//                                    keyboard focus by clicking the focus (its window becomes
//                                    the active one), before the press arrives
//   down|up|move WINDOW.CONTROL[(I)] X Y [shift]   one mouse press, release or move ("down"
//                                    holds the button until "up": the button state the program
//                                    polls reads down in between); "shift": with Shift held. As
//                                    a pointer does, a "move" while the button is up enters
//                                    the control under X Y (and its containers) and leaves the
//                                    one it was over before; X Y may lie off the named control
//   wheel WINDOW.CONTROL[(I)] DY     turns the wheel DY lines (down when positive)
//   type WINDOW.CONTROL[(I)] "TEXT"  focuses the control and types the text, key by key
//   paste WINDOW.CONTROL[(I)] "TEXT" puts the text on the desktop's clipboard, focuses the
//                                    control and presses the paste keys (Ctrl+V), as a person
//                                    pastes: the control's key handler sees that key, not the
//                                    text's characters
//   key NAME                         holds a named key (LEFT, ENTER, PAD_5, ...) for 150 ms
//   menu NAME[(I)] [MS]              chooses a menu item, waiting up to MS (5000 by default)
//                                    for it to be shown and enabled
//   answer N                         the next message box answers N (1 OK, 2 Cancel, 6 Yes, 7 No)
//   dialog PATH|cancel               the next file dialog returns PATH or is cancelled
//   clipboard "TEXT"                 puts the text on the clipboard
//   cell LIST ROW COL                clicks a list box cell as a person does (the list takes the
//                                    focus, then CellClick, the selection, a check-box toggle or
//                                    an editor)
//   edit LIST ROW COL "TEXT"         clicks an editable cell, replaces its text by typing, and
//                                    ends the edit with Return (CellKeyDown sees each key,
//                                    CellAction the edit)
//   tick LIST ROW COL on|off         clicks a check-box cell when it is not so already
//   clock +SECONDS                   moves the program's clock on (what the program times by the
//                                    clock sees the new time at its next look; `wait` still
//                                    waits real time)
//   clock "YYYY-MM-DD HH:MM:SS"      sets the clock's date and time (local time), which from
//                                    then on move only with `clock +SECONDS`
//   web VIEWER click "SELECTOR" [MS] clicks the centre of the first element the CSS selector
//                                    finds in an HTML viewer's page, as a real mouse click,
//                                    waiting for one up to MS (5000 by default)
//   web VIEWER wait "SELECTOR" [MS]  waits until the page has such an element
//   dump FILE                        writes the JSON dump: windows (with their mouse cursor,
//                                    "mouse_cursor") and controls (list rows with every cell
//                                    and check mark, viewer addresses, titles and the page text
//                                    given to them, players' movies, positions and playing
//                                    states, how a control's text fits its box: "text_fits" and
//                                    the text's own size beside the room), the texts cut on
//                                    screen ("cut_texts": each shown control in a shown window
//                                    whose text does not fit), menus, message boxes, beeps,
//                                    URLs shown, programs launched, speech, the clipboard, the
//                                    clock and the registered state
//                                    (framework/driver/StateRegistry.h)
//   screenshot WINDOW FILE           writes a PNG of the window
//   close WINDOW                     closes the open window of that class as the program's
//                                    Close does (its CancelClose may refuse); a modal window's
//                                    caller then goes on
//   quit                             quits the program as its Quit item does

#include <optional>
#include <string>
#include <vector>

namespace fw {

class Control;
class Window;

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
    // What `waitfor` (and, with `enabled`, `waitenabled`) waits for: the window, or the control
    // in it, is shown (and takes clicks). False for a name that is not a window's or control's.
    static bool isShown(const std::string& path, bool enabled = false);
    // Input as a person gives it. Coordinates relative to the control; the centre when absent.
    static void click(Control& control, std::optional<int> x = {}, std::optional<int> y = {});
    static void type(Control& control, const std::string& text);
    static void paste(Control& control, const std::string& text);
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
