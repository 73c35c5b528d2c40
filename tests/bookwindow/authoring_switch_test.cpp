// Authoring mode on the generated sample project: the process button's switch (the hot-link list
// beside the book window, the button's pictures, the refresh timer, the keys, the hot spots), the
// page's hot links kept when authoring ends by the switch, by the screen check or by the book
// window's close, and a bulk hot-link book that never switches.
#include "BookWindowTest.h"

#include "app/MyMenu.h"
#include "app/TaggedControls.h"
#include "authoring/HotList.h"
#include "authoring/HotListWindow.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextField.h"
#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/files/StandardFolders.h"
#include "framework/ui/Timer.h"
#include "support/TestFiles.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

class AuthoringSwitch : public BookWindowTest {
protected:
    void SetUp() override {
        BookWindowTest::SetUp();
        // The build generates the sample project: a test that cannot have it fails.
        ASSERT_TRUE(useSampleCopy("project", "Weather.tpf", appFolder))
            << "the sample project has not been generated";
        screen = std::make_shared<fw::FakeScreen>();
        fw::services().setScreen(screen);
        MyMenu::instance();
        fs::remove(fw::SpecialFolder::Preferences()->absolutePath() + "/WXC101-bookmark.dat");
    }
    Pages& open() {
        Pages* pages = Pages::instance();
        EXPECT_NE(pages, nullptr);
        return *pages;
    }
    // Internal page 9, printed 3: four hot links.
    Pages& openAtPage9() {
        Pages& p = open();
        p.CurPage = 9;
        p.LoadPage();
        return p;
    }
    std::string stored(const std::string& name) const {
        return readFileBytes(appFolder / "Weather" / name);
    }
    authoring::HotList* list() const { return authoring::hotListIfOpen(); }

    ScratchFolder scratch{"authoring"};
    fs::path appFolder{scratch.path()};
    std::shared_ptr<fw::FakeScreen> screen;
};

TEST_F(AuthoringSwitch, TheProcessButtonOpensTheListBesideTheBookWindowAndClosesItAgain) {
    Pages& p = openAtPage9();
    ASSERT_TRUE(ModGlobal::UseTPFConfig);
    EXPECT_TRUE(p.btnProcess()->Visible());
    EXPECT_EQ(p.btnProcess()->Width(), 64); // btnProcess2.png: reading
    const std::string page9 = stored("page9.dat");
    p.txtAnswer(3)->setText("left over");

    p.btnProcess_MouseUp(*p.btnProcess(), 1, 1);
    ASSERT_TRUE(ModGlobal::AuthModeFlag);
    ASSERT_NE(list(), nullptr);
    EXPECT_TRUE(list()->Visible());
    EXPECT_EQ(list()->Height(), 600);
    EXPECT_EQ(list()->Left(), p.Left() + p.Width() + 10);
    EXPECT_EQ(list()->Top(), p.Top());
    EXPECT_EQ(list()->Title(), "page9.dat");
    EXPECT_EQ(list()->lbHot()->ListCount(), 4);
    EXPECT_EQ(p.btnProcess()->Width(), 96); // btnProcess.png: authoring
    EXPECT_EQ(p.tmrMacRefresh()->Mode(), fw::Timer::kMultiple);
    EXPECT_TRUE(ModGlobal::NoKeyFlag);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(p.HotSpot(i)->Top(), p.HideMP) << i;

    // Moved by the author, then switched off: the place is remembered, the list stored.
    list()->setLeft(900);
    list()->setTop(120);
    list()->lbHot()->AddRow(
        std::vector<std::string>{"5", "HOT", "100", "700", "80", "30", "13.pag"});
    p.btnProcess_MouseUp(*p.btnProcess(), 1, 1);
    EXPECT_FALSE(ModGlobal::AuthModeFlag);
    EXPECT_FALSE(ModGlobal::NoKeyFlag);
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(ModGlobal::HotListLeft, 900);
    EXPECT_EQ(ModGlobal::HotListTop, 120);
    EXPECT_EQ(p.tmrMacRefresh()->Mode(), fw::Timer::kOff);
    EXPECT_EQ(p.btnProcess()->Width(), 64);
    EXPECT_EQ(p.txtAnswer(3)->Text(), "");
    EXPECT_EQ(stored("page9.dat"), page9 + "HOT|100|700|80|30|13.pag|\r\n");
    // Read again for reading: the new record is hot spot 4, over its rectangle.
    EXPECT_EQ(p.HotSpot(4)->Tag(), "13.pag");
    EXPECT_EQ(p.HotSpot(4)->Left(), 100 + p.LeftOffset);

    // On again: where the author left it.
    p.btnProcess_MouseUp(*p.btnProcess(), 1, 1);
    EXPECT_EQ(list()->Left(), 900);
    EXPECT_EQ(list()->Top(), 120);
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
}

