// The description's numbers are checked in one place: a page count the program cannot hold ends
// the start-up with the configuration message, and pages outside the book are ignored as unknown
// rows are. Nothing per page is ever sized from a number out of bounds.

#include "BookFixture.h"

#include "book/DescriptionNumbers.h"

#include <functional>

namespace {

using booktest::BookFixture;

class DescriptionNumbers : public BookFixture {};

// Page counts the book cannot open with: the reading ends in the configuration message, and the
// annotation table keeps one entry.
TEST_F(DescriptionNumbers, AnUnusablePageCountEndsTheStartUp) {
    const char* const rows[] = {
        "", // no LASTPAGE row at all
        "LASTPAGE|0",
        "LASTPAGE|-5",
        "LASTPAGE|abc",
        "LASTPAGE|",
        "LASTPAGE|100001",
        "LASTPAGE|100000000",
        "LASTPAGE|2147483647",
        "LASTPAGE|99999999999999999999",
        "LASTPAGE|1\nFIRSTPAGEISCOVER|TRUE", // a book whose only page is its cover
        "LASTPAGE|50\nLASTPAGE|0",           // the last row wins
    };
    for (const char* row : rows) {
        TearDown();
        SetUp();
        resetWindowState();
        std::string problem;
        put("titles.dat", "Book\n");
        put("Book.dat", std::string("TITLEID|WXC101\n") + row);
        EXPECT_FALSE(book::ReadBookAtStartUp(pages, &problem)) << row;
        EXPECT_EQ(messages(),
                  (std::vector<std::string>{std::string(": ") + book::kConfigurationMessage}))
            << row;
        EXPECT_NE(problem.find("gives no LASTPAGE of 1 to 100000 pages"), std::string::npos)
            << row << ": " << problem;
        EXPECT_LE(ModGlobal::Annotations.size(), 2u) << row;
        EXPECT_LE(state.LastPage, 1) << row;
    }
}

TEST_F(DescriptionNumbers, TheLargestBookOpens) {
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|100000\nFMPAGES|100000\nCHAP1_OFFSET|0"));
    EXPECT_EQ(state.LastPage, 100000);
    EXPECT_EQ(state.FMPages, 100000);
    // No per-page table is made for the pages: the annotations stay as the annotation file
    // leaves them.
    EXPECT_TRUE(ModGlobal::Annotations.empty());
}

struct NumberCase {
    const char* rows; // after "TITLEID|W1" and "LASTPAGE|120"
    std::function<std::int64_t(BookFixture&)> read;
    std::int64_t expected;
    // A pixel row ignored as past what a window can show, as the notice names it.
    const char* ignoredRow = nullptr;
};

// A page outside the book, or a number of pixels out of bounds, leaves its setting as it was;
// the reader is told of the pixel rows so ignored.
TEST_F(DescriptionNumbers, NumbersOutsideTheirBoundsAreIgnored) {
    namespace G = ModGlobal;
    using F = BookFixture;
    const auto fmPages = [](F& f) -> std::int64_t { return f.state.FMPages; };
    const auto offset = [](F& f) -> std::int64_t { return f.state.Chap1_Offset; };
    const auto lastContent = [](F& f) -> std::int64_t { return f.state.LastContentPage; };
    const auto openTo = [](F&) -> std::int64_t { return G::OpenToPage; };
    const auto orientation = [](F& f) -> std::int64_t { return f.state.OrientationPageStart; };
    const std::vector<NumberCase> cases = {
        {"FMPAGES|120", fmPages, 120},
        {"FMPAGES|121", fmPages, 0},
        {"FMPAGES|2147483647", fmPages, 0},
        {"FMPAGES|-2", fmPages, 0},
        {"FMPAGES|6\nFMPAGES|999", fmPages, 6},
        {"CHAP1_OFFSET|3", offset, 3},
        {"CHAP1_OFFSET|2147483647", offset, 0},
        {"CHAP1_OFFSET|-2147483648", offset, 0},
        {"LASTCONTENTPAGE|100", lastContent, 100},
        {"LASTCONTENTPAGE|500", lastContent, 120}, // ignored: completed from LASTPAGE
        {"OPENTOPAGE|120", openTo, 120},
        {"OPENTOPAGE|121", openTo, 0},
        {"OPENTOPAGE|2147483647", openTo, 0},
        {"OPENTOPAGE|-3", openTo, 1}, // below 1: front-matter page 1, as before
        {"CHAP0|Orientation|7", orientation, 7},
        {"CHAP0|Orientation|2147483647", orientation, 0},
        {"CHAP0|Orientation|-7", orientation, 0},
        {"PAGECROPLEFT|12", [](F&) -> std::int64_t { return G::PageCropLeft; }, 12},
        {"PAGECROPLEFT|-2147483648", [](F&) -> std::int64_t { return G::PageCropLeft; }, 0,
         "PAGECROPLEFT -2147483648"},
        {"PAGECROPRIGHT|2147483647", [](F&) -> std::int64_t { return G::PageCropRight; }, 0,
         "PAGECROPRIGHT 2147483647"},
        {"KEYTERMSLEFT|-40", [](F&) -> std::int64_t { return G::KeyTermsLeft; }, -40},
        {"KEYTERMSTOP|8192", [](F&) -> std::int64_t { return G::KeyTermsTop; }, 8192},
        {"KEYTERMSTOP|8193", [](F&) -> std::int64_t { return G::KeyTermsTop; }, 0,
         "KEYTERMSTOP 8193"},
        {"KEYTERMSHEIGHTMINUS|-8192", [](F&) -> std::int64_t { return G::KeyTermsHeightMinus; },
         -8192},
        {"KEYTERMSHEIGHTMINUS|-8193", [](F&) -> std::int64_t { return G::KeyTermsHeightMinus; }, 0,
         "KEYTERMSHEIGHTMINUS -8193"},
        {"MINSCREENWIDTH|8192", [](F&) -> std::int64_t { return G::MinScreenWidth; }, 8192},
        {"MINSCREENWIDTH|8193", [](F&) -> std::int64_t { return G::MinScreenWidth; }, 800,
         "MINSCREENWIDTH 8193"},
        {"MINSCREENHEIGHT|100000", [](F&) -> std::int64_t { return G::MinScreenHeight; }, 600,
         "MINSCREENHEIGHT 100000"},
        {"MINSCREENWIDTH|2147483647", [](F&) -> std::int64_t { return G::MinScreenWidth; }, 800,
         "MINSCREENWIDTH 2147483647"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        resetWindowState();
        ASSERT_TRUE(openPlainBook(std::string("TITLEID|W1\nLASTPAGE|120\n") + c.rows)) << c.rows;
        EXPECT_EQ(c.read(*this), c.expected) << "rows: " << c.rows;
        if (c.ignoredRow) {
            EXPECT_EQ(messages(), (std::vector<std::string>{
                                      std::string(": These rows of the book description are "
                                                  "ignored: their pixels lie past what a window "
                                                  "can show (at most 8192 either way):\n") +
                                      c.ignoredRow}))
                << c.rows;
        } else {
            EXPECT_TRUE(messages().empty()) << c.rows;
        }
    }
}

// Every pixel row the reading ignored is named in the one notice, in the order of the rows.
TEST_F(DescriptionNumbers, OneNoticeNamesEveryIgnoredPixelRow) {
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|120\nMINSCREENWIDTH|100000\n"
                              "PAGECROPLEFT|4\nMINSCREENHEIGHT|99999999999999999999"));
    EXPECT_EQ(ModGlobal::PageCropLeft, 4);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{": These rows of the book description are ignored: their "
                                        "pixels lie past what a window can show (at most 8192 "
                                        "either way):\nMINSCREENWIDTH 100000\nMINSCREENHEIGHT "
                                        "2147483647"}));
}

