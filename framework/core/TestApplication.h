#pragma once

// The application object of a test executable: runs headless (offscreen platform), with the
// special folders (Preferences, Documents, Temporary) inside a private scratch folder, so tests
// never touch the user's own files, and with the recording services installed (no test ever
// waits on a real message box or dialog). Wraps fw::Application.

#include <memory>
#include <string>

namespace fw {

class Application;

class TestApplication {
public:
    TestApplication(int& argc, char** argv);
    ~TestApplication();
    TestApplication(const TestApplication&) = delete;
    TestApplication& operator=(const TestApplication&) = delete;

    // The scratch folder that holds this run's home, config and data folders.
    static std::string scratchFolder();
    Application& application();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
