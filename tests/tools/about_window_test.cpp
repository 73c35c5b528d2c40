// The About window: the book's texts, the product link and the system report.
#include "ToolWindowTest.h"

#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/files/StandardFolders.h"
#include "framework/text/Strings.h"
#include "framework/ui/Implicit.h"
#include "tools/AboutWindow.h"
#include "tools/ToolWindows.h"

namespace {

using tools::About;

// Opens the About window through the fixture, reads its labels by control name, clicks its
// buttons, and checks what the recording services in `fakes` received. The book's frame and texts
// are set before open(), because the window takes them as it is made. The report is checked twice:
// as the message box that pbInfo shows, and as the string systemReport() builds from hand-filled
// facts. The last test goes through showAbout(), which does not return while the window is open,
// so its click is queued beforehand.
class AboutWindowTest : public tooltest::ToolWindowTest {
protected:
    About& open() { return showWindow<About>(); }
    // Gives null once the window has closed, which is how the tests see that a click closed it;
    // shown() dereferences it and so needs an open window.
    About* about() const { return fw::Implicit<About>::ifOpen(); }
    std::string shown(const char* label) const { return about()->control<fw::Label>(label).Text(); }
};

TEST_F(AboutWindowTest, ShowsTheBooksTextsBetweenTheScreenTopAndTheBookWindowsBottom) {
    // Left is (1023 - 468) div 2 = 277, the half dropped. Top is halfway between the screen's top
    // and the book window's bottom: (22 + 700 - 342) div 2 = 190.
    book.bookFrame = {0, 22, 1023, 700};
    ModGlobal::BookTitle = "Weather";
    // An empty TitleInfo makes the label fall back on BookTitle followed by a line end, hence
    // "Weather\n" below.
    ModGlobal::TitleInfo = "";
    ModGlobal::Copyrights = "Text & figures";
    ModGlobal::Credits = "The team";
    About& a = open();
    EXPECT_EQ(a.Left(), 277);
    EXPECT_EQ(a.Top(), 190);
    EXPECT_EQ(shown("stTitleInfo"), "Weather\n");
    EXPECT_EQ(shown("stCopyrights"), "Text & figures");
    EXPECT_EQ(shown("stCredits"), "The team");
    EXPECT_EQ(shown("stURL"), tools::ProductAddress);
    fw::TestDriver::click(about()->control<fw::PushButton>("pbContinue"));
    EXPECT_EQ(about(), nullptr);
}

TEST_F(AboutWindowTest, TheLinkOpensItsAddressOnRelease) {
    open();
    fw::Label& link = about()->control<fw::Label>("stURL");
    EXPECT_TRUE(link.onMouseDown(3, 3)); // the press is kept for its release
    EXPECT_TRUE(fakes->urlOpener->shown.empty());
    link.onMouseUp(-40, 90); // released outside it
    EXPECT_EQ(fakes->urlOpener->shown, std::vector<std::string>{tools::ProductAddress});
}

TEST_F(AboutWindowTest, MoreInfoReportsEveryFolderAsThePlatformFindsIt) {
    // The paths are taken before the probe is installed, so that the probe can compare against
    // them.
    const std::string preferences = fw::SpecialFolder::Preferences()->absolutePath();
    const std::string temporary = fw::SpecialFolder::Temporary()->absolutePath();
    const std::string documents = fw::SpecialFolder::Documents()->absolutePath();
    const std::string application = fw::SpecialFolder::ApplicationFolder().absolutePath();
    // Preferences can be written but not read; the application folder neither.
    fw::FolderItem::setAccessProbeForTests(
        [=](const std::string& path, bool write) -> std::optional<bool> {
            // The answer is `write` itself: true when asked about writing, false when asked about
            // reading.
            if (path == preferences)
                return write;
            if (path == application)
                return false;
            // No answer from the probe: the folder's real access counts, and the report is
            // expected to find Temporary and Documents both readable and writable.
            return std::nullopt;
        });
    open();
    fw::TestDriver::click(about()->control<fw::PushButton>("pbInfo"));
    // An assertion that ends the test, since the next line takes element 0.
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    const auto& box = fakes->messageBoxes->shown[0];
    EXPECT_EQ(box.title, "More Info");
    EXPECT_EQ(box.code, 64);
    const std::vector<std::string> lines = fw::Split(box.text, "\n");
    // Nine heading lines (0 to 8) and eight access lines (9 to 16). Fewer would make the indexing
    // below run past the end, so the test stops here and prints the text.
    ASSERT_EQ(lines.size(), 17u) << box.text;
    EXPECT_EQ(lines[0], "Quillantivers Corporation TesselPublish/TesselReader");
    EXPECT_EQ(lines[1], tools::ProgramCopyright);
    // NthField counts from 1, so fields 1 and 2 of the version are its major and minor numbers.
    EXPECT_EQ(lines[2], "Engine version: Development " + fw::NthField(fw::app().version(), ".", 1) +
                            "." + fw::NthField(fw::app().version(), ".", 2));
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "Specialfolder.Preferences: " + preferences);
    EXPECT_EQ(lines[5], "Specialfolder.Documents: " + documents);
    EXPECT_EQ(lines[6], "Specialfolder.Temporary: " + temporary);
    EXPECT_EQ(lines[7], "Application: " + fw::app().executableFile());
    EXPECT_EQ(lines[8], "");
    const std::vector<std::string> access(lines.begin() + 9, lines.end());
    EXPECT_EQ(access, (std::vector<std::string>{
                          "Writing to Specialfolder.Preferences = OK",
                          "Reading from Specialfolder.Preferences = Not allowed",
                          "Writing to Specialfolder.Temporary = OK",
                          "Reading from Specialfolder.Temporary = OK",
                          "Writing to Specialfolder.Documents = OK",
                          "Reading from Specialfolder.Documents = OK",
                          "Writing to  executable  folder = Not allowed",
                          "Reading from  executable  folder = Not allowed",
                      }));
    EXPECT_NE(about(), nullptr) << "the window stays open";
}

