#include "app/ModGlobal.h"

#include "framework/Base64.h"
#include "framework/PasswordCipher.h"
#include "framework/StandardFolders.h"
#include "framework/TextStreams.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A scratch application folder with a book folder "Book", and the saved-folder pointer in the
// Preferences folder.
class TrackingFiles : public ::testing::Test {
protected:
    ScratchFolder scratch{"tracking"};
    fs::path root{scratch.path()};
    fs::path trackFile = root / "tracking-42.tk3";

    void SetUp() override {
        ModGlobal::resetToDefaults();
        fs::create_directories(root / "app" / "Book");
        ModGlobal::fMaster = fw::FolderItem::fromAbsolutePath((root / "app").string());
        ModGlobal::TitleFolder = "Book";
    }
    void TearDown() override { fs::remove(pointerFile()); }
    static fs::path pointerFile() {
        return fs::path(fw::SpecialFolder::Preferences()->absolutePath()) / "QVR-savedfolder.dat";
    }
    static void writePointer(const fs::path& target) {
        ASSERT_TRUE(fw::writeTextFile(
            pointerFile().string(), fw::EncodeBase64(target.string()) + "\n", fw::Encoding::UTF8));
    }
};

TEST_F(TrackingFiles, WrittenTrackingTextReadsBackThroughThePointer) {
    const std::string text = "|Ann|Lee|42|B|Quiz 1|12/16/2026|10:02|8|10|80%|";
    ModGlobal::QVR_Encrypt(text, trackFile.string());
    EXPECT_FALSE(ModGlobal::WriteFailedFlag);
    EXPECT_EQ(readFileBytes(trackFile), ModGlobal::scrambleText(text));
    writePointer(trackFile);
    EXPECT_EQ(ModGlobal::QVR_Decrypt(trackFile.string()), text);

    ModGlobal::ReadNewTrackingFields();
    EXPECT_EQ(ModGlobal::curID, "42");
    EXPECT_EQ(ModGlobal::curSection, "B");
    EXPECT_EQ(ModGlobal::NewTrackingFields, "|Ann|Lee|42|B|");
}

TEST_F(TrackingFiles, ReadFailsWhenThePointerNamesADeletedFile) {
    ModGlobal::QVR_Encrypt("|Ann|Lee|42|B|", trackFile.string());
    writePointer(root / "moved-away.tk3");
    EXPECT_EQ(ModGlobal::QVR_Decrypt(trackFile.string()), std::nullopt);

    ModGlobal::curID = std::string("earlier");
    ModGlobal::ReadNewTrackingFields();
    EXPECT_EQ(ModGlobal::curID, "earlier");
}

TEST_F(TrackingFiles, ReadFailsForAMissingOrDamagedFile) {
    writePointer(trackFile);
    EXPECT_EQ(ModGlobal::QVR_Decrypt(trackFile.string()), std::nullopt);
    ASSERT_TRUE(
        fw::writeTextFile(trackFile.string(), "not a *scrambled* text", fw::Encoding::MacRoman));
    EXPECT_EQ(ModGlobal::QVR_Decrypt(trackFile.string()), std::nullopt);
}

TEST_F(TrackingFiles, FailedWritesSetTheFlagAndLeaveFilesAlone) {
    for (const fs::path& target : {root / "missing-folder" / "t.tk3", root / "app" / "Book"}) {
        ModGlobal::WriteFailedFlag = false;
        ModGlobal::QVR_Encrypt("|Ann|", target.string());
        EXPECT_TRUE(ModGlobal::WriteFailedFlag) << target;
    }
    EXPECT_TRUE(fs::is_directory(root / "app" / "Book"));
    EXPECT_FALSE(fs::exists(root / "missing-folder"));
    // A failure is never cleared by a later success: the caller clears the flag.
    ModGlobal::QVR_Encrypt("|Ann|", trackFile.string());
    EXPECT_TRUE(ModGlobal::WriteFailedFlag);
}

TEST_F(TrackingFiles, RawReadersUnscrambleBookAndTemporaryFiles) {
    const std::string bank = "1. Which cloud brings rain?\r\nA. Nimbus\r\n";
    ASSERT_TRUE(fw::writeTextFile((root / "app" / "Book" / "chap1.qz2").string(),
                                  ModGlobal::scrambleText(bank), fw::Encoding::MacRoman));
    EXPECT_EQ(ModGlobal::QVR_RawDecrypt("chap1.qz2"), bank);
    EXPECT_EQ(ModGlobal::QVR_RawDecrypt("chap9.qz2"), std::nullopt);
    EXPECT_EQ(ModGlobal::QVR_RawDecrypt("../chap1.qz2"), std::nullopt);

    const fs::path temporary(fw::SpecialFolder::Temporary()->absolutePath());
    ASSERT_TRUE(fw::writeTextFile((temporary / "chap1.qz2").string(), ModGlobal::scrambleText(bank),
                                  fw::Encoding::MacRoman));
    EXPECT_EQ(ModGlobal::QVR_RawDecryptTemp("chap1.qz2"), bank);
    fs::remove(temporary / "chap1.qz2");
}

TEST_F(TrackingFiles, QuestionBanksDecipherWithTheBankPassword) {
    const std::string bank = "Midterm\r\n1. Größte Wolke?";
    const auto envelope = fw::EncryptToEnvelope(bank, "Kept by the quiz builder");
    ASSERT_TRUE(envelope.ok);
    ASSERT_TRUE(fw::writeTextFile((root / "app" / "Book" / "midterm.qz2").string(), envelope.data,
                                  fw::Encoding::UTF8));
    EXPECT_EQ(ModGlobal::QVR_ReadQZ2("midterm.qz2"), bank);

    ModGlobal::QuestionBankPassword = "another password";
    EXPECT_EQ(ModGlobal::QVR_ReadQZ2("midterm.qz2"), std::nullopt);
    EXPECT_EQ(ModGlobal::QVR_ReadQZ2("final.qz2"), std::nullopt);
}

} // namespace
