#include "framework/files/FolderItem.h"
#include "framework/graphics/Picture.h"

#include "support/PngBytes.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

const fw::Color kRed = fw::Color::rgb(255, 0, 0);
const fw::Color kClear = fw::Color::rgb(0, 0, 0, 0);

std::string encodedAs(const char* format) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data.toStdString();
}

} // namespace

TEST(Picture, BlankPicturesAreTransparent) {
    const auto picture = fw::Picture::create(20, 10);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 20);
    EXPECT_EQ(picture->height(), 10);
    EXPECT_EQ(picture->pixel(5, 5), kClear);
    EXPECT_EQ(picture->pixel(50, 5), kClear); // outside
    EXPECT_EQ(fw::Picture::create(0, -3)->width(), 1);
    // The picture rule bounds what is made: a tall page fits, a side past the toolkit's drawing
    // or more pixels than the rule allows does not (refused before anything is allocated).
    const auto tall = fw::Picture::create(815, 9000);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->height(), 9000);
    EXPECT_FALSE(fw::Picture::create(static_cast<int>(fw::kMaxPictureSide) + 1, 10));
    EXPECT_FALSE(fw::Picture::create(8193, 8192));
}

TEST(Picture, PngFromBytesAndFilesWhateverTheExtension) {
    const auto png = fw::Picture::fromPngBytes(encodedAs("PNG"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 4);
    EXPECT_EQ(png->pixel(0, 0), fw::Color::rgb(0, 0, 255));

    ScratchFolder dir;
    ASSERT_TRUE(png->savePng(dir.file("page3.pag")));
    const auto page = fw::FolderItem::fromAbsolutePath(dir.file("page3.pag"))->openAsPicture();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->height(), 3);
    EXPECT_EQ(fw::Picture::fromPngBytes(page->pngBytes())->pixel(3, 2), fw::Color::rgb(0, 0, 255));
}

TEST(Picture, AnythingButAGoodPngGivesNone) {
    const std::string png = encodedAs("PNG");
    ScratchFolder dir;
    const std::string bad[] = {"", "not a picture", encodedAs("BMP"), encodedAs("JPG"),
                               png.substr(0, 40), png.substr(0, 8),
                               // A GIF of 1 x 1 pixel: another format, whatever its size.
                               std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff"
                                           "\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                                           "\x00\x02\x02D\x01\x00;",
                                           35)};
    for (const auto& bytes : bad) {
        EXPECT_FALSE(fw::Picture::fromPngBytes(bytes)) << bytes.size();
        EXPECT_FALSE(fw::Picture::fromPngFile(dir.put("bad.png", bytes)));
    }
    EXPECT_FALSE(fw::Picture::fromPngFile(dir.file("missing.png")));
    EXPECT_FALSE(fw::Picture::fromPngFile(dir.path()));

    // A header that claims a gigantic picture is refused before anything is allocated.
    std::string huge = png;
    huge.replace(16, 4, std::string("\x00\x01\x86\xa0", 4)); // width 100000
    const uint32_t crc = pngbytes::crc32(std::string_view(huge).substr(12, 17));
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    EXPECT_FALSE(fw::Picture::fromPngBytes(huge));
}

TEST(Picture, OpacityIsWorkedOutAndForgottenWhenDrawnOn) {
    EXPECT_FALSE(fw::Picture().isOpaque());
    EXPECT_TRUE(fw::Picture::fromPngBytes(encodedAs("PNG"))->isOpaque()); // a PNG without alpha
    auto picture = *fw::Picture::create(30, 20);
    EXPECT_FALSE(picture.isOpaque()); // blank: transparent
    auto g = picture.graphics();
    g.setForeColor(kRed);
    g.fillRect(0, 0, 30, 20);
    EXPECT_TRUE(picture.isOpaque());
    EXPECT_TRUE(fw::Picture::fromPngBytes(picture.pngBytes())->isOpaque()); // RGBA, all opaque
    g.clearRect(29, 19, 1, 1); // drawn with the same graphics after the question
    EXPECT_FALSE(picture.isOpaque());
    g.fillRect(0, 0, 30, 20);
    EXPECT_TRUE(picture.isOpaque());
    g.clearRect(5, 10, 1, 1); // well inside a line
    EXPECT_FALSE(picture.isOpaque());
    g.fillRect(0, 0, 30, 20);
    g.clearRect(29, 19, 1, 1);
    const fw::Picture copy = picture;
    EXPECT_FALSE(copy.isOpaque());
}