// A page whose picture cannot be shown while authoring: the previous picture stays, but the
// hot-link list holds the page's own records, so leaving the page stores them as they were, and
// the page shown before keeps its own.
TEST_F(AuthoringSwitch, APageThatCannotBeShownListsItsOwnRecordsWhileAuthoring) {
    // The book reads its page files (not its bulk page-image file), and page 12's is missing.
    fs::remove(appFolder / "Weather" / "Weather.qvs");
    fs::remove(appFolder / "Weather" / "page12.pag");
    Pages& p = openAtPage9();
    const std::string page9 = stored("page9.dat");
    const std::string page12 = stored("page12.dat");
    ASSERT_FALSE(page12.empty());
    p.SwitchbtnProcess();
    ASSERT_TRUE(ModGlobal::AuthModeFlag);

    fw::TestDriver::type(*p.efPage(), "6\r"); // printed 6: internal 12
    EXPECT_EQ(p.CurPage, 12);
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].text,
              "Could not locate file page12.pag in folder Weather.");
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->Title(), "page12.dat");
    const int records = list()->lbHot()->ListCount();
    EXPECT_GT(records, 0);
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, records);
    EXPECT_EQ(p.lbDat()->ListCount(), 0); // nothing placed over page 9's picture

    fw::TestDriver::click(*p.btnGoBack());
    EXPECT_EQ(p.CurPage, 9);
    EXPECT_EQ(list()->Title(), "page9.dat");
    EXPECT_EQ(stored("page12.dat"), page12);
    EXPECT_EQ(stored("page9.dat"), page9);
}

TEST_F(AuthoringSwitch, AListThatCannotBeStoredKeepsAuthoringOnUntilTheAuthorLeavesIt) {
    Pages& p = openAtPage9();
    p.SwitchbtnProcess();
    ASSERT_TRUE(ModGlobal::AuthModeFlag);
    const std::string book = (appFolder / "Weather").string();
    fw::FolderItem::setAccessProbeForTests([book](const std::string& path, bool write) {
        return write && path == book ? std::optional<bool>(false) : std::nullopt;
    });
    list()->lbHot()->AddRow(std::vector<std::string>{"5", "HOT", "1", "2", "30", "30", "x.pag"});
    fakes->messageBoxes->answers = {fw::kAnswerOK, fw::kAnswerCancel};
    p.SwitchbtnProcess();
    EXPECT_TRUE(ModGlobal::AuthModeFlag);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->lbHot()->ListCount(), 5);
    EXPECT_EQ(p.tmrMacRefresh()->Mode(), fw::Timer::kMultiple);

    fakes->messageBoxes->answers = {fw::kAnswerOK, fw::kAnswerOK};
    p.SwitchbtnProcess();
    fw::FolderItem::setAccessProbeForTests({});
    EXPECT_FALSE(ModGlobal::AuthModeFlag);
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(fakes->messageBoxes->shown.size(), 4u);
    EXPECT_EQ(stored("page9.dat").find("x.pag"), std::string::npos);
}

