// What the two watches of an activity's result (a show or web box over the page, and the activity
// window) do with the record the activity left on the clipboard, for each way a save can go, on
// real files in the test's own home: what the tracking file gains (or keeps byte for byte) and
// the one box the student sees. A failure is never told as the results alone.
#include "TrackingTest.h"

#include "tracking/ClipboardResults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Watch = tracking::ActivityResultsWatch;

const std::string kHeader = "|Ann|Lee|S1|B2|";
const std::string kRecord = "QVR| Lab 1 |3/4/09|10:15 AM| 10 |7|70%|";
const std::string kStored = "WXC101 Lab 1|3/4/09|10:15 AM|7|10|70%|";
const std::string kResults =
    "You correctly answered 7 out of 10 questions.\n\nYour score is: 70%\n\n";
const std::string kNotSaved = "Your data could not be saved.\n\nTo save results, insert the media "
                              "containing your tracking file or click File, Change Tracking "
                              "Options to select a tracking file.";
const std::string kTrackingOff = "Your results have not been saved. You have not selected a "
                                 "Tracking file or you have turned tracking off.\n";

// What the student is told, as the watch words it.
enum class Told { Nothing, Saved, NotSaved, ReadOnly, TrackingOff, CannotRead };

class ActivityIntake;

struct Situation {
    const char* name;
    std::function<void(ActivityIntake&)> setUp;
    std::string clipboard; // the text the activity left
    Told told;
    std::string results = kResults; // the box's opening
};

class ActivityIntake : public TrackingTest, public ::testing::WithParamInterface<Situation> {
public:
    using TrackingTest::pointAt;
    using TrackingTest::pointerFile;
    using TrackingTest::trackingFile;

    std::string file; // the tracking file the pointer names ("" when there is none)

    void goodFile() {
        file = trackingFile("tracking-S1.tk3", kHeader);
        pointAt(file);
        ModGlobal::TrackFile = file;
    }
    // The pointer names a tracking file that is not there.
    void missingFile() {
        goodFile();
        fs::remove(file);
        file.clear();
    }
    // The pointer names a place on media that are not present.
    static void mediaNotPresent() {
        pointAt("/no/such/volume/tracking.tk3");
        ModGlobal::TrackFile = "/no/such/volume/tracking.tk3";
    }

    std::string expectedText(Watch watch, const Situation& s) const {
        switch (s.told) {
        case Told::Nothing:
            return "";
        case Told::Saved:
            return s.results + "Your data has been saved in:\n" + file;
        case Told::NotSaved:
            return s.results + kNotSaved;
        case Told::ReadOnly: // the reason follows the first line
            return s.results + "Your data could not be saved.\n" + file +
                   " is read-only: it was not replaced." + kNotSaved.substr(kNotSaved.find('\n'));
        case Told::TrackingOff:
            return s.results + kTrackingOff;
        case Told::CannotRead:
            break;
        }
        return "Cannot read Tracking data from: " + ModGlobal::TrackFile + "\n" +
               (watch == Watch::InPlace ? "Check that the media is correctly inserted into the "
                                          "drive and try again."
                                        : "Check that the media is correctly inserted into the "
                                          "drive or select a Tracking file.");
    }
};

