// The book window's shell through the real program on copies of the sample book: a book whose
// description names no opening page opens on its cover panel, which shows the cover picture and
// offers no page to turn (not even when that page cannot be shown; a key pressed there turns none
// later either), until the Contents menu's front-matter item opens the page view at its page; a
// book opened from its bookmark at a page that cannot be shown, which the tool bar turns on from;
// and the tool bar's tips, which show under a button while the pointer is over it.
#include "DumpText.h"
#include "SampleBookRun.h"

#include "framework/graphics/Picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace roaddump;

// A control's "shown" entry: whether it is on screen (its own flag and every container's).
bool onScreen(const std::string& control) {
    return control.find("\"shown\": true") != std::string::npos;
}

// The window's mouse cursor in a dump.
std::string cursorOf(const std::string& dump, const std::string& className) {
    const std::size_t at = dump.find("\"class\": \"" + className + "\"");
    return at == std::string::npos ? "(missing)" : valueAfter(dump, "mouse_cursor", at);
}

class ShellRoad : public SampleBookRun {};

// The book of the sample without its opening page.
class CoverRoad : public ShellRoad {
protected:
    void SetUp() override {
        ShellRoad::SetUp();
        if (IsSkipped())
            return;
        const fs::path description = root / "book" / "Weather.dat";
        std::string dat = readFileBytes(description);
        const std::string opening = "OPENTOPAGE|i\r\n";
        ASSERT_NE(dat.find(opening), std::string::npos);
        dat.erase(dat.find(opening), opening.size());
        ASSERT_TRUE(fw::writeTextFile(description.string(), dat, fw::Encoding::None));
    }
};

// The book of the sample reading its page files (its bulk page-image file taken away), with the
// picture of internal page `page` damaged.
void damagePage(const fs::path& book, int page) {
    ASSERT_TRUE(fs::remove(book / "Weather.qvs"));
    ASSERT_TRUE(fw::writeTextFile((book / ("page" + std::to_string(page) + ".pag")).string(),
                                  "<html>Not Found</html>", fw::Encoding::None));
}

// Opened from its bookmark at internal page 13, chapter 2's first, whose picture is damaged.
class DamagedBookmarkRoad : public ShellRoad {
protected:
    void SetUp() override {
        ShellRoad::SetUp();
        if (HasFatalFailure())
            return;
        damagePage(root / "book" / "Weather", 13);
        const fs::path preferences = root / "config" / "Tessel" / "MacTesselReader";
        fs::create_directories(preferences);
        ASSERT_TRUE(fw::writeTextFile((preferences / "WXC101-bookmark.dat").string(), "13",
                                      fw::Encoding::UTF8));
    }
};

// Without its opening page, with the page behind the cover (internal page 7) damaged.
class DamagedCoverRoad : public CoverRoad {
protected:
    void SetUp() override {
        CoverRoad::SetUp();
        if (HasFatalFailure())
            return;
        damagePage(root / "book" / "Weather", 7);
    }
};

} // namespace

