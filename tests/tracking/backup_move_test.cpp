// Back-up and move of the tracking file through the confirmation window and the save dialog, on
// real files: where the file ends up, what the pointer names, and what the student is told.
#include "TrackingTest.h"

#include "tracking/TrackingAppend.h"
#include "tracking/TrackingFileCopy.h"

#include "framework/files/AtomicFile.h"
#include "framework/plugins/Base64.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

namespace fs = std::filesystem;

// Four header fields (Ann, Lee, S123, B2) and one six-field result, in scrambled form on disk. The
// text ends with a bar, so a further record can be joined on directly, as the move test does with
// "Lab|d|t|1|2|50%|".
const std::string kPlain = "|Ann|Lee|S123|B2|Quiz 1|3/4/26|9:00 AM|8|10|80.00%|";
// Answers the confirmation window alone. The save dialog needs no script step, because its replies
// come from the fake's queue; waitgone holds the script until the confirmation has closed.
const std::string kGoOn = "waitfor Backup.pbContinue\nclick Backup.pbContinue\nwaitgone Backup\n";

// Starts each test with a tracking file in "here" and an empty folder "there" to copy or move it
// to. The pointer file and ModGlobal::TrackFile both name that file, so a test can check each of
// them for an unwanted change.
class BackupMove : public TrackingTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it resets ModGlobal and deletes the pointer file,
        // which would undo the lines below.
        TrackingTest::SetUp();
        file = trackingFile("here/tracking-S123.tk3", kPlain);
        pointAt(file);
        ModGlobal::TrackFile = file;
        fs::create_directories(scratch.file("there"));
    }
    void TearDown() override {
        // The probe is installed through a static call, so it is not tied to this fixture and
        // would go on answering for later tests if it were left in place.
        fw::FolderItem::setAccessProbeForTests({});
        TrackingTest::TearDown();
    }
    // Runs a command, with no book window, with the save dialog's replies queued and the
    // confirmation answered by the script.
    void run(void (*command)(const tools::BookWindowView*),
             std::vector<std::optional<std::string>> replies, const std::string& script = kGoOn) {
        // The replies must be queued before the command runs, since the save dialog takes them
        // from inside workModal. They are used in order, one for each time the dialog comes up;
        // std::nullopt stands for a cancelled dialog.
        for (auto& reply : replies)
            fakes->fileDialogs->replies.push_back(reply);
        const auto result = workModal([command] { command(nullptr); }, script);
        // A failed assertion leaves this helper but not the test that called it, so the caller's
        // own checks and clean-up lines still run.
        ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    }
    // The pointer file holds the path in Base64, so its bytes are decoded before they are compared
    // with a plain path.
    std::string pointerTarget() { return fw::DecodeBase64(readFileBytes(pointerFile())); }
    // Fails the test when the count is not one, yet still returns something to compare. With no
    // box it is the static empty one, which keeps the reference valid; with several it is the
    // last. Tests that run more than one command clear boxes() in between, or the count would add
    // up.
    const fw::FakeMessageBoxes::Shown& onlyBox() {
        EXPECT_EQ(boxes().size(), 1u);
        static const fw::FakeMessageBoxes::Shown none{};
        return boxes().empty() ? none : boxes().back();
    }
    std::string file;
};

TEST_F(BackupMove, BackUpCopiesTheFileAndKeepsTheCurrentOne) {
    const std::string copy = scratch.file("there/backup.tk3");
    run(tracking::copyTrackingFile, {copy});
    EXPECT_EQ(readFileBytes(copy), readFileBytes(file));
    EXPECT_EQ(onlyBox().text, "Your Tracking file has been saved as: \n" + copy +
                                  "\n\nMake a note of this location so you can easily find your "
                                  "backup in the future.");
    EXPECT_EQ(onlyBox().title, "Backup Complete");
    EXPECT_EQ(onlyBox().code, 64);
    EXPECT_EQ(pointerTarget(), file);
    EXPECT_EQ(ModGlobal::TrackFile, file);
    // One question means that the first reply was accepted and the dialog did not come again.
    ASSERT_EQ(fakes->fileDialogs->asked.size(), 1u);
    EXPECT_EQ(fakes->fileDialogs->asked[0].kind, "save");
}

