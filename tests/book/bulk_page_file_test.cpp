// The bulk page-image file: plain and secured records, damaged files.
#include "support/PageFixture.h"
#include "support/PngBytes.h"

#include "book/BulkPageFile.h"

namespace {

using pagetest::PageFixture;

class BulkPageFileTest : public PageFixture {
public:
    // Three pages: 10x10 red, 20x10 green, 10x20 blue.
    std::vector<std::string> pages() const {
        return {png(10, 10, fw::Color::rgb(255, 0, 0)), png(20, 10, fw::Color::rgb(0, 255, 0)),
                png(10, 20, fw::Color::rgb(0, 0, 255))};
    }

    book::BulkPageResult load(int page, bool secured, fw::Picture& target) {
        return book::loadBulkPage(page, target, bookFile(secured ? "Book.qvs" : "Book.qva"),
                                  secured);
    }
};

TEST_F(BulkPageFileTest, PagesOneToFourFromPlainAndSecuredFiles) {
    put("Book.qva", book::bulkPageFileBytes(pages(), false));
    put("Book.qvs", book::bulkPageFileBytes(pages(), true));
    const fw::Color expected[] = {fw::Color::rgb(255, 0, 0), fw::Color::rgb(0, 255, 0),
                                  fw::Color::rgb(0, 0, 255)};
    for (bool secured : {false, true}) {
        for (int page = 1; page <= 3; ++page) {
            // A new transparent frame for each page keeps an earlier page's colour from passing
            // for this one. Pixel (5, 5) lies inside all three pages, and (25, 25) outside them
            // all.
            auto target = fw::Picture::create(30, 30);
            ASSERT_EQ(load(page, secured, *target), book::BulkPageResult::Drawn);
            EXPECT_EQ(target->pixel(5, 5).hex(), expected[page - 1].hex());
            // The rest of the frame stays as it was (transparent).
            EXPECT_EQ(target->pixel(25, 25).alpha, 0);
        }
        auto target = fw::Picture::create(30, 30);
        // Page 4 is one past the last and page 0 one before the first. Both are told apart from
        // damage, and neither draws anything.
        EXPECT_EQ(load(4, secured, *target), book::BulkPageResult::NoSuchPage);
        EXPECT_EQ(load(0, secured, *target), book::BulkPageResult::NoSuchPage);
        EXPECT_EQ(target->pixel(5, 5).alpha, 0);
    }
}

TEST_F(BulkPageFileTest, SecuredLengthsReadPlainAreRefused) {
    put("Book.qvs", book::bulkPageFileBytes(pages(), true));
    auto target = fw::Picture::create(30, 30);
    // Read as plain, the first length runs past the end of the file.
    EXPECT_EQ(book::loadBulkPage(2, *target, bookFile("Book.qvs"), false),
              book::BulkPageResult::BadRecord);
}

TEST_F(BulkPageFileTest, TruncatedFileGivesEarlierPagesAndStopsAtTheTornRecord) {
    std::string bytes = book::bulkPageFileBytes(pages(), false);
    // Five bytes less tears only the third record. Page 2 is still drawn, so the file is not
    // checked to its end before a page is taken.
    bytes.resize(bytes.size() - 5);
    put("Book.qva", bytes);
    auto target = fw::Picture::create(30, 30);
    EXPECT_EQ(load(2, false, *target), book::BulkPageResult::Drawn);
    EXPECT_EQ(load(3, false, *target), book::BulkPageResult::BadRecord);
}

TEST_F(BulkPageFileTest, NegativeLengthStopsTheWalk) {
    std::string bytes = book::bulkPageFileBytes({png(4, 4)}, false);
    // These four bytes are a negative number when read as a signed length. The record after the
    // junk is sound, yet asking for page 3 must fail, because the walk may not step over a length
    // it cannot use.
    bytes += std::string("\xFF\xFF\xFF\xF0", 4) + "junkjunkjunkjunk";
    bytes += book::bulkPageFileBytes({png(4, 4)}, false);
    put("Book.qva", bytes);
    auto target = fw::Picture::create(10, 10);
    EXPECT_EQ(load(1, false, *target), book::BulkPageResult::Drawn);
    EXPECT_EQ(load(3, false, *target), book::BulkPageResult::BadRecord);
}

TEST_F(BulkPageFileTest, EmptyFileNonPngRecordAndMissingFile) {
    put("Book.qva", ""); // no record at all: a damaged file, not a book without pages
    auto target = fw::Picture::create(10, 10);
    EXPECT_EQ(load(1, false, *target), book::BulkPageResult::BadRecord);
    // The record is whole and its length is right, so the failure is about its content and has a
    // result of its own.
    put("Book.qva", book::bulkPageFileBytes({"not a png"}, false));
    EXPECT_EQ(load(1, false, *target), book::BulkPageResult::NotPng);
    EXPECT_EQ(book::loadBulkPage(1, *target, bookFile("none.qva"), false),
              book::BulkPageResult::NoFile);
}

// A record's picture is held to the picture rule: a tall one is drawn (clipped to the frame), one
// past the rule is too large, not damaged, even when its data is sound.
TEST_F(BulkPageFileTest, ARecordPastThePictureRuleIsTooLarge) {
    // The second picture has just 32,768 pixels against 7,335,000 in the first, so the rule is not
    // about the pixel count alone: a single long side is enough to be refused.
    put("Book.qvs",
        book::bulkPageFileBytes({pngbytes::whiteRgb(815, 9000), pngbytes::whiteRgb(1, 32768),
                                 pngbytes::start(20000, 20000)},
                                true));
    auto target = fw::Picture::create(1000, 700);
    EXPECT_EQ(load(1, true, *target), book::BulkPageResult::Drawn);
    // This is the picture's last column and the frame's last row; the next column, 815, must stay
    // transparent.
    EXPECT_EQ(target->pixel(814, 699), fw::Color::rgb(255, 255, 255));
    EXPECT_EQ(target->pixel(815, 0).alpha, 0);
    EXPECT_EQ(load(2, true, *target), book::BulkPageResult::TooLarge);
    EXPECT_EQ(load(3, true, *target), book::BulkPageResult::TooLarge);
}

TEST_F(BulkPageFileTest, PlainFileWinsOverSecuredOne) {
    const auto folder = fw::FolderItem::fromAbsolutePath((appFolder / "Book").string());
    EXPECT_FALSE(book::findBulkPageFile(folder, "Book").bulkPages);
    // Empty files are enough here, since the choice goes by which file exists and not by its
    // content.
    put("Book.qvs", "");
    auto choice = book::findBulkPageFile(folder, "Book");
    EXPECT_TRUE(choice.bulkPages && choice.secured);
    put("Book.qva", "");
    choice = book::findBulkPageFile(folder, "Book");
    EXPECT_TRUE(choice.bulkPages);
    EXPECT_FALSE(choice.secured);
    EXPECT_EQ(choice.file->name(), "Book.qva");
}

} // namespace

namespace {

// Needs the sample book to be built already. Page 2 of the secured file is compared at two points
// with page2.pag, the same page as a separate PNG, in a frame of equal size.
TEST(SampleBookBulkFile, SecuredFileHoldsThePagesOfTheSampleBook) {
    const std::string folder = std::string(TESSEL_BINARY_DIR) + "/samples/book/Weather/";
    const auto file = fw::FolderItem::fromAbsolutePath(folder + "Weather.qvs");
    ASSERT_TRUE(file && file->exists()) << "build the sample book first";
    const auto page = fw::Picture::fromPngFile(folder + "page2.pag");
    ASSERT_TRUE(page);
    auto frame = fw::Picture::create(page->width(), page->height());
    ASSERT_EQ(book::loadBulkPage(2, *frame, *file, true), book::BulkPageResult::Drawn);
    for (const auto& [x, y] : {std::pair{10, 10}, {page->width() / 2, page->height() / 3}})
        EXPECT_EQ(frame->pixel(x, y).hex(), page->pixel(x, y).hex());
}

} // namespace
