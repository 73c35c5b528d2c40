/*
 * Checks how the title fields are loaded from files on disk, without opening a window.
 * `loadSplashTitleFields` takes no arguments and returns nothing: it finds the folder through
 * `ModGlobal::fMaster`, takes an entry from `titles.dat`, reads the description which that entry
 * names, and leaves the results in `ModGlobal`. A test therefore writes the files, makes the call
 * and then reads the globals, which have to be reset beforehand so that values from an earlier
 * load cannot pass for new ones.
 */
#include "app/ModGlobal.h"
#include "startup/SplashTitle.h"

#include "book/EncipheredDescription.h"

#include "framework/files/TextStreams.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/services/FakeServices.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class SplashTitleFiles : public ::testing::Test {
protected:
    ScratchFolder scratch{"splash"};
    // The member shares its name with the namespace, but `app::loadSplashTitleFields()` still
    // finds the function, since a name before `::` is looked up among namespaces and types and not
    // among variables.
    fs::path app{scratch.path()};

    void SetUp() override {
        ModGlobal::resetToDefaults();
        ModGlobal::fMaster = fw::FolderItem::fromAbsolutePath(app.string());
    }

    void write(const std::string& name, const std::string& text,
               fw::Encoding encoding = fw::Encoding::MacRoman) {
        ASSERT_TRUE(fw::writeTextFile((app / name).string(), text, encoding));
    }
    void writeEnciphered(const std::string& name, const std::string& text,
                         const std::string& password) {
        const auto envelope = fw::EncryptToEnvelope(text, password);
        ASSERT_TRUE(envelope.ok);
        write(name, envelope.data, fw::Encoding::UTF8);
    }
};

TEST_F(SplashTitleFiles, PlainDescriptionGivesTheTitle) {
    write("titles.dat", "Weather\tWeather and Climate\r\n\r\n");
    write("Weather.dat", "TITLE|Weather and Climate\r\nTITLEID|WXC101\r\nCOPYRIGHTS|© 2026|\r\n");
    app::loadSplashTitleFields();
    EXPECT_EQ(ModGlobal::TitleFolder, "Weather");
    EXPECT_FALSE(ModGlobal::UseTPFConfig);
    EXPECT_EQ(ModGlobal::BookTitle, "Weather and Climate");
    EXPECT_EQ(ModGlobal::TitleID, "WXC101");
    EXPECT_EQ(ModGlobal::Copyrights, "© 2026\n");
}

TEST_F(SplashTitleFiles, EncipheredDescriptionUsesTheBookPassword) {
    write("titles.dat", "Biology");
    writeEnciphered("Biology.inx", "TITLE|Biology Today\r\nTITLEID|BIO101\r\n",
                    book::descriptionPassword("Biology"));
    app::loadSplashTitleFields();
    EXPECT_EQ(ModGlobal::BookTitle, "Biology Today");
    EXPECT_EQ(ModGlobal::TitleID, "BIO101");
}

// The enciphered forms' lines end in CR, LF or CR LF, as the book window reads them.
TEST_F(SplashTitleFiles, EncipheredLinesEndAtEveryLineEnd) {
    for (const char* end : {"\r", "\n", "\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        // Without a reset in each pass, the title left by the CR pass would satisfy the checks for
        // LF and CR LF.
        ModGlobal::resetToDefaults();
        ModGlobal::fMaster = fw::FolderItem::fromAbsolutePath(app.string());
        write("titles.dat", "Biology");
        const std::string e = end;
        writeEnciphered("Biology.inx",
                        "TITLEID|BIO101" + e + "TITLE|Biology Today" + e + "COPYRIGHTS|A|B" + e +
                            "LASTPAGE|250",
                        book::descriptionPassword("Biology"));
        app::loadSplashTitleFields();
        EXPECT_EQ(ModGlobal::BookTitle, "Biology Today");
        EXPECT_EQ(ModGlobal::TitleID, "BIO101");
        EXPECT_EQ(ModGlobal::Copyrights, "A\nB\n");
    }
}

TEST_F(SplashTitleFiles, ProjectFileUsesTheProjectPasswordOfItsNameAsWritten) {
    write("titles.dat", "Demo.TPF\n");
    // For an entry ending in `.TPF` the whole name serves as file name, password source and
    // `TitleFolder`, whereas `Biology` is read from `Biology.inx`.
    writeEnciphered("Demo.TPF", "TITLEID|DEMO\r\n", book::projectPassword("Demo.TPF"));
    app::loadSplashTitleFields();
    EXPECT_TRUE(ModGlobal::UseTPFConfig);
    EXPECT_EQ(ModGlobal::TitleFolder, "Demo.TPF");
    EXPECT_EQ(ModGlobal::TitleID, "DEMO");
}

TEST_F(SplashTitleFiles, SeveralTitlesAreReportedAndTheFirstIsRead) {
    // The fakes record message boxes, so the report can be read back afterwards. The record adds
    // up over both loads, which is why the count must still be 1 at the end.
    const auto fakes = fw::installFakeServices();
    write("titles.dat", "Weather\r\nBiology\r\n");
    write("Weather.dat", "TITLE|Weather and Climate\r\n");
    app::loadSplashTitleFields();
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].text, "Multiple titles found");
    EXPECT_EQ(fakes->messageBoxes->shown[0].title, "Title List");
    EXPECT_EQ(ModGlobal::BookTitle, "Weather and Climate");

    // Blank lines after the one title are no titles.
    write("titles.dat", "Weather\r\n\r\n\r\n");
    app::loadSplashTitleFields();
    EXPECT_EQ(fakes->messageBoxes->shown.size(), 1u);
}

TEST_F(SplashTitleFiles, WrongPasswordOrMissingFilesGiveNoTitle) {
    write("titles.dat", "Biology");
    writeEnciphered("Biology.inx", "TITLE|Biology Today\r\n", "not the password");
    app::loadSplashTitleFields();
    EXPECT_EQ(ModGlobal::BookTitle, "");
    // The folder name comes from the title list, so it is set even though the description could
    // not be deciphered.
    EXPECT_EQ(ModGlobal::TitleFolder, "Biology");

    fs::remove(app / "titles.dat");
    ModGlobal::TitleFolder = std::string("earlier");
    app::loadSplashTitleFields();
    // With no title list the load leaves the earlier folder name as it was.
    EXPECT_EQ(ModGlobal::TitleFolder, "earlier");
    EXPECT_EQ(ModGlobal::BookTitle, "");
}

TEST_F(SplashTitleFiles, TitleListEntryNeverLeavesTheApplicationFolder) {
    fs::create_directories(app / "inner");
    // The file really exists where the entry points, so a blank title shows that the entry was
    // turned down and not that nothing was found.
    write("inner/Secret.dat", "TITLE|Not this one\r\n");
    write("titles.dat", "inner/Secret");
    app::loadSplashTitleFields();
    EXPECT_EQ(ModGlobal::BookTitle, "");
}

} // namespace