TEST_F(AboutWindowTest, TheReportNamesTheStageAndTheVersion) {
    struct Case {
        int stage, major, minor;
        std::string line;
    };
    // Stage 0 is Development, 1 Alpha, 2 Beta and 3 Release; the minor number is printed unpadded,
    // also when it is 0 or has two digits.
    for (const Case& c : {Case{3, 4, 12, "Engine version: Release 4.12"},
                          Case{0, 0, 1, "Engine version: Development 0.1"},
                          Case{1, 2, 0, "Engine version: Alpha 2.0"},
                          Case{2, 10, 3, "Engine version: Beta 10.3"}}) {
        tools::SystemFacts facts;
        facts.releaseStage = c.stage;
        facts.majorVersion = c.major;
        facts.minorVersion = c.minor;
        facts.application = {"/opt/app", true, true};
        const std::string report = tools::systemReport(facts);
        EXPECT_EQ(fw::CountFields(report, "\n"), 17);
        // Field 3 is the line that the message box test reads as lines[2], because fields count
        // from 1.
        EXPECT_EQ(fw::NthField(report, "\n", 3), c.line);
        EXPECT_EQ(fw::NthField(report, "\n", 4), "");
        EXPECT_EQ(fw::NthField(report, "\n", 16), "Writing to executable  folder = OK");
        EXPECT_EQ(fw::NthField(report, "\n", 17), "Reading from  executable  folder = OK");
        // A line end after the last line would count as an eighteenth, empty field.
        EXPECT_NE(report.back(), '\n');
    }
}

TEST_F(AboutWindowTest, TheHelpMenusOpenerWaitsForContinue) {
    // Queued first: showAbout() runs the event loop until the window closes, and this click is
    // what closes it.
    fw::defer([this] { fw::TestDriver::click(about()->control<fw::PushButton>("pbContinue")); });
    tools::showAbout(&book);
    EXPECT_EQ(about(), nullptr);
}

} // namespace
