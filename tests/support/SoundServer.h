#pragma once

// A private sound server for the tests of this process: PulseAudio with a null sink, started on
// first need in the test's own runtime folder, so speech and sound have an output headless.

#include <string>

// Starts the server unless it runs; an empty text when it runs, else why not.
std::string startSoundServer();

// Ends the server if this process started it (the test run's end, before its scratch folder
// with the server's socket goes).
void stopSoundServer();
