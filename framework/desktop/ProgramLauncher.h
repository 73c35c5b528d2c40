#pragma once

// Starts a program file with an argument list, detached, never through a shell. Wraps
// QProcess::startDetached.

#include "framework/services/Services.h"

#include <string>
#include <vector>

namespace fw {

class ProgramLauncher : public Launcher {
public:
    // False when `program` is not an executable file or cannot be started. An empty
    // `workingFolder` keeps the current one.
    bool launch(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& workingFolder) override;
};

} // namespace fw