TEST_F(BackupMove, CancelInTheConfirmationDoesNothing) {
    run(tracking::copyTrackingFile, {},
        "waitfor Backup.pbCancel\nclick Backup.pbCancel\nwaitgone Backup");
    EXPECT_TRUE(boxes().empty());
    // With no reply queued, this shows that Cancel ends the command before the save dialog is
    // reached.
    EXPECT_TRUE(fakes->fileDialogs->asked.empty());
    EXPECT_TRUE(ModGlobal::CancelBackup);
}

TEST_F(BackupMove, TheTrackingFileItselfIsRefusedWhateverThePath) {
    fs::create_symlink(file, scratch.file("there/link.tk3"));
    fs::create_hard_link(file, scratch.file("there/hard.tk3"));
    const std::string before = readFileBytes(file);
    // Four ways to name one file: its own path, a symbolic link, a hard link and a path with a
    // detour through "..". Three of them differ from the pointer's text, so a comparison of path
    // strings would miss them, and the copy would be written over its own source.
    for (const std::string& place :
         {file, scratch.file("there/link.tk3"), scratch.file("there/hard.tk3"),
          scratch.file("here/../here/tracking-S123.tk3")}) {
        for (auto command : {tracking::copyTrackingFile, tracking::moveTrackingFile}) {
            boxes().clear();
            run(command, {place});
            const bool backup = command == tracking::copyTrackingFile;
            EXPECT_EQ(onlyBox().text,
                      backup ? "Cannot save Tracking file over itself.\nAction cancelled. "
                               "Tracking file not backed up."
                             : "Cannot move Tracking file onto itself.\nAction cancelled. "
                               "Tracking file not moved.")
                << place;
            EXPECT_EQ(onlyBox().code, 16) << place;
        }
    }
    EXPECT_EQ(readFileBytes(file), before);
    // The link must still be a link: a write that replaces what stands at the chosen path would
    // leave a regular file there.
    EXPECT_TRUE(fs::is_symlink(scratch.file("there/link.tk3")));
    EXPECT_EQ(pointerTarget(), file);
}

// What the student is told when the chosen place cannot take the file: the student cancelled
// nothing, so the box names the place, says what is wrong with it and that nothing was done.
std::string notDoneText(bool backup, const std::string& place, const std::string& why) {
    // For a back-up to P, where P is read-only, this gives "The Tracking file could not be copied
    // to:", P, an empty line, "It is marked as read-only." and "Tracking file not backed up."
    return std::string(backup ? "The Tracking file could not be copied to:\n"
                              : "The Tracking file could not be moved to:\n") +
           place + "\n\n" + why + "\n" +
           (backup ? "Tracking file not backed up." : "Tracking file not moved.");
}

