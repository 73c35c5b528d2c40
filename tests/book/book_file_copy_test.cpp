// Copying a book file out of the book folder, and the tracking-data location notice.
#include "support/PageFixture.h"

#include "book/BookFileCopy.h"
#include "framework/plugins/Base64.h"

#include <fstream>

namespace {

// Runs the copy against scripted dialogs: a test queues the folder choice and the box answers
// first, then calls copy() and checks the result, the files and the texts shown.
class BookFileCopyTest : public pagetest::PageFixture {
public:
    void SetUp() override {
        PageFixture::SetUp();
        put("handout.pdf", "PDF-bytes");
        dest = appFolder / "out";
        std::filesystem::create_directories(dest);
    }
    book::CopyResult copy(const std::string& name = "handout.pdf") {
        return book::copyFileFromBookFolder(name, fetch);
    }
    // These values and current come before fetch because members are initialised in declaration
    // order and fetch is built from them.
    std::string webFile, status;
    bool stop = false, swfNotFound = false;
    std::optional<fw::FolderItem> current;
    book::WebFetchState fetch{webFile, status, stop, swfNotFound, current};
    // Needs at least one box to have been shown, since back() on an empty list is undefined.
    std::string lastMessage() const { return fakes->messageBoxes->shown.back().text; }
    std::filesystem::path dest;
};

TEST_F(BookFileCopyTest, CopiesIntoTheChosenFolder) {
    // No box answer is queued here, and the copy still goes ahead: an unanswered first question
    // counts as consent.
    fakes->fileDialogs->replies.push_back(dest.string());
    EXPECT_EQ(copy(), book::CopyResult::Copied);
    EXPECT_EQ(readFileBytes((dest / "handout.pdf").string()), "PDF-bytes");
    EXPECT_EQ(fakes->messageBoxes->shown[0].text,
              "Click OK to copy the file handout.pdf to a new location.\n");
    EXPECT_EQ(fakes->messageBoxes->shown[0].code, 1);
    EXPECT_EQ(lastMessage(), (dest / "handout.pdf").string() + " was successfully copied.");
}

TEST_F(BookFileCopyTest, ExistingCopyIsReplacedOnlyOnYes) {
    // The text differs from the source's "PDF-bytes", so the bytes left afterwards tell which file
    // survived.
    std::ofstream(dest / "handout.pdf") << "mine";
    fakes->fileDialogs->replies.push_back(dest.string());
    // The first answer goes to the opening question, the second to the overwrite question. Each
    // copy() call needs its own folder reply and pair of answers.
    fakes->messageBoxes->answers = {fw::kAnswerOK, fw::kAnswerNo};
    EXPECT_EQ(copy(), book::CopyResult::NotOverwritten);
    EXPECT_EQ(readFileBytes((dest / "handout.pdf").string()), "mine");
    // The text is compared exactly, including the two spaces after "copy".
    EXPECT_EQ(lastMessage(), "The existing copy  of the file " + (dest / "handout.pdf").string() +
                                 " was not over-written.");
    fakes->fileDialogs->replies.push_back(dest.string());
    fakes->messageBoxes->answers = {fw::kAnswerOK, fw::kAnswerYes};
    EXPECT_EQ(copy(), book::CopyResult::Copied);
    EXPECT_EQ(readFileBytes((dest / "handout.pdf").string()), "PDF-bytes");
}

TEST_F(BookFileCopyTest, CancelUnwritableFolderAndMissingSource) {
    fakes->messageBoxes->answers = {fw::kAnswerCancel};
    EXPECT_EQ(copy(), book::CopyResult::Cancelled);
    // The single Cancel was used up by the call before, so this one passes the first question and
    // stops at the folder dialog, which has no reply queued.
    EXPECT_EQ(copy(), book::CopyResult::Cancelled); // the folder dialog cancelled

    fakes->fileDialogs->replies.push_back(dest.string());
    fw::FolderItem::setAccessProbeForTests(
        [this](const std::string& path, bool write) -> std::optional<bool> {
            // Only writing to the chosen folder itself is refused; other paths and reads get no
            // verdict from the probe.
            if (write && path == dest.string())
                return false;
            return std::nullopt;
        });
    EXPECT_EQ(copy(), book::CopyResult::Unwritable);
    EXPECT_EQ(lastMessage(), "Could not write to " + dest.string() + ".");
    // Lifted here so that the failures below come from the source name and not from the folder.
    fw::FolderItem::setAccessProbeForTests({});

    // A file that is not there is never reported as copied.
    fakes->fileDialogs->replies.push_back(dest.string());
    EXPECT_EQ(copy("absent.pdf"), book::CopyResult::Failed);
    EXPECT_NE(lastMessage().find("could not be copied"), std::string::npos);
    // A failed copy must not leave an empty or partial file behind either.
    EXPECT_FALSE(std::filesystem::exists(dest / "absent.pdf"));
    // A name that leaves the book folder is a missing file.
    fakes->fileDialogs->replies.push_back(dest.string());
    EXPECT_EQ(copy("../secret"), book::CopyResult::Failed);
}

TEST_F(BookFileCopyTest, DataLocationNotice) {
    // Called before a saved-folder file is written, so it takes the branch without a tracking
    // file; the order of the two calls matters.
    book::showDataLoc();
    EXPECT_EQ(fakes->messageBoxes->shown.back().text,
              "No tracking file has been  selected at this time.");
    // The fields between the bars come back in the notice: Ann and Lee as the name, 123 as the
    // student ID, 4 as the class section.
    const std::string tracking =
        put("tracking-123.tk3", ModGlobal::scrambleText("|Ann|Lee|123|4|"), "data");
    const auto prefs = fw::SpecialFolder::Preferences()->absolutePath();
    // The notice finds the tracking file through this preferences file, which holds its path in
    // Base64.
    std::ofstream(prefs + "/QVR-savedfolder.dat") << fw::EncodeBase64(tracking) << "\n";
    book::showDataLoc();
    EXPECT_EQ(fakes->messageBoxes->shown.back().text,
              "Use tracking file for Ann Lee, Student ID: 123 Class Section: 4 saved in folder:\n" +
                  tracking);
    // Showing the notice also sets the current student and section from the file it read.
    EXPECT_EQ(ModGlobal::curID, "123");
    EXPECT_EQ(ModGlobal::curSection, "4");
}

} // namespace
