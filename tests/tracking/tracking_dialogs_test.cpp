// The tracking options dialog, its create dialog and the instructor ID dialog, worked through
// the test driver as a student works them.
#include "TrackingTest.h"

#include "book/Annotations.h"
#include "book/WebBookFetch.h"
#include "tracking/GetInstructorID.h"
#include "tracking/SelectTrackingFile.h"
#include "tracking/TrackingData.h"

#include "framework/controls/CheckBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextField.h"
#include "framework/files/AtomicFile.h"
#include "framework/graphics/Picture.h"
#include "framework/plugins/Base64.h"
#include "framework/ui/Implicit.h"

#include "support/BookWindowStandIn.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// ---- Where the tracking options dialog stands -----------------------------------------------

struct TopCase {
    const char* name;
    // Left, top, width and height of the book window.
    fw::Rect book;
    // While this is false the position setting is not followed: "TOP" then gives the same 383 as
    // "BOTTOM".
    bool startUpFinished;
    // Compared without regard to case; an empty or unknown word counts as the default.
    const char* position;
    int top;
};

class TrackingDialogTop : public ::testing::TestWithParam<TopCase> {};

TEST_P(TrackingDialogTop, ByThePositionSetting) {
    const TopCase& c = GetParam();
    // The 347 is the dialog's height, which the centre and bottom positions subtract from the book
    // window's height.
    EXPECT_EQ(tracking::trackingDialogTop(c.book, 347, c.startUpFinished, c.position, 1), c.top);
}

// The top is 40 rather than 0, so a result that forgot to add the book window's own top would
// show.
constexpr fw::Rect kBook{0, 40, 1000, 700};

// With kBook, the centre is 40 + (700 - 347) div 2 = 40 + 176 = 216. The bottom is 40 + 700 - 347
// = 393 less a margin of 10, which gives 383.
INSTANTIATE_TEST_SUITE_P(
    Positions, TrackingDialogTop,
    ::testing::Values(
        TopCase{"Top", kBook, true, "TOP", 40}, TopCase{"Center", kBook, true, "CENTER", 216},
        TopCase{"CenterInLowerCase", kBook, true, "center", 216},
        TopCase{"Bottom", kBook, true, "BOTTOM", 383},
        TopCase{"Default", kBook, true, "DEFAULT", 307}, TopCase{"Empty", kBook, true, "", 307},
        TopCase{"AnotherWord", kBook, true, "MIDDLE", 307},
        TopCase{"WhileTheBookWindowStartsUp", kBook, false, "TOP", 383},
        // 40 + (300 - 347) div 2 = 40 - 23: truncated toward zero, not 16.
        TopCase{"ShortBookWindowTruncatesTowardZero", {0, 40, 1000, 300}, true, "CENTER", 17}),
    [](const auto& info) { return std::string(info.param.name); });

// A book window for the dialogs to stand on.
struct BookWindowAtKBook : support::BookWindowStandIn {
    BookWindowAtKBook() { bookFrame = kBook; }
};

// ---- The tracking options dialog ------------------------------------------------------------

class TrackingOptions : public TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        // The menu has to exist before the tests set or read the visibility of its File items.
        MyMenu::instance();
        ModGlobal::mnuFileMax = 6;
        // Only the file is made here. A test that wants it found at opening also calls pointAt,
        // and without that call the dialog opens with no tracking file.
        file = trackingFile("tracking-S123.tk3", "|Ann|Lee|S123|B2|Quiz|d|t|1|1|1|");
    }
    // Opens the dialog as the File menu does and works it with the script.
    void workDialog(const std::string& script) {
        const auto result = workModal([this] { tracking::showSelectTrackingFile(book); }, script);
        // A failed assertion leaves only this helper; the test that called it goes on with its own
        // checks.
        ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
        EXPECT_EQ(fw::Window::findOpen("SelectTrackingFile"), nullptr);
    }
    // The numbers of the visible File items, counted from 1 up to the maximum of 6 that SetUp
    // sets.
    static std::vector<int> shownFileItems() {
        std::vector<int> shown;
        for (int i = 1; i <= 6; ++i)
            if (MyMenu::mnuFile(i)->Visible())
                shown.push_back(i);
        return shown;
    }
    // The pointer file holds the path in Base64, so it is decoded before being compared.
    std::string pointerTarget() { return fw::DecodeBase64(readFileBytes(pointerFile())); }
    FakeBookWindow book;
    std::string file;
};

struct WayOut {
    const char* name;
    // When false, the dialog finds no file at opening, and the save choice cannot stay on.
    bool pointerToFile;      // the pointer names the tracking file (else no pointer)
    bool saveDataFlag;       // the save choice before the dialog opens
    const char* beforeTrack; // ModGlobal::TrackFile before
    const char* steps;       // what the student does
    // The file's path is known only at run time, inside the scratch folder, so the table uses the
    // word FILE for it.
    const char* trackFile;   // afterwards ("FILE": the tracking file's path)
    bool saveAfter, cancelSave, exitNow;
    // The File items visible afterwards: all six when saving is on after OK, only item 3 when it
    // is off, and the starting pattern after Cancel.
    std::vector<int> fileItems;
};

