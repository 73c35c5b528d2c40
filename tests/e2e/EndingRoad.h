#pragma once

// The road tests that end the real program in the middle of something, as a person or the system
// does: by the Quit item, by closing the book window, or by SIGTERM. The program must end in
// order every time (status 0, or 143 for the signal), without a crash or a sanitizer's finding.

#include "SampleBookRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

namespace endingroad {

enum class Ending { QuitItem, BookWindowClosed, Terminated };

struct EndingCase {
    const char* name;
    Ending ending;
};

inline void PrintTo(const EndingCase& ending, std::ostream* out) {
    *out << ending.name;
}

inline const EndingCase kEndings[] = {{"QuitItem", Ending::QuitItem},
                                      {"BookWindowClosed", Ending::BookWindowClosed},
                                      {"Terminated", Ending::Terminated}};

class EndingRoad : public SampleBookRun {
protected:
    // Runs `script`, which brings the program to the moment, and ends it there: the Quit item or
    // the book window's closing as the script's last step, or SIGTERM from here once `ready`
    // holds (the program waits meanwhile). Checks that it ended in order; how it ended.
    ProgramOutcome runAndEnd(const std::string& script, Ending ending,
                             const std::function<bool()>& ready) {
        ProgramOutcome outcome;
        if (ending == Ending::Terminated) {
            BackgroundProgram program(command("ended.script", script + "wait 60000\n"),
                                      ProgramOptions{.environment = environment()});
            EXPECT_EQ(program.startError(), "");
            for (int waited = 0; !ready() && program.running() && waited < 60000; waited += 50)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_TRUE(ready()) << "the moment to end the program never came";
            outcome = program.end(SIGTERM, std::chrono::seconds(30));
            EXPECT_EQ(outcome.exitCode, 128 + SIGTERM) << outcome.errors;
            // The script's pause is all that is left of it.
            EXPECT_NE(outcome.errors.find(": the program ended before this step"),
                      std::string::npos)
                << outcome.errors;
        } else {
            outcome =
                run("ended.script",
                    script + (ending == Ending::QuitItem ? "menu mnuFileQuit\n" : "close Pages\n"));
            EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
            EXPECT_EQ(outcome.errors.find("ui-script:"), std::string::npos) << outcome.errors;
        }
        EXPECT_FALSE(outcome.timedOut) << outcome.errors;
        EXPECT_EQ(outcome.signal, 0) << outcome.errors;
        for (const char* finding : {"AddressSanitizer", "runtime error:"})
            EXPECT_EQ(outcome.errors.find(finding), std::string::npos) << outcome.errors;
        return outcome;
    }
};

} // namespace endingroad
