#pragma once

// What no page of any viewer may use, whatever it is (a book page, a page of the web, a frame,
// a worker): nothing in the program needs peer connections, WebTransport, the battery, gamepads,
// file pickers or shared workers, and none of them asks the request filters before it reaches
// the network, the local network or the machine's devices. The web engine library only.

namespace fw::detail {

// The engine's features turned off when it starts (its list of blink features to disable), in
// every page, frame and worker: shared workers, WebTransport and the file pickers
// (showOpenFilePicker, showSaveFilePicker, showDirectoryPicker).
inline constexpr const char* kDisabledEngineFeatures[] = {"SharedWorker", "WebTransport",
                                                          "FileSystemAccess"};

// The script every frame runs as its document is made, before the page's own scripts: it takes
// out what the engine has no switch for (peer connections, navigator.getBattery,
// navigator.getGamepads and the gamepad events that start the engine's gamepad reader). The
// engine runs it in a frame only once the frame's document has come in, and a frame a script
// makes, or a window it opens, has a window of the page's origin at once: so the script also
// fences each such window before a script of the page can reach it (through frames[n], a
// frame's contentWindow or contentDocument, window.open, the load of a new frame's empty first
// page). Some windows a page can still read before their own copy has run, and the engine has
// no earlier hook for them: a frame sent to a javascript: address (its page's scripts run
// first), an object or embed showing a page (read while that page comes in), a page an XSLT
// style sheet makes in a frame, and a frame that already had a document of the page's origin
// read at the moment it takes another. A peer connection taken there sends no UDP
// (setEngineSwitches()).
const char* pageFenceScript();

} // namespace fw::detail