class TrackingOptionsWayOut : public TrackingOptions,
                              public ::testing::WithParamInterface<WayOut> {};

TEST_P(TrackingOptionsWayOut, LeavesTheStateItsWayOutSays) {
    const WayOut& w = GetParam();
    if (w.pointerToFile)
        pointAt(file);
    ModGlobal::SaveDataFlag = w.saveDataFlag;
    ModGlobal::TrackFile = w.beforeTrack;
    // Only the even items start visible. That differs from both patterns OK can produce, all six
    // or item 3 alone, so {2, 4, 6} afterwards proves that Cancel touched nothing.
    for (int i = 1; i <= 6; ++i)
        MyMenu::mnuFile(i)->setVisible(i % 2 == 0);
    // Waiting for the button first makes sure the dialog has opened; waiting for the window to go
    // makes sure the steps really closed it.
    workDialog(std::string("waitfor SelectTrackingFile.pbContinue\n") + w.steps +
               "\nwaitgone SelectTrackingFile");

    EXPECT_EQ(ModGlobal::TrackFile, std::string(w.trackFile) == "FILE" ? file : w.trackFile);
    EXPECT_EQ(ModGlobal::SaveDataFlag, w.saveAfter);
    EXPECT_EQ(ModGlobal::CancelSave, w.cancelSave);
    EXPECT_TRUE(ModGlobal::InitialTrackingDialogComplete);
    EXPECT_EQ(ModGlobal::ExitNowFlag, w.exitNow);
    EXPECT_EQ(shownFileItems(), w.fileItems);
    EXPECT_TRUE(boxes().empty());
}

