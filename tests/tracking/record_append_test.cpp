// The one writer of tracking records, for each of the book window's writers and each way a save
// can go, on real files: what is written (or left byte for byte) and the one box shown.
#include "TrackingTest.h"

#include "tracking/TrackingAppend.h"

#include "framework/files/AtomicFile.h"
#include "framework/files/FileLock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using tracking::AppendOutcome;

const std::string kHeader = "|Ann|Lee|S123|B2|";
const std::string kOldRecord = "Quiz 1|3/4/26|9:00 AM|8|10|80.00%|";
const tracking::TrackingRecord kRecord{"WXC101 Lab", "3/5/26", "1:00 PM", "7", "10", "70%"};
const std::string kResults = "You correctly answered 7 out of 10 questions.\n\n";
const std::string kAdvice = "To save results, insert the media containing your tracking file or "
                            "click File, Change Tracking Options to select a tracking file.";

enum Member { kCheck, kSurvey, kClipboard };

tracking::AppendMessages messagesOf(Member m) {
    return m == kCheck    ? tracking::checkMessages()
           : m == kSurvey ? tracking::surveyMessages()
                          : tracking::clipboardMessages();
}

// The box each writer shows for an outcome: its text, and whether it is the plain box.
struct Box {
    std::string text;
    bool plain = false;
};

// `reason`: what follows the tracking file's path in the reason a failed write, or a place that
// holds no file, gives.
Box expectedBox(Member m, AppendOutcome outcome, const std::string& path,
                const std::string& reason) {
    const std::string results = m == kSurvey ? "" : kResults;
    const std::string why = reason.empty() ? "" : "\n" + path + reason;
    switch (outcome) {
    case AppendOutcome::CannotRead:
        return {"Cannot read Tracking data from: " + ModGlobal::TrackFile + "\n" +
                    (m == kClipboard ? "Check that the media is correctly inserted into the "
                                       "drive or select a Tracking file."
                                     : "Check that the media is correctly inserted into the "
                                       "drive and try again."),
                true};
    case AppendOutcome::Saved:
        if (m == kSurvey)
            return {"Your responses have been saved in:\n" + path +
                    "\n\nYour Issue responses will not be displayed in your tracking report.\n\n"
                    "Your Issue responses will be anonymously consolidated with Issue responses "
                    "from other students."};
        return {results + "Your data has been saved in:\n" + path};
    case AppendOutcome::TrackingOff:
        if (m == kSurvey)
            return {"Your results have not been saved. You have not selected a Tracking file or "
                    "you have turned tracking off.\n",
                    true};
        if (!ModGlobal::UseTracking)
            return {results};
        return {results + (m == kCheck ? "Your results have not been saved. You have not "
                                         "selected a Tracking file or you have turned tracking "
                                         "off."
                                       : "No tracking file has been selected. Your data has NOT "
                                         " been saved:\n")};
    case AppendOutcome::Refused:
    case AppendOutcome::NotTrackingFile:
        if (m == kSurvey)
            return {"Your data could not be saved. " + why + "\n\n" + kAdvice};
        break;
    case AppendOutcome::Unreadable:
        return {results + "Cannot read Tracking data from: " + ModGlobal::TrackFile +
                "\n\nYour data could not be saved.\n\n" + kAdvice};
    case AppendOutcome::WriteFailed:
        return {results + "Your data could not be saved.\n" + path + reason + "\n\n" + kAdvice};
    }
    return {results + "Your data could not be saved." + why + "\n\n" + kAdvice};
}

class RecordAppend;

// One way a save can go: how the files and the switch are set up, and the outcome for the
// checks, the survey and the clipboard intake.
struct Situation {
    const char* name;
    std::function<void(RecordAppend&)> setUp;
    AppendOutcome check, survey, clipboard;
    // A failed write, or a place that holds no file: what its reason says after the file's path.
    std::string reason{};
};

class RecordAppend : public TrackingTest, public ::testing::WithParamInterface<Situation> {
public:
    using TrackingTest::pointAt;
    using TrackingTest::pointerFile;
    using TrackingTest::scratch;

    // The tracking file the situation names, and its bytes before the save.
    std::string file;
    std::string before;

