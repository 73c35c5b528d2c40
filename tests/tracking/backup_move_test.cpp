// Back-up and move of the tracking file through the confirmation window and the save dialog, on
// real files: where the file ends up, what the pointer names, and what the student is told.
#include "TrackingTest.h"

#include "tracking/TrackingAppend.h"
#include "tracking/TrackingFileCopy.h"

#include "framework/plugins/Base64.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kPlain = "|Ann|Lee|S123|B2|Quiz 1|3/4/26|9:00 AM|8|10|80.00%|";
const std::string kGoOn = "waitfor Backup.pbContinue\nclick Backup.pbContinue\nwaitgone Backup\n";

class BackupMove : public TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        file = trackingFile("here/tracking-S123.tk3", kPlain);
        pointAt(file);
        ModGlobal::TrackFile = file;
        fs::create_directories(scratch.file("there"));
    }
    void TearDown() override {
        fw::FolderItem::setAccessProbeForTests({});
        TrackingTest::TearDown();
    }
    // Runs a command, with no book window, with the save dialog's replies queued and the
    // confirmation answered by the script.
    void run(void (*command)(const tools::BookWindowView*),
             std::vector<std::optional<std::string>> replies, const std::string& script = kGoOn) {
        for (auto& reply : replies)
            fakes->fileDialogs->replies.push_back(reply);
        const auto result = workModal([command] { command(nullptr); }, script);
        ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    }
    std::string pointerTarget() { return fw::DecodeBase64(readFileBytes(pointerFile())); }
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
    ASSERT_EQ(fakes->fileDialogs->asked.size(), 1u);
    EXPECT_EQ(fakes->fileDialogs->asked[0].kind, "save");
}

TEST_F(BackupMove, CancelInTheConfirmationDoesNothing) {
    run(tracking::copyTrackingFile, {},
        "waitfor Backup.pbCancel\nclick Backup.pbCancel\nwaitgone Backup");
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(fakes->fileDialogs->asked.empty());
    EXPECT_TRUE(ModGlobal::CancelBackup);
}

TEST_F(BackupMove, TheTrackingFileItselfIsRefusedWhateverThePath) {
    fs::create_symlink(file, scratch.file("there/link.tk3"));
    fs::create_hard_link(file, scratch.file("there/hard.tk3"));
    const std::string before = readFileBytes(file);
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
    EXPECT_TRUE(fs::is_symlink(scratch.file("there/link.tk3")));
    EXPECT_EQ(pointerTarget(), file);
}

TEST_F(BackupMove, APlaceThatCannotBeWrittenIsNeverReportedAsDone) {
    const std::string lockedFolder = scratch.file("there");
    fw::FolderItem::setAccessProbeForTests([lockedFolder](const std::string& path, bool write) {
        return write && path.rfind(lockedFolder, 0) == 0 ? std::optional<bool>(false)
                                                         : std::nullopt;
    });
    const std::string locked = scratch.put("elsewhere/locked.tk3", "old backup");
    ASSERT_TRUE(fw::FolderItem::fromAbsolutePath(locked)->setLocked(true));
    fs::create_directories(scratch.file("elsewhere/folder.tk3"));
    struct Case {
        void (*command)(const tools::BookWindowView*);
        std::string place;
        std::string message;
    } cases[] = {
        {tracking::copyTrackingFile, scratch.file("there/b.tk3"),
         "Action cancelled. Tracking file not backed up."},
        {tracking::moveTrackingFile, scratch.file("there/m.tk3"),
         "Action cancelled. Tracking file not moved."},
        {tracking::copyTrackingFile, locked, "Action cancelled. Tracking file not backed up."},
        {tracking::moveTrackingFile, scratch.file("elsewhere/folder.tk3"),
         "Action cancelled. Tracking file not moved."},
    };
    for (const Case& c : cases) {
        boxes().clear();
        run(c.command, {c.place});
        EXPECT_EQ(onlyBox().text, c.message) << c.place;
        EXPECT_EQ(onlyBox().code, 16) << c.place;
    }
    EXPECT_FALSE(fs::exists(scratch.file("there/b.tk3")));
    EXPECT_FALSE(fs::exists(scratch.file("there/m.tk3")));
    EXPECT_EQ(readFileBytes(locked), "old backup");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(pointerTarget(), file);
}

TEST_F(BackupMove, MoveMakesTheMovedFileCurrent) {
    const std::string moved = scratch.file("there/moved.TK3");
    // A wrong extension first: the dialog comes again.
    run(tracking::moveTrackingFile, {scratch.file("there/moved.tk"), moved});
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text, "Tracking file must have .tk3 extension.\nPlease enter a tracking "
                               "file name that ends with: .tk3");
    EXPECT_EQ(boxes()[1].text, "Your data has been saved in:\n" + moved);
    EXPECT_EQ(boxes()[1].title, "Move Complete");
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
}

} // namespace
