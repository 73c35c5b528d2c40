/*
 * Runs the splash window inside the test process, over a book folder that each test fills for
 * itself. A test writes the title files and sets `showBookWindow` before it asks `fw::Implicit`
 * for the splash, because making the window already reads the files into `ModGlobal` and the
 * labels. The hand-over comes later, while the test pumps the event loop. The application folder,
 * the hook, the `ModGlobal` values and the open windows are shared by the whole process, so the
 * fixture sets them up and puts them back around each test.
 */
#include "app/ModGlobal.h"
#include "startup/SplashScreen.h"

#include "book/EncipheredDescription.h"

#include "framework/controls/Label.h"
#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/files/TextStreams.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Timer.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class SplashWindow : public ::testing::Test {
protected:
    ScratchFolder scratch{"splash-window"};
    fs::path folder{scratch.path()};
    // Taken when the fixture is constructed, before `SetUp` points the application at the scratch
    // folder.
    std::string savedAppFolder = fw::app().appFolder();

    void SetUp() override {
        ModGlobal::resetToDefaults();
        fw::app().setAppFolder(folder.string());
    }
    // Each test starts as the program does, with no splash made yet.
    void TearDown() override {
        // The hook goes first: it may hold references to locals of the test body, which has ended,
        // so nothing that happens while the windows are destroyed may call it.
        SplashScreen::showBookWindow = nullptr;
        fw::Window::destroyAll();
        fw::app().setAppFolder(savedAppFolder);
    }
    void write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(fw::writeTextFile((folder / name).string(), text, fw::Encoding::MacRoman));
    }
};

TEST_F(SplashWindow, ShowsTheBookTitleSizedByItsLengthAndHandsOverOnce) {
    write("titles.dat", "Weather\tWeather and Climate: A Short Course\r\n");
    write("Weather.dat", "TITLE|Weather and Climate: A Short Course\r\nTITLEID|WXC101\r\n"
                         "COPYRIGHTS|Text written for the sample book.\r\n");
    int handOvers = 0;
    SplashScreen::showBookWindow = [&] {
        ++handOvers;
        // The book window's start-up closes the splash.
        fw::Implicit<SplashScreen>::closeIfOpen();
    };

    SplashScreen& splash = fw::Implicit<SplashScreen>::get();
    EXPECT_EQ(ModGlobal::fMaster->absolutePath(), folder.string());
    EXPECT_TRUE(ModGlobal::SplashVisible);
    EXPECT_EQ(ModGlobal::WinVersion, "Mac");
    EXPECT_EQ(splash.stTitle().Text(), "Weather and Climate: A Short Course");
    // The title has 35 characters, which falls in the range from 33 to 48 that gets size 14.
    EXPECT_EQ(splash.stTitle().TextSize(), 14);
    EXPECT_EQ(splash.stCopyright().Text(), "Text written for the sample book.");
    EXPECT_EQ(splash.stStatus().Text(), "Loading...");
    EXPECT_EQ(splash.Width(), 362);
    EXPECT_EQ(splash.Height(), 81);
    EXPECT_TRUE(splash.Timer1().isRunning());
    EXPECT_EQ(handOvers, 0);

    EXPECT_TRUE(fw::pumpUntil([&] { return handOvers > 0; }, 5000));
    // The loop runs on after the first hand-over, so that a timer still firing would raise the
    // count to 2.
    fw::doEvents(1200);
    EXPECT_EQ(handOvers, 1);
    EXPECT_FALSE(ModGlobal::SplashVisible);
    EXPECT_EQ(fw::Implicit<SplashScreen>::ifOpen(), nullptr);
    // Closing it again, as the book window's start-up may, makes no new one.
    fw::Implicit<SplashScreen>::closeIfOpen();
    EXPECT_EQ(fw::Window::findOpen("SplashScreen"), nullptr);
    EXPECT_EQ(handOvers, 1);
}

// An enciphered description whose lines end in LF alone gives the splash its title, as the book
// window reads it.
TEST_F(SplashWindow, ShowsTheTitleOfAnEncipheredDescriptionWithLineFeeds) {
    write("titles.dat", "Weather\n");
    // If LF did not end a line, the whole text would be a single `TITLEID` row and the title would
    // stay blank.
    const auto envelope = fw::EncryptToEnvelope(
        "TITLEID|WXC101\nTITLE|Weather and Climate\nCOPYRIGHTS|Text of the sample.\nLASTPAGE|40",
        book::descriptionPassword("Weather"));
    ASSERT_TRUE(envelope.ok);
    write("Weather.inx", envelope.data);
    SplashScreen::showBookWindow = [] { fw::Implicit<SplashScreen>::closeIfOpen(); };
    SplashScreen& splash = fw::Implicit<SplashScreen>::get();
    EXPECT_EQ(splash.stTitle().Text(), "Weather and Climate");
    EXPECT_EQ(splash.stCopyright().Text(), "Text of the sample.");
    EXPECT_EQ(ModGlobal::TitleID, "WXC101");
}

TEST_F(SplashWindow, WithoutTitleFilesShowsNothingAndStillHandsOver) {
    int handOvers = 0;
    // Unlike the hooks in the other tests, this one leaves the splash open, so finding it closed
    // below shows that the splash closes itself. The reference stays usable because the window is
    // closed then, and destroyed in `TearDown`.
    SplashScreen::showBookWindow = [&] { ++handOvers; };
    SplashScreen& splash = fw::Implicit<SplashScreen>::get();
    EXPECT_EQ(splash.stTitle().Text(), "");
    EXPECT_EQ(splash.stCopyright().Text(), "");
    EXPECT_EQ(ModGlobal::fMaster->absolutePath(), folder.string());
    EXPECT_TRUE(fw::pumpUntil([&] { return handOvers > 0; }, 5000));
    EXPECT_TRUE(splash.isClosed());
    EXPECT_FALSE(ModGlobal::SplashVisible);
}

} // namespace
