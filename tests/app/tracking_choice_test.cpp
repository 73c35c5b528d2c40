/*
 * Checks how the one string TrackFile decides whether results are saved. Empty means no choice
 * yet, "None" in either letter case means off, and other text counts as a file; saving is on only
 * if that name also ends in tk3.
 */
#include "app/ModGlobal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TrackFileCase {
    const char* name;
    std::string trackFile;
    ModGlobal::TrackingChoice choice;
    bool trackingOn;
};

class TrackingChoiceOf : public ::testing::TestWithParam<TrackFileCase> {
protected:
    // TrackFile is global, so a name left in it would carry over into later tests.
    void TearDown() override { ModGlobal::TrackFile.clear(); }
};

TEST_P(TrackingChoiceOf, TrackFileSaysWhetherResultsAreSaved) {
    const TrackFileCase& c = GetParam();
    ModGlobal::TrackFile = c.trackFile;
    EXPECT_EQ(ModGlobal::trackingChoice(), c.choice);
    EXPECT_EQ(ModGlobal::trackingOn(), c.trackingOn);
    EXPECT_EQ(ModGlobal::isTrackingFileName(c.trackFile), c.trackingOn);
}

using Choice = ModGlobal::TrackingChoice;
// "/home/ann/x.txt" shows that the two answers can differ: the choice is File, yet tracking is not
// on. The ending is compared without regard to case and needs no dot, so "X.TK3" and "xtk3" both
// count.
INSTANTIATE_TEST_SUITE_P(
    TrackFiles, TrackingChoiceOf,
    ::testing::Values(TrackFileCase{"Empty", "", Choice::NotChosen, false},
                      TrackFileCase{"None", "None", Choice::Off, false},
                      TrackFileCase{"NoneInLowerCase", "none", Choice::Off, false},
                      TrackFileCase{"TrackingFile", "/home/ann/x.tk3", Choice::File, true},
                      TrackFileCase{"TrackingFileInCapitals", "/home/ann/X.TK3", Choice::File,
                                    true},
                      TrackFileCase{"OtherFile", "/home/ann/x.txt", Choice::File, false},
                      TrackFileCase{"EndsInTk3WithoutDot", "/home/ann/xtk3", Choice::File, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrackingChoice, SwitchingOffLeavesSavingOffOnceAFileWasChosen) {
    ModGlobal::TrackFile = "/home/ann/x.tk3";
    ModGlobal::switchTrackingOff();
    // "None" is stored instead of an empty string, since empty would read as NotChosen.
    EXPECT_EQ(ModGlobal::TrackFile, "None");
    EXPECT_EQ(ModGlobal::trackingChoice(), ModGlobal::TrackingChoice::Off);
    EXPECT_FALSE(ModGlobal::trackingOn());
    ModGlobal::TrackFile.clear();
}

} // namespace