// Pages are read ahead on worker threads: decoding a file or bytes and drawing the result into a
// frame there gives the same pixels as on the user-interface thread, and damaged data gives none.
TEST(Picture, DecodesAndDrawsOnWorkerThreads) {
    auto source = *fw::Picture::create(300, 200);
    auto g = source.graphics();
    for (int y = 0; y < 200; y += 10) {
        g.setForeColor(fw::Color::rgb(y, 255 - y, (y * 7) % 256, 128 + y / 2));
        g.fillRect(y / 2, y, 300 - y, 10);
    }
    const std::string png = source.pngBytes();
    ScratchFolder dir;
    const std::string file = dir.put("page1.pag", png);
    const std::string damaged = dir.put("page2.pag", png.substr(0, png.size() / 2));
    const auto expected = *fw::Picture::fromPngFile(file);
    // A picture larger than the bytes allowed is refused from its header.
    EXPECT_TRUE(fw::Picture::fromPngFile(file, 300 * 200 * 4));
    EXPECT_FALSE(fw::Picture::fromPngFile(file, 300 * 200 * 4 - 1));

    constexpr int kThreads = 4;
    struct Outcome {
        std::optional<fw::Picture> fromFile, fromBytes, framed;
        bool damagedRefused = false;
    };
    std::vector<Outcome> outcomes(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            Outcome& out = outcomes[static_cast<size_t>(t)];
            for (int round = 0; round < 5; ++round) {
                out.fromFile = fw::Picture::fromPngFile(file);
                out.fromBytes = fw::Picture::fromPngBytes(png);
                out.framed = fw::Picture::create(400, 250);
                if (out.framed && out.fromBytes)
                    out.framed->graphics().drawPicture(*out.fromBytes, 0, 0);
                out.damagedRefused = !fw::Picture::fromPngFile(damaged);
            }
        });
    for (auto& thread : threads)
        thread.join();

    for (const Outcome& out : outcomes) {
        ASSERT_TRUE(out.fromFile && out.fromBytes && out.framed);
        EXPECT_EQ(out.fromFile->pngBytes(), expected.pngBytes());
        EXPECT_EQ(out.fromBytes->pngBytes(), expected.pngBytes());
        for (const auto& [x, y] : {std::pair{0, 0}, {150, 95}, {299, 199}, {120, 60}})
            EXPECT_EQ(out.framed->pixel(x, y), expected.pixel(x, y)) << x << "," << y;
        EXPECT_EQ(out.framed->pixel(350, 220), kClear); // the frame past the picture
        EXPECT_TRUE(out.damagedRefused);
    }
}

TEST(Graphics, RectanglesAreExactWithoutAntialiasing) {
    auto picture = *fw::Picture::create(10, 10);
    auto g = picture.graphics();
    g.setForeColor(kRed);
    g.drawRect(2, 2, 5, 4);
    EXPECT_EQ(picture.pixel(2, 2), kRed);
    EXPECT_EQ(picture.pixel(6, 5), kRed);
    EXPECT_EQ(picture.pixel(4, 3), kClear); // inside the outline
    EXPECT_EQ(picture.pixel(7, 2), kClear); // just outside
    g.fillRect(0, 0, 2, 2);
    EXPECT_EQ(picture.pixel(1, 1), kRed);
    g.clearRect(0, 0, 10, 10);
    EXPECT_EQ(picture.pixel(2, 2), kClear);
}

