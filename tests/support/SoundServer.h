#pragma once

// A sound server for the tests: PulseAudio with a null sink in the test run's runtime folder, so
// speech and sound have an output headless. scripts/test starts one for the whole run; a test
// run by hand starts one on first need.

#include <string>

// Makes sure a server answers in XDG_RUNTIME_DIR; an empty text when one does, else why not.
std::string startSoundServer();
