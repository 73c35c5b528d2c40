/*
 * Checks the files ModGlobal keeps: scrambled tracking files, question banks, the saved-folder
 * pointer and the saved instructor ID. Tracking text is written by QVR_Encrypt and read back by
 * QVR_Decrypt, which also depends on the pointer, a small Base64 file naming the tracking file.
 * Writers report failure through their result, and QVR_Encrypt also sets WriteFailedFlag, which
 * stays set until the caller clears it. Readers return nothing when a file cannot be used. The
 * fixture sets up a scratch application folder and removes the files kept outside it.
 */
#include "app/ModGlobal.h"

#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"
#include "framework/plugins/Base64.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/services/FakeServices.h"
#include "framework/services/Services.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A scratch application folder with a book folder "Book", and the saved-folder pointer in the
// Preferences folder.
class TrackingFiles : public ::testing::Test {
protected:
    // The declaration order matters: root is built from scratch, and trackFile from root.
    ScratchFolder scratch{"tracking"};
    fs::path root{scratch.path()};
    fs::path trackFile = root / "tracking-42.tk3";

    void SetUp() override {
        ModGlobal::resetToDefaults();
        fs::create_directories(root / "app" / "Book");
        // Book files are looked up in TitleFolder below fMaster, here app/Book.
        ModGlobal::fMaster = fw::FolderItem::fromAbsolutePath((root / "app").string());
        ModGlobal::TitleFolder = "Book";
    }
    // The pointer and the instructor file lie in per-user folders outside the scratch folder, so
    // they have to be removed here or the next test would find them.
    void TearDown() override {
        fs::remove(pointerFile());
        // remove_all, because the instructor test leaves a folder at this path instead of a file.
        fs::remove_all(instructorFile());
        fs::remove(fs::path(fw::SpecialFolder::Documents()->absolutePath()) /
                   "QVR-savedfolder.dat");
        fw::services().restoreDefaults();
        // Installs the fakes afresh after a test that put in its own.
        fw::installFakeServices();
    }
    static fs::path instructorFile() {
        return fs::path(fw::SpecialFolder::Preferences()->absolutePath()) /
               "QVR-savedinstructor.dat";
    }
    static fs::path pointerFile() {
        return fs::path(fw::SpecialFolder::Preferences()->absolutePath()) / "QVR-savedfolder.dat";
    }
    // Writes the pointer in the form WriteSavedFolderFile gives it, the path in Base64 and a line
    // feed. A failed ASSERT here leaves only this helper, not the calling test.
    static void writePointer(const fs::path& target) {
        ASSERT_TRUE(fw::writeTextFile(
            pointerFile().string(), fw::EncodeBase64(target.string()) + "\n", fw::Encoding::UTF8));
    }
};

TEST_F(TrackingFiles, WrittenTrackingTextReadsBackThroughThePointer) {
    const std::string text = "|Ann|Lee|42|B|Quiz 1|12/16/2026|10:02|8|10|80%|";
    EXPECT_TRUE(ModGlobal::QVR_Encrypt(text, trackFile.string()));
    EXPECT_FALSE(ModGlobal::WriteFailedFlag);
    EXPECT_EQ(readFileBytes(trackFile), ModGlobal::scrambleText(text));
    // QVR_Encrypt is given its target directly, but reading needs the pointer to name an existing
    // file, so it is written before the first read.
    writePointer(trackFile);
    EXPECT_EQ(ModGlobal::QVR_Decrypt(trackFile.string()), text);

    ModGlobal::ReadNewTrackingFields();
    EXPECT_EQ(ModGlobal::curID, "42");
    EXPECT_EQ(ModGlobal::curSection, "B");
    // Only the student fields are kept, up to the fifth bar; the quiz record that follows them is
    // left out.
    EXPECT_EQ(ModGlobal::NewTrackingFields, "|Ann|Lee|42|B|");
}

TEST_F(TrackingFiles, ReadFailsWhenThePointerNamesADeletedFile) {
    ASSERT_TRUE(ModGlobal::QVR_Encrypt("|Ann|Lee|42|B|", trackFile.string()));
    // The tracking file itself is intact; the pointer alone makes the read fail.
    writePointer(root / "moved-away.tk3");
    EXPECT_EQ(ModGlobal::QVR_Decrypt(trackFile.string()), std::nullopt);

    ModGlobal::curID = std::string("earlier");
    ModGlobal::ReadNewTrackingFields();
    // A failed read leaves the earlier value in place instead of clearing it.
    EXPECT_EQ(ModGlobal::curID, "earlier");
}

TEST_F(TrackingFiles, ReadFailsForAMissingOrDamagedFile) {
    writePointer(trackFile);
    // The pointer names the right path, but no file has been written there yet.
    EXPECT_EQ(ModGlobal::QVR_Decrypt(trackFile.string()), std::nullopt);
    ASSERT_TRUE(
        fw::writeTextFile(trackFile.string(), "not a *scrambled* text", fw::Encoding::MacRoman));
    EXPECT_EQ(ModGlobal::QVR_Decrypt(trackFile.string()), std::nullopt);
}

