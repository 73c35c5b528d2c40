#pragma once

// The application object: handles the application events of the program (open, activate,
// deactivate, quit requests, the end of the program and failures no handler caught) and keeps
// the two shared pictures that authoring mode uses.

#include "framework/graphics/Font.h"
#include "framework/graphics/Picture.h"

#include <optional>
#include <string>

namespace fw {
class Application;
}

class App {
public:
    // The texts the program shows for a refused quit and for a failure no handler caught.
    static constexpr const char* kAuthoringQuitMessage =
        "Please click the RuzOzeve button to exit authoring mode before exiting the program.";
    static constexpr const char* kUnhandledMessage =
        "This program has encountered a problem from which it cannot recover.";

    // Binds the application events of the framework's application object to this object and
    // registers it as the program's one App.
    explicit App(fw::Application& application);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The registered application object.
    static App& instance();
    fw::Application& application() const { return application_; }

    void Event_Open();
    void Event_Activate();
    void Event_Deactivate();
    // True refuses the quit (authoring mode is on).
    bool Event_CancelClose();
    void Event_Close();
    // Shows the fixed message and quits with a non-zero exit status (the framework writes the
    // failure's description to standard error).
    bool Event_UnhandledException(const std::string& description);

private:
    fw::Application& application_;
};

// The authoring button picture "btnAuthorGraphic.PNG" of the resources folder, loaded once; a
// null picture while the file is missing or unreadable (a later call tries again).
fw::Picture btnAuthorGraphic();
// The redraw cursor shown while a hot spot is redrawn in authoring mode ("txparrow.png" of the
// resources folder); nothing while the file is missing (a later call tries again).
std::optional<fw::Cursor> txparrow();
