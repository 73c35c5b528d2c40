// The options window and the user configuration file it shares with the start-up reader.
#include "ToolWindowTest.h"

#include "book/UserConfiguration.h"
#include "framework/controls/CellTable.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/files/StandardFolders.h"
#include "framework/ui/Implicit.h"
#include "support/TestFiles.h"
#include "tools/OptionsWindow.h"
#include "tools/ToolWindows.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using tools::wOptions;

// Fixture for the options window and the OptBook.conf it reads and writes. The file can land in
// the preferences or the documents folder, so both paths are held here and cleared before and
// after each test. The helpers box, pathLine and push reach the window through options(), which is
// null once a button has closed it; call them while the window is open.
class OptionsWindowTest : public tooltest::ToolWindowTest {
protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        // These globals are set before a window opens. CloseModal and ShowTrackingDialog start
        // true because that value adds no line to the file, so a test that leaves them alone
        // expects just the two video lines.
        ModGlobal::ConfigFile = "OptBook.conf";
        ModGlobal::TempTitle = "Options";
        ModGlobal::CloseModal = true;
        ModGlobal::ShowTrackingDialog = true;
        preferences = fs::path(fw::SpecialFolder::Preferences()->absolutePath()) / "OptBook.conf";
        documents = fs::path(fw::SpecialFolder::Documents()->absolutePath()) / "OptBook.conf";
        // A file left behind by an interrupted run would tick boxes and show the path line in the
        // next test.
        removeFiles();
    }
    void TearDown() override {
        removeFiles();
        ToolWindowTest::TearDown();
    }
    void removeFiles() {
        // remove_all copes with a missing path and also with the non-empty folder that one test
        // puts in the file's place.
        fs::remove_all(preferences);
        fs::remove_all(documents);
    }
    static void put(const fs::path& file, const std::string& bytes) {
        // Binary mode keeps "\r\n" and "\n" exactly as the case gives them. The temporary stream
        // closes at the end of the statement, so the bytes are on disk before a window reads them.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static void refuseWriting(const fs::path& folder) {
        // The probe refuses writing to exactly this folder and gives no verdict (nullopt) on other
        // paths or on reading. The comparison is on the path's text, so pass the folder without a
        // trailing separator, as parent_path() returns it.
        fw::FolderItem::setAccessProbeForTests(
            [folder](const std::string& path, bool write) -> std::optional<bool> {
                if (write && path == folder.string())
                    return false;
                return std::nullopt;
            });
    }

    wOptions& open() { return showWindow<wOptions>(); }
    wOptions* options() const { return fw::Implicit<wOptions>::ifOpen(); }
    fw::CheckBox& box(const char* name) const { return options()->control<fw::CheckBox>(name); }
    fw::Label& pathLine() const { return options()->control<fw::Label>("stInfo1"); }
    void push(const char* name) { fw::TestDriver::click(options()->control<fw::PushButton>(name)); }

    fs::path preferences, documents;
};

TEST_F(OptionsWindowTest, ContinueWritesTheTickedBoxesAsTheFilesLines) {
    ModGlobal::CenterDialogBoxes = true;
    wOptions& w = open();
    EXPECT_EQ(w.Title(), "Options");
    EXPECT_EQ(w.Left(), 180);
    EXPECT_EQ(w.Top(), 236);
    EXPECT_EQ(options()->control<fw::PushButton>("pbContinue").Left(), 538);
    EXPECT_EQ(options()->control<fw::PushButton>("pbCancel").Left(), 446);
    EXPECT_FALSE(box("cbCopyVideo").Value());
    EXPECT_FALSE(box("cbExtVideo").Value());
    // The path is already worked out and set as text, but the line stays hidden while there is no
    // file.
    EXPECT_FALSE(pathLine().Visible());
    EXPECT_EQ(pathLine().Text(), "Config file: " + preferences.string());

    fw::TestDriver::click(box("cbCopyVideo"));
    fw::TestDriver::click(box("cbExtVideo"));
    push("pbContinue");
    EXPECT_EQ(options(), nullptr);
    EXPECT_TRUE(ModGlobal::RunVideoFromHDFlag);
    EXPECT_TRUE(ModGlobal::PlayVideoExternal);
    // Each setting ends with a line feed and one more closes the text, hence the empty last line.
    EXPECT_EQ(readFileBytes(preferences), "RunVideoFromHD|True\nPlayVideoExternal|True\n\n");

    // Opened again, the window shows them ticked, read back from the file, and its path.
    open();
    EXPECT_TRUE(box("cbCopyVideo").Value());
    EXPECT_TRUE(box("cbExtVideo").Value());
    EXPECT_TRUE(pathLine().Visible());
}