// Cancel brings back the save choice, not the old text of TrackFile: with saving on,
// "/old/choice.tk3" gives way to the file the pointer names. OK with no usable file leaves
// "/gone/old.txt" as it was, but turns saving off. Only OK leaves ExitNowFlag true.
INSTANTIATE_TEST_SUITE_P(
    WaysOut, TrackingOptionsWayOut,
    ::testing::Values(
        WayOut{"OkWithTheFileShown",
               true,
               true,
               "",
               "click SelectTrackingFile.pbContinue",
               "FILE",
               true,
               false,
               true,
               {1, 2, 3, 4, 5, 6}},
        WayOut{"OkWithTheBoxCleared",
               true,
               true,
               "",
               "click SelectTrackingFile.cbSave\nclick SelectTrackingFile.pbContinue",
               "None",
               false,
               true,
               true,
               {3}},
        // No tracking file: the opening clears the box; ticking it again does not make one.
        WayOut{"OkWithTheBoxTickedButNoFile",
               false,
               true,
               "/gone/old.txt",
               "click SelectTrackingFile.cbSave\nclick SelectTrackingFile.pbContinue",
               "/gone/old.txt",
               false,
               true,
               true,
               {3}},
        WayOut{"CancelRestoresTheEarlierState",
               true,
               true,
               "/old/choice.tk3",
               "click SelectTrackingFile.cbSave\nclick SelectTrackingFile.pbCancel",
               "FILE",
               true,
               true,
               false,
               {2, 4, 6}},
        WayOut{"CancelWhenSavingWasOff",
               true,
               false,
               "None",
               "click SelectTrackingFile.pbCancel",
               "None",
               false,
               true,
               false,
               {2, 4, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackingOptions, ShowsTheFileItFindsAndWhereItStands) {
    pointAt(file);
    BookWindowAtKBook bookWindow;
    book.bookView = &bookWindow;
    // Without this the dialog would be placed as during start-up, and the "center" setting below
    // would have no effect.
    book.finished = true;
    ModGlobal::TrackingDLBPosition = "center";
    ModGlobal::fixRes = 1;
    ModGlobal::SaveDataFlag = true;
    // The callback copies everything into these, because the dialog and its controls are gone by
    // the time the checks run.
    std::string use, use2;
    int left = 0, top = 0, okLeft = 0, cancelLeft = 0;
    bool boxTicked = false;
    // What the opened dialog shows, then OK.
    whenEnabled("SelectTrackingFile.pbContinue", [&] {
        auto* w = fw::Window::findOpen("SelectTrackingFile");
        use = w->control<fw::Label>("stUse").Text();
        use2 = w->control<fw::Label>("stUse2").Text();
        left = w->Left();
        top = w->Top();
        okLeft = w->control<fw::PushButton>("pbContinue").Left();
        cancelLeft = w->control<fw::PushButton>("pbCancel").Left();
        boxTicked = w->control<fw::CheckBox>("cbSave").Value();
        // Has to come last: the click closes the dialog whose controls were just read.
        fw::TestDriver::click(w->control<fw::PushButton>("pbContinue"));
    });
    // The script is empty because the callback does the work. It is registered beforehand, as this
    // call does not return until the dialog has closed.
    workDialog("");
    EXPECT_EQ(use, "Use Tracking file for: Ann Lee");
    EXPECT_EQ(use2, "Student ID: S123      Class Section: B2\nLocation: " + file);
    EXPECT_EQ(left, 230);
    // The same sum as the Center case above: 40 + (700 - 347) div 2 = 216.
    EXPECT_EQ(top, 216);
    EXPECT_EQ(okLeft, 442); // OK to the right of Cancel
    EXPECT_EQ(cancelLeft, 346);
    EXPECT_TRUE(boxTicked);
    EXPECT_EQ(ModGlobal::curID, "S123");
    EXPECT_EQ(ModGlobal::curSection, "B2");
    // Only the header is kept: the four student fields with their bars, cut before "Quiz", where
    // the results begin.
    EXPECT_EQ(ModGlobal::NewTrackingFields, "|Ann|Lee|S123|B2|");
    EXPECT_EQ(pointerTarget(), file);
    EXPECT_EQ(book.annotationReads, 0); // OK leaves the closing nothing to do
}

TEST_F(TrackingOptions, NoUsableFileShowsNoneAndRemovesThePointer) {
    // Three pointers that lead to no usable file: a path with nothing there, a folder, and a file
    // whose content would do but whose name does not end in .tk3.
    for (const std::string& pointer : {scratch.file("deleted.tk3"), scratch.path(),
                                       trackingFile("results.tk3.bak", "|A|B|C|D|")}) {
        pointAt(pointer);
        // Set again in each round, so that no round starts from what the dialog before it left
        // behind.
        ModGlobal::SaveDataFlag = true;
        std::string use;
        whenEnabled("SelectTrackingFile.pbCancel", [&] {
            auto* w = fw::Window::findOpen("SelectTrackingFile");
            use = w->control<fw::Label>("stUse").Text();
            fw::TestDriver::click(w->control<fw::PushButton>("pbCancel"));
        });
        workDialog("");
        EXPECT_EQ(use, "No Tracking file selected. Results will not be saved.") << pointer;
        // The dialog was left with Cancel, so this also shows that Cancel does not bring a useless
        // pointer back.
        EXPECT_FALSE(fs::exists(pointerFile())) << pointer;
        EXPECT_EQ(ModGlobal::TrackFile, "None") << pointer;
    }
}

TEST_F(TrackingOptions, CreateMakesANewFileCurrentAtOnce) {
    const std::string made = scratch.file("new/tracking-123.tk3");
    fs::create_directories(scratch.file("new"));
    // The first name lacks the .tk3 extension, so the program shows a box and asks again; the
    // second reply is then accepted. That accounts for the two questions and one box checked
    // below.
    fakes->fileDialogs->replies.push_back(scratch.file("new/wrong.txt"));
    fakes->fileDialogs->replies.push_back(made);
    workDialog("waitfor SelectTrackingFile.pbCreate\n"
               "click SelectTrackingFile.pbCreate\n"
               "waitfor TrackingData.efFirstname\n"
               "type TrackingData.efFirstname \"Ann\"\n"
               "type TrackingData.efLastname \"Lee\"\n"
               "type TrackingData.efID \" 123 \"\n"
               "type TrackingData.efSection \"B2\"\n"
               "waitenabled TrackingData.pbContinue\n"
               "click TrackingData.pbContinue\n"
               "waitgone TrackingData\n"
               "waitenabled SelectTrackingFile.pbContinue\n"
               "click SelectTrackingFile.pbContinue");
    // The file keeps the ID just as it was typed, blanks included, while CurStudentID below gets
    // it trimmed: " 123 " becomes "123".
    EXPECT_EQ(plainOf(made), "|Ann|Lee| 123 |B2|");
    ASSERT_EQ(fakes->fileDialogs->asked.size(), 2u);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Tracking file must have .tk3 extension.\nPlease enter a tracking "
                               "file name that ends with: .tk3");
    EXPECT_EQ(ModGlobal::CurStudentID, "123");
    EXPECT_EQ(ModGlobal::TrackFile, made);
    EXPECT_TRUE(ModGlobal::SaveDataFlag);
    // The pointer already names the new file, so the next opening will find it.
    EXPECT_EQ(pointerTarget(), made);
    EXPECT_EQ(shownFileItems(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// The new file's own write fails (its disk fills as its bytes go out): the box names the file
// and says why, and nothing is made current.
TEST_F(TrackingOptions, ACreateTheDiskRefusesSaysWhy) {
    const std::string made = scratch.file("new/tracking-123.tk3");
    fs::create_directories(scratch.file("new"));
    fakes->fileDialogs->replies.push_back(made);
    // The fault is armed right before the click, counted from the write steps taken so far. Armed
    // earlier, it would strike some other write, such as those of the setup.
    whenEnabled("TrackingData.pbContinue", [] {
        fw::setWriteFaultForTesting(fw::writeStepsTakenForTesting() + 3, fw::WriteFault::Full);
        fw::TestDriver::click(
            fw::Window::findOpen("TrackingData")->control<fw::PushButton>("pbContinue"));
    });
    // The script types the fields but does not press Continue in the create dialog. The callback
    // does that as soon as the button is enabled, and the script only waits for the window to go.
    workDialog("waitfor SelectTrackingFile.pbCreate\n"
               "click SelectTrackingFile.pbCreate\n"
               "waitfor TrackingData.efFirstname\n"
               "type TrackingData.efFirstname \"Ann\"\n"
               "type TrackingData.efLastname \"Lee\"\n"
               "type TrackingData.efID \"123\"\n"
               "type TrackingData.efSection \"B2\"\n"
               "waitgone TrackingData\n"
               "waitenabled SelectTrackingFile.pbCancel\n"
               "click SelectTrackingFile.pbCancel");
    // Disarms the fault, which is not tied to this test's objects and could otherwise strike a
    // later write.
    fw::setWriteFaultForTesting(0, fw::WriteFault::Fail);
    ASSERT_EQ(boxes().size(), 1u);
    // The path appears twice: once in the dialog's own sentence, and once at the start of the
    // reason that the write reports.
    EXPECT_EQ(boxes()[0].text, "The Tracking file could not be created:\n" + made + "\n" + made +
                                   " could not be written: No space left on device.");
    // The failed write must not leave an empty or half-written file under the chosen name.
    EXPECT_FALSE(fs::exists(made));
    EXPECT_NE(ModGlobal::TrackFile, made);
}

TEST_F(TrackingOptions, CancelAfterOpeningAnotherFileGoesBackToTheFirst) {
    pointAt(file);
    ModGlobal::SaveDataFlag = true;
    const std::string other = trackingFile("other/tracking-9.tk3", "|Bo|Ng|9|C1|");
    const std::string locked = trackingFile("other/locked.tk3", "|Cy|Ro|7|C1|");
    ASSERT_TRUE(fw::FolderItem::fromAbsolutePath(locked)->setLocked(true));
    // Replies are used in order. The read-only file is refused with a box and the question comes
    // again; the second reply then becomes the current file, which gives Cancel something to undo.
    fakes->fileDialogs->replies.push_back(locked);
    fakes->fileDialogs->replies.push_back(other);
    // The choice runs to its end (two dialogs and a box) before Cancel is pressed.
    workDialog("waitfor SelectTrackingFile.pbChange\nclick SelectTrackingFile.pbChange\n"
               "waitenabled SelectTrackingFile.pbCancel\nclick SelectTrackingFile.pbCancel");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The file " + locked +
                                   " is marked as read-only and cannot be selected as a tracking "
                                   "file.");
    // Cancel has to undo the choice in both places, the global and the pointer on disk, or the
    // next opening would find the other file.
    EXPECT_EQ(ModGlobal::TrackFile, file);
    EXPECT_EQ(pointerTarget(), file);
    EXPECT_TRUE(ModGlobal::SaveDataFlag);
    // At least one reading, not an exact number: the annotations must be read again because the
    // current file changed and changed back.
    EXPECT_GE(book.annotationReads, 1);
    EXPECT_EQ(plainOf(other), "|Bo|Ng|9|C1|"); // a file chosen stays as it was
}

// Open... says what a chosen item is when it cannot be the tracking file, and never waits on a
// named pipe; a read-only file keeps the dialog's own words.
TEST_F(TrackingOptions, OpenSaysWhyAChosenItemCannotBeTheTrackingFile) {
    pointAt(file);
    ModGlobal::SaveDataFlag = true;
    const std::string folder = scratch.file("folder.tk3");
    fs::create_directories(folder);
    const std::string pipe = scratch.file("pipe.tk3");
    // Opening a pipe for reading normally blocks until something writes to it, and nothing here
    // does. The program therefore has to recognise the pipe without opening it, or the test would
    // hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string locked = trackingFile("locked.tk3", "|Cy|Ro|7|C1|");
    ASSERT_TRUE(fw::FolderItem::fromAbsolutePath(locked)->setLocked(true));
    // Three replies for four questions: each refusal asks again, and once the replies run out the
    // question counts as cancelled. That is where the fourth box comes from.
    for (const std::string& chosen : {folder, pipe, locked})
        fakes->fileDialogs->replies.push_back(chosen);
    workDialog("waitfor SelectTrackingFile.pbChange\nclick SelectTrackingFile.pbChange\n"
               "waitenabled SelectTrackingFile.pbContinue 20000\n"
               "click SelectTrackingFile.pbContinue");
    ASSERT_EQ(boxes().size(), 4u);
    EXPECT_EQ(boxes()[0].text, "The file " + folder +
                                   " is a folder, not a regular file: it cannot be selected as a "
                                   "tracking file.");
    EXPECT_EQ(boxes()[1].text, "The file " + pipe +
                                   " is a named pipe, not a regular file: it cannot be selected "
                                   "as a tracking file.");
    EXPECT_EQ(boxes()[2].text, "The file " + locked +
                                   " is marked as read-only and cannot be selected as a tracking "
                                   "file.");
    EXPECT_EQ(boxes()[3].text, "Action cancelled. A different Tracking file was not selected.");
    EXPECT_EQ(ModGlobal::TrackFile, file);
    EXPECT_EQ(pointerTarget(), file);
    // symlink_status looks at the entry without opening it, so the check itself cannot block. The
    // pipe must still be one, not replaced by a regular file.
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
}

// The saved-folder pointer cannot be written (the per-user folder's disk is full): Open... says
// so and the current file stays current; OK says so and closes with saving off, rather than
// asking again for what cannot be done.
TEST_F(TrackingOptions, AChoiceThatCannotBeKeptIsToldAndTheDialogStillCloses) {
    pointAt(file);
    ModGlobal::SaveDataFlag = true;
    const std::string other = trackingFile("other/tracking-9.tk3", "|Bo|Ng|9|C1|");
    fakes->fileDialogs->replies.push_back(other);
    const std::string full =
        pointerFile().string() + " could not be written: No space left on device.";
    // The pointer's write fills the disk as its bytes go out (the third step of a replacement).
    const auto fillTheDiskAtTheNextWrite = [] {
        // The step is counted from the moment of the call, so the fault has to be armed anew
        // before each click that is to fail.
        fw::setWriteFaultForTesting(fw::writeStepsTakenForTesting() + 3, fw::WriteFault::Full);
    };
    // Both clicks happen in this one callback, so that each write can have its own fault armed
    // just before it and cleared just after.
    whenEnabled("SelectTrackingFile.pbChange", [&] {
        fillTheDiskAtTheNextWrite();
        fw::TestDriver::click(
            fw::Window::findOpen("SelectTrackingFile")->control<fw::PushButton>("pbChange"));
        // Cleared before the next part is prepared, so that only the pointer's write during the
        // click can be struck.
        fw::setWriteFaultForTesting(0, fw::WriteFault::Fail);
        // Another copy of the program took the pointer away meanwhile: OK must write it again.
        fs::remove(pointerFile());
        fillTheDiskAtTheNextWrite();
        fw::TestDriver::click(
            fw::Window::findOpen("SelectTrackingFile")->control<fw::PushButton>("pbContinue"));
        fw::setWriteFaultForTesting(0, fw::WriteFault::Fail);
    });
    workDialog("");
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text, "Your choice of tracking file could not be kept: " + full);
    // The same reason as in the first box, with the consequence added: after OK there is no file
    // to save to, whereas after the failed Open... the earlier one was still current.
    EXPECT_EQ(boxes()[1].text, "Your choice of tracking file could not be kept: " + full +
                                   "\nResults will not be saved.");
    // The same state as after OK with the box cleared: no file, saving off and only File item 3
    // visible.
    EXPECT_EQ(ModGlobal::TrackFile, "None");
    EXPECT_FALSE(ModGlobal::SaveDataFlag);
    EXPECT_TRUE(ModGlobal::InitialTrackingDialogComplete);
    EXPECT_EQ(shownFileItems(), std::vector<int>{3});
    EXPECT_EQ(plainOf(other), "|Bo|Ng|9|C1|");
}

TEST_F(TrackingOptions, CancelledCreateAndOpenSaySo) {
    // No file dialog replies are lined up, so Open... is answered as if the student had cancelled
    // it.
    workDialog("waitfor SelectTrackingFile.pbCreate\nclick SelectTrackingFile.pbCreate\n"
               "waitfor TrackingData.pbCancel\n"
               "click TrackingData.pbCancel\nwaitenabled SelectTrackingFile.pbChange\n"
               "click SelectTrackingFile.pbChange\nwaitenabled SelectTrackingFile.pbCancel\n"
               "click SelectTrackingFile.pbCancel");
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text, "Action cancelled. No Tracking file created.");
    EXPECT_EQ(boxes()[1].text, "Action cancelled. A different Tracking file was not selected.");
    // Cancelling the create dialog empties the header, so no fields of an abandoned file remain
    // for later use.
    EXPECT_EQ(ModGlobal::NewTrackingFields, "");
}

TEST_F(TrackingOptions, ButtonsDoNothingOnceTheBookWindowHasClosed) {
    pointAt(file);
    ModGlobal::SaveDataFlag = true;
    bool stillOpen = false;
    // The book window closes while the dialog is open; its buttons are pressed after that.
    whenEnabled("SelectTrackingFile.pbContinue", [&] {
        // From here on both buttons have to ignore their clicks.
        ModGlobal::PagesIsClosed = true;
        // Nothing is to happen: the pause gives the buttons the time to act if they did.
        const auto pressed = fw::TestDriver::runScript(
            "click SelectTrackingFile.pbContinue\nclick SelectTrackingFile.pbCancel\nwait 600");
        EXPECT_TRUE(pressed.ok) << pressed.line << ": " << pressed.error;
        fw::Window* w = fw::Window::findOpen("SelectTrackingFile");
        // Noted here and checked after the dialog has gone, because the callback has to close it
        // in any case.
        stillOpen = w != nullptr;
        // Put back before the window is closed, so that the closing and everything after it run as
        // with an open book window.
        ModGlobal::PagesIsClosed = false;
        // Since the buttons did nothing, the test closes the dialog itself; otherwise workDialog
        // would wait for it without end.
        if (w)
            w->Close();
    });
    workDialog("");
    EXPECT_TRUE(stillOpen);
    // Both OK and Cancel set this to true, as the ways out above show, so false proves that
    // neither handler did its work.
    EXPECT_FALSE(ModGlobal::InitialTrackingDialogComplete);
    EXPECT_TRUE(ModGlobal::ExitNowFlag); // as the opening left it
}

TEST_F(TrackingOptions, AWebHostedBookFetchesTheButtonBarPictureFirst) {
    LoopbackHttpServer server;
    const std::string png = fw::Picture::create(40, 25)->pngBytes();
    server.route("/book/buttonbar.png", {200, png, {{"Content-Type", "image/png"}}});
    // The fetched picture is stored in the title folder inside the master folder, here app/Web,
    // which has to exist beforehand.
    fs::create_directories(scratch.file("app/Web"));
    ModGlobal::fMaster = fw::FolderItem::fromAbsolutePath(scratch.file("app"));
    ModGlobal::TitleFolder = "Web";
    ModGlobal::PageLoc = server.url("/book/");
    const int savedTimeout = book::webFetchTimeoutMs;
    // Shortened so that the round with the stalled server ends after two seconds. The value is
    // shared by the whole program, hence the copy kept above and put back at the end.
    book::webFetchTimeoutMs = 2000;
    // The rows depend on their order: a route stays as set until it is replaced, and the first row
    // relies on the picture route made above.
    struct Case {
        const char* route; // what the server does (nothing: the picture above)
        std::string message;
    } cases[] = {
        {"", ""},
        {"404",
         "Error during HTTP file transfer: 404 (the server does not have this file)\nFile: " +
             server.url("/book/buttonbar.png")},
        {"stall",
         "Error during HTTP file transfer: Socket Error: 109 (the server did not answer in time)"
         "\nFile: " +
             server.url("/book/buttonbar.png")},
    };
    for (const Case& c : cases) {
        // Removes the picture an earlier round stored, so that each round has to fetch it and a
        // failed round can be seen to leave nothing.
        fs::remove(scratch.file("app/Web/buttonbar.png"));
        if (std::string(c.route) == "404")
            server.route("/book/buttonbar.png", {404, "not here"});
        else if (std::string(c.route) == "stall")
            server.route("/book/buttonbar.png", HttpRoute::stall());
        // Boxes add up over the whole test, so the count has to start from zero in each round.
        boxes().clear();
        // The picture is fetched before the dialog can be worked, so the wait of 10 seconds has to
        // be longer than the fetch timeout of 2 seconds.
        workDialog("waitfor SelectTrackingFile.pbCancel 10000\nclick SelectTrackingFile.pbCancel\n"
                   "waitgone SelectTrackingFile");
        if (c.message.empty()) {
            EXPECT_TRUE(boxes().empty());
            EXPECT_EQ(readFileBytes(scratch.file("app/Web/buttonbar.png")), png);
        } else {
            ASSERT_EQ(boxes().size(), 1u) << c.route;
            EXPECT_EQ(boxes()[0].text, c.message);
            // A failed fetch must not store the error page or an empty file as the picture.
            EXPECT_FALSE(fs::exists(scratch.file("app/Web/buttonbar.png"))) << c.route;
        }
    }
    book::webFetchTimeoutMs = savedTimeout;
    // One request for each of the three rounds: neither the 404 nor the timeout is tried again.
    EXPECT_EQ(server.requestsFor("/book/buttonbar.png"), 3);
}

// ---- The create dialog ------------------------------------------------------------------------

class CreateDialog : public TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        dialog = fw::makeWindow<tracking::TrackingData>();
        // Held, so that the dialog can still be asked whether it closed after the window list
        // lets it go.
        kept = fw::Window::handle(dialog).lock();
        dialog->Show();
    }
    std::shared_ptr<fw::Window> kept;
    fw::TextField& field(const char* name) { return dialog->control<fw::TextField>(name); }
    // Pending events run first, so that a focus change still waiting in the queue is counted. The
    // result is empty when no control has the focus.
    std::string focused() {
        fw::doEvents();
        fw::Control* c = dialog->focusedControl();
        return c ? c->Name() : "";
    }
    tracking::TrackingData* dialog = nullptr;
};

