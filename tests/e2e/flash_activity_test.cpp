// The sample book's Flash activities played whole, as a --ui-script run drives them: a program of
// the layer with one activity viewer plays the generated movie, the script clicks the movie's
// Finish button as a person does, and the dump shows the results record the movie left on the
// clipboard.
#include "support/ProgramProcess.h"
#include "support/TestFiles.h"

#include "framework/TextStreams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kBookFolder = fs::path(TESSEL_BINARY_DIR) / "samples/book/Weather";
const std::string kProgram = TESSEL_BINARY_DIR "/tessel_activity_viewer";

class FlashActivity : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kBookFolder / "fronts.swf"))
            GTEST_SKIP() << "the sample book has not been generated in " << kBookFolder;
    }

    // Plays the book folder's `movie` under `script`; the dump's text.
    std::string play(const std::string& movie, const std::string& script) {
        const fs::path scriptFile = root / "activity.script";
        const fs::path dump = root / "activity.json";
        EXPECT_TRUE(fw::writeTextFile(scriptFile.string(),
                                      script + "dump \"" + dump.string() + "\"\nquit\n",
                                      fw::Encoding::UTF8));
        const ProgramOutcome outcome = runProgramProcess(
            {kProgram, "--ui-script", scriptFile.string(), (kBookFolder / movie).string()},
            {.environment = {{"HOME", root.string()},
                             {"XDG_CONFIG_HOME", (root / "config").string()},
                             {"QT_QPA_PLATFORM", "offscreen"}},
             .limit = std::chrono::seconds(90)});
        EXPECT_FALSE(outcome.timedOut) << outcome.errors;
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
        return readFileBytes(dump);
    }

    // The clipboard text of a dump.
    static std::string clipboardOf(const std::string& dump) {
        std::smatch match;
        static const std::regex clipboard(R"re("clipboard": "([^"]*)")re");
        return std::regex_search(dump, match, clipboard) ? match[1].str() : "<no clipboard>";
    }

    ScratchFolder scratch{"flash-road"};
    fs::path root{scratch.path()};
};

TEST_F(FlashActivity, FinishButtonLeavesTheFrontsQuizRecord) {
    // The movie's stage fills the 800 x 600 viewer; Finish lies at 560-740 x 470-540.
    const std::string dump =
        play("fronts.swf", "waitfor ActivityWindow.HTMLV 30000\n"
                           "waitcolor ActivityWindow.HTMLV 650 505 27AE60 30000\n"
                           "click ActivityWindow.HTMLV 650 505\n"
                           "waitclipboard \"QVR|Fronts quiz|\" 15000\n");
    EXPECT_TRUE(std::regex_match(
        clipboardOf(dump),
        std::regex(R"(QVR\|Fronts quiz\|\d{1,2}/\d{1,2}/\d{4}\|\d{1,2}:\d{2}\|5\|4\|80\|)")))
        << clipboardOf(dump);
}

TEST_F(FlashActivity, QuickCheckLeavesItsRecordOnItsOwn) {
    const std::string dump =
        play("quickcheck.swf",
             "waitfor ActivityWindow.HTMLV 30000\nwaitclipboard \"QVR|Quick check|\" 30000\n");
    EXPECT_TRUE(std::regex_match(
        clipboardOf(dump),
        std::regex(R"(QVR\|Quick check\|\d{1,2}/\d{1,2}/\d{4}\|\d{1,2}:\d{2}\|3\|3\|100\|)")))
        << clipboardOf(dump);
}

} // namespace