// A place that cannot take the file is never reported as done, nor as cancelled: the box says
// what stands there, for every kind of place, and nothing changes.
TEST_F(BackupMove, APlaceThatCannotTakeTheFileSaysWhatIsWrongWithIt) {
    const std::string lockedFolder = scratch.file("there");
    // Refuses writing for paths that begin with the "there" folder; rfind with position 0 is a
    // prefix test. Other paths, and questions about reading, get nullopt, which is no verdict. The
    // refusal does not depend on permission bits or on the user who runs the tests.
    fw::FolderItem::setAccessProbeForTests([lockedFolder](const std::string& path, bool write) {
        return write && path.rfind(lockedFolder, 0) == 0 ? std::optional<bool>(false)
                                                         : std::nullopt;
    });
    const std::string locked = scratch.put("elsewhere/locked.tk3", "old backup");
    ASSERT_TRUE(fw::FolderItem::fromAbsolutePath(locked)->setLocked(true));
    fs::create_directories(scratch.file("elsewhere/folder.tk3"));
    const std::string pipe = scratch.file("elsewhere/pipe.tk3");
    // Opening a pipe for writing blocks while nobody reads it, so the command has to recognise the
    // pipe without opening it, or the test would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string outside = scratch.put("outside/other.tk3", "another student's file");
    const std::string linkOut = scratch.file("elsewhere/out.tk3");
    fs::create_symlink(outside, linkOut);
    const std::string toDevice = scratch.file("elsewhere/null.tk3");
    // The target is a device, but the expected reason is that the link leads out of its folder:
    // that is told ahead of what the target is.
    fs::create_symlink("/dev/null", toDevice);
    const std::string dangling = scratch.file("elsewhere/dangling.tk3");
    // The missing target lies in the link's own folder, so this is told as a missing file and not
    // as a link leading out.
    fs::create_symlink(scratch.file("elsewhere/gone.tk3"), dangling);
    const std::string toPipe = scratch.file("elsewhere/topipe.tk3");
    fs::create_symlink(pipe, toPipe);
    const std::string noFolder = scratch.file("no/such/folder/x.tk3");
    const struct {
        std::string place;
        std::string why;
    } cases[] = {
        {scratch.file("there/b.tk3"), "It cannot be written in its folder."},
        {locked, "It is marked as read-only."},
        {scratch.file("elsewhere/folder.tk3"), "It is a folder, not a regular file."},
        {pipe, "It is a named pipe, not a regular file."},
        {linkOut, "It is a link that leads out of its folder."},
        {toDevice, "It is a link that leads out of its folder."},
        {dangling, "It is a link to a missing file."},
        {toPipe, "It is a link to a named pipe, not to a regular file."},
        {noFolder, "It cannot be written in its folder."},
    };
    const std::string before = readFileBytes(file);
    // Nine places, each tried with back-up and with move, on the same files. A run that changed
    // something would therefore also disturb the runs after it.
    for (const auto& c : cases) {
        for (const bool backup : {true, false}) {
            boxes().clear();
            run(backup ? tracking::copyTrackingFile : tracking::moveTrackingFile, {c.place});
            EXPECT_EQ(onlyBox().text, notDoneText(backup, c.place, c.why)) << c.place;
            EXPECT_EQ(onlyBox().title, backup ? "Backup Failed" : "Move Failed") << c.place;
            EXPECT_EQ(onlyBox().code, 16) << c.place;
        }
    }
    EXPECT_FALSE(fs::exists(scratch.file("there/b.tk3")));
    EXPECT_EQ(readFileBytes(locked), "old backup");
    // symlink_status looks at the entry itself and does not open it, so the check cannot block on
    // the pipe.
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
    EXPECT_EQ(readFileBytes(outside), "another student's file");
    EXPECT_TRUE(fs::is_symlink(linkOut));
    EXPECT_TRUE(fs::is_symlink(dangling));
    // Writing through the dangling link would have created its target.
    EXPECT_FALSE(fs::exists(scratch.file("elsewhere/gone.tk3")));
    EXPECT_EQ(readFileBytes(file), before);
    EXPECT_EQ(pointerTarget(), file);
    EXPECT_EQ(ModGlobal::TrackFile, file);
}