TEST_F(CreateDialog, ReturnMovesOnOnlyFromAFieldWithText) {
    fw::TestDriver::type(field("efFirstname"), "\r");
    EXPECT_EQ(focused(), "efFirstname");
    EXPECT_EQ(fakes->sound->beeps, 1);
    fw::TestDriver::type(field("efFirstname"), "Ann\r");
    EXPECT_EQ(focused(), "efLastname");
    fw::TestDriver::type(field("efLastname"), "  \r"); // blanks are text for Return...
    EXPECT_EQ(focused(), "efID");
    fw::TestDriver::type(field("efID"), "S1\r");
    EXPECT_EQ(focused(), "efSection");
    // ... but they do not fill a field, so Continue cannot take the focus yet.
    fw::TestDriver::type(field("efSection"), "B2\r");
    // The last name holds only blanks, so Continue is still disabled and the focus has nowhere to
    // go. This adds no beep: the count at the end is still the one from the empty first name.
    EXPECT_EQ(focused(), "efSection");
    EXPECT_FALSE(dialog->control<fw::PushButton>("pbContinue").Enabled());
    field("efLastname").setText("Lee");
    fw::TestDriver::type(field("efSection"), "\r");
    EXPECT_EQ(focused(), "pbContinue");
    EXPECT_TRUE(dialog->control<fw::PushButton>("pbContinue").Enabled());
    EXPECT_EQ(fakes->sound->beeps, 1);
}

