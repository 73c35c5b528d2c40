/*
 * Walks the arguments once, left to right, and returns at the first that settles the outcome, a
 * help request or a problem: "--help --bogus" shows the usage, "--bogus --help" is refused.
 * Reaching the end gives the default result, Run. Option values are only checked for being there,
 * not handed back.
 */
#include "startup/CommandLine.h"

#include <array>
#include <string_view>

namespace app {

namespace {

// Full names with their dashes but no "=", because both the separate-value and the "=" form are
// matched from them.
constexpr std::array<std::string_view, 2> kOptionsWithValue = {"--app-folder", "--ui-script"};

bool asksForHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h" || argument == "-help";
}

CommandLineCheck refuse(std::string problem) {
    return {CommandLineCheck::Action::Refuse, std::move(problem)};
}

} // namespace

// One dash is enough to be called an option: "-x" gives "unknown option -x", "x" gives "unknown
// argument x".
std::string unknownArgumentProblem(const std::string& argument) {
    return (argument.starts_with("-") ? "unknown option " : "unknown argument ") + argument;
}

CommandLineCheck checkCommandLine(const std::vector<std::string>& arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (asksForHelp(argument))
            return {CommandLineCheck::Action::ShowUsage};
        if (!argument.starts_with("--"))
            continue;
        bool known = false;
        for (const std::string_view option : kOptionsWithValue) {
            if (argument == option) {
                if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                    return refuse(std::string(option) + " needs a value");
                // `argument` still refers to the option, so the inner loop goes on comparing its
                // name. The outer ++i then passes the value: in "--app-folder --help" the folder
                // is "--help".
                ++i; // the value, whatever it looks like
                known = true;
            } else if (argument.starts_with(std::string(option) + "=")) {
                // "--app-folder=" has 13 characters, the name's 12 plus one, so its value is
                // empty.
                if (argument.size() == option.size() + 1)
                    return refuse(std::string(option) + " needs a value");
                known = true;
            }
        }
        if (!known)
            return refuse(unknownArgumentProblem(argument));
    }
    return {};
}

std::string usageText() {
    return "Usage: MacTesselReader [--app-folder DIR] [--ui-script FILE]\n"
           "\n"
           "Opens the course book named by the title list (titles.dat) of the application\n"
           "folder.\n"
           "\n"
           "Options:\n"
           "  --app-folder DIR   the application folder: the folder that holds titles.dat, the\n"
           "                     book's description and its book folder (default: the\n"
           "                     folder of the program)\n"
           "  --ui-script FILE   drives the program by the steps of a script file and writes\n"
           "                     the dumps it asks for (for tests)\n"
           "  --help             shows this text\n"
           "\n"
           "Environment:\n"
           "  TESSEL_APP_FOLDER  the application folder when --app-folder is not given\n";
}

} // namespace app
