// The program's command line: its two options, the usage, and what it refuses.

#include "startup/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Action = app::CommandLineCheck::Action;

struct CommandLineCase {
    std::vector<std::string> arguments; // after the program's name
    Action action;
    const char* problem;
};

TEST(CommandLine, TheProgramsOwnOptionsHelpAndWhatIsRefused) {
    // A row's order matters. An option with a value takes the next argument whole, so in
    // `--app-folder x --help --bogus` the `x` is used up, `--help` asks for the usage, and
    // `--bogus` behind it is no longer refused.
    const std::vector<CommandLineCase> cases = {
        {{}, Action::Run, ""},
        {{"--app-folder", "/books/weather"}, Action::Run, ""},
        {{"--app-folder=/books/weather", "--ui-script", "s.txt"}, Action::Run, ""},
        {{"--ui-script", "--help"}, Action::Run, ""},  // a value, whatever it looks like
        {{"-platform", "offscreen"}, Action::Run, ""}, // the toolkit's own, left to it
        {{"--help"}, Action::ShowUsage, ""},
        {{"-h"}, Action::ShowUsage, ""},
        {{"--app-folder", "x", "--help", "--bogus"}, Action::ShowUsage, ""},
        {{"--bogus"}, Action::Refuse, "unknown option --bogus"},
        {{"--app-folders=x"}, Action::Refuse, "unknown option --app-folders=x"},
        {{"--app-folder"}, Action::Refuse, "--app-folder needs a value"},
        {{"--ui-script", ""}, Action::Refuse, "--ui-script needs a value"},
        {{"--app-folder="}, Action::Refuse, "--app-folder needs a value"},
    };
    for (const CommandLineCase& c : cases) {
        // The check gets the list with the program's name first, as main does. The rows leave the
        // name out, and it must not be judged as an argument.
        std::vector<std::string> arguments = {"MacTesselReader"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const app::CommandLineCheck check = app::checkCommandLine(arguments);
        std::string line;
        for (const std::string& argument : c.arguments)
            line += argument + " ";
        EXPECT_EQ(check.action, c.action) << line;
        EXPECT_EQ(check.problem, c.problem) << line;
    }
    // `offscreen` after `-platform` is a bare word that the check lets pass, so the message for a
    // stray word is tested on its own.
    EXPECT_EQ(app::unknownArgumentProblem("stray"), "unknown argument stray");
}

TEST(CommandLine, TheUsageNamesBothOptionsAndTheEnvironmentVariable) {
    const std::string usage = app::usageText();
    // The parts are looked for one by one, so the text between them may change, but the first pins
    // the whole synopsis.
    for (const char* part : {"Usage: MacTesselReader [--app-folder DIR] [--ui-script FILE]",
                             "--app-folder DIR", "--ui-script FILE", "--help", "TESSEL_APP_FOLDER"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

} // namespace