TEST_F(CreateDialog, RefusedKeysLeaveTheFieldSilently) {
    // Apostrophe, bar, parentheses, comma and semicolon are dropped, while the full stop and
    // hyphen stay. The bar matters most, since it separates the fields of a tracking file.
    fw::TestDriver::type(field("efLastname"), "O'Neil|(Jr.)-x,y;z");
    EXPECT_EQ(field("efLastname").Text(), "ONeilJr.-xyz");
    EXPECT_EQ(fakes->sound->beeps, 0);
    // "Bartholomew-Alexander-" is 22 characters, so three more fit and the name ends in "Max".
    fw::TestDriver::type(field("efFirstname"), "Bartholomew-Alexander-Maximilian");
    EXPECT_EQ(field("efFirstname").Text(), "Bartholomew-Alexande"
                                           "r-Max"); // 25 characters at most
}

TEST_F(CreateDialog, ContinueBuildsTheHeaderFromWhatTheFieldsHold) {
    ModGlobal::curID = "before";
    field("efFirstname").setText("An|n"); // pasted, not typed
    field("efLastname").setText(" Lee ");
    field("efID").setText(" 123456789012345678901234 ");
    field("efSection").setText("B|2");
    // Called directly instead of waiting for the timer: this is the check that enables Continue
    // once all four fields are filled.
    dialog->Timer1_Action();
    ASSERT_TRUE(dialog->control<fw::PushButton>("pbContinue").Enabled());
    dialog->pbContinue_Action();
    // Bars inside a field become hyphens, so they cannot split it in two. The ID is cut to 20
    // characters, and its leading blank counts: one blank and 19 digits remain.
    EXPECT_EQ(ModGlobal::NewTrackingFields, "|An-n| Lee | 1234567890123456789|B-2|");
    // Trimmed but not cut: all 24 digits are kept here. The two globals below take the fields
    // exactly as they stand, with blanks and bar.
    EXPECT_EQ(ModGlobal::CurStudentID, "123456789012345678901234");
    EXPECT_EQ(ModGlobal::curID, " 123456789012345678901234 ");
    EXPECT_EQ(ModGlobal::curSection, "B|2");
    EXPECT_TRUE(dialog->isClosed());
}

