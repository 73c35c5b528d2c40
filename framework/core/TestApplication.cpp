/*
 * Points the home and XDG variables at a temporary folder, then builds the application and
 * replaces its services with fakes. The order matters: the environment must be set before
 * Application starts, because Qt reads the platform name at that moment. The folder lives as long
 * as this object.
 */
#include "framework/core/TestApplication.h"

#include "framework/core/Application.h"
#include "framework/services/FakeServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace fw {

namespace {
QTemporaryDir* g_scratch = nullptr;
}

// Members are destroyed in reverse order, so the application goes before the folder it may still
// be using.
struct TestApplication::Impl {
    QTemporaryDir scratch;
    std::unique_ptr<Application> app;
};

TestApplication::TestApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
    // Set only when empty, so a caller can still choose another platform for a run.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    g_scratch = &impl_->scratch;
    const QString root = impl_->scratch.path();
    for (const char* sub : {"home", "config", "data", "cache", "runtime"})
        QDir(root).mkpath(sub);
    // The XDG convention wants the runtime folder open to its owner alone (mode 0700).
    QFile::setPermissions(root + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", (root + "/home").toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (root + "/cache").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + "/runtime").toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (root + "/home/Documents").toUtf8());
    impl_->app = std::make_unique<Application>(argc, argv);
    installFakeServices();
}

TestApplication::~TestApplication() {
    // Ended first, so that scratchFolder() still answers while the application shuts down.
    impl_->app.reset();
    g_scratch = nullptr;
}

std::string TestApplication::scratchFolder() {
    return g_scratch ? g_scratch->path().toStdString() : std::string();
}

Application& TestApplication::application() {
    return *impl_->app;
}

} // namespace fw