// A device where the copy would go (made only where the system lets the test make one).
TEST_F(BackupMove, ADeviceIsNamedAsSuch) {
    const std::string device = scratch.file("there/device.tk3");
    // The device stands at the chosen path itself, not behind a link, so the box can name it as a
    // device. Making one usually needs special rights, hence the skip.
    if (::mknod(device.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
        GTEST_SKIP() << "this system does not let the test make a device";
    for (const bool backup : {true, false}) {
        boxes().clear();
        run(backup ? tracking::copyTrackingFile : tracking::moveTrackingFile, {device});
        EXPECT_EQ(onlyBox().text,
                  notDoneText(backup, device, "It is a device, not a regular file."));
    }
    // A copy put in place by renaming would have turned the device into a regular file.
    EXPECT_EQ(fs::symlink_status(device).type(), fs::file_type::character);
    EXPECT_EQ(pointerTarget(), file);
}

// The file system refuses the copy as it is written: the box says so with the write's reason,
// and the place keeps what it held.
TEST_F(BackupMove, ACopyTheDiskRefusesSaysWhy) {
    const std::string copy = scratch.put("there/backup.tk3", "older backup");
    // The fault is placed relative to the steps already counted, so writes made before this point
    // do not shift it. It strikes at the third step from here, once the copy is under way.
    fw::setWriteFaultForTesting(fw::writeStepsTakenForTesting() + 3, fw::WriteFault::Full);
    run(tracking::copyTrackingFile, {copy});
    // The fault setting outlives the command, so it is put back before anything else can write.
    fw::setWriteFaultForTesting(0, fw::WriteFault::Fail);
    EXPECT_EQ(onlyBox().text,
              notDoneText(true, copy, copy + " could not be written: No space left on device."));
    EXPECT_EQ(onlyBox().title, "Backup Failed");
    // The earlier back-up survives a copy that breaks off part-way.
    EXPECT_EQ(readFileBytes(copy), "older backup");
    EXPECT_EQ(pointerTarget(), file);
}

TEST_F(BackupMove, MoveMakesTheMovedFileCurrent) {
    // The upper-case ending is accepted, so the extension is compared without regard to case.
    const std::string moved = scratch.file("there/moved.TK3");
    // A wrong extension first: the dialog comes again.
    run(tracking::moveTrackingFile, {scratch.file("there/moved.tk"), moved});
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text, "Tracking file must have .tk3 extension.\nPlease enter a tracking "
                               "file name that ends with: .tk3");
    EXPECT_EQ(boxes()[1].text, "Your data has been saved in:\n" + moved);
    EXPECT_EQ(boxes()[1].title, "Move Complete");
    // After a move the old place is empty, and both the pointer and TrackFile have changed to the
    // new one; a back-up leaves all three alone.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(plainOf(moved), kPlain);
    EXPECT_EQ(pointerTarget(), moved);
    EXPECT_EQ(ModGlobal::TrackFile, moved);
    // The next result goes to the moved file.
    EXPECT_EQ(tracking::appendTrackingRecord({"Lab", "d", "t", "1", "2", "50%"},
                                             tracking::RefusalRule::MissingFile)
                  .outcome,
              tracking::AppendOutcome::Saved);
    EXPECT_EQ(plainOf(moved), kPlain + "Lab|d|t|1|2|50%|");
}

TEST_F(BackupMove, WithoutATrackingFileNothingIsCopied) {
    // The pointer names a missing file, a folder, or no path at all. The expected texts name
    // `file` instead, because TrackFile still holds it: pointAt changes the pointer file and not
    // TrackFile.
    struct Case {
        std::string pointer;
        std::string text;
        int code;
    } cases[] = {
        {scratch.file("here/deleted.tk3"),
         "Cannot find tracking file " + file + "\nCannot continue with copy procedure.", 16},
        {scratch.file("here"),
         "Cannot find tracking file " + file + "\nCannot continue with copy procedure.", 16},
        {"None",
         "Cannot read Tracking data from: " + file +
             "\nCheck that the media is correctly inserted into the drive and try again.",
         0},
    };
    for (const Case& c : cases) {
        for (auto command : {tracking::copyTrackingFile, tracking::moveTrackingFile}) {
            pointAt(c.pointer);
            boxes().clear();
            run(command, {});
            EXPECT_EQ(onlyBox().text, c.text) << c.pointer;
            EXPECT_EQ(onlyBox().code, c.code) << c.pointer;
            // The confirmation does appear, since the script waits for it, but the source is
            // checked before the student is asked for a place.
            EXPECT_TRUE(fakes->fileDialogs->asked.empty()) << c.pointer;
        }
    }
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(BackupMove, CancelledSaveDialogSaysSo) {
    run(tracking::moveTrackingFile, {std::nullopt});
    EXPECT_EQ(onlyBox().text, "Action cancelled. Tracking file not moved.");
    EXPECT_EQ(onlyBox().title, "Move Cancelled");
    EXPECT_TRUE(fs::exists(file));
    // The back-up likewise, also after a name without the extension.
    boxes().clear();
    // The .txt name is turned down and the dialog comes again, where the second reply cancels it.
    // The first box is about the name, so the cancellation is the second.
    run(tracking::copyTrackingFile, {scratch.file("there/copy.txt"), std::nullopt});
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, "Action cancelled. Tracking file not backed up.");
    EXPECT_EQ(boxes()[1].title, "Backup Cancelled");
    EXPECT_EQ(boxes()[1].code, 16);
    EXPECT_FALSE(fs::exists(scratch.file("there/copy.txt")));
}

} // namespace
