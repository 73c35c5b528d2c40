// The sample book's Flash activities played whole, as a --ui-script run drives them: a program of
// the layer with one activity viewer plays the generated movie, the script clicks the movie's
// Finish button as a person does, and the dump shows the results record the movie left on the
// clipboard. Screenshots show the activity's questions and answers drawn as text, and the score
// it posted.
#include "support/ProgramProcess.h"
#include "support/TestFiles.h"

#include "framework/files/TextStreams.h"
#include "framework/graphics/Picture.h"
#include "samples/generator/SampleMovies.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using samplebook::SwfColor;
using samplebook::SwfPoint;
using samplebook::SwfRect;

const fs::path kBookFolder = fs::path(TESSEL_BINARY_DIR) / "samples/book/Weather";
const std::string kProgram = TESSEL_BINARY_DIR "/tessel_activity_viewer";

class FlashActivity : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kBookFolder / "fronts.swf"))
            << "the sample book has not been generated in " << kBookFolder;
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

    // A screenshot the script took; a null picture when there is none.
    fw::Picture shot(const std::string& name) const {
        return fw::Picture::fromPngFile((root / name).string()).value_or(fw::Picture());
    }
    std::string shotPath(const std::string& name) const { return (root / name).string(); }

    // The clipboard text of a dump.
    static std::string clipboardOf(const std::string& dump) {
        std::smatch match;
        static const std::regex clipboard(R"re("clipboard": "([^"]*)")re");
        return std::regex_search(dump, match, clipboard) ? match[1].str() : "<no clipboard>";
    }

    ScratchFolder scratch{"flash-road"};
    fs::path root{scratch.path()};
};

// "X Y RRGGBB": a waitcolor step's point (a stage point, the stage drawn `scale` times its size)
// and colour.
std::string pointAndColor(SwfPoint at, int scale, SwfColor color) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", color.red, color.green, color.blue);
    return std::to_string(at.x * scale) + " " + std::to_string(at.y * scale) + " " + hex;
}

// How many pixels of a stage rectangle (the stage drawn `scale` times its size) the text colours
// give: dark ones, as the activities' dark text is drawn smoothed, or near-white ones.
enum class Ink { Dark, White };
int inkPixels(const fw::Picture& shot, SwfRect r, int scale, Ink ink) {
    int count = 0;
    for (int y = r.top * scale; y < (r.top + r.height) * scale; ++y)
        for (int x = r.left * scale; x < (r.left + r.width) * scale; ++x) {
            const fw::Color c = shot.pixel(x, y);
            count += ink == Ink::Dark ? c.red < 100 && c.green < 100 && c.blue < 110
                                      : c.red > 240 && c.green > 240 && c.blue > 240;
        }
    return count;
}

// Enough pixels for a drawn line of text; the shapes alone give none.
constexpr int kTextPixels = 150;

TEST_F(FlashActivity, FinishButtonLeavesTheFrontsQuizRecordAndShowsItsScore) {
    using L = samplebook::FrontsMovieLayout;
    // The movie's stage fills the 800 x 600 viewer; Finish lies at 560-740 x 470-540, its label
    // in the middle, which the click lands on.
    const std::string dump =
        play("fronts.swf", "waitfor ActivityWindow.HTMLV 30000\n"
                           "waitcolor ActivityWindow.HTMLV " +
                               pointAndColor(L::finishPlain, 1, L::finishColor) +
                               " 30000\n"
                               "screenshot ActivityWindow \"" +
                               shotPath("questions.png") +
                               "\"\n"
                               "click ActivityWindow.HTMLV 650 505\n"
                               "waitclipboard \"QVR|Fronts quiz|\" 15000\n"
                               "waitcolor ActivityWindow.HTMLV " +
                               pointAndColor(L::scorePlain, 1, samplebook::kActivityScoreColor) +
                               " 15000\n" + "screenshot ActivityWindow \"" + shotPath("score.png") +
                               "\"\n");
    EXPECT_TRUE(std::regex_match(
        clipboardOf(dump),
        std::regex(R"(QVR\|Fronts quiz\|\d{1,2}/\d{1,2}/\d{4}\|\d{1,2}:\d{2}\|5\|4\|80\|)")))
        << clipboardOf(dump);

    // Before Finish: the question and the five sentences in dark text, the answer choices and
    // the button's label in white on their shapes, and no score yet.
    const fw::Picture questions = shot("questions.png");
    ASSERT_EQ(questions.width(), L::width);
    EXPECT_GT(inkPixels(questions, L::question, 1, Ink::Dark), kTextPixels);
    EXPECT_GT(inkPixels(questions, L::sentences, 1, Ink::Dark), 4 * kTextPixels);
    EXPECT_GT(inkPixels(questions, L::coldFront, 1, Ink::White), kTextPixels);
    EXPECT_GT(inkPixels(questions, L::warmFront, 1, Ink::White), kTextPixels);
    EXPECT_GT(inkPixels(questions, L::finishButton, 1, Ink::White), kTextPixels / 2);
    EXPECT_EQ(inkPixels(questions, L::score, 1, Ink::Dark), 0);
    // After it: the score it posted, the questions still there.
    const fw::Picture score = shot("score.png");
    ASSERT_EQ(score.width(), L::width);
    EXPECT_GT(inkPixels(score, L::score, 1, Ink::Dark), kTextPixels);
    EXPECT_GT(inkPixels(score, L::question, 1, Ink::Dark), kTextPixels);
}

TEST_F(FlashActivity, QuickCheckLeavesItsRecordOnItsOwnAndShowsItsScore) {
    using L = samplebook::QuickCheckMovieLayout;
    // The 400 x 300 stage fills the 800 x 600 viewer at twice its size.
    constexpr int scale = 2;
    const std::string dump =
        play("quickcheck.swf",
             "waitfor ActivityWindow.HTMLV 30000\nwaitclipboard \"QVR|Quick check|\" 30000\n"
             "waitcolor ActivityWindow.HTMLV " +
                 pointAndColor(L::scorePlain, scale, samplebook::kActivityScoreColor) +
                 " 15000\n"
                 "screenshot ActivityWindow \"" +
                 shotPath("quickcheck.png") + "\"\n");
    EXPECT_TRUE(std::regex_match(
        clipboardOf(dump),
        std::regex(R"(QVR\|Quick check\|\d{1,2}/\d{1,2}/\d{4}\|\d{1,2}:\d{2}\|3\|3\|100\|)")))
        << clipboardOf(dump);

    // The questions in dark text and their heading and answers in white on the panel; the
    // score it posted below.
    const fw::Picture shown = shot("quickcheck.png");
    ASSERT_EQ(shown.width(), L::width * scale);
    EXPECT_GT(inkPixels(shown, L::questions, scale, Ink::Dark), 3 * kTextPixels);
    EXPECT_GT(inkPixels(shown, L::panel, scale, Ink::White), 3 * kTextPixels);
    EXPECT_GT(inkPixels(shown, L::score, scale, Ink::Dark), kTextPixels);
}

} // namespace