TEST_F(CreateDialog, ContinueChecksTheFieldsAgainAndCancelEmptiesTheHeader) {
    for (const char* name : {"efFirstname", "efLastname", "efID", "efSection"})
        field(name).setText("x");
    dialog->Timer1_Action();
    // The button is still enabled from the check just made, so the Continue handler has to look at
    // the fields itself.
    field("efID").setText(" "); // emptied since the timer looked
    ModGlobal::NewTrackingFields = "|earlier|";
    dialog->pbContinue_Action();
    // A refused Continue keeps the dialog open, beeps once and disables the button again until the
    // fields are filled.
    EXPECT_FALSE(dialog->isClosed());
    EXPECT_EQ(fakes->sound->beeps, 1);
    EXPECT_FALSE(dialog->control<fw::PushButton>("pbContinue").Enabled());
    // Cancel empties only the header; the student ID from before must survive it.
    ModGlobal::CurStudentID = "kept";
    dialog->pbCancel_Action();
    EXPECT_EQ(ModGlobal::NewTrackingFields, "");
    EXPECT_EQ(ModGlobal::CurStudentID, "kept");
    EXPECT_TRUE(dialog->isClosed());
}

TEST_F(CreateDialog, CancelStandsLeftOfContinue) {
    EXPECT_EQ(dialog->control<fw::PushButton>("pbCancel").Left(), 13);
    EXPECT_EQ(dialog->control<fw::PushButton>("pbContinue").Left(), 238);
    EXPECT_FALSE(dialog->control<fw::PushButton>("pbContinue").Enabled());
    for (const char* name : {"efFirstname", "efLastname", "efID", "efSection"})
        EXPECT_EQ(field(name).Text(), "") << name;
}

