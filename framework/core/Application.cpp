#include "framework/core/Application.h"

#include "framework/core/Errors.h"
#include "framework/core/EventLoop.h"
#include "framework/core/Guard.h"
#include "framework/driver/TestDriver.h"
#include "framework/files/AtomicFile.h"
#include "framework/files/StandardFolders.h"
#include "framework/private/KeyTracker.h"
#include "framework/services/FakeServices.h"
#include "framework/services/Services.h"
#include "framework/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPointer>
#include <QSocketNotifier>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fw {

namespace {

Application* g_app = nullptr;
int g_dispatchDepth = 0;
std::vector<void (*)()> g_whenIdle;

const char* const kFatalMessage =
    "This program has encountered a problem from which it cannot recover.";

// The last exception boundary: whatever escapes a slot or an event handler stops here.
class GuardedQApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            reportUnhandled(e.what());
        } catch (...) {
            reportUnhandled("unknown error");
        }
        return false;
    }
};

// Takes "--name VALUE" or "--name=VALUE" out of argv; returns the value when present.
std::string takeFlag(int& argc, char** argv, const char* name) {
    std::string value;
    const std::size_t len = std::strlen(name);
    for (int i = 1; i < argc;) {
        int used = 0;
        if (std::strcmp(argv[i], name) == 0 && i + 1 < argc) {
            value = argv[i + 1];
            used = 2;
        } else if (std::strncmp(argv[i], name, len) == 0 && argv[i][len] == '=') {
            value = argv[i] + len + 1;
            used = 1;
        }
        if (!used) {
            ++i;
            continue;
        }
        for (int j = i; j + used <= argc; ++j)
            argv[j] = argv[j + used];
        argc -= used;
    }
    return value;
}

// The signals that ask the program to end, and the socket pair that carries them from the
// signal handler (which may only write) to the event loop.
constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP};
int g_signalSockets[2] = {-1, -1};

void passSignalOn(int signal) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_signalSockets[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

struct Application::Impl {
    std::unique_ptr<GuardedQApplication> qapp;
    std::string appFolder;
    std::string uiScript;
    bool quitting = false;
    bool autoQuit = false;
    bool active = false;
    bool inUnhandled = false;
    bool lastWindowCheckPending = false;
    bool inMainLoop = false;
    int exitCode = 0;
    std::unique_ptr<QSocketNotifier> signalNotifier;
    struct sigaction previousActions[std::size(kTerminationSignals)] = {};
};

namespace detail {
DispatchScope::DispatchScope() {
    ++g_dispatchDepth;
}
DispatchScope::~DispatchScope() {
    if (--g_dispatchDepth == 0 && !g_whenIdle.empty()) {
        auto pending = std::move(g_whenIdle);
        g_whenIdle.clear();
        for (auto fn : pending)
            QTimer::singleShot(0, QCoreApplication::instance(), fn);
    }
}

void whenNoHandlerRuns(void (*fn)()) {
    if (g_dispatchDepth == 0) {
        QTimer::singleShot(0, QCoreApplication::instance(), fn);
        return;
    }
    if (std::find(g_whenIdle.begin(), g_whenIdle.end(), fn) == g_whenIdle.end())
        g_whenIdle.push_back(fn);
}
} // namespace detail

int dispatchDepth() {
    return g_dispatchDepth;
}

void reportUnhandled(const std::string& what) {
    if (g_app)
        g_app->raiseUnhandled(what);
    else
        std::cerr << "Unhandled error: " << what << std::endl;
}

Application& app() {
    if (!g_app)
        throw NilObjectError("no application object");
    return *g_app;
}

Application* Application::instance() {
    return g_app;
}

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
    // A write past the file-size limit fails as a write to a full disk does, and is told: the
    // signal of the limit never ends the program mid-write.
    ignoreFileSizeSignal();
    impl_->appFolder = takeFlag(argc, argv, "--app-folder");
    impl_->uiScript = takeFlag(argc, argv, "--ui-script");
    // Windows are placed by the program; Wayland ignores positions, X11 (XWayland) does not.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt's headless platform has an 800-pixel screen, which no desktop has (and which the
    // program's fitting rules treat as a small screen); give it a common desktop size.
    QTemporaryFile screenConfig(QDir::tempPath() + "/tessel-screen-XXXXXX.json");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform == "offscreen" && screenConfig.open()) {
        screenConfig.write(R"({"screens":[{"name":"Main","x":0,"y":0,"width":1280,)"
                           R"("height":1024,"logicalDpi":96}]})");
        screenConfig.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screenConfig.fileName().toUtf8());
    }
    impl_->qapp = std::make_unique<GuardedQApplication>(argc, argv);
    if (platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", platform); // for the programs it starts
    // The program's font, the same on every machine: the sans-serif family installed with the
    // program (scripts/packages.txt, also the book's "Arial"). Its letters are narrower than the
    // desktop's usual sans-serif, as the windows' fixed places and sizes need: most texts show
    // whole at their own sizes, and the controls draw the others smaller (Control::textFit).
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    QApplication::setApplicationName("MacTesselReader");
    QApplication::setOrganizationName("Tessel");
    QApplication::setApplicationVersion(TESSEL_VERSION);
    // Quitting on the last window is ours: it must not happen between two windows.
    QApplication::setQuitOnLastWindowClosed(false);
    // Folder items resolve "" and the book's files against the same folder: the flag's, else
    // the one they find themselves (the environment's, else the executable's).
    if (!impl_->appFolder.empty())
        setApplicationFolder(impl_->appFolder);
    impl_->appFolder = applicationFolder().absolutePath();
    g_app = this;
    detail::installKeyTracker();
    QObject::connect(impl_->qapp.get(), &QGuiApplication::applicationStateChanged,
                     [this](Qt::ApplicationState state) {
                         const bool active = state == Qt::ApplicationActive;
                         if (active == impl_->active)
                             return;
                         impl_->active = active;
                         if (!active)
                             detail::clearKeyTracker();
                         auto& handler = active ? onActivate : onDeactivate;
                         if (handler)
                             guarded(handler);
                     });
}

