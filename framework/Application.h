#pragma once

// The application object: owns the event loop and the command line. Wraps QApplication.

#include <memory>
#include <string>

namespace fw {

class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the event loop until the program quits; returns the exit status.
    int run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