// ---- The instructor ID dialog and its file --------------------------------------------------

class InstructorDialog : public TrackingTest {
protected:
    // The raw content of the file, with its Base64 coding and line ending, so that tests can check
    // the stored form as well as the ID.
    std::string savedFile() { return readFileBytes(preferences() / "QVR-savedinstructor.dat"); }
    // The dialog as it opens over `bookWindow` (null: none); shown (so that it takes keys)
    // unless asked otherwise.
    tracking::GetInstructorID* open(bool show = true,
                                    const tools::BookWindowView* bookWindow = nullptr) {
        auto* dialog = fw::makeWindow<tracking::GetInstructorID>(bookWindow);
        // Held, so that the dialog can still be asked whether it closed after the window list
        // lets it go.
        kept.push_back(fw::Window::handle(dialog).lock());
        if (show)
            dialog->Show();
        return dialog;
    }
    // A list, because one test opens the dialog more than once.
    std::vector<std::shared_ptr<fw::Window>> kept;
};

TEST_F(InstructorDialog, TheAcceptedIDComesBackNextTimeAndToTheAnnotations) {
    ASSERT_TRUE(ModGlobal::WriteSavedInstructorID("first@example.org"));
    ModGlobal::CenterDialogBoxes = false;
    BookWindowAtKBook bookWindow;
    const auto result = workModal([&] { tracking::showGetInstructorID(&bookWindow); },
                                  "waitfor GetInstructorID.efInstructorID\n"
                                  "type GetInstructorID.efInstructorID \"\\x08\"\n"
                                  "waitenabled GetInstructorID.pbContinue\n"
                                  "click GetInstructorID.pbContinue");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(ModGlobal::UserCanceled);
    EXPECT_EQ(ModGlobal::InstructorID, "first@example.or");
    EXPECT_EQ(savedFile(), fw::EncodeBase64("first@example.or") + "\n");

    // The annotation loader reads the same file.
    ModGlobal::TrackFile = "/t/tracking.tk3";
    // Emptied so that the ID found below can only have come from the file.
    ModGlobal::InstructorID.clear();
    MyMenu::instance();
    std::string syllabus;
    book::readAnnotationFile(0, 10, syllabus);
    EXPECT_EQ(ModGlobal::InstructorID, "first@example.or");
}

