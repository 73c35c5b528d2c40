// The survey's Save button, pressed, on real files: what each way the tracking file can stand
// does to it, the box shown, the Save button and the guard after it; hidden boxes left out.
#include "QuestionHostTest.h"

#include "framework/controls/RadioButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using questiontest::kHeader;
using questiontest::QuestionHostTest;

namespace fs = std::filesystem;

// Presses the Save button of a three-box survey, once for each row of a table of outcomes and once
// more with a box hidden. A row's setUp arranges the tracking file and the choices and hands back
// the file's path; the test body then takes the file's bytes, clicks, and compares the box, the
// file, the button and the guard with the row. The bytes have to be read after setUp and before
// the click, or an unwanted write would go unseen.
const std::string kAdvice = "To save results, insert the media containing your tracking file or "
                            "click File, Change Tracking Options to select a tracking file.";

// Members are public because the setUp lambdas in the table work on the fixture from outside the
// class.
class SurveySave : public QuestionHostTest {
public:
    void SetUp() override {
        QuestionHostTest::SetUp();
        // CurPage is 5 from the base SetUp, so 5 - 2 gives the "Page 3" that record() expects.
        host->state.FMPages = 2; // the page shown is printed page 3
        showSurveyBoxes(3);
        showButton(overlays().cmdSave, "WXC101 Course Survey");
        // Tells the watched boxes which button to look at, so each box seen carries that button's
        // enabled state at the moment it was shown.
        boxes->button = overlays().cmdSave;
    }
    // Yes on the first box, not sure on the third: "103".
    void choose() {
        // The second box stays without a choice and gives the middle 0: yes is 1, none is 0, not
        // sure is 3.
        overlays().rbYes[0]->setValue(true);
        overlays().rbNotsure[2]->setValue(true);
    }
    // The date and time are literals, so they match only under the fixture's fixed clock.
    std::string record(const std::string& digits = "103") const {
        return "WXC101Issue: Page 3|3/9/26|8:45 AM|||" + digits + "|";
    }
};

// One way a save can go: the set-up, whether the record is saved, and the one box (its text and
// title; none when the text is empty).
struct Outcome {
    // Doubles as the GoogleTest name suffix, so it must be unique and hold only letters, digits or
    // underscores. The test body also compares it with "NoChoice" to tell whether the first box
    // should be set.
    const char* name;
    // A row is built before its fixture exists, so the fixture comes in as an argument. Leaving
    // `file` empty skips the file comparison.
    std::function<void(SurveySave&, std::string& file)> setUp;
    bool saved;
    // A function, since some texts contain the path, which is known only once setUp has run.
    std::function<std::string(const std::string& file)> box;
    const char* title;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Outcome's namespace.
void PrintTo(const Outcome& o, std::ostream* out) {
    *out << o.name;
}

class SurveyOutcomes : public SurveySave, public ::testing::WithParamInterface<Outcome> {};

TEST_P(SurveyOutcomes, EachOutcomeLeavesTheButtonEnabledAndTheMarkStanding) {
    const Outcome& o = GetParam();
    std::string file;
    o.setUp(*this, file);
    const std::string before = fs::exists(file) ? readFileBytes(file) : "";

    click(overlays().cmdSave);

    const std::string box = o.box(file);
    // An ASSERT, because seen[0] below must not be read from an empty list.
    ASSERT_EQ(boxes->seen.size(), box.empty() ? 0u : 1u);
    if (!box.empty()) {
        EXPECT_EQ(boxes->seen[0].text, box);
        EXPECT_EQ(boxes->seen[0].title, o.title);
        EXPECT_FALSE(boxes->seen[0].buttonEnabled) << "the button stays off while the box shows";
        EXPECT_EQ(boxes->seen[0].guard, "SaveIssue");
    }
    if (o.saved) {
        // Comparing the whole text also catches a record written twice.
        EXPECT_EQ(plainOf(file), kHeader + record());
    } else if (!file.empty()) {
        // A file that was missing before counts as "", so one created with any content fails here.
        EXPECT_EQ(fs::exists(file) ? readFileBytes(file) : "", before) << "nothing written";
    }
    EXPECT_TRUE(overlays().cmdSave->Enabled());
    EXPECT_EQ(ModGlobal::ButtonInUse, "SaveIssue");
    // A save leaves the choices as the reader set them.
    EXPECT_EQ(overlays().rbYes[0]->Value(), o.name != std::string("NoChoice"));
    // The media are stopped once; polling is not the survey's to touch.
    EXPECT_EQ(host->asked, std::vector<std::string>{"stop media"});
}

INSTANTIATE_TEST_SUITE_P(
    TrackingFile, SurveyOutcomes,
    ::testing::Values(
        Outcome{"Saved",
                [](SurveySave& t, std::string& file) {
                    file = t.trackingFile();
                    t.choose();
                },
                true,
                [](const std::string& file) {
                    return "Your responses have been saved in:\n" + file +
                           "\n\nYour Issue responses will not be displayed in your tracking "
                           "report.\n\nYour Issue responses will be anonymously consolidated "
                           "with Issue responses from other students.";
                },
                "Your Results"},
        Outcome{
            "NoChoice", [](SurveySave& t, std::string& file) { file = t.trackingFile(); }, false,
            [](const std::string&) { return std::string("No issue response to be saved."); }, ""},
        Outcome{"CannotRead",
                [](SurveySave& t, std::string&) {
                    t.choose();
                    ASSERT_TRUE(ModGlobal::WriteSavedFolderFile("/no/such/volume/t.tk3"));
                    ModGlobal::TrackFile = "/no/such/volume/t.tk3";
                },
                false,
                [](const std::string&) {
                    return std::string("Cannot read Tracking data from: /no/such/volume/t.tk3\n"
                                       "Check that the media is correctly inserted into the "
                                       "drive and try again.");
                },
                ""},
        Outcome{"RefusedForAMissingFile",
                [](SurveySave& t, std::string& file) {
                    file = t.trackingFile();
                    // The path stays in `file` after the removal, so the test can check that the
                    // save does not recreate it with content.
                    fs::remove(file);
                    t.choose();
                },
                false,
                [](const std::string&) { return "Your data could not be saved. \n\n" + kAdvice; },
                "Your Results"},
        Outcome{"WriteFailed",
                [](SurveySave& t, std::string& file) {
                    file = t.trackingFile();
                    // The lock leaves the file readable, so the save gets as far as replacing it
                    // and fails there.
                    ASSERT_TRUE(fw::FolderItem::fromAbsolutePath(file)->setLocked(true));
                    t.choose();
                },
                false,
                [](const std::string& file) {
                    return "Your data could not be saved.\n" + file +
                           " is read-only: it was not replaced.\n\n" + kAdvice;
                },
                "Your Results"},
        Outcome{"NotWritten",
                [](SurveySave& t, std::string& file) {
                    file = t.trackingFile();
                    // Set after trackingFile(), so "None" is the value in force at the click; the
                    // file remains on disk to be compared.
                    ModGlobal::TrackFile = "None";
                    t.choose();
                },
                false,
                [](const std::string&) {
                    return std::string("Your results have not been saved. You have not selected "
                                       "a Tracking file or you have turned tracking off.\n");
                },
                ""}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

TEST_F(SurveySave, HiddenBoxesAddNoDigit) {
    const std::string file = trackingFile();
    // Box 1 is the one without a choice; hidden, its 0 drops out and "103" becomes "13", with no
    // placeholder left.
    overlays().Issues[1]->setVisible(false);
    choose();

    click(overlays().cmdSave);

    EXPECT_EQ(plainOf(file), kHeader + record("13"));
}

} // namespace
