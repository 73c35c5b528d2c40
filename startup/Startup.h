#pragma once

namespace app {

// Starts the program with its command line and runs it until it quits; returns the exit status.
int runProgram(int argc, char** argv);

} // namespace app