TEST(Graphics, RectShapeIsCentredWithItsOpacities) {
    auto picture = *fw::Picture::create(40, 40);
    fw::RectShape shape;
    shape.width = 20;
    shape.height = 10;
    shape.borderColor = kRed;
    shape.fillColor = fw::Color::rgb(0, 0, 255);
    shape.borderOpacity = 100;
    shape.fillOpacity = 10;
    shape.borderWidth = 2;
    picture.graphics().drawObject(shape, 20, 20);
    EXPECT_EQ(picture.pixel(10, 15), kRed); // top-left corner at the centre less half the size
    EXPECT_EQ(picture.pixel(11, 16), kRed); // two pixels of border
    EXPECT_EQ(picture.pixel(29, 24), kRed);
    EXPECT_EQ(picture.pixel(9, 15), kClear);
    EXPECT_EQ(picture.pixel(20, 20).alpha, 26); // a tenth of full
    EXPECT_EQ(picture.pixel(20, 20).blue, 255);
}

TEST(Graphics, PicturesSubRectanglesAndText) {
    auto source = *fw::Picture::create(4, 4);
    auto s = source.graphics();
    s.setForeColor(kRed);
    s.fillRect(2, 2, 2, 2);
    auto target = *fw::Picture::create(20, 20);
    auto g = target.graphics();
    g.drawPicture(source, 10, 10);
    EXPECT_EQ(target.pixel(12, 12), kRed);
    EXPECT_EQ(target.pixel(11, 11), kClear);
    g.drawPicture(source, 0, 0, 4, 4, 2, 2, 2, 2); // the red quarter, doubled
    EXPECT_EQ(target.pixel(0, 0), kRed);
    EXPECT_EQ(target.pixel(3, 3), kRed);
    EXPECT_EQ(target.pixel(4, 4), kClear);

    auto page = *fw::Picture::create(200, 40);
    auto text = page.graphics();
    text.setFont("Liberation Sans", 20, true);
    text.setForeColor(fw::Color::rgb(0, 0, 0));
    EXPECT_GT(text.textWidth("Chapter 1"), text.textWidth("C"));
    EXPECT_GT(text.textHeight(), 10);
    text.drawString("Chapter 1", 5, 30);
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            inked += page.pixel(x, y).alpha == 255 ? 1 : 0;
    EXPECT_GT(inked, 50);
}

// The size a page's file header gives, before anything is decoded; no size is taken from a header
// that is cut short, damaged or out of range, nor from anything but a regular file.
TEST(Picture, PngSizeComesFromASoundHeaderOnly) {
    const std::string png = encodedAs("PNG");
    const auto kMax = static_cast<std::uint32_t>(fw::kMaxPictureSide);
    const struct {
        const char* name;
        std::string bytes;
        std::optional<fw::Size> size;
    } cases[] = {
        {"a whole picture", png, fw::Size{4, 3}},
        {"only the header", pngbytes::start(850, 1100), fw::Size{850, 1100}},
        {"the longest side", pngbytes::start(kMax, 1), fw::Size{int(kMax), 1}},
        {"a tall page", pngbytes::start(815, 9000), fw::Size{815, 9000}},
        {"the largest square", pngbytes::start(8192, 8192), fw::Size{8192, 8192}},
        {"more pixels than the rule allows", pngbytes::start(8193, 8192), std::nullopt},
        {"no bytes", "", std::nullopt},
        {"the signature only", png.substr(0, 8), std::nullopt},
        {"the header cut short", png.substr(0, 32), std::nullopt},
        {"another format", encodedAs("BMP"), std::nullopt},
        {"text", "<html>Not Found</html>", std::nullopt},
        {"a damaged header", pngbytes::start(850, 1100, 2, true), std::nullopt},
        {"no width", pngbytes::start(0, 1100), std::nullopt},
        {"a side too large", pngbytes::start(kMax + 1, 10), std::nullopt},
        {"a side past 2^31", pngbytes::start(0x80000000u, 10), std::nullopt},
    };
    ScratchFolder dir;
    for (const auto& c : cases)
        EXPECT_EQ(fw::Picture::pngSize(dir.put("page.pag", c.bytes)), c.size) << c.name;
    EXPECT_FALSE(fw::Picture::pngSize(dir.file("missing.pag")));
    EXPECT_FALSE(fw::Picture::pngSize(dir.path()));
    // A named pipe with no writer is not opened (that would wait for ever).
    const std::string pipe = dir.file("pipe.pag");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(fw::Picture::pngSize(pipe));
}

