/*
 * Checks how App answers quitting, unhandled failures, closing, activation and opening, and how
 * two picture resources load from disk. The event tests share one fixture, which swaps in fake
 * services so that message boxes and the clipboard can be read back. The application object, menu
 * bar and ModGlobal outlive a single test, so they are reset on both sides of each fixture test.
 */
#include "app/App.h"
#include "app/ModGlobal.h"
#include "app/MyMenu.h"

#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/files/StandardFolders.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

class AppEvents : public ::testing::Test {
protected:
    // Members are built in this order, so the fakes are in place before App is constructed. Both
    // exist before SetUp runs.
    std::shared_ptr<fw::FakeServices> fakes = fw::installFakeServices();
    App app{fw::app()};

    void SetUp() override {
        ModGlobal::resetToDefaults();
        fw::resetMenuBar();
        fw::app().resetQuitState();
    }
    void TearDown() override {
        fw::app().resetQuitState();
        fw::resetMenuBar();
        ModGlobal::resetToDefaults();
    }
    // The texts of all message boxes shown since the fakes were installed, oldest first; nothing
    // clears them between two steps of a test.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& shown : fakes->messageBoxes->shown)
            texts.push_back(shown.text);
        return texts;
    }
};

TEST_F(AppEvents, QuitIsRefusedWhileAuthoringAndAllowedAfter) {
    ModGlobal::AuthModeFlag = true;
    fw::app().quit();
    EXPECT_FALSE(fw::app().quitRequested());
    EXPECT_EQ(messages(), std::vector<std::string>{App::kAuthoringQuitMessage});

    ModGlobal::AuthModeFlag = false;
    fw::app().quit();
    EXPECT_TRUE(fw::app().quitRequested());
    // Still the one message from the refused attempt: the second quit asked nothing.
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(AppEvents, TheQuitItemAsksTheSameQuestion) {
    ModGlobal::AuthModeFlag = true;
    // Choosing the item succeeds even though the quit is refused; the refusal shows only in
    // quitRequested.
    ASSERT_TRUE(fw::chooseMenuItem(MyMenu::instance().find("mnuFileQuit")));
    EXPECT_FALSE(fw::app().quitRequested());
    EXPECT_EQ(messages(), std::vector<std::string>{App::kAuthoringQuitMessage});

    ModGlobal::AuthModeFlag = false;
    fw::chooseMenuItem(MyMenu::instance().find("mnuFileQuit"));
    EXPECT_TRUE(fw::app().quitRequested());
}

TEST_F(AppEvents, AnUnhandledFailureShowsOneMessageAndEndsWithAFailureStatus) {
    // Deferred so that the exception is thrown inside run(), which must turn it into a status
    // instead of letting it escape.
    fw::defer([] { throw std::runtime_error("page table damaged"); });
    const int status = fw::app().run();
    EXPECT_NE(status, 0);
    EXPECT_EQ(messages(), std::vector<std::string>{App::kUnhandledMessage});
}

TEST_F(AppEvents, ClosingClearsOnlyTheProgramsOwnClipboardRecords) {
    // Each pair holds the clipboard before and after closing. Texts that begin with a record's
    // marker are emptied, while "A QVR record inside" shows that the marker further in is not
    // enough.
    for (const auto& [text, left] : std::vector<std::pair<std::string, std::string>>{
             {"QVR|Quiz 1|12/16/2026|10:02|10|8|80%", ""},
             {"qvrips|10|20|300|200", ""},
             {"Notes the user copied", "Notes the user copied"},
             {"A QVR record inside", "A QVR record inside"},
             {"", ""}}) {
        fakes->clipboard->contents = text;
        app.Event_Close();
        EXPECT_EQ(fakes->clipboard->contents, left) << text;
    }
}

TEST_F(AppEvents, ActivationSwitchesKeyboardActions) {
    app.Event_Activate();
    EXPECT_TRUE(ModGlobal::AppIsActive);
    app.Event_Deactivate();
    EXPECT_FALSE(ModGlobal::AppIsActive);
}

TEST_F(AppEvents, OpeningSetsAutoQuit) {
    // Switched off first, so that the true value below can only come from Event_Open.
    fw::app().setAutoQuit(false);
    app.Event_Open();
    EXPECT_TRUE(fw::app().autoQuit());
    fw::app().setAutoQuit(false);
}

TEST(AppResources, AuthoringPictureAndRedrawCursorLoadOnceTheFilesArePresent) {
    // The test program's resources folder starts without the pictures the program ships.
    const std::filesystem::path resources(fw::SpecialFolder::Resources().absolutePath());
    const std::filesystem::path shipped = std::filesystem::path(TESSEL_SOURCE_DIR) / "resources";
    // With the folder gone both loaders must report nothing. The same calls have to succeed after
    // the copy below, so a failed load must not be remembered.
    std::filesystem::remove_all(resources);
    EXPECT_TRUE(btnAuthorGraphic().isNull());
    EXPECT_EQ(txparrow(), std::nullopt);

    std::filesystem::create_directories(resources);
    for (const char* name : {"btnAuthorGraphic.PNG", "txparrow.png"})
        std::filesystem::copy_file(shipped / name, resources / name);
    const fw::Picture picture = btnAuthorGraphic();
    // Stops here on a null picture, whose width and height would say nothing.
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 72);
    EXPECT_EQ(picture.height(), 24);
    EXPECT_EQ(txparrow(), fw::Cursor::TxpArrow);
    std::filesystem::remove_all(resources);
}

} // namespace
