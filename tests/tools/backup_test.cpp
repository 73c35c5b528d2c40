// The confirmation that backing up or moving the tracking file shows first: the command's texts,
// Cancel on the left and Continue on the right, where it stands over the book window, and what
// its buttons report.
#include "ToolWindowTest.h"

#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/ui/Implicit.h"
#include "tools/Backup.h"

#include <functional>
#include <string>

namespace {

using tools::Backup;

// Drives the modal confirmation from inside its own wait: confirm() queues a callback, then calls
// confirmBackup(), whose event loop runs the callback while the dialog is open. The callback
// inspects or clicks the dialog, and the answer comes back both as the return value and, inverted,
// in ModGlobal::CancelBackup. Book frame and options are set before confirm(), because the dialog
// is placed as it opens.
class BackupTest : public tooltest::ToolWindowTest {
protected:
    // Asks as a command does, works the open dialog with `whileOpen` from the event loop, and
    // returns whether the student went on. A dialog still open afterwards is closed, so that a
    // failing test ends.
    bool confirm(const std::string& title, const std::string& info,
                 const std::function<void(Backup&)>& whileOpen) {
        // Captured by value, so the queued call holds its own copy of the callback.
        fw::defer([whileOpen] {
            Backup* dialog = fw::Implicit<Backup>::ifOpen();
            // Ends only this callback, not the test; without the check the next lines would use a
            // null dialog.
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->isModal());
            whileOpen(*dialog);
            // Looked up again instead of reusing `dialog`, because whileOpen has usually closed it
            // by now.
            if (Backup* left = fw::Implicit<Backup>::ifOpen())
                left->closeWithoutAsking(false);
        });
        return tools::confirmBackup(&book, title, info);
    }
    // Static, as it needs nothing but the dialog it is given.
    static void click(Backup& dialog, const char* button) {
        fw::TestDriver::click(dialog.control<fw::PushButton>(button));
    }
};

struct ButtonCase {
    const char* name;
    bool cancelledBefore; // what the last confirmation left
    const char* button;
    bool wentOn;
};

class BackupButtons : public BackupTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(BackupButtons, ReportWhichWasPressedWhateverTheLastAnswerWas) {
    const ButtonCase& c = GetParam();
    // Leaves a stale answer behind, so that a button that failed to write its own would show in
    // the cases where the two differ.
    ModGlobal::CancelBackup = c.cancelledBefore;
    const bool wentOn = confirm("Back Up Tracking File", "Copies it.",
                                [&](Backup& dialog) { click(dialog, c.button); });
    EXPECT_EQ(wentOn, c.wentOn);
    // The flag says "cancelled", the return value "went on", so one is the negation of the other.
    EXPECT_EQ(ModGlobal::CancelBackup, !c.wentOn);
    EXPECT_EQ(fw::Implicit<Backup>::ifOpen(), nullptr);
}

// Both earlier answers with both buttons: the result must follow the button alone.
INSTANTIATE_TEST_SUITE_P(
    Answers, BackupButtons,
    ::testing::Values(ButtonCase{"ContinueAfterACancel", true, "pbContinue", true},
                      ButtonCase{"ContinueAfterAContinue", false, "pbContinue", true},
                      ButtonCase{"CancelAfterAContinue", false, "pbCancel", false},
                      ButtonCase{"CancelAfterACancel", true, "pbCancel", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
    const char* name;
    fw::Rect book;
    bool centred; // ModGlobal.CenterDialogBoxes
    int left, top;
};

class BackupPlace : public BackupTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(BackupPlace, ShowsTheCommandsTextsOverTheBookWindow) {
    const PlaceCase& c = GetParam();
    // The frame is left, top, width, height.
    book.bookFrame = c.book;
    ModGlobal::CenterDialogBoxes = c.centred;
    const std::string info = "Your Tracking file will be erased from its current location and "
                             "moved to the new location you specify.";
    // The answer is ignored here; only the texts and the geometry matter.
    confirm("Move Tracking File", info, [&](Backup& dialog) {
        EXPECT_EQ(dialog.Title(), "Move Tracking File");
        EXPECT_EQ(dialog.control<fw::Label>("stInfo").Text(), info);
        // The 300 and 152 that the expected places below are worked out from.
        EXPECT_EQ(dialog.Width(), 300);
        EXPECT_EQ(dialog.Height(), 152);
        EXPECT_EQ(dialog.Left(), c.left);
        EXPECT_EQ(dialog.Top(), c.top);
        const auto& cancel = dialog.control<fw::PushButton>("pbCancel");
        const auto& proceed = dialog.control<fw::PushButton>("pbContinue");
        EXPECT_EQ(cancel.Left(), 20);
        EXPECT_EQ(proceed.Left(), 200);
        EXPECT_EQ(cancel.Top(), 112);
        EXPECT_EQ(proceed.Top(), 112);
        // Text() gives the caption with its ampersand still in it.
        EXPECT_EQ(cancel.Text(), "Ca&ncel");
        EXPECT_EQ(proceed.Text(), "&Continue");
        click(dialog, "pbCancel");
    });
}

INSTANTIATE_TEST_SUITE_P(
    Places, BackupPlace,
    ::testing::Values(
        // (1024 - 300) div 2 = 362; level with the book window's top.
        PlaceCase{"LevelWithTheTop", {0, 30, 1024, 768}, false, 362, 30},
        // 20 + (700 - 152) div 2 = 294.
        PlaceCase{"CentredDown", {0, 20, 1024, 700}, true, 362, 294},
        // (299 - 300) div 2 truncates toward zero: 0, not -1; 100 + (100 - 152) div 2 = 74.
        PlaceCase{"SmallerBookTruncatesTowardZero", {0, 100, 299, 100}, true, 0, 74}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupTest, EveryOpeningIsANewDialogWithItsOwnTexts) {
    const Backup* first = nullptr;
    confirm("Back Up Tracking File", "Copies it.", [&](Backup& dialog) {
        // Kept only to compare addresses; the dialog it points to is closed by the time of the
        // comparison and must not be read through it.
        first = &dialog;
        click(dialog, "pbContinue");
    });
    // The new left edge is 200 + (800 - 300) div 2 = 450.
    book.bookFrame = {200, 50, 800, 600};
    confirm("", "", [&](Backup& dialog) {
        EXPECT_NE(&dialog, first);
        EXPECT_EQ(dialog.Title(), "");
        EXPECT_EQ(dialog.control<fw::Label>("stInfo").Text(), "");
        EXPECT_EQ(dialog.Left(), 450); // placed anew over the moved book window
        click(dialog, "pbCancel");
    });
}

TEST_F(BackupTest, OnceTheBookWindowHasClosedTheButtonsDoNothing) {
    confirm("Back Up Tracking File", "Copies it.", [&](Backup& dialog) {
        // Set while the dialog is already open, as when the book window goes away underneath it.
        // The buttons then leave the dialog open, and it is the clean-up in confirm() that closes
        // it and lets confirmBackup() return.
        ModGlobal::PagesIsClosed = true;
        for (const char* button : {"pbContinue", "pbCancel"}) {
            click(dialog, button);
            // Delivers anything the click may have put off, so that a delayed close would be
            // noticed too.
            fw::doEvents();
            EXPECT_FALSE(dialog.isClosed()) << button;
            // Cancel is the telling case: working normally, it would set the flag to true.
            EXPECT_FALSE(ModGlobal::CancelBackup) << button;
        }
    });
}

} // namespace
