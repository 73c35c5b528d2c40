// Page pictures through the real program, on a copy of the sample book that reads its page files
// (its bulk page-image file taken away): pages far larger than the sample's own, up to what the
// picture rule admits, show without a message, a tall, narrow page among them, which the reader
// scrolls through; a page past the rule says that it is too large to show, and the book goes on.
#include "DumpText.h"
#include "SampleBookRun.h"

#include "support/PngBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace roaddump;

// The pages given white pictures, each turned to by its front-matter numeral. 5793 x 5793 is past
// the 128 MiB the image reader takes unless told; 8192 x 8192 (256 MiB) is the largest square.
struct LargePage {
    int page;
    const char* reference;
    int width;
    int height;
};
constexpr LargePage kShown[] = {
    {3, "iii", 5793, 5793},
    {4, "iv", 8192, 8192},
    {5, "v", 815, 9000},
};
constexpr LargePage kTooLarge = {6, "vi", 20000, 20000};

class PagePicturesRoad : public SampleBookRun {
protected:
    void SetUp() override {
        SampleBookRun::SetUp();
        if (HasFatalFailure())
            return;
        const fs::path book = root / "book" / "Weather";
        ASSERT_TRUE(fs::remove(book / "Weather.qvs"));
        for (const LargePage& p : kShown)
            put(book, p);
        put(book, kTooLarge);
    }
    static void put(const fs::path& book, const LargePage& p) {
        std::ofstream(book / ("page" + std::to_string(p.page) + ".pag"),
                      std::ios::binary | std::ios::trunc)
            << pngbytes::whiteRgb(p.width, p.height);
    }
    static std::string turnTo(const LargePage& p) {
        return "type Pages.efPage \"" + std::string(p.reference) + "\\r\"\n";
    }
};

} // namespace

TEST_F(PagePicturesRoad, LargeAndTallPagesShowAndOnePastTheRuleIsTooLarge) {
    std::string script = bookOpenSteps() + pageLoadEndedSteps();
    for (const LargePage& p : kShown)
        script += turnTo(p) + pageShownSteps(p.page) + dumpStep("page" + std::to_string(p.page));
    // The tall page scrolled to its foot by the wheel.
    script += "wheel Pages.Page 400\n" + dumpStep("page5-end");
    script += turnTo(kTooLarge) + "waitmessage \"too large to show\" 15000\n" +
              pageShownSteps(kTooLarge.page) + dumpStep("page6") + "quit\n";
    const ProgramOutcome outcome = run("large-pages.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;

    for (const LargePage& p : kShown) {
        const std::string shown = dump("page" + std::to_string(p.page));
        ASSERT_FALSE(shown.empty()) << "no dump on page " << p.page << ": " << outcome.errors;
        EXPECT_EQ(state(shown, "Pages.CurPage"), std::to_string(p.page));
        // The page canvas takes the picture's size (the sample crops nothing).
        const Shown page = shownOf(controlIn(shown, "Page"));
        EXPECT_EQ(page.width, p.width) << p.page;
        EXPECT_EQ(page.height, p.height) << p.page;
        EXPECT_TRUE(emptyList(shown, "messages")) << "page " << p.page << " said something";
    }
    const std::string end = dump("page5-end");
    const Shown scroll = shownOf(controlIn(end, "VScroll"));
    const Shown tall = shownOf(controlIn(end, "Page"));
    EXPECT_GT(numberAfter(controlIn(end, "VScroll"), "value").value_or(0), 8000);
    EXPECT_LE(tall.top + tall.height, scroll.top + scroll.height + 1)
        << "the page's foot is not in view";

    const std::string refused = dump("page6");
    ASSERT_FALSE(refused.empty()) << outcome.errors;
    EXPECT_EQ(state(refused, "Pages.CurPage"), "6");
    EXPECT_TRUE(has(refused, "\"The page file page6.pag in folder Weather is too large to show "
                             "(more pixels than 8192 x 8192, or a side longer than 32767 "
                             "pixels).\""))
        << compact(valueAfter(refused, "messages"));
    EXPECT_FALSE(has(refused, "damaged"));
    // The picture before it stays; the book turns on and back from the page.
    EXPECT_EQ(shownOf(controlIn(refused, "Page")).height, 9000);
    EXPECT_TRUE(shownOf(controlIn(refused, "btnNext")).visible);
    EXPECT_TRUE(shownOf(controlIn(refused, "btnPrev")).visible);
}