TEST_F(InstructorDialog, OpensWithTheSavedIDAndPlacesItselfOnTheBookWindow) {
    ASSERT_TRUE(ModGlobal::WriteSavedInstructorID("prof@example.org"));
    BookWindowAtKBook bookWindow;
    for (const bool centred : {false, true}) {
        ModGlobal::CenterDialogBoxes = centred;
        auto* dialog = open(false, &bookWindow);
        EXPECT_EQ(dialog->control<fw::TextField>("efInstructorID").Text(), "prof@example.org");
        EXPECT_EQ(dialog->Left(), 350);
        // Centring moves the dialog down by half the spare height, here 283, while the left edge
        // is 350 with either setting.
        EXPECT_EQ(dialog->Top(), centred ? 40 + 283 : 40);
        EXPECT_EQ(dialog->control<fw::PushButton>("pbCancel").Left(), 11);
        EXPECT_EQ(dialog->control<fw::PushButton>("pbContinue").Left(), 198);
        // Disabled even though the field already holds a saved ID: only the timer's check enables
        // it, and that has not run yet.
        EXPECT_FALSE(dialog->control<fw::PushButton>("pbContinue").Enabled());
        EXPECT_TRUE(ModGlobal::UserCanceled);
        dialog->pbCancel_Action();
        EXPECT_TRUE(dialog->isClosed());
    }
    EXPECT_EQ(fakes->sound->beeps, 0);
}

TEST_F(InstructorDialog, ABlankIDIsNeverAcceptedAndRefusedKeysInsertNothing) {
    auto* dialog = open();
    auto& field = dialog->control<fw::TextField>("efInstructorID");
    EXPECT_EQ(field.Text(), ""); // no file yet: an empty field, no beep
    EXPECT_EQ(fakes->sound->beeps, 0);
    // The bar, semicolon and slash are refused, while the blank, the @ and the full stop are
    // accepted.
    fw::TestDriver::type(field, "a|b;c/d e@f.g");
    EXPECT_EQ(field.Text(), "abcd e@f.g");
    field.setText("   ");
    dialog->Timer1_Action();
    EXPECT_FALSE(dialog->control<fw::PushButton>("pbContinue").Enabled());
    // Called past the disabled button: the handler has to refuse a blank ID by itself, with one
    // beep and without closing or writing the file.
    dialog->pbContinue_Action();
    EXPECT_FALSE(dialog->isClosed());
    EXPECT_EQ(fakes->sound->beeps, 1);
    EXPECT_FALSE(fs::exists(preferences() / "QVR-savedinstructor.dat"));
    field.setText("  inst@example.org ");
    // The timer has not looked at the new text, yet the ID is accepted, because the handler reads
    // the field afresh. Blanks at both ends are trimmed.
    dialog->pbContinue_Action();
    EXPECT_EQ(ModGlobal::InstructorID, "inst@example.org");
    EXPECT_TRUE(dialog->isClosed());
}

TEST_F(InstructorDialog, AFileThatCannotBeReadOrWrittenBeepsAndTheSubmissionGoesOn) {
    // A folder where the file should be: it can be neither read nor replaced.
    const fs::path inTheWay = preferences() / "QVR-savedinstructor.dat";
    fs::create_directory(inTheWay);
    auto* dialog = open();
    // The first beep is for the failed reading at opening. A file that is merely absent gives
    // none, as the test above shows.
    EXPECT_EQ(fakes->sound->beeps, 1);
    EXPECT_EQ(dialog->control<fw::TextField>("efInstructorID").Text(), "");
    dialog->control<fw::TextField>("efInstructorID").setText("new@example.org");
    dialog->pbContinue_Action();
    EXPECT_EQ(fakes->sound->beeps, 2);
    // The failed write costs only the remembering for next time: the ID is still set, the dialog
    // closes and it does not count as cancelled.
    EXPECT_EQ(ModGlobal::InstructorID, "new@example.org");
    EXPECT_FALSE(ModGlobal::UserCanceled);
    EXPECT_TRUE(dialog->isClosed());
    // The failed write must not have removed or replaced the folder.
    EXPECT_TRUE(fs::is_directory(inTheWay));
    fs::remove(inTheWay);
}

} // namespace
