#pragma once

// The application object: owns the Qt application and its event loop, the command line
// (--app-folder DIR, --ui-script FILE), the quit protocol and the application events.
// Wraps QApplication (with a notify() override as the last exception boundary); the termination
// signals reach the event loop through a socket pair and a QSocketNotifier.

#include <functional>
#include <memory>
#include <string>

namespace fw {

class Window;

class Application {
public:
    // Parses and removes the layer's own flags from the command line.
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object (null before it is made).
    static Application* instance();

    // Raises Open, runs the event loop (and the --ui-script when given) until the program quits;
    // returns the exit status.
    int run();

    // The program's application events. Handlers run inside the exception boundary.
    std::function<void()> onOpen;
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
    // True vetoes the quit (as while authoring with unsaved work).
    std::function<bool()> onCancelClose;
    std::function<void()> onClose;
    // True: handled, the program goes on. False or no handler: the standard message is shown
    // and the program quits.
    std::function<bool(const std::string& message)> onUnhandledException;
    std::function<void()> onEnableMenuItems;
    // A request to end that nobody can answer (SIGTERM, SIGHUP) while run() runs: the handler
    // gets the signal's number from the event loop, then the program quits without asking
    // CancelClose, with the exit status 128 + that number.
    std::function<void(int signal)> onTerminationSignal;

    // Asks CancelClose (application, then every open window); when nobody vetoes, closes the
    // windows and ends the event loop. Returns to its caller in every case: a caller that may
    // have quit checks quitRequested() and returns.
    void quit(int exitCode = 0);
    // Quits without asking CancelClose (the last window closed with AutoQuit on).
    void requestQuit(int exitCode = 0);
    // Whether closing this window from its frame would end the program, and the application's
    // CancelClose vetoes that (the close box of the last window is a quit path too).
    bool vetoesClosingLastWindow(const Window* closing);
    // Ends at once with this status, asking nobody (failed test scripts, fatal errors).
    void exitNow(int exitCode);
    bool quitRequested() const;
    // The status the program ends with (that of the quit requested, 0 before any).
    int exitStatus() const;
    // Forgets a finished quit, so one test executable can test quitting more than once.
    void resetQuitState();

    // Quit when the last visible window closes (set by the program in its Open).
    bool autoQuit() const;
    void setAutoQuit(bool on);

    bool isActive() const;

    std::string executableFile() const;
    // The executable's folder unless --app-folder or TESSEL_APP_FOLDER names another.
    std::string appFolder() const;
    void setAppFolder(const std::string& folder);
    // The --ui-script file, empty when none was given.
    std::string uiScript() const;
    // The program's version as the build declares it ("0.1.0").
    std::string version() const;

    // Called by the layer.
    void raiseUnhandled(const std::string& message);
    void windowClosed();

    struct Impl;

private:
    void endLoops();
    // SIGTERM and SIGHUP become onTerminationSignal while run() runs.
    void watchTerminationSignals(bool on);
    void terminationSignal(int signal);
    std::unique_ptr<Impl> impl_;
};

// The application object; throws NilObjectError when there is none.
Application& app();

} // namespace fw