TEST_F(TrackingFiles, FailedWritesSetTheFlagSayWhyAndLeaveFilesAlone) {
    // Two ways to fail: the parent folder does not exist, and the target is itself a folder.
    for (const fs::path& target : {root / "missing-folder" / "t.tk3", root / "app" / "Book"}) {
        // Cleared for each target, as the flag set by the first failure would otherwise hide a
        // missing one in the second.
        ModGlobal::WriteFailedFlag = false;
        const ModGlobal::ScrambledWrite written = ModGlobal::QVR_Encrypt("|Ann|", target.string());
        EXPECT_FALSE(written) << target;
        EXPECT_NE(written.failure.find(target.string()), std::string::npos) << written.failure;
        EXPECT_TRUE(ModGlobal::WriteFailedFlag) << target;
    }
    EXPECT_TRUE(fs::is_directory(root / "app" / "Book"));
    EXPECT_FALSE(fs::exists(root / "missing-folder"));
    // A failure is never cleared by a later success: the caller clears the flag.
    const ModGlobal::ScrambledWrite written = ModGlobal::QVR_Encrypt("|Ann|", trackFile.string());
    EXPECT_TRUE(written);
    EXPECT_EQ(written.failure, "");
    EXPECT_TRUE(ModGlobal::WriteFailedFlag);
}

TEST_F(TrackingFiles, RawReadersUnscrambleBookAndTemporaryFiles) {
    const std::string bank = "1. Which cloud brings rain?\r\nA. Nimbus\r\n";
    ASSERT_TRUE(fw::writeTextFile((root / "app" / "Book" / "chap1.qz2").string(),
                                  ModGlobal::scrambleText(bank), fw::Encoding::MacRoman));
    EXPECT_EQ(ModGlobal::QVR_RawDecrypt("chap1.qz2"), bank);
    EXPECT_EQ(ModGlobal::QVR_RawDecrypt("chap9.qz2"), std::nullopt);
    EXPECT_EQ(ModGlobal::QVR_RawDecrypt("../chap1.qz2"), std::nullopt);

    // The temporary folder is shared and lies outside the scratch folder, so the file is removed
    // again at the end.
    const fs::path temporary(fw::SpecialFolder::Temporary()->absolutePath());
    ASSERT_TRUE(fw::writeTextFile((temporary / "chap1.qz2").string(), ModGlobal::scrambleText(bank),
                                  fw::Encoding::MacRoman));
    EXPECT_EQ(ModGlobal::QVR_RawDecryptTemp("chap1.qz2"), bank);
    fs::remove(temporary / "chap1.qz2");
}

TEST_F(TrackingFiles, QuestionBanksDecipherWithTheBankPassword) {
    // Line ends and letters outside ASCII have to come back unchanged.
    const std::string bank = "Midterm\r\n1. Größte Wolke?";
    const auto envelope = fw::EncryptToEnvelope(bank, "Kept by the quiz builder");
    ASSERT_TRUE(envelope.ok);
    ASSERT_TRUE(fw::writeTextFile((root / "app" / "Book" / "midterm.qz2").string(), envelope.data,
                                  fw::Encoding::UTF8));
    EXPECT_EQ(ModGlobal::QVR_ReadQZ2("midterm.qz2"), bank);

    // The password is taken from the global at the time of reading, so the same file no longer
    // deciphers once it changes.
    ModGlobal::QuestionBankPassword = "another password";
    EXPECT_EQ(ModGlobal::QVR_ReadQZ2("midterm.qz2"), std::nullopt);
    EXPECT_EQ(ModGlobal::QVR_ReadQZ2("final.qz2"), std::nullopt);
}

TEST_F(TrackingFiles, LockedTrackingFilesAreNeverReplaced) {
    ASSERT_TRUE(ModGlobal::QVR_Encrypt("|Ann|Lee|42|B|", trackFile.string()));
    // Kept to show that the refused write leaves the bytes as they were, not just that it reports
    // failure.
    const std::string before = readFileBytes(trackFile);
    ASSERT_TRUE(fw::FolderItem::fromAbsolutePath(trackFile.string())->setLocked(true));
    ModGlobal::WriteFailedFlag = false;
    EXPECT_FALSE(ModGlobal::QVR_Encrypt("|Ann|Lee|42|B|Quiz|d|t|1|1|1|", trackFile.string()));
    EXPECT_TRUE(ModGlobal::WriteFailedFlag);
    EXPECT_EQ(readFileBytes(trackFile), before);
}