TEST_F(AuthoringSwitch, TheProcessButtonsPicturesAreOptional) {
    Pages& p = open();
    const struct {
        const char* name;
        std::string bytes; // empty: removed
        int widthAfterOn;
    } cases[] = {
        {"missing", "", 64},
        {"not a picture", "not a PNG", 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path on = appFolder / "Weather" / "btnProcess.png";
        fs::remove(on);
        if (!c.bytes.empty()) {
            ASSERT_TRUE(fw::writeTextFile(on.string(), c.bytes, fw::Encoding::None));
        }
        p.SwitchbtnProcess();
        EXPECT_TRUE(ModGlobal::AuthModeFlag);
        EXPECT_EQ(p.btnProcess()->Width(), c.widthAfterOn);
        p.SwitchbtnProcess();
        EXPECT_FALSE(ModGlobal::AuthModeFlag);
    }
}

// Switching on reads the project into the list and writes nothing: the file's bytes stay, the
// options show what the file holds and the row buttons wait for a row, also once the windows have
// settled and the refresh timer has run; a row click then enables them.
TEST_F(AuthoringSwitch, SwitchingOnWritesNothingAndSelectsNothing) {
    Pages& p = openAtPage9();
    const std::string project = readFileBytes(appFolder / "Weather.tpf");
    p.btnProcess_MouseUp(*p.btnProcess(), 1, 1);
    ASSERT_NE(list(), nullptr);
    fw::doEvents(2000);
    EXPECT_TRUE(readFileBytes(appFolder / "Weather.tpf") == project) << "the project was written";
    EXPECT_EQ(list()->efFMPages()->Text(), "6");
    EXPECT_EQ(list()->efLastPage()->Text(), "28");
    EXPECT_EQ(list()->efLastPageDup()->Text(), "27"); // the cover left out
    const std::initializer_list<fw::Control*> rowButtons{list()->pbDeleteRow(), list()->pbMoveUp(),
                                                         list()->pbMoveDown(), list()->bbRedraw()};
    for (fw::Control* button : rowButtons)
        EXPECT_FALSE(button->Enabled()) << button->Name();
    EXPECT_EQ(list()->curHotRow, 0);

    const auto clicked = fw::TestDriver::runScript("cell HotList.lbHot 1 1\nwait 600");
    ASSERT_TRUE(clicked.ok) << clicked.error;
    EXPECT_EQ(list()->curHotRow, 2);
    for (fw::Control* button : rowButtons)
        EXPECT_TRUE(button->Enabled()) << button->Name();
    EXPECT_TRUE(readFileBytes(appFolder / "Weather.tpf") == project) << "the project was written";
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
}

// Authoring rests the keys: a key tapped in its windows does not act on the book once authoring
// ends by either switch, as the key state keeps no tap from meanwhile.
TEST_F(AuthoringSwitch, KeysTappedWhileAuthoringAreNotSeenOnceItEnds) {
    Pages& p = openAtPage9();
    auto keys = std::make_shared<fw::FakeKeyState>();
    fw::services().setKeyState(keys);
    ASSERT_TRUE(p.PollTimer()->Enabled());
    const std::vector<std::pair<const char*, std::function<void()>>> switches = {
        {"process button", [&] { p.btnProcess_MouseUp(*p.btnProcess(), 1, 1); }},
        {"page label", [&] { p.btnGoToPageText_MouseUp(*p.btnGoToPageText(), 1, 1); }}};
    for (const auto& [name, authoringSwitch] : switches) {
        authoringSwitch();
        ASSERT_TRUE(ModGlobal::AuthModeFlag) << name;
        keys->press("RIGHT");
        keys->release("RIGHT");
        authoringSwitch();
        ASSERT_FALSE(ModGlobal::AuthModeFlag) << name;
        EXPECT_FALSE(keys->isDown("RIGHT")) << name;
    }
}

TEST_F(AuthoringSwitch, ABookWithABulkHotLinkFileNeverSwitches) {
    Pages& p = openAtPage9();
    p.BulkDAT = true;
    p.SwitchbtnProcess();
    p.btnGoToPageText_MouseUp(*p.btnGoToPageText(), 1, 1);
    EXPECT_FALSE(ModGlobal::AuthModeFlag);
    EXPECT_FALSE(ModGlobal::NoKeyFlag);
    EXPECT_EQ(p.tmrMacRefresh()->Mode(), fw::Timer::kOff);
    EXPECT_EQ(list(), nullptr);
}

// How authoring ends with the program, asking nobody whether to stay.
enum class ProgramEnd { ScreenCheck, Signal, BookWindowClosing };

class AuthoringAtTheEnd : public AuthoringSwitch,
                          public ::testing::WithParamInterface<ProgramEnd> {};

TEST_P(AuthoringAtTheEnd, KeepsThePagesHotLinks) {
    Pages& p = openAtPage9();
    const std::string page9 = stored("page9.dat");
    p.SwitchbtnProcess();
    list()->lbHot()->AddRow(std::vector<std::string>{"5", "SAV", "1", "2", "30", "30", "s"});
    switch (GetParam()) {
    case ProgramEnd::ScreenCheck:
        screen->availableRect.width = 800;
        p.CheckScreenRes();
        // A quit that authoring mode no longer refuses.
        EXPECT_TRUE(fw::app().quitRequested());
        break;
    case ProgramEnd::Signal:
        p.endAuthoringForQuit(true);
        break;
    case ProgramEnd::BookWindowClosing:
        p.closeWithoutAsking(true);
        break;
    }
    EXPECT_FALSE(ModGlobal::AuthModeFlag);
    EXPECT_FALSE(ModGlobal::NoKeyFlag);
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(stored("page9.dat"), page9 + "SAV|1|2|30|30|s|\r\n");
}

INSTANTIATE_TEST_SUITE_P(Ends, AuthoringAtTheEnd,
                         ::testing::Values(ProgramEnd::ScreenCheck, ProgramEnd::Signal,
                                           ProgramEnd::BookWindowClosing),
                         [](const auto& info) {
                             switch (info.param) {
                             case ProgramEnd::ScreenCheck:
                                 return "ScreenCheck";
                             case ProgramEnd::Signal:
                                 return "Signal";
                             case ProgramEnd::BookWindowClosing:
                                 return "BookWindowClosing";
                             }
                             return "";
                         });

} // namespace