// A book opened from its bookmark at a page that cannot be shown is open at that page: the
// message says what is wrong, and the tool bar offers Next and Previous, and the chapter's quiz
// and test, as on that page shown; Next turns on to the next page.
TEST_F(DamagedBookmarkRoad, TheToolBarTurnsOnFromAPageThatCannotBeShown) {
    const std::string script = bookOpenSteps() + "waitmessage \"page13.pag\" 15000\n" +
                               pageLoadEndedSteps() + dumpStep("1-bookmark") +
                               "click Pages.btnNext\n" + pageShownSteps(14) + dumpStep("2-next") +
                               "quit\n";
    const ProgramOutcome outcome = run("bookmark.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;

    const std::string opened = dump("1-bookmark");
    ASSERT_FALSE(opened.empty()) << outcome.errors;
    EXPECT_EQ(state(opened, "Pages.CurPage"), "13");
    EXPECT_EQ(state(opened, "Pages.FirstPageLoaded"), "true");
    EXPECT_TRUE(has(opened, "\"The page file page13.pag in folder Weather is damaged: it is not a "
                            "readable PNG picture.\""));
    for (const char* name : {"btnNext", "btnPrev", "efPage", "btnGoToPage", "btnQuiz", "btnTest"})
        EXPECT_TRUE(shownOf(controlIn(opened, name)).visible) << name;

    const std::string next = dump("2-next");
    ASSERT_FALSE(next.empty()) << outcome.errors;
    EXPECT_EQ(state(next, "Pages.CurPage"), "14");
    EXPECT_FALSE(has(next, "page14.pag in folder")) << "page 14 did not show";
    // The page canvas takes page 14's picture.
    const std::optional<fw::Size> size =
        fw::Picture::pngSize((root / "book" / "Weather" / "page14.pag").string());
    ASSERT_TRUE(size);
    const Shown page = shownOf(controlIn(next, "Page"));
    EXPECT_EQ(page.width, size->width);
    EXPECT_EQ(page.height, size->height);
}

// Behind the cover, a page that cannot be shown offers no turn, as a page shown there does not.
TEST_F(DamagedCoverRoad, TheCoverHidesTheTurnsOfAPageThatCannotBeShown) {
    const std::string script = bookOpenSteps() + "waitmessage \"page7.pag\" 15000\n" +
                               pageLoadEndedSteps() + dumpStep("1-cover") + "quit\n";
    const ProgramOutcome outcome = run("cover.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    const std::string onCover = dump("1-cover");
    ASSERT_FALSE(onCover.empty()) << outcome.errors;
    EXPECT_EQ(state(onCover, "Pages.FirstPageLoaded"), "false");
    EXPECT_EQ(state(onCover, "Pages.CurPage"), "7");
    for (const char* name : {"btnNext", "btnPrev", "btnQuiz", "btnTest", "efPage"})
        EXPECT_FALSE(shownOf(controlIn(onCover, name)).visible) << name;
}

TEST_F(CoverRoad, TheCoverShowsItsPictureUntilTheFrontMatterItemOpensTheBook) {
    const std::optional<fw::Picture> cover =
        fw::Picture::fromPngFile((root / "book" / "Weather" / "cover.png").string());
    ASSERT_TRUE(cover);
    // A point of the cover well below the tool bar, and the colour the picture has there.
    const int x = cover->width() / 2;
    const int y = cover->height() / 2;
    char colour[8];
    std::snprintf(colour, sizeof colour, "%06X", static_cast<unsigned>(cover->pixel(x, y).hex()));
    const std::string at = std::to_string(x) + " " + std::to_string(y);

    const std::string script =
        bookOpenSteps() + pageLoadEndedSteps() + "waitcolor Pages.Cover " + at + " " + colour +
        " 10000\n" + dumpStep("1-cover") + "screenshot Pages \"" + (root / "cover.png").string() +
        "\"\n" + "menu mnuChapFM\n" + pageShownSteps(1) + "waitstate Pages.FirstPageLoaded true\n" +
        dumpStep("2-opened") + "quit\n";
    const ProgramOutcome outcome = run("cover.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;

    // On the cover: the cover panel in front, the page of chapter 1 loaded behind it (6 pages of
    // front matter and orientation, then the first chapter's offset of 1), and nothing on the
    // tool bar that would turn or test that page.
    const std::string onCover = dump("1-cover");
    ASSERT_FALSE(onCover.empty()) << "no dump on the cover";
    EXPECT_EQ(state(onCover, "Pages.FirstPageLoaded"), "false");
    EXPECT_EQ(state(onCover, "Pages.CurPage"), "7");
    EXPECT_EQ(valueAfter(controlIn(onCover, "ppMenu"), "value"), "0");
    EXPECT_TRUE(onScreen(controlIn(onCover, "Cover")));
    for (const char* name :
         {"btnNext", "btnPrev", "btnQuiz", "btnTest", "btnMidterm", "btnFinal", "efPage",
          "btnGoToPage", "btnGoToPageText", "btnGoBack", "btnAnnotations", "btnGlossary"})
        EXPECT_FALSE(shownOf(controlIn(onCover, name)).visible) << name;
    EXPECT_TRUE(emptyList(onCover, "messages"));
    // The window shows the picture too: its content area is the screenshot's lower part.
    const std::optional<fw::Picture> shot = fw::Picture::fromPngFile((root / "cover.png").string());
    ASSERT_TRUE(shot);
    const std::optional<int> contentHeight = windowHeight(onCover, "Pages");
    ASSERT_TRUE(contentHeight);
    const int contentTop = shot->height() - *contentHeight;
    EXPECT_EQ(shot->pixel(x, contentTop + y).hex(), cover->pixel(x, y).hex());

    // The front-matter item: the page view at its page, i.
    const std::string opened = dump("2-opened");
    EXPECT_EQ(state(opened, "Pages.CurPage"), "1");
    EXPECT_EQ(valueAfter(controlIn(opened, "ppMenu"), "value"), "1");
    EXPECT_TRUE(onScreen(controlIn(opened, "Page")));
    EXPECT_TRUE(shownOf(controlIn(opened, "btnNext")).visible);
    EXPECT_FALSE(shownOf(controlIn(opened, "btnPrev")).visible); // the first page
    EXPECT_TRUE(shownOf(controlIn(opened, "efPage")).visible);
    EXPECT_FALSE(shownOf(controlIn(opened, "btnGoBack")).visible);
    for (const char* name : {"btnQuiz", "btnTest", "btnMidterm", "btnFinal"})
        EXPECT_FALSE(shownOf(controlIn(opened, name)).visible) << name; // front matter
    EXPECT_TRUE(emptyList(opened, "messages"));
}

// A key pressed on the cover is not the book's: once the front-matter item opens the book, its
// first page stays, however many polls of the keys follow.
TEST_F(CoverRoad, AKeyPressedOnTheCoverDoesNotTurnThePageOnceTheBookOpens) {
    const std::string script = bookOpenSteps() + pageLoadEndedSteps() + "key RIGHT\n" +
                               dumpStep("k1-cover") + "menu mnuChapFM\n" + pageShownSteps(1) +
                               "waitstate Pages.FirstPageLoaded true\nwait 600\n" +
                               pageLoadEndedSteps() + dumpStep("k2-opened") + "quit\n";
    const ProgramOutcome outcome = run("cover-key.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;

    EXPECT_EQ(state(dump("k1-cover"), "Pages.FirstPageLoaded"), "false");
    const std::string opened = dump("k2-opened");
    EXPECT_EQ(state(opened, "Pages.CurPage"), "1");
    EXPECT_EQ(state(opened, "Pages.PollTimer.Enabled"), "true");
}

// With the book's tips on: the pointer over Next shows "Next Page" under it, with the pointing
// hand; a page turn leaves the tip; moving straight on to Previous shows "Prev Page"
// under that button; moving off the tool bar hides the tip and brings the arrow back.
TEST_F(ShellRoad, TheToolBarsTipsShowUnderTheButtonThePointerIsOver) {
    const std::string script = bookOpenSteps() + "move Pages.btnNext 5 5\n" + dumpStep("1-next") +
                               "click Pages.btnNext\n" + pageShownSteps(2) + dumpStep("2-turned") +
                               "move Pages.btnPrev 5 5\n" + dumpStep("3-prev") +
                               "move Pages.btnPrev 5 300\n" + dumpStep("4-away") + "quit\n";
    const ProgramOutcome outcome = run("tips.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;

    const auto tipUnder = [this](const std::string& dumpName, const std::string& button,
                                 const std::string& text) {
        const std::string d = dump(dumpName);
        const std::string tip = controlIn(d, "TIpText");
        const Shown control = shownOf(controlIn(d, button));
        const Shown shown = shownOf(tip);
        EXPECT_TRUE(shown.visible) << dumpName;
        EXPECT_TRUE(onScreen(tip)) << dumpName;
        EXPECT_EQ(valueAfter(tip, "text"), "\"" + text + "\"") << dumpName;
        EXPECT_EQ(shown.left, control.left) << dumpName;
        EXPECT_EQ(shown.top, control.top + control.height) << dumpName;
        EXPECT_EQ(cursorOf(d, "Pages"), "\"finger\"") << dumpName;
    };
    tipUnder("1-next", "btnNext", "Next Page");
    tipUnder("2-turned", "btnNext", "Next Page");
    tipUnder("3-prev", "btnPrev", "Prev Page");
    const std::string away = dump("4-away");
    EXPECT_FALSE(shownOf(controlIn(away, "TIpText")).visible);
    EXPECT_EQ(cursorOf(away, "Pages"), "\"arrow\"");
    EXPECT_EQ(state(away, "Pages.CurPage"), "2");
}

// The search field: one character and Return is too short a search, whatever the letter (é is
// two bytes), and is swallowed without a beep or the Search window; two letters the book has
// nowhere beep.
TEST_F(ShellRoad, ASearchOfOneCharacterIsTooShortWhateverItsLetter) {
    const std::string script = bookOpenSteps() + "click Pages.tfSearch\n" +
                               "type Pages.tfSearch \"\\xc3\\xa9\\r\"\n" + dumpStep("1-one") +
                               "type Pages.tfSearch \"\\xc3\\xa9\\r\"\n" + dumpStep("2-two") +
                               "quit\n";
    const ProgramOutcome outcome = run("search.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;

    const std::string one = dump("1-one");
    EXPECT_EQ(valueAfter(controlIn(one, "tfSearch"), "text"), "\"\xc3\xa9\"");
    EXPECT_EQ(numberAfter(one, "beeps"), 0);
    EXPECT_FALSE(has(one, "\"class\": \"Search\""));
    const std::string two = dump("2-two");
    EXPECT_EQ(valueAfter(controlIn(two, "tfSearch"), "text"), "\"\xc3\xa9\xc3\xa9\"");
    EXPECT_EQ(numberAfter(two, "beeps"), 1);
    EXPECT_FALSE(has(two, "\"class\": \"Search\""));
}
