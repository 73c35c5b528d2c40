// The start-up as it runs: the splash reads the title fields, then the book window opens, on
// copies of the sample book damaged in one way each. A book that cannot be opened ends with its
// messages and exit status 1, and no window stays open on nothing; numbers the book can hold
// open the book.
#include "BookWindowTest.h"

#include "app/MyMenu.h"
#include "framework/files/StandardFolders.h"
#include "startup/SplashTitle.h"
#include "support/TestFiles.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const char* const kConfiguration = "Missing or invalid configuration file--cannot continue.";

struct StartUpCase {
    const char* name;
    const char* titles;          // nullptr: no titles.dat
    const char* descriptionRows; // added to the sample's plain description; nullptr: none added
    bool replaceDescription;     // the rows are the whole description
    std::vector<std::string> messages;
};

class StartUpRefusals : public BookWindowTest {
protected:
    void SetUp() override {
        BookWindowTest::SetUp();
        ASSERT_TRUE(useSampleCopy("book", "Weather.dat", appFolder))
            << "the sample book has not been generated";
        sampleDescription = readFileBytes((appFolder / "Weather.dat").string());
    }
    void TearDown() override {
        BookWindowTest::TearDown();
        fw::setApplicationFolder("");
    }

    // The splash's reading, then the book window's start-up, as the program runs them.
    void startUp(const StartUpCase& c) {
        fs::remove(appFolder / "titles.dat");
        if (c.titles)
            std::ofstream(appFolder / "titles.dat", std::ios::binary) << c.titles;
        std::ofstream description(appFolder / "Weather.dat", std::ios::binary);
        if (c.replaceDescription)
            description << c.descriptionRows;
        else
            description << sampleDescription << (c.descriptionRows ? c.descriptionRows : "");
        description.close();
        ModGlobal::resetToDefaults();
        ModGlobal::fMaster = fw::applicationFolder();
        MyMenu::instance();
        app::loadSplashTitleFields();
        Pages::instance();
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& box : fakes->messageBoxes->shown)
            texts.push_back(box.title.empty() ? box.text : box.title + ": " + box.text);
        return texts;
    }

    ScratchFolder scratch{"start-up"};
    fs::path appFolder{scratch.path()};
    std::string sampleDescription;
};

TEST_F(StartUpRefusals, ABookThatCannotOpenEndsWithItsMessagesAndStatusOne) {
    const std::vector<std::string> noTitles = {"Title List: No titles found", kConfiguration};
    const std::vector<StartUpCase> cases = {
        {"no title list", nullptr, nullptr, false, noTitles},
        {"an empty title list", "", nullptr, false, noTitles},
        {"two titles",
         "Weather\tWeather and Climate\r\nOther\r\n",
         nullptr,
         false,
         {"Title List: Multiple titles found", "Title List: Multiple titles found",
          kConfiguration}},
        {"a name that leaves the folder", "../Weather\n", nullptr, false, {kConfiguration}},
        {"a description with a title identifier alone",
         "Weather\n",
         "TITLEID|WXC101\n",
         true,
         {kConfiguration}},
        {"no pages", "Weather\n", "LASTPAGE|0\n", false, {kConfiguration}},
        {"a negative page count", "Weather\n", "LASTPAGE|-5\n", false, {kConfiguration}},
        {"a page count in words", "Weather\n", "LASTPAGE|abc\n", false, {kConfiguration}},
        {"more pages than a book holds",
         "Weather\n",
         "LASTPAGE|2147483647\n",
         false,
         {kConfiguration}},
        {"a hundred million pages", "Weather\n", "LASTPAGE|100000000\n", false, {kConfiguration}},
    };
    for (const StartUpCase& c : cases) {
        TearDown();
        SetUp();
        startUp(c);
        EXPECT_EQ(messages(), c.messages) << c.name;
        EXPECT_TRUE(fw::app().quitRequested()) << c.name;
        EXPECT_EQ(fw::app().exitStatus(), 1) << c.name;
        EXPECT_EQ(Pages::ifOpen(), nullptr) << c.name;
        EXPECT_LE(ModGlobal::Annotations.size(), 2u) << c.name;
    }
}

// Front-matter counts and offsets far past the book are ignored: the book opens at its own
// numbers, and nothing overflows on the way (the sanitizer build checks that too).
TEST_F(StartUpRefusals, NumbersPastTheBookAreIgnoredAndTheBookOpens) {
    const std::vector<StartUpCase> cases = {
        {"front matter", "Weather\n", "FMPAGES|2147483647\n", false, {}},
        {"first chapter offset", "Weather\n", "CHAP1_OFFSET|2147483647\n", false, {}},
        {"both",
         "Weather\n",
         "FMPAGES|2147483647\nCHAP1_OFFSET|2147483647\nOPENTOPAGE|0\n",
         false,
         {}},
    };
    for (const StartUpCase& c : cases) {
        TearDown();
        SetUp();
        startUp(c);
        EXPECT_EQ(messages(), c.messages) << c.name;
        EXPECT_FALSE(fw::app().quitRequested()) << c.name;
        Pages* pages = Pages::ifOpen();
        ASSERT_NE(pages, nullptr) << c.name;
        EXPECT_EQ(pages->FMPages, 6) << c.name;
        EXPECT_GE(pages->CurPage, 1) << c.name;
        EXPECT_LE(pages->CurPage, pages->LastPage) << c.name;
    }
}

} // namespace