    void goodFile() {
        file = trackingFile("tracking-S123.tk3", kHeader + kOldRecord);
        pointAt(file);
        ModGlobal::TrackFile = file;
    }
    void withBytes(const std::string& name, const std::string& bytes) {
        file = scratch.put(name, bytes);
        pointAt(file);
        ModGlobal::TrackFile = file;
    }
    // A named pipe where the tracking file should be.
    void namedPipe() {
        const std::string pipe = scratch.file("pipe.tk3");
        fs::remove(pipe);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        pointAt(pipe);
        ModGlobal::TrackFile = pipe;
    }
    // The chosen tracking file replaced by something else after it was chosen: `replace` puts
    // it in the file's place.
    void replacedAfterChoosing(const std::function<void(const std::string&)>& replace) {
        // What an earlier writer's run of the situation left in the file's place goes first.
        fs::remove_all(scratch.file("tracking-S123.tk3"));
        fs::remove(scratch.file("other.pipe"));
        goodFile();
        fs::remove(file);
        replace(file);
        file.clear(); // nothing there to compare
    }
    // The tracking file a link in its folder leads to: another student's file in another folder
    // (`out`), or a file beside the link.
    void linkTo(bool out) {
        const std::string real = trackingFile(out ? "other/tracking-S2048.tk3" : "real.tk3",
                                              out ? "|Bo|Kim|S2048|B2|" : kHeader + kOldRecord);
        file = scratch.file("tracking-S123.tk3");
        fs::remove(file);
        fs::create_symlink(real, file);
        pointAt(file);
        ModGlobal::TrackFile = file;
    }
    // Another writer holds the file's lock for the whole of a short wait.
    void lockedByAnotherWriter() {
        goodFile();
        otherWriter = std::make_unique<fw::FileLock>(file, std::chrono::milliseconds(0));
        ASSERT_TRUE(otherWriter->held());
        tracking::setTrackingLockWaitForTesting(std::chrono::milliseconds(100));
    }
    void TearDown() override {
        sizeLimit.reset();
        otherWriter.reset();
        tracking::setTrackingLockWaitForTesting(tracking::kTrackingLockWait);
        fw::setWriteFaultForTesting(0, fw::WriteFault::Fail);
        TrackingTest::TearDown();
    }

    std::unique_ptr<fw::FileLock> otherWriter;
    std::optional<FileSizeLimit> sizeLimit;
};

