// The sample course book's own description files, read as the program reads them at start-up.

#include "BookFixture.h"

#include "book/SearchIndexFile.h"
#include "book/VideoInfo.h"
#include "framework/driver/TestDriver.h"

namespace {

// Starts the program on the sample course's description files and compares the titles, page
// numbers, menus and video list with fixed expectations. One test uses the plain source files, the
// other the built, enciphered ones. Both copy their files into the fixture's application folder
// first, because startUp() reads them there, and then look at ModGlobal, the page state and the
// menu items.
class SampleBook : public booktest::BookFixture {
public:
    void SetUp() override {
        BookFixture::SetUp();
        const std::filesystem::path source =
            std::filesystem::path(TESSEL_SOURCE_DIR) / "samples/book-src/app";
        // This form of copy_file throws on failure, so a missing sample file stops the set-up here
        // instead of showing up later as wrong titles.
        for (const char* name : {"titles.dat", "Weather.dat", "altmenu.txt"})
            std::filesystem::copy_file(source / name, appFolder / name);
        // copy_file makes no parent folders, so the subfolder has to exist before vidinfo.dat goes
        // in.
        std::filesystem::create_directories(appFolder / "Weather");
        std::filesystem::copy_file(source / "Weather/vidinfo.dat",
                                   appFolder / "Weather/vidinfo.dat");
    }
};

TEST_F(SampleBook, OpensWithItsTitlePagesMenusAndChapters) {
    ModGlobal::registerDumpState();
    ASSERT_TRUE(startUp());
    EXPECT_TRUE(messages().empty());
    // The dump shows what the description set.
    const std::string dump = fw::TestDriver::dumpJson();
    for (const char* entry :
         {"\"ModGlobal.BookTitle\": \"Weather and Climate: A Short Course\"",
          "\"ModGlobal.PageLoc\": \"Local\"", "\"ModGlobal.UseTPFConfig\": false",
          "\"ModGlobal.ShowTrackingDialog\": false", "\"Pages.OpenToPage\": 1",
          "\"ModGlobal.LastRealChapter\": 3", "\"ModGlobal.MaxChapter\": 3"})
        EXPECT_NE(dump.find(entry), std::string::npos) << entry;
    EXPECT_EQ(ModGlobal::TitleID, "WXC101");
    EXPECT_TRUE(ModGlobal::OpenToFMFlag);
    EXPECT_EQ(state.LastPage, 27);
    EXPECT_EQ(state.FMPages, 6);
    EXPECT_EQ(state.LastContentPage, 20);
    EXPECT_EQ(state.OrientationPageStart, 5);
    EXPECT_EQ(windowTitle(), "Weather and Climate: A Short Course");

    EXPECT_TRUE(item("mnuFileMenu").Visible());
    EXPECT_TRUE(item("mnuContentsMenu").Visible());
    EXPECT_EQ(item("mnuChapFM").Tag(), "1");
    EXPECT_EQ(item("mnuChap", 0).Text(), "Orientation");
    EXPECT_EQ(item("mnuChap", 2).Text(), "Chapter 2  Water in the Air");
    EXPECT_EQ(item("mnuChap", 1).Count(), 6);
    EXPECT_EQ(item("mnuChap", 2).Count(), 7);
    // Item(7) below is the eighth entry, so the test stops here if there are fewer.
    ASSERT_EQ(item("mnuChap", 3).Count(), 8);
    EXPECT_EQ(item("mnuChap", 3).Item(7)->Text(), "Further Reading");
    EXPECT_EQ(item("mnuChap", 3).Item(7)->Tag(), "21");
    EXPECT_TRUE(item("mnuChap", 3).Item(7)->Visible());
    // With MaxChapter at 3, the menu slot for a fourth chapter stays hidden.
    EXPECT_FALSE(item("mnuChap", 4).Visible());
    EXPECT_FALSE(item("mnuWeb", 1).Visible());
    EXPECT_TRUE(item("mnuWeb", 4).Visible());
    EXPECT_FALSE(item("mnuWeb", 5).Visible());
    EXPECT_EQ(item("mnuHelp", 3).Tag(), "ShowOptions");
    EXPECT_EQ(item("mnuHelp", 6).Text(), "About This Course...");
    EXPECT_EQ(item("mnuHelpMenu").Text(), "&Help");
    EXPECT_EQ(item("mnuWebLinksMenu").Text(), "Weather &Links");
    EXPECT_EQ(item("mnuFileQuit").Text(), "&Quit");
    EXPECT_EQ(ModGlobal::msgQCCorrect, "Well done, that is right.");

    book::Read_VidInfo(pages);
    EXPECT_GT(lbVidInfo.ListCount(), 0);
}

} // namespace

namespace {

// The generated sample book: its enciphered description and search index open with the
// program's passwords.
class GeneratedSampleBook : public booktest::BookFixture {};

TEST_F(GeneratedSampleBook, EncipheredDescriptionAndSearchIndexOpen) {
    const std::filesystem::path built = std::filesystem::path(TESSEL_BINARY_DIR) / "samples/book";
    // Checked before copying, so an ungenerated book gives the message below rather than a file
    // system exception.
    ASSERT_TRUE(std::filesystem::exists(built / "Weather.inx"))
        << "the sample book has not been generated";
    for (const char* name : {"titles.dat", "Weather.inx", "search.ndx"})
        std::filesystem::copy_file(built / name, appFolder / name);
    ASSERT_TRUE(startUp());
    EXPECT_EQ(ModGlobal::TitleID, "WXC101");
    // Only Weather.inx was copied, not Weather.dat, so the enciphered description must be the
    // source of these values.
    EXPECT_EQ(ModGlobal::TPFFIle, "Weather.inx");
    EXPECT_EQ(item("mnuChap", 3).Count(), 8);
    book::ReadSearchFile();
    // The page separator is plain text, so finding it shows that the index was deciphered.
    EXPECT_NE(ModGlobal::TXPSearchText.find("%----------------------- Page"), std::string::npos);
}

} // namespace
