// The program ended while an activity plays in the activity window (the web engine's Flash
// player), through the real program on a copy of the sample book: the fronts activity of printed
// page 15 is opened from its hot spot, and the program is ended by the Quit item, by closing the
// book window and by SIGTERM while the movie shows. It ends in order every time, and the sample
// tracking file is left whole.
#include "EndingRoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class EndedMidActivity : public endingroad::EndingRoad,
                         public ::testing::WithParamInterface<endingroad::EndingCase> {};

TEST_P(EndedMidActivity, EndsInOrder) {
    const std::string sample = (root / "book" / "tracking-sample.tk3").string();
    const std::string before = readFileBytes(sample);
    const std::string script = frontsActivityShownSteps(sample) + dumpStep("playing");
    runAndEnd(script, GetParam().ending, [this] { return fs::exists(root / "playing.json"); });
    EXPECT_EQ(state(dump("playing"), "ModGlobal.FlashVidrelVisible"), "true");
    // Nothing was recorded: the activity left no result.
    EXPECT_EQ(readFileBytes(sample), before);
}

INSTANTIATE_TEST_SUITE_P(WhilePlaying, EndedMidActivity, ::testing::ValuesIn(endingroad::kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
