#pragma once

// A private sound server for the tests of this process: PulseAudio with a null sink, started on
// first need in the test's own runtime folder, so speech and sound have an output headless.
// Returns an empty text when the server runs, else why not.

#include <string>

std::string startSoundServer();