TEST_P(ActivityIntake, EachWatchFilesTheRecordOrSaysWhyNot) {
    const Situation& s = GetParam();
    for (const Watch watch : {Watch::InPlace, Watch::ActivityWindow}) {
        const std::string label =
            std::string(s.name) + (watch == Watch::InPlace ? ", in place" : ", activity window");
        clearUserFiles();
        fs::remove_all(scratch.path());
        fs::create_directories(scratch.path());
        file.clear();
        ModGlobal::TrackFile = "None";
        ModGlobal::UseTracking = true;
        s.setUp(*this);
        const std::string before = file.empty() ? "" : readFileBytes(file);
        boxes().clear();
        fakes->clipboard->contents = s.clipboard;

        tracking::takeActivityResults(watch);

        EXPECT_EQ(fakes->clipboard->contents, "") << label << ": the text is taken";
        if (s.told == Told::Saved) {
            EXPECT_EQ(plainOf(file), kHeader + kStored) << label;
        } else if (!file.empty()) {
            EXPECT_EQ(readFileBytes(file), before) << label << ": the file must stay as it was";
        }
        const std::string text = expectedText(watch, s);
        ASSERT_EQ(boxes().size(), text.empty() ? 0u : 1u) << label;
        if (text.empty())
            continue;
        EXPECT_EQ(boxes()[0].text, text) << label;
        // The in-place box's reports are plain; the activity window's carry the results title,
        // but for the plain read failure.
        const bool plain = watch == Watch::InPlace || s.told == Told::CannotRead;
        EXPECT_EQ(boxes()[0].title, plain ? "" : ModGlobal::msgQCYourResults) << label;
        EXPECT_EQ(boxes()[0].code, 0) << label;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ActivityIntake,
    ::testing::Values(
        Situation{"Saved", [](ActivityIntake& t) { t.goodFile(); }, kRecord, Told::Saved},
        Situation{"LowerCaseMarker", [](ActivityIntake& t) { t.goodFile(); },
                  "qvr|Lab 1|3/4/09|10:15 AM|10|7|70%", Told::Saved},
        Situation{"TrackFileNamesAnEarlierChoice",
                  [](ActivityIntake& t) {
                      t.goodFile();
                      ModGlobal::TrackFile = "/earlier/choice.tk3";
                  },
                  kRecord, Told::Saved},
        Situation{"TrackingOff",
                  [](ActivityIntake& t) {
                      t.goodFile();
                      ModGlobal::TrackFile = "None";
                  },
                  kRecord, Told::TrackingOff},
        Situation{"TrackingOffInABookWithoutTracking",
                  [](ActivityIntake& t) {
                      t.goodFile();
                      ModGlobal::TrackFile = "None";
                      ModGlobal::UseTracking = false;
                  },
                  kRecord, Told::TrackingOff},
        Situation{"MissingFile", [](ActivityIntake& t) { t.missingFile(); }, kRecord,
                  Told::NotSaved},
        Situation{"WriteFails",
                  [](ActivityIntake& t) {
                      t.goodFile();
                      ASSERT_TRUE(fw::FolderItem::fromAbsolutePath(t.file)->setLocked(true));
                  },
                  kRecord, Told::ReadOnly},
        Situation{"FileWithoutItsHeader",
                  [](ActivityIntake& t) {
                      t.file = t.trackingFile("noheader.tk3", "Quiz|d|t|1|1|100%|");
                      ActivityIntake::pointAt(t.file);
                      ModGlobal::TrackFile = t.file;
                  },
                  kRecord, Told::NotSaved},
        Situation{"MediaNotPresent", [](ActivityIntake&) { ActivityIntake::mediaNotPresent(); },
                  kRecord, Told::CannotRead},
        // Points possible decide before anything else: none, empty or not a number is dropped
        // without a word; a negative count is never filed, and is told only when the file is
        // missing.
        Situation{"NoPoints", [](ActivityIntake& t) { t.goodFile(); },
                  "QVR|Lab 1|3/4/09|10:15 AM|0|7|70%|", Told::Nothing},
        Situation{"EmptyPoints", [](ActivityIntake& t) { t.goodFile(); },
                  "QVR|Lab 1|3/4/09|10:15 AM||7|70%|", Told::Nothing},
        Situation{"PointsNotANumber", [](ActivityIntake& t) { t.missingFile(); },
                  "QVR|Lab 1|3/4/09|10:15 AM|ten|7|70%|", Told::Nothing},
        Situation{"NegativePoints", [](ActivityIntake& t) { t.goodFile(); },
                  "QVR|Lab 1|3/4/09|10:15 AM|-10|7|70%|", Told::Nothing},
        Situation{"NegativePointsMediaNotPresent",
                  [](ActivityIntake&) { ActivityIntake::mediaNotPresent(); },
                  "QVR|Lab 1|3/4/09|10:15 AM|-10|7|70%|", Told::Nothing},
        Situation{"NegativePointsMissingFile", [](ActivityIntake& t) { t.missingFile(); },
                  "QVR|Lab 1|3/4/09|10:15 AM|-10|7|70%|", Told::NotSaved,
                  "You correctly answered 7 out of -10 questions.\n\nYour score is: 70%\n\n"},
        Situation{"NoMarker", [](ActivityIntake& t) { t.goodFile(); },
                  " QVR|Lab 1|3/4/09|10:15 AM|10|7|70%|", Told::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
