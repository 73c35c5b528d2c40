/*
 * Routes the framework's application events to one App object through lambdas that capture it; the
 * object's destructor takes them out again. The activate and deactivate handlers write
 * ModGlobal::AppIsActive, which keyboard polling reads, and a quit request is decided by
 * ModGlobal::AuthModeFlag. The two picture functions do not use the object: they keep what they
 * loaded in function statics.
 */
#include "app/App.h"

#include "app/ModGlobal.h"

#include "framework/core/Application.h"
#include "framework/core/Errors.h"
#include "framework/files/StandardFolders.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

namespace {

App* theApp = nullptr;

} // namespace

App::App(fw::Application& application) : application_(application) {
    // The App constructed last is the one instance() returns.
    theApp = this;
    application.onOpen = [this] { Event_Open(); };
    application.onActivate = [this] { Event_Activate(); };
    application.onDeactivate = [this] { Event_Deactivate(); };
    application.onCancelClose = [this] { return Event_CancelClose(); };
    application.onClose = [this] { Event_Close(); };
    application.onUnhandledException = [this](const std::string& description) {
        return Event_UnhandledException(description);
    };
}

// The handlers hold a pointer to this object, so they are emptied before it goes, and the
// framework's application object must outlive it. The registration is cleared only while it still
// names this object, so that of a later App stays.
App::~App() {
    application_.onOpen = nullptr;
    application_.onActivate = nullptr;
    application_.onDeactivate = nullptr;
    application_.onCancelClose = nullptr;
    application_.onClose = nullptr;
    application_.onUnhandledException = nullptr;
    if (theApp == this)
        theApp = nullptr;
}

App& App::instance() {
    if (!theApp)
        throw fw::NilObjectError("App");
    return *theApp;
}

void App::Event_Open() {
    application_.setAutoQuit(true);
}

void App::Event_Activate() {
    ModGlobal::AppIsActive = true;
}

void App::Event_Deactivate() {
    ModGlobal::AppIsActive = false;
}

bool App::Event_CancelClose() {
    if (!ModGlobal::AuthModeFlag)
        return false;
    fw::MsgBox(kAuthoringQuitMessage);
    return true;
}

void App::Event_Close() {
    // Only the program's own records leave the clipboard; a user's other text stays.
    auto& clipboard = fw::services().clipboard();
    if (fw::StartsWithNoCase(clipboard.text(), "QVR"))
        clipboard.clear();
}

bool App::Event_UnhandledException(const std::string& /*description*/) {
    // The framework has written the description to standard error already.
    fw::MsgBox(kUnhandledMessage);
    application_.requestQuit(1);
    return true;
}

fw::Picture btnAuthorGraphic() {
    static fw::Picture cache;
    // A null picture doubles as the mark for not loaded yet, which is why value_or turns a failed
    // read into one.
    if (cache.isNull()) {
        if (const auto file = fw::SpecialFolder::Resources().child("btnAuthorGraphic.PNG"))
            cache = fw::Picture::fromPngFile(file->absolutePath()).value_or(fw::Picture());
    }
    return cache;
}

std::optional<fw::Cursor> txparrow() {
    static bool loaded = false;
    if (!loaded) {
        const auto file = fw::SpecialFolder::Resources().child("txparrow.png");
        if (file && file->exists()) {
            // The framework receives the picture's path and callers get only the cursor's
            // identifier, so one successful hand-over serves every later call.
            fw::setTxpArrowPicture(file->absolutePath(), 0, 0);
            loaded = true;
        }
    }
    return loaded ? std::optional(fw::Cursor::TxpArrow) : std::nullopt;
}