// Chapters outside the book keep their menu items; only their pages are not taken: no sub-items,
// and no orientation start from a chapter 1 page outside the book.
TEST_F(DescriptionNumbers, ChapterPagesOutsideTheBook) {
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|120\nCHAP1|One|2147483647|a^1|b^2|c^3\n"
                              "CHAP2|Two|-4|d^5\nCHAP3|Three|30|e^31|f^-1|g^2147483647\n"));
    EXPECT_TRUE(item("mnuChap", 1).Visible());
    EXPECT_EQ(item("mnuChap", 1).Count(), 0);
    EXPECT_EQ(item("mnuChap", 2).Count(), 0);
    fw::MenuItem& three = item("mnuChap", 3);
    ASSERT_EQ(three.Count(), 3);
    EXPECT_TRUE(three.Item(0)->Visible());
    EXPECT_FALSE(three.Item(1)->Visible());
    EXPECT_FALSE(three.Item(2)->Visible());
    EXPECT_EQ(state.OrientationPageStart, 0);
}

TEST(DescriptionNumberRules, CellsAgainstTheirBounds) {
    EXPECT_EQ(book::lastPageInCell("100000"), 100000);
    EXPECT_EQ(book::lastPageInCell("12.9"), 12);
    EXPECT_FALSE(book::lastPageInCell("100001"));
    EXPECT_FALSE(book::lastPageInCell("0"));
    EXPECT_EQ(book::pageInCell("0", 5), 0);
    EXPECT_EQ(book::pageInCell("no number", 5), 0);
    EXPECT_FALSE(book::pageInCell("6", 5));
    EXPECT_FALSE(book::pageInCell("-1", 5));
    EXPECT_EQ(book::pixelsInCell("-8192"), -8192);
    EXPECT_EQ(book::pixelsInCell("8192"), 8192);
    EXPECT_FALSE(book::pixelsInCell("8193"));
    EXPECT_FALSE(book::pixelsInCell("-8193"));
    EXPECT_FALSE(book::pixelsInCell("100000"));
}

} // namespace