TEST_F(TrackingFiles, ThePointerHoldsThePathAndResolvesBack) {
    // Sends the pointer to the Preferences folder, where pointerFile() looks for it.
    ModGlobal::WriteOKPreferences = true;
    ASSERT_TRUE(ModGlobal::WriteSavedFolderFile(trackFile.string()));
    // SavedFolder holds the encoded path without the line feed that ends the file.
    EXPECT_EQ(ModGlobal::SavedFolder, fw::EncodeBase64(trackFile.string()));
    EXPECT_EQ(readFileBytes(pointerFile()), ModGlobal::SavedFolder + "\n");
    EXPECT_EQ(ModGlobal::ReadSavedFolderFile()->absolutePath(), trackFile.string());

    // A missing or empty pointer leads to the application folder, while "None" gives no item. A
    // path whose parent folders are missing gives no item either, but a deleted file in an
    // existing folder still gives an item with its path.
    struct Case {
        const char* name;
        std::optional<std::string> pointer; // nothing: no pointer file
        std::optional<std::string> names;   // the item's path; nothing: no item
    } cases[] = {
        {"no pointer", std::nullopt, fw::applicationFolder().absolutePath()},
        {"empty pointer", "", fw::applicationFolder().absolutePath()},
        {"None", fw::EncodeBase64("None"), std::nullopt},
        {"a removed medium", fw::EncodeBase64("/no/such/volume/t.tk3"), std::nullopt},
        {"a deleted file", fw::EncodeBase64((root / "gone.tk3").string()),
         (root / "gone.tk3").string()},
        {"line ends in the text", fw::EncodeBase64(trackFile.string(), 4) + "\r\n",
         trackFile.string()},
    };
    for (const Case& c : cases) {
        // Each case starts without a pointer; otherwise "no pointer" would still find the one
        // written above.
        fs::remove(pointerFile());
        if (c.pointer) {
            ASSERT_TRUE(fw::writeTextFile(pointerFile().string(), *c.pointer, fw::Encoding::UTF8));
        }
        const auto item = ModGlobal::ReadSavedFolderFile();
        EXPECT_EQ(item ? std::optional<std::string>(item->absolutePath()) : std::nullopt, c.names)
            << c.name;
    }
    ModGlobal::DeleteSavedFolderFile();
    EXPECT_FALSE(fs::exists(pointerFile()));
}

TEST_F(TrackingFiles, ThePointerLivesInDocumentsWhenOnlyDocumentsCanBeWritten) {
    ModGlobal::WriteOKPreferences = false;
    ModGlobal::WriteOKDocuments = true;
    ASSERT_TRUE(ModGlobal::WriteSavedFolderFile(trackFile.string()));
    EXPECT_FALSE(fs::exists(pointerFile()));
    // Reading finds the pointer in Documents with the same two flags set, so the writer and the
    // reader agree on the folder.
    EXPECT_EQ(ModGlobal::ReadSavedFolderFile()->absolutePath(), trackFile.string());
}

TEST_F(TrackingFiles, APointerThatCannotBeWrittenBeepsAndLeavesWhatIsThere) {
    // Installed here to keep hold of the fake sound service and its count of beeps.
    const auto fakes = fw::installFakeServices();
    fs::create_directory(pointerFile()); // a folder in the pointer's place
    EXPECT_FALSE(ModGlobal::WriteSavedFolderFile(trackFile.string()));
    EXPECT_EQ(fakes->sound->beeps, 1);
    EXPECT_TRUE(fs::is_directory(pointerFile()));
    fs::remove(pointerFile());
}

// An empty string means no ID is saved, whether the file is missing or holds just a line feed;
// nullopt means the file is there but cannot be read. Callers have to keep the two apart.
TEST_F(TrackingFiles, SavedInstructorIDRoundTrip) {
    EXPECT_EQ(ModGlobal::ReadSavedInstructorID(), std::string()); // none saved yet
    ASSERT_TRUE(ModGlobal::WriteSavedInstructorID("Müller@example.org"));
    EXPECT_EQ(readFileBytes(instructorFile()), fw::EncodeBase64("Müller@example.org") + "\n");
    EXPECT_EQ(ModGlobal::ReadSavedInstructorID(), "Müller@example.org");
    ASSERT_TRUE(ModGlobal::WriteSavedInstructorID(""));
    EXPECT_EQ(readFileBytes(instructorFile()), "\n");
    EXPECT_EQ(ModGlobal::ReadSavedInstructorID(), std::string());
    // Written by hand with its lines broken: the line ends are skipped.
    ASSERT_TRUE(fw::writeTextFile(instructorFile().string(),
                                  fw::EncodeBase64("a.very.long.instructor.address@example.org", 8),
                                  fw::Encoding::UTF8));
    EXPECT_EQ(ModGlobal::ReadSavedInstructorID(), "a.very.long.instructor.address@example.org");
    // There but unreadable: nothing, and no write over it.
    fs::remove(instructorFile());
    fs::create_directory(instructorFile());
    EXPECT_EQ(ModGlobal::ReadSavedInstructorID(), std::nullopt);
    EXPECT_FALSE(ModGlobal::WriteSavedInstructorID("x"));
}

} // namespace