// The header's size whatever the picture rule says of it, for telling a picture too large to
// hold from a damaged one; none past what a PNG header may give.
TEST(Picture, PngHeaderSizeIsTheHeadersOwn) {
    EXPECT_EQ(fw::Picture::pngHeaderSize(pngbytes::start(20000, 20000)), (fw::Size{20000, 20000}));
    EXPECT_EQ(fw::Picture::pngHeaderSize(pngbytes::whiteRgb(3, 2)), (fw::Size{3, 2}));
    EXPECT_EQ(fw::Picture::pngHeaderSize(pngbytes::start(0x7FFFFFFFu, 1)),
              (fw::Size{0x7FFFFFFF, 1}));
    EXPECT_FALSE(fw::Picture::pngHeaderSize(pngbytes::start(0x80000000u, 1)));
    EXPECT_FALSE(fw::Picture::pngHeaderSize(pngbytes::start(5, 5, 2, true)));
    EXPECT_FALSE(fw::Picture::pngHeaderSize(pngbytes::start(5, 5).substr(0, 32)));
}

// Sound pictures up to what the picture rule admits decode, whatever the image reader would take
// by itself (128 MiB unless told: 5793 x 5793 at 4 bytes a pixel is past it, and 16-bit samples
// take 8 bytes a pixel in the reader); past the rule, a sound picture is too large, never
// damaged. Each size is decoded once, one at a time (the largest takes 256 MiB).
TEST(Picture, LargePicturesDecodeUpToThePictureRule) {
    ScratchFolder dir;
    const struct {
        const char* name;
        int width;
        int height;
        bool sixteenBits;
    } sound[] = {
        {"5793 square", 5793, 5793, false},
        {"the largest square", 8192, 8192, false},
        {"a tall page", 815, 9000, false},
        {"5793 square of 16-bit samples", 5793, 5793, true},
    };
    for (const auto& c : sound) {
        const std::string file =
            dir.put("page6.pag", pngbytes::whiteRgb(c.width, c.height, c.sixteenBits));
        const auto picture = fw::Picture::fromPngFile(file);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(picture->width(), c.width) << c.name;
        EXPECT_EQ(picture->height(), c.height) << c.name;
        EXPECT_EQ(picture->pixel(c.width - 1, c.height - 1), fw::Color::rgb(255, 255, 255))
            << c.name;
    }
    const struct {
        const char* name;
        int width;
        int height;
    } tooLarge[] = {
        {"one row more than the pixels allow", 8192, 8193},
        {"a side past the toolkit's drawing", 1, 32768},
        {"20000 square", 20000, 20000},
    };
    for (const auto& c : tooLarge) {
        const std::string bytes = pngbytes::whiteRgb(c.width, c.height);
        const std::string file = dir.put("page6.pag", bytes);
        EXPECT_EQ(fw::Picture::pngFileProblem(file), fw::Picture::FileProblem::TooLarge) << c.name;
        EXPECT_FALSE(fw::Picture::fromPngFile(file)) << c.name;
        EXPECT_FALSE(fw::Picture::pngSize(file)) << c.name;
        EXPECT_FALSE(fw::Picture::fromPngBytes(bytes)) << c.name;
    }
    // Damaged stays damaged: a sound header whose data is cut short.
    const std::string whole = pngbytes::whiteRgb(815, 9000);
    EXPECT_EQ(fw::Picture::pngFileProblem(dir.put("page6.pag", whole.substr(0, whole.size() / 2))),
              fw::Picture::FileProblem::Damaged);
}