Application::~Application() {
    Window::destroyAll();
    // The real services hold Qt objects (speech): they go while Qt is still there.
    services().restoreDefaults();
    g_app = nullptr;
    impl_->qapp.reset();
}

int Application::run() {
    if (!impl_->uiScript.empty()) {
        installFakeServices();
        TestDriver::startScriptFile(impl_->uiScript);
    }
    watchTerminationSignals(true);
    if (onOpen)
        guarded(onOpen);
    if (!impl_->quitting) {
        impl_->inMainLoop = true;
        QApplication::exec();
        impl_->inMainLoop = false;
    }
    watchTerminationSignals(false);
    if (!impl_->uiScript.empty())
        TestDriver::abandonScriptFile("the program ended before this step");
    if (onClose)
        guarded(onClose);
    return impl_->exitCode;
}

void Application::watchTerminationSignals(bool on) {
    if (on == (impl_->signalNotifier != nullptr))
        return;
    if (!on) {
        for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
            ::sigaction(kTerminationSignals[i], &impl_->previousActions[i], nullptr);
        impl_->signalNotifier.reset();
        for (int& socket : g_signalSockets) {
            ::close(socket);
            socket = -1;
        }
        return;
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalSockets) != 0)
        return; // the signals keep their default: the program ends at once
    ::fcntl(g_signalSockets[1], F_SETFL, ::fcntl(g_signalSockets[1], F_GETFL) | O_NONBLOCK);
    impl_->signalNotifier =
        std::make_unique<QSocketNotifier>(g_signalSockets[0], QSocketNotifier::Read);
    QObject::connect(impl_->signalNotifier.get(), &QSocketNotifier::activated, [this] {
        unsigned char byte = 0;
        if (::read(g_signalSockets[0], &byte, 1) == 1)
            terminationSignal(byte);
    });
    struct sigaction action = {};
    action.sa_handler = passSignalOn;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
        ::sigaction(kTerminationSignals[i], &action, &impl_->previousActions[i]);
}

void Application::terminationSignal(int signal) {
    if (impl_->quitting)
        return;
    if (onTerminationSignal)
        guarded([&] { onTerminationSignal(signal); });
    requestQuit(128 + signal);
}

void Application::quit(int exitCode) {
    if (impl_->quitting)
        return;
    if (onCancelClose && guarded(onCancelClose))
        return;
    for (Window* w : Window::openWindows()) {
        if (w->askCancelClose(true))
            return;
    }
    requestQuit(exitCode);
}

bool Application::vetoesClosingLastWindow(const Window* closing) {
    if (!impl_->autoQuit || impl_->quitting || !onCancelClose)
        return false;
    for (Window* w : Window::openWindows()) {
        if (w != closing && w->Visible())
            return false;
    }
    return guarded(onCancelClose);
}

void Application::requestQuit(int exitCode) {
    if (impl_->quitting)
        return;
    impl_->quitting = true;
    impl_->exitCode = exitCode;
    for (Window* w : Window::openWindows())
        w->closeWithoutAsking(true);
    endLoops();
}

void Application::exitNow(int exitCode) {
    impl_->quitting = true;
    impl_->exitCode = exitCode;
    endLoops();
}

void Application::endLoops() {
    // Ends the main loop and every nested one. Before the main loop runs (Open, tests) there is
    // nothing to end, and Qt would refuse every later nested loop.
    if (impl_->inMainLoop)
        QCoreApplication::exit(impl_->exitCode);
}

bool Application::quitRequested() const {
    return impl_->quitting;
}

int Application::exitStatus() const {
    return impl_->exitCode;
}

void Application::resetQuitState() {
    impl_->quitting = false;
    impl_->exitCode = 0;
}

bool Application::autoQuit() const {
    return impl_->autoQuit;
}

void Application::setAutoQuit(bool on) {
    impl_->autoQuit = on;
}

bool Application::isActive() const {
    return impl_->active;
}

std::string Application::executableFile() const {
    return QCoreApplication::applicationFilePath().toStdString();
}

std::string Application::appFolder() const {
    return impl_->appFolder;
}

void Application::setAppFolder(const std::string& folder) {
    impl_->appFolder = folder;
    setApplicationFolder(folder);
}

std::string Application::uiScript() const {
    return impl_->uiScript;
}

std::string Application::version() const {
    return QCoreApplication::applicationVersion().toStdString();
}

void Application::raiseUnhandled(const std::string& message) {
    std::cerr << "Unhandled error: " << message << std::endl;
    if (!impl_->inUnhandled && onUnhandledException) {
        impl_->inUnhandled = true;
        bool handled = false;
        try {
            handled = onUnhandledException(message);
        } catch (...) {
            handled = false;
        }
        impl_->inUnhandled = false;
        if (handled)
            return;
    }
    if (impl_->quitting)
        return;
    try {
        services().messageBoxes().show(kFatalMessage, 16, "");
    } catch (...) {
    }
    exitNow(1);
}

void Application::windowClosed() {
    if (!impl_->autoQuit || impl_->quitting || impl_->lastWindowCheckPending)
        return;
    // Checked from the event loop: a handler that closes one window and opens the next is not
    // the end of the program.
    impl_->lastWindowCheckPending = true;
    defer([this] {
        impl_->lastWindowCheckPending = false;
        if (impl_->autoQuit && !impl_->quitting && !Window::anyVisible())
            requestQuit(0);
    });
}

} // namespace fw
