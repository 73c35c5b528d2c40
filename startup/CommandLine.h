#pragma once

// The program's command line: its two options, the usage text, and what an argument it does not
// know gives. Checked before anything starts, so that --help needs no display.

#include <string>
#include <vector>

namespace app {

struct CommandLineCheck {
    enum class Action {
        Run,       // the options are the program's own (or left for the toolkit)
        ShowUsage, // --help: the usage on standard output, status 0
        Refuse,    // an unknown option or an option without its value: the usage, status 2
    };
    Action action = Action::Run;
    std::string problem{}; // for Refuse: what was wrong, in words
};

// Checks the arguments (the program's name first). "--app-folder DIR", "--ui-script FILE" and
// their "--name=VALUE" forms are the program's; "--help", "-h" and "-help" ask for the usage;
// any other argument that starts with "--" is unknown. Other arguments are left to the toolkit,
// which takes its own options; one it leaves is unknown too (unknownArgumentProblem).
CommandLineCheck checkCommandLine(const std::vector<std::string>& arguments);

// The problem text of an argument nobody took.
std::string unknownArgumentProblem(const std::string& argument);

// The usage: the two options and the environment variable TESSEL_APP_FOLDER.
std::string usageText();

} // namespace app