TEST_P(RecordAppend, EachWriterWritesOrLeavesTheFileAndSaysHowItWent) {
    const Situation& s = GetParam();
    for (const Member m : {kCheck, kSurvey, kClipboard}) {
        const AppendOutcome expected =
            m == kCheck ? s.check : (m == kSurvey ? s.survey : s.clipboard);
        clearUserFiles();
        file.clear();
        otherWriter.reset();
        sizeLimit.reset();
        s.setUp(*this);
        before = file.empty() ? "" : readFileBytes(file);
        boxes().clear();

        const tracking::AppendResult result =
            tracking::appendAndReport(kRecord, m == kSurvey ? "" : kResults, messagesOf(m));

        const std::string label = std::string(s.name) + ", writer " + std::to_string(m);
        EXPECT_EQ(static_cast<int>(result.outcome), static_cast<int>(expected)) << label;
        if (expected == AppendOutcome::Saved) {
            EXPECT_EQ(plainOf(file), kHeader + kOldRecord + tracking::recordText(kRecord)) << label;
        } else if (!file.empty()) {
            EXPECT_EQ(readFileBytes(file), before) << label << ": the file must stay as it was";
        }
        if (expected == AppendOutcome::WriteFailed || !s.reason.empty()) {
            EXPECT_EQ(result.reason, result.trackingPath + s.reason) << label;
        }
        const Box box = expectedBox(m, expected, result.trackingPath, s.reason);
        const bool anyBox =
            !(m == kSurvey && expected == AppendOutcome::TrackingOff && !ModGlobal::UseTracking);
        ASSERT_EQ(boxes().size(), anyBox ? 1u : 0u) << label;
        if (!anyBox)
            continue;
        EXPECT_EQ(boxes()[0].text, box.text) << label;
        EXPECT_EQ(boxes()[0].title, box.plain ? "" : "Your Results") << label;
        EXPECT_EQ(boxes()[0].code, 0) << label;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RecordAppend,
    ::testing::Values(
        Situation{"Saved", [](RecordAppend& t) { t.goodFile(); }, AppendOutcome::Saved,
                  AppendOutcome::Saved, AppendOutcome::Saved},
        Situation{"TrackFileNamesAnEarlierChoice",
                  [](RecordAppend& t) {
                      t.goodFile();
                      ModGlobal::TrackFile = "/earlier/choice.tk3";
                  },
                  AppendOutcome::Saved, AppendOutcome::Saved, AppendOutcome::Saved},
        Situation{"ReadOnlyFile",
                  [](RecordAppend& t) {
                      t.goodFile();
                      ASSERT_TRUE(fw::FolderItem::fromAbsolutePath(t.file)->setLocked(true));
                  },
                  AppendOutcome::WriteFailed, AppendOutcome::WriteFailed,
                  AppendOutcome::WriteFailed, " is read-only: it was not replaced."},
        // The disk fills as the new file is written (the third step of its replacement).
        Situation{"DiskFull",
                  [](RecordAppend& t) {
                      t.goodFile();
                      fw::setWriteFaultForTesting(fw::writeStepsTakenForTesting() + 3,
                                                  fw::WriteFault::Full);
                  },
                  AppendOutcome::WriteFailed, AppendOutcome::WriteFailed,
                  AppendOutcome::WriteFailed, " could not be written: No space left on device."},
        // The file-size limit (`ulimit -f`) lets the file grow by a few bytes only: the write
        // past it fails as on a full disk, and the program goes on.
        Situation{"FileSizeLimit",
                  [](RecordAppend& t) {
                      t.goodFile();
                      t.sizeLimit.emplace(fs::file_size(t.file) + 8);
                  },
                  AppendOutcome::WriteFailed, AppendOutcome::WriteFailed,
                  AppendOutcome::WriteFailed, " could not be written: File too large."},
        Situation{"InUseByAnotherWriter", [](RecordAppend& t) { t.lockedByAnotherWriter(); },
                  AppendOutcome::WriteFailed, AppendOutcome::WriteFailed,
                  AppendOutcome::WriteFailed,
                  " is in use by another writer (another copy of the program)."},
        // A link out of the tracking file's folder is refused before anything is read through
        // it; one to a file beside it is followed (and stays a link).
        Situation{"LinkOutOfItsFolder", [](RecordAppend& t) { t.linkTo(true); },
                  AppendOutcome::WriteFailed, AppendOutcome::WriteFailed,
                  AppendOutcome::WriteFailed,
                  " is a link that leads out of its folder: it was not written."},
        Situation{"LinkToAFileBesideIt", [](RecordAppend& t) { t.linkTo(false); },
                  AppendOutcome::Saved, AppendOutcome::Saved, AppendOutcome::Saved},
        // A named pipe chosen as the tracking file is read as no file, never waited on; the
        // student is told what stands there.
        Situation{"NamedPipe", [](RecordAppend& t) { t.namedPipe(); },
                  AppendOutcome::NotTrackingFile, AppendOutcome::Refused,
                  AppendOutcome::NotTrackingFile,
                  " is a named pipe, not a regular file: it was not written."},
        // The chosen file replaced, after it was chosen, by what can hold no tracking file: the
        // student is told what stands there, and nothing is written through it. A link the
        // write would refuse is refused before anything is read through it, as a write failure.
        Situation{"ReplacedByANamedPipe",
                  [](RecordAppend& t) {
                      t.replacedAfterChoosing([](const std::string& path) {
                          ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                      });
                  },
                  AppendOutcome::NotTrackingFile, AppendOutcome::Refused,
                  AppendOutcome::NotTrackingFile,
                  " is a named pipe, not a regular file: it was not written."},
        Situation{"ReplacedByALinkToADevice",
                  [](RecordAppend& t) {
                      t.replacedAfterChoosing(
                          [](const std::string& path) { fs::create_symlink("/dev/null", path); });
                  },
                  AppendOutcome::WriteFailed, AppendOutcome::WriteFailed,
                  AppendOutcome::WriteFailed,
                  " is a link that leads out of its folder: it was not written."},
        Situation{"ReplacedByALinkToAPipe",
                  [](RecordAppend& t) {
                      t.replacedAfterChoosing([&t](const std::string& path) {
                          const std::string pipe = t.scratch.file("other.pipe");
                          ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
                          fs::create_symlink(pipe, path);
                      });
                  },
                  AppendOutcome::WriteFailed, AppendOutcome::WriteFailed,
                  AppendOutcome::WriteFailed,
                  " is a link to a named pipe, not to a regular file: it was not written."},
        Situation{"ReplacedByADanglingLink",
                  [](RecordAppend& t) {
                      t.replacedAfterChoosing([&t](const std::string& path) {
                          fs::create_symlink(t.scratch.file("gone.tk3"), path);
                      });
                  },
                  AppendOutcome::WriteFailed, AppendOutcome::WriteFailed,
                  AppendOutcome::WriteFailed,
                  " is a link to a missing file: it was not written."},
        // A folder says only that nothing could be saved, as the folder the pointer names when
        // no file was chosen does.
        Situation{"ReplacedByAFolder",
                  [](RecordAppend& t) {
                      t.replacedAfterChoosing(
                          [](const std::string& path) { fs::create_directory(path); });
                  },
                  AppendOutcome::NotTrackingFile, AppendOutcome::Refused,
                  AppendOutcome::NotTrackingFile},
        Situation{"MissingFile",
                  [](RecordAppend& t) {
                      t.goodFile();
                      fs::remove(t.file);
                      t.file.clear();
                  },
                  AppendOutcome::Refused, AppendOutcome::Refused, AppendOutcome::Refused},
        Situation{"TrackingSwitchedOff",
                  [](RecordAppend& t) {
                      t.goodFile();
                      ModGlobal::TrackFile = "None";
                  },
                  AppendOutcome::TrackingOff, AppendOutcome::TrackingOff,
                  AppendOutcome::TrackingOff},
        Situation{"TrackingOffInABookWithoutTracking",
                  [](RecordAppend& t) {
                      t.goodFile();
                      ModGlobal::TrackFile = "None";
                      ModGlobal::UseTracking = false;
                  },
                  AppendOutcome::TrackingOff, AppendOutcome::TrackingOff,
                  AppendOutcome::TrackingOff},
        Situation{"NoSavedFolderFile",
                  [](RecordAppend& t) {
                      t.goodFile();
                      fs::remove(RecordAppend::pointerFile());
                  },
                  AppendOutcome::NotTrackingFile, AppendOutcome::Refused,
                  AppendOutcome::NotTrackingFile},
        Situation{"MissingFolder",
                  [](RecordAppend&) {
                      RecordAppend::pointAt("/no/such/volume/tracking.tk3");
                      ModGlobal::TrackFile = "/no/such/volume/tracking.tk3";
                  },
                  AppendOutcome::CannotRead, AppendOutcome::CannotRead, AppendOutcome::CannotRead},
        Situation{"EmptyFile", [](RecordAppend& t) { t.withBytes("empty.tk3", ""); },
                  AppendOutcome::NotTrackingFile, AppendOutcome::Refused,
                  AppendOutcome::NotTrackingFile},
        Situation{"DamagedFile",
                  [](RecordAppend& t) { t.withBytes("damaged.tk3", "not a scrambled text"); },
                  AppendOutcome::NotTrackingFile, AppendOutcome::Refused,
                  AppendOutcome::NotTrackingFile},
        Situation{"FileWithoutItsHeader",
                  [](RecordAppend& t) {
                      t.withBytes("noheader.tk3", ModGlobal::scrambleText(kOldRecord));
                  },
                  AppendOutcome::NotTrackingFile, AppendOutcome::NotTrackingFile,
                  AppendOutcome::NotTrackingFile},
        // A stream that does not read whole: a record after it would be read shifted.
        Situation{"RecordCutShort",
                  [](RecordAppend& t) {
                      t.withBytes("cut.tk3", ModGlobal::scrambleText(kHeader + "Quiz 1|3/4/26|"));
                  },
                  AppendOutcome::Unreadable, AppendOutcome::Unreadable, AppendOutcome::Unreadable},
        Situation{"AFieldTooMany",
                  [](RecordAppend& t) {
                      t.withBytes("extra.tk3",
                                  ModGlobal::scrambleText(kHeader + kOldRecord + "stray|"));
                  },
                  AppendOutcome::Unreadable, AppendOutcome::Unreadable, AppendOutcome::Unreadable},
        Situation{"LastFieldWithoutItsBar",
                  [](RecordAppend& t) {
                      t.withBytes("open.tk3", ModGlobal::scrambleText(
                                                  kHeader + "Quiz 1|3/4/26|9:00 AM|8|10|80%"));
                  },
                  AppendOutcome::Unreadable, AppendOutcome::Unreadable, AppendOutcome::Unreadable},
        Situation{"AnotherKindOfFile",
                  [](RecordAppend& t) {
                      t.withBytes("notes.txt", ModGlobal::scrambleText(kHeader));
                      ModGlobal::TrackFile = "/earlier/choice.tk3";
                  },
                  AppendOutcome::NotTrackingFile, AppendOutcome::NotTrackingFile,
                  AppendOutcome::NotTrackingFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackingTest, TwoSavesAppendTwoRecordsInOrder) {
    const std::string file = trackingFile("t.tk3", kHeader + kOldRecord);
    pointAt(file);
    ModGlobal::TrackFile = file;
    const tracking::TrackingRecord second{"Lab 2", "3/6/26", "2:00 PM", "1", "2", "50%"};
    EXPECT_EQ(tracking::appendTrackingRecord(kRecord, tracking::RefusalRule::MissingFile).outcome,
              AppendOutcome::Saved);
    EXPECT_EQ(tracking::appendTrackingRecord(second, tracking::RefusalRule::MissingFile).outcome,
              AppendOutcome::Saved);
    EXPECT_EQ(plainOf(file),
              kHeader + kOldRecord + tracking::recordText(kRecord) + tracking::recordText(second));
    EXPECT_FALSE(ModGlobal::WriteFailedFlag);
}

} // namespace
