// Hot-link targets that are symbolic links out of the book folder, each through a click on a hot
// spot over a stand-in for the book window: the file outside is never copied, read as a quiz,
// played or handed to a player; the action goes as it goes for a file the book lacks. A link that
// stays inside the book folder still serves.
#include "HotSpotHostTest.h"

#include "app/TaggedControls.h"
#include "media/MediaControls.h"

#include "framework/media/MoviePlayer.h"
#include "framework/plugins/PasswordCipher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kBank = "Chapter 2 Quiz\r\nHeader|\r\n|TF|Air is matter.|T|F|||T||x|\r\n";

struct LinkCase {
    const char* name;
    const char* tag;
    const char* link;    // the book folder's entry that leads out
    const char* message; // the last message the click shows; "" for none
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

class BookFolderLinks : public hotspottest::HotSpotHostTest,
                        public testing::WithParamInterface<LinkCase> {
public:
    void SetUp() override {
        HotSpotHostTest::SetUp();
        host->view.toolbarBottom = 24;
        host->view.toolbarHeight = 24;
        out = appFolder / "out";
        fs::create_directories(out);
        put("cells.lab", "lab");
        put("MacTrelvo", "#!/bin/sh\n");
    }

    // Puts `bytes` outside the book folder and makes the book's entry `name` a link to it.
    void linkOut(const std::string& name, const std::string& bytes) {
        const std::string outside = put(name, bytes, "outside");
        fs::remove(appFolder / "Book" / name);
        fs::create_symlink(outside, appFolder / "Book" / name);
    }

    fs::path out;
};

TEST_P(BookFolderLinks, TheFileOutsideIsNeverUsed) {
    const LinkCase& c = GetParam();
    const auto envelope = fw::EncryptToEnvelope(kBank, ModGlobal::QuestionBankPassword);
    ASSERT_TRUE(envelope.ok);
    const std::string link = c.link;
    const std::string bytes = link.ends_with(".qiz")   ? ModGlobal::scrambleText(kBank)
                              : link.ends_with(".qz2") ? envelope.data
                              : link.ends_with(".wav") ? wavToneBytes(500)
                                                       : "the private " + link;
    linkOut(link, bytes);
    fakes->fileDialogs->replies.push_back(out.string());
    ModGlobal::QuizText = "left over";

    // A window that opens (it must not) is closed again, so that the test fails, never waits.
    bool windowOpened = false;
    const auto quiz = closeWhenShown("Quiz", [&](fw::Window&) { windowOpened = true; });
    const auto video = closeWhenShown("Video", [&](fw::Window&) { windowOpened = true; });
    clickHotSpot(c.tag);

    EXPECT_FALSE(windowOpened);
    const std::vector<std::string> shown = messages();
    if (std::string(c.message).empty()) {
        EXPECT_TRUE(shown.empty()) << shown.front();
    } else {
        ASSERT_FALSE(shown.empty());
        std::string expected = c.message;
        if (const auto at = expected.find("OUT"); at != std::string::npos)
            expected.replace(at, 3, out.string());
        EXPECT_EQ(shown.back(), expected);
    }
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_TRUE(fakes->launcher->launched.empty());
    EXPECT_FALSE(window->mediaControls().mp->hasMovie());
    if (fw::EndsWithNoCase(c.tag, "qiz") || fw::EndsWithNoCase(c.tag, "qz2")) {
        EXPECT_EQ(ModGlobal::QuizText, "");
    }
    EXPECT_EQ(readFileBytes(appFolder / "outside" / link), bytes);
    EXPECT_EQ(ModGlobal::ButtonInUse, "");
}

INSTANTIATE_TEST_SUITE_P(
    Targets, BookFolderLinks,
    testing::Values(
        LinkCase{"Copy", "notes.txt.CPY", "notes.txt",
                 "The file notes.txt could not be copied to OUT/notes.txt."},
        LinkCase{"Quiz", "chap2.qiz", "chap2.qiz",
                 "This test or quiz is not available: its question bank could not be read."},
        LinkCase{"EncipheredQuiz", "chap2.qz2", "chap2.qz2",
                 "This test or quiz is not available: its question bank could not be read."},
        LinkCase{"Video", "intro.mov", "intro.mov", "This video cannot be played: intro.mov"},
        LinkCase{"Sound", "bell.wav", "bell.wav", ""},
        LinkCase{"Lab", "cells.lab", "cells.lab", ""},
        LinkCase{"LabPlayer", "cells.lab", "MacTrelvo",
                 "This activity needs the player MacTrelvo, which is not in the book folder."}),
    [](const auto& info) { return std::string(info.param.name); });

using BookFolderLinkInside = BookFolderLinks;

TEST_F(BookFolderLinkInside, ALinkToAFileOfTheBookIsCopied) {
    put("media/handout.txt", "class notes");
    fs::create_symlink("media/handout.txt", appFolder / "Book" / "notes.txt");
    fakes->fileDialogs->replies.push_back(out.string());
    clickHotSpot("notes.txt.CPY");
    EXPECT_EQ(readFileBytes(out / "notes.txt"), "class notes");
    EXPECT_EQ(messages().back(), (out / "notes.txt").string() + " was successfully copied.");
}

} // namespace