// Calls the text builder directly, without a window. CloseModal and ShowTracking get a line when
// they are off, and the submit address gets one when it differs from the original. In the first
// case the addresses differ in letter case alone, which counts as equal, so no SCORENETSUBMIT line
// appears.
TEST_F(OptionsWindowTest, TheFileHoldsALineForEachSettingThatCallsForOne) {
    struct Case {
        bool closeModal, showTracking;
        std::string submit, original;
        std::string text;
    };
    const std::vector<Case> cases = {
        {true, true, "http://A.example/x", "http://a.example/X",
         "RunVideoFromHD|False\nPlayVideoExternal|False\n\n"},
        {false, false, "https://b.example/submit", "http://a.example/",
         "RunVideoFromHD|False\nPlayVideoExternal|False\nCloseModal|False\nShowTracking|False\n"
         "SCORENETSUBMIT|https://b.example/submit\n\n"},
    };
    for (const Case& c : cases) {
        ModGlobal::CloseModal = c.closeModal;
        ModGlobal::ShowTrackingDialog = c.showTracking;
        ModGlobal::ScorenetSubmitURL = c.submit;
        ModGlobal::ScorenetSubmitURLOriginal = c.original;
        EXPECT_EQ(book::userConfigurationText(), c.text);
    }
}

// Names and values match in any letter case, "\r\n" endings are accepted and a third field is
// ignored, as the first case shows. An unknown value such as "maybe", a row without a separator
// and an unknown name leave the switches off.
TEST_F(OptionsWindowTest, OpeningAppliesTheFileByItsReadingRules) {
    struct Case {
        std::string file;
        bool copy, external;
    };
    const std::vector<Case> cases = {
        {"runvideofromhd|true\r\nPLAYVIDEOEXTERNAL|True|more\r\n", true, true},
        {"RunVideoFromHD|True\nRunVideoFromHD|False\n", false, false},     // the later row wins
        {" RunVideoFromHD|True\nPlayVideoExternal| True\n", false, false}, // padding: no match
        {"RunVideoFromHD|maybe\nPlayVideoExternal\n\nOther|True", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        // Both switches are cleared before each file is read, otherwise a true from the case
        // before could pass for one read now.
        ModGlobal::RunVideoFromHDFlag = false;
        ModGlobal::PlayVideoExternal = false;
        put(preferences, c.file);
        open();
        // Even the empty file counts as present, so its path is shown.
        EXPECT_TRUE(pathLine().Visible()) << c.file;
        EXPECT_EQ(box("cbCopyVideo").Value(), c.copy) << c.file;
        EXPECT_EQ(box("cbExtVideo").Value(), c.external) << c.file;
        EXPECT_EQ(ModGlobal::RunVideoFromHDFlag, c.copy) << c.file;
        push("pbCancel");
    }
}

TEST_F(OptionsWindowTest, CancelSavesNothingButWhatOpeningAppliedStays) {
    const std::string file = "CloseModal|False\nSCORENETSUBMIT|https://b.example/\n";
    put(preferences, file);
    // An address that differs from the one in the file, so the value expected at the end must have
    // come from opening the window.
    ModGlobal::ScorenetSubmitURL = "http://changed.example/";
    open();
    fw::TestDriver::click(box("cbCopyVideo"));
    push("pbCancel");
    EXPECT_EQ(options(), nullptr);
    EXPECT_EQ(readFileBytes(preferences), file);
    // The tick made before Cancel never reaches the global, while CloseModal and the address,
    // applied on opening, are not rolled back.
    EXPECT_FALSE(ModGlobal::RunVideoFromHDFlag);
    EXPECT_FALSE(ModGlobal::CloseModal);
    EXPECT_EQ(ModGlobal::ScorenetSubmitURL, "https://b.example/");
}

// The boxes follow what the file says, not the globals. With no file the box is unticked although
// the switch is on, and Continue then stores the unticked state over it.
TEST_F(OptionsWindowTest, ASwitchOnWithoutAFileShowsUncheckedAndContinueSwitchesItOff) {
    ModGlobal::PlayVideoExternal = true; // from a book description row
    open();
    EXPECT_FALSE(box("cbExtVideo").Value());
    push("pbContinue");
    EXPECT_FALSE(ModGlobal::PlayVideoExternal);
}

TEST_F(OptionsWindowTest, ResetDefaultsSwitchesBothOffAndDeletesTheFile) {
    put(preferences, "RunVideoFromHD|True\nPlayVideoExternal|True\nCloseModal|False\n");
    open();
    // Stops here if the file was not read, since switches that were never on would prove nothing
    // about the reset.
    ASSERT_TRUE(box("cbCopyVideo").Value());
    push("pbReset");
    EXPECT_EQ(options(), nullptr);
    EXPECT_FALSE(fs::exists(preferences));
    EXPECT_FALSE(ModGlobal::RunVideoFromHDFlag);
    EXPECT_FALSE(ModGlobal::PlayVideoExternal);
    EXPECT_FALSE(ModGlobal::CloseModal); // kept for the rest of the run
    open();
    EXPECT_FALSE(box("cbCopyVideo").Value());
    EXPECT_FALSE(pathLine().Visible());
}

TEST_F(OptionsWindowTest, AReadOnlyPreferencesFolderSendsTheFileToDocumentsForBothReaders) {
    // The refusal has to be in place before the window opens, because the path line read next
    // already names the chosen folder.
    refuseWriting(preferences.parent_path());
    open();
    EXPECT_EQ(pathLine().Text(), "Config file: " + documents.string());
    fw::TestDriver::click(box("cbExtVideo"));
    push("pbContinue");
    EXPECT_TRUE(fs::exists(documents));
    EXPECT_FALSE(fs::exists(preferences));

    // The start-up reader finds the same file.
    ModGlobal::PlayVideoExternal = false;
    // The reader fills tables through adapters, so plain cell tables stand in for the book's own.
    // The switch was turned off just before, so the true found afterwards comes from the file.
    fw::CellTable titles, rows, videos;
    book::TableCellsOf<fw::CellTable> lbTitles(titles), lbDat(rows), lbVidInfo(videos);
    book::ReadingState state;
    book::BookReading reading{lbTitles, lbDat, lbVidInfo, state};
    book::ReadOptionalConfigFile(reading);
    EXPECT_TRUE(ModGlobal::PlayVideoExternal);
    // Row 1 is the file's second line: the window wrote RunVideoFromHD|False first, then
    // PlayVideoExternal|True. Column 0 holds the name.
    EXPECT_EQ(lbDat.Cell(1, 0), "PlayVideoExternal");
}

TEST_F(OptionsWindowTest, AFileThatCannotBeWrittenOrDeletedIsReported) {
    // A folder in the file's place can be neither replaced nor deleted.
    fs::create_directories(preferences / "inside");
    open();
    push("pbContinue");
    // An assertion that ends the test, because the next line indexes the first message.
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_NE(fakes->messageBoxes->shown[0].text.find(preferences.string()), std::string::npos);
    open();
    push("pbReset");
    // The count runs on from the failed Continue: one message for writing, a second for deleting.
    EXPECT_EQ(fakes->messageBoxes->shown.size(), 2u);
    EXPECT_TRUE(fs::is_directory(preferences));
}

TEST_F(OptionsWindowTest, TheHelpMenusOpenerWaitsForTheWindow) {
    // showOptions returns after the window has closed, so the clicks are queued first and run from
    // the event loop while it waits. Queued after the call, they would come too late.
    fw::defer([this] {
        fw::TestDriver::click(box("cbCopyVideo"));
        push("pbContinue");
    });
    tools::showOptions(&book);
    EXPECT_EQ(options(), nullptr);
    EXPECT_EQ(readFileBytes(preferences), "RunVideoFromHD|True\nPlayVideoExternal|False\n\n");
}

} // namespace
